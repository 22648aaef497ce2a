// The outbox list's date cells for one fill: a stored date as OutboxStore::GeneralDate describes
// it, with the user's short date format read once and each day's text made once, since the rows
// of a folder share their days and formatting a date through the locale is the dearest part of
// a row.
#pragma once
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QVariant>

class ListDateText
{
public:
    ListDateText();

    QString operator()(const QVariant &stored);

private:
    const QString &dayText(QDate date);

    QLocale m_locale;
    QString m_format;
    QHash<qint64, QString> m_days;
};
