#include "printing/ContactListPrintDocument.h"

#include "contacts/ui/frmContactList.h"
#include "platform/Forms.h"
#include "platform/ProgramPrinter.h"
#include "transfer/SpreadRowSource.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QTableView>
#include <algorithm>

namespace {
// Screen pixels print at 15 twips each, as the list's widths are kept.
constexpr double kMmPerPixel = 15.0 * 25.4 / 1440.0;

// The list's grid as it shows: the shown columns in their order on screen, cells as displayed.
class GridRows : public SpreadRowSource
{
public:
    explicit GridRows(QTableView *grid)
        : m_grid(grid)
    {
        const QHeaderView *header = grid->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                m_columns.append(logical);
        }
    }
    QList<int> columns() const { return m_columns; }

    int spreadRowCount() const override { return m_grid ? m_grid->model()->rowCount() : 0; }
    int spreadColumnCount() const override { return int(m_columns.size()); }
    QString spreadCell(int row, int column) const override
    {
        if (!m_grid)
            return QString();
        const QAbstractItemModel *model = m_grid->model();
        return model->data(model->index(row - 1, m_columns.at(column - 1))).toString();
    }
    QString spreadCaption(int column) const override
    {
        return m_grid ? m_grid->model()->headerData(m_columns.at(column - 1), Qt::Horizontal).toString() : QString();
    }

private:
    QPointer<QTableView> m_grid;
    QList<int> m_columns;
};
} // namespace

ContactListPrintDocument::ContactListPrintDocument()
{
    QTableView *grid = Forms::get<frmContactList>()->Grid();
    auto rows = std::make_unique<GridRows>(grid);
    for (int logical : rows->columns())
        m_widthsMm.append(grid->horizontalHeader()->sectionSize(logical) * kMmPerPixel);
    m_rows = std::move(rows);
}

ContactListPrintDocument::~ContactListPrintDocument() = default;

SpreadPrintEngine ContactListPrintDocument::Engine(const SpreadPrintSettings &settings) const
{
    return SpreadPrintEngine(*m_rows, m_widthsMm, settings, ProgramPrinter::Get().pageLayout().pageSize());
}

void ContactListPrintDocument::ReadSelectedBlock(SpreadPrintSettings &settings)
{
    const QTableView *grid = Forms::get<frmContactList>()->Grid();
    int first = 0;
    int last = -1;
    for (const QItemSelectionRange &range : grid->selectionModel()->selection()) {
        first = last < first ? range.top() : std::min(first, range.top());
        last = std::max(last, range.bottom());
    }
    if (last < first && grid->currentIndex().isValid())
        first = last = grid->currentIndex().row();
    settings.blockCol1 = 0;
    settings.blockCol2 = 0;
    settings.blockRow1 = first + 1;
    settings.blockRow2 = last + 1;
}
