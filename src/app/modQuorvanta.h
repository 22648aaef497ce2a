// The program's entry point, its settings reader, and the globals through which every window
// reaches the settings and the archive.
#pragma once
#include <QString>
#include <QtGlobal>

class cViewFilter;
class frmMain;

// Settings of [preferences] (read at start-up; the options window and others change them).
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

// The settings file, the archive and the main window.
extern QString gstrIniFile;
extern QString gstrDbPath;            // absolute path of the open archive; empty when none
extern QString gstrConnectionString;  // set and cleared with gstrDbPath; only tested for emptiness
extern qint32 glngMaxPersonalFields;
extern frmMain *gfrmMain;

// The global objects (CreateGlobalObjects); null before the main window's load and after exit.
extern cViewFilter *gobjViewFilter;

namespace modQuorvanta {

// Entry point: settings, splash, main window. Answers the exit code the event loop should run
// with, or a non-zero code when start-up ended before any window.
int Main();
bool ReadSettings();

// Sets the archive globals for an archive path (empty: no archive).
void SetArchivePath(const QString &path);

qint32 GetMaxPersonalFields();
QString ReadExtraFields();
qint64 GetContactIDFromEmail(const QString &address);

QString GetContactColumnsFieldNames();
QString GetContactColumnsFieldDescription();
QString GetContactColumnsWidth();
QString GetContactColumnsFieldAllDescription();
QString GetContactColumnsFieldAllNames();

// The seven global objects, created by the main window's load and released at exit, each in
// the same fixed order.
void CreateGlobalObjects();
void ReleaseGlobalObjects();

// Back to the state before start-up: every global at its initial value (tests).
void ResetGlobals();

} // namespace modQuorvanta
