// The preview's and page setup's printing tests: a main window on an archive whose contact list
// shows three narrow columns and as many rows as the test asks, the list's print settings and
// the program printer put back after each test, and the lines of the PDF a print run writes.
#pragma once
#include "MainWindowFixture.h"
#include "PdfPages.h"
#include "contacts/ui/frmContactList.h"
#include "platform/IniFile.h"
#include "platform/ui/ProgramPrinter.h"
#include "printing/ContactListPrint.h"
#include "printing/SpreadPrintLayout.h"
#include "settings/modQuorvantaSettings.h"

#include <QPageSize>
#include <QPrinter>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>

namespace PreviewTest {

// Rows of an A4 portrait page with the page setup held by the globals.
inline int RowsPerPage()
{
    SpreadPrintSettings settings;
    ContactListPrint::ApplyPageSetup(settings);
    return SpreadPrintLayout(settings, QPageSize(QPageSize::A4), 1000, {20, 20, 20}).rowsPerPage();
}

// Pages of a list of `rows` rows in the three columns, with the page setup held by the globals.
inline int ExpectedPages(int rows)
{
    SpreadPrintSettings settings;
    ContactListPrint::ApplyPageSetup(settings);
    return SpreadPrintLayout(settings, QPageSize(QPageSize::A4), rows, {20, 20, 20}).pageCount();
}

// Runs inside once the modal window that trigger opens has started its loop.
inline void WhileModal(const std::function<void()> &trigger, const std::function<void()> &inside)
{
    QTimer::singleShot(0, inside);
    trigger();
}

// The words of the line on `page` that holds `text` (tops within 1 mm of its top), left to right.
inline QList<PdfPages::Word> LineOf(const PdfPages &pdf, int page, const QString &text)
{
    const PdfPages::Word anchor = pdf.find(page, text);
    QList<PdfPages::Word> line;
    if (anchor.text.isEmpty())
        return line;
    for (const PdfPages::Word &w : pdf.words(page)) {
        if (qAbs(w.box.top() - anchor.box.top()) < 1.0)
            line << w;
    }
    std::sort(line.begin(), line.end(),
              [](const PdfPages::Word &a, const PdfPages::Word &b) { return a.box.left() < b.box.left(); });
    return line;
}

} // namespace PreviewTest

// A main window whose contact list shows last name, first name and city, the list's print
// settings at their defaults, and every print run going to a PDF file of the test's directory.
struct PreviewFixture : MainWindowFixture
{
    PreviewFixture()
    {
        exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
        for (const auto &[key, value] : {std::pair{"contactColumnsFieldNames", "lastName|firstName|city"},
                                         std::pair{"contactColumnsFieldDescriptions", "Cognome|Nome|Città"},
                                         std::pair{"contactColumnsLenght", "60|60|75|75|75"},
                                         std::pair{"contactColumnsFieldAllNames", "contactID|title|lastName|firstName|city"},
                                         std::pair{"contactColumnsFieldAllDescriptions", "Codice|Titolo|Cognome|Nome|Città"}})
            IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QLatin1String(key), QString::fromUtf8(value));
        // The page setup a fresh settings file gives.
        for (QString *margin : {&gstrPrintOrientation, &gstrPrintMarginTop, &gstrPrintMarginBottom, &gstrPrintMarginLeft,
                                &gstrPrintMarginRight})
            *margin = QStringLiteral("0");
        gstrPrintFirstPageNumber = QStringLiteral("1");
        ContactListPrint::Settings() = SpreadPrintSettings();
        ContactListPrint::SetPreviewPage(0);
    }

    ~PreviewFixture()
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ContactListPrint::Settings() = SpreadPrintSettings();
        ContactListPrint::SetPreviewPage(0);
        QPrinter &printer = ProgramPrinter::Get();
        printer.setOutputFileName(QString());
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    // Contacts "Cognome 1" ... "Cognome n"; the list shows the newest first.
    void addContacts(int n) const
    {
        exec(QStringLiteral("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < ?) "
                            "INSERT INTO tab_contact (contactSourceID, lastName, firstName, city) "
                            "SELECT 1, 'Cognome ' || n, 'Nome', 'Citta' FROM k"),
             {n});
        Forms::get<frmContactList>()->RefreshList();
    }

    // Every print run from now on writes this PDF file.
    QString printToPdf(const QString &name) const
    {
        const QString pdf = dir.file(name);
        QPrinter &printer = ProgramPrinter::Get();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return pdf;
    }
};
