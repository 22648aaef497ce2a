// Text editors stay live on text with very long runs without a blank (a note imported as one
// line of megabytes): wrapping at word boundaries makes Qt look for a boundary along the whole
// rest of the run for every line it lays out, which takes minutes on a few megabytes, while
// wrapping anywhere lays such a run out in one pass.
#pragma once
#include <QStringView>

class QPlainTextEdit;
class QTextEdit;

// A run of more characters than this without a blank, tab or line break cannot be a word: no
// line of an editor shows it whole, and wrapping it at word boundaries costs time that grows
// with the square of its length.
constexpr qsizetype kLongRunLength = 1000;

// Whether the text holds a run of more than kLongRunLength characters without a blank.
bool HasLongRun(QStringView text);

// From now on the editor wraps anywhere while its text holds a long run, and keeps its own
// wrapping (at word boundaries) otherwise. The text is never changed: only where lines break on
// screen. Follows every change of the text, by the program or the user, and a new document.
void WrapLongRunsAnywhere(QPlainTextEdit *editor);
void WrapLongRunsAnywhere(QTextEdit *editor);
