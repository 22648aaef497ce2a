// The composer's stored message: load, save, insert and the two updates of tab_email.
#include "mail/compose/frmEmail.h"

#include "common/DateText.h"
#include "contacts/store/cViewFilter.h"
#include "mail/compose/EmailRecord.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "shell/SectionLinks.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>

// Fills the fields from the stored row with this id. When there is no row, a critical message is
// shown and the fields are left as they were. The body goes to the HTML loader or the plain-text
// field, following the row's flag, and the matching type option is checked.
void frmEmail::LoadEmail(qint64 id)
{
    Guarded(QStringLiteral("LoadEmail"), [this, id] {
        const std::optional<EmailRecord> row = EmailRecordStore::Load(id);
        if (!row) {
            MsgBox(QStringLiteral("Si è verificato un errore nella lettura della mail."), vbCritical, QString(), this);
            return;
        }
        if (!row->subject.isEmpty()) {
            txtSubject->setText(row->subject);
            // An empty subject clears the field but leaves the window title as it was.
            setWindowTitle(ShownStart(row->subject));
        } else {
            txtSubject->clear();
        }
        if (row->isHTML) {
            LoadHtmlBody(row->body);
            optEmailType[1]->setChecked(true);
        } else {
            SetLongPlainText(txtBody, row->body);
            optEmailType[0]->setChecked(true);
        }
        txtFromName->setText(row->senderName);
        txtFrom->setText(row->senderEmail);
        // Sets a status-bar caption only for a date the row holds; for a null date the tool keeps
        // the caption it had.
        const auto stamp = [this](const char *tool, const char *caption, const QVariant &value) {
            if (!value.isNull())
                m_bar->tool(QStringLiteral("sbStatusBar"), QString::fromUtf8(tool))
                    ->setCaption(QString::fromUtf8(caption) + DateText::GeneralFromStored(value));
        };
        stamp("lblCreationDate", "Data creazione: ", row->creationDate);
        stamp("lblLastModified", "Ultima modifica: ", row->lastModified);
        stamp("lblLastSend", "Ultimo invio: ", row->lastSend);
        // Cleared first, so loading a second message does not add to the first one's attachments.
        lvwAttach->clear();
        if (!row->attach.isEmpty()) {
            // Splits on ';', the separator AttachList joins with.
            for (const QString &part : row->attach.split(QLatin1Char(';')))
                AddAttachRow(part);
            ShowAttachCount();
        } else {
            lblAttach->setText(QStringLiteral("Allegati:"));
        }
    });
}

// Checks for a subject first, then updates an existing message or inserts a new one into
// lngFolderID. A new message needs a folder (lngFolderID not 0). On any failure it returns before
// IsModified is cleared.
void frmEmail::cmdSave()
{
    Guarded(QStringLiteral("cmdSave"), [this] {
        if (txtSubject->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Inserire un oggetto per l'email."), vbExclamation, QString(), this);
            txtSubject->setFocus();
            return;
        }
        if (m_existing) {
            if (!UpdateEmail(lngEmailID, false))
                return;
        } else if (lngFolderID != 0) {
            if (!CreateEmail())
                return;
            SetToolEnabled(QStringLiteral("mnuFile"), QStringLiteral("miFileSend"), true);
            SetToolEnabled(QStringLiteral("mnuView"), QStringLiteral("miViewRecipientsList"), true);
            // From now on the next save updates this message instead of inserting another.
            m_existing = true;
            if (gobjViewFilter)
                gobjViewFilter->EditingModeEmail = true;
        } else {
            MsgBox(QStringLiteral("Selezionare una posizione per il messaggio da creare."), vbOKOnly, QString(), this);
            return;
        }
        // Uses the whole subject here, while LoadEmail sets the title with ShownStart.
        setWindowTitle(txtSubject->text());
        IsModified = false;
        RefreshOutbox();
    });
}

void frmEmail::RefreshOutbox()
{
    if (SectionLinks *links = Links())
        links->RefreshOutbox();
}

QString frmEmail::AttachList() const
{
    QStringList paths;
    for (int i = 0; i < lvwAttach->topLevelItemCount(); ++i)
        paths << lvwAttach->topLevelItem(i)->text(0);
    return paths.join(QLatin1Char(';'));
}

bool frmEmail::IsHtml() const
{
    return optEmailType[1]->isChecked();
}

// Also stores the joined attachment list in strAttachList as it builds the record.
EmailRecord frmEmail::RecordFromFields()
{
    strAttachList = AttachList();
    EmailRecord r;
    r.emailID = lngEmailID;
    r.eMailFolderID = lngFolderID;
    r.subject = txtSubject->text();
    r.isHTML = IsHtml();
    r.body = BodyForSend();
    r.attach = strAttachList;
    r.senderName = txtFromName->text();
    r.senderEmail = txtFrom->text();
    return r;
}

bool frmEmail::CreateEmail()
{
    // On success lngEmailID takes the id Insert returns; the result is what Guarded returns for
    // the insert.
    return Guarded(QStringLiteral("CreateEmail"), [this] { lngEmailID = EmailRecordStore::Insert(RecordFromFields()); });
}

// After a send only the sender name and address are written; otherwise the whole record from the
// fields. It succeeds only when exactly one row changed: an unknown id (0 rows) or a failure
// inside Guarded, which leaves changed at 0, gives false.
bool frmEmail::UpdateEmail(qint64 id, bool blnAfterSend)
{
    qint64 changed = 0;
    Guarded(QStringLiteral("UpdateEmail"), [&] {
        if (blnAfterSend) {
            changed = EmailRecordStore::UpdateAfterSend(id, txtFromName->text(), txtFrom->text());
            return;
        }
        EmailRecord r = RecordFromFields();
        r.emailID = id;
        changed = EmailRecordStore::UpdateFull(r);
    });
    return changed == 1;
}
