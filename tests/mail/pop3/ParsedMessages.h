// Messages as a download leaves them: real message texts (tests/mail/pop3/messages) parsed by
// the message parser, their attachments kept in memory ("mem:/name" in the attachment list).
#pragma once
#include "TestPaths.h"
#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/engine/MemoryAttachmentSink.h"

#include <QFile>
#include <deque>
#include <memory>

namespace ParsedMessages {

inline QByteArray Text(const QString &name)
{
    QFile file(TestPaths::Source(QStringLiteral("tests/mail/pop3/messages/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing message %s", qPrintable(name));
    return file.readAll();
}

inline std::shared_ptr<CMessage> Parse(const QByteArray &text)
{
    // A sink of its own, so that attachment names never clash with an earlier message's.
    static std::deque<MemoryAttachmentSink> sinks;
    auto message = std::make_shared<CMessage>(&sinks.emplace_back());
    message->CreateHeaderFromText(text);
    message->CreateBodyFromText(text);
    return message;
}

inline std::shared_ptr<CMessage> Load(const QString &name)
{
    return Parse(Text(name));
}

} // namespace ParsedMessages
