// "Importazione guidata": the five-page wizard that copies the contacts of another archive
// into the working archive through the file "quorvantaImport.XML" (the reading and the import
// are ArchiveImport's). Top-most, without a close box: it closes through "Annulla" or "Fine".
#pragma once
#include "platform/ui/Form.h"

#include <memory>

class ArchiveImport;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmImport : public Form
{
    Q_OBJECT

public:
    frmImport();
    ~frmImport() override;

    void WizardSetStep(int step);
    bool WizardValidateStep(int step);
    void WizardDisplayStep(int step);
    void SetContactSource(bool newSource);
    qint64 AddContactSource();

    int intCurrentStep = 0;
    bool blnNewContactSource = false;
    QString strImportFileName;
    QString strMissingProducts;
    // Whether page 4 imported the file (false after a parse error, a source that could not be
    // stored, or an error in the reader).
    bool blnImported = false;

    // Reading and import state shared with the pages; kept alive by a page while it works, so a
    // window that goes meanwhile cannot pull it away.
    std::shared_ptr<ArchiveImport> import() const { return m_import; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void buildPages();
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdCancel_Click();
    void optContactSource1_Click();
    void optContactSource2_Click();
    void cmdStep2Browse_Click();
    void cmdStep3ViewResults_Click();
    void ChooseImportFile(const QString &path);
    void SetBusy(bool busy);
    void ReadArchive();
    void ImportContacts();

    std::shared_ptr<ArchiveImport> m_import;

    QLabel *Picture1 = nullptr;
    QLabel *lbl1 = nullptr;
    QTabWidget *tabWizard = nullptr;
    QWidget *picPage[5] = {};
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPlainTextEdit *txtStep0 = nullptr;
    QLabel *txtStep1 = nullptr;
    QRadioButton *optContactSource1 = nullptr;
    QRadioButton *optContactSource2 = nullptr;
    QLineEdit *txtContactSource = nullptr;
    QComboBox *cboContactSource = nullptr;
    QLabel *lblStep2 = nullptr;
    QLineEdit *txtStep2FileName = nullptr;
    QPushButton *cmdStep2Browse = nullptr;
    QRadioButton *chkSourceType0 = nullptr;
    QPlainTextEdit *txtStep3 = nullptr;
    QProgressBar *ProgressBarStep3 = nullptr;
    QPushButton *cmdStep3ViewResults = nullptr;
    QPlainTextEdit *txtStep4 = nullptr;
    QProgressBar *ProgressBarStep4 = nullptr;
};
