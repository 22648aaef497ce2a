// "Test email non corrette": the contacts of a scope whose stored e-mail address fails the
// program's address rules or the SMTP client's check, one entry per contact. A click shows
// every holder of the address; a double click opens one in the contact card to correct it.
#pragma once
#include "transfer/ContactCleaningWindow.h"

class frmContactCheckEmail : public ContactCleaningWindow
{
    Q_OBJECT

public:
    frmContactCheckEmail();

    // The stop request: False at load and at each start; "Interrompi" and closing set it.
    bool blnCheckEmailStopped = false;

    void CheckEmail();

protected:
    bool &StopFlag() override { return blnCheckEmailStopped; }
    QString OpenProcedure() const override { return QStringLiteral("lvwItem2_DblClick"); }

private:
    void cmdStart_Click();
};
