// What the archive-import file could not carry as the other archive holds it, by contact and field,
// for the warning that tells the user before anything is imported: characters left out (control
// characters and U+FFFE/U+FFFF, which an XML 1.0 file cannot hold even as references), and values
// whose bytes are no UTF-8 text, which come in with U+FFFD for each broken sequence. Of each kind
// the first fields are named in full, the others counted.
#pragma once
#include <QLatin1String>
#include <QList>
#include <QString>

struct ImportDroppedField
{
    qint64 contactID = 0;   // in the other archive
    QString contact;        // its name as the file holds it
    QString field;          // the field's caption
    QString characters;     // each character left out once, in the order met
};

class ImportDroppedCharacters
{
public:
    static constexpr qsizetype kListed = 10;

    void clear();
    // The characters that the element of that tag left out of the contact's record.
    void add(qint64 contactID, const QString &contact, QLatin1String tag, const QString &characters);
    // The element of that tag, whose value in the other archive is no UTF-8 text.
    void addNotUtf8(qint64 contactID, const QString &contact, QLatin1String tag);
    // Whether a field added now could still be named (the caller need not find the contact's
    // name otherwise).
    bool namesMore() const { return m_dropped.listed.size() < kListed || m_notUtf8.listed.size() < kListed; }
    // Fields of either kind.
    qint64 count() const { return m_dropped.count + m_notUtf8.count; }
    // The warning for the user; empty when every value came through as it is.
    QString warning() const;

private:
    struct Fields
    {
        QList<ImportDroppedField> listed;
        qint64 count = 0;
        void add(ImportDroppedField field);
        // The listed fields after the heading, each on a line of its own, then the count of the others.
        QString text(const QString &heading) const;
    };

    Fields m_dropped;
    Fields m_notUtf8;
    bool m_controls = false;         // a control character was left out
    bool m_nonCharacters = false;    // U+FFFE or U+FFFF was
};
