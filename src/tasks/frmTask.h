// The task card: one task's subject, dates, status, priority, progress, reminder, description
// and linked contacts. Openers set gobjViewFilter->EditingModeTask (and EditingTaskID for an
// existing task) and show the card; OpenTask does that for an existing task, closing an open
// card first without saving.
//
// A save writes the task row and rewrites its contact links in one transaction: a failure
// leaves the archive, the card's fields and the unsaved list edits as they were, and OK then
// keeps the card open.
#pragma once
#include "platform/ui/Form.h"
#include "tasks/TaskContactLinks.h"
#include "tasks/TaskRecord.h"

#include <QPointer>
#include <functional>

class CommandBar;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QTimeEdit;
class QDateEdit;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TaskDatePicker;

class frmTask : public Form
{
    Q_OBJECT

public:
    frmTask();

    // The contact card's and the reminder's way in: unloads an open card, then opens the task.
    static frmTask *OpenTask(qint32 taskId);

    qint32 lngTaskID = 0;

    // Record operations: each answers true on success, false after its own box.
    bool ValidateTask();
    bool AddTask(qint32 &taskId);
    bool UpdateTask(qint32 taskId);
    bool LoadTask(qint32 taskId);
    // Saves the task and its links; true when both were written.
    bool SubmitValues();

    // Linked contacts.
    void MakeLvwColumns();
    void MakeLvwContents();
    bool SaveListView();
    void TaskContactAddSelected();
    void TaskContactFilterIn();
    void TaskContactFilterOut();
    void TaskContactSelectedOut();
    void TaskContactSelectAll();
    void TaskContactCheckSelected();
    void TaskContactDeCheckSelected();
    void TaskContactSelectedProperty();
    void TaskContactDetail();
    void cmdAddContact_Click();
    qint32 CheckedCount();

    // The progress bar's two shares in twips: done (pale yellow) and left (red).
    void DrawPercentBar();
    int percentValue() const;

    // The description's stored form and plain text as the next save writes them.
    QString descriptionValue() const;
    QString descriptionPlainText() const;
    void OpenFile();

    CommandBar *commandBar() const { return m_bar; }

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building the window.
    void buildControls();
    QWidget *buildHeader();
    QWidget *buildDescription();
    QWidget *buildContacts();
    QWidget *buildButtons();
    void buildCommandBar();
    void buildDescriptionToolBar(QToolBar *bar);

    // Events.
    void ABTask_ToolClick(const QString &toolName);
    void cmdOK_Click();
    void cmdApply_Click();
    void cmdHelp_Click();
    void cboState_Click();
    void txtPercentComplete_Change();
    void UpDownPercent_Step(int direction);
    void chkAlarm_Click();
    void enableOK();

    // Linked-contacts helpers.
    TaskContactLink rowLink(const QTreeWidgetItem *row) const;
    QTreeWidgetItem *addRow(const TaskContactLink &link, bool fromArchive);
    QTreeWidgetItem *findRowByTag(qint64 contactId) const;
    int addContacts(const QList<TaskContactLink> &contacts);
    void setContactsCaption();
    void lvwItem_MouseUp(QMouseEvent *event);
    void lvwItem_KeyDown(int key);
    // True when the key was Enter, which adds the typed code.
    bool txtContact_KeyDown(int key);
    void setContactToolsEnabled(const QStringList &tools, bool on);

    // Description editor.
    void rtfDescription_SelChange();
    void tbToolBarNote_ButtonClick(const QString &key);
    void cmbFontName_Click();
    void cmbFontSize_Click();
    void setLegacyDescription(const QString &stored);
    void printDescription();
    void fillFontLists();

    // The task list's folder for a new task, its refresh after a save (the saved task selected
    // when it is listed) or its normal pointer at the card's load, and its print command.
    qint64 selectedFolderId() const;
    void refreshTaskList(bool afterSave, bool atLoad);
    void printTaskList();

    bool saveLinks(qint64 taskId);
    void addContactsFrom(const QString &procedure,
                         const std::function<QList<TaskContactLink>(const ArchiveConnection &)> &read);
    bool hSplitter_Event(QEvent *event);
    void placeSplitter(int top);
    int splitterTopAt(const QMouseEvent *event) const;
    void setDescriptionBottom(int splitterTop);

    TaskRecord recordFromFields() const;
    void showRecord(const TaskRecord &task);

public:
    // Controls, named as the window's design names them.
    CommandBar *m_bar = nullptr;
    QLineEdit *txtName = nullptr;
    TaskDatePicker *dtpStartDate = nullptr;
    TaskDatePicker *dtpEndDate = nullptr;
    TaskDatePicker *dtpEstimatedStartDate = nullptr;
    TaskDatePicker *dtpEstimatedEndDate = nullptr;
    QComboBox *cboState = nullptr;
    QComboBox *cboPriority = nullptr;
    QCheckBox *chkAlarm = nullptr;
    QDateEdit *dtpAlarmDay = nullptr;
    QTimeEdit *dtpAlarmHour = nullptr;
    QLineEdit *txtPercentComplete = nullptr;
    QToolButton *UpDownPercentUp = nullptr;
    QToolButton *UpDownPercentDown = nullptr;
    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
    QToolBar *tbToolBarNote = nullptr;
    QComboBox *cmbFontName = nullptr;
    QComboBox *cmbFontSize = nullptr;
    QTextEdit *rtfDescription = nullptr;
    QFrame *hSplitter = nullptr;
    QWidget *picContacts = nullptr;
    QLabel *lblContacts = nullptr;
    QTreeWidget *lvwItem = nullptr;
    QWidget *picContactCode = nullptr;
    QLineEdit *txtContact = nullptr;
    QToolButton *cmdAddContact = nullptr;
    QWidget *fraButtons = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdClose = nullptr;
    QToolButton *cmdHelp = nullptr;

private:
    // A stored RTF description is kept as it came until the user edits the text.
    QString m_legacyDescription;
    bool m_descriptionEdited = false;
    bool m_loading = false;
    bool m_splitterDragging = false;
    int m_splitterGrab = 0;
    QWidget *m_descriptionPanel = nullptr;
};
