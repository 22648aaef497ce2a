#include "tasks/cTaskFolder.h"

#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"

cTaskFolder *gobjTaskFolder = nullptr;

cTaskFolder::cTaskFolder()
    : FolderRecord({QStringLiteral("tab_taskFolder"), QStringLiteral("taskFolderID"), QString(), QString()})
{
}

qint32 cTaskFolder::Delete(const QString &strKeys)
{
    try {
        const QList<qint64> ids = ParseIdList(strKeys);
        if (ids.isEmpty())
            return 0;
        const QVariant folders = IdListValue(ids);
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        ArchiveExec(cn,
                    QStringLiteral("DELETE FROM tab_contactTask WHERE TaskID IN "
                                   "(SELECT taskID FROM tab_task WHERE taskFolderID ")
                        + IdListIn() + QLatin1Char(')'),
                    {folders});
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_task WHERE taskFolderID ") + IdListIn(), {folders});
        const qint64 removed = ArchiveExec(cn, QStringLiteral("DELETE FROM tab_taskFolder WHERE taskFolderID ") + IdListIn(), {folders});
        tx.commit();
        return qint32(removed);
    } catch (...) {
        ReportError(QStringLiteral("delete"), CurrentErrorDescription(std::current_exception()));
        return 0;
    }
}
