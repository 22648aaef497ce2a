/*
 * Runs python3 with openpyxl on the file and turns its JSON output into rows of strings: first the
 * sheet names, then each row of the first sheet.
 */
#include "XlsxSheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

QList<QStringList> XlsxSheet::Read(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import openpyxl,sys,json\n"
                                                       "from openpyxl.utils.escape import unescape\n"
                                                       "wb=openpyxl.load_workbook(sys.argv[1],read_only=True)\n"
                                                       "rows=[wb.sheetnames]\n"
                                                       "for r in wb.worksheets[0].iter_rows(values_only=True):\n"
                                                       "    rows.append(['' if v is None else unescape(str(v)) for v in r])\n"
                                                       "print(json.dumps(rows))"),
                  path});
    // A run longer than 120 s or a non-zero exit gives the single row "python3: " followed by the
    // error output.
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        return {{QStringLiteral("python3: ") + QString::fromUtf8(python.readAllStandardError())}};
    QList<QStringList> rows;
    // Output that is not a JSON array yields no rows, and every cell is a string because the
    // script applies str().
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}
