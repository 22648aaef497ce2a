#include "app/modQuorvanta.h"
#include "settings/modQuorvantaArchive.h"
#include "settings/modQuorvantaSettings.h"

#include "app/ArchiveCommands.h"
#include "app/ArchiveSchema.h"
#include "app/SmtpPassword.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "platform/AppExit.h"
#include "platform/Archive.h"
#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "platform/QvError.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "shell/MainShell.h"

#include <QCoreApplication>
#include <QScreen>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

frmMain *gfrmMain = nullptr;

namespace {

const QString kSetup = QStringLiteral("setup");

const QString kChooseArchive = QStringLiteral(
    "Usare il comando 'Apri archivio' del menu 'File' per selezionare un archivio di Quorvanta valido.");

// The main window that Main created, so that a reset can take it away again.
QPointer<frmMain> g_mainWindow;

// dbfullpath: relative to the program's directory unless it starts at the root; "\" is read as
// "/". An empty value names the program's directory itself, which is no archive.
QString ResolveArchivePath(QString value)
{
    value.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return value.startsWith(QLatin1Char('/')) ? value : ProgramDir() + QLatin1Char('/') + value;
}

void OpenStartupArchive()
{
    const QString path = ResolveArchivePath(IniFile::Read(gstrIniFile, kSetup, QStringLiteral("dbfullpath")));
    if (!QFileInfo(path).isFile()) {
        modQuorvanta::SetArchivePath(QString());
        MsgBox(QStringLiteral("ATTENZIONE: Il file archivio specificato: ") + path + QStringLiteral(" non esiste.")
                   + QStringLiteral("\r\n") + kChooseArchive,
               vbCritical);
        return;
    }
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    try {
        if (QString why; ArchiveSchema::IsIncomplete(absolute, &why))
            throw QvError(why);
        Archive::Open(absolute);
    } catch (const QvError &e) {
        // Not an archive, without its tables, damaged or locked: start without one, as when the
        // file is missing.
        modQuorvanta::SetArchivePath(QString());
        MsgBox(QStringLiteral("ATTENZIONE: ") + e.description() + QStringLiteral("\r\n") + kChooseArchive, vbCritical);
        return;
    }
    modQuorvanta::SetArchivePath(absolute);
    glngMaxPersonalFields = qMax<qint32>(10, modQuorvanta::GetMaxPersonalFields());
    ArchiveCommands::TidyArchiveFile();
    ArchiveCommands::WarnIfReadOnly();
}

} // namespace

int modQuorvanta::Main()
{
    if (!ReadSettings()) {
        ApplicationExit(1);
        return 1;
    }
    try {
        frmSplash *splash = Forms::get<frmSplash>();
        splash->Show();
        splash->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

        g_mainWindow = new frmMain;
        modQuorvanta::SetMainWindow(g_mainWindow);
        // Before the load opens the contact list: a maximised child joins its own caption to
        // the frame's caption of that moment and puts that back when it closes.
        gfrmMain->SetArchiveCaption();
        gfrmMain->MDIForm_Load();
        // Opening an archive during the load may have unloaded the splash already.
        if (Form *shown = Forms::find(QStringLiteral("frmSplash")))
            shown->Unload();
        // Without a window manager a maximise request does nothing: start at the screen's size.
        if (const QScreen *screen = gfrmMain->screen())
            gfrmMain->setGeometry(screen->availableGeometry());
        gfrmMain->showMaximized();
    } catch (...) {
        ReportError(QStringLiteral("Main"), CurrentErrorDescription(std::current_exception()));
    }
    if (gfrmMain && gfrmMain->isVisible() && !IsApplicationEnding())
        return 0;
    // Start-up stopped before the main window showed: nothing would be left to close.
    if (Form *shown = Forms::find(QStringLiteral("frmSplash")))
        shown->Unload();
    return 1;
}

bool modQuorvanta::ReadSettings()
{
    gstrIniFile = ProgramFile(QStringLiteral("Quorvanta.ini"));
    if (!QFileInfo(gstrIniFile).isFile()) {
        MsgBox(QStringLiteral("Impossibile determinare la configurazione iniziale.") + QStringLiteral("\r\n")
               + QStringLiteral("Accertarsi della presenza del file .ini nella direcory di esecuzione del programma. "));
        ApplicationExit(1);
        return false;
    }
    const auto fail = [](int number, const QString &description) {
        MsgBox(QStringLiteral("Errore n° ") + QString::number(number) + QLatin1Char(' ') + description + QLatin1Char('\r')
               + QStringLiteral("In ReadSettings"));
        return false;
    };
    try {
        ReadPreferences(SmtpPassword::Load);
        OpenStartupArchive();
        ReadPrinter();
        return true;
    } catch (const QvError &e) {
        return fail(e.number(), e.description());
    } catch (const std::exception &e) {
        return fail(0, QString::fromLocal8Bit(e.what()));
    }
}

void modQuorvanta::SetArchivePath(const QString &path)
{
    SetArchiveGlobals(path);
    if (gfrmMain)
        gfrmMain->SetArchiveCaption();
}

void modQuorvanta::SetMainWindow(frmMain *window)
{
    gfrmMain = window;
    SetMainShell(window);
}

void modQuorvanta::ResetGlobals()
{
    ReleaseGlobalObjects();
    delete g_mainWindow.data();
    SetMainWindow(nullptr);

    ResetSettings();
    SetArchiveGlobals(QString());
    glngMaxPersonalFields = 0;
}
