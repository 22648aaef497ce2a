/*
 * Supplies the four static word lists for the HTML lexer. The first holds HTML element and
 * attribute names, input types and the doctype markers. The other three hold the reserved words of
 * JavaScript, VBScript and PHP. Each list is one literal that QStringLiteral builds at compile
 * time, so a call does no parsing or concatenation at run time.
 */
#include "mail/compose/cScintilla.h"

// The word lists of the HTML lexer: HTML elements and attributes, then the words of the three
// script languages it colours inside a page.

QString cScintilla::HtmlKeywords()
{
    // Element names come first (a through xmlns), then attribute names, then input type values
    // (text, password, checkbox and on), and last the markers public, !doctype and xml. Words such
    // as abbr, cite, frame, label, span, style and title appear twice because they are both an
    // element and an attribute.
    return QStringLiteral(
        " a abbr acronym address applet area b base basefont bdo big blockquote body br button "
        "caption center cite code col colgroup dd del dfn dir div dl dt em fieldset font form frame "
        "frameset h1 h2 h3 h4 h5 h6 head hr html i iframe img input ins isindex kbd label legend li "
        "link map menu meta noframes noscript object ol optgroup option p param pre q s samp script "
        "select small span strike strong style sub sup table tbody td textarea tfoot th thead title "
        "tr tt u ul var xmlns abbr accept-charset accept accesskey action align alink alt archive "
        "axis background bgcolor border cellpadding cellspacing char charoff charset checked cite "
        "class classid clear codebase codetype color cols colspan compact content coords data "
        "datafld dataformatas datapagesize datasrc datetime declare defer dir disabled enctype face "
        "for frame frameborder headers height href hreflang hspace http-equiv id ismap label lang "
        "language link longdesc marginwidth marginheight maxlength media method multiple name "
        "nohref noresize noshade nowrap object onblur onchange onclick ondblclick onfocus onkeydown "
        "onkeypress onkeyup onload onmousedown onmousemove onmouseover onmouseout onmouseup onreset "
        "onselect onsubmit onunload profile prompt readonly rel rev rows rowspan rules scheme scope "
        "shape size span src standby start style summary tabindex target text title type usemap "
        "valign value valuetype version vlink vspace width text password checkbox radio submit "
        "reset file hidden image public !doctype xml ");
}

// Only statement and declaration keywords are listed, fifteen words from break to while, all lower
// case.
QString cScintilla::JavaScriptKeywords()
{
    return QStringLiteral(
        " break case catch continue default do else for function if return throw try var while ");
}

// Statement words come first, then the type names from boolean to variant, and request at the end;
// every word is lower case.
QString cScintilla::VBScriptKeywords()
{
    return QStringLiteral(
        " and as byref byval case call const continue dim do each else elseif end error exit false "
        "for function global goto if in loop me new next not nothing on optional or private public "
        "redim rem resume select set sub then to true type while with boolean byte currency date "
        "double integer long object single string type variant request ");
}

// Besides the language keywords, the list holds predefined variables (argv, argc, the http_*_vars
// and php_* names), the e_* error constants and the names wrapped in double underscores, all
// written in lower case.
QString cScintilla::PhpKeywords()
{
    return QStringLiteral(
        " and argv as argc break case cfunction class continue declare default do die echo else "
        "elseif empty enddeclare endfor endforeach endif endswitch endwhile e_all e_parse e_error "
        "e_warning eval exit extends false for foreach function global http_cookie_vars "
        "http_get_vars http_post_vars http_post_files http_env_vars http_server_vars if include "
        "include_once list new not null old_function or parent php_os php_self php_version print "
        "require require_once return static switch stdclass this true var xor virtual while "
        "__file__ __line__ __sleep __wakeup ");
}
