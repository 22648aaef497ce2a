/*
 * A fixed-size window with a two-column lookup list whose rows open a card. The constructor builds
 * the list and four buttons and wires them. Form_Load restores the sort column from an int the
 * caller passes by pointer and fills the list. Nuovo, Modifica and a double-click call ShowCard
 * with 0 or the current row's id. Elimina asks first, calls DeleteRow, then refills. Modifica and
 * Elimina are enabled only while a row is current. The shared int lets a window opened later with
 * the same pointer start on the column last clicked.
 */
#include "contacts/ui/LookupListWindow.h"

#include "common/ui/ListViewItems.h"
#include "contacts/ui/LookupDialogs.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

// sortColumn may be null: the column then starts at 0 and clicks are not remembered.
LookupListWindow::LookupListWindow(const Table &table, int *sortColumn)
    : Form(table.form), m_table(table), m_sortColumn(sortColumn)
{
    setWindowTitle(table.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lvwItem = new QTreeWidget(this);
    ShownStartDelegate::Install(lvwItem);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    // The filter records where the mouse was released, so the double-click handler can check it.
    lvwItem->viewport()->installEventFilter(this);
    cmdNew = LookupDialogs::PictureButton(QStringLiteral("cmdNew"), QStringLiteral("Nuovo"), this, QStyle::SP_FileIcon);
    cmdProperties = LookupDialogs::PictureButton(QStringLiteral("cmdProperties"), QStringLiteral("Modifica"), this,
                                                 QStyle::SP_FileDialogDetailedView);
    cmdDelete = LookupDialogs::PictureButton(QStringLiteral("cmdDelete"), QStringLiteral("Elimina"), this, QStyle::SP_TrashIcon);
    cmdClose = LookupDialogs::PictureButton(QStringLiteral("cmdClose"), QStringLiteral("Chiudi"), this);
    // These two stay disabled until MakeLvwContents finds a current row.
    cmdProperties->setEnabled(false);
    cmdDelete->setEnabled(false);
    setCancelButton(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvwItem);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {cmdNew, cmdProperties, cmdDelete, cmdClose})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // The size comes from the table's twips, grown to sizeHint when the layout needs more.
    setFixedSize(QSize(TwipsToPixels(table.twips.width()), TwipsToPixels(table.twips.height())).expandedTo(sizeHint()));

    m_sorting.attach(lvwItem);
    // Runs after the sorting's own handler: the column it has just taken is kept for the run.
    connect(lvwItem->header(), &QHeaderView::sectionClicked, this, [this] {
        if (m_sortColumn)
            *m_sortColumn = m_sorting.column;
    });
    connect(cmdNew, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdNew_Click"), [this] { OpenCard(false); }); });
    connect(cmdProperties, &QPushButton::clicked, this, [this] {
        Guarded(QStringLiteral("cmdProperties_Click"), [this] { OpenCard(true); });
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(lvwItem, &QTreeWidget::itemDoubleClicked, this, [this] { lvwItem_DblClick(); });
}

void LookupListWindow::Form_Load()
{
    // Every load restores only the column. Order and sorting start over, so a reopened window
    // shows archive order until a header click.
    m_sorting.column = m_sortColumn ? *m_sortColumn : 0;
    m_sorting.order = Qt::AscendingOrder;
    m_sorting.on = false;
    lvwItem->clear();
    lvwItem->setColumnCount(2);
    lvwItem->setHeaderLabels({m_table.column0, m_table.column1});
    lvwItem->setColumnWidth(0, TwipsToPixels(2000));
    lvwItem->setColumnWidth(1, TwipsToPixels(5000));
    MakeLvwContents();
}

void LookupListWindow::MakeLvwContents()
{
    lvwItem->clear();
    const bool filled = Guarded(QStringLiteral("MakeLvwContents"), [this] {
        ArchiveConnection cn;
        ArchiveQuery q(cn, m_table.fillSql);
        while (q.next()) {
            auto *item = LookupListSorting::NewItem(lvwItem);
            item->setText(0, q.value(1).toString());
            // Column 2 may be NULL; its cell is then empty.
            item->setText(1, q.isNull(2) ? QString() : q.value(2).toString());
            // The key suffix comes from the table, so each window's keys have their own ending.
            SetItemKey(item, QString::number(q.value(0).toLongLong()) + m_table.keySuffix);
            // Every row gets the same table tag; lvwItem_DblClick opens only items carrying it.
            SetItemTag(item, 0, m_table.tag);
        }
    });
    // A failed read skips re-sorting, the current row and the button states.
    if (!filled)
        return;
    m_sorting.apply(lvwItem);
    if (lvwItem->topLevelItemCount() > 0)
        lvwItem->setCurrentItem(lvwItem->topLevelItem(0));
    const bool selected = selectedItem() != nullptr;
    cmdProperties->setEnabled(selected);
    cmdDelete->setEnabled(selected);
}

QTreeWidgetItem *LookupListWindow::selectedItem() const
{
    return lvwItem->currentItem();
}

void LookupListWindow::OpenCard(bool editing)
{
    // A new card gets id 0. Editing needs a current item, whose id comes from its key.
    ShowCard(editing, editing ? ItemKeyId(selectedItem()) : 0);
}

bool LookupListWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The point is in viewport coordinates, the ones itemAt expects.
    if (watched == lvwItem->viewport() && event->type() == QEvent::MouseButtonRelease)
        m_lastRelease = static_cast<QMouseEvent *>(event)->position().toPoint();
    // The event is passed on, not consumed, so the list still handles the release.
    return Form::eventFilter(watched, event);
}

// The row test uses the point eventFilter recorded at the last release, not the signal's item.
void LookupListWindow::lvwItem_DblClick()
{
    // Only a double-click on a row opens it; empty space does nothing.
    if (!lvwItem->itemAt(m_lastRelease) || !selectedItem() || ItemTag(selectedItem()).toString() != m_table.tag)
        return;
    // The wait cursor covers the checks inside Guarded and is released before the card opens.
    WaitCursor wait;
    Guarded(QStringLiteral("lvwItem_DblClick"), [this, &wait] {
        wait.release();
        OpenCard(true);
    });
}

// Here every item may be deleted.
bool LookupListWindow::MayDelete(QTreeWidgetItem *)
{
    return true;
}

void LookupListWindow::cmdDelete_Click()
{
    QTreeWidgetItem *item = selectedItem();
    if (!item || !MayDelete(item))
        return;
    // Every box names this window: a list kept on top would hide a box under it.
    if (!LookupDialogs::AskDelete(item->text(0), this))
        return;
    // The id is read before MakeLvwContents clears the list. A false result keeps the rows and
    // shows the table's cannotDelete text, owned by this window.
    if (DeleteRow(ItemKeyId(item)))
        MakeLvwContents();
    else
        MsgBox(m_table.cannotDelete, vbOKOnly, QString(), this);
}
