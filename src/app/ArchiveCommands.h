// The "File" commands that work on the archive as a whole file (open another, save a copy,
// compact in place), the help commands, and the entry of the archive-import wizard. The main
// window runs them from its command bar.
#pragma once
#include <QString>

class frmMain;

namespace ArchiveCommands {

// The filter of both archive dialogs.
inline const QString ArchiveFilter = QStringLiteral("Archivio di Quorvanta (*.QV) |*.QV");

// The main window's caption for an archive path: " Quorvanta - [<file name>]".
QString ArchiveCaption(const QString &path);

// The program's help page of the support site.
QString SupportPage();

// Once per open: the working archive can only be read, so the user learns it before a save fails.
void WarnIfReadOnly();
// Once per open, before WarnIfReadOnly: what killed copies and compactions left beside the
// archive goes, and an archive holding a password is kept readable by its owner only.
void TidyArchiveFile();

void OpenArchive(frmMain &main);
void SaveArchiveAs(frmMain &main);
void CompactDB(frmMain &main);
void HelpManual();
void HelpVersions();
void HelpWebSupport();
void ContactImport();

} // namespace ArchiveCommands
