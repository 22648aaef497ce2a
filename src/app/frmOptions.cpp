#include "app/frmOptions.h"

frmOptions::frmOptions()
    : Form(QStringLiteral("frmOptions"))
{
}

void frmOptions::Form_Load() {}
