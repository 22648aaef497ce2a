// "Selezione avanzata": ticks, in the mailbox's remote list, every row whose sender, recipients
// or subject contains the typed text (letter case significant). Ticks accumulate over searches.
#pragma once
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

class frmPop3Advanced : public Form
{
    Q_OBJECT

public:
    frmPop3Advanced();

    void CheckSelected();
    void cmdOK_Click();

private:
    QLineEdit *txtFilter = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
};
