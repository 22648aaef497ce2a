// The contact list's printing as the print dialog and the preview share it: the print settings
// held by the list from one hand-over to the next, the page setup of the eight [printer]
// globals, and the preview's current page.
//
//     ContactListPrint::ApplyPageSetup(ContactListPrint::Settings());   // the preview's activation
//     SpreadPrintEngine engine = ...;  // see ContactListPrintDocument
#pragma once
#include "printing/SpreadPrintSettings.h"

#include <QString>

namespace ContactListPrint {

// The list's print settings: the defaults until the print dialog first hands its choices over,
// then those choices (and the page setup last applied) until the next hand-over. They last
// for the program's run.
SpreadPrintSettings &Settings();

// The page setup of the globals into `settings`: orientation 2 when gstrPrintOrientation is "1"
// (else 1), the four margins as MarginTwips, header, footer and first page number unchanged.
void ApplyPageSetup(SpreadPrintSettings &settings);

// A margin typed in centimetres, in twips: the number at the start of the text ("." as the
// decimal point; 0 when there is none) × 566.93. "1,5" gives 566.93, "2.5" 1417.325.
double MarginTwips(const QString &centimetres);

// The page that "Pagina corrente" prints: the preview sets it while it is open and puts 0 back
// when it closes; 0 (no preview) prints page 1.
void SetPreviewPage(int page);
int PreviewPage();
// The page a print run of "Pagina corrente" prints: the preview's page, or 1 without one.
int CurrentPage();

} // namespace ContactListPrint
