// The composer's attachment list and the buttons to the sender and recipient pickers.
#include "mail/compose/frmEmail.h"

#include "mail/compose/ComposerWindows.h"
#include "common/ui/FolderIcons.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"

#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QTreeWidget>

namespace {

// The composer's small pictures: every attachment row shows "attach".
QIcon imlIcons(const QString &name)
{
    return FolderIcons::SmallIcon(name);
}

} // namespace

QStringList frmEmail::SplitDialogFiles(const QString &answer)
{
    // With no NUL in the answer there is one part, a full path, which is returned as it is.
    const QStringList parts = answer.split(QChar(0));
    if (parts.size() == 1)
        return parts;
    // Otherwise the first part is the folder. For example "/home/u" + NUL + "a.txt" + NUL +
    // "b.pdf" gives /home/u/a.txt and /home/u/b.pdf; a '/' is added only when the folder lacks
    // one.
    QString folder = parts.first();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QStringList paths;
    for (qsizetype i = 1; i < parts.size(); ++i)
        paths << folder + parts.at(i);
    return paths;
}

void frmEmail::MakeLvwColumns()
{
    lvwAttach->setColumnCount(1);
    lvwAttach->setHeaderLabels({QStringLiteral("Nome e percorso")});
    lvwAttach->setHeaderHidden(true);
    // Called on every Form_Resize; the column takes the list's width less 340 twips, and at least
    // 1 pixel.
    lvwAttach->setColumnWidth(0, qMax(1, lvwAttach->width() - TwipsToPixels(340)));
}

void frmEmail::AddAttachRow(const QString &path)
{
    auto *item = new QTreeWidgetItem(lvwAttach, {path});
    // The full path is also kept under Qt::UserRole, apart from the displayed text.
    item->setData(0, Qt::UserRole, path);
    item->setIcon(0, imlIcons(QStringLiteral("attach")));
}

void frmEmail::ShowAttachCount()
{
    lblAttach->setText(QStringLiteral("Allegati: ") + QString::number(lvwAttach->topLevelItemCount()));
}

void frmEmail::mnuAttachInsert()
{
    // A cancelled dialog, or any failure, ends the insert quietly with what was added.
    try {
        const std::optional<QString> answer = CommonDialog::ShowOpenMultiple(
            QStringLiteral("Inserisci file"),
            QStringLiteral("All Files (*.*)|*.*|HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|"
                           "Images (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"),
            QString(), QString(), this);
        // A cancel (no answer) or an empty answer leaves the list and IsModified as they were, but
        // the count below is still refreshed.
        if (!answer || answer->isEmpty())
            return;
        for (const QString &path : SplitDialogFiles(*answer))
            AddAttachRow(path);
        IsModified = true;
    } catch (...) {
    }
    ShowAttachCount();
}

void frmEmail::mnuAttachDelete()
{
    Guarded(QStringLiteral("mnuAttachDelete"), [this] {
        if (lvwAttach->topLevelItemCount() == 0)
            return;
        bool removed = false;
        // Walks from the last row so that taking an item out does not shift the indexes still to
        // be visited.
        for (int i = lvwAttach->topLevelItemCount() - 1; i >= 0; --i) {
            if (lvwAttach->topLevelItem(i)->isSelected()) {
                // takeTopLevelItem detaches the item and hands it to the caller, hence the delete.
                delete lvwAttach->takeTopLevelItem(i);
                removed = true;
            }
        }
        lvwAttach->viewport()->update();
        ShowAttachCount();
        if (removed)
            IsModified = true;
    });
}

void frmEmail::lvwAttach_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    Guarded(QStringLiteral("lvwAttach_MouseUp"), [this, button, pos] {
        // A release on empty space deselects the current item, and a right-click there also
        // disables the delete tool in the menu.
        QTreeWidgetItem *item = lvwAttach->itemAt(pos);
        if (!item) {
            if (QTreeWidgetItem *current = lvwAttach->currentItem())
                current->setSelected(false);
        }
        if (button != Qt::RightButton)
            return;
        m_bar->tool(QStringLiteral("mnuAttach"), QStringLiteral("miAttachDelete"))->setEnabled(item != nullptr);
        m_bar->band(QStringLiteral("mnuAttach"))->popUp();
    });
}

void frmEmail::lvwAttach_KeyDown(int keyCode)
{
    if (keyCode == 46)
        mnuAttachDelete();
}

void frmEmail::cmdFrom_Click()
{
    ComposerWindows::ShowSenderPicker(this);
}

void frmEmail::cmdFromName_Click()
{
    Guarded(QStringLiteral("cmdFromName_Click"), [this] {
        // The connection and the query live only in this block, so both are gone before any
        // message box or picker opens.
        qint64 accounts = 0;
        {
            ArchiveConnection cn;
            ArchiveQuery q(cn, QStringLiteral("SELECT count(*) as n_account FROM tab_eMailAccount"));
            if (q.next())
                accounts = q.value(QStringLiteral("n_account")).toLongLong();
        }
        // With no accounts, or no row returned, the user is told to create an account instead of
        // getting an empty picker; cmdFrom_Click opens the picker without this check.
        if (accounts == 0) {
            MsgBox(QStringLiteral("Attenzione: non è stata definita una lista di mittenti. Utilizzare la voce di menù Strumenti -> Opzioni per creare un apposito account di posta."),
                   vbExclamation, QString(), this);
            return;
        }
        ComposerWindows::ShowSenderPicker(this);
    });
}

void frmEmail::cmdTo_Click()
{
    ComposerWindows::ShowRecipientsPicker(this);
}

void frmEmail::ViewLastLog()
{
    ComposerWindows::ShowSendLog(this);
}
