// The task list's commands on its selected tasks that leave the program: the XML export with
// its style sheet, and the printed report in the print preview.
#include "tasks/frmTaskList.h"

#include "common/ui/ListViewItems.h"
#include "platform/ErrorReport.h"
#include "platform/FileReplace.h"
#include "platform/IdList.h"
#include "platform/ProgramDir.h"
#include "platform/QvError.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/TaskXmlExport.h"
#include "tasks/rptTasks.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTreeWidget>

// Stores the selected task keys in m_idList, the list that XMLExport reads. An empty selection
// gives a warning and stops before any file is written or offered.
void frmTaskList::ExportTask()
{
    try {
        m_idList = SelectedItemKeys();
        if (m_idList.isEmpty()) {
            MsgBox(QStringLiteral("Selezionare le attività da esportare."), vbExclamation);
            return;
        }
        // XMLExport hands TaskXmlExport::Build a callback that calls DoEvents, so events can be
        // handled while it runs. If the window is destroyed in the meantime, the QPointer turns
        // null and the members are left untouched.
        QPointer<frmTaskList> self(this);
        const qint32 count = XMLExport();
        // Nothing written (no task left, or a failure already told): there is no file of this
        // export to offer, and an earlier one must not pass for it.
        if (!self || count == 0)
            return;
        // The count is shown only after a name was chosen and both copies were made. A cancelled
        // dialog or a reported failure shows nothing more.
        if (XMLfileSaveAs())
            MsgBox(QStringLiteral("Attività esportate: ") + QString::number(count), vbInformation);
    } catch (...) {
        ReportError(QStringLiteral("ExportTask"), CurrentErrorDescription(std::current_exception()));
    }
}

// Builds the XML for the ids in m_idList and writes it to the fixed export file in the program
// directory. Returns the number of tasks written. A result of 0 means either that no task was
// found or that the error was already reported.
qint32 frmTaskList::XMLExport()
{
    WaitCursor wait;
    TaskXmlExport::Document doc;
    try {
        doc = TaskXmlExport::Build(ParseIdList(m_idList), [] { DoEvents(); });
    } catch (...) {
        // The wait state ends before the error report appears.
        wait.release();
        ReportError(QStringLiteral("XMLExport"), CurrentErrorDescription(std::current_exception()));
        return 0;
    }
    // With no task rows nothing is persisted, so the file already in the program directory stays
    // as it was.
    if (doc.count == 0)
        return 0;
    try {
        // XMLfileSaveAs copies the export from this fixed path, so the save dialog always comes
        // after this write.
        TaskXmlExport::PersistXML(doc.text, ProgramFile(TaskXmlExport::FileName()));
    } catch (...) {
        wait.release();
        ReportError(QStringLiteral("PersistXML"), CurrentErrorDescription(std::current_exception()));
        return 0;
    }
    return doc.count;
}

// Returns false on a cancelled dialog, on a blank name or after a reported failure. Otherwise the
// exported file ends up under the chosen name, with the style sheet beside it.
bool frmTaskList::XMLfileSaveAs()
{
    try {
        const std::optional<QString> chosen = CommonDialog::ShowSave(
            QStringLiteral("Salva attività..."), QStringLiteral("Attività (*.xml) |*.xml"), QString(), QString(), this);
        if (!chosen || chosen->trimmed().isEmpty())
            return false;
        const QString document = ProgramFile(TaskXmlExport::FileName());
        // When the chosen name is the program's own export file, the copy is skipped and the file
        // is left in place.
        if (!SameFile(document, *chosen))
            TaskXmlExport::CopyReplacing(document, *chosen);
        // Under the name the document refers to, which a browser looks for letter by letter.
        const QString styleSheet = QFileInfo(*chosen).absoluteDir().filePath(TaskXmlExport::StyleSheetReference());
        // The style sheet is copied even when the document copy was skipped, so it always sits in
        // the chosen folder.
        TaskXmlExport::CopyReplacing(ProgramFile(TaskXmlExport::StyleSheetName()), styleSheet);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("XMLfileSaveAs"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmTaskList::PrintTasks()
{
    Guarded(QStringLiteral("PrintTasks"), [this] {
        // PrepareTaskReport reads the ids from m_idList, so they must be stored first.
        m_idList = SelectedItemKeys();
        if (m_idList.isEmpty()) {
            MsgBox(QStringLiteral("Selezionare le attività da stampare."), vbExclamation);
            return;
        }
        if (!PrepareTaskReport())
            return;
        // The paint callback holds its own copy of the pointer, so this report stays alive for the
        // preview even if a later PrepareTaskReport replaces m_report.
        const std::shared_ptr<rptTasks> report = m_report;
        PrintPreview::Show(QStringLiteral("Report Attività"), [report](QPrinter *printer) { report->Paint(printer); },
                           this);
    });
}

// Loads the rows for the ids in m_idList and titles the report after the selected folder node. For
// a folder shown as "Casa" the title is "Attività - Casa". m_report is replaced only once the
// report is complete. On any failure the error is shown and false is returned.
bool frmTaskList::PrepareTaskReport()
{
    try {
        QTreeWidgetItem *node = SelectedNode();
        if (!node)
            throw QvError(QStringLiteral("Nessuna cartella selezionata."));
        auto report = std::make_shared<rptTasks>();
        report->rows = rptTasks::Load(ParseIdList(m_idList));
        report->Title = QStringLiteral("Attività - ") + node->text(0);
        m_report = report;
        return true;
    } catch (...) {
        MsgBox(QStringLiteral("Errore nella preparazione del report di stampa attività: ")
                   + CurrentErrorDescription(std::current_exception()),
               vbCritical);
        return false;
    }
}
