/*
 * Defines the settings globals and fills them from the ini file named by gstrIniFile, which must
 * be set before ReadPreferences or ReadPrinter run. An empty value counts like a missing key and
 * takes a fallback. Numbers of [preferences] go through a converter, and a QvError from it is
 * thrown again with the key and value added. The five column-list readers catch every failure,
 * report it and answer empty text. ResetSettings puts every global back to its initial value, the
 * file name included.
 */
#include "settings/modQuorvantaSettings.h"

#include "common/NumberText.h"
#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "platform/QvError.h"

#include <exception>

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

namespace {

// Section names of the ini file.
const QString kPreferences = QStringLiteral("preferences");
const QString kPrinter = QStringLiteral("printer");

// maxChars caps the length read; the column lists and the printer's header, footer and first page
// number use IniFile::MaxLongChars.
QString ReadKey(const QString &section, const QString &key, int maxChars = IniFile::MaxChars)
{
    return IniFile::Read(gstrIniFile, section, key, maxChars);
}

QString OrFallback(const QString &value, const QString &fallback)
{
    // A key that is present but empty gets the fallback just like a missing one.
    return value.isEmpty() ? fallback : value;
}

// A number of [preferences]; an empty value gives the fallback, a value that does not convert
// fails with the key and the value named.
template <class T>
T ReadNumber(const QString &key, T fallback, T (*convert)(const QString &))
{
    // An empty value returns the fallback without calling convert; only QvError is caught, so any
    // other exception from convert passes through unchanged.
    const QString value = ReadKey(kPreferences, key);
    if (value.isEmpty())
        return fallback;
    try {
        return convert(value);
    } catch (const QvError &e) {
        // The description gains ": [preferences] key=value" and the error number is kept; for key
        // TestDoubles with value "x" the text ends in "[preferences] TestDoubles=x".
        throw QvError(e.description() + QStringLiteral(": [preferences] ") + key + QLatin1Char('=') + value, e.number());
    }
}

QString ReadColumnList(const QString &procedure, const QString &key)
{
    try {
        return IniFile::Read(gstrIniFile, kPreferences, key, IniFile::MaxLongChars);
    } catch (...) {
        // Any exception is reported under the caller's procedure name and gives the empty text.
        ReportError(procedure, CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

} // namespace

void modQuorvanta::ReadPreferences(const std::function<QString()> &loadSmtpPassword)
{
    // The keys are read in this order; a failing number stops the rest, leaving earlier globals
    // with new values and later ones unchanged.
    gblnXPLook = ReadNumber<bool>(QStringLiteral("xplook"), false, NumberText::ToBoolean);
    gblnContactAutoRefresh = ReadNumber<bool>(QStringLiteral("contactAutoRefresh"), false, NumberText::ToBoolean);
    gbytTestDoubles = ReadNumber<quint8>(QStringLiteral("TestDoubles"), 0, NumberText::ToByte);
    gstrSenderName = ReadKey(kPreferences, QStringLiteral("emailname"));
    gstrSenderAddress = ReadKey(kPreferences, QStringLiteral("emailaddress"));
    gstrSmtpServer = ReadKey(kPreferences, QStringLiteral("smtp"));
    gstrSmtpUser = ReadKey(kPreferences, QStringLiteral("smtpUser"));
    // Without a callback the password is empty; the callback runs between reading smtpUser and
    // MaxContactResults.
    gstrSmtpPassword = loadSmtpPassword ? loadSmtpPassword() : QString();
    glngMaxContactResults = ReadNumber<qint32>(QStringLiteral("MaxContactResults"), 0, NumberText::ToLong);
    // A maximum of 0, the default, turns the limit off; any other value turns it on.
    gblnMaxContactResultsOn = glngMaxContactResults != 0;
    // With no port in the file, "2" is used.
    gstrComModemPort = OrFallback(ReadKey(kPreferences, QStringLiteral("ComModemPort")), QStringLiteral("2"));
    gstrComModemPrefix = ReadKey(kPreferences, QStringLiteral("ComModemPrefix"));
    gstrPop3AttachDir = ReadKey(kPreferences, QStringLiteral("Pop3AttachDir"));
}

void modQuorvanta::ReadPrinter()
{
    // Orientation and the four margins fall back to "0"; header and footer have no fallback.
    const QString zero = QStringLiteral("0");
    gstrPrintOrientation = OrFallback(ReadKey(kPrinter, QStringLiteral("orientation")), zero);
    gstrPrintMarginTop = OrFallback(ReadKey(kPrinter, QStringLiteral("marginTop")), zero);
    gstrPrintMarginBottom = OrFallback(ReadKey(kPrinter, QStringLiteral("marginBottom")), zero);
    gstrPrintMarginLeft = OrFallback(ReadKey(kPrinter, QStringLiteral("MarginLeft")), zero);
    gstrPrintMarginRight = OrFallback(ReadKey(kPrinter, QStringLiteral("MarginRight")), zero);
    gstrPrintHeader = ReadKey(kPrinter, QStringLiteral("header"), IniFile::MaxLongChars);
    gstrPrintFooter = ReadKey(kPrinter, QStringLiteral("footer"), IniFile::MaxLongChars);
    // The first page number falls back to "1".
    gstrPrintFirstPageNumber = OrFallback(ReadKey(kPrinter, QStringLiteral("firstPageNumber"), IniFile::MaxLongChars),
                                          QStringLiteral("1"));
}

void modQuorvanta::ResetSettings()
{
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

    // The file name is cleared too, so the next read needs gstrIniFile set again.
    gstrIniFile.clear();
}

QString modQuorvanta::GetContactColumnsFieldNames()
{
    return ReadColumnList(QStringLiteral("GetContactColumnsFieldNames"), QStringLiteral("contactColumnsFieldNames"));
}

QString modQuorvanta::GetContactColumnsFieldDescription()
{
    return ReadColumnList(QStringLiteral("GetContactColumnsFieldDescription"),
                          QStringLiteral("contactColumnsFieldDescriptions"));
}

QString modQuorvanta::GetContactColumnsWidth()
{
    return ReadColumnList(QStringLiteral("GetContactColumnsWidth"), QStringLiteral("contactColumnsLenght"));
}

QString modQuorvanta::GetContactColumnsFieldAllDescription()
{
    return ReadColumnList(QStringLiteral("GetContactColumnsFieldAllDescription"),
                          QStringLiteral("contactColumnsFieldAllDescriptions"));
}

QString modQuorvanta::GetContactColumnsFieldAllNames()
{
    return ReadColumnList(QStringLiteral("GetContactColumnsFieldAllNames"), QStringLiteral("contactColumnsFieldAllNames"));
}
