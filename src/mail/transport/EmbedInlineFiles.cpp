// References to attached files inside the tags of an HTML body (an image source holding a
// full path, say) become "cid:" links to the attached part, so the reader shows the file
// from the message itself.
#include "mail/transport/SmtpMessageText.h"

bool EmbedInlineFiles(QString &message, const QStringList &fileNames, QVector<bool> &embedded)
{
    if (embedded.size() < fileNames.size())
        embedded.resize(fileNames.size(), false);
    bool rewritten = false;
    for (qsizetype f = 0; f < fileNames.size(); ++f) {
        const QString &name = fileNames[f];
        if (name.isEmpty())
            continue;
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = message.indexOf(name, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            from = at + name.size();
            const qsizetype open = at > 0 ? message.lastIndexOf(u'<', at - 1) : -1;
            if (open < 0)
                continue;
            const qsizetype close = message.indexOf(u'>', open);
            if (close <= at)
                continue;
            // Only an "=" of the same tag: one further back would cut away text between tags.
            const qsizetype equals = message.lastIndexOf(u'=', at - 1);
            if (equals <= open)
                continue;
            qsizetype cut = equals;
            const qsizetype quote = message.indexOf(u'"', equals);
            if (quote >= 0 && quote < at)
                cut = quote;
            const QString reference = QStringLiteral("cid:") + name;
            message.replace(cut + 1, at + name.size() - (cut + 1), reference);
            from = cut + 1 + reference.size();
            embedded[f] = true;
            rewritten = true;
        }
    }
    return rewritten;
}
