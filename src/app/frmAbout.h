// "Informazioni su Quorvanta": the product's artwork, name, version and build, and the credit of
// the HTML source-editing component. Shown modally; OK, Enter and Esc close it.
#pragma once
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

class frmAbout : public Form
{
    Q_OBJECT

public:
    frmAbout();

    // The component's notice line under the Scintilla credit.
    static QString ScintillaNotice();

protected:
    void Form_Load() override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_picIcon = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblScintilla = nullptr;
    QLabel *m_lblProductBuild = nullptr;
    QPushButton *m_cmdOK = nullptr;
};
