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
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Qt lays a document out in fixed-point units that run out at about 33.5 million device pixels
// (some 2,400 A4 pages at the printer's 1200 dpi): past that, positions wrap round and the pages
// come out empty. Every line must then stand at or after its block's top and end within the
// document's height. The blocks are laid out one after the other as they are checked, so that a
// document too long is found out where it first goes wrong, not after all of it is laid out.
bool LaidOutWhole(const QTextDocument &doc)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    qreal bottom = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        const qreal top = lines->position().y();
        if (top < 0)
            return false;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            if (line.y() < 0)
                return false;
            bottom = std::max(bottom, top + line.y() + line.height());
        }
    }
    const qreal height = layout->documentSize().height();
    return height > 0 && bottom <= height;
}

const char *const kTooLong = "Impossibile stampare le lettere: il documento è troppo lungo per essere impaginato.";

// Lays a document out on the printer's pages.
void LayOutOn(QTextDocument &doc, QPrinter *printer)
{
    // Laid out on the printer itself, so that fonts keep their sizes in points.
    doc.documentLayout()->setPaintDevice(printer);
    doc.setPageSize(printer->pageLayout().paintRectPixels(printer->resolution()).size());
}

// Where each letter starts and ends: a letter ends with its page break, the last one with the
// document.
QList<std::pair<int, int>> LetterRanges(const QTextDocument &doc)
{
    QList<std::pair<int, int>> letters;
    int start = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const bool last = !block.next().isValid();
        if (last || (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)) {
            letters.append({start, block.position() + block.length() - 1});
            start = block.position() + block.length();
        }
    }
    return letters;
}

// The letters first to last - 1 of doc as a document of their own, laid out as doc is. Each
// letter starts a page, so the pages are those these letters have in doc.
std::unique_ptr<QTextDocument> LettersApart(QTextDocument &doc, const QList<std::pair<int, int>> &letters, qsizetype first,
                                            qsizetype last, QPrinter *printer)
{
    auto part = std::make_unique<QTextDocument>();
    part->setDefaultFont(doc.defaultFont());
    part->setDefaultTextOption(doc.defaultTextOption());
    part->setDocumentMargin(doc.documentMargin());
    part->setIndentWidth(doc.indentWidth());
    QTextCursor range(&doc);
    range.setPosition(letters.at(first).first);
    range.setPosition(letters.at(last - 1).second, QTextCursor::KeepAnchor);
    const QTextDocumentFragment copy(range);
    QTextCursor caret(part.get());
    caret.beginEditBlock();
    caret.insertFragment(copy);
    // The copy's first paragraph joined the empty one there, which kept its own format; and the
    // last letter's page break would add an empty page.
    QTextCursor(part->begin()).setBlockFormat(doc.findBlock(letters.at(first).first).blockFormat());
    QTextBlockFormat end = part->lastBlock().blockFormat();
    end.setPageBreakPolicy(end.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysAfter);
    QTextCursor(part->lastBlock()).setBlockFormat(end);
    caret.endEditBlock();
    LayOutOn(*part, printer);
    return part;
}

// Splits the letters first to last - 1, which do not lay out whole together, in halves until
// each group does; throws when one letter alone does not.
void LayOutInGroups(QTextDocument &doc, const QList<std::pair<int, int>> &letters, qsizetype first, qsizetype last,
                    QPrinter *printer, std::vector<std::unique_ptr<QTextDocument>> &groups)
{
    if (last - first == 1)
        throw QvError(QString::fromUtf8(kTooLong));
    const qsizetype middle = first + (last - first) / 2;
    for (const auto &[from, to] : {std::pair{first, middle}, std::pair{middle, last}}) {
        std::unique_ptr<QTextDocument> group = LettersApart(doc, letters, from, to, printer);
        if (LaidOutWhole(*group)) {
            groups.push_back(std::move(group));
        } else {
            group.reset();
            LayOutInGroups(doc, letters, from, to, printer, groups);
        }
    }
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
    LayOutOn(*doc, printer);
    // Too many pages for one layout: the letters are laid out in groups, each on pages of its
    // own. All of it before anything is printed, so that a refusal leaves no half a file.
    std::vector<std::unique_ptr<QTextDocument>> groups;
    if (LaidOutWhole(*doc)) {
        groups.push_back(std::move(doc));
    } else {
        const QList<std::pair<int, int>> ranges = LetterRanges(*doc);
        LayOutInGroups(*doc, ranges, 0, ranges.size(), printer, groups);
        doc.reset();
    }
    QPainter painter(printer);
    if (!painter.isActive())
        throw QvError(QStringLiteral("La stampante non è disponibile."));
    const QSizeF page = groups.front()->pageSize();
    bool firstPage = true;
    for (const std::unique_ptr<QTextDocument> &group : groups) {
        const int pages = group->pageCount();
        for (int i = 0; i < pages; ++i) {
            if (!firstPage)
                printer->newPage();
            firstPage = false;
            painter.save();
            const QRectF shown(0, i * page.height(), page.width(), page.height());
            painter.translate(0, -shown.top());
            painter.setClipRect(shown);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = shown;
            group->documentLayout()->draw(&painter, context);
            painter.restore();
        }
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
