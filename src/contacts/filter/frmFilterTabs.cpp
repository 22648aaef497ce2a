// The filter window's tabs after "Generale": interests, tasks, last modification, extra
// fields and sales.
#include "contacts/filter/frmFilter.h"

#include "contacts/store/cViewFilter.h"
#include "contacts/filter/frmFilterWidgets.h"
#include "contacts/ui/TaskFolderTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace frmFilterWidgets;

// A caption over the product list, which takes all spare height. LoadProducts fills the list.
QWidget *frmFilter::buildInterests()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Interessato a:"), page));
    lvwProducts = reportList(QStringLiteral("lvwProducts"), page);
    layout->addWidget(lvwProducts, 1);
    return page;
}

// Places the folder tree and the task list side by side with equal stretch, then three radio
// buttons named optTasks(0) to optTasks(2).
QWidget *frmFilter::buildTasks()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *lists = new QHBoxLayout;
    tvwTask = named(new QTreeWidget(page), QStringLiteral("tvwTask"));
    lvwTask = reportList(QStringLiteral("lvwTask"), page);
    lists->addWidget(tvwTask, 1);
    lists->addWidget(lvwTask, 1);
    layout->addLayout(lists, 1);
    const QString captions[3] = {
        QStringLiteral("Tutti"),
        QStringLiteral("Solo gli utenti per i quali le attività selezionate sono state completate"),
        QStringLiteral("Solo gli utenti per i quali le attività selezionate NON sono state completate"),
    };
    // optTasks is indexed from 0, while the sale and extra rows number from 1.
    for (int i = 0; i < 3; ++i) {
        optTasks[i] = named(new QRadioButton(captions[i], page), indexed("optTasks", i));
        layout->addWidget(optTasks[i]);
    }
    // The lambda calls ViewFilter() each time it runs, so it reads the TasksFilter current at that
    // moment rather than at build time.
    m_taskTree = new TaskFolderTree(tvwTask, lvwTask, TaskFolderTree::CheckBoxes, [] { return ViewFilter().TasksFilter; });
    return page;
}

QWidget *frmFilter::buildLastModified()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Ultima modifica effettuata "), page), 0, 0, 1, 3);
    // Builds one bound row and writes the new widgets into the members through the reference
    // parameters. The date and time pickers start disabled.
    const auto bound = [&](int row, const QString &caption, const QString &check, const QString &date,
                           const QString &time, QCheckBox *&box, QDateEdit *&datePicker, QTimeEdit *&timePicker) {
        box = named(new QCheckBox(caption, page), check);
        datePicker = named(new QDateEdit(page), date);
        datePicker->setCalendarPopup(true);
        timePicker = named(new QTimeEdit(page), time);
        datePicker->setEnabled(false);
        timePicker->setEnabled(false);
        grid->addWidget(box, row, 0);
        grid->addWidget(datePicker, row, 1);
        grid->addWidget(timePicker, row, 2);
    };
    bound(1, QStringLiteral("dal:"), QStringLiteral("chkDateFrom"), QStringLiteral("dtpDateFrom"),
          QStringLiteral("dtpTimeFrom"), chkDateFrom, dtpDateFrom, dtpTimeFrom);
    bound(2, QStringLiteral("al:"), QStringLiteral("chkDateTo"), QStringLiteral("dtpDateTo"),
          QStringLiteral("dtpTimeTo"), chkDateTo, dtpDateTo, dtpTimeTo);
    // Spare space goes to an empty column 3 and row 3, keeping the controls in the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget *frmFilter::buildExtraFields()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    for (int n = 1; n <= 5; ++n) {
        const QString number = QString::number(n);
        // The arrays are indexed from 0, while the names and captions count from 1 to 5: n = 1
        // builds lblExtra[0], named "lblExtra1".
        lblExtra[n - 1] = named(new QLabel(QStringLiteral("Campo ") + number, page), QStringLiteral("lblExtra") + number);
        lblExtra[n - 1]->setTextFormat(Qt::PlainText);   // the field names the archive stores
        extra[n - 1] = newTextCriterion(QStringLiteral("txtExtra") + number,
                                        QStringLiteral("chkExtra") + number + QStringLiteral("Not"), page);
        grid->addWidget(lblExtra[n - 1], n - 1, 0);
        grid->addWidget(extra[n - 1].text, n - 1, 1);
        grid->addWidget(extra[n - 1].no, n - 1, 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget *frmFilter::buildSales()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Prodotto:"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Versione:"), page), 0, 2);
    // Row 0 holds the captions, so sale row n sits in grid row n and in sale[n - 1], the same
    // 1-based numbering LoadComboProduct takes.
    for (int n = 1; n <= 5; ++n) {
        SaleRow &row = sale[n - 1];
        row.chkSale = named(new QCheckBox(page), indexed("chkSale", n));
        row.cboProduct = named(new QComboBox(page), indexed("cboProduct", n));
        row.cboProductVersion = named(new QComboBox(page), indexed("cboProductVersion", n));
        row.chkSaleNot = newNoBox(indexed("chkSaleNot", n), page);
        row.cboProduct->setMinimumContentsLength(24);
        row.cboProductVersion->setMinimumContentsLength(10);
        grid->addWidget(row.chkSale, n, 0);
        grid->addWidget(row.cboProduct, n, 1);
        grid->addWidget(row.cboProductVersion, n, 2);
        grid->addWidget(row.chkSaleNot, n, 3);
    }
    grid->setColumnStretch(1, 1);
    // The empty row 6 takes the spare height, and the product column takes the spare width.
    grid->setRowStretch(6, 1);
    return page;
}
