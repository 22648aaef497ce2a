// The filter window's controls: the source and code frame at the top, the six tabs and the
// bottom row with the note and the buttons.
#include "contacts/store/frmFilter.h"

#include "contacts/store/CharacterFilter.h"
#include "contacts/store/TaskFolderTree.h"
#include "contacts/store/cViewFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the widget with its own type, so a control can be created,
// named and assigned in one expression. Every control in this file is named through it.
template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QLineEdit *textBox(const QString &name, QWidget *parent)
{
    return named(new QLineEdit(parent), name);
}

// Example: indexed("chkSale", 3) gives "chkSale(3)". The sale rows pass 1 to 5 and the task
// options pass 0 to 2, so the two sets are numbered differently.
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A flat list: no expansion decoration, no sorting by header click, and focus drawn across the
// whole row.
QTreeWidget *reportList(const QString &name, QWidget *parent)
{
    auto *list = named(new QTreeWidget(parent), name);
    list->setRootIsDecorated(false);
    list->setSortingEnabled(false);
    list->setAllColumnsShowFocus(true);
    return list;
}

} // namespace

// The red is set for both active and inactive states, so the box stays red when the window loses
// focus. The box starts disabled.
QCheckBox *frmFilter::newNoBox(const QString &name, QWidget *parent)
{
    auto *no = named(new QCheckBox(QStringLiteral("NO"), parent), name);
    QFont bold = no->font();
    bold.setBold(true);
    no->setFont(bold);
    QPalette red = no->palette();
    red.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 0));
    red.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 0, 0));
    no->setPalette(red);
    no->setEnabled(false);
    return no;
}

// Both widgets get the parent but are not placed in a layout; the caller adds them to its grid.
frmFilter::TextCriterion frmFilter::newTextCriterion(const QString &textName, const QString &noName, QWidget *parent)
{
    return {textBox(textName, parent), newNoBox(noName, parent)};
}

// The source combo takes the row's spare width (stretch 1). Its NO box and the code range follow
// after a 16-pixel gap.
QWidget *frmFilter::buildTop()
{
    auto *frame = named(new QGroupBox(this), QStringLiteral("fraTop"));
    auto *row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Fonte del Contatto"), frame));
    cboContactSource = named(new QComboBox(frame), QStringLiteral("cboContactSource"));
    cboContactSource->setMinimumContentsLength(20);
    row->addWidget(cboContactSource, 1);
    chkContactSourceNot = newNoBox(QStringLiteral("chkContactSourceNot"), frame);
    row->addWidget(chkContactSourceNot);
    row->addSpacing(16);
    auto *code = new QLabel(QStringLiteral("CODICE"), frame);
    QFont bold = code->font();
    bold.setBold(true);
    code->setFont(bold);
    row->addWidget(code);
    row->addWidget(new QLabel(QStringLiteral("da:"), frame));
    txtCodeFrom = textBox(QStringLiteral("txtCodeFrom"), frame);
    row->addWidget(txtCodeFrom);
    row->addWidget(new QLabel(QStringLiteral("a:"), frame));
    txtCodeTo = textBox(QStringLiteral("txtCodeTo"), frame);
    row->addWidget(txtCodeTo);
    // Both code boxes accept digits only and are capped at 90 pixels wide.
    for (QLineEdit *box : {txtCodeFrom, txtCodeTo}) {
        CharacterFilter::Install(box, &CharacterFilter::IsDigit);
        box->setMaximumWidth(90);
    }
    return frame;
}

QWidget *frmFilter::buildGeneral()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout;
    // addRow captures r by reference and advances it. The rows added straight to the grid further
    // down must use r and advance it themselves (r++) to keep the sequence.
    int r = 0;
    // Columns are caption, field, NO box and an optional extra widget; when no or extraWidget is
    // null, that cell stays empty.
    const auto addRow = [&](const QString &caption, QWidget *field, QWidget *no, QWidget *extraWidget = nullptr) {
        grid->addWidget(new QLabel(caption, page), r, 0);
        grid->addWidget(field, r, 1);
        if (no)
            grid->addWidget(no, r, 2);
        if (extraWidget)
            grid->addWidget(extraWidget, r, 3);
        ++r;
    };

    cboProfession = named(new QComboBox(page), QStringLiteral("cboProfession"));
    chkProfessionNot = newNoBox(QStringLiteral("chkProfessionNot"), page);
    addRow(QStringLiteral("Professione"), cboProfession, chkProfessionNot);
    company = newTextCriterion(QStringLiteral("txtCompany"), QStringLiteral("chkCompanyNot"), page);
    addRow(QStringLiteral("Ragione Soc."), company.text, company.no);
    lastName = newTextCriterion(QStringLiteral("txtLastName"), QStringLiteral("chkLastNameNot"), page);
    addRow(QStringLiteral("Cognome"), lastName.text, lastName.no);
    firstName = newTextCriterion(QStringLiteral("txtFirstName"), QStringLiteral("chkFirstNameNot"), page);
    addRow(QStringLiteral("Nome"), firstName.text, firstName.no);
    zipCode = newTextCriterion(QStringLiteral("txtZipCode"), QStringLiteral("chkZipCodeNot"), page);
    CharacterFilter::Install(zipCode.text, &CharacterFilter::IsDigit, 5);
    addRow(QStringLiteral("CAP"), zipCode.text, zipCode.no);
    city = newTextCriterion(QStringLiteral("txtCity"), QStringLiteral("chkCityNot"), page);
    addRow(QStringLiteral("Città"), city.text, city.no);
    province = newTextCriterion(QStringLiteral("txtProvince"), QStringLiteral("chkProvinceNot"), page);
    CharacterFilter::Install(province.text, &CharacterFilter::IsProvinceCharacter);
    picHelpProvince = named(new QToolButton(page), QStringLiteral("picHelpProvince"));
    picHelpProvince->setAutoRaise(true);
    picHelpProvince->setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    picHelpProvince->setIconSize(QSize(16, 16));
    // The province help button fills the fourth column, which only this row uses.
    addRow(QStringLiteral("Provincia"), province.text, province.no, picHelpProvince);
    note = newTextCriterion(QStringLiteral("txtNote"), QStringLiteral("chkNoteNot"), page);
    note.text->setToolTip(QStringLiteral("Ricerca corrispondenza in posizione qualsiasi"));
    addRow(QStringLiteral("Note"), note.text, note.no);

    chkEmail = named(new QCheckBox(QStringLiteral("E-mail"), page), QStringLiteral("chkEmail"));
    txtEmailAddress = textBox(QStringLiteral("txtEmailAddress"), page);
    chkEmailFilterPosition = named(new QCheckBox(QStringLiteral("in qualsiasi posizione"), page),
                                   QStringLiteral("chkEmailFilterPosition"));
    grid->addWidget(chkEmail, r, 0);
    grid->addWidget(txtEmailAddress, r, 1);
    // The position box spans columns 2 and 3, under the NO and extra columns of the rows above.
    grid->addWidget(chkEmailFilterPosition, r++, 2, 1, 2);

    chkPhone = named(new QCheckBox(QStringLiteral("Telefono"), page), QStringLiteral("chkPhone"));
    grid->addWidget(chkPhone, r, 0);
    grid->addWidget(new QLabel(QStringLiteral("(anche cellulare )"), page), r++, 1);

    chkCustomer = named(new QCheckBox(QStringLiteral("Cliente"), page), QStringLiteral("chkCustomer"));
    auto *customerFrame = named(new QWidget(page), QStringLiteral("fraCustomer"));
    auto *customerRow = new QHBoxLayout(customerFrame);
    customerRow->setContentsMargins(0, 0, 0, 0);
    optCustomerYes = named(new QRadioButton(QStringLiteral("Si"), customerFrame), QStringLiteral("optCustomerYes"));
    optCustomerNo = named(new QRadioButton(QStringLiteral("No"), customerFrame), QStringLiteral("optCustomerNo"));
    // Yes is checked from the start, so the pair never shows with neither chosen. Both options
    // start disabled.
    optCustomerYes->setChecked(true);
    customerRow->addWidget(optCustomerYes);
    customerRow->addWidget(optCustomerNo);
    customerRow->addStretch(1);
    optCustomerYes->setEnabled(false);
    optCustomerNo->setEnabled(false);
    grid->addWidget(chkCustomer, r, 0);
    grid->addWidget(customerFrame, r++, 1);

    chkPrivacy = named(new QCheckBox(QStringLiteral("Autorizza trattamento dati per terzi"), page), QStringLiteral("chkPrivacy"));
    // The privacy box spans all four columns.
    grid->addWidget(chkPrivacy, r++, 0, 1, 4);
    // The stretch goes on the first empty row, which pushes every row to the top; column 1, the
    // fields, takes the spare width.
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);

    // The region list and its add button sit to the right of the grid. The button is aligned to
    // the top so it does not centre against the taller list.
    auto *regions = new QHBoxLayout;
    cmdAddRegion = named(new QPushButton(QStringLiteral("<-- "), page), QStringLiteral("cmdAddRegion"));
    cmdAddRegion->setToolTip(QStringLiteral("Aggiunge al filtro le province della regione selezionata"));
    regions->addWidget(cmdAddRegion, 0, Qt::AlignTop);
    lvwRegion = reportList(QStringLiteral("lvwRegion"), page);
    lvwRegion->setMinimumWidth(170);
    regions->addWidget(lvwRegion);

    // The page's layout is made last and takes both the grid and the region row. The grid and the
    // region row were created without a parent, so they become children here.
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(grid, 1);
    layout->addLayout(regions);
    return page;
}

QWidget *frmFilter::buildInterests()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Interessato a:"), page));
    lvwProducts = reportList(QStringLiteral("lvwProducts"), page);
    layout->addWidget(lvwProducts, 1);
    return page;
}

QWidget *frmFilter::buildTasks()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // The folder tree and the task list share the width equally (stretch 1 each), and the pair
    // takes the page's spare height above the options.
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
    // The captions follow the order of the TasksDoneFilter values: 0 any, 1 done, 2 not done.
    for (int i = 0; i < 3; ++i) {
        optTasks[i] = named(new QRadioButton(captions[i], page), indexed("optTasks", i));
        layout->addWidget(optTasks[i]);
    }
    // The lambda reads TasksFilter each time it runs, not once when the page is built.
    m_taskTree = new TaskFolderTree(tvwTask, lvwTask, TaskFolderTree::CheckBoxes, [] { return ViewFilter().TasksFilter; });
    return page;
}

QWidget *frmFilter::buildLastModified()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Ultima modifica effettuata "), page), 0, 0, 1, 3);
    // The reference parameters let one lambda fill either the "from" or the "to" members. Both
    // pickers start disabled, beside their check box.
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
    // The empty column 3 and row 3 take the spare space, which keeps the controls at the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget *frmFilter::buildExtraFields()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // Field n uses the names lblExtra followed by n and txtExtra/chkExtra followed by n and "Not",
    // and is stored at n - 1 in grid row n - 1. Example: n = 2 gives lblExtra2, txtExtra2 and
    // chkExtra2Not at index 1.
    for (int n = 1; n <= 5; ++n) {
        const QString number = QString::number(n);
        lblExtra[n - 1] = named(new QLabel(QStringLiteral("Campo ") + number, page), QStringLiteral("lblExtra") + number);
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
    // Row 0 holds the headers, so sale n sits in grid row n and in sale[n - 1]. Its names use the
    // indexed form, for example cboProduct(1) for the first row.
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
    // Row 6 is the first row after the five sale rows; its stretch keeps them at the top.
    grid->setRowStretch(6, 1);
    return page;
}

QWidget *frmFilter::buildBottom()
{
    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    auto *noteLabel = named(new QLabel(QStringLiteral("NOTA: Il check 'NO' esclude dal filtro gli elementi corrispondenti alla chiave selezionata."),
                                       bottom),
                            QStringLiteral("lblNote"));
    noteLabel->setWordWrap(true);
    // Without autoFillBackground, the label does not paint its Window colour and the navy would
    // not show. The text uses the palette's highlighted-text colour.
    noteLabel->setAutoFillBackground(true);
    QPalette colours = noteLabel->palette();
    colours.setColor(QPalette::Window, QColor(0, 0, 128));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
    noteLabel->setPalette(colours);
    noteLabel->setContentsMargins(6, 3, 6, 3);
    // The note takes all spare width (stretch 1), which pushes the buttons to the right end.
    row->addWidget(noteLabel, 1);

    cmdOK = named(new QPushButton(QStringLiteral("Filtra"), bottom), QStringLiteral("cmdOK"));
    cmdReset = named(new QPushButton(QStringLiteral("Azzera"), bottom), QStringLiteral("cmdReset"));
    cmdClose = named(new QPushButton(QStringLiteral("Chiudi"), bottom), QStringLiteral("cmdClose"));
    cmdHelp = named(new QToolButton(bottom), QStringLiteral("cmdHelp"));
    cmdHelp->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton));
    cmdHelp->setToolTip(QStringLiteral("Help"));
    // The buttons are added in the order Filtra, Azzera, Chiudi, and the help tool button goes
    // last at the far right.
    for (QPushButton *button : {cmdOK, cmdReset, cmdClose})
        row->addWidget(button);
    row->addWidget(cmdHelp);
    return bottom;
}
