// "Combinatore telefonico": dials a contact's number on the serial modem so that the user can
// pick up the handset. The contact card fills txtNumber and shows the window modeless.
#pragma once
#include "platform/ui/Form.h"

#include <memory>

class ModemDialer;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPhoneDialer : public Form
{
    Q_OBJECT

public:
    frmPhoneDialer();
    ~frmPhoneDialer() override;

    // The number to dial; the card sets it, the user may edit it, dialling rewrites it cleaned.
    QLineEdit *txtNumber = nullptr;

    // Dashes, slashes, blanks and underscores go; the outside-line prefix comes first, with a
    // comma so that the modem pauses for the line, unless the number already holds a comma.
    static QString CleanNumber(const QString &number, const QString &prefix);

    // One call from opening the port to hanging up.
    void Dial(const QString &number);

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cmdDial_Click();
    void CancelButton_Click();
    void cmdClose_Click();

    std::shared_ptr<ModemDialer> m_modem;
    // Esc or the close box during a call: the window goes once the line is hung up.
    bool m_closeAfterCall = false;
    bool m_dialling = false;

    QLabel *lblStatus = nullptr;
    QPushButton *cmdDial = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *cmdClose = nullptr;
};
