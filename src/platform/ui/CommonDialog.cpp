/*
 * Every dialog request goes either to a test hook, when one is set, or to Qt's file, colour and
 * print dialogs. The file entry points all pass through showFile. It turns the program's
 * "|"-separated filter into case-insensitive Qt name filters with QtNameFilters, picks the
 * starting folder, and packs a multi-file answer into one string. Titles go through windowTitleOf,
 * and a dialog without an owner is parented to the active window. The hook is a single global
 * function that stands in for all dialogs until an empty one is set.
 */
#include "platform/ui/CommonDialog.h"

#include "platform/Archive.h"
#include "platform/ProgramDir.h"
#include "platform/ui/FileDialogColumns.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// Set only through setHook; while it holds a function, every Show method answers from it and opens
// no real dialog.
std::function<CommonDialogAnswer(const CommonDialogRequest &)> g_hook;

QWidget *ownerOr(QWidget *owner)
{
    // The active window keeps the dialog over the program even when the caller passes no owner;
    // the result can still be null when no window is active.
    return owner ? owner : QApplication::activeWindow();
}

// A title may carry a line break (the folder chooser's two-line prompt); a window title cannot.
QString windowTitleOf(const QString &title)
{
    QString shown = title;
    // Windows line ends are replaced first, so "a\r\nb" becomes "a b" rather than "a  b".
    shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shown;
}

// Where a file dialog opens when its caller names no folder: beside the working archive, where
// the user keeps the program's files, never the folder the program happened to start in.
QString defaultFolder()
{
    const QString archive = Archive::Path();
    return archive.isEmpty() ? ProgramDir() : QFileInfo(archive).absolutePath();
}

// "*.QV" becomes "*.[qQ][vV]": file names keep their case here, and archives are named either way.
QString caselessPattern(const QString &pattern)
{
    // In glob matching "*.*" needs a dot in the name, while "*" matches every file.
    if (pattern == QLatin1String("*.*"))
        return QStringLiteral("*");
    QString out;
    for (const QChar c : pattern) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        // Only letters with two distinct cases are bracketed; digits, wildcards and caseless
        // letters pass through, so "*.Q2" gives "*.[qQ]2".
        if (c.isLetter() && lower != upper)
            out += QLatin1Char('[') + lower + upper + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}
} // namespace

// The parts are read in pairs, description then patterns, and the i + 1 bound drops a trailing
// lone description. For example, "Archivi (*.QV) |*.QV;*.BAK" gives "Archivi (*.QV) (*.[qQ][vV]
// *.[bB][aA][kK])".
QStringList CommonDialog::QtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &pattern : parts.at(i + 1).split(QLatin1Char(';'))) {
            if (!pattern.trimmed().isEmpty())
                patterns.append(caselessPattern(pattern.trimmed()));
        }
        // A pair with no pattern left is skipped, and a blank description is replaced by the
        // pattern list itself.
        if (patterns.isEmpty())
            continue;
        const QString description = parts.at(i).trimmed();
        const QString list = patterns.join(QLatin1Char(' '));
        filters.append((description.isEmpty() ? list : description) + QStringLiteral(" (") + list + QLatin1Char(')'));
    }
    return filters;
}

void CommonDialog::setHook(std::function<CommonDialogAnswer(const CommonDialogRequest &)> hook)
{
    g_hook = std::move(hook);
}

std::optional<QString> CommonDialog::showFile(CommonDialogKind kind, const QString &title, const QString &filter,
                                              const QString &initialDir, const QString &fileName, QWidget *owner,
                                              bool multiple)
{
    if (g_hook) {
        // The hook sees the title and filter exactly as the caller wrote them, and its path is
        // returned unchanged.
        const CommonDialogAnswer answer = g_hook({kind, title, filter, initialDir, fileName, QColor()});
        return answer.cancelled ? std::nullopt : std::optional<QString>(answer.path);
    }
    QFileDialog dialog(ownerOr(owner), windowTitleOf(title));
    // Qt's own dialog on every desktop: it shows the descriptions without the case-folded
    // patterns and behaves the same everywhere.
    QFileDialog::Options options = QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails;
    if (kind == CommonDialogKind::Save) {
        options |= QFileDialog::DontConfirmOverwrite;
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else if (kind == CommonDialogKind::Folder) {
        options |= QFileDialog::ShowDirsOnly;
        dialog.setFileMode(QFileDialog::Directory);
    } else {
        dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    dialog.setOptions(options);
    FileDialogColumns::Install(dialog);
    const QStringList filters = QtNameFilters(filter);
    // With no usable pair, the dialog keeps Qt's default of showing every file.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDirectory(initialDir.isEmpty() ? defaultFolder() : initialDir);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // An accepted dialog with no selection counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (!multiple || files.size() == 1)
        return files.constFirst();
    // For several files, the answer is the first file's folder followed by each name after a NUL;
    // /d/a.qv and /d/b.qv give "/d", NUL, "a.qv", NUL, "b.qv".
    QString answer = QFileInfo(files.constFirst()).absolutePath();
    for (const QString &file : files)
        answer += QChar(0) + QFileInfo(file).fileName();
    return answer;
}

std::optional<QString> CommonDialog::ShowOpen(const QString &title, const QString &filter, const QString &initialDir,
                                              const QString &fileName, QWidget *owner)
{
    return showFile(CommonDialogKind::Open, title, filter, initialDir, fileName, owner);
}

std::optional<QString> CommonDialog::ShowOpenMultiple(const QString &title, const QString &filter,
                                                      const QString &initialDir, const QString &fileName, QWidget *owner)
{
    return showFile(CommonDialogKind::Open, title, filter, initialDir, fileName, owner, true);
}

std::optional<QString> CommonDialog::ShowSave(const QString &title, const QString &filter, const QString &initialDir,
                                              const QString &fileName, QWidget *owner)
{
    return showFile(CommonDialogKind::Save, title, filter, initialDir, fileName, owner);
}

std::optional<QString> CommonDialog::ShowFolder(const QString &title, const QString &initialDir, QWidget *owner)
{
    return showFile(CommonDialogKind::Folder, title, QString(), initialDir, QString(), owner);
}

std::optional<QColor> CommonDialog::ShowColor(const QString &title, const QColor &initial, QWidget *owner)
{
    if (g_hook) {
        const CommonDialogAnswer answer = g_hook({CommonDialogKind::Color, title, QString(), QString(), QString(), initial});
        return answer.cancelled ? std::nullopt : std::optional<QColor>(answer.color);
    }
    // An invalid initial colour, such as the default QColor(), opens on white.
    QColorDialog dialog(initial.isValid() ? initial : QColor(Qt::white), ownerOr(owner));
    // An empty title keeps Qt's own window title.
    if (!title.isEmpty())
        dialog.setWindowTitle(windowTitleOf(title));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

bool CommonDialog::ShowPrinter(QPrinter &printer, const QString &title, QWidget *owner)
{
    if (g_hook) {
        const CommonDialogAnswer answer =
            g_hook({CommonDialogKind::Printer, title, QString(), QString(), QString(), QColor()});
        if (answer.cancelled)
            return false;
        // An empty path leaves the printer as the caller set it; a path switches it to PDF output
        // in that file, so tests can print without a printer.
        if (!answer.path.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(answer.path);
        }
        return true;
    }
    QPrintDialog dialog(&printer, ownerOr(owner));
    if (!title.isEmpty())
        dialog.setWindowTitle(windowTitleOf(title));
    // The dialog writes the user's choices into printer itself; only whether it was accepted is
    // returned.
    return dialog.exec() == QDialog::Accepted;
}
