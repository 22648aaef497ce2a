// The Message-ID of an outgoing message (RFC 5322 3.6.4): mail without one is refused or
// filed as junk by large providers.
#include "mail/transport/SmtpMessageText.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

QString MessageId(const QString &from)
{
    // The right-hand side must be a dot-atom: an international domain goes out in its ACE form,
    // anything that is no domain at all gives way to "localhost".
    static const QRegularExpression dotAtom(
        QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*$"));
    const qsizetype at = from.lastIndexOf(u'@');
    QString domain = at < 0 ? QString() : QString::fromLatin1(QUrl::toAce(from.mid(at + 1).trimmed()));
    if (!dotAtom.match(domain).hasMatch())
        domain = QStringLiteral("localhost");
    // 122 random bits: unique across messages, client objects and runs without any state.
    return u'<' + QUuid::createUuid().toString(QUuid::Id128) + u'@' + domain + u'>';
}
