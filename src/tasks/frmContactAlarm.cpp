/*
 * Builds and runs the pop-up of one due contact reminder. Open creates the window, stores the
 * reminder and contact ids, fills the labels through ShowAlarm and shows the window. Form_Load
 * fills the postpone list with no choice selected. "Chiudi" applies the chosen delay to the stored
 * due date through AlertOffset before unloading, while Esc unloads without postponing. The contact
 * button opens the contact card and leaves the pop-up open.
 */
#include "tasks/frmContactAlarm.h"

#include "common/DateText.h"
#include "common/ui/modCommonWindows.h"
#include "contacts/store/cContactAlarm.h"
#include "contacts/ui/frmContact.h"
#include "platform/Archive.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiHelpers.h"
#include "platform/ui/UsableOverModal.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>

namespace {

struct Choice {
    const char *text;
    int minutes;
};
// A choice's position in this table is both its combo index and its item data. The first entry is
// the empty choice, worth 0 minutes; "1 Giorno" is 24·60 = 1440.
const Choice kChoices[] = {{"", 0}, {"5 Minuti", 5}, {"1 Ora", 60}, {"1 Giorno", 1440}, {"1 Settimana", 10080},
                           {"30 Giorni", 43200}};

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    // Plain text, so a contact name or subject containing "<" shows as typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The general date text: the date, and the time unless it is midnight.
QString GeneralDate(const QDateTime &moment)
{
    // An invalid moment, as when no reminder row was found, gives an empty text, and the caption
    // then ends after "il ".
    if (!moment.isValid())
        return QString();
    if (moment.time() == QTime(0, 0))
        return QLocale().toString(moment.date(), DateText::ShortDateFormat());
    return DateText::General(moment);
}

} // namespace

frmContactAlarm::frmContactAlarm()
    : Form(QStringLiteral("frmContactAlarm"))
{
    setWindowTitle(QStringLiteral("Promemoria contatto"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::CustomizeWindowHint);
    // A reminder is answered when it shows, also while Opzioni or another dialog is modal.
    KeepUsableOverModal(this);
    resize(TwipsToPixels(6915), TwipsToPixels(2760));

    MakeLabel(this, "Label2", QStringLiteral("Contatto:"), TwipsRect(840, 120, 855, 255));
    lblContactName = MakeLabel(this, "lblContactName", QString(), TwipsRect(1800, 120, 4935, 255));
    auto *image = MakeLabel(this, "Image13", QString(), TwipsRect(120, 480, 480, 480));
    image->setPixmap(IconTheme::Icon("appointment-soon", QStyle::SP_MessageBoxInformation, this)
                         .pixmap(TwipsToPixels(480), TwipsToPixels(480)));
    lblMessage = MakeLabel(this, "lblMessage", QStringLiteral("Promemoria"), TwipsRect(840, 480, 5775, 1335));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(TwipsRect(0, 2010, 6720, 60));
    QLabel *postpone = MakeLabel(this, "Label1", QStringLiteral("Posticipa di:"), TwipsRect(120, 2280, 975, 255));
    cboAlert = new QComboBox(this);
    cboAlert->setObjectName(QStringLiteral("cboAlert"));
    cboAlert->setEditable(false);
    cboAlert->setGeometry(TwipsRect(1200, 2280, 1815, 315));
    cmdContact = new QPushButton(this);
    cmdContact->setObjectName(QStringLiteral("cmdContact"));
    cmdContact->setToolTip(QStringLiteral("Visualizza la scheda contatto"));
    cmdContact->setIcon(IconTheme::Icon("x-office-address-book", QStyle::SP_FileIcon, this));
    cmdContact->setGeometry(TwipsRect(4440, 2160, 1215, 375));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipsRect(5760, 2160, 975, 375));
    // The caption whole in the font in use, the controls after it moved over as far as needed.
    FitRowToText({postpone, cboAlert, cmdContact, cmdClose}, TwipsToPixels(105));
    GrowToHold(this, TwipsToPixels(180));

    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdContact, &QPushButton::clicked, this, [this] { cmdContact_Click(); });
}

frmContactAlarm *frmContactAlarm::Open(qint64 contactAlarmId, qint64 contactId)
{
    frmContactAlarm *popUp = Forms::createNew<frmContactAlarm>();
    // The ids are set before ShowAlarm, which reads the reminder by ContactAlarmID.
    popUp->ContactAlarmID = contactAlarmId;
    popUp->ContactID = contactId;
    popUp->ShowAlarm();
    popUp->Show();
    return popUp;
}

int frmContactAlarm::ChoiceMinutes(int index)
{
    // Indices outside the table, -1 included, give 0 minutes.
    return index >= 0 && index < int(std::size(kChoices)) ? kChoices[index].minutes : 0;
}

void frmContactAlarm::Form_Load()
{
    modCommon::SetTopMostWindow(this, true);
    cboAlert->clear();
    for (int i = 0; i < int(std::size(kChoices)); ++i)
        cboAlert->addItem(QString::fromUtf8(kChoices[i].text), i);
    // Nothing is selected at first, so closing without touching the list postpones nothing.
    cboAlert->setCurrentIndex(-1);
}

void frmContactAlarm::ShowAlarm()
{
    try {
        ArchiveConnection cn;
        if (const std::optional<cContactAlarm> reminder = cContactAlarm::Load(cn, ContactAlarmID)) {
            // A NULL subject leaves the label at its initial "Promemoria".
            if (!reminder->Subject.isNull()) {
                m_subject = reminder->Subject.toString();
                lblMessage->setText(ShownStart(m_subject));
            }
            // Without a stored moment m_alarmDate stays invalid, and AlertOffset then writes
            // nothing.
            if (const std::optional<QDateTime> due = reminder->AlarmMoment())
                m_alarmDate = *due;
            lblContactName->setText(ShownStart(reminder->ContactName()));
        }
        // The caption is set even when no row matched, with an empty date in that case.
        setWindowTitle(QStringLiteral("Promemoria contatto scaduto il ") + GeneralDate(m_alarmDate));
    } catch (...) {
        // An error is reported here, and Open still shows the window with whatever was filled
        // before it.
        ReportError(QStringLiteral("ShowAlarm"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContactAlarm::AlertOffset(qint32 minutes)
{
    // Without the stored date there is nothing to count from: the date stays as it is.
    if (!m_alarmDate.isValid())
        return;
    try {
        ArchiveConnection cn;
        // The delay counts from the due date read at open, not from now. Example: a reminder due
        // at 09:00, with "1 Ora" chosen and closed at 10:30, gets 10:00. Minutes are widened to 64
        // bits before they become seconds.
        cContactAlarm::Postpone(cn, ContactID, m_alarmDate.addSecs(qint64(minutes) * 60));
    } catch (...) {
        ReportError(QStringLiteral("AlertOffset"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContactAlarm::cmdClose_Click()
{
    try {
        const int index = cboAlert->currentIndex();
        // Index 0 (the empty choice) and -1 (no choice) skip the archive write.
        if (index > 0)
            AlertOffset(ChoiceMinutes(cboAlert->itemData(index).toInt()));
    } catch (...) {
        ReportError(QStringLiteral("cmdClose_Click"), CurrentErrorDescription(std::current_exception()));
    }
    // Unload runs whether or not the postpone succeeded.
    Unload();
}

void frmContactAlarm::cmdContact_Click()
{
    try {
        // An open card goes first; the pop-up stays. Like the pop-up, the card answers over a
        // modal dialog (Opzioni), and comes up in front of it.
        if (frmContact *card = frmContact::LoadContact(ContactID, true)) {
            KeepUsableOverModal(card);
            card->Show();
        }
    } catch (...) {
        ReportError(QStringLiteral("cmdContact_Click"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContactAlarm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc closes without applying the postpone choice, unlike "Chiudi".
        Unload();
        return;
    }
    Form::keyPressEvent(event);
}
