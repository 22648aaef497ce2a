/*
 * Drives a Scintilla editor through modScintilla's shared handle. Init sets indentation, fold
 * markers, brace colours, LF line ends and the three margins: 0 for line numbers, 1 for selection
 * and 2 for folding. SetLexer switches to the HTML lexer with its keyword lists and styles.
 * Raise_Events turns editor notifications into brace highlighting, line-number margin resizing,
 * fold toggling and the UpdateUI and Modified signals. Calls that carry text go through SendText
 * and SetProperty, which do nothing while the shared handle is null. The line-number state lives
 * on the global wrapper, gobjScintilla, when one exists.
 */
#include "mail/compose/cScintilla.h"

#include "mail/compose/modScintilla.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"

using Sci = QsciScintillaBase;
using modScintilla::Send;

namespace {

// A colour as the editor takes it: red in the lowest byte, then green, then blue.
long Rgb(int red, int green, int blue)
{
    // For example, Rgb(0, 255, 0) is 0x00FF00 (65280) and Rgb(255, 0, 0) is 255.
    return red | (green << 8) | (blue << 16);
}

int DecimalDigits(long n)
{
    // Counts digits through the decimal text: 9 gives 1, 10 gives 2 and 100 gives 3.
    return static_cast<int>(QString::number(n).size());
}

void SendText(unsigned int message, uintptr_t wParam, const char *text)
{
    if (modScintilla::glngScintillaHwnd)
        modScintilla::glngScintillaHwnd->SendScintilla(message, wParam, text);
}

void SetProperty(const char *key, const char *value)
{
    if (modScintilla::glngScintillaHwnd)
        modScintilla::glngScintillaHwnd->SendScintilla(Sci::SCI_SETPROPERTY, key, value);
}

// The folding switches of the HTML lexer.
constexpr const char *kFoldProperties[] = {"fold", "fold.html", "fold.html.preprocessor", "fold.comment",
                                           "fold.at.else", "fold.flags", "fold.preprocessor"};

// Shows a trapped error of one of the wrapper's routines; the routine ends there.
void ShowTrapped(const QString &prefix)
{
    MsgBox(prefix + CurrentErrorDescription(std::current_exception()), vbCritical);
}

} // namespace

cScintilla::cScintilla()
{
    m_bFolding = true;
    m_MatchBraces = true;
    m_IndGuides = true;
    m_WrapMode = true;
}

void cScintilla::DoDefaultFolding(long nMargin, long lPosition)
{
    // Only clicks in margin 2, the fold margin, toggle anything; Raise_Events always passes 2.
    if (nMargin != 2)
        return;
    // The clicked position becomes its zero-based line, and that line's fold is toggled.
    const long line = Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(lPosition));
    Send(Sci::SCI_TOGGLEFOLD, static_cast<unsigned long>(line));
}

void cScintilla::SetWrapMode(bool vNewValue)
{
    Send(Sci::SCI_SETWRAPMODE, vNewValue ? Sci::SC_WRAP_WORD : Sci::SC_WRAP_NONE);
    m_WrapMode = vNewValue;
}

long cScintilla::CharAtPos(long position) const
{
    return Send(Sci::SCI_GETCHARAT, static_cast<unsigned long>(position));
}

long cScintilla::CurLine() const
{
    return GetCurrentLine();
}

void cScintilla::SetCurLine(long vNewValue)
{
    Send(Sci::SCI_GOTOLINE, static_cast<unsigned long>(vNewValue));
}

long cScintilla::CurPosition() const
{
    return Send(Sci::SCI_GETCURRENTPOS);
}

void cScintilla::SetCurPosition(long vNewValue)
{
    Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(vNewValue));
}

long cScintilla::Column() const
{
    return Send(Sci::SCI_GETCOLUMN, static_cast<unsigned long>(CurPosition()));
}

long cScintilla::TotalLines() const
{
    return Send(Sci::SCI_GETLINECOUNT);
}

void cScintilla::SetDisplayFolding(bool bFlag)
{
    m_bFolding = bFlag;
    // Margin 2 is 16 pixels wide when shown; a width of 0 hides it.
    Send(Sci::SCI_SETMARGINWIDTHN, 2, bFlag ? 16 : 0);
}

void cScintilla::SetDisplaySelection(bool bFlag)
{
    m_bSelection = bFlag;
    Send(Sci::SCI_SETMARGINWIDTHN, 1, bFlag ? 16 : 0);
}

void cScintilla::SetDisplayLinenumbers(bool bFlag)
{
    // The shown state is the one wrapper's, whichever object is asked.
    cScintilla *owner = modScintilla::gobjScintilla ? modScintilla::gobjScintilla.get() : this;
    // Asking for the state already shown returns early, so repeated calls do not resend the width.
    if (bFlag == owner->m_bLinenumbers)
        return;
    // GetLinenumberWidth plus 4 pixels; e.g. 100 lines give 4 characters, 7*4+7 = 35, and so a
    // width of 39.
    Send(Sci::SCI_SETMARGINWIDTHN, 0, bFlag ? GetLinenumberWidth() + 4 : 0);
    owner->m_bLinenumbers = bFlag;
}

void cScintilla::AddBookmark(long lLine)
{
    // Takes a one-based line number and adds marker 0, the circle defined in Init.
    Send(Sci::SCI_MARKERADD, static_cast<unsigned long>(lLine - 1), 0);
}

long cScintilla::GetLinenumberWidth() const
{
    // Seven pixels per character plus seven, e.g. 4 characters give 35.
    return 7 * GetLinenumberChars() + 7;
}

long cScintilla::GetLinenumberChars() const
{
    // Counts one more than the rounded digit count, e.g. 3 lines give 2, 7 lines give 3 (7/10
    // rounds to 1) and both 95 and 100 give 4.
    long n = TotalLines();
    long c = 1;
    while (n > 0) {
        // n / 10 rounded to the nearest whole number, halves to the even neighbour.
        long q = n / 10;
        const long r = n % 10;
        if (r > 5 || (r == 5 && (q % 2) == 1))
            ++q;
        n = q;
        ++c;
    }
    return c;
}

long cScintilla::GetCurrentFoldinglevel() const
{
    const long level = Send(Sci::SCI_GETFOLDLEVEL, static_cast<unsigned long>(GetCurrentLine()));
    // Masking and then subtracting the base gives 0 for a top-level line and 1 for a line inside
    // one fold.
    return (level & Sci::SC_FOLDLEVELNUMBERMASK) - Sci::SC_FOLDLEVELBASE;
}

long cScintilla::GetCurrentLine() const
{
    // Scintilla's lines are zero-based; adding 1 makes this one-based.
    return Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(CurPosition())) + 1;
}

QString cScintilla::GetCurrentWord() const
{
    if (!modScintilla::glngScintillaHwnd)
        return QString();
    // SCI_GETCURLINE copies at most 1000 bytes of the caret's line and returns the caret's offset
    // within it.
    QByteArray buffer(1000, '\0');
    const long k = modScintilla::glngScintillaHwnd->SendScintilla(Sci::SCI_GETCURLINE, 1000UL,
                                                                   static_cast<void *>(buffer.data()));
    if (k <= 0)
        return QString();
    // Limited by both the caret offset and the NUL-terminated length, so head ends at the caret.
    const QString head = QString::fromUtf8(buffer.constData(), qMin<qsizetype>(k, qstrlen(buffer.constData())));
    // Walks back from the caret over word characters, never past the line's first character.
    qsizetype i = head.size();
    // For example, head "ab cd" (i=5) steps back over d and c to i=3, and mid(2) gives " cd",
    // which trims to "cd".
    while (i > 1 && IsWordChar(head.mid(i - 1, 1)))
        --i;
    return head.mid(i - 1).trimmed();
}

void cScintilla::Init()
{
    Send(Sci::SCI_CLEARDOCUMENTSTYLE);
    Send(Sci::SCI_SETINDENTATIONGUIDES, 1);
    Send(Sci::SCI_SETTABWIDTH, 4);
    Send(Sci::SCI_SETINDENT, 4);
    Send(Sci::SCI_SETCARETPERIOD, 400);
    // Each folding switch is set to "1"; SetLexer sets them again after it changes the lexer.
    for (const char *key : kFoldProperties)
        SetProperty(key, "1");
    Send(Sci::SCI_SETFOLDFLAGS, 16);
    Send(Sci::SCI_SETMARGINMASKN, 2, static_cast<long>(Sci::SC_MASK_FOLDERS));
    Send(Sci::SCI_SETMODEVENTMASK, 3);
    // Clicks in margin 2 arrive as SCN_MARGINCLICK, which Raise_Events hands to DoDefaultFolding.
    Send(Sci::SCI_SETMARGINSENSITIVEN, 2, 1);
    // Folded headers show a plus and open headers a minus; the other folder markers draw nothing.
    Send(Sci::SCI_MARKERDEFINE, Sci::SC_MARKNUM_FOLDEROPEN, Sci::SC_MARK_MINUS);
    Send(Sci::SCI_MARKERDEFINE, Sci::SC_MARKNUM_FOLDER, Sci::SC_MARK_PLUS);
    Send(Sci::SCI_MARKERDEFINE, Sci::SC_MARKNUM_FOLDERSUB, Sci::SC_MARK_EMPTY);
    Send(Sci::SCI_MARKERDEFINE, Sci::SC_MARKNUM_FOLDERTAIL, Sci::SC_MARK_EMPTY);
    Send(Sci::SCI_MARKERDEFINE, Sci::SC_MARKNUM_FOLDEREND, Sci::SC_MARK_EMPTY);
    Send(Sci::SCI_MARKERDEFINE, Sci::SC_MARKNUM_FOLDEROPENMID, Sci::SC_MARK_EMPTY);
    Send(Sci::SCI_MARKERDEFINE, Sci::SC_MARKNUM_FOLDERMIDTAIL, Sci::SC_MARK_EMPTY);
    Send(Sci::SCI_STYLESETBACK, Sci::STYLE_BRACELIGHT, Rgb(0, 255, 0));
    Send(Sci::SCI_STYLESETBACK, Sci::STYLE_BRACEBAD, Rgb(255, 0, 0));
    // Converts the line ends already present to LF first, then makes new lines use LF.
    Send(Sci::SCI_CONVERTEOLS, Sci::SC_EOL_LF);
    Send(Sci::SCI_SETEOLMODE, Sci::SC_EOL_LF);
    Send(Sci::SCI_MARKERDEFINE, 0, Sci::SC_MARK_CIRCLE);
    // The margin setters run on the global wrapper when one exists, so the states it records match
    // what the editor shows.
    cScintilla *wrapper = modScintilla::gobjScintilla ? modScintilla::gobjScintilla.get() : this;
    wrapper->SetDisplayLinenumbers(true);
    wrapper->SetDisplayFolding(true);
    wrapper->SetDisplaySelection(true);
    Send(Sci::SCI_SETWRAPMODE, Sci::SC_WRAP_WORD);
}

void cScintilla::SetLexerDefault()
{
    try {
        Send(Sci::SCI_STYLESETSIZE, Sci::STYLE_DEFAULT, 10);
        // The font name goes as a pointer argument, so it is sent directly and skipped while no
        // handle exists.
        if (modScintilla::glngScintillaHwnd)
            modScintilla::glngScintillaHwnd->SendScintilla(Sci::SCI_STYLESETFONT, static_cast<uintptr_t>(Sci::STYLE_DEFAULT),
                                                           "Courier New");
        // SCI_STYLECLEARALL copies the default style into every style, so the size and font above
        // must be set first.
        Send(Sci::SCI_STYLECLEARALL);
    } catch (...) {
        ShowTrapped(QStringLiteral("Error in SetLexerDefault: "));
    }
}

void cScintilla::SetLexer()
{
    try {
        Send(Sci::SCI_SETLEXER, Sci::SCLEX_HTML);
        // A lexer made by SCI_SETLEXER starts without the properties set before it: folding
        // would stay off.
        for (const char *key : kFoldProperties)
            SetProperty(key, "1");
        Send(Sci::SCI_SETSTYLEBITS, 7);
        const QByteArray html = HtmlKeywords().toLatin1();
        const QByteArray javaScript = JavaScriptKeywords().toLatin1();
        const QByteArray vbScript = VBScriptKeywords().toLatin1();
        const QByteArray php = PhpKeywords().toLatin1();
        // Styles are loaded before the keyword lists; sets 3 and 4 both get the PHP list.
        LoadStyles();
        SendText(Sci::SCI_SETKEYWORDS, 0, html.constData());
        SendText(Sci::SCI_SETKEYWORDS, 1, javaScript.constData());
        SendText(Sci::SCI_SETKEYWORDS, 2, vbScript.constData());
        SendText(Sci::SCI_SETKEYWORDS, 3, php.constData());
        SendText(Sci::SCI_SETKEYWORDS, 4, php.constData());
    } catch (...) {
        ShowTrapped(QStringLiteral("Error in SetLexer: "));
    }
}

void cScintilla::LoadStyles()
{
    try {
        SendText(Sci::SCI_STYLESETFONT, 0, "Courier New");
        Send(Sci::SCI_STYLESETSIZE, 0, 10);
        Send(Sci::SCI_STYLESETFORE, ScintillaCode::SCE_H_TAG, Rgb(0, 0, 255));
        Send(Sci::SCI_STYLESETFORE, ScintillaCode::SCE_H_DOUBLESTRING, Rgb(128, 0, 128));
        Send(Sci::SCI_STYLESETFORE, ScintillaCode::SCE_H_COMMENT, Rgb(0, 102, 0));
        Send(Sci::SCI_STYLESETFORE, ScintillaCode::SCE_HPHP_WORD, Rgb(255, 0, 0));
    } catch (...) {
        ShowTrapped(QStringLiteral("Error in LoadStyles: "));
    }
}

void cScintilla::Raise_Events(const ScintillaNotification &notification)
{
    try {
        switch (notification.code) {
        case ScintillaCode::SCN_UPDATEUI: {
            if (m_MatchBraces) {
                // The character at the caret is checked first, then the one before it. With the
                // caret just after ')', that ')' is the brace used.
                const long p = CurPosition();
                long b = -1;
                if (IsBrace(CharAtPos(p)))
                    b = p;
                else if (p > 0 && IsBrace(CharAtPos(p - 1)))
                    b = p - 1;
                if (b == -1) {
                    // Passing -1 for both positions clears any brace highlight.
                    Send(Sci::SCI_BRACEHIGHLIGHT, static_cast<unsigned long>(-1), -1);
                } else {
                    const long m = Send(Sci::SCI_BRACEMATCH, static_cast<unsigned long>(b));
                    if (m == -1) {
                        // A brace with no match is shown in the bad-brace style, whose red
                        // background Init sets.
                        Send(Sci::SCI_BRACEBADLIGHT, static_cast<unsigned long>(b));
                    } else {
                        Send(Sci::SCI_BRACEHIGHLIGHT, static_cast<unsigned long>(m), b);
                        if (m_IndGuides)
                            Send(Sci::SCI_SETHIGHLIGHTGUIDE, static_cast<unsigned long>(Column()));
                    }
                }
            }
            const long n = TotalLines();
            // The margin is resized only when the line count gains or loses a digit, e.g. from 99
            // to 100. m_lineCount holds the count seen at the previous update.
            if (DecimalDigits(n) != DecimalDigits(m_lineCount) && m_bLinenumbers)
                SetMarginWidth(0);
            m_lineCount = n;
            Q_EMIT UpdateUI();
            break;
        }
        case ScintillaCode::SCN_MODIFIED:
            Q_EMIT Modified();
            break;
        case ScintillaCode::SCN_MARGINCLICK:
            // notification.position is where the user clicked; the margin is always given as 2.
            DoDefaultFolding(2, notification.position);
            break;
        default:
            break;
        }
    } catch (...) {
        ShowTrapped(QStringLiteral("Errore in Raise_Events: "));
    }
}

bool cScintilla::IsBrace(long ch)
{
    switch (ch) {
    case '{': case '}': case '[': case ']': case '<': case '>': case '(': case ')':
        return true;
    default:
        return false;
    }
}

bool cScintilla::IsWordChar(const QString &ch)
{
    if (ch.size() != 1)
        return false;
    const QChar c = ch.at(0);
    // Only ASCII digits and letters count, so an underscore or an accented letter ends a word.
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

void cScintilla::SetMarginWidth(int margin)
{
    // Ten pixels per digit with a floor of 15, e.g. 1234 lines give 40 and 5 lines give 15.
    const long width = qMax(15, 10 * DecimalDigits(TotalLines()));
    Send(Sci::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(margin), width);
}
