#include "app/modQuorvanta.h"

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
