// The composer a user sends from: a stored message addressed to a mailing list, sent through a
// scripted SMTP server.
#pragma once
#include "ComposeFixture.h"
#include "mail/transport/clsSendMail.h"

#include <QLineEdit>

namespace ComposeTest {

// Stored message 1 with body, to the mailing list "Clienti" of the contacts (rows of contactID,
// contactSourceID 1, firstName, lastName, email), opened in the composer and sent from
// vendite@example.com through the SMTP server on 127.0.0.1 at port, which the run waits on for
// messageTimeout seconds.
inline frmEmail *OpenToSendToList(const QString &contacts, const QString &body, quint16 port, int messageTimeout)
{
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
    MainWindowFixture::exec(
        QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, firstName, lastName, email) VALUES ") + contacts);
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (mailingListID, name) VALUES (1, 'Clienti')"));
    MainWindowFixture::exec(
        QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID) SELECT 1, contactID FROM tab_contact"));
    InsertMessage(1, QStringLiteral("Offerte"), body, false);
    gstrSmtpServer = QStringLiteral("127.0.0.1");
    frmEmail *composer = OpenExisting(1);
    if (!composer)
        return nullptr;
    composer->poSendMail->setSMTPPort(port);
    composer->poSendMail->setConnectRetry(1);
    composer->poSendMail->setConnectTimeout(1);
    composer->poSendMail->setMessageTimeout(messageTimeout);
    composer->txtTo->setText(QStringLiteral("Clienti"));
    composer->txtFrom->setText(QStringLiteral("vendite@example.com"));
    return composer;
}

} // namespace ComposeTest
