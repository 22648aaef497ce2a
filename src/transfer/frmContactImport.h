// The text import window: a delimited text file loaded into the import grid, one row per line;
// the header cell of each column carries the contact field the column fills (its tag) and the
// field's caption. The user maps columns, tidies rows, looks for rows the archive already holds,
// chooses the contact source and runs the import, which creates one contact per row.
//
// A run or a duplicate search keeps the window's thread: it lets events run every 30 ms, so
// "Interrompi" and Esc reach their flags. Meanwhile the grid and the commands that change it
// are disabled, since a row deleted under a run would be read past the grid's end.
#pragma once
#include "platform/ui/Form.h"
#include "transfer/ArchiveKeySet.h"

#include <QString>

class ArchiveTransaction;
class CommandBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class SpreadGrid;

class frmContactImport : public Form
{
    Q_OBJECT

public:
    frmContactImport();
    ~frmContactImport() override;

    // Shows the window maximized; an open one comes to the front.
    static frmContactImport *Open();

    // The column of the last click, left or right, on a cell or a header (0: none yet, or the
    // row-header column).
    int intSelectedColumn = 0;
    bool blnNewContactSource = true;
    qint64 lngImportContactSourceID = 0;
    bool blnImportStopped = false;
    bool blnDoublesSearchStopped = false;
    bool blnSortAscending = true;

    SpreadGrid *fpSpread1 = nullptr;

    // The field map of the header row: "2,lastName|3,firstName|5,email".
    QString FieldMapText() const;
    void SetStatus(const QString &text);
    QString StatusText() const;
    // True while a run or a duplicate search works.
    bool isWorking() const { return m_working; }

    void SpreadImport();
    void LoadContactSource();
    void SetContactSource(bool newSource);
    qint64 AddContactSource();
    void ParseAndCreate(const QString &fieldMap);

    // Grid tools.
    void ColumnsOrderAsc();
    void ColumnsOrderDesc();
    void OrdinamentoColonna(int column);
    void FieldDeleteCol();
    void FieldDeleteRow();
    void FieldProperty();
    void ExportSelectedToXLS();
    void fpSpread1_Click(int column, int row);
    void fpSpread1_RightClick(int column, int row);

    // Duplicate searches.
    void CheckDoublesEmail();
    void CheckDoublesName();
    bool FindDoubles(const QString &value);
    // The same for a value already upper-cased as a key.
    bool FindDoublesKey(QByteArrayView key);
    // Readies the look-up of a key that FindDoublesKey will soon be asked for.
    void PrefetchDoublesKey(QByteArrayView key) const;

    void ABContactImport_ToolClick(const QString &tool);
    CommandBar *commandBar() const { return ABContactImport; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLayout();
    void buildCommandBar();
    void cmdBrowse_Click();
    void cmdStart_Click();
    void cmdStop_Click();
    void cmdHelp_Click();
    void optContactSource_Click();
    void SetWorking(bool working);
    // The column tools' column, when it names a data column.
    bool HasSelectedDataColumn() const;

    QLineEdit *txtFileName = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QRadioButton *optFileType[3] = {};
    QRadioButton *optContactSource[3] = {};
    QLineEdit *txtContactSource = nullptr;
    QComboBox *cboContactSource = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *cmdClose = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lblFolderName = nullptr;
    CommandBar *ABContactImport = nullptr;

    // The archive keys of the running duplicate search, upper-cased, as UTF-8.
    ArchiveKeySet astrArchiveKeys;
    // The run's transaction, from the new contact source to its end.
    ArchiveTransaction *m_runTransaction = nullptr;
    bool m_working = false;
};
