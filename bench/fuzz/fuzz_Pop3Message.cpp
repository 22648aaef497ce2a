// sources: src/mail/pop3/engine/CMessage.cpp src/mail/pop3/engine/CMessageBody.cpp src/mail/pop3/engine/CMessageSegments.cpp src/mail/pop3/engine/MimeHeaders.cpp src/mail/pop3/engine/MimeParams.cpp src/mail/pop3/engine/MimePart.cpp src/mail/pop3/engine/MimeCharset.cpp src/mail/pop3/engine/EncodedWords.cpp src/mail/pop3/engine/QuotedPrintable.cpp src/mail/pop3/engine/AttachmentBase64.cpp src/mail/pop3/engine/AttachmentFileName.cpp src/mail/pop3/engine/MemoryAttachmentSink.cpp src/mail/transport/cBase64.cpp src/platform/FileWrite.cpp src/platform/FileReplace.cpp
// options: -max_len=65536 -timeout=20
// The received-message parser on any bytes, its attachments kept in memory: no crash, a tree
// within the depth and part limits, one list entry per attachment kept, and every name it
// would write obeying the file-name rule.
#include "FuzzCheck.h"
#include "mail/pop3/engine/AttachmentFileName.h"
#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/engine/MemoryAttachmentSink.h"
#include "mail/pop3/engine/MimeLimits.h"
#include "mail/pop3/engine/MimePart.h"
#include "mail/pop3/engine/Pop3ErrorLog.h"
#include "mail/pop3/engine/Pop3Notice.h"
#include "platform/ErrorReport.h"


// The boxes and the log of the parser are counted, never shown or written.
static int g_reported = 0;
void ReportError(const QString &, const QString &)
{
    ++g_reported;
}
void ShowPop3Notice(const QString &)
{
    ++g_reported;
}
void AppendPop3ErrorLog(const QString &)
{
}

namespace {

void Walk(const MimePart &part, int depth, int &parts, int &leaves)
{
    Check(depth <= MimeLimits::kMaxDepth);
    if (part.isMultipart()) {
        for (const MimePart &child : part.parts) {
            ++parts;
            Walk(child, depth + 1, parts, leaves);
        }
    } else {
        ++leaves;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    QStringList notes;
    const MimePart root = ParseMimeEntity(input, notes);
    int parts = 0, leaves = 0;
    Walk(root, 0, parts, leaves);
    Check(parts <= MimeLimits::kMaxParts);
    Check(root.headers.block.size() <= MimeLimits::kMaxHeaderBlock);

    MemoryAttachmentSink sink;
    CMessage message(&sink);
    message.CreateHeaderFromText(input);
    message.CreateBodyFromText(input);
    (void)message.MessageBody();

    Check(sink.files().size() <= leaves);
    const QString list = message.AttachmentList();
    int written = 0;
    for (const QString &path : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        Check(path.startsWith(QLatin1String("mem:/")));
        ++written;
    }
    Check(written == sink.files().size());
    for (const MemoryAttachmentSink::File &file : sink.files())
        Check(AttachmentFileName::IsSafe(file.name));
    return 0;
}
