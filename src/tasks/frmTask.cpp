/*
 * The task card's editor: the constructor wires every field to its handler, OpenTask hands the
 * task to open through gobjViewFilter, and Form_Load fills the lists, resets the dates and the
 * reminder, then loads that task or starts a new one. Edits only ever switch OK on; OK and Apply
 * validate and then call SubmitValues, which writes the task row and its contact links and then
 * rereads the links from the archive. m_loading marks the load so the description's text change is
 * not taken as a user edit. The progress field takes digits only, is capped at 100 and redraws its
 * two-part bar on each change.
 */
#include "tasks/frmTask.h"

#include "common/NumberText.h"
#include "contacts/store/cViewFilter.h"
#include "platform/Archive.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListWidth.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/TaskCodes.h"
#include "tasks/TaskDatePicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

// Controls are built first, because every connection below needs them to exist.
frmTask::frmTask() : Form(QStringLiteral("frmTask"))
{
    setWindowTitle(QStringLiteral("Attività"));
    buildControls();
    connect(cmdOK, &QPushButton::clicked, this, &frmTask::cmdOK_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmTask::cmdApply_Click);
    connect(cmdClose, &QPushButton::clicked, this, &Form::Unload);
    connect(cmdHelp, &QToolButton::clicked, this, &frmTask::cmdHelp_Click);
    // Escape unloads the card without saving, the same way Close does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &Form::Unload);
    setCancelButton(cmdClose);

    connect(txtName, &QLineEdit::textChanged, this, &frmTask::enableOK);
    connect(dtpStartDate, &TaskDatePicker::changed, this, &frmTask::enableOK);
    connect(dtpEndDate, &TaskDatePicker::changed, this, &frmTask::enableOK);
    connect(cboPriority, &QComboBox::activated, this, &frmTask::enableOK);
    connect(dtpAlarmDay, &QDateEdit::dateChanged, this, &frmTask::enableOK);
    connect(dtpAlarmHour, &QTimeEdit::timeChanged, this, &frmTask::enableOK);
    connect(cboState, &QComboBox::activated, this, &frmTask::cboState_Click);
    connect(txtPercentComplete, &QLineEdit::textChanged, this, &frmTask::txtPercentComplete_Change);
    // The two arrows move the progress by 10 in steps that stop at 0 and 100.
    connect(UpDownPercentUp, &QToolButton::clicked, this, [this] { UpDownPercent_Step(1); });
    connect(UpDownPercentDown, &QToolButton::clicked, this, [this] { UpDownPercent_Step(-1); });
    connect(chkAlarm, &QCheckBox::clicked, this, &frmTask::chkAlarm_Click);
    // m_loading is true for the whole of Form_Load, so text put in the editor while loading does
    // not count as an edit; m_descriptionEdited later decides whether the stored RTF is dropped.
    connect(rtfDescription, &QTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        m_descriptionEdited = true;
        enableOK();
    });
    connect(rtfDescription, &QTextEdit::cursorPositionChanged, this, &frmTask::rtfDescription_SelChange);
    connect(rtfDescription, &QTextEdit::selectionChanged, this, &frmTask::rtfDescription_SelChange);
    connect(cmbFontName, &QComboBox::activated, this, &frmTask::cmbFontName_Click);
    connect(cmbFontSize, &QComboBox::activated, this, &frmTask::cmbFontSize_Click);
    connect(lvwItem, &QTreeWidget::itemDoubleClicked, this, &frmTask::TaskContactSelectedProperty);
    connect(cmdAddContact, &QToolButton::clicked, this, &frmTask::cmdAddContact_Click);
}

// Any unsaved edits on an already open card are lost when it is unloaded.
frmTask *frmTask::OpenTask(qint32 taskId)
{
    if (Form *open = Forms::find(QStringLiteral("frmTask")))
        open->Unload();
    WaitCursor wait;
    // These flags are set before the card is fetched and shown, because Form_Load reads them to
    // decide between loading a task and starting a new one.
    gobjViewFilter->EditingModeTask = true;
    gobjViewFilter->EditingTaskID = taskId;
    frmTask *card = Forms::get<frmTask>();
    card->Show();
    return card;
}

void frmTask::Form_Load()
{
    // The rollback puts m_loading back when Form_Load returns, even if a step throws.
    const QScopedValueRollback<bool> loading(m_loading, true);
    refreshTaskList(false, true);
    hSplitter->setBackgroundRole(QPalette::Button);
    DrawPercentBar();
    // Each plan date starts without a tick and offers, once ticked, today at the opening time.
    const QDateTime now = QDateTime::currentDateTime();
    for (TaskDatePicker *picker : {dtpStartDate, dtpEndDate, dtpEstimatedStartDate, dtpEstimatedEndDate}) {
        picker->setValue(now);
        picker->setValue(std::nullopt);
    }
    chkAlarm->setChecked(false);
    dtpAlarmDay->setDate(now.date());
    dtpAlarmDay->setEnabled(false);
    dtpAlarmHour->setTime(QTime(0, 0));
    dtpAlarmHour->setEnabled(false);
    // Each entry carries its code FirstStatus + i, so a code c sits at index c - FirstStatus,
    // which the default selection below relies on; the priorities follow the same rule.
    for (int i = 0; i < TaskCodes::StatusNames().size(); ++i)
        cboState->addItem(TaskCodes::StatusNames().at(i), TaskCodes::FirstStatus + i);
    cboState->setCurrentIndex(TaskCodes::DefaultStatus - TaskCodes::FirstStatus);
    for (int i = 0; i < TaskCodes::PriorityNames().size(); ++i)
        cboPriority->addItem(TaskCodes::PriorityNames().at(i), TaskCodes::FirstPriority + i);
    cboPriority->setCurrentIndex(TaskCodes::DefaultPriority - TaskCodes::FirstPriority);

    // A lngTaskID of 0 is what SubmitValues later takes as "insert".
    if (gobjViewFilter->EditingModeTask) {
        lngTaskID = gobjViewFilter->EditingTaskID;
        LoadTask(lngTaskID);
    } else {
        setWindowTitle(QStringLiteral("Nuova Attività "));
        lngTaskID = 0;
    }
    // The columns keep their shares of the list's width, also once the card is maximised.
    FollowListWidth(lvwItem, [this] { MakeLvwColumns(); });
    MakeLvwContents();
    lvwItem->clearSelection();
    lvwItem->setCurrentItem(nullptr);
    fillFontLists();
    // resizeEvent skips its minimum-size checks while the window is maximised.
    setWindowState(windowState() | Qt::WindowMaximized);
}

// ---- Saving

bool frmTask::SubmitValues()
{
    WaitCursor wait;
    // The buttons and the list are switched back on after the try block, so they return on failure
    // as well as on success.
    for (QWidget *button : std::initializer_list<QWidget *>{cmdOK, cmdApply, cmdClose})
        button->setEnabled(false);
    lvwItem->setEnabled(false);
    bool saved = false;
    try {
        DrawingLock lock(this);
        // AddTask writes the new ID into this local copy; lngTaskID takes it only once the write
        // succeeded, so a failed insert leaves 0 and the next save inserts again.
        qint32 taskId = lngTaskID;
        const bool inserting = taskId == 0;
        bool written = false;
        {
            // The task and its links go together or not at all.
            ArchiveConnection cn;
            ArchiveTransaction tx(cn);
            // The short-circuit runs saveLinks only after the task write succeeded, and with the
            // ID that AddTask produced.
            written = (inserting ? AddTask(taskId) : UpdateTask(taskId)) && saveLinks(taskId);
            if (written)
                tx.commit();
        }
        // The inner block has already ended the transaction and its connection, so the list below
        // is reread from what was committed.
        if (written) {
            lngTaskID = taskId;
            saved = true;
            // What was stored is what the editor now holds.
            if (m_descriptionEdited)
                m_legacyDescription.clear();
            setWindowTitle(QStringLiteral("Attività - ") + ShownStart(txtName->text()));
            // Rereading turns added rows (key "<id> ItemID") into archive rows (key "<id> ID") and
            // colours the done ones.
            MakeLvwContents();
        }
        // A failed save keeps the list's unsaved edits and refreshes nothing but the folder's colour.
        refreshTaskList(written, false);
    } catch (...) {
        // An exception counts as not saved; the controls are still switched back on below.
        ReportError(QStringLiteral("SubmitValues"), CurrentErrorDescription(std::current_exception()));
        saved = false;
    }
    lvwItem->setEnabled(true);
    for (QWidget *button : std::initializer_list<QWidget *>{cmdOK, cmdApply, cmdClose})
        button->setEnabled(true);
    return saved;
}

void frmTask::cmdOK_Click()
{
    // Only a validated and written save closes the card; Apply keeps it open either way.
    if (ValidateTask() && SubmitValues())
        Unload();
}

void frmTask::cmdApply_Click()
{
    if (ValidateTask())
        SubmitValues();
}

// Command-bar tool names are dispatched by exact match; an unknown name does nothing.
void frmTask::ABTask_ToolClick(const QString &toolName)
{
    if (toolName == QLatin1String("miFilePrintTask"))
        printTaskList();
    else if (toolName == QLatin1String("miFileClose"))
        Unload();
    else if (toolName == QLatin1String("miContactSelectAll"))
        TaskContactSelectAll();
    else if (toolName == QLatin1String("miContactCheckSelected"))
        TaskContactCheckSelected();
    else if (toolName == QLatin1String("miContactDeCheckSelected"))
        TaskContactDeCheckSelected();
    else if (toolName == QLatin1String("miContactSelectedOut"))
        TaskContactSelectedOut();
    else if (toolName == QLatin1String("miContactSelectedProperty"))
        TaskContactSelectedProperty();
    else if (toolName == QLatin1String("miContactFilterIn"))
        TaskContactFilterIn();
    else if (toolName == QLatin1String("miContactFilterOut"))
        TaskContactFilterOut();
    else if (toolName == QLatin1String("miContactAddSelected"))
        TaskContactAddSelected();
    else if (toolName == QLatin1String("miContactDetail"))
        TaskContactDetail();
}

void frmTask::cmdHelp_Click()
{
    Guarded(QStringLiteral("cmdHelp"), [this] {
        const QString crlf = QStringLiteral("\r\n");
        QString text = QStringLiteral(" - ATTIVITA' -") + crlf + crlf + QStringLiteral(" - Lista contatti - ") + crlf + crlf;
        for (const char *sentence : {
                 " Utilizzare il tasto destro del mouse sulla lista per visualizzare i comandi disponibili.",
                 " La lista mostra i contatti associati all'attività in oggetto.",
                 " Un segno di spunta applicato in corrispondenza di un contatto vuole indicare il fatto che l'attività relativamente a quel contatto è stata portata a termine.",
                 " Un doppio clic su di un elemento della lista o la voce di menu 'Apri scheda contatto' consentono di visualizzare i dettagli del contatto.",
                 " I contatti possono essere associati all'attività sia in base al filtro correntemente attivo sia indicando nell'apposita casella di testo il codice specifico di un contatto.",
                 " E' inoltre possibile asssociare i contatti utilizzando la voce di menu 'Aggiungi contatti selezionati' intendendo i contatti al momeno selezionati nella finestra principale  della gestione contatti (Voce di menu Strumenti -> Contatti).",
             })
            text += QString::fromUtf8(sentence) + crlf;
        text += QStringLiteral(" ") + crlf;
        MsgBox(text, vbInformation, QString(), this);
    });
}

// ---- Fields

void frmTask::enableOK()
{
    // Nothing in this class switches OK off again; this handler only ever enables it.
    cmdOK->setEnabled(true);
}

void frmTask::cboState_Click()
{
    enableOK();
    // Setting the text fires txtPercentComplete_Change, which redraws the bar and checks the cap.
    if (cboState->currentData().toInt() == TaskCodes::Completed)
        txtPercentComplete->setText(QStringLiteral("100"));
}

int frmTask::percentValue() const
{
    // The leading number of the text, rounded: "45" gives 45.
    return static_cast<int>(NumberText::Round(NumberText::LeadingValue(txtPercentComplete->text())));
}

void frmTask::txtPercentComplete_Change()
{
    // Resetting the text fires this handler again once, now with 100, which leaves it unchanged.
    if (percentValue() > 100)
        txtPercentComplete->setText(QStringLiteral("100"));
    DrawPercentBar();
    enableOK();
}

void frmTask::UpDownPercent_Step(int direction)
{
    const int value = percentValue();
    // Up: 95 becomes 100 and 85 becomes 95. Down: 5 becomes 0 and 25 becomes 15. Values that are
    // not multiples of 10 keep their offset.
    if (direction > 0)
        txtPercentComplete->setText(value > 90 ? QStringLiteral("100") : QString::number(value + 10));
    else
        txtPercentComplete->setText(value < 10 ? QStringLiteral("0") : QString::number(value - 10));
}

void frmTask::DrawPercentBar()
{
    // The bar is 8000 twips long: the done share pale yellow, the rest red.
    const int done = std::clamp(percentValue(), 0, 100);
    QPalette yellow = Shape1->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 192));
    Shape1->setPalette(yellow);
    QPalette red = Shape2->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    Shape2->setPalette(red);
    Shape1->setFixedWidth(TwipsToPixels(done * 80));
    Shape2->setFixedWidth(TwipsToPixels((100 - done) * 80));
    // A share of zero width is hidden rather than drawn as a sliver.
    Shape1->setVisible(done > 0);
    Shape2->setVisible(done < 100);
}

void frmTask::chkAlarm_Click()
{
    // The day and the hour are editable only while the reminder is ticked.
    dtpAlarmDay->setEnabled(chkAlarm->isChecked());
    dtpAlarmHour->setEnabled(chkAlarm->isChecked());
}

// ---- Window

void frmTask::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // Limits apply only to a normal window: a width below 3000 twips is raised to 3000, while a
    // height below 5000 jumps to 6000, not 5000.
    if (isMinimized() || isMaximized())
        return;
    const int minWidth = TwipsToPixels(3000);
    if (width() < minWidth)
        resize(minWidth, height());
    if (height() < TwipsToPixels(5000))
        resize(width(), TwipsToPixels(6000));
}

bool frmTask::eventFilter(QObject *watched, QEvent *event)
{
    // "7" passes, while "a" or "-" is swallowed; Backspace passes even though it carries a
    // character.
    if (watched == txtPercentComplete && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only digits and Backspace are typed; keys without a character (arrows) pass.
        if (key->key() != Qt::Key_Backspace && !text.isEmpty() && !(text.size() == 1 && text.at(0).isDigit()))
            return true;
        return false;
    }
    if (watched == txtContact && event->type() == QEvent::KeyPress)
        return txtContact_KeyDown(static_cast<QKeyEvent *>(event)->key());
    if (watched == lvwItem && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only these three keys are taken from the list; the rest keep their normal navigation.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete) {
            lvwItem_KeyDown(key);
            return true;
        }
        return false;
    }
    if (watched == lvwItem->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The release is handed on after the handler runs, so the list still processes its own
        // selection.
        lvwItem_MouseUp(static_cast<QMouseEvent *>(event));
        return false;
    }
    // Every event on the splitter bar, not only key presses, goes to hSplitter_Event.
    if (watched == hSplitter)
        return hSplitter_Event(event);
    return Form::eventFilter(watched, event);
}
