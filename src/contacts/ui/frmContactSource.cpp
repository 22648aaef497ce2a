#include "contacts/ui/frmContactSource.h"

#include "common/ListViewItems.h"
#include "common/modCommon.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContactSourceEdit.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton *Button(const QString &name, const QString &caption, QWidget *parent, QStyle::StandardPixmap icon = QStyle::SP_CustomBase)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (icon != QStyle::SP_CustomBase)
        button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

} // namespace

frmContactSource::frmContactSource()
    : Form(QStringLiteral("frmContactSource"))
{
    setWindowTitle(QStringLiteral("Fonte contatti"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lvwItem = new QTreeWidget(this);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    cmdNew = Button(QStringLiteral("cmdNew"), QStringLiteral("Nuovo"), this, QStyle::SP_FileIcon);
    cmdProperties = Button(QStringLiteral("cmdProperties"), QStringLiteral("Modifica"), this, QStyle::SP_FileDialogDetailedView);
    cmdDelete = Button(QStringLiteral("cmdDelete"), QStringLiteral("Elimina"), this, QStyle::SP_TrashIcon);
    cmdClose = Button(QStringLiteral("cmdClose"), QStringLiteral("Chiudi"), this);
    cmdProperties->setEnabled(false);
    cmdDelete->setEnabled(false);
    setCancelButton(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvwItem);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {cmdNew, cmdProperties, cmdDelete, cmdClose})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    resize(TwipsToPixels(7600), TwipsToPixels(4200));
    setFixedSize(sizeHint().expandedTo(size()));

    m_sorting.attach(lvwItem);
    connect(cmdNew, &QPushButton::clicked, this, [this] { ShowEditor(false); });
    connect(cmdProperties, &QPushButton::clicked, this, [this] { ShowEditor(true); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(lvwItem, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        lvwItem_DblClick(lvwItem->visualItemRect(item).center());
    });
}

void frmContactSource::Form_Load()
{
    modCommon::SetTopMostWindow(this, true);
    setOptionsEnabled(false);
    lvwItem->clear();
    lvwItem->setColumnCount(2);
    lvwItem->setHeaderLabels({QStringLiteral("nome"), QStringLiteral("descrizione")});
    lvwItem->setColumnWidth(0, TwipsToPixels(2000));
    lvwItem->setColumnWidth(1, TwipsToPixels(5000));
    MakeLvwContents();
}

void frmContactSource::Form_Unload()
{
    setOptionsEnabled(true);
}

void frmContactSource::setOptionsEnabled(bool enabled)
{
    if (Form *options = Forms::find(QStringLiteral("frmOptions")))
        options->setEnabled(enabled);
}

void frmContactSource::MakeLvwContents()
{
    lvwItem->clear();
    const bool filled = Guarded(QStringLiteral("MakeLvwContents"), [this] {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT contactSourceID, name, description FROM tab_contactSource"));
        while (q.next()) {
            auto *item = LookupListSorting::NewItem(lvwItem);
            item->setText(0, q.value(1).toString());
            item->setText(1, q.isNull(2) ? QString() : q.value(2).toString());
            SetItemKey(item, QString::number(q.value(0).toLongLong()) + QStringLiteral(" ContactSourceID"));
            SetItemTag(item, 0, QStringLiteral("ContactSource"));
        }
    });
    if (!filled)
        return;
    m_sorting.apply(lvwItem);
    if (lvwItem->topLevelItemCount() > 0)
        lvwItem->setCurrentItem(lvwItem->topLevelItem(0));
    const bool selected = selectedItem() != nullptr;
    cmdProperties->setEnabled(selected);
    cmdDelete->setEnabled(selected);
}

QTreeWidgetItem *frmContactSource::selectedItem() const
{
    return lvwItem->currentItem();
}

void frmContactSource::ShowEditor(bool editing)
{
    gobjViewFilter->EditingMode = editing;
    Forms::get<frmContactSourceEdit>()->ShowModal();
}

void frmContactSource::lvwItem_DblClick(const QPoint &at)
{
    // Only a double-click on an item opens it; empty space does nothing.
    if (!lvwItem->itemAt(at) || !selectedItem() || ItemTag(selectedItem()).toString() != QLatin1String("ContactSource"))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowEditor(true);
}

void frmContactSource::cmdDelete_Click()
{
    QTreeWidgetItem *item = selectedItem();
    if (!item)
        return;
    const qint64 id = ItemKeyId(item);
    // Contacts whose source is gone would drop out of every list built on the filter's join, so
    // a source still in use is refused before anything is asked.
    qint64 contacts = 0;
    if (!Guarded(QStringLiteral("cmdDelete_Click"), [&] { contacts = ContactsOfSource(id); }))
        return;
    if (contacts > 0) {
        const bool one = contacts == 1;
        MsgBox(QStringLiteral("Impossibile cancellare la fonte '") + item->text(0) + QStringLiteral("': è indicata da ")
                   + QString::number(contacts) + (one ? QStringLiteral(" contatto.") : QStringLiteral(" contatti."))
                   + QStringLiteral("\r\nAssegnare un'altra fonte a ")
                   + (one ? QStringLiteral("questo contatto") : QStringLiteral("questi contatti"))
                   + QStringLiteral(" prima di cancellarla."),
               vbExclamation, QString(), this);
        return;
    }
    // Every box names this window: the list stays on top, and a box under it could not be seen.
    // An unused source takes nothing with it, so one question is enough.
    if (MsgBox(QStringLiteral("Vuoi cancellare dal sistema  '") + item->text(0) + QStringLiteral("' ? "),
               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma eliminazione "), this)
        != vbYes)
        return;
    if (DeleteContactSource(id))
        MakeLvwContents();
    else
        MsgBox(QStringLiteral("Impossibile cancellare la fonte contatti"), vbOKOnly, QString(), this);
}

qint64 frmContactSource::ContactsOfSource(qint64 id)
{
    ArchiveConnection cn;
    ArchiveQuery used(cn, QStringLiteral("SELECT COUNT(*) FROM tab_contact WHERE contactSourceID = ?"), {id});
    return used.next() ? used.value(0).toLongLong() : 0;
}

bool frmContactSource::DeleteContactSource(qint64 id)
{
    return Guarded(QStringLiteral("DeleteContactSource"), [id] {
        ArchiveConnection cn;
        // Never a source that a contact names, whatever happened since the check.
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactSource WHERE contactSourceID = ? "
                                       "AND NOT EXISTS (SELECT 1 FROM tab_contact WHERE contactSourceID = ?)"),
                    {id, id});
    });
}
