#include "platform/ui/FileDialogColumns.h"

#include "platform/ui/UiHelpers.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QTreeView>

namespace {
// The columns of QFileSystemModel.
enum Column { Name = 0, Size = 1, Type = 2, Modified = 3 };
} // namespace

QVariant FileDialogColumns::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid() || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const bool folder = files->isDir(source);
    switch (index.column()) {
    case Size:
        return folder ? QString() : QLocale().formattedDataSize(files->size(source));
    case Type:
        // Files keep the description of their MIME type, which already follows QLocale().
        return folder ? QStringLiteral("Cartella") : QIdentityProxyModel::data(index, role);
    case Modified:
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

void FileDialogColumns::Install(QFileDialog &dialog)
{
    dialog.setProxyModel(new FileDialogColumns(&dialog));
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView *header = view->header();
    // Room for a name of some thirty characters (a width of Qt's or one the dialog saved last
    // time would make every later dialog as wide as the widest one ever shown).
    const int nameWidth = 30 * view->fontMetrics().averageCharWidth();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(Name, QHeaderView::Stretch);
    for (int section : {Size, Type, Modified})
        header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
    // The other columns grow as the folder's entries come in; the dialog makes room for them.
    QObject::connect(header, &QHeaderView::sectionResized, &dialog, [&dialog, view, header, nameWidth] {
        const int others = header->length() - header->sectionSize(Name);
        const int missing = nameWidth + others - view->viewport()->width();
        if (missing <= 0 || !dialog.isVisible())
            return;
        // Grown on both sides, and kept on its screen.
        const int frame = WindowFrame(&dialog).width() - dialog.width();
        const QRect screen = dialog.screen() ? dialog.screen()->availableGeometry() : QRect();
        const int width = screen.isValid() ? qMin(dialog.width() + missing, screen.width() - frame) : dialog.width() + missing;
        if (width <= dialog.width())
            return;
        QPoint place = dialog.pos() - QPoint((width - dialog.width()) / 2, 0);
        if (screen.isValid())
            place.setX(qBound(screen.left(), place.x(), screen.right() + 1 - width - frame));
        dialog.move(place);
        dialog.resize(width, dialog.height());
    });
}
