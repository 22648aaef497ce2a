// The field dialog of the text import: which contact field the import grid's active column
// fills, or that the column is not imported. It writes the field key into the column's header
// tag and the field's caption into its header text.
#pragma once
#include "platform/ui/Form.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class frmContactImportSelection : public Form
{
    Q_OBJECT

public:
    frmContactImportSelection();

    static const QString FieldKeys;
    static const QString FieldCaptions;

    void cmdOK_Click();

protected:
    void Form_Load() override;

private:
    QStringList m_keys;
    QStringList m_captions;
    QLabel *lblDetail = nullptr;
    QComboBox *cboDestinationField = nullptr;
    QCheckBox *chkInclude = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
    int m_column = 0;
};
