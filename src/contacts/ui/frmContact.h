// The contact card: one contact of tab_contact created or edited, with its product interests,
// details, extra and personal fields, linked tasks, sales and sent e-mails.
//
// Openers follow one protocol: close an open card, set gobjViewFilter->EditingMode (true: edit
// the contact frmContact::lngContactID; false: a new contact) and lngContactID, then show the
// card modeless. LoadContact does exactly that:
//
//     frmContact::LoadContact(42, true);    // the card of contact 42
//     frmContact::LoadContact(0, false);    // a blank card for a new contact
//
// The card reads the flag again at every save: true updates the contact it holds, false creates
// a new one (after the duplicate test). One save writes the record, its product interests, its
// personal fields and its reminder in one transaction; any failure leaves the archive and the
// card as they were and Update answers false.
#pragma once
#include "contacts/store/cContact.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>

class ArchiveConnection;
class PersonalFields;
class QCheckBox;
class QDateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QTreeWidget;
class TaskFolderTree;

// The source of the last contact saved from the card, preselected on a blank card; 0 at start.
extern qint32 glngLastContactSourceID;

class frmContact : public Form
{
    Q_OBJECT

public:
    frmContact();
    ~frmContact() override;

    // The contact shown: set by openers before the card loads (0 for a new contact), by the
    // contact list at every row click, and by Update to the contact it has written. It lives
    // beside the window, so an opener can set it before the card is loaded.
    static inline qint32 lngContactID = 0;

    // The opening protocol: unloads an open card, sets the editing flag and the id, loads the
    // card and shows it modeless. Answers the card.
    static frmContact *LoadContact(qint32 contactId, bool editing);

    // Checks the card and writes the contact: true when it was written. False after a failed
    // check, a "No" to the duplicate question, or any failure of the write (then nothing of this
    // save is in the archive and the card keeps everything typed).
    bool Update();
    // What follows a save from the save button: closes a modify card, blanks a new one for the
    // next contact, and refreshes the contact list when the setting asks for it.
    void Aggiorna();
    // The contact this card holds (0 for a new one not yet stored); lngContactID may meanwhile
    // name the contact list's current row.
    qint32 ContactId() const { return m_contactId; }

    // Loads a contact into the card (modify mode); on failure the card can no longer save.
    void ModifyContact(qint32 contactId);
    // The blank card for a new contact.
    void NewContact();

    // The card's lists, refilled by other windows after they change what the lists show.
    void MakeLvwContentsEmails();
    void MakeLvwContentsTask();
    void MakeLvwContentsSales();

    // Task links.
    bool AddTaskToContact(qint64 contactId, qint64 taskId);
    void TaskOpen();
    void cmdtaskAdd_Click();
    void cmdTaskDelete_Click();

    // Sales.
    void cmdAddSale_Click();
    void cmdModifySale_Click();
    void cmdDeleteSale_Click();
    bool DeleteSelectedSales(const QList<qint64> &saleIds);

    // The sent e-mail of the selected history row.
    void OpenEmail();

    // The reminder tab: LoadAlarm fills it for the contact shown; SaveAlarm writes it for the
    // contact just saved, on the save's connection. SaveAlarm reports a failure and throws, so
    // the save's transaction rolls back.
    void LoadAlarm();
    void SaveAlarm(const ArchiveConnection &cn);
    void cmdAlarmClear_Click();

    // Country lookups: the name of a code ("?" when unknown), and whether it is known.
    static QString GetCountryName(const QString &code);
    static bool TestCountry(const QString &code);

    // Boxes other windows write: the pickers (title, province, country) and the mailbox (e-mail).
    // The country box shows the name; its code lives in the property "tag" (SetCountry).
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtProvince = nullptr;
    QLineEdit *txtCountry = nullptr;
    QLineEdit *txtEmail = nullptr;
    void SetCountry(const QString &code, const QString &name);
    QString CountryCode() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Layout, one builder per part of the window.
    QWidget *buildTop();
    QWidget *buildGeneral();
    QWidget *buildDetails();
    QWidget *buildTasks();
    QWidget *buildExtra();
    QWidget *buildSales();
    QWidget *buildReminder();
    QWidget *buildEmails();
    QWidget *buildBottom();
    void wire();

    // Opening, loading, checks and saving.
    void LoadContactSources(qint64 selectedId);
    void LoadProfessions(qint64 selectedId);
    void LoadProducts();
    bool ValidateFields();
    bool TestDoubles();
    void CopyCardToRecord();
    void WriteContact();
    void cmdUpdate_Click();
    void cmdClose_Click();
    void cmdTitleHelper_Click();
    void cmdProvince_Click();
    void cmdCountry_Click();
    void lvwSales_DblClick();
    void lvwTask_DblClick();
    void ShowDates(bool modify);
    // The link commands of the tasks, sales and e-mail tabs work only on a saved contact.
    void EnableLinkCommands();
    void ResetContactTabs();
    // Unticked, no texts, due today at 0.00, pickers disabled.
    void ResetAlarm();

    // Extra and personal fields.
    void LoadExtraFieldLabels();
    void MakeLvwPersonalFields();
    void ShowRecordDates();

    // E-mail history, tasks and dialling.
    void MakeLvwColumnsEmails();
    void MakeLvwColumnsTask();
    void MakeLvwColumnsSales();
    void Dial(QLineEdit *number);
    // Column widths as hundredths of the list's width, applied once the list has its size
    // (a list on a tab not yet shown has none while the card loads).
    void SetColumnShares(QTreeWidget *list, const QList<int> &shares);
    static void ApplyColumnShares(QTreeWidget *list, int width);

    std::unique_ptr<cContact> m_contact;
    // The contact this card shows. The contact list rewrites lngContactID at every row click,
    // also while a card is open, so the card's tabs never take their contact from it.
    qint32 m_contactId = 0;
    bool m_loadFailed = false;
    bool m_placed = false;

    QTabWidget *SSTab1 = nullptr;
    QComboBox *cboContactSource = nullptr;
    QCheckBox *chkCustomer = nullptr;
    QLabel *lblTestDoubles = nullptr;
    QLabel *imgTestDoubles = nullptr;

    QLineEdit *txtLastName = nullptr;
    QLineEdit *txtFirstName = nullptr;
    QLineEdit *txtCompany = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtZipCode = nullptr;
    QLineEdit *txtCity = nullptr;
    QLineEdit *txtPhone = nullptr;
    QLineEdit *txtFax = nullptr;
    QLineEdit *txtMobile = nullptr;
    QToolButton *cmdTitleHelper = nullptr;
    QToolButton *cmdProvince = nullptr;
    QToolButton *cmdCountry = nullptr;
    QToolButton *cmdDialPhone = nullptr;
    QToolButton *cmdDialMobile = nullptr;
    QTreeWidget *lvwProducts = nullptr;

    QLineEdit *txtPhone2 = nullptr;
    QLineEdit *txtMobile2 = nullptr;
    QLineEdit *txtWebUrl = nullptr;
    QPlainTextEdit *txtNote = nullptr;
    QComboBox *cboProfession = nullptr;
    QLineEdit *txtFiscalCode = nullptr;
    QCheckBox *chkPrivacy = nullptr;
    QComboBox *cboGenre = nullptr;
    QToolButton *cmdDialPhone2 = nullptr;
    QToolButton *cmdDialMobile2 = nullptr;

    std::array<QLabel *, 5> lblExtra{};
    std::array<QLineEdit *, 5> txtExtra{};
    PersonalFields *m_personal = nullptr;

    QTreeWidget *lvwTask = nullptr;
    QTreeWidget *tvwTask = nullptr;
    QTreeWidget *lvwTask2 = nullptr;
    TaskFolderTree *m_taskTree = nullptr;
    QToolButton *cmdTaskOpen = nullptr;
    QToolButton *cmdTaskDelete = nullptr;
    QToolButton *cmdtaskAdd = nullptr;

    QTreeWidget *lvwSales = nullptr;
    QToolButton *cmdAddSale = nullptr;
    QToolButton *cmdModifySale = nullptr;
    QToolButton *cmdDeleteSale = nullptr;

    QPlainTextEdit *txtAlarmSubject = nullptr;
    QPlainTextEdit *txtAlarmResult = nullptr;
    QDateEdit *dtpAlarmDay = nullptr;
    QTimeEdit *dtpAlarmHour = nullptr;
    QCheckBox *chkAlarm = nullptr;
    QPushButton *cmdAlarmClear = nullptr;

    QTreeWidget *lvwEmail = nullptr;
    QToolButton *cmdOpenEmail = nullptr;

    QLabel *lblDateIn_0 = nullptr;
    QLabel *lblDateIn = nullptr;
    QLabel *lblLastModified = nullptr;
    QLabel *lblDtLastModified = nullptr;
    QLabel *imgDates = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdClose = nullptr;
};
