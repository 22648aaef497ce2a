#include "mail/compose/frmEmail.h"

void frmEmail::SendMail()
{
}

void frmEmail::chkEmailInterval_Click()
{
}

void frmEmail::chkBcc_Click()
{
}
