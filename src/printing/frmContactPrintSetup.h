// "Impostazioni di stampa": the page setup of the contact list printing (orientation, margins in
// centimetres, header, footer, first page number), kept in the [printer] section of the settings
// file and in the program's page-setup globals. Modal, from the print dialog and the preview.
#pragma once
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class frmContactPrintSetup : public Form
{
    Q_OBJECT

public:
    frmContactPrintSetup();

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
    void cmdHelp_Click();
    // Sets one global and writes it to [printer]; a key that cannot be written is not reported.
    static void Store(QString &global, const QString &key, const QString &value);

    QRadioButton *porientation[2] = {};
    QLineEdit *txtMarginTop = nullptr;
    QLineEdit *txtmarginLeft = nullptr;
    QLineEdit *txtmarginRight = nullptr;
    QLineEdit *txtMarginBottom = nullptr;
    QLineEdit *txtFirstPageNumber = nullptr;
    QLineEdit *txtHeader = nullptr;
    QLineEdit *txtFooter = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
