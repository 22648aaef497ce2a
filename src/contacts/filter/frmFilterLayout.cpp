// The filter window's controls: the source and code frame at the top, the tab "Generale" and
// the bottom row with the note and the buttons.
#include "contacts/filter/frmFilter.h"

#include "contacts/filter/CharacterFilter.h"
#include "contacts/filter/frmFilterWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace frmFilterWidgets;

// Builds the bold "NO" check box that turns a criterion into an exclusion. It starts disabled, and
// red is set only for the Active and Inactive colour groups, so the red text shows once the box is
// enabled.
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

// Pairs a named text box with its NO box under one parent. The caller keeps the pair so the text
// and its exclusion stay together.
frmFilter::TextCriterion frmFilter::newTextCriterion(const QString &textName, const QString &noName, QWidget *parent)
{
    return {textBox(textName, parent), newNoBox(noName, parent)};
}

// Builds the frame above the tabs: the contact source list with its NO box, then the code range
// "da:" to "a:". The source list is left empty here; LoadComboContactSource fills it.
QWidget *frmFilter::buildTop()
{
    auto *frame = named(new QGroupBox(this), QStringLiteral("fraTop"));
    auto *row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Fonte del Contatto"), frame));
    cboContactSource = named(new QComboBox(frame), QStringLiteral("cboContactSource"));
    // Keeps room for about 20 characters, and the stretch factor 1 below gives the list the row's
    // spare width.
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
    // Runs the same setup on both bounds, so it must come after both boxes exist. Each box then
    // admits digits only and is at most 90 pixels wide.
    for (QLineEdit *box : {txtCodeFrom, txtCodeTo}) {
        CharacterFilter::Install(box, &CharacterFilter::IsDigit);
        box->setMaximumWidth(90);
    }
    return frame;
}

// Builds the "Generale" tab. On the left is a grid where each row holds a caption, a field, a NO
// box and an optional extra widget. It is followed by hand-placed e-mail, phone, customer and
// privacy rows. On the right are the region list and the button that adds a region's provinces.
QWidget *frmFilter::buildGeneral()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout;
    // r is the next free grid row. addRow and the hand-placed rows both advance it, so inserting a
    // row shifts every row below it.
    int r = 0;
    // Captures by reference so that the increment of r outlives each call. A null no or
    // extraWidget leaves that cell empty.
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
    // The zip code box admits digits only.
    CharacterFilter::Install(zipCode.text, &CharacterFilter::IsDigit, 5);
    addRow(QStringLiteral("CAP"), zipCode.text, zipCode.no);
    city = newTextCriterion(QStringLiteral("txtCity"), QStringLiteral("chkCityNot"), page);
    addRow(QStringLiteral("Città"), city.text, city.no);
    province = newTextCriterion(QStringLiteral("txtProvince"), QStringLiteral("chkProvinceNot"), page);
    // Restricts the province box to the characters IsProvinceCharacter admits, so a
    // comma-separated list of codes can be typed. cmdAddRegion_Click appends to this same box.
    CharacterFilter::Install(province.text, &CharacterFilter::IsProvinceCharacter);
    picHelpProvince = named(new QToolButton(page), QStringLiteral("picHelpProvince"));
    picHelpProvince->setAutoRaise(true);
    picHelpProvince->setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    picHelpProvince->setIconSize(QSize(16, 16));
    // Only the province row fills column 3, with the help button.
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
    // The position check box spans columns 2 and 3, where other rows put the NO box and the extra
    // widget. r++ moves to the next row once it is placed.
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
    // "Si" starts checked, so one of the two options is always chosen. Both options start
    // disabled.
    optCustomerYes->setChecked(true);
    customerRow->addWidget(optCustomerYes);
    customerRow->addWidget(optCustomerNo);
    customerRow->addStretch(1);
    optCustomerYes->setEnabled(false);
    optCustomerNo->setEnabled(false);
    grid->addWidget(chkCustomer, r, 0);
    grid->addWidget(customerFrame, r++, 1);

    chkPrivacy = named(new QCheckBox(QStringLiteral("Autorizza trattamento dati per terzi"), page), QStringLiteral("chkPrivacy"));
    // The privacy box spans all four columns. The empty row after it takes the spare height, which
    // keeps the rows at the top, and column 1 takes the spare width.
    grid->addWidget(chkPrivacy, r++, 0, 1, 4);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);

    auto *regions = new QHBoxLayout;
    // The arrow points from the region list to the grid. Its click adds the selected region's
    // provinces to the province box.
    cmdAddRegion = named(new QPushButton(QStringLiteral("<-- "), page), QStringLiteral("cmdAddRegion"));
    cmdAddRegion->setToolTip(QStringLiteral("Aggiunge al filtro le province della regione selezionata"));
    regions->addWidget(cmdAddRegion, 0, Qt::AlignTop);
    lvwRegion = reportList(QStringLiteral("lvwRegion"), page);
    lvwRegion->setMinimumWidth(170);
    regions->addWidget(lvwRegion);

    // The grid gets stretch 1, so the region column keeps its own width.
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(grid, 1);
    layout->addLayout(regions);
    return page;
}

// Builds the row under the tabs: a note on what the NO boxes do, then the Filtra, Azzera and
// Chiudi buttons and a help button.
QWidget *frmFilter::buildBottom()
{
    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    auto *noteLabel = named(new QLabel(QStringLiteral("NOTA: Il check 'NO' esclude dal filtro gli elementi corrispondenti alla chiave selezionata."),
                                       bottom),
                            QStringLiteral("lblNote"));
    noteLabel->setWordWrap(true);
    // The label paints its Window colour only with auto fill on. Its text takes the
    // highlighted-text colour so that it stands out on the dark blue.
    noteLabel->setAutoFillBackground(true);
    QPalette colours = noteLabel->palette();
    colours.setColor(QPalette::Window, QColor(0, 0, 128));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
    noteLabel->setPalette(colours);
    noteLabel->setContentsMargins(6, 3, 6, 3);
    // Stretch 1 lets the note take the spare width and wrap, while the buttons keep their natural
    // size.
    row->addWidget(noteLabel, 1);

    cmdOK = named(new QPushButton(QStringLiteral("Filtra"), bottom), QStringLiteral("cmdOK"));
    cmdReset = named(new QPushButton(QStringLiteral("Azzera"), bottom), QStringLiteral("cmdReset"));
    cmdClose = named(new QPushButton(QStringLiteral("Chiudi"), bottom), QStringLiteral("cmdClose"));
    cmdHelp = named(new QToolButton(bottom), QStringLiteral("cmdHelp"));
    cmdHelp->setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    cmdHelp->setToolTip(QStringLiteral("Help"));
    for (QPushButton *button : {cmdOK, cmdReset, cmdClose})
        row->addWidget(button);
    row->addWidget(cmdHelp);
    return bottom;
}
