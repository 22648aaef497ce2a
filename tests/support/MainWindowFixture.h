// A main window on a fresh program directory, with every message box and file dialog scripted.
// With an archive, the directory's archive is the working archive as start-up would leave it.
#pragma once
#include "CommonDialogScript.h"
#include "MsgBoxScript.h"
#include "ProgramDirFixture.h"
#include "app/MainCommandBarLayout.h"
#include "app/frmMain.h"
#include "app/modQuorvanta.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "settings/modQuorvantaSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

struct MainWindowFixture
{
    ProgramDirFixture dir;
    MsgBoxScript boxes;
    CommonDialogScript dialogs;
    std::unique_ptr<frmMain> main;

    // No box or dialog came up that the test did not script.
    void verifyNoUnexpected() const
    {
        QVERIFY2(boxes.unexpected().isEmpty(), qPrintable(boxes.unexpected().join(u'|')));
        QVERIFY2(dialogs.unexpected().isEmpty(), qPrintable(dialogs.unexpected().join(u'|')));
    }

    explicit MainWindowFixture(bool withArchive = true)
    {
        modQuorvanta::ResetGlobals();
        gstrIniFile = dir.iniPath();
        if (withArchive) {
            dir.openArchive();
            modQuorvanta::SetArchivePath(dir.archivePath());
        }
        main = std::make_unique<frmMain>();
        modQuorvanta::SetMainWindow(main.get());
        // The main window's load creates them; commands tested without the load need them too.
        modQuorvanta::CreateGlobalObjects();
    }

    ~MainWindowFixture()
    {
        Forms::unloadAll();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modQuorvanta::ResetGlobals();
    }

    CommandBar *bar() const { return main->ActiveBar21(); }
    CommandBarTool *tool(const char *band, const char *name) const
    {
        return bar()->tool(QString::fromUtf8(band), QString::fromUtf8(name));
    }
    void click(const char *band, const char *name) const { tool(band, name)->trigger(); }

    QString statusText() const { return tool("sbStatusBar", "status")->caption(); }

    QStringList visibleSectionBars() const
    {
        QStringList visible;
        for (const QString &name : MainCommandBarLayout::SectionToolBars()) {
            if (bar()->band(name)->isVisible())
                visible << name;
        }
        return visible;
    }

    // Runs a statement on the working archive.
    static void exec(const QString &sql, const QVariantList &values = {})
    {
        ArchiveConnection cn;
        ArchiveExec(cn, sql, values);
    }

    static qint64 count(const QString &table)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};
