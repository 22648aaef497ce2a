// The composer's send command and its send options: the field checks, then the window-less
// send command over this composer (ComposerSendHost), the pause field and the quick-send frame.
#include "mail/compose/frmEmail.h"

#include "common/ui/modCommonWindows.h"
#include "mail/compose/ComposerSendHost.h"
#include "mail/compose/PauseField.h"
#include "mail/compose/SendCommand.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Shows the first fault of the fields in a warning box and puts the focus on its field.
bool ValidateMessage(frmEmail &c)
{
    const auto fault = [&c](const QString &text, QLineEdit *field) {
        MsgBox(text, vbExclamation, QString(), &c);
        field->setFocus();
        return false;
    };
    if (c.txtFromName->text().trimmed().isEmpty())
        return fault(QStringLiteral("Inserire un nome per il mittente"), c.txtFromName);
    if (c.txtFrom->text().trimmed().isEmpty())
        return fault(QStringLiteral("Inserire un indirizzo per il mittente"), c.txtFrom);
    if (c.txtTo->text().trimmed().isEmpty())
        return fault(QStringLiteral("Specificare almeno un destinatario"), c.txtTo);
    if (c.txtSubject->text().trimmed().isEmpty())
        return fault(QStringLiteral("Inserire un oggetto per l'email."), c.txtSubject);
    if (c.blnQuickSend
        && (!modCommon::CheckEmailAddress(c.txtBccEmail->text()) || c.txtBccEmail->text().trimmed().isEmpty()))
        return fault(QStringLiteral("Attenzione: nel caso di invio tramite Ccn è indispensabile indicare una email destinatario valido. Tale email (o il nome se specificato) sarà visualizzato, per tutti i messaggi inviati, nel campo 'A:' "),
                     c.txtBccEmail);
    return true;
}

void cmdHelpBcc_Click(QWidget *owner)
{
    MsgBox(QStringLiteral("La procedura standard prevede l'invio di una singola email per ogni singolo destinatario.") + kCrLf
               + QStringLiteral("Tale procedura, seppure più lenta, dà sicuramente un tono più personale alla comunicazione. ")
               + kCrLf
               + QStringLiteral("Nell'invio rapido tramite Ccn (Copia Carbone Nascosta) è indispensabile indicare una email destinatario valido.")
               + kCrLf
               + QStringLiteral("Tale indirizzo email (o il nome se specificato) sarà infatti visualizzato, indifferentemente per tutti i messaggi inviati, nel campo 'A:' ")
               + kCrLf,
           vbInformation, QStringLiteral("Invio rapido tramite Ccn"), owner);
}

} // namespace

void frmEmail::SendMail()
{
    // One command at a time: its own send tool is disabled, this covers any other way in.
    if (bSendInProgress || !ValidateMessage(*this))
        return;
    ComposerSendHost host(*this, [this] { RefreshOutbox(); });
    SendCommand::Run(host, *poSendMail);
}

void frmEmail::chkEmailInterval_Click()
{
    PauseField::Click(chkEmailInterval, txtEmailInterval);
}

void frmEmail::chkBcc_Click()
{
    // The frame's help button comes with the frame's first showing.
    if (!fraBcc->findChild<QPushButton *>(QStringLiteral("cmdHelpBcc"))) {
        auto *help = new QPushButton(QStringLiteral("?"), fraBcc);
        help->setObjectName(QStringLiteral("cmdHelpBcc"));
        help->setGeometry(fraBcc->width() - TwipsToPixels(360), 0, TwipsToPixels(300), TwipsToPixels(285));
        help->raise();
        connect(help, &QPushButton::clicked, this, [this] { cmdHelpBcc_Click(this); });
    }
    blnQuickSend = chkBcc->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *> {lblBccName, txtBccName, lblBccEmail, txtBccEmail})
        w->setEnabled(blnQuickSend);
    fraBcc->setVisible(blnQuickSend);
    Form_Resize();
}
