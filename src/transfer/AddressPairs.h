// (contact id, e-mail address) pairs read from the archive in the order of their statement, the
// addresses kept as stored (no trimming, no change of case) in one block of UTF-8 text, so that
// a million of them cost little more than their characters. Copies share the data.
#pragma once
#include "contacts/store/SqlCondition.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class AddressPairs
{
public:
    // Which rows a read keeps: every address that is not Null or empty, or only those that hold
    // more than blanks.
    enum class Keep { NotEmpty, NotBlank };

    // Reads contactID and email, the statement's first two columns. Throws QvError.
    static AddressPairs Read(const SqlCondition &statement, Keep keep);

    qsizetype size() const { return m_ids.size(); }
    qint64 id(qsizetype i) const { return m_ids[i]; }
    QByteArrayView address(qsizetype i) const;
    QString addressText(qsizetype i) const { return QString::fromUtf8(address(i)); }

private:
    QList<qint64> m_ids;
    QList<quint32> m_ends;   // where each address ends in m_text
    QByteArray m_text;
};
