/*
 * Builds the window that the duplicate finder and the e-mail check share, and keeps its buttons,
 * pointer and title in step with a run. The constructor lays out the title band, the address list,
 * the scope buttons, Avvia / Interrompi / Chiudi and the holder list from design twips, and wires
 * the clicks. A derived window calls BeginRun, then StartRun for the scope's statement, passes
 * found addresses through AddAddressEntry and ShowFoundEntries, and ends with SetIdle or
 * EndWithError. StopFlag is cleared at load and by BeginRun, and set by Interrompi and by
 * unloading. A click on an address fills the holder list, and a double click on a holder opens its
 * card.
 */
#include "transfer/ContactCleaningWindow.h"

#include "common/ui/ListViewEvents.h"
#include "common/ui/ListViewItems.h"
#include "contacts/ui/frmContact.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"
#include "transfer/AddressHolders.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTreeWidget>

namespace {

// Every cell of each holder row is drawn in this colour.
const QColor kHolderRed(255, 0, 0);

// Makes one of the bottom buttons: all three share the top of 2400 twips and the size of 975 x
// 375, and only the left edge differs. autoDefault is off, so gaining focus does not make the
// button the default one.
QPushButton *Button(QWidget *parent, const char *name, const QString &text, int left)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setGeometry(TwipsRect(left, 2400, 975, 375));
    return button;
}

// Makes a flat report list with no branch decoration and whole-row focus. Uniform row heights let
// the view skip measuring each row, and the ShownStartDelegate is installed on every list made
// here.
QTreeWidget *ReportList(QWidget *parent, const char *name, const QRect &place)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->setGeometry(place);
    ShownStartDelegate::Install(list);
    return list;
}

} // namespace

ContactCleaningWindow::ContactCleaningWindow(const QString &name, const Texts &texts)
    : Form(name), m_texts(texts)
{
    setWindowTitle(texts.caption);

    // The band starts at the full design width of 9015 twips; resizeEvent then keeps it at the
    // window's inner width.
    lblFolderName = new QLabel(texts.loadTitle, this);
    lblFolderName->setObjectName(QStringLiteral("lblFolderName"));
    lblFolderName->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(12);
    font.setBold(true);
    lblFolderName->setFont(font);
    lblFolderName->setAutoFillBackground(true);
    lblFolderName->setStyleSheet(QStringLiteral("color: white; background: #808080;"));
    lblFolderName->setGeometry(TwipsRect(0, 0, 9015, 315));

    lvwItem1 = ReportList(this, "lvwItem1", TwipsRect(0, 600, 3135, 3735));
    lvwItem1->setSelectionMode(QAbstractItemView::SingleSelection);

    fraSelection = new QGroupBox(QStringLiteral("Elementi da comparare"), this);
    fraSelection->setObjectName(QStringLiteral("fraSelection"));
    fraSelection->setGeometry(TwipsRect(3360, 600, 4335, 1695));
    // The order fixes the scope values: button i stands for Scope(i + 1), so the first button is
    // Selected, as ChosenScope reads it back.
    const char *const scopes[] = {"solo i contatti selezionati", "tutti i contatti presenti nel filtro", "tutti i contatti"};
    for (int i = 0; i < 3; ++i) {
        optSelection[i] = new QRadioButton(QString::fromUtf8(scopes[i]), fraSelection);
        optSelection[i]->setObjectName(QStringLiteral("optSelection(%1)").arg(i + 1));
        // The buttons stand 360 twips apart from 480 down, each sized to its own text.
        optSelection[i]->move(TwipsToPixels(240), TwipsToPixels(480 + 360 * i));
        optSelection[i]->adjustSize();
    }
    picSelection = new QLabel(fraSelection);
    picSelection->setObjectName(QStringLiteral("picSelection"));
    picSelection->setGeometry(TwipsRect(3600, 480, 480, 480));

    cmdStart = Button(this, "cmdStart", QStringLiteral("Avvia"), 4560);
    cmdStop = Button(this, "cmdStop", QStringLiteral("Interrompi"), 5640);
    cmdClose = Button(this, "cmdClose", QStringLiteral("Chiudi"), 6720);
    // Design widths fit the font they were drawn with; the row makes room for the one in use.
    FitRowToText({cmdStart, cmdStop, cmdClose}, TwipsToPixels(105));
    setCancelButton(cmdClose);
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });

    lblContactDoubles = new QLabel(texts.heading, this);
    lblContactDoubles->setObjectName(QStringLiteral("lblContactDoubles"));
    lblContactDoubles->setTextFormat(Qt::PlainText);
    lblContactDoubles->setGeometry(TwipsRect(120, 4320, 8895, 255));

    lvwItem2 = ReportList(this, "lvwItem2", TwipsRect(0, 4560, 9015, 1575));
    lvwItem2->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // The address list sorts by its header; a click shows the holders of the selected address.
    m_addressEvents = new ListViewEvents(lvwItem1);
    // Only a left-button release shows holders; other buttons leave the holder list as it is.
    connect(m_addressEvents, &ListViewEvents::mouseUp, this, [this](Qt::MouseButton button, const QModelIndex &) {
        if (button == Qt::LeftButton)
            lvwItem1_Click();
    });
    // The holder list keeps its rows in the order read; its header sorts nothing.
    m_holderEvents = new ListViewEvents(lvwItem2);
    disconnect(lvwItem2->header(), &QHeaderView::sectionClicked, lvwItem2, nullptr);
    lvwItem2->header()->setSectionsClickable(false);
    connect(m_holderEvents, &ListViewEvents::doubleClicked, this, [this] { OpenSelectedHolder(); });

    // The starting size is the caller's design client area, converted from twips.
    resize(TwipsToPixels(texts.designTwips.width()), TwipsToPixels(texts.designTwips.height()));
}

// Returns the scope of the first checked button; with none checked it falls back to Selected.
CleaningScope::Scope ContactCleaningWindow::ChosenScope() const
{
    for (int i = 0; i < 3; ++i) {
        if (optSelection[i]->isChecked())
            return CleaningScope::Scope(i + 1);
    }
    return CleaningScope::Scope::Selected;
}

void ContactCleaningWindow::Form_Load()
{
    // Load resets the window: the stop request cleared, the first scope checked, the columns named
    // and widened, Avvia on and Interrompi off.
    StopFlag() = false;
    optSelection[0]->setChecked(true);
    lvwItem1->setHeaderLabels({QStringLiteral("Email")});
    lvwItem1->setColumnWidth(0, TwipsToPixels(3000));
    lvwItem2->setHeaderLabels({QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Società"),
                               QStringLiteral("Email"), QStringLiteral("Fonte")});
    const int widths[] = {2000, 2000, 2500, 2500, 2000};
    for (int c = 0; c < 5; ++c)
        lvwItem2->setColumnWidth(c, TwipsToPixels(widths[c]));
    cmdStart->setEnabled(true);
    cmdStop->setEnabled(false);
    DialogPlacement::CentreOnMainWindow(this);
}

void ContactCleaningWindow::Form_Unload()
{
    // A run in progress ends at its next contact.
    StopFlag() = true;
}

void ContactCleaningWindow::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // A minimised window is left alone, so the minimum size below is not forced on it.
    if (isMinimized())
        return;
    // A window below 3000 twips wide or 5000 high is enlarged instead of laid out: the width rises
    // to 3000 and a short window jumps to 6000 high, so 4000 x 4500 becomes 4000 x 6000.
    if (width() < TwipsToPixels(3000) || height() < TwipsToPixels(5000)) {
        // The resize comes back here with the new size.
        resize(qMax(width(), TwipsToPixels(3000)), height() < TwipsToPixels(5000) ? TwipsToPixels(6000) : height());
        return;
    }
    // The holder list and its heading keep to the bottom and the address list fills the rest. In
    // twips, a height of 8000 gives holdersTop = 8000 - 1575 - 255 - 40 = 6130, puts the heading
    // at 5875, and makes the address list 6130 - 600 - 255 - 80 = 5195 high.
    const int innerWidth = width() - TwipsToPixels(40);
    lblFolderName->resize(innerWidth, lblFolderName->height());
    const int headingHeight = lblContactDoubles->height();
    const int holdersTop = height() - lvwItem2->height() - headingHeight - TwipsToPixels(40);
    lvwItem2->setGeometry(lvwItem2->x(), holdersTop, innerWidth, lvwItem2->height());
    lblContactDoubles->move(lblContactDoubles->x(), holdersTop - headingHeight);
    // qMax keeps the height from going negative when the holder list reaches up past the address
    // list.
    lvwItem1->resize(lvwItem1->width(), qMax(0, holdersTop - lvwItem1->y() - headingHeight - TwipsToPixels(80)));
}

void ContactCleaningWindow::BeginRun()
{
    StopFlag() = false;
    cmdStart->setEnabled(false);
    cmdStop->setEnabled(true);
    // The holder list is emptied so that holders of an address from an earlier run do not stay
    // shown.
    lvwItem2->clear();
}

void ContactCleaningWindow::SetIdle()
{
    SetBusyPointer(false);
    SetTitle(m_texts.restingTitle);
    cmdStart->setEnabled(true);
    cmdStop->setEnabled(false);
}

void ContactCleaningWindow::SetTitle(const QString &text)
{
    lblFolderName->setText(text);
}

void ContactCleaningWindow::SetBusyPointer(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

std::optional<SqlCondition> ContactCleaningWindow::StartRun(const QString &workingTitle, const QString &noSelection)
{
    SetBusyPointer(true);
    SetTitle(workingTitle);
    // The address list and the pending entries are both emptied, so ShowFoundEntries adds only
    // this run's entries.
    lvwItem1->clear();
    m_found.clear();
    const CleaningScope::Scope scope = ChosenScope();
    QList<qint64> ids;
    if (scope == CleaningScope::Scope::Selected) {
        ids = CleaningScope::SelectedContacts();
        if (ids.isEmpty()) {
            // The pointer is restored before the warning, so the box does not appear under the
            // hourglass.
            SetBusyPointer(false);
            // If the window is destroyed while the box is up, the QPointer reads null and SetIdle
            // is not called on it.
            QPointer<ContactCleaningWindow> self(this);
            MsgBox(noSelection, vbExclamation, QString(), this);
            if (self)
                SetIdle();
            return std::nullopt;
        }
    }
    // ids stay empty for the other scopes, and PairsQuery uses them only for Selected.
    return CleaningScope::PairsQuery(scope, ids);
}

void ContactCleaningWindow::EndWithError(QPointer<ContactCleaningWindow> window, const QString &procedure)
{
    // The description comes from the exception being handled, so this must be called inside a
    // catch block.
    const QString description = CurrentErrorDescription(std::current_exception());
    if (window) {
        // Entries found before the failure still reach the list. The window may have closed during
        // the run, so each use checks the guard, and the guard is checked again after the error
        // box.
        window->ShowFoundEntries();
        window->SetBusyPointer(false);
    }
    ReportError(procedure, description);
    if (window)
        window->SetIdle();
}

QString ContactCleaningWindow::TimeTaken(qint64 milliseconds)
{
    // For example, 1534 ms gives 1.534 seconds, shown with one decimal as "1.5" or "1,5" depending
    // on the locale.
    return QStringLiteral("Tempo impiegato: ") + QLocale().toString(double(milliseconds) / 1000.0, 'f', 1)
           + QStringLiteral(" secondi.");
}

void ContactCleaningWindow::cmdStop_Click()
{
    // Interrompi only raises the flag and swaps the buttons; the run ends when it next reads the
    // flag.
    StopFlag() = true;
    cmdStart->setEnabled(true);
    cmdStop->setEnabled(false);
}

void ContactCleaningWindow::AddAddressEntry(const QString &address)
{
    m_found << address;
}

void ContactCleaningWindow::ShowFoundEntries()
{
    // With nothing found the list is left untouched, so sorting is not toggled needlessly.
    if (m_found.isEmpty())
        return;
    QList<QTreeWidgetItem *> entries;
    entries.reserve(m_found.size());
    for (const QString &address : std::as_const(m_found)) {
        auto *entry = new ListViewItem(QStringList{address});
        SetItemTag(entry, 0, QStringLiteral("contact"));
        entries << entry;
    }
    // The list is cleared after the entries are built, so each address is inserted once.
    m_found.clear();
    // A sorted list would take them one at a time; sorting again once puts them in their places.
    const bool sorted = lvwItem1->isSortingEnabled();
    if (sorted)
        lvwItem1->setSortingEnabled(false);
    lvwItem1->addTopLevelItems(entries);
    if (sorted)
        lvwItem1->setSortingEnabled(true);
}

void ContactCleaningWindow::lvwItem1_Click()
{
    QTreeWidgetItem *entry = lvwItem1->currentItem();
    // Nothing is done unless the current entry is also selected.
    if (!entry || !entry->isSelected())
        return;
    const QString address = entry->text(0);
    // The list is emptied before the read, so a read that fails inside Guarded leaves only the
    // rows added before the failure.
    lvwItem2->clear();
    Guarded(QStringLiteral("lvwItem1_Click"), [&] {
        for (const AddressHolders::Holder &holder : AddressHolders::Read(address)) {
            auto *row = new QTreeWidgetItem(lvwItem2, {holder.lastName, holder.firstName, holder.company, holder.email,
                                                       holder.contactSource});
            // The key is the contactID followed by " ItemID" (42 gives "42 ItemID");
            // OpenSelectedHolder gets the id back through ItemKeyId.
            SetItemKey(row, QString::number(holder.contactID) + QStringLiteral(" ItemID"));
            SetItemTag(row, 0, QStringLiteral("contact"));
            for (int c = 0; c < 5; ++c)
                row->setForeground(c, kHolderRed);
        }
        // This line is reached only when every holder was added; otherwise the heading keeps its
        // earlier text.
        lblContactDoubles->setText(m_texts.holdersOf + ShownStart(address));
    });
}

void ContactCleaningWindow::OpenSelectedHolder()
{
    QTreeWidgetItem *row = lvwItem2->currentItem();
    // When the current row is not selected, the first selected row is used, as extended selection
    // allows.
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem *> selected = lvwItem2->selectedItems();
        row = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!row)
        return;
    const qint64 contactId = ItemKeyId(row);
    // The id is narrowed to 32 bits for LoadContact, and errors are reported under the derived
    // window's OpenProcedure name.
    Guarded(OpenProcedure(), [contactId] { frmContact::LoadContact(qint32(contactId), true); });
}
