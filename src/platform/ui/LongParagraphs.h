// Editors stay live on a paragraph of megabytes (a note imported as one line): Qt lays out a
// paragraph whole, in time and memory that grow with its length, even to show its first line,
// while it lays out short paragraphs only as they come into sight. Such a paragraph is shown as
// pieces, each a paragraph of its own on screen, and read back joined: what is read is what was
// set, as long as the user has not changed it, and what the user changes is kept, line breaks
// included. A line break between two pieces that the user deletes was never in the text: the
// text stays as it was there.
#pragma once
#include <QString>
#include <memory>

class QPlainTextEdit;
class QTextDocument;
class QTextEdit;

// A paragraph longer than this is shown in pieces of at most kPieceLength characters. Shorter
// ones, typed text among them, are shown whole, as before.
constexpr qsizetype kLongParagraphLength = 65536;
constexpr qsizetype kPieceLength = 16384;

// Where a paragraph of the text is broken into pieces: the offsets, into the text, at which a
// piece starts. A piece ends after a blank near its end when there is one, and never between the
// two halves of a character or before an accent. Editors that lay out more than the lines in
// sight ask for shorter pieces.
QList<qsizetype> PieceStarts(QStringView text, qsizetype pieceLength = kPieceLength);

// In place of the editors' setPlainText() and setHtml().
void SetLongPlainText(QPlainTextEdit *editor, const QString &text);
void SetLongPlainText(QTextEdit *editor, const QString &text);
void SetLongHtml(QTextEdit *editor, const QString &html);

// For a document the program builds rather than sets (merged letters): its paragraphs longer
// than kLongParagraphLength shown in pieces, as SetLongHtml shows them; pieces it had already are
// joined first. Neither is a step the user can undo, nor a change.
void BreakLongParagraphs(QTextDocument *document);
// The pieces still standing joined again, in the document itself, before the program edits it
// as a whole (fills its merge fields).
void JoinLongParagraphs(QTextDocument *document);
// A copy of the document with its pieces joined: what is printed or saved.
std::unique_ptr<QTextDocument> JoinedCopy(const QTextDocument *document);

// In place of the editors' toPlainText() and toHtml(): the pieces joined.
QString LongPlainText(const QPlainTextEdit *editor);
QString LongPlainText(const QTextEdit *editor);
QString LongHtml(const QTextEdit *editor);
QString JoinedPlainText(const QTextDocument *document);
