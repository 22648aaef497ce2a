// "Etichette": the label-sheet section view. The user chooses a label-sheet type, the contacts
// (selected, of the filter, all), the start cell and the options, and "Prepara" builds one table
// per sheet in TerObj with a block of merge fields per label, filled with the contacts' data;
// "Anteprima/Stampa" shows the sheets as they print, each label at its place on A4.
//
// The window's state (options, the type chosen last, counts) is LabelSheetState, which outlives
// an unload of the window.
#pragma once
#include "platform/ui/Form.h"
#include "printing/LabelContacts.h"

#include <QList>
#include <QTextCharFormat>
#include <memory>

class LabelSheetDocument;
class LabelSheetEdit;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;
struct SqlCondition;

class frmLabelS : public Form
{
    Q_OBJECT

public:
    frmLabelS();
    ~frmLabelS() override;

    bool isMdiChild() const override { return true; }

    // Fills the type list again; the type dialog calls it after storing a type.
    Q_INVOKABLE void LoadListLabelType();

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildHeader();
    void BuildControls();
    void Form_Resize();

    void SetFont();
    void ShowLabelsStatus();
    void DettagliEtichetta(qint32 labelId);
    void CreaTabella();
    void RiempiTabella();
    void MergeTabella();
    void ImpostaMargini();

    void txtFontSize_Change();
    void lstLabelType_Click();
    void cmdTypeNew_Click();
    void cmdTypeModify_Click();
    void cmdTypeDelete_Click();
    void chkMailingLabelBorder_Click();
    void chkMailingLabelTitle_Click();
    void chkMailingLabelCompany_Click();
    void chkMailingLabelUCaseForce_Click();
    void cmdMerge_Click();
    void cmdPreview_Click();
    void txtSx_Change();
    void txtDx_Change();

    // The contacts of the run, read once, or nothing after "Nessun contatto selezionato!".
    bool ReadScope(QList<LabelContact> &contacts);
    // Reads the start boxes into the state (reading less 1, halves to even).
    void ReadStartCell();
    // Commands that would change the document or the run's inputs are off while a run lasts.
    void SetRunning(bool running);
    // The editor takes the sheets built last (laid out once, here).
    void ShowSheets();
    // The editor shows an empty page while a run builds the sheets.
    void ShowEmptySheet();
    void ShowDocument(QTextDocument *document);
    // The status band says when labels' texts do not fit them, and how many.
    void ShowFit();
    // After letting events run: false when the window is going or the program ends.
    bool StillHere() const;

    // Title band.
    QLabel *imgFolderName = nullptr;
    QLabel *lblFolderName = nullptr;
    QLabel *picFolder = nullptr;
    QLabel *lblMailingLabel2 = nullptr;
    // Type.
    QGroupBox *fraTipo = nullptr;
    QListWidget *lstLabelType = nullptr;
    QToolButton *cmdTypeNew = nullptr;
    QToolButton *cmdTypeModify = nullptr;
    QToolButton *cmdTypeDelete = nullptr;
    QLabel *lblMailingLabelInfo = nullptr;
    QLineEdit *txtSx = nullptr;
    QLineEdit *txtDx = nullptr;
    QLineEdit *txtTop = nullptr;
    QLineEdit *txtBottom = nullptr;
    QLineEdit *txtFontSize = nullptr;
    // Options and sample label.
    QCheckBox *chkMailingLabelUCaseForce = nullptr;
    QCheckBox *chkMailingLabelBorder = nullptr;
    QCheckBox *chkMailingLabelTitle = nullptr;
    QCheckBox *chkMailingLabelCompany = nullptr;
    QLabel *picEtichetta = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *LblCompany = nullptr;
    QLabel *lblLastName = nullptr;
    QLabel *lblFirstName = nullptr;
    QLabel *lblAddress = nullptr;
    QLabel *lblZipCode = nullptr;
    QLabel *lblCity = nullptr;
    QLabel *lblProvince = nullptr;
    // Scope, start cell, commands.
    QRadioButton *optSelection[4] = {};
    QLineEdit *txtStartRow = nullptr;
    QLineEdit *txtStartCol = nullptr;
    QPushButton *cmdMerge = nullptr;
    QPushButton *cmdPreview = nullptr;
    LabelSheetEdit *TerObj = nullptr;

    std::unique_ptr<LabelSheetDocument> m_sheets;
    QTextCharFormat m_textFormat;      // "Arial" at the chosen size: what the labels are set in
    QList<LabelContact> m_contacts;    // the contacts of the current run
    bool m_running = false;
    bool m_settingMargins = false;
    bool m_fillingList = false;
    int m_rowAtPress = -1;   // the chosen row when the mouse went down on the list
    qint64 m_cutShown = 0;   // labels the status band says do not fit
};
