/*
 * Builds the send-progress window, with each control placed in twips and named, and wires its two
 * buttons through Guarded. A single-shot timer calls Flush, so writes from the run are shown in
 * batches. Form_Load centres the window on the composer and resets it with StartState. Stopping
 * asks first, then StopSending ends the batching, marks the composer as stopped by the user and
 * enables it again. closeEvent keeps a running send from being closed silently: it asks, stops and
 * hides the window instead of closing it.
 */
#include "mail/compose/frmEmailSendProgress.h"

#include "mail/compose/frmEmail.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Sets the object name and returns the same widget, so one expression can create a widget and name
// it.
template <class W>
W *Named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

frmEmailSendProgress::frmEmailSendProgress() : Form(QStringLiteral("frmEmailSendProgress"))
{
    setWindowTitle(QStringLiteral("Controllo stato invio"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsRect(0, 0, 6795, 4230).size());

    fraStatus = Named(new QGroupBox(QStringLiteral(" Controllo stato invio mail "), this), QStringLiteral("fraStatus"));
    fraStatus->setGeometry(TwipsRect(120, 60, 6555, 3480));
    lblTime = Named(new QLabel(QStringLiteral("Tempo"), fraStatus), QStringLiteral("lblTime"));
    lblTime->setGeometry(TwipsRect(120, 300, 6300, 255));
    lblErrors = Named(new QLabel(QStringLiteral("-"), fraStatus), QStringLiteral("lblErrors"));
    lblErrors->setGeometry(TwipsRect(120, 600, 6300, 255));
    lblTemporizzatore = Named(new QLabel(QStringLiteral("---"), fraStatus), QStringLiteral("lblTemporizzatore"));
    lblTemporizzatore->setAlignment(Qt::AlignCenter);
    lblTemporizzatore->setToolTip(QStringLiteral("Temporizzatore"));
    lblTemporizzatore->setGeometry(TwipsRect(5280, 900, 1140, 255));
    lblProgress = Named(new QLabel(QStringLiteral("Progresso"), fraStatus), QStringLiteral("lblProgress"));
    lblProgress->setGeometry(TwipsRect(120, 900, 5000, 255));
    lstStatus = Named(new QListWidget(fraStatus), QStringLiteral("lstStatus"));
    lstStatus->setGeometry(TwipsRect(120, 1200, 6300, 1500));
    // A status longer than the list is wide (the wait for an archive another program holds)
    // goes on in a second line, never cut: the window keeps its design width.
    lstStatus->setWordWrap(true);
    lstStatus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProgressBar1 = Named(new QProgressBar(fraStatus), QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(TwipsRect(120, 2760, 6300, 255));
    ProgressBar1->setTextVisible(false);
    // A 0..0 range makes the bar a busy indicator until SetBar gives it a real range.
    ProgressBar1->setRange(0, 0);
    lblTimeLeft[0] = Named(new QLabel(QStringLiteral("Tempo residuo:"), fraStatus), QStringLiteral("lblTimeLeft(0)"));
    lblTimeLeft[0]->setGeometry(TwipsRect(120, 3120, 1500, 255));
    lblTimeLeft[1] = Named(new QLabel(QStringLiteral("stima in corso"), fraStatus), QStringLiteral("lblTimeLeft(1)"));
    lblTimeLeft[1]->setGeometry(TwipsRect(1680, 3120, 4000, 255));
    // Both time-left labels stay hidden until ShowTimeLeft shows them.
    lblTimeLeft[0]->hide();
    lblTimeLeft[1]->hide();

    cmdClose = Named(new QPushButton(QStringLiteral("Chiudi"), this), QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipsRect(4080, 3660, 1215, 375));
    cmdStop = Named(new QPushButton(QStringLiteral("Annulla"), this), QStringLiteral("cmdStop"));
    cmdStop->setGeometry(TwipsRect(5460, 3660, 1215, 375));
    connect(cmdStop, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdStop_Click"), [this] { cmdStop_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdClose_Click"), [this] { cmdClose_Click(); }); });

    // Single-shot: each arm gives one Flush, so updates are never closer than the interval Written
    // sets.
    m_update.setSingleShot(true);
    connect(&m_update, &QTimer::timeout, this, &frmEmailSendProgress::Flush);
}

void frmEmailSendProgress::Form_Load()
{
    DialogPlacement::CentreOn(this, Forms::find(QStringLiteral("frmEmail")));
    StartState();
}

frmEmail *frmEmailSendProgress::Composer()
{
    // Null when no window named "frmEmail" is loaded or it is not a frmEmail.
    return qobject_cast<frmEmail *>(Forms::find(QStringLiteral("frmEmail")));
}

bool frmEmailSendProgress::AskStop()
{
    return MsgBox(QStringLiteral("Vuoi interrompere l'invio? "), vbYesNo | vbQuestion, QStringLiteral("Invio email"), this)
           == vbYes;
}

void frmEmailSendProgress::StopSending()
{
    // What the run still writes until it stops is shown as it comes.
    RunEnded();
    if (frmEmail *composer = Composer()) {
        // Tells the run to stop; closeEvent also checks this flag so the user is not asked again.
        composer->bAbortedByUser = true;
        composer->setEnabled(true);
    }
    // Stop can be used only once; Close now becomes available.
    cmdStop->setEnabled(false);
    cmdClose->setEnabled(true);
}

void frmEmailSendProgress::cmdStop_Click()
{
    if (AskStop())
        StopSending();
}

void frmEmailSendProgress::cmdClose_Click()
{
    // The composer is enabled again before this window unloads.
    if (frmEmail *composer = Composer())
        composer->setEnabled(true);
    Unload();
}

void frmEmailSendProgress::closeEvent(QCloseEvent *event)
{
    // An Unload in progress closes the window normally, with no question.
    if (isUnloading()) {
        Form::closeEvent(event);
        return;
    }
    frmEmail *composer = Composer();
    if (composer && composer->bSendInProgress) {
        // The window stays loaded whatever the answer; a "No" leaves the run going and the window
        // visible.
        event->ignore();
        // A run already stopping is not asked about again.
        if (!composer->bAbortedByUser && !AskStop())
            return;
        StopSending();
        // The run still writes here until it ends: hidden, not unloaded.
        hide();
        return;
    }
    // With no run going, the composer is enabled again and the window closes normally.
    if (composer)
        composer->setEnabled(true);
    Form::closeEvent(event);
}
