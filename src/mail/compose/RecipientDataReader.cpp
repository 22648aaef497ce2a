#include "mail/compose/RecipientDataReader.h"

#include "platform/ErrorReport.h"

QString RecipientDataReader::Read(qint64 contactId, RecipientData &data)
{
    try {
        bool found = false;
        ReadRow(contactId, data, found);
        return found ? QStringLiteral("OK") : QString();
    } catch (...) {
        // Prepared again at the next read: the archive may have been closed and opened since.
        m_select.reset();
        m_cn.reset();
        ReportError(QStringLiteral("GetRecipientData"), CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

void RecipientDataReader::ReadRow(qint64 contactId, RecipientData &data, bool &found)
{
    if (m_cn && !m_cn->isOpen()) {
        m_select.reset();
        m_cn.reset();
    }
    if (!m_select) {
        m_cn.emplace();
        m_select.emplace(*m_cn, QStringLiteral("SELECT firstName, lastName, company, title FROM tab_contact "
                                               " WHERE contactID= ?"));
    }
    m_select->bindInt(1, contactId);
    found = m_select->next();
    if (!found)
        return;
    // A Null column reads as the empty text; values as the archive's driver gives them.
    data.firstName = m_select->value(0).toString();
    data.lastName = m_select->value(1).toString();
    data.company = m_select->value(2).toString();
    data.title = m_select->value(3).toString();
    // The id is the key: the next step ends the statement, ready for the next contact.
    m_select->next();
}
