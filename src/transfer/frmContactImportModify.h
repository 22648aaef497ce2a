// Replacing or clearing text in the import grid's clicked column, in the selected rows or in
// every data row. Stays open for further changes until closed.
#pragma once
#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmContactImportModify : public Form
{
    Q_OBJECT

public:
    frmContactImportModify();

    void ModifyField();
    void ClearField();

protected:
    void Form_Load() override;

private:
    // Runs change on the column's cell of each target row.
    void ForEachTarget(const char *procedure, const std::function<QString(const QString &)> &change);

    QLabel *lblDetail = nullptr;
    QLineEdit *txtReplaceFrom = nullptr;
    QLineEdit *txtReplaceWith = nullptr;
    QRadioButton *optTarget[2] = {};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdClose = nullptr;
};
