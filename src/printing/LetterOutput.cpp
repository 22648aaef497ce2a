#include "printing/LetterOutput.h"

#include "platform/FileWrite.h"
#include "platform/QvError.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextLayout>
#include <QTextOption>

namespace {

// Qt lays a document out in fixed-point units that run out at about 33.5 million device pixels
// (some 2,400 A4 pages at the printer's 1200 dpi): past that, positions wrap round and the pages
// come out empty. Every line must then stand at or after its block's top and end within the
// document's height.
bool LaidOutWhole(const QTextDocument &doc)
{
    const qreal height = doc.documentLayout()->documentSize().height();
    if (height <= 0)
        return false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const qreal top = layout->position().y();
        if (top < 0)
            return false;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.y() < 0 || top + line.y() + line.height() > height)
                return false;
        }
    }
    return true;
}

} // namespace

std::unique_ptr<QTextDocument> LetterOutput::ForOutput(const QTextDocument &letters)
{
    std::unique_ptr<QTextDocument> doc = JoinedCopy(&letters);
    // As on screen: a run of megabytes without a blank, laid out on pages at word boundaries,
    // takes minutes (51 s for 4 MB); wrapped anywhere, two seconds.
    if (HasLongRun(doc->toPlainText())) {
        QTextOption option = doc->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAnywhere);
        doc->setDefaultTextOption(option);
    }
    const QTextBlock last = doc->lastBlock();
    const QTextBlock previous = last.previous();
    if (previous.isValid() && last.text().trimmed().isEmpty()
        && (previous.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)) {
        QTextCursor cut(previous);
        cut.movePosition(QTextCursor::EndOfBlock);
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        QTextBlockFormat format = previous.blockFormat();
        format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysAfter);
        cut.setBlockFormat(format);
    }
    return doc;
}

void LetterOutput::Paint(const QTextDocument &letters, QPrinter *printer)
{
    std::unique_ptr<QTextDocument> doc = ForOutput(letters);
    // Laid out on the printer itself, so that fonts keep their sizes in points.
    doc->documentLayout()->setPaintDevice(printer);
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    doc->setPageSize(page.size());
    const int pages = doc->pageCount();
    if (!LaidOutWhole(*doc))
        throw QvError(QStringLiteral("Impossibile stampare le lettere: il documento è troppo lungo per essere impaginato."));
    QPainter painter(printer);
    if (!painter.isActive())
        throw QvError(QStringLiteral("La stampante non è disponibile."));
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            printer->newPage();
        painter.save();
        const QRectF shown(0, i * page.height(), page.width(), page.height());
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

void LetterOutput::SaveOdt(const QTextDocument &letters, const QString &path)
{
    // The file keeps every letter's page break, the last one's too: what is added after the
    // letters in a word processor starts on a page of its own.
    // The ODF writer closes its device when done, before the file could be put in place: the
    // file is made in memory first.
    QBuffer odt;
    odt.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&odt, "odf");
    if (!writer.write(JoinedCopy(&letters).get()))
        throw QvError(QStringLiteral("Impossibile preparare il documento."));
    WriteWholeFile(path, odt.data());
}
