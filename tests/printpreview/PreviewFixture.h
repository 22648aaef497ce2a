// The preview's and page setup's printing tests: a main window on an archive whose contact list
// shows three narrow columns and as many rows as the test asks, the list's print settings and
// the program printer put back after each test, and the PDF a print run writes, read back with
// poppler's pdfinfo and pdftotext.
#pragma once
#include "../app/MainWindowFixture.h"
#include "contacts/ui/frmContactList.h"
#include "platform/IniFile.h"
#include "platform/ProgramPrinter.h"
#include "printing/ContactListPrint.h"
#include "printing/SpreadPrintLayout.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest/QTest>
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

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;   // millimetres from the page's top-left corner
};

struct PdfPage {
    double widthMm = 0;
    double heightMm = 0;
    QList<Word> words;
    // The words of one line (their tops within 1 mm of the first word's), left to right.
    QList<Word> lineOf(const QString &text) const
    {
        QList<Word> line;
        for (const Word &w : words) {
            if (w.text == text) {
                for (const Word &other : words) {
                    if (qAbs(other.yMin - w.yMin) < 1.0)
                        line << other;
                }
                break;
            }
        }
        std::sort(line.begin(), line.end(), [](const Word &a, const Word &b) { return a.xMin < b.xMin; });
        return line;
    }
};

inline QString Run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Page size: 595.276 x 841.89 pts (A4)" and the page count.
inline QString PdfInfo(const QString &pdf)
{
    return Run(QStringLiteral("pdfinfo"), {pdf});
}

// The first page's size in points, from pdfinfo's "Page size: 842 x 595 pts (A4)".
inline QSizeF PdfPagePoints(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(PdfInfo(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

inline int PdfPageCount(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfInfo(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Every page's size and words with their boxes, from `pdftotext -bbox`.
inline QList<PdfPage> PdfWords(const QString &pdf)
{
    constexpr double kMmPerPoint = 25.4 / 72.0;
    QList<PdfPage> pages;
    QXmlStreamReader xml(Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto mm = [&](const char *name) { return a.value(QLatin1String(name)).toDouble() * kMmPerPoint; };
        if (xml.name() == QLatin1String("page")) {
            pages.append({mm("width"), mm("height"), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const double xMin = mm("xMin"), yMin = mm("yMin"), xMax = mm("xMax"), yMax = mm("yMax");
            pages.last().words.append({xml.readElementText(), xMin, yMin, xMax, yMax});
        }
    }
    return pages;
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
