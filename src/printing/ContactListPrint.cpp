/*
 * Holds the contact list's print state for the run: one settings object, made on first use, and
 * the page the preview last set. ApplyPageSetup copies the [printer] globals at the moment it is
 * called, so later changes to them reach the settings only through another call.
 */
#include "printing/ContactListPrint.h"

#include "settings/modQuorvantaSettings.h"
#include "common/NumberText.h"

namespace {
int g_previewPage = 0;
}

SpreadPrintSettings &ContactListPrint::Settings()
{
    static SpreadPrintSettings settings;
    return settings;
}

double ContactListPrint::MarginTwips(const QString &centimetres)
{
    // 566.93 is close to the twips in a centimetre (1440 / 2.54).
    return NumberText::LeadingValue(centimetres) * 566.93;
}

void ContactListPrint::ApplyPageSetup(SpreadPrintSettings &settings)
{
    settings.orientation = gstrPrintOrientation == QLatin1String("1") ? 2 : 1;
    settings.marginTop = MarginTwips(gstrPrintMarginTop);
    settings.marginBottom = MarginTwips(gstrPrintMarginBottom);
    settings.marginLeft = MarginTwips(gstrPrintMarginLeft);
    settings.marginRight = MarginTwips(gstrPrintMarginRight);
    settings.header = gstrPrintHeader;
    settings.footer = gstrPrintFooter;
    settings.firstPageNumber = gstrPrintFirstPageNumber;
}

void ContactListPrint::SetPreviewPage(int page)
{
    g_previewPage = page;
}

int ContactListPrint::PreviewPage()
{
    return g_previewPage;
}

int ContactListPrint::CurrentPage()
{
    return g_previewPage > 0 ? g_previewPage : 1;
}
