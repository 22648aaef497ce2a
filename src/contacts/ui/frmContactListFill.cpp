// The contact list's filling: columns from the settings, the rows of the current filter, the
// caption, the count in the status band, the sort and the tool bar's source combo.
#include "contacts/ui/frmContactList.h"

#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactGrid.h"
#include "contacts/ui/ContactListModel.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"
#include "settings/modQuorvantaArchive.h"
#include "settings/modQuorvantaSettings.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QHeaderView>

void frmContactList::Status(const QString &text)
{
    if (MainShell())
        MainShell()->SetSectionStatusText(this, text);
}

void frmContactList::SetFilter()
{
    WaitCursor wait;
    try {
        MakeColumns();
        if (!gobjViewFilter)
            throw QvError(QStringLiteral("Il filtro dei contatti non è stato creato"));
        const cViewFilter &filter = *gobjViewFilter;
        // The list's rows without order and limit: the grid counts them and reads its pages in
        // its own order; with the limit on it holds the newest of them.
        MakeLvwContentsErr(ContactQuery::ContactListRows(filter),
                           gblnMaxContactResultsOn ? qMax<qint64>(glngMaxContactResults, 0) : -1);
        if (!filter.FilterOn)
            setWindowTitle(QStringLiteral("Elenco contatti - senza filtro"));
        else if (filter.SQLcontactFilter.text.size() >= 40)
            setWindowTitle(QStringLiteral("Elenco contatti - filtro applicato"));
        else
            setWindowTitle(QStringLiteral("Elenco contatti - nessun filtro applicato"));
        if (m_sortColumn >= 0)
            SortGrid(m_sortColumn, m_lastSortAscending);
        Status(QStringLiteral("Contatti: ") + QString::number(m_model->rowCount()));
        LoadContactCboFilter();
    } catch (...) {
        wait.release();
        ReportError(QStringLiteral("SetFilter"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContactList::MakeColumns(bool quiet)
{
    try {
        m_settings = ContactColumns::Settings::Read();
        m_widths.clear();
        for (const QString &name : std::as_const(m_settings.names))
            m_widths.append(ReadColumnWidth(name, quiet));
        // A resize only applies the widths again; the columns themselves change with a reload.
        if (!quiet && m_model->columnCount() != m_settings.names.size()) {
            QList<ContactListModel::Column> columns = m_model->Columns();
            columns.resize(m_settings.names.size());
            m_model->SetColumns(columns);
        }
        ApplyColumnWidths();
    } catch (...) {
        if (!quiet)
            MsgBox(QStringLiteral("Error in MakeColumns: ") + CurrentErrorDescription(std::current_exception()));
    }
}

int frmContactList::ReadColumnWidth(const QString &fieldName, bool quiet)
{
    return ContactColumns::ReadColumnWidth(fieldName, m_settings.allNames, m_settings.widths, quiet);
}

void frmContactList::ApplyColumnWidths()
{
    QHeaderView *header = fpSpread1->horizontalHeader();
    const int columns = qMin<int>(m_model->columnCount(), int(m_widths.size()));
    for (int c = 0; c < columns; ++c)
        header->resizeSection(c, m_widths.at(c));
}

void frmContactList::MakeLvwContentsErr(const SqlCondition &rows, qint64 limit)
{
    Status(QStringLiteral("Caricamento contatti in corso..."));
    try {
        const QStringList &names = m_settings.names;
        const QStringList &captions = m_settings.descriptions;
        bool extraCaption = false;
        for (const QString &caption : captions)
            extraCaption = extraCaption || caption.left(5).toLower() == QLatin1String("extra");
        const QString extraNames = extraCaption ? modQuorvanta::ReadExtraFields() : QString();

        // Only names the archive knows as fields of the list reach the statement; a column of
        // any other name stays empty and is reported once the rows are in.
        QList<ContactListModel::Column> columns;
        QStringList unknown;
        for (qsizetype i = 0; i < names.size(); ++i) {
            ContactListModel::Column column;
            column.caption = ContactColumns::HeaderCaption(captions.value(i), extraNames);
            if (const std::optional<QString> field = ContactColumns::ContactField(names.at(i)))
                column.field = *field;
            else
                unknown << names.at(i);
            columns.append(column);
        }
        DrawingLock lock(fpSpread1);
        m_model->SetColumns(columns);
        m_model->Load(rows, limit);
        ApplyColumnWidths();
        // The rows are read as the grid shows them; the count is what a full load would reach.
        Status(QStringLiteral("Caricamento contatti in corso... - ") + QString::number(m_model->rowCount()));
        if (!unknown.isEmpty())
            throw QvError(QStringLiteral("Campo sconosciuto nell'elenco dei contatti: ") + unknown.join(QStringLiteral(", ")));
    } catch (...) {
        ReportError(QStringLiteral("MakeLvwContentsErr"), CurrentErrorDescription(std::current_exception()));
        Status(QStringLiteral("Quorvanta"));
    }
}

void frmContactList::LoadContactCboFilter()
{
    try {
        if (!MainShell() || !gobjViewFilter)
            return;
        CommandBarTool *combo = MainShell()->ActiveBar21()->tool(QStringLiteral("barStandard"), QStringLiteral("miContactCboFilter"));
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT contactSourceID, name FROM tab_contactSource ORDER BY name"));
        combo->clear();
        combo->addItem(QString(), -1);
        while (q.next()) {
            const int id = q.value(0).toInt();
            combo->addItem(ShownStart(q.value(1).toString()), id);
            // By id, so that two sources of one name each show as themselves.
            if (id == gobjViewFilter->ContactSourceFilter)
                combo->setSelectedIndex(combo->count() - 1);
        }
    } catch (...) {
        ReportError(QStringLiteral("LoadContactCboFilter"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContactList::HeaderClick(int column)
{
    Guarded(QStringLiteral("fpSpread1_Click"), [&] {
        WaitCursor wait;
        SortGrid(column, m_nextSortAscending);
        m_nextSortAscending = !m_nextSortAscending;
    });
}

void frmContactList::SortGrid(int column, bool ascending)
{
    m_model->SortBy(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_sortColumn = column;
    m_lastSortAscending = ascending;
}

void frmContactList::ContactColumnsOrderAsc()
{
    m_nextSortAscending = true;
    if (m_menuColumn >= 0)
        HeaderClick(m_menuColumn);
}

void frmContactList::ContactColumnsOrderDesc()
{
    m_nextSortAscending = false;
    if (m_menuColumn >= 0)
        HeaderClick(m_menuColumn);
}
