#include "app/frmSplash.h"

// The window shown while the program starts.
frmSplash::frmSplash()
    : Form(QStringLiteral("frmSplash"))
{
}

void frmSplash::Form_Load() {}
