#include "transfer/SpreadTextExport.h"

#include "transfer/SpreadFileWrite.h"

#include <QFile>

namespace {

// Rows are gathered into blocks this large before they are written.
constexpr qsizetype BlockBytes = 1 << 16;

void AppendField(QString &line, const QString &text, QChar separator)
{
    bool quote = false;
    for (const QChar c : text) {
        if (c == separator || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            quote = true;
            break;
        }
    }
    if (!quote) {
        line += text;
        return;
    }
    line += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            line += QLatin1Char('"');
        line += c;
    }
    line += QLatin1Char('"');
}

bool WriteText(const SpreadRowSource &source, QFile &file, QChar separator, const QString &rowEnd)
{
    const int columns = source.spreadColumnCount();
    const int rows = source.spreadRowCount();
    QByteArray block("\xEF\xBB\xBF");
    QString line;
    for (int r = 0; r <= rows; ++r) {
        line.clear();
        for (int c = 1; c <= columns; ++c) {
            if (c > 1)
                line += separator;
            AppendField(line, r == 0 ? source.spreadCaption(c) : source.spreadCell(r, c), separator);
        }
        line += rowEnd;
        block += line.toUtf8();
        if (block.size() >= BlockBytes || r == rows) {
            if (file.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return source.spreadError().isEmpty() && file.flush();
}

} // namespace

bool SpreadExportText(const SpreadRowSource &source, const QString &fileName, QChar separator, const QString &rowEnd)
{
    return SpreadWriteFile(fileName, "txt", [&](QFile &file) { return WriteText(source, file, separator, rowEnd); });
}
