/*
 * Lists the contact reminders read through cContactAlarm::ReadAll in four columns, and opens the
 * contact card of a row. Form_Load centres the window, builds the columns and rows, and clears any
 * wait cursor. resizeEvent keeps a minimum size, lays out the header band, list and button, and
 * rescales the columns. Each row stores "<reminder id> ItemID" as its key and "<contact id>
 * ItemID" as the tag of column 0. A double click or Enter reads these back through LeadingNumber.
 */
#include "tasks/frmContactAlarmList.h"

#include "common/ui/FolderIcons.h"
#include "common/ui/ListViewEvents.h"
#include "common/ui/ListViewItems.h"
#include "contacts/store/cContactAlarm.h"
#include "contacts/ui/frmContact.h"
#include "platform/Archive.h"
#include "platform/ErrorReport.h"
#include "platform/ui/HelpFiles.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"
#include "tasks/TaskListText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString kHeader = QStringLiteral("  Elenco contatti con promemoria");

// The days to the reminder's day: "<d> gg.", "Oggi" for today's (passed or not), "Scaduto" for
// an earlier day; empty when on without a date, a single blank when off.
QString DaysLeft(const TaskListText &days, const cContactAlarm &alarm)
{
    // A reminder that is off gets a single blank whatever its date; one that is on gets
    // TaskListText's days text.
    if (!alarm.AlarmOn)
        return QStringLiteral(" ");
    return days.daysLeft(true, alarm.AlarmDate);
}

// The number a key or tag ("12 ItemID") begins with; 0 without one.
qint64 LeadingNumber(const QString &text)
{
    // Example: "12 ItemID" gives 12; a text whose first word is not a number gives 0, as does an
    // empty one.
    return text.section(u' ', 0, 0, QString::SectionSkipEmpty).toLongLong();
}

} // namespace

frmContactAlarmList::frmContactAlarmList()
    : Form(QStringLiteral("frmContactAlarmList"))
{
    setWindowTitle(QStringLiteral("Promemoria: elenco contatti"));
    imgFolderName = new QLabel(this);
    imgFolderName->setObjectName(QStringLiteral("imgFolderName"));
    imgFolderName->setStyleSheet(QStringLiteral(
        "#imgFolderName { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a6fa5, stop:1 #8fb0d8); }"));
    // resizeEvent sets the band and caption to the window's inner width.
    imgFolderName->setGeometry(0, 0, 100, TwipsToPixels(375));
    lblFolderName = new QLabel(QStringLiteral(" Elenco contatti con promemoria"), this);
    lblFolderName->setObjectName(QStringLiteral("lblFolderName"));
    lblFolderName->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(12);
    font.setBold(true);
    lblFolderName->setFont(font);
    lblFolderName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblFolderName->setGeometry(0, 0, 100, TwipsToPixels(375));
    picFolder = new QLabel(this);
    picFolder->setObjectName(QStringLiteral("picFolder"));
    picFolder->setPixmap(FolderIcons::SmallIcon(QStringLiteral("alarm")).pixmap(16, 16));
    picFolder->resize(TwipsToPixels(255), TwipsToPixels(255));

    lvwItem = new QTreeWidget(this);
    ShownStartDelegate::Install(lvwItem);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    lvwItem->setUniformRowHeights(true);
    lvwItem->move(0, TwipsToPixels(360));

    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    cmdClose->resize(TwipsToPixels(975), TwipsToPixels(375));
    setCancelButton(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });

    // Sorting by a header, and the place of the last mouse release for the double click.
    m_events = new ListViewEvents(lvwItem);
    connect(m_events, &ListViewEvents::doubleClicked, this, [this] { lvwItem_DblClick(); });
    connect(m_events, &ListViewEvents::enterPressed, this, [this] { lvwItem_DblClick(); });

    resize(TwipsToPixels(8985), TwipsToPixels(6300));
}

void frmContactAlarmList::Form_Load()
{
    DialogPlacement::CentreOnMainWindow(this);
    MakeLvwColumns();
    MakeLvwContents();
    // Each restore pops one level of the override-cursor stack, so the loop runs until none is
    // left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void frmContactAlarmList::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    if (isMinimized())
        return;
    const int minWidth = TwipsToPixels(3000);
    if (width() < minWidth || height() < TwipsToPixels(5000)) {
        // The resize comes back here with the new size.
        resize(qMax(width(), minWidth), height() < TwipsToPixels(5000) ? TwipsToPixels(6000) : height());
        return;
    }
    const int margin = TwipsToPixels(40);
    lblFolderName->setText(kHeader);
    const int inner = width() - margin;
    lblFolderName->resize(inner, lblFolderName->height());
    imgFolderName->resize(inner, imgFolderName->height());
    cmdClose->move(width() - margin - cmdClose->width(), height() - margin - cmdClose->height());
    // The list fills the height between header and button, less 120 twips of gaps, and never goes
    // below 0.
    lvwItem->setGeometry(lvwItem->x(), TwipsToPixels(360), inner,
                         qMax(0, height() - lblFolderName->height() - cmdClose->height() - TwipsToPixels(120)));
    // The folder icon sits near the right end of the header band; raise keeps it drawn above the
    // band and caption.
    picFolder->move(lblFolderName->width() - picFolder->width() - TwipsToPixels(240), lblFolderName->y() + margin);
    picFolder->raise();
    // Columns are recomputed from the new list width on every resize.
    MakeLvwColumns();
}

void frmContactAlarmList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        Help();
        return;
    }
    Form::keyPressEvent(event);
}

void frmContactAlarmList::MakeLvwColumns()
{
    static const char *const headers[] = {"Contatto", "Oggetto", "Data", "Scadenza"};
    // Shares are percents of the list width and add up to 99. For a 600-pixel list, the widths are
    // 150, 294, 90 and 60.
    static const int shares[] = {25, 49, 15, 10};
    // Each column's tag is stored under SortTagRole on the header item: DATE for "Data", STRING
    // for the others.
    static const char *const tags[] = {"STRING", "STRING", "DATE", "STRING"};
    const int width = lvwItem->width();
    lvwItem->setColumnCount(4);
    QTreeWidgetItem *header = lvwItem->headerItem();
    for (int c = 0; c < 4; ++c) {
        header->setText(c, QString::fromLatin1(headers[c]));
        header->setData(c, SortTagRole, QString::fromLatin1(tags[c]));
        lvwItem->setColumnWidth(c, width * shares[c] / 100);
    }
}

void frmContactAlarmList::MakeLvwContents()
{
    // The old rows are cleared first, so a failed read leaves only the rows added before the
    // failure.
    lvwItem->clear();
    DrawingLock lock(lvwItem);
    try {
        TaskListText days;
        ArchiveConnection cn;
        cContactAlarm::ReadAll(cn, [&](const cContactAlarm &row) {
            auto *item = new ListViewItem(lvwItem);
            item->setText(0, row.ContactName());
            item->setText(1, row.Subject.isNull() ? QString() : row.Subject.toString());
            item->setText(2, days.date(row.AlarmDate));
            item->setText(3, DaysLeft(days, row));
            SetItemKey(item, QString::number(row.ContactAlarmID) + QStringLiteral(" ItemID"));
            SetItemTag(item, 0, QString(QString::number(row.ContactID) + QStringLiteral(" ItemID")));
        });
    } catch (...) {
        // The lock is let go before the error report rather than at scope end.
        lock.release();
        ReportError(QStringLiteral("MakeLvwContents"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContactAlarmList::lvwItem_DblClick()
{
    Guarded(QStringLiteral("lvwItem_DblClick"), [this] {
        // A double click whose release was not over a row does nothing.
        if (!m_events->itemAtRelease().isValid())
            return;
        const QTreeWidgetItem *selected = lvwItem->currentItem();
        // The current item counts only when selected; otherwise the first selected item is taken.
        if (selected && !selected->isSelected())
            selected = lvwItem->selectedItems().value(0);
        // A row whose key has no positive reminder id is ignored.
        if (!selected || LeadingNumber(ItemKey(selected)) <= 0)
            return;
        // The contact id comes from the tag of column 0 and is narrowed to qint32.
        ShowContact(qint32(LeadingNumber(ItemTag(selected).toString())));
    });
}

void frmContactAlarmList::ShowContact(qint32 contactId)
{
    // The card shows one contact: the one it holds goes without saving; this list stays open.
    Guarded(QStringLiteral("ShowContact"), [contactId] { frmContact::LoadContact(contactId, true); });
}

void frmContactAlarmList::Help()
{
    try {
        // Opens topic 9 of the guided-tour help file; a failure shows in a critical message box,
        // not through ReportError.
        ShowHelp(QStringLiteral("QVGuidedTour.chm"), 9);
    } catch (...) {
        MsgBox(QStringLiteral("Errore nella visualizzazione del file di Help: ")
                   + CurrentErrorDescription(std::current_exception()),
               vbCritical);
    }
}
