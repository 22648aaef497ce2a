// The remote list's columns, sort, pop-up and the commands that work on its rows without
// talking to the server.
#include "mail/pop3/frmPop3List.h"

#include "common/ui/ListViewItems.h"
#include "common/ui/modCommonWindows.h"
#include "contacts/ui/frmContact.h"
#include "contacts/ui/frmContactList.h"
#include "mail/pop3/Pop3Icons.h"
#include "mail/pop3/RemoteRows.h"
#include "mail/pop3/frmPop3Advanced.h"
#include "mail/pop3/frmPop3Email.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

void SetRemoteTool(const char *tool, bool enabled)
{
    // Does nothing while there is no main shell, so callers may use it before the shell exists or
    // after it has gone.
    if (MainShell())
        MainShell()->ActiveBar21()->tool(QStringLiteral("mnuPop3RemoteList"), QLatin1String(tool))->setEnabled(enabled);
}

} // namespace

void frmPop3List::MakeLvwRemoteColumns()
{
    struct Column
    {
        const char *caption;
        double share;   // of the list's width; 0 for the fixed attachment column
        const char *sortTag;
    };
    // The table is read by column index up to RemoteRows::ColumnCount, so it needs at least that
    // many entries, in the same order as the RemoteRows columns.
    static const Column columns[] = {
        {"#", 0.10, "STRING"},     {"Da", 0.20, "STRING"},   {"A", 0.20, "STRING"},   {"Oggetto", 0.25, "STRING"},
        {"Data", 0.10, "DATE"},    {"Byte", 0.05, "NUMBER"}, {" ", 0, "STRING"},
    };
    const int listWidth = lvwRemote->width();
    // The headers are written over in place: taking the columns away would drop the rows'
    // selection at every resize.
    lvwRemote->setColumnCount(RemoteRows::ColumnCount);
    QTreeWidgetItem *header = lvwRemote->headerItem();
    // Each column gets its caption, a sort tag under SortTagRole and a width, all on the one
    // header item.
    for (int c = 0; c < RemoteRows::ColumnCount; ++c) {
        header->setText(c, QString::fromUtf8(columns[c].caption));
        header->setData(c, SortTagRole, QLatin1String(columns[c].sortTag));
        // Widths follow the list's current width. At 800 pixels, "Oggetto" (0.25) gets 200 and
        // "Byte" (0.05) gets 40. The attachment column, with share 0, has a fixed width whatever
        // the list's size.
        const int width = columns[c].share > 0 ? int(listWidth * columns[c].share) : 500 / kTwipsPerPixel;
        lvwRemote->setColumnWidth(c, width);
    }
    header->setIcon(RemoteRows::ColAttach, Pop3Icons::imgSmallIcons(QStringLiteral("attach")));
}

qint64 frmPop3List::ComputeRemoteMessageSize()
{
    // 64-bit: a mailbox of several gigabytes still adds up.
    qint64 total = 0;
    // The sizes of all rows are summed, whether or not they are selected or checked.
    for (int i = 0; i < lvwRemote->topLevelItemCount(); ++i)
        total += RemoteRows::Size(lvwRemote->topLevelItem(i));
    return total;
}

// Returns the current item if it is selected. Otherwise it returns the first selected row in list
// order, or null when nothing is selected.
QTreeWidgetItem *frmPop3List::SelectedRemoteRow() const
{
    QTreeWidgetItem *current = lvwRemote->currentItem();
    if (current && current->isSelected())
        return current;
    for (int i = 0; i < lvwRemote->topLevelItemCount(); ++i) {
        if (lvwRemote->topLevelItem(i)->isSelected())
            return lvwRemote->topLevelItem(i);
    }
    return nullptr;
}

void frmPop3List::lvwRemote_ColumnClick(int column)
{
    // Pending events are processed before the sort starts.
    DoEvents();
    modCommon::ListViewSorting(lvwRemote, column);
}

void frmPop3List::lvwRemote_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    Guarded(QStringLiteral("lvwRemote_MouseUp"), [&] {
        // The position is kept for lvwRemote_DblClick, which tests it again to see whether the
        // double-click hit a row.
        sngMouseX = pos.x();
        sngMouseY = pos.y();
        QTreeWidgetItem *row = lvwRemote->itemAt(pos);
        // A click on empty space drops the focused row's selection. It also turns off the two
        // tools that need one row, while the tools that act on a selection stay on.
        if (!row) {
            QTreeWidgetItem *focused = lvwRemote->currentItem();
            if (focused && focused->isSelected())
                focused->setSelected(false);
            SetRemoteTool("miPop3RemoteEmailDetail", false);
            SetRemoteTool("miPop3RemoteNewContactFromSender", false);
            for (const char *tool : {"miPop3RemoteDownloadSelected", "miPop3RemoteCheckSelected",
                                     "miPop3RemoteDeCheckSelected", "miPop3RemoteDeleteSelected"})
                SetRemoteTool(tool, true);
        } else {
            for (const char *tool : {"miPop3RemoteEmailDetail", "miPop3RemoteDownloadSelected",
                                     "miPop3RemoteCheckSelected", "miPop3RemoteDeCheckSelected",
                                     "miPop3RemoteDeleteChecked", "miPop3RemoteDeleteSelected",
                                     "miPop3RemoteNewContactFromSender"})
                SetRemoteTool(tool, true);
        }
        // The pop-up opens only after the tools are set, so it shows the states that this click
        // produced.
        if (button == Qt::RightButton)
            PopUp("mnuPop3RemoteList");
    });
}

void frmPop3List::lvwRemote_DblClick()
{
    // Uses the position saved by the last mouse-up rather than the current cursor position.
    if (lvwRemote->itemAt(QPoint(int(sngMouseX), int(sngMouseY))))
        RemoteEmailDetail();
}

void frmPop3List::RemoteEmailDetail()
{
    Guarded(QStringLiteral("RemoteEmailDetail"), [&] {
        QTreeWidgetItem *row = SelectedRemoteRow();
        if (!row)
            return;
        // A downloaded row opens in the modal viewer straight away.
        if (RemoteRows::IsDownloaded(row)) {
            frmPop3Email::ShowModalFor(true);
            return;
        }
        // The default button is No, so pressing Enter does not start a download. Yes hands over to
        // RemoteDownloadSelected, which goes through the session.
        if (MsgBox(QStringLiteral("Attenzione: il messaggio non è stato scaricato.\r\n Scarico ora? "),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Scaricamento messaggio dal server")) == vbYes)
            RemoteDownloadSelected();
    });
}

void frmPop3List::RemoteCheckSelected()
{
    Guarded(QStringLiteral("RemoteCheckSelected"), [&] {
        for (int i = 0; i < lvwRemote->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = lvwRemote->topLevelItem(i);
            // The check mark lives in the ColNumber column. CheckedRows in the session view reads
            // the same column.
            if (row->isSelected())
                row->setCheckState(RemoteRows::ColNumber, Qt::Checked);
        }
    });
}

void frmPop3List::RemoteDeCheckSelected()
{
    Guarded(QStringLiteral("RemoteDeCheckSelected"), [&] {
        for (int i = 0; i < lvwRemote->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = lvwRemote->topLevelItem(i);
            if (row->isSelected())
                row->setCheckState(RemoteRows::ColNumber, Qt::Unchecked);
        }
    });
}

void frmPop3List::RemoteEmailCopy()
{
    Guarded(QStringLiteral("RemoteEmailCopy"), [&] {
        // The list is rebuilt from scratch on each call, so a copy with nothing selected leaves it
        // empty.
        strCopiedMessageIDs.clear();
        for (int i = 0; i < lvwRemote->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = lvwRemote->topLevelItem(i);
            // Tags are joined in list order, not in selection order.
            if (row->isSelected())
                strCopiedMessageIDs += QStringLiteral(", ") + RemoteRows::Tag(row);
        }
        if (!strCopiedMessageIDs.isEmpty())
            strCopiedMessageIDs.remove(0, 1);
    });
}

void frmPop3List::RemoteEmailCut()
{
    Guarded(QStringLiteral("RemoteEmailCut"), [] { MsgBox(QStringLiteral("RemoteEmailCut: TODO")); });
}

void frmPop3List::NewContactFromSender()
{
    Guarded(QStringLiteral("NewContactFromSender"), [&] {
        QTreeWidgetItem *row = SelectedRemoteRow();
        if (!row) {
            MsgBox(QStringLiteral("Nessun elemento selezionato"), vbExclamation);
            return;
        }
        // The sender text is read before the contact form opens, while the row is still at hand.
        const QString sender = row->text(RemoteRows::ColFrom);
        Forms::get<frmContactList>()->NewContact();
        // The contact card is looked up by object name after NewContact. If none is found, the new
        // contact is left without the address.
        if (auto *card = qobject_cast<frmContact *>(Forms::find(QStringLiteral("frmContact"))))
            card->txtEmail->setText(sender);
    });
}

void frmPop3List::Pop3RemoteFilter()
{
    Forms::get<frmPop3Advanced>()->ShowModal();
}

void frmPop3List::PopUp(const char *band)
{
    if (MainShell())
        MainShell()->ActiveBar21()->band(QLatin1String(band))->popUp();
}
