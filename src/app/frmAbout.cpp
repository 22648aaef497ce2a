#include "app/frmAbout.h"

frmAbout::frmAbout()
    : Form(QStringLiteral("frmAbout"))
{
}

void frmAbout::Form_Load() {}
