#include "app/modQuorvanta.h"

#include "app/ArchiveCommands.h"
#include "app/SmtpPassword.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "common/NumberText.h"
#include "platform/AppExit.h"
#include "platform/Archive.h"
#include "platform/ErrorReport.h"
#include "platform/Forms.h"
#include "platform/IniFile.h"
#include "platform/MsgBox.h"
#include "platform/ProgramDir.h"
#include "platform/QvError.h"

#include <QCoreApplication>
#include <QScreen>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

bool gblnXPLook = false;
bool gblnContactAutoRefresh = false;
quint8 gbytTestDoubles = 0;
QString gstrSenderName;
QString gstrSenderAddress;
QString gstrSmtpServer;
QString gstrSmtpUser;
QString gstrSmtpPassword;
qint32 glngMaxContactResults = 0;
bool gblnMaxContactResultsOn = false;
QString gstrComModemPort;
QString gstrComModemPrefix;
QString gstrPop3AttachDir;

QString gstrPrintOrientation;
QString gstrPrintMarginTop;
QString gstrPrintMarginBottom;
QString gstrPrintMarginLeft;
QString gstrPrintMarginRight;
QString gstrPrintHeader;
QString gstrPrintFooter;
QString gstrPrintFirstPageNumber;

QString gstrIniFile;
QString gstrDbPath;
QString gstrConnectionString;
qint32 glngMaxPersonalFields = 0;
frmMain *gfrmMain = nullptr;

namespace {

const QString kPreferences = QStringLiteral("preferences");
const QString kSetup = QStringLiteral("setup");
const QString kPrinter = QStringLiteral("printer");

const QString kChooseArchive = QStringLiteral(
    "Usare il comando 'Apri archivio' del menu 'File' per selezionare un archivio di Quorvanta valido.");

// The main window that Main created, so that a reset can take it away again.
QPointer<frmMain> g_mainWindow;

QString ReadKey(const QString &section, const QString &key, int maxChars = IniFile::MaxChars)
{
    return IniFile::Read(gstrIniFile, section, key, maxChars);
}

QString OrFallback(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

// A number of [preferences]; an empty value gives the fallback, a value that does not convert
// fails with the key and the value named.
template <class T>
T ReadNumber(const QString &key, T fallback, T (*convert)(const QString &))
{
    const QString value = ReadKey(kPreferences, key);
    if (value.isEmpty())
        return fallback;
    try {
        return convert(value);
    } catch (const QvError &e) {
        throw QvError(e.description() + QStringLiteral(": [preferences] ") + key + QLatin1Char('=') + value, e.number());
    }
}

// dbfullpath: relative to the program's directory unless it starts at the root; "\" is read as
// "/". An empty value names the program's directory itself, which is no archive.
QString ResolveArchivePath(QString value)
{
    value.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return value.startsWith(QLatin1Char('/')) ? value : ProgramDir() + QLatin1Char('/') + value;
}

void OpenStartupArchive()
{
    const QString path = ResolveArchivePath(ReadKey(kSetup, QStringLiteral("dbfullpath")));
    if (!QFileInfo(path).isFile()) {
        modQuorvanta::SetArchivePath(QString());
        MsgBox(QStringLiteral("ATTENZIONE: Il file archivio specificato: ") + path + QStringLiteral(" non esiste.")
                   + QStringLiteral("\r\n") + kChooseArchive,
               vbCritical);
        return;
    }
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    try {
        Archive::Open(absolute);
    } catch (const QvError &e) {
        // Not an archive, damaged or locked: start without one, as when the file is missing.
        modQuorvanta::SetArchivePath(QString());
        MsgBox(QStringLiteral("ATTENZIONE: ") + e.description() + QStringLiteral("\r\n") + kChooseArchive, vbCritical);
        return;
    }
    modQuorvanta::SetArchivePath(absolute);
    glngMaxPersonalFields = qMax<qint32>(10, modQuorvanta::GetMaxPersonalFields());
    ArchiveCommands::WarnIfReadOnly();
}

void ReadPreferences()
{
    gblnXPLook = ReadNumber<bool>(QStringLiteral("xplook"), false, NumberText::ToBoolean);
    gblnContactAutoRefresh = ReadNumber<bool>(QStringLiteral("contactAutoRefresh"), false, NumberText::ToBoolean);
    gbytTestDoubles = ReadNumber<quint8>(QStringLiteral("TestDoubles"), 0, NumberText::ToByte);
    gstrSenderName = ReadKey(kPreferences, QStringLiteral("emailname"));
    gstrSenderAddress = ReadKey(kPreferences, QStringLiteral("emailaddress"));
    gstrSmtpServer = ReadKey(kPreferences, QStringLiteral("smtp"));
    gstrSmtpUser = ReadKey(kPreferences, QStringLiteral("smtpUser"));
    gstrSmtpPassword = SmtpPassword::Load();
    glngMaxContactResults = ReadNumber<qint32>(QStringLiteral("MaxContactResults"), 0, NumberText::ToLong);
    gblnMaxContactResultsOn = glngMaxContactResults != 0;
    gstrComModemPort = OrFallback(ReadKey(kPreferences, QStringLiteral("ComModemPort")), QStringLiteral("2"));
    gstrComModemPrefix = ReadKey(kPreferences, QStringLiteral("ComModemPrefix"));
    gstrPop3AttachDir = ReadKey(kPreferences, QStringLiteral("Pop3AttachDir"));
}

void ReadPrinter()
{
    const QString zero = QStringLiteral("0");
    gstrPrintOrientation = OrFallback(ReadKey(kPrinter, QStringLiteral("orientation")), zero);
    gstrPrintMarginTop = OrFallback(ReadKey(kPrinter, QStringLiteral("marginTop")), zero);
    gstrPrintMarginBottom = OrFallback(ReadKey(kPrinter, QStringLiteral("marginBottom")), zero);
    gstrPrintMarginLeft = OrFallback(ReadKey(kPrinter, QStringLiteral("MarginLeft")), zero);
    gstrPrintMarginRight = OrFallback(ReadKey(kPrinter, QStringLiteral("MarginRight")), zero);
    gstrPrintHeader = ReadKey(kPrinter, QStringLiteral("header"), IniFile::MaxLongChars);
    gstrPrintFooter = ReadKey(kPrinter, QStringLiteral("footer"), IniFile::MaxLongChars);
    gstrPrintFirstPageNumber = OrFallback(ReadKey(kPrinter, QStringLiteral("firstPageNumber"), IniFile::MaxLongChars),
                                          QStringLiteral("1"));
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

        gfrmMain = new frmMain;
        g_mainWindow = gfrmMain;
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
        ReadPreferences();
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
    gstrDbPath = path;
    gstrConnectionString = path;
    if (gfrmMain)
        gfrmMain->SetArchiveCaption();
}

void modQuorvanta::ResetGlobals()
{
    ReleaseGlobalObjects();
    delete g_mainWindow.data();
    gfrmMain = nullptr;

    gblnXPLook = false;
    gblnContactAutoRefresh = false;
    gbytTestDoubles = 0;
    gstrSenderName.clear();
    gstrSenderAddress.clear();
    gstrSmtpServer.clear();
    gstrSmtpUser.clear();
    gstrSmtpPassword.clear();
    glngMaxContactResults = 0;
    gblnMaxContactResultsOn = false;
    gstrComModemPort.clear();
    gstrComModemPrefix.clear();
    gstrPop3AttachDir.clear();

    for (QString *printer : {&gstrPrintOrientation, &gstrPrintMarginTop, &gstrPrintMarginBottom, &gstrPrintMarginLeft,
                             &gstrPrintMarginRight, &gstrPrintHeader, &gstrPrintFooter, &gstrPrintFirstPageNumber})
        printer->clear();

    gstrIniFile.clear();
    gstrDbPath.clear();
    gstrConnectionString.clear();
    glngMaxPersonalFields = 0;
}
