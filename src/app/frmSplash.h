#pragma once
#include "platform/Form.h"

class frmSplash : public Form
{
    Q_OBJECT

public:
    frmSplash();

protected:
    void Form_Load() override;
};
