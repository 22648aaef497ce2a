#include "app/ArchiveCommands.h"

#include "app/ArchiveSchema.h"
#include "app/frmMain.h"
#include "app/modQuorvanta.h"
#include "common/ui/modCommonWindows.h"
#include "contacts/ui/frmContactList.h"
#include "mail/compose/RunningSend.h"
#include "mail/pop3/EmailAccountStore.h"
#include "platform/Archive.h"
#include "platform/ArchiveFile.h"
#include "platform/ErrorReport.h"
#include "platform/FileReplace.h"
#include "platform/ProgramDir.h"
#include "platform/QvError.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HelpFiles.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "settings/modQuorvantaArchive.h"
#include "transfer/frmImport.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <functional>

namespace {

const QString CrLf = QStringLiteral("\r\n");

const QString NoArchiveOpen = QStringLiteral("Nessun archivio è aperto: usare il comando 'Apri archivio' del menu 'File' "
                                             "per selezionare un archivio di Quorvanta valido.");

// Every other window goes before the archive changes under it. Unloading a window is also what
// stops a loop of it that lets events run: such a loop checks its window (gone or unloading)
// after each pass, and a statement it still had pending fails on the closed connection instead
// of reaching the next archive.
void UnloadOtherWindows()
{
    Forms::unloadAll(QStringLiteral("frmMain"));
}

// The state with no working archive, as start-up leaves it when it finds none.
void SetNoArchive()
{
    Archive::Close();
    modQuorvanta::SetArchivePath(QString());
    glngMaxPersonalFields = 0;
}

// The contact list of the archive just opened (its load reads the contacts), with the focus.
void ShowContactList()
{
    frmContactList *list = Forms::get<frmContactList>();
    list->Show();
    list->setFocus();
}

bool IsWorkingArchive(const QString &path)
{
    return SameFile(path, gstrDbPath) || (Archive::IsOpen() && SameFile(path, Archive::Path()));
}

// The archive never closes under a send run, nor its composer: with the user's consent the run
// is stopped as Stop does, and the command goes on once the run has ended. False when no run
// holds it up.
bool HeldUpBySend(frmMain &main, const QString &title, std::function<void()> command)
{
    if (!RunningSend::IsRunning())
        return false;
    if (RunningSend::AskStopToClose(&main, title))
        RunningSend::StopThen(&main, std::move(command));
    return true;
}

} // namespace

namespace ArchiveCommands {

namespace {
// Open: the file the user chose, checked; a send run stopped first has ended.
void OpenChosenArchive(frmMain &main, const QString &path);
// Compact: the user agreed; a send run stopped first has ended.
void CompactChosen(frmMain &main);
} // namespace

QString ArchiveCaption(const QString &path)
{
    return QStringLiteral(" Quorvanta - [") + QFileInfo(path).fileName() + QStringLiteral("]");
}

QString SupportPage()
{
    return ProgramFile(QStringLiteral("help/quorvanta/supporto.html"));
}

void WarnIfReadOnly()
{
    if (!Archive::IsReadOnly())
        return;
    MsgBox(QStringLiteral("ATTENZIONE: l'archivio ") + Archive::Path()
               + QStringLiteral(" è in sola lettura (il file o la sua cartella sono protetti da scrittura).") + CrLf
               + QStringLiteral("Si può consultare, ma nessuna modifica potrà essere salvata."),
           vbExclamation);
}

void TidyArchiveFile()
{
    ArchiveFile::RemoveLeftovers(Archive::Path());
    EmailAccountStore::KeepPasswordsPrivate();
}

void OpenArchive(frmMain &main)
{
    const std::optional<QString> chosen =
        CommonDialog::ShowOpen(QStringLiteral("Apri Archivio di Quorvanta..."), ArchiveFilter, QString(), QString(), &main);
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    // A file that is no archive, or lacks the archive's tables, changes nothing: the windows and
    // the working archive stay.
    QString why;
    if (!ArchiveFile::IsSqliteFile(path, &why) || ArchiveSchema::IsIncomplete(path, &why)) {
        MsgBox(QStringLiteral("Impossibile aprire l'archivio scelto.") + CrLf + why, vbExclamation);
        return;
    }
    if (!HeldUpBySend(main, QStringLiteral("Apertura archivio"), [&main, path] { OpenChosenArchive(main, path); }))
        OpenChosenArchive(main, path);
}

namespace {
void OpenChosenArchive(frmMain &main, const QString &path)
{
    WaitCursor wait;
    main.SetStatusText(QStringLiteral("Apertura archivio in corso... attendere"));
    UnloadOtherWindows();
    const QString previous = Archive::IsOpen() ? Archive::Path() : QString();
    try {
        Archive::Open(path);
    } catch (const QvError &e) {
        // A damaged or locked file: back to the archive the user was working on when it opens.
        bool reopened = false;
        if (!previous.isEmpty()) {
            try {
                Archive::Open(previous);
                reopened = true;
            } catch (const QvError &) {
            }
        }
        if (!reopened)
            SetNoArchive();
        main.ShowSectionToolBar(QStringLiteral("barStandard"));
        if (reopened)
            ShowContactList();
        main.SetStatusText(QString());
        wait.release();
        MsgBox(QStringLiteral("Impossibile aprire l'archivio scelto.") + CrLf + e.description() + CrLf
                   + (reopened ? QStringLiteral("L'archivio di lavoro resta ") + previous : NoArchiveOpen),
               vbExclamation);
        return;
    }
    modQuorvanta::SetArchivePath(path);
    glngMaxPersonalFields = qMax<qint32>(modQuorvanta::GetMaxPersonalFields(), 10);
    main.ShowSectionToolBar(QStringLiteral("barStandard"));
    ShowContactList();
    TidyArchiveFile();
    main.SetStatusText(QString());
    wait.release();
    WarnIfReadOnly();
}
} // namespace

void SaveArchiveAs(frmMain &main)
{
    const std::optional<QString> chosen =
        CommonDialog::ShowSave(QStringLiteral("Salva Archivio Quorvanta..."), ArchiveFilter, QString(), QString(), &main);
    if (!chosen || chosen->trimmed().isEmpty())
        return;
    // Any name of the working archive counts: another spelling, a link, a second hard link.
    if (IsWorkingArchive(*chosen)) {
        MsgBox(QStringLiteral("Attenzione: non è consentito salvare sull'archivio di lavoro! "), vbExclamation);
        return;
    }
    WaitCursor wait;
    ArchiveFile::CopyTo(*chosen);
}

void CompactDB(frmMain &main)
{
    const QString question = QStringLiteral("La seguente procedura consente di ottimizzare l'archivio corrente!") + CrLf
                           + QStringLiteral("E' consigliabile effettuare una copia dell'archivio prima di procedere.") + CrLf
                           + QStringLiteral("Archivio corrente: ") + gstrDbPath + CrLf
                           + QStringLiteral("Confermi compattazione archivio?");
    if (MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton1, QStringLiteral("Compattazione archivio")) != vbYes)
        return;
    if (!HeldUpBySend(main, QStringLiteral("Compattazione archivio"), [&main] { CompactChosen(main); }))
        CompactChosen(main);
}

namespace {
void CompactChosen(frmMain &main)
{
    ArchiveFile::CompactSizes sizes;
    try {
        WaitCursor wait;
        main.SetStatusText(QStringLiteral("Compattazione archivio in corso... attendere"));
        UnloadOtherWindows();
        main.SetStatusText(QStringLiteral("Compattazione archivio in corso...attendere"));
        sizes = ArchiveFile::Compact();
    } catch (...) {
        QString description = CurrentErrorDescription(std::current_exception());
        // The file is untouched; when another program's lock kept it from opening again, say so
        // instead of leaving every later operation to fail on a closed archive.
        if (!Archive::IsOpen() && !gstrConnectionString.isEmpty()) {
            SetNoArchive();
            description += CrLf + NoArchiveOpen;
        }
        main.SetStatusText(QString());
        ReportError(QStringLiteral("CompactDB"), description);
        return;
    }
    main.SetStatusText(QString());
    const QLocale locale;
    MsgBox(QStringLiteral("Compattazione archivio terminata!") + CrLf
               + QStringLiteral("File in byte prima della compattazione: ") + locale.toString(sizes.before) + CrLf
               + QStringLiteral("File in byte dopo la compattazione: ") + locale.toString(sizes.after),
           vbInformation);
}
} // namespace

void HelpManual()
{
    Guarded(QStringLiteral("HelpManual"), [] { ShowHelp(QStringLiteral("quorvanta.chm"), 1); });
}

void HelpVersions()
{
    Guarded(QStringLiteral("HelpVersions"), [] {
        if (!QFileInfo(ProgramFile(QStringLiteral("versioni.txt"))).isFile()) {
            MsgBox(QStringLiteral("File di versione non disponibile."), vbExclamation);
            return;
        }
        // The desktop's text editor, as the file's own type chooses it.
        const QString file = QStringLiteral("versioni.txt");
        const QUrl url = DesktopUrl(file, ProgramDir());
        modCommon::ShellExecuteFile(QStringLiteral("Open"), file, QString(), ProgramDir(), 1,
                                    [url] { WarnNothingOpens(QStringLiteral("la cronologia delle versioni"), url); });
    });
}

void HelpWebSupport()
{
    // A missing page is named as such: no program would be to blame for it.
    if (!QFileInfo(SupportPage()).isFile()) {
        MsgBox(QStringLiteral("Impossibile aprire la pagina del supporto Web.\r") + QStringLiteral("Pagina non trovata: ")
                   + QDir::toNativeSeparators(SupportPage()),
               vbExclamation);
        return;
    }
    // Without an opener the command would do nothing visible: the user is told why instead.
    const QUrl url = DesktopUrl(SupportPage());
    modCommon::ShellExecuteFile(QStringLiteral("Open"), SupportPage(), QString(), QString(), 1,
                                [url] { WarnNothingOpens(QStringLiteral("la pagina del supporto Web"), url); });
}

void ContactImport()
{
    Guarded(QStringLiteral("ContactImport"), [] { Forms::get<frmImport>()->Show(); });
}

} // namespace ArchiveCommands

void frmMain::OpenArchive() { ArchiveCommands::OpenArchive(*this); }
void frmMain::SaveArchiveAs() { ArchiveCommands::SaveArchiveAs(*this); }
void frmMain::CompactDB() { ArchiveCommands::CompactDB(*this); }
void frmMain::HelpManual() { ArchiveCommands::HelpManual(); }
void frmMain::HelpVersions() { ArchiveCommands::HelpVersions(); }
void frmMain::HelpWebSupport() { ArchiveCommands::HelpWebSupport(); }
void frmMain::ContactImport() { ArchiveCommands::ContactImport(); }
