// "Selezione destinatari": fills the composer's To field with the tokens the send command
// understands (the current filter, a mailing list, one archived address). It stays on top and
// writes straight into the open composer; it keeps nothing of its own.
#pragma once
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class frmEmailRecipients : public Form
{
    Q_OBJECT

public:
    frmEmailRecipients();

    // Shows the picker modeless, or brings the open one forward.
    static frmEmailRecipients *Open();

    void cmdInsertFilter_Click();
    void cmdInsertMailingList_Click();
    void cmdInsertEmail_Click();

protected:
    void Form_Load() override;

private:
    // Appends a token to the open composer's To field; without a composer there is nowhere to write.
    void AppendToken(const QString &token);

    QComboBox *cboMailingList = nullptr;
    QLineEdit *txtEmail = nullptr;
    QPushButton *cmdInsertFilter = nullptr;
    QPushButton *cmdInsertMailingList = nullptr;
    QPushButton *cmdInsertEmail = nullptr;
    QPushButton *cmdClose = nullptr;
};
