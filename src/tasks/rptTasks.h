// The printed task report: a title, then one block per task (name; start date and priority;
// end date, status and percentage; the plain-text description) and "pagina n di N" at the foot
// of every page, on margins of one inch. A description longer than its two lines makes its
// block grow, and one longer than a page goes on on the next, so nothing of it is cut.
//
//     rptTasks report;
//     report.Title = "Attività - " + folder;
//     report.rows = rptTasks::Load(ids);
//     PrintPreview::Show("Report Attività", [&](QPrinter *p) { report.Paint(p); });
#pragma once
#include <QHash>
#include <QList>
#include <QString>

class QPrinter;

class rptTasks
{
public:
    // A task's values by the name of their column: name, startDate, endDate, priorityName,
    // statusName, percentComplete, descriptionPlainText.
    using Row = QHash<QString, QString>;

    QString Title;
    QList<Row> rows;

    // The tasks with these ids that have a known status and priority, in the archive's order.
    // Throws QvError when the archive fails.
    static QList<Row> Load(const QList<qint64> &ids);

    // Draws every page on the printer; answers the number of pages.
    int Paint(QPrinter *printer) const;
};
