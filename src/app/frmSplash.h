// The window shown while the program starts: the artwork, a loading notice and the version.
// Start-up shows it and unloads it once the main window exists; it takes no input.
#pragma once
#include "platform/ui/Form.h"

class QLabel;

class frmSplash : public Form
{
    Q_OBJECT

public:
    frmSplash();

protected:
    void Form_Load() override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_image = nullptr;
    QLabel *m_lblLoading = nullptr;
    QLabel *m_lblVersion = nullptr;
};
