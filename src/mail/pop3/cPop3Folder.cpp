#include "mail/pop3/cPop3Folder.h"

#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"

cPop3Folder *gobjPop3Folder = nullptr;

cPop3Folder::cPop3Folder()
    : FolderRecord({QStringLiteral("tab_pop3Folder"), QStringLiteral("pop3FolderID"), QStringLiteral("tab_pop3"),
                    QStringLiteral("pop3FolderID")})
{
}

qint32 cPop3Folder::Delete(const QString &strKeys)
{
    try {
        const QList<qint64> ids = ParseIdList(strKeys);
        if (ids.isEmpty())
            return 0;
        const QVariant folders = IdListValue(ids);
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_pop3 WHERE pop3FolderID ") + IdListIn(), {folders});
        const qint64 removed = ArchiveExec(cn, QStringLiteral("DELETE FROM tab_pop3Folder WHERE pop3FolderID ") + IdListIn(), {folders});
        tx.commit();
        return qint32(removed);
    } catch (...) {
        ReportError(QStringLiteral("delete"), CurrentErrorDescription(std::current_exception()));
        return 0;
    }
}
