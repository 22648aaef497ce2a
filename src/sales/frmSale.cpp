#include "sales/frmSale.h"

frmSale::frmSale()
    : Form(QStringLiteral("frmSale"))
{
    setWindowTitle(QStringLiteral("Gestione Vendita"));
}

void frmSale::Form_Load()
{
}
