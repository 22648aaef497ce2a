/*
 * Lets the user choose which contact-list columns are shown, in what order and how wide. Form_Load
 * reads the stored settings into m_settings and fills lvwColumns with one checkable entry per
 * field; each entry keeps its field name as key and its width as text in the tag. Selecting an
 * entry updates the buttons and the width box, and typing in the box writes straight back into the
 * selected entry's tag. OK checks the box, collects the ticked entries in list order, writes
 * names, captions and the widths of every known field to the ini file, then has the contact list
 * reapply its filter and closes.
 */
#include "contacts/ui/frmContactColumns.h"

#include "common/ui/ListViewItems.h"
#include "common/NumberText.h"
#include "contacts/ui/frmContactList.h"
#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "platform/QvError.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "settings/modQuorvantaSettings.h"
#include "shell/DialogPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton *Button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

frmContactColumns::frmContactColumns()
    : Form(QStringLiteral("frmContactColumns"))
{
    setWindowTitle(QStringLiteral("Selezione colonne"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblHelp = new QLabel(QStringLiteral("Selezionare le colonne che si desidera visualizzare."), this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lvwColumns = new QTreeWidget(this);
    lvwColumns->setObjectName(QStringLiteral("lvwColumns"));
    lvwColumns->setRootIsDecorated(false);
    lvwColumns->setFixedSize(TwipsToPixels(3600), TwipsToPixels(3900));
    cmdMoveUp = Button(QStringLiteral("cmdMoveUp"), QStringLiteral("Sposta su"), this);
    cmdMoveDown = Button(QStringLiteral("cmdMoveDown"), QStringLiteral("Sposta giù"), this);
    cmdShow = Button(QStringLiteral("cmdShow"), QStringLiteral("Mostra"), this);
    cmdHide = Button(QStringLiteral("cmdHide"), QStringLiteral("Nascondi"), this);
    lblColumnWidth = new QLabel(QStringLiteral("Larghezza colonna:"), this);
    lblColumnWidth->setObjectName(QStringLiteral("lblColumnWidth"));
    txtColumnWidth = new QLineEdit(this);
    txtColumnWidth->setObjectName(QStringLiteral("txtColumnWidth"));
    txtColumnWidth->setMaxLength(4);
    txtColumnWidth->setFixedWidth(TwipsToPixels(800));
    // Digits only, up to four, and the empty text passes too; an emptied box leaves an empty tag,
    // which ReadWidthFromListView cannot read as a number, so it reports the mismatch and counts
    // that width as 0.
    txtColumnWidth->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), txtColumnWidth));
    lblColumnWidth2 = new QLabel(QStringLiteral("unità"), this);
    lblColumnWidth2->setObjectName(QStringLiteral("lblColumnWidth2"));
    cmdOK = Button(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    cmdClose = Button(QStringLiteral("cmdClose"), QStringLiteral("Annulla"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHelp);
    auto *middle = new QHBoxLayout;
    middle->addWidget(lvwColumns);
    auto *side = new QVBoxLayout;
    for (QPushButton *button : {cmdMoveUp, cmdMoveDown, cmdShow, cmdHide})
        side->addWidget(button);
    side->addStretch(1);
    middle->addLayout(side);
    layout->addLayout(middle);
    auto *width = new QHBoxLayout;
    width->addWidget(lblColumnWidth);
    width->addWidget(txtColumnWidth);
    width->addWidget(lblColumnWidth2);
    width->addStretch(1);
    layout->addLayout(width);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both signals lead to the same refresh, so arrow-key moves update the buttons and the width
    // box as clicks do.
    connect(lvwColumns, &QTreeWidget::itemClicked, this, [this] { lvwColumns_ItemClick(); });
    connect(lvwColumns, &QTreeWidget::currentItemChanged, this, [this] { lvwColumns_ItemClick(); });
    connect(txtColumnWidth, &QLineEdit::textChanged, this, [this] { txtColumnWidth_Change(); });
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] { MoveColumnItem(Direction::Up); });
    connect(cmdMoveDown, &QPushButton::clicked, this, [this] { MoveColumnItem(Direction::Down); });
    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdHide, &QPushButton::clicked, this, [this] { cmdHide_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    // The window sees the keys first: Esc closes it from any control, also once OK has
    // disabled both buttons.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
}

bool frmContactColumns::eventFilter(QObject *watched, QEvent *event)
{
    // Swallowing Esc here keeps a child from handling it first; the window closes whichever
    // control has the focus.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        Unload();
        return true;
    }
    return Form::eventFilter(watched, event);
}

// Covers Esc when the window itself has the focus and no child's filter sees the key.
void frmContactColumns::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Unload();
        return;
    }
    Form::keyPressEvent(event);
}

void frmContactColumns::Form_Load()
{
    WaitCursor wait;
    lvwColumns->setColumnCount(1);
    lvwColumns->setHeaderLabels({QString()});
    lvwColumns->header()->setStretchLastSection(true);
    lvwColumns->setHeaderHidden(true);

    // The columns already shown come first, in their stored order; a missing description falls
    // back to the field name.
    m_settings = ContactColumns::Settings::Read();
    for (qsizetype i = 0; i < m_settings.names.size(); ++i) {
        const QString &name = m_settings.names.at(i);
        addEntry(m_settings.descriptions.value(i, name), name, ReadColumnWidth(name), true);
    }
    // Then every known field not yet listed, found by exact caption; e.g. names "A|B" and allNames
    // "A|B|C" give A and B ticked, then C unticked. The name test is case-insensitive, the caption
    // test is not.
    for (qsizetype i = 0; i < m_settings.allNames.size(); ++i) {
        const QString &name = m_settings.allNames.at(i);
        const QString caption = m_settings.allDescriptions.value(i, name);
        if (!lvwColumns->findItems(caption, Qt::MatchExactly).isEmpty())
            continue;
        const bool shown = m_settings.names.contains(name, Qt::CaseInsensitive);
        addEntry(caption, name, ReadColumnWidth(name), shown);
    }
    // Selecting the first entry lets the refresh below set the buttons; with an empty list
    // selectedEntry is null and the refresh does nothing.
    if (lvwColumns->topLevelItemCount() > 0)
        lvwColumns->setCurrentItem(lvwColumns->topLevelItem(0));
    lvwColumns_ItemClick();
}

void frmContactColumns::showEvent(QShowEvent *event)
{
    DialogPlacement::CentreOnMainWindow(this);
    DialogPlacement::TieToMainWindow(this);
    Form::showEvent(event);
}

// A negative at appends the entry; otherwise it is inserted at that row.
QTreeWidgetItem *frmContactColumns::addEntry(const QString &caption, const QString &field, int width, bool shown, int at)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, caption);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, shown ? Qt::Checked : Qt::Unchecked);
    SetItemKey(item, field);
    SetItemTag(item, 0, QString::number(width));
    if (at < 0)
        lvwColumns->addTopLevelItem(item);
    else
        lvwColumns->insertTopLevelItem(at, item);
    return item;
}

// The current item counts only while it is also selected, so every command does nothing once the
// selection has been cleared.
QTreeWidgetItem *frmContactColumns::selectedEntry() const
{
    QTreeWidgetItem *item = lvwColumns->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

int frmContactColumns::ReadColumnWidth(const QString &fieldName)
{
    return ContactColumns::ReadColumnWidth(fieldName, m_settings.allNames, m_settings.widths);
}

// Reads the width from the entries' tags, so edits made in this dialog count; names match in any
// letter case, and a field not in the list gives 0.
int frmContactColumns::ReadWidthFromListView(const QString &fieldName)
{
    for (int i = 0; i < lvwColumns->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwColumns->topLevelItem(i);
        if (ItemKey(item).compare(fieldName, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int width = ItemTag(item).toString().trimmed().toInt(&ok);
        if (!ok) {
            ReportError(QStringLiteral("ReadWidthFromListView"), QStringLiteral("Tipo non corrispondente"));
            return 0;
        }
        return width;
    }
    return 0;
}

// The entry is moved by taking it out and inserting it at its neighbour's row; at the first or
// last row the move does nothing.
void frmContactColumns::MoveColumnItem(Direction direction)
{
    QTreeWidgetItem *item = selectedEntry();
    if (!item)
        return;
    const int from = lvwColumns->indexOfTopLevelItem(item);
    const int to = direction == Direction::Up ? from - 1 : from + 1;
    if (to < 0 || to >= lvwColumns->topLevelItemCount())
        return;
    lvwColumns->takeTopLevelItem(from);
    lvwColumns->insertTopLevelItem(to, item);
    // Making it current again keeps it selected and fires currentItemChanged, so the Up button
    // follows its new row.
    lvwColumns->setCurrentItem(item);
}

void frmContactColumns::lvwColumns_ItemClick()
{
    QTreeWidgetItem *item = selectedEntry();
    if (!item)
        return;
    const bool shown = item->checkState(0) == Qt::Checked;
    cmdHide->setEnabled(shown);
    cmdShow->setEnabled(!shown);
    cmdMoveUp->setEnabled(lvwColumns->indexOfTopLevelItem(item) != 0);
    // Setting the box fires textChanged, which writes the same value back into this entry's tag.
    txtColumnWidth->setText(QString::number(qint64(NumberText::LeadingValue(ItemTag(item).toString()))));
}

void frmContactColumns::txtColumnWidth_Change()
{
    if (QTreeWidgetItem *item = selectedEntry())
        SetItemTag(item, 0, txtColumnWidth->text());
}

void frmContactColumns::cmdShow_Click()
{
    if (QTreeWidgetItem *item = selectedEntry())
        item->setCheckState(0, Qt::Checked);
}

void frmContactColumns::cmdHide_Click()
{
    if (QTreeWidgetItem *item = selectedEntry())
        item->setCheckState(0, Qt::Unchecked);
}

void frmContactColumns::cmdOK_Click()
{
    WaitCursor wait;
    try {
        // Only the width in the box is checked: the one being typed.
        if (NumberText::LeadingValue(txtColumnWidth->text()) > 1000) {
            wait.release();
            MsgBox(QStringLiteral("Campo dimensione colonna troppo grande."), vbExclamation);
            txtColumnWidth->setText(QStringLiteral("200"));
            return;
        }
        QStringList names;
        QStringList captions;
        for (int i = 0; i < lvwColumns->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = lvwColumns->topLevelItem(i);
            if (item->checkState(0) != Qt::Checked)
                continue;
            names << ItemKey(item);
            captions << item->text(0);
        }
        // At least one column must stay visible; the dialog stays open.
        if (names.isEmpty()) {
            wait.release();
            MsgBox(QStringLiteral("Selezionare almeno un campo."), vbExclamation);
            return;
        }
        // The buttons stay disabled while the settings are written, so a second click cannot start
        // another save.
        cmdOK->setEnabled(false);
        cmdClose->setEnabled(false);
        // Every field keeps its width, the hidden ones too.
        QStringList widths;
        // Widths follow the order of allNames, the order ReadColumnWidth receives them in beside
        // m_settings.widths, not the order shown in the list.
        for (const QString &name : std::as_const(m_settings.allNames))
            widths << QString::number(ReadWidthFromListView(name));

        // Each key is written on its own, so a failure on one still lets the others be written;
        // any failure gives a single message.
        bool written = true;
        const std::pair<const char *, QString> keys[] = {
            {"contactColumnsFieldNames", names.join(QLatin1Char('|'))},
            {"contactColumnsFieldDescriptions", captions.join(QLatin1Char('|'))},
            {"contactColumnsLenght", widths.join(QLatin1Char('|'))},
        };
        for (const auto &[key, value] : keys) {
            try {
                IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QLatin1String(key), value);
            } catch (const QvError &) {
                written = false;
            }
        }
        if (!written) {
            wait.release();
            MsgBox(QStringLiteral("Si è verificato un errore nel salvataggio delle opzioni."), vbCritical);
        }
        // The list is refreshed and the dialog closed even after a failed write.
        Forms::get<frmContactList>()->SetFilter();
        wait.release();
        Unload();
    } catch (...) {
        wait.release();
        // Any other failure leaves the dialog open, though with OK and Annulla disabled if it came
        // after they were turned off; Esc still closes it.
        MsgBox(QStringLiteral("Erroro in cmdOK: ") + CurrentErrorDescription(std::current_exception()), vbCritical);
    }
}
