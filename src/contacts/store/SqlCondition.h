// A piece of SQL with "?" in place of its values, and those values in the same order. Values
// never enter the text, so a typed "'" or "%" is ordinary data.
#pragma once
#include <QString>
#include <QVariantList>

struct SqlCondition
{
    QString text;
    QVariantList values;

    bool isEmpty() const { return text.isEmpty(); }
    void clear()
    {
        text.clear();
        values.clear();
    }
    // Appends a clause and the values of its placeholders.
    void append(const QString &clause, const QVariantList &clauseValues = {})
    {
        text += clause;
        values += clauseValues;
    }
    void append(const SqlCondition &other) { append(other.text, other.values); }

    friend bool operator==(const SqlCondition &, const SqlCondition &) = default;
};
