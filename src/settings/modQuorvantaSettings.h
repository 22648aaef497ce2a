// The values of the settings file Quorvanta.ini that every section reads, and their readers.
// The start-up reads them once; the options window and a few others change them and write the
// file themselves.
#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>

// Settings of [preferences].
extern bool gblnXPLook;
extern bool gblnContactAutoRefresh;
extern quint8 gbytTestDoubles;
extern QString gstrSenderName;
extern QString gstrSenderAddress;
extern QString gstrSmtpServer;
extern QString gstrSmtpUser;
extern QString gstrSmtpPassword;
extern qint32 glngMaxContactResults;
extern bool gblnMaxContactResultsOn;
extern QString gstrComModemPort;
extern QString gstrComModemPrefix;
extern QString gstrPop3AttachDir;

// Settings of [printer].
extern QString gstrPrintOrientation;
extern QString gstrPrintMarginTop;
extern QString gstrPrintMarginBottom;
extern QString gstrPrintMarginLeft;
extern QString gstrPrintMarginRight;
extern QString gstrPrintHeader;
extern QString gstrPrintFooter;
extern QString gstrPrintFirstPageNumber;

// The settings file itself.
extern QString gstrIniFile;

namespace modQuorvanta {

// Reads [preferences] from gstrIniFile. The SMTP password is not in the file's hands:
// loadSmtpPassword answers it, called at its turn among the keys. Throws QvError naming the key
// and the value when a number does not convert.
void ReadPreferences(const std::function<QString()> &loadSmtpPassword);
// Reads [printer] from gstrIniFile.
void ReadPrinter();
// Every value above back to its state before start-up (tests).
void ResetSettings();

// The contact list's column lists in [preferences]; a failure is shown and gives the empty text.
QString GetContactColumnsFieldNames();
QString GetContactColumnsFieldDescription();
QString GetContactColumnsWidth();
QString GetContactColumnsFieldAllDescription();
QString GetContactColumnsFieldAllNames();

} // namespace modQuorvanta
