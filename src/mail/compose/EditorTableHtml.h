// The HTML of an empty table, as the table dialog of the editing tools builds it from its
// fields, kept apart from the dialog so that tests drive it without a window.
#pragma once
#include <QString>
#include <optional>

struct EditorTableFields {
    QString rows;
    QString columns;
    QString width;
    bool percent = true;       // the width is a percentage, else pixels
    QString border;
    QString cellPadding;
    QString cellSpacing;
};

namespace EditorTableHtml {

// The number at the start of a text, as the fields are read: leading blanks skipped, an optional
// sign, digits and one decimal point; no number gives 0.
double NumberValue(const QString &text);

// The table's HTML on one line; nothing when the row or column count reads as 0.
std::optional<QString> Build(const EditorTableFields &fields);

} // namespace EditorTableHtml
