// "Stampa contatti": the contact list's print range and print options, handed to the list by
// SetValues; previews, prints, opens the page setup and the printer dialog. Modal, and always
// opens with its defaults.
#pragma once
#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmContactPrint : public Form
{
    Q_OBJECT

public:
    frmContactPrint();

    // Hands the range, the options and the page setup to the contact list's print settings.
    void SetValues();

    // A page box's text as a page number: rounded to a whole number, halves to even; a text
    // that is not a number or beyond the range of a page number counts as 1.
    static int PageBoxValue(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Option1_Click(int index);
    void Text1_KeyUp(int index);
    void cmdPreview_Click();
    void cmdSetup_Click();
    void cmdPrinter_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    // The print command: false when the run failed (its box shown) or no printer was chosen.
    bool PrintGrid();

    QRadioButton *Option1[4] = {};
    QLineEdit *Text1[2] = {};
    QCheckBox *Check1[7] = {};
    QPushButton *m_cmdPreview = nullptr;
    QPushButton *m_cmdSetup = nullptr;
    QPushButton *m_cmdPrinter = nullptr;
    QPushButton *m_cmdPrint = nullptr;
    QPushButton *m_cmdClose = nullptr;
    bool m_placed = false;
};
