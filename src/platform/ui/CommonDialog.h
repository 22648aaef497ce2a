// The standard file, folder, colour and printer dialogs behind one interface. Callers pass the
// filter in the program's own form, "Description (*.QV) |*.QV" (description and pattern pairs
// separated by "|"), and see Cancel as an empty answer. A file dialog without a folder of its
// caller's opens in the working archive's folder (the program's folder when none is open); its
// sizes, dates and type names are Italian. Tests answer through a hook instead.
#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

enum class CommonDialogKind { Open, Save, Color, Printer, Folder };

// One dialog as the program asked for it; tests read these.
struct CommonDialogRequest {
    CommonDialogKind kind = CommonDialogKind::Open;
    QString title;
    QString filter;        // as the caller wrote it
    QString initialDir;
    QString fileName;      // initial file name
    QColor color;          // initial colour
};

struct CommonDialogAnswer {
    bool cancelled = true;
    QString path;          // open, save, folder; printer: print to this PDF file
    QColor color;          // colour
};

class CommonDialog
{
public:
    // The chosen file, or nothing when the user cancels. The save dialog never asks about an
    // existing file: the callers decide.
    static std::optional<QString> ShowOpen(const QString &title, const QString &filter,
                                           const QString &initialDir = QString(),
                                           const QString &fileName = QString(), QWidget *owner = nullptr);
    // Several files may be chosen: one file answers its path; several answer their folder and
    // their names, each after a NUL character, in the order chosen.
    static std::optional<QString> ShowOpenMultiple(const QString &title, const QString &filter,
                                                   const QString &initialDir = QString(),
                                                   const QString &fileName = QString(), QWidget *owner = nullptr);
    static std::optional<QString> ShowSave(const QString &title, const QString &filter,
                                           const QString &initialDir = QString(),
                                           const QString &fileName = QString(), QWidget *owner = nullptr);
    static std::optional<QString> ShowFolder(const QString &title, const QString &initialDir = QString(),
                                             QWidget *owner = nullptr);
    static std::optional<QColor> ShowColor(const QString &title, const QColor &initial = QColor(),
                                           QWidget *owner = nullptr);
    // Lets the user set up the printer; false when cancelled. A test answer with a path makes the
    // printer write a PDF file there.
    static bool ShowPrinter(QPrinter &printer, const QString &title = QString(), QWidget *owner = nullptr);

    // "Archivio di Quorvanta (*.QV) |*.QV" as Qt's name filters. The description is kept for
    // display; the patterns match either letter case ("*.QV" also finds "a.qv") and "*.*" means
    // every file.
    static QStringList QtNameFilters(const QString &filter);

    // Tests answer every dialog through this; an empty function restores the real dialogs.
    static void setHook(std::function<CommonDialogAnswer(const CommonDialogRequest &)> hook);

private:
    static std::optional<QString> showFile(CommonDialogKind kind, const QString &title, const QString &filter,
                                           const QString &initialDir, const QString &fileName, QWidget *owner,
                                           bool multiple = false);
};
