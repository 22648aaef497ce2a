// The characters that the archive-import file could not carry (control characters, which an
// XML 1.0 file cannot hold even as references), by contact and field, for the warning that tells
// the user: the first fields in full, the others counted.
#pragma once
#include <QLatin1String>
#include <QList>
#include <QString>

struct ImportDroppedField
{
    qint64 contactID = 0;   // in the other archive
    QString contact;        // its name as the file holds it
    QString field;          // the field's caption
    QString characters;     // each character once, in the order met
};

class ImportDroppedCharacters
{
public:
    static constexpr qsizetype kListed = 10;

    void clear();
    // The characters that the element of that tag left out of the contact's record.
    void add(qint64 contactID, const QString &contact, QLatin1String tag, const QString &characters);
    qint64 count() const { return m_count; }
    const QList<ImportDroppedField> &listed() const { return m_listed; }
    // The warning for the user; empty when nothing was left out.
    QString warning() const;

private:
    QList<ImportDroppedField> m_listed;
    qint64 m_count = 0;
};
