#include "contacts/ui/LookupPicker.h"

#include "common/ui/modCommonWindows.h"
#include "contacts/ui/LookupListSorting.h"
#include "contacts/ui/frmContact.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QTreeWidgetItem *LookupPicker::NewRow()
{
    return LookupListSorting::NewItem(lvwItem);
}

LookupPicker::LookupPicker(const Spec &spec)
    : Form(spec.name), m_spec(spec)
{
    setWindowTitle(spec.caption);
    const Qt::WindowFlags frame = spec.toolWindow ? Qt::Tool : Qt::Dialog;
    setWindowFlags(frame | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    lvwItem = new QTreeWidget(this);
    ShownStartDelegate::Install(lvwItem);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    lvwItem->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwItem->header()->setSectionsClickable(true);
    int width = 0;
    for (const Column &column : spec.columns)
        width += column.twips;
    lvwItem->setMinimumSize(TwipsToPixels(width + 500), TwipsToPixels(3600));
    // Esc closes the picker even while the list has the focus.
    lvwItem->installEventFilter(this);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdReset = new QPushButton(QStringLiteral("Annulla"), this);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    setCancelButton(cmdReset);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdReset);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvwItem, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    // Qt reports a double click only over a row: one on the empty part of the list does nothing.
    connect(lvwItem, &QTreeWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    connect(lvwItem->header(), &QHeaderView::sectionClicked, this, [this](int column) { lvwItem_ColumnClick(column); });
}

void LookupPicker::Form_Load()
{
    modCommon::SetTopMostWindow(this, true);
    MakeLvwColumns();
    MakeLvwContents();
    if (lvwItem->topLevelItemCount() == 0) {
        MsgBox(m_spec.emptyMessage, vbOKOnly, QStringLiteral("Quorvanta"));
        cmdOK->setEnabled(false);
    }
}

// Over the card that asked for it, where the eye already is; the window manager would put a tool
// window in a corner of the screen. Tied to the card, it stays above it and answers wherever the
// card does, also over a modal dialog that the card stands over (Opzioni).
void LookupPicker::showEvent(QShowEvent *event)
{
    QWidget *card = Forms::isLoaded(QStringLiteral("frmContact")) ? Forms::get<frmContact>() : nullptr;
    if (!m_placed) {
        m_placed = true;
        DialogPlacement::CentreOn(this, card);
    }
    DialogPlacement::TieTo(this, card);
    Form::showEvent(event);
}

void LookupPicker::MakeLvwColumns()
{
    lvwItem->clear();
    QStringList captions;
    for (const Column &column : m_spec.columns)
        captions << column.caption;
    lvwItem->setColumnCount(int(captions.size()));
    lvwItem->setHeaderLabels(captions);
    for (int i = 0; i < captions.size(); ++i)
        lvwItem->setColumnWidth(i, TwipsToPixels(m_spec.columns[i].twips));
}

void LookupPicker::MakeLvwContents()
{
    lvwItem->clear();
    try {
        ArchiveConnection cn;
        ArchiveQuery record(cn, m_spec.query);
        while (record.next())
            AddRow(record);
        if (lvwItem->topLevelItemCount() > 0)
            lvwItem->setCurrentItem(lvwItem->topLevelItem(0));
        AfterFill();
    } catch (...) {
        ReportError(m_spec.fillProcedure, CurrentErrorDescription(std::current_exception()));
    }
}

void LookupPicker::cmdOK_Click()
{
    const QList<QTreeWidgetItem *> selected = lvwItem->selectedItems();
    // Without a chosen row nothing is written and the picker stays open for a choice.
    if (selected.isEmpty())
        return;
    const bool written = Guarded(QStringLiteral("cmdOK"), [&] {
        // A card closed meanwhile is not opened again just to receive the choice.
        if (Forms::isLoaded(QStringLiteral("frmContact")))
            WriteChoice(Forms::get<frmContact>(), selected.first());
    });
    if (written)
        Unload();
}

void LookupPicker::cmdReset_Click()
{
    Unload();
}

void LookupPicker::lvwItem_ColumnClick(int column)
{
    if (column == LastSortColumn())
        m_descending = !m_descending;
    lvwItem->sortItems(column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    lvwItem->header()->setSortIndicatorShown(true);
    lvwItem->header()->setSortIndicator(column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    LastSortColumn() = column;
}

bool LookupPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvwItem && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        cmdReset_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}
