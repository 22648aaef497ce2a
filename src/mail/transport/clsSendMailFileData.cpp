// The attachment senders of clsSendMail (Base64 in chunks, uuencode by lines), the wait until the
// socket has handed every byte on, and the size estimate the progress percentage rests on.
#include "mail/transport/SmtpBase64.h"
#include "mail/transport/SmtpMessageText.h"
#include "mail/transport/UUEncode.h"
#include "mail/transport/clsSendMail.h"
#include "platform/DoEvents.h"
#include "platform/QvError.h"

#include <QFile>
#include <QSslSocket>

namespace {

constexpr qint64 kBase64Chunk = 11400;   // 200 lines of 76 characters
constexpr qint64 kUULineBytes = 45;
constexpr int kUULinesPerBreath = 50;
constexpr int kChunkWaitSeconds = 2;

qint64 BytesToWrite(const QSslSocket *socket)
{
    return socket ? socket->bytesToWrite() + socket->encryptedBytesToWrite() : 0;
}

} // namespace

bool clsSendMail::SendFileData(const QString &path, int mode)
{
    QFile file(path);
    try {
        if (!file.open(QIODevice::ReadOnly))
            throw QvError(path + QStringLiteral(": ") + file.errorString());
        int lines = 0;
        while (!file.atEnd() && !pbExitImmediately) {
            const QByteArray bytes = file.read(mode == 0 ? kBase64Chunk : kUULineBytes);
            if (bytes.isEmpty()) {
                if (file.error() != QFileDevice::NoError)
                    throw QvError(path + QStringLiteral(": ") + file.errorString());
                break;
            }
            if (!IsConnected())
                throw QvError(QStringLiteral("Socket not Open"));
            if (mode == 0) {
                // One chunk at a time, paced by the socket: the file is never held whole.
                m_chunk = false;
                SendText(EncodeBase64Lines(bytes));
                WaitForReply(m_chunk, kChunkWaitSeconds, false);
            } else {
                QByteArray line = UUEncodeLine(bytes);
                // A line of 14 bytes begins with "."; the server would take one dot away.
                if (line.startsWith('.'))
                    line.prepend('.');
                SendText(line + "\r\n");
                if (++lines % kUULinesPerBreath == 0)
                    DoEvents();
            }
        }
    } catch (const QvError &error) {
        file.close();
        AddError(error.description());
        SendFail();
        pbExitImmediately = true;
        return false;
    }
    return !pbExitImmediately;
}

bool clsSendMail::DrainWait()
{
    // Every change of the bytes still to go starts a new MessageTimeout.
    qint64 pending = BytesToWrite(m_socket);
    while (pending != 0) {
        m_chunk = false;
        const bool moved = WaitForReply(m_chunk, m_messageTimeout, false);
        if (pbExitImmediately)
            return false;
        const qint64 now = BytesToWrite(m_socket);
        if (!moved && now == pending) {
            TimeoutError();
            return false;
        }
        pending = now;
    }
    return true;
}

qint64 clsSendMail::EstimateMessageSize() const
{
    SmtpSizeInput in;
    in.from = m_from;
    in.fromDisplayName = m_fromDisplayName;
    in.replyTo = m_replyTo;
    in.subject = m_subject;
    in.message = m_message;
    in.contentBase = m_contentBase;
    in.username = m_username;
    in.password = m_password;
    in.to = m_to;
    in.toNames = ToNames();
    in.cc = m_cc;
    in.ccNames = m_ccNames;
    in.bcc = m_bcc;
    in.useAuthentication = m_useAuth;
    in.mimeLayout = m_encodeType == 0;
    in.asHtml = m_asHtml;
    in.receipt = m_receipt;
    in.attachmentBytes = m_attachBytes;
    in.attachmentNameChars = m_attachNameChars;
    in.attachmentCount = int(m_attachPaths.size());
    return ::EstimateMessageSize(in);
}
