/*
 * Builds the fixed-size reminder window of one task and handles its two buttons. The caller
 * creates it, sets TaskID, shows it and passes the task's name to ShowAlert. "Chiudi" or Esc
 * unloads the window; the other button opens the task card and leaves the pop-up open.
 */
#include "tasks/frmAlarm.h"

#include "common/ui/modCommonWindows.h"
#include "platform/ErrorReport.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"
#include "platform/ui/UsableOverModal.h"
#include "tasks/frmTask.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmAlarm::frmAlarm()
    : Form(QStringLiteral("frmAlarm"))
{
    setWindowTitle(QStringLiteral("Promemoria"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // A reminder is answered when it shows, also while Opzioni or another dialog is modal.
    KeepUsableOverModal(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(TwipsRect(120, 480, 480, 480));
    Image1->setPixmap(IconTheme::Icon("appointment-soon", QStyle::SP_MessageBoxInformation, this)
                          .pixmap(TwipsToPixels(480), TwipsToPixels(480)));
    lblMessage = new QLabel(QStringLiteral("Promemoria"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(TwipsRect(840, 360, 5895, 1335));
    lblMessage->setWordWrap(true);
    // Plain text, so a task name containing "<" shows as typed instead of being read as rich text.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(TwipsRect(120, 2010, 6720, 60));
    cmdOpenTask = new QPushButton(this);
    cmdOpenTask->setObjectName(QStringLiteral("cmdOpenTask"));
    cmdOpenTask->setToolTip(QStringLiteral("Apri attività scaduta"));
    cmdOpenTask->setIcon(IconTheme::Icon("x-office-calendar", QStyle::SP_FileIcon, this));
    cmdOpenTask->setGeometry(TwipsRect(4560, 2160, 1095, 375));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipsRect(5880, 2160, 975, 375));
    // The fixed size matches the fixed-size dialog hint set in the window flags.
    setFixedSize(TwipsToPixels(7050), TwipsToPixels(2610));

    setCancelButton(cmdClose);   // Esc closes, as "Chiudi" does
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdOpenTask, &QPushButton::clicked, this, [this] { cmdOpenTask_Click(); });
}

void frmAlarm::Form_Load()
{
    // Kept above other windows so a due reminder is not covered by them.
    modCommon::SetTopMostWindow(this, true);
}

void frmAlarm::ShowAlert(const QString &alertMessage)
{
    setWindowTitle(QStringLiteral("Promemoria attività - scaduto"));
    lblMessage->setText(ShownStart(alertMessage));
}

void frmAlarm::cmdOpenTask_Click()
{
    try {
        // An open card goes without saving; the pop-up stays. Like the pop-up, the card answers
        // over a modal dialog (Opzioni), and comes up in front of it.
        if (frmTask *card = frmTask::OpenTask(TaskID)) {
            // OpenTask may give no card, and then nothing is shown.
            KeepUsableOverModal(card);
            card->Show();
        }
    } catch (...) {
        // Any failure is reported here instead of leaving the click handler, and the pop-up stays
        // open.
        ReportError(QStringLiteral("cmdOpenTask_Click"), CurrentErrorDescription(std::current_exception()));
    }
}
