/*
 * Builds the one-line HTML of an empty table from the dialog's text fields. NumberValue reads each
 * field's leading number, and Build uses it to set the row and column counts, to decide whether
 * the padding and spacing attributes appear, and to write the border. The width and the padding
 * and spacing texts go into the markup as typed.
 */
#include "mail/compose/EditorTableHtml.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

double EditorTableHtml::NumberValue(const QString &text)
{
    // The pattern accepts "3", "3.", "-2.5" and ".5"; "abc" or a text with no leading number has
    // no match and reads as 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return 0;
    return match.captured(1).toDouble();
}

std::optional<QString> EditorTableHtml::Build(const EditorTableFields &fields)
{
    // A count is read by its leading whole number: "2.7" and "2 righe" give two.
    const long rows = static_cast<long>(std::trunc(NumberValue(fields.rows)));
    const long columns = static_cast<long>(std::trunc(NumberValue(fields.columns)));
    // A count that reads 0, such as "0.9" or "x", gives no table at all.
    if (rows == 0 || columns == 0)
        return std::nullopt;

    const QString width = fields.percent ? fields.width + QStringLiteral("%") : fields.width;
    QString attributes;
    // Padding of "0" or blanks adds no attribute; a positive one is written with its own text, so
    // "4px" gives "cellpadding = 4px ".
    if (NumberValue(fields.cellPadding) > 0)
        attributes = QStringLiteral("cellpadding = ") + fields.cellPadding + QStringLiteral(" ");
    if (NumberValue(fields.cellSpacing) > 0)
        attributes += QStringLiteral(" cellspacing = ") + fields.cellSpacing + QStringLiteral(" ");
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The border is written from the number read, not the text: "2 px" gives "2", in the default
    // locale's format, with no group separator and up to 15 significant digits.
    const QString border = locale.toString(NumberValue(fields.border), 'g', 15);

    QString html = QStringLiteral("<TABLE width='") + width + QStringLiteral("' border='") + border + QStringLiteral("' ")
                   + attributes + QStringLiteral(" >");
    for (long r = 1; r <= rows; ++r) {
        html += QStringLiteral("<TR>");
        for (long c = 1; c <= columns; ++c)
            html += QStringLiteral("<TD>&nbsp;</TD>");
        html += QStringLiteral("</TR>");
    }
    html += QStringLiteral("</TABLE>");
    return html;
}
