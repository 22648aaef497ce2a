// "Esportazione contatti": writes the contact list as the list shows it (rows, order, columns on
// screen) to a delimited text, .xlsx or XML file and reports the result. The rows are read from
// the archive afresh (ContactListRowSource), never from the grid's pages.
#pragma once
#include "platform/ui/Form.h"
#include "transfer/SpreadFileWrite.h"

#include <functional>

class ContactListRowSource;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmContactExport : public Form
{
    Q_OBJECT

public:
    frmContactExport();
    ~frmContactExport() override;

    // Shows the window modeless, or brings it up again.
    static frmContactExport *Open();

    void ExportDelimitedFile();
    void ExportExcelFile();
    void ExportXmlFile();

protected:
    void Form_Load() override;

private:
    void optExportFileType_Click(int index);
    void cmdBrowse_Click();
    void cmdStart_Click();
    // Runs an export on the contact list's rows as the list shows them now, under the hourglass;
    // a list that cannot give them fails with its reason.
    SpreadExportResult ExportList(const std::function<SpreadExportResult(const ContactListRowSource &)> &exportRows) const;

    QLabel *picTitle = nullptr;
    QLabel *lblTitle = nullptr;
    QGroupBox *fraExport = nullptr;
    QLabel *lblExportDescription = nullptr;
    QLineEdit *txtFileName = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QGroupBox *fraType = nullptr;
    QRadioButton *optExportFileType[3] = {};
    QGroupBox *fraTabbedFile = nullptr;
    QRadioButton *optTabbedType[3] = {};
    QLabel *lblResults = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdClose = nullptr;
};
