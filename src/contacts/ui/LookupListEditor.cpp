/*
 * A dialog that edits one lookup table in place. The constructor builds the list, the buttons and
 * the text row. Form_Load centres the dialog and fills the list through MakeLvwContents. Insert
 * and delete run the table's SQL at once, then refill the list. m_table supplies every query,
 * caption and procedure name. m_sorting keeps a header sort across the refills. Subclasses veto
 * inserts through AcceptInsert and may add buttons to the text row with pictureButton.
 */
#include "contacts/ui/LookupListEditor.h"

#include "common/ui/ListViewItems.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

LookupListEditor::LookupListEditor(const Table &table)
    : Form(table.form)
    , m_table(table)
{
    setWindowTitle(table.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lvwItem = new QTreeWidget(this);
    ShownStartDelegate::Install(lvwItem);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    cmdDelete = new QPushButton(QStringLiteral("Elimina"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    setCancelButton(cmdClose);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto *hint = new QLabel(QStringLiteral("Inserisci un nuovo elemento scrivendolo nella casella sottostante e premendo il relativo pulsante"), this);
    hint->setWordWrap(true);
    m_text = new QLineEdit(this);
    // Only the text box takes its object name from the table; every other widget's name is fixed.
    m_text->setObjectName(table.textBox);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvwItem);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    layout->addWidget(line);
    layout->addWidget(hint);
    // The row is kept in a member so that pictureButton can append buttons to the right of the
    // text box, both the insert button below and any a subclass adds.
    m_textRow = new QHBoxLayout;
    m_textRow->addWidget(m_text, 1);
    layout->addLayout(m_textRow);
    // This must follow the creation of m_textRow, because pictureButton adds the button to it.
    QPushButton *cmdOK = pictureButton(QStringLiteral("cmdOK"), QStringLiteral("Inserisci un nuovo elemento"), QStyle::SP_FileDialogNewFolder);
    // A fixed border: the window is not resized.
    setFixedSize(layout->sizeHint().expandedTo(QSize(TwipsToPixels(3600), TwipsToPixels(4800))));

    // The sort is attached once; each refill re-applies it through m_sorting.apply.
    m_sorting.attach(lvwItem);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

QPushButton *LookupListEditor::pictureButton(const QString &name, const QString &tooltip, int icon)
{
    auto *button = new QPushButton(this);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    m_textRow->addWidget(button);
    return button;
}

void LookupListEditor::Form_Load()
{
    DialogPlacement::CentreOn(this, Forms::find(QStringLiteral("frmOptions")));
    lvwItem->clear();
    lvwItem->setColumnCount(1);
    lvwItem->setHeaderLabels({m_table.column});
    lvwItem->setColumnWidth(0, TwipsToPixels(2800));
    MakeLvwContents();
    // The list was cleared before the read, so the warning also appears when the read failed
    // inside Guarded.
    if (lvwItem->topLevelItemCount() == 0)
        MsgBox(m_table.emptyWarning, vbOKOnly);
}

void LookupListEditor::MakeLvwContents()
{
    // The list is cleared outside Guarded, so a failed read leaves an empty list, not the old
    // rows.
    lvwItem->clear();
    Guarded(QStringLiteral("MakeLvwContents"), [this] {
        ArchiveConnection cn;
        ArchiveQuery q(cn, m_table.fillSql);
        while (q.next()) {
            // Column 0 of fillSql is the id and column 1 the text. Items from NewItem sort by text
            // without regard to case.
            auto *item = LookupListSorting::NewItem(lvwItem);
            item->setText(0, q.value(1).toString());
            SetItemKey(item, QString::number(q.value(0).toLongLong()) + QStringLiteral(" ID"));
        }
    });
    // Rows arrive in archive order. apply sorts them again only after a header click has turned
    // sorting on.
    m_sorting.apply(lvwItem);
    // Making the first row current gives Elimina a target without a click.
    if (lvwItem->topLevelItemCount() > 0)
        lvwItem->setCurrentItem(lvwItem->topLevelItem(0));
}

QTreeWidgetItem *LookupListEditor::selectedItem() const
{
    return lvwItem->currentItem();
}

void LookupListEditor::cmdOK_Click()
{
    const QString text = m_text->text();
    // Only the test is trimmed. "   " is refused, while " abc " is inserted as typed, spaces
    // included.
    if (text.trimmed().isEmpty()) {
        MsgBox(m_table.emptyTextWarning, vbExclamation);
        return;
    }
    if (!AcceptInsert(text))
        return;
    // insertSql takes the typed text as its only bound value.
    const bool added = Guarded(m_table.addName, [this, &text] {
        ArchiveConnection cn;
        ArchiveExec(cn, m_table.insertSql, {text});
    });
    // When Guarded returns false, the text stays in the box and the list is not refilled.
    if (!added)
        return;
    m_text->clear();
    MakeLvwContents();
}

void LookupListEditor::cmdDelete_Click()
{
    QTreeWidgetItem *item = selectedItem();
    // With no current item, for example on an empty list, the button does nothing.
    if (!item)
        return;
    if (MsgBox(QStringLiteral("Vuoi cancellare dal sistema  '") + item->text(0) + QStringLiteral("' ? "),
               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma eliminazione "))
        != vbYes)
        return;
    // The id is read before the refill, because MakeLvwContents clears the list and with it this
    // item.
    const qint64 id = ItemKeyId(item);
    const bool deleted = Guarded(m_table.deleteName, [this, id] {
        ArchiveConnection cn;
        ArchiveExec(cn, m_table.deleteSql, {id});
    });
    // On failure the list keeps its rows and a critical box follows.
    if (deleted)
        MakeLvwContents();
    else
        MsgBox(QStringLiteral("Impossibile cancellare l'elemento"), vbCritical);
}
