// The globals of the program above the records, put back between tests: the main window and its
// global objects, the SMTP password, the contact card's last source, the label sheet, the
// contact list's print settings and the program printer's PDF file.
#include "ProgramState.h"

#include "app/SmtpPassword.h"
#include "app/modQuorvanta.h"
#include "contacts/ui/frmContact.h"
#include "platform/ui/ProgramPrinter.h"
#include "printing/ContactListPrint.h"
#include "printing/LabelSheetState.h"

#include <QPrinter>

void ResetWholeProgramState()
{
    // The records' globals (settings, archive values) go back with the main window's.
    modQuorvanta::ResetGlobals();
    SmtpPassword::Reset();
    glngLastContactSourceID = 0;
    LabelSheetState::Reset();
    // The list's print settings live for the run, and the program printer keeps the PDF file a
    // test chose: both start afresh.
    ContactListPrint::Settings() = SpreadPrintSettings();
    ContactListPrint::SetPreviewPage(0);
    ProgramPrinter::Get().setOutputFileName(QString());
}
