// The outbox's message list: its columns and rows, the preview of the clicked message, the
// attachment box and the message commands new, open and delete.
#include "mail/outbox/frmSendMail.h"

#include "common/ui/ListViewItems.h"
#include "mail/compose/ComposerOpener.h"
#include "mail/outbox/ListDateText.h"
#include "mail/outbox/MessagePreview.h"
#include "mail/outbox/OutboxStore.h"
#include "platform/ErrorReport.h"
#include "platform/FileWrite.h"
#include "platform/ui/MsgBox.h"
#include "platform/ProgramDir.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"
#include "platform/ui/LongParagraphs.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const QString kNothingSelected = QStringLiteral("Nessun elemento selezionato.");

// The list key of a message's row.
QString EmailKey(qint64 emailId) { return QString::number(emailId) + QStringLiteral(" emailID"); }

void WritePreviewFile(const QString &path, const QString &html)
{
    // The byte-order mark makes the browser read UTF-8 whatever charset the body declares.
    WriteWholeFile(path, "\xEF\xBB\xBF" + html.toUtf8());
}

} // namespace

void frmSendMail::MakeLvwColumns()
{
    const int width = lvwEmail->width();
    lvwEmail->setColumnCount(4);
    lvwEmail->setHeaderLabels({QStringLiteral("Oggetto"), QStringLiteral("Creazione"), QStringLiteral("Ultimo invio"),
                               QStringLiteral(" ")});
    QTreeWidgetItem *header = lvwEmail->headerItem();
    header->setIcon(3, imlSmallIcons(QStringLiteral("attach")));
    const char *tags[] = {"STRING", "DATE", "DATE", "NUMBER"};
    for (int c = 0; c < 4; ++c)
        header->setData(c, SortTagRole, QLatin1String(tags[c]));
    lvwEmail->setColumnWidth(0, width * 40 / 100);
    lvwEmail->setColumnWidth(1, width * 25 / 100);
    lvwEmail->setColumnWidth(2, width * 25 / 100);
    lvwEmail->setColumnWidth(3, TwipsToPixels(500));
}

void frmSendMail::MakeLvwContents(qint64 folderId)
{
    lvwEmail->clear();
    DrawingLock lock(lvwEmail);
    try {
        ShowLvwEmail(folderId);
        lvwEmail->header()->setVisible(lvwEmail->topLevelItemCount() > 0);
        // The preview shows a message of the listed folder or nothing: never one of another
        // folder, nor one just deleted.
        if (!ItemByKey(EmailKey(m_previewId)))
            ClearPreview();
        lvwEmail->clearSelection();
        lvwEmail->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    } catch (...) {
        lock.release();
        ReportError(QStringLiteral("MakeLvwContents"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmSendMail::ShowLvwEmail(qint64 folderId)
{
    try {
        // Added in one go at the end, so the list lays itself out once; a failure midway still
        // leaves the rows read so far.
        QList<QTreeWidgetItem *> items;
        ListDateText dateText;
        auto addItems = qScopeGuard([&] { lvwEmail->addTopLevelItems(items); });
        OutboxStore::FolderMessages(folderId, [&items, &dateText](const OutboxStore::MessageRow &row) {
            auto *item = new ListViewItem;
            items << item;
            item->setText(0, row.subject.toString());
            item->setText(1, dateText(row.creationDate));
            item->setText(2, dateText(row.lastSend));
            item->setText(3, OutboxStore::AttachmentCount(row.attach));
            SetItemKey(item, EmailKey(row.id));
            SetItemTag(item, 0, QStringLiteral("email"));
        });
    } catch (...) {
        ReportError(QStringLiteral("ShowLvwEmail"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmSendMail::ClearPreview()
{
    m_previewId = 0;
    m_previewed = OutboxStore::StoredMessage();
    lblEmail->setText(kNothingSelected);
    cmdAttach->hide();
    rtfEmail->clear();
    if (webPreview)
        webPreview->hide();
}

void frmSendMail::EnsureWebPreview()
{
    if (webPreview)
        return;
    // Made at the first HTML message: the browser engine is not started for an outbox that
    // never shows one.
    webPreview = new MessagePreview(picEmail);
    webPreview->setObjectName(QStringLiteral("webPreview"));
    webPreview->hide();
    Form_Resize();
}

void frmSendMail::ShowRtfEmail(qint64 emailId)
{
    try {
        const OutboxStore::StoredMessage message = OutboxStore::ReadMessage(emailId);
        if (!message.found)
            return;
        // A second click on the message shown (the first half of a double click that opens it)
        // would only draw a large body again.
        if (emailId == m_previewId && message == m_previewed)
            return;
        // The subject line and the paper-clip are those of this message, also when it has no
        // subject or no attachment: nothing of the message shown before stays.
        lblEmail->setText(message.subject.isEmpty() ? QString() : QStringLiteral("Oggetto: ") + ShownStart(message.subject));
        cmdAttach->setVisible(!message.attach.toString().isEmpty());
        if (message.body.isEmpty()) {
            rtfEmail->clear();
            rtfEmail->show();
            if (webPreview)
                webPreview->hide();
        } else if (!message.isHTML) {
            SetLongPlainText(rtfEmail, message.body);
            rtfEmail->show();
            if (webPreview)
                webPreview->hide();
        } else {
            const QString file = ProgramFile(QStringLiteral("webPreview.html"));
            WritePreviewFile(file, message.body);
            EnsureWebPreview();
            rtfEmail->hide();
            webPreview->show();
            webPreview->ShowFile(file);
        }
        // Only a message drawn whole counts as shown: one whose preview failed is drawn again.
        m_previewId = emailId;
        m_previewed = message;
    } catch (...) {
        ClearPreview();
        ReportError(QStringLiteral("ShowRtfEmail"), CurrentErrorDescription(std::current_exception()));
    }
}

QString frmSendMail::AttachList(qint64 emailId)
{
    try {
        return OutboxStore::AttachList(emailId);
    } catch (...) {
        ReportError(QStringLiteral("AttachList"), CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

void frmSendMail::cmdAttach_Click()
{
    // The paper-clip is the shown message's, whichever row the keys have moved the selection to.
    MsgBox(QStringLiteral("File allegati al messaggio: ") + AttachList(m_previewId), vbOKOnly);
}

void frmSendMail::lvwEmail_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    m_lastMouse = pos;
    try {
        QTreeWidgetItem *item = lvwEmail->itemAt(pos);
        if (!item)
            lvwEmail->clearSelection();
        if (item && button == Qt::LeftButton)
            ShowRtfEmail(ItemKeyId(item));
        if (button != Qt::RightButton)
            return;
        EnableTools(QStringLiteral("mnuSendMail"), {QStringLiteral("miSendMailNew")}, true);
        EnableTools(QStringLiteral("mnuSendMail"), {QStringLiteral("miSendMailOpen"), QStringLiteral("miSendMailDelete")},
                    item != nullptr);
        PopUp(QStringLiteral("mnuSendMail"));
    } catch (...) {
        ReportError(QStringLiteral("lvwEmail_MouseUp"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmSendMail::lvwEmail_DblClick()
{
    try {
        if (!lvwEmail->itemAt(m_lastMouse)) {
            NewEmail();
            return;
        }
        QTreeWidgetItem *item = SelectedItem();
        if (item && ItemTag(item).toString() == QLatin1String("email"))
            OpenEmail();
    } catch (...) {
        ReportError(QStringLiteral("lvwEmail_DblClick"), CurrentErrorDescription(std::current_exception()));
    }
}

bool frmSendMail::NewEmail()
{
    try {
        const qint64 folderId = ItemKeyId(SelectedNode());
        if (folderId <= 0) {
            MsgBox(QStringLiteral("Selezionare una cartella per la nuova email"), vbExclamation);
            return false;
        }
        if (!ComposerOpener::RefuseWhileOpen(false))
            ComposerOpener::OpenNew(folderId);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("NewEmail"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmSendMail::OpenEmail()
{
    try {
        QTreeWidgetItem *item = SelectedItem();
        if (!item) {
            MsgBox(QStringLiteral("Nessun messaggio selezionato."), vbExclamation);
            return;
        }
        if (!ComposerOpener::RefuseWhileOpen(true))
            ComposerOpener::OpenStored(ItemKeyId(SelectedNode()), ItemKeyId(item));
    } catch (...) {
        ReportError(QStringLiteral("OpenEmail"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmSendMail::DeleteEmail()
{
    try {
        const QList<qint64> ids = SelectedItemIds();
        // Nothing selected: nothing to ask about and nothing to delete.
        if (ids.isEmpty())
            return;
        if (MsgBox(QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? "),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma eliminazione "))
            != vbYes)
            return;
        if (DeleteSelectedItems(ids))
            tvwFolder_NodeClick(SelectedNode());
        else
            MsgBox(QStringLiteral("Impossibile eliminare gli elementi selezionati!"), vbCritical);
    } catch (...) {
        MsgBox(QStringLiteral("error in DeleteEmail: ") + CurrentErrorDescription(std::current_exception()), vbCritical);
    }
}

bool frmSendMail::DeleteSelectedItems(const QList<qint64> &ids)
{
    try {
        OutboxStore::DeleteMessages(ids);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("DeleteSelectedItems"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}
