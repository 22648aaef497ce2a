// The wrapper over the HTML source editor: configures it (indentation, folding, margins, markers,
// line ends, word wrap), gives it the HTML lexer with its keyword lists and styles, and reacts to
// its notifications (brace highlighting, line-number margin width, fold toggling, and telling
// the composer that the text changed).
#pragma once
#include <QObject>
#include <QString>

// Notification codes and HTML lexer styles of the editor (the Qt binding names them only as signals).
namespace ScintillaCode {
inline constexpr int SCN_UPDATEUI = 2007;
inline constexpr int SCN_MODIFIED = 2008;
inline constexpr int SCN_MARGINCLICK = 2010;
inline constexpr int SCE_H_TAG = 1;
inline constexpr int SCE_H_DOUBLESTRING = 6;
inline constexpr int SCE_H_COMMENT = 9;
inline constexpr int SCE_HPHP_WORD = 121;
} // namespace ScintillaCode

// The part of an editor notification the wrapper reads.
struct ScintillaNotification {
    int code = 0;              // SCN_...
    int position = 0;
    int margin = 0;            // SCN_MARGINCLICK
    int modificationType = 0;  // SCN_MODIFIED
};

class cScintilla : public QObject
{
    Q_OBJECT

public:
    cScintilla();

    bool m_bLinenumbers = false;
    bool m_bFolding = false;
    bool m_bSelection = false;
    bool m_MatchBraces = false;
    bool m_IndGuides = false;
    bool m_WrapMode = false;

    void DoDefaultFolding(long nMargin, long lPosition);
    bool MatchBraces() const { return m_MatchBraces; }
    void SetMatchBraces(bool vNewValue) { m_MatchBraces = vNewValue; }
    bool WrapMode() const { return m_WrapMode; }
    void SetWrapMode(bool vNewValue);
    long CharAtPos(long position) const;
    // The caret's line counted from 1; setting takes the editor's own 0-based line number.
    long CurLine() const;
    void SetCurLine(long vNewValue);
    long CurPosition() const;
    void SetCurPosition(long vNewValue);
    long Column() const;
    long TotalLines() const;
    void SetDisplayFolding(bool bFlag);
    void SetDisplaySelection(bool bFlag);
    void SetDisplayLinenumbers(bool bFlag);
    // lLine counted from 1.
    void AddBookmark(long lLine);
    long GetLinenumberWidth() const;
    long GetLinenumberChars() const;
    long GetCurrentFoldinglevel() const;
    long GetCurrentLine() const;
    QString GetCurrentWord() const;
    void Init();
    void SetLexerDefault();
    void SetLexer();
    void LoadStyles();

    // Dispatches one notification of the editor.
    void Raise_Events(const ScintillaNotification &notification);

    // The four word lists of the lexer, each with a blank before and after.
    static QString HtmlKeywords();
    static QString JavaScriptKeywords();
    static QString VBScriptKeywords();
    static QString PhpKeywords();

Q_SIGNALS:
    void UpdateUI();
    // The editor's text changed (inserted or deleted text).
    void Modified();

private:
    static bool IsBrace(long ch);
    static bool IsWordChar(const QString &ch);
    void SetMarginWidth(int margin);

    long m_lineCount = 0;
};
