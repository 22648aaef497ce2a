/*
 * Runs the statement once and copies the eight merged columns of each row, matched by name through
 * the query's record.
 */
#include "printing/LabelContacts.h"

#include "platform/ArchiveQuery.h"
#include "printing/LabelSheetLayout.h"

#include <QSqlRecord>

QList<LabelContact> LabelContacts::Read(const SqlCondition &statement)
{
    ArchiveConnection cn;
    ArchiveQuery rows(cn, statement.text, statement.values);
    const QList<LabelSheetLayout::Field> &fields = LabelSheetLayout::Fields();
    std::array<int, 8> columns{};
    const QSqlRecord record = rows.query().record();
    for (int i = 0; i < 8; ++i)
        columns[i] = record.indexOf(fields[i].column);   // without regard to case
    QList<LabelContact> contacts;
    while (rows.next()) {
        LabelContact &contact = contacts.emplaceBack();
        for (int i = 0; i < 8; ++i) {
            // Null values are skipped too, so they stay invalid and MergeText turns them into one
            // blank.
            if (columns[i] >= 0 && !rows.isNull(columns[i]))
                contact[i] = rows.value(columns[i]);
        }
    }
    return contacts;
}

QString LabelContacts::MergeText(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.toString() : QStringLiteral(" ");
}
