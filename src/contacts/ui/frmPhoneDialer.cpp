/*
 * Dials through a ModemDialer that the window shares with Dial. cmdDial_Click cleans the number,
 * disables Componi and Chiudi, enables Annulla and runs Dial, which waits for the modem to answer
 * or be cancelled and then hangs up. A close asked for during the call becomes a request:
 * Form_QueryUnload cancels the modem, and the window unloads after Dial returns. A QPointer checks
 * after each wait that the window still exists.
 */
#include "contacts/ui/frmPhoneDialer.h"

#include "common/ui/modCommonWindows.h"
#include "contacts/ui/ModemDialer.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Sound.h"
#include "platform/ui/UiHelpers.h"
#include "settings/modQuorvantaSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

QPushButton *Button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

frmPhoneDialer::frmPhoneDialer()
    : Form(QStringLiteral("frmPhoneDialer"))
    , m_modem(std::make_shared<ModemDialer>())
{
    setWindowTitle(QStringLiteral("Combinatore telefonico"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_modem->setObjectName(QStringLiteral("MSComm1"));

    txtNumber = new QLineEdit(this);
    txtNumber->setObjectName(QStringLiteral("txtNumber"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);   // repeats the number as stored or typed
    lblStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblStatus->setMinimumWidth(TwipsToPixels(3000));
    cmdDial = Button(QStringLiteral("cmdDial"), QStringLiteral("Componi"), this);
    CancelButton = Button(QStringLiteral("CancelButton"), QStringLiteral("Annulla"), this);
    // Annulla only has a use during a call, so it starts disabled.
    CancelButton->setEnabled(false);
    cmdClose = Button(QStringLiteral("cmdClose"), QStringLiteral("Chiudi"), this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(txtNumber, 0, 0);
    layout->addWidget(cmdDial, 0, 1);
    layout->addWidget(lblStatus, 1, 0);
    layout->addWidget(CancelButton, 1, 1);
    layout->addWidget(cmdClose, 2, 1);

    setDefaultButton(cmdDial);
    setCancelButton(cmdClose);
    connect(cmdDial, &QPushButton::clicked, this, [this] { cmdDial_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

frmPhoneDialer::~frmPhoneDialer() = default;

void frmPhoneDialer::Form_Load()
{
    // Keeps the dialer above other windows.
    Guarded(QStringLiteral("Form_Load"), [this] { modCommon::SetTopMostWindow(this, true); });
}

QString frmPhoneDialer::CleanNumber(const QString &number, const QString &prefix)
{
    QString cleaned = number;
    for (const QChar c : {QChar(u'-'), QChar(u'/'), QChar(u' '), QChar(u'_')})
        cleaned.remove(c);
    // A blank prefix, or a number that already holds a comma, gets no prefix. With prefix "0",
    // "02-123 456" becomes "0, 02123456", while "0,02123456" stays as it is.
    if (!prefix.trimmed().isEmpty() && !cleaned.contains(u','))
        cleaned = prefix + QStringLiteral(", ") + cleaned;
    return cleaned;
}

void frmPhoneDialer::cmdDial_Click()
{
    if (txtNumber->text().isEmpty()) {
        MsgBox(QStringLiteral("Inserire il numero da comporre!"), vbExclamation);
        return;
    }
    QPointer<frmPhoneDialer> self(this);
    // While this is set, a close request is held back until the call ends.
    m_dialling = true;
    Guarded(QStringLiteral("cmdDial_Click"), [this] {
        cmdDial->setEnabled(false);
        cmdClose->setEnabled(false);
        CancelButton->setEnabled(true);
        // The cleaned number is written back, so the box and the status line show exactly what is
        // dialled.
        txtNumber->setText(CleanNumber(txtNumber->text(), gstrComModemPrefix));
        lblStatus->setText(QStringLiteral("Chiamata in corso - ") + txtNumber->text());
        Dial(txtNumber->text());
    });
    // The window was destroyed during the call, so no member may be touched.
    if (!self)
        return;
    m_dialling = false;
    cmdDial->setEnabled(true);
    cmdClose->setEnabled(true);
    CancelButton->setEnabled(false);
    lblStatus->clear();
    // A close requested during the call happens now that the line is hung up.
    if (m_closeAfterCall) {
        m_closeAfterCall = false;
        Unload();
    }
}

void frmPhoneDialer::Dial(const QString &number)
{
    // The modem outlives the window when the program unloads it during the wait.
    const std::shared_ptr<ModemDialer> modem = m_modem;
    QPointer<frmPhoneDialer> self(this);
    QString device;
    try {
        // The port setting may not map to a device; the error is then reported and no port is
        // opened.
        device = ModemDialer::DevicePath(gstrComModemPort);
    } catch (...) {
        ReportError(QStringLiteral("Dial"), CurrentErrorDescription(std::current_exception()));
        return;
    }
    if (!modem->Open(device)) {
        MsgBox(QStringLiteral("Porta seriale COM ") + gstrComModemPort
                   + QStringLiteral(" non disponibile. Cambiare impostazione della porta ad una disponibile."),
               vbExclamation);
        return;
    }
    modem->Send(ModemDialer::DialCommand(number));
    // The prompt appears only when the modem answered OK, the window still exists and no close is
    // pending; otherwise the call just ends.
    if (modem->WaitForOk() && self && !m_closeAfterCall) {
        Sound::Beep();
        MsgBox(QStringLiteral("Alzare la cornetta e cliccare su OK oppure premere il tasto 'Invio'"), vbOKOnly);
    }
    // Reached on every path once the port has opened, including after a cancel.
    modem->HangUp();
}

void frmPhoneDialer::CancelButton_Click()
{
    // Ends the modem's wait; Dial then hangs up and cmdDial_Click restores the buttons.
    m_modem->Cancel();
    CancelButton->setEnabled(false);
}

void frmPhoneDialer::cmdClose_Click()
{
    close();
}

bool frmPhoneDialer::Form_QueryUnload()
{
    // Outside a call, the window may close at once.
    if (!m_dialling)
        return true;
    m_closeAfterCall = true;
    m_modem->Cancel();
    // The close is refused for now; cmdDial_Click unloads the window once Dial returns.
    return false;
}

void frmPhoneDialer::Form_Unload()
{
    // Unloaded by the program during a call: the wait ends and the call hangs up by itself.
    m_modem->Cancel();
}

void frmPhoneDialer::keyPressEvent(QKeyEvent *event)
{
    // Esc closes at any moment, also while "Chiudi" is disabled during a call.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    Form::keyPressEvent(event);
}
