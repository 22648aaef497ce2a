/*
 * Runs the poppler command-line tools as child processes. The constructor parses pdftotext -bbox
 * output once into page sizes and words, which words, texts and find then filter; render calls
 * pdftoppm anew on each request. All coordinates are converted from points to millimetres.
 */
#include "PdfPages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {
// A point is 1/72 inch, so 72 pt is 25.4 mm; an A4 width of 595 pt gives about 209.9 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

QByteArray run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(program, arguments);
    // A timeout after 60 s, a crash or a nonzero exit code all count as failure, reported with the
    // tool's stderr and an empty output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
        return QByteArray();
    }
    return process.readAllStandardOutput();
}
} // namespace

PdfPages::PdfPages(const QString &path)
    : m_path(path)
{
    // pdftotext -bbox writes XHTML: <page width height> holding <word xMin yMin xMax yMax>text</word>.
    const QByteArray html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}, &m_error);
    if (!m_error.isEmpty())
        return;
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto value = [&a](const char *name) { return a.value(QLatin1String(name)).toDouble() * kMmPerPoint; };
        if (xml.name() == QLatin1String("page")) {
            m_sizes.append(QSizeF(value("width"), value("height")));
        } else if (xml.name() == QLatin1String("word")) {
            Word word;
            // Each word follows its page element, so the count of pages read so far is the 1-based
            // number of the page the word is on.
            word.page = int(m_sizes.size());
            word.box = QRectF(QPointF(value("xMin"), value("yMin")), QPointF(value("xMax"), value("yMax")));
            word.text = xml.readElementText();
            m_words.append(word);
        }
    }
    // A parse error is reported like a tool failure, so isValid turns false, though what was read
    // before the error is kept.
    if (xml.hasError())
        m_error = QStringLiteral("pdftotext: ") + xml.errorString();
}

QList<PdfPages::Word> PdfPages::words(int page) const
{
    QList<Word> out;
    for (const Word &word : m_words) {
        if (word.page == page)
            out.append(word);
    }
    return out;
}

QStringList PdfPages::texts(int page) const
{
    QStringList out;
    for (const Word &word : words(page))
        out.append(word.text);
    return out;
}

PdfPages::Word PdfPages::find(int page, const QString &text) const
{
    for (const Word &word : m_words) {
        if (word.page == page && word.text == text)
            return word;
    }
    // With no match, a default Word comes back: page 0, empty text and a null box.
    return Word();
}

QImage PdfPages::render(int page, int dpi) const
{
    QTemporaryDir dir;
    QString error;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), m_path, prefix},
        &error);
    // With -singlefile, pdftoppm writes prefix plus .png with no page suffix; if the tool fails, a
    // null image is returned.
    return error.isEmpty() ? QImage(prefix + QStringLiteral(".png")) : QImage();
}
