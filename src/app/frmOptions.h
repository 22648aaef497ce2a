#pragma once
#include "platform/Form.h"

class frmOptions : public Form
{
    Q_OBJECT

public:
    frmOptions();

protected:
    void Form_Load() override;
};
