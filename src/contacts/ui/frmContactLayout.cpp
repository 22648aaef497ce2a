// The contact card's controls: the source and customer row, the tabs "Generale" and
// "Dettagli", and the bottom row with the dates and the two buttons.
#include "contacts/ui/frmContact.h"
#include "contacts/ui/frmContactWidgets.h"

#include "contacts/store/cViewFilter.h"
#include "contacts/ui/PersonalFields.h"
#include "contacts/ui/TaskFolderTree.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace frmContactWidgets;


// This builds one row with no margins: the source combo, the customer box, a stretch, and then the
// picture and label that the stretch pushes to the right end.
QWidget *frmContact::buildTop()
{
    auto *top = new QWidget(this);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Fonte del Contatto:"), top));
    cboContactSource = named(new QComboBox(top), QStringLiteral("cboContactSource"));
    // The combo is sized to show at least 24 characters, whatever its entries are.
    cboContactSource->setMinimumContentsLength(24);
    row->addWidget(cboContactSource);
    chkCustomer = named(new QCheckBox(QStringLiteral("Cliente"), top), QStringLiteral("chkCustomer"));
    row->addWidget(chkCustomer);
    row->addStretch(1);
    imgTestDoubles = named(new QLabel(top), QStringLiteral("imgTestDoubles"));
    imgTestDoubles->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    row->addWidget(imgTestDoubles);
    // The label is created with no text.
    lblTestDoubles = named(new QLabel(top), QStringLiteral("lblTestDoubles"));
    row->addWidget(lblTestDoubles);
    return top;
}

QWidget *frmContact::buildGeneral()
{
    // The page is created with no parent. The layout set on it at the end of this method gives the
    // widgets their place.
    auto *page = new QWidget;
    auto *grid = new QGridLayout;
    int r = 0;
    // Each call puts the caption in column 0, the field in column 1 and an optional button in
    // column 2, then moves to the next row. Rows therefore appear in call order.
    const auto addRow = [&](const QString &caption, QWidget *field, QWidget *button = nullptr) {
        grid->addWidget(new QLabel(caption, page), r, 0);
        grid->addWidget(field, r, 1);
        if (button)
            grid->addWidget(button, r, 2);
        ++r;
    };
    txtTitle = textBox(QStringLiteral("txtTitle"), page);
    cmdTitleHelper = smallButton(QStringLiteral("cmdTitleHelper"), QStringLiteral("!"),
                                 QStringLiteral("Mostra elenco titoli predefiniti"), page);
    addRow(QStringLiteral("Titolo"), txtTitle, cmdTitleHelper);
    txtLastName = textBox(QStringLiteral("txtLastName"), page);
    addRow(QStringLiteral("Cognome"), txtLastName);
    txtFirstName = textBox(QStringLiteral("txtFirstName"), page);
    addRow(QStringLiteral("Nome"), txtFirstName);
    txtCompany = textBox(QStringLiteral("txtCompany"), page);
    addRow(QStringLiteral("Ragione Soc."), txtCompany);
    txtAddress = textBox(QStringLiteral("txtAddress"), page);
    addRow(QStringLiteral("Indirizzo"), txtAddress);
    txtZipCode = textBox(QStringLiteral("txtZipCode"), page, 5);
    addRow(QStringLiteral("CAP"), txtZipCode);
    txtCity = textBox(QStringLiteral("txtCity"), page);
    addRow(QStringLiteral("Città"), txtCity);
    txtProvince = textBox(QStringLiteral("txtProvince"), page);
    cmdProvince = smallButton(QStringLiteral("cmdProvince"), QStringLiteral("..."), QStringLiteral("Mostra elenco province"), page);
    addRow(QStringLiteral("Provincia"), txtProvince, cmdProvince);
    txtCountry = textBox(QStringLiteral("txtCountry"), page);
    // The country box is disabled, so it cannot be typed into. Only the button beside it is
    // active.
    txtCountry->setEnabled(false);
    cmdCountry = smallButton(QStringLiteral("cmdCountry"), QStringLiteral("..."), QStringLiteral("Mostra elenco nazioni"), page);
    addRow(QStringLiteral("Nazione"), txtCountry, cmdCountry);
    txtEmail = textBox(QStringLiteral("txtEmail"), page);
    addRow(QStringLiteral("E-mail"), txtEmail);
    txtPhone = textBox(QStringLiteral("txtPhone"), page);
    cmdDialPhone = smallButton(QStringLiteral("cmdDialPhone"), QStringLiteral("->"), QStringLiteral("Componi il numero"), page);
    addRow(QStringLiteral("Telefono"), txtPhone, cmdDialPhone);
    txtFax = textBox(QStringLiteral("txtFax"), page);
    addRow(QStringLiteral("Fax"), txtFax);
    txtMobile = textBox(QStringLiteral("txtMobile"), page);
    cmdDialMobile = smallButton(QStringLiteral("cmdDialMobile"), QStringLiteral("->"), QStringLiteral("Componi il numero"), page);
    addRow(QStringLiteral("Cell."), txtMobile, cmdDialMobile);
    // An empty row below the last field takes any extra height, which keeps the fields packed at
    // the top.
    grid->setRowStretch(r, 1);

    auto *interests = new QVBoxLayout;
    interests->addWidget(new QLabel(QStringLiteral("Interessato a:"), page));
    lvwProducts = reportList(QStringLiteral("lvwProducts"), page);
    // The list has no header. With stretch 1 it fills the height left under its "Interessato a:"
    // caption.
    lvwProducts->setHeaderHidden(true);
    interests->addWidget(lvwProducts, 1);

    auto *layout = new QHBoxLayout(page);
    // The fields and the interests column share the width 3 to 2; for example, 500 spare pixels
    // give 300 and 200.
    layout->addLayout(grid, 3);
    layout->addLayout(interests, 2);
    return page;
}

QWidget *frmContact::buildDetails()
{
    auto *page = new QWidget;
    // Unlike buildGeneral, the grid is set on the page directly, because no second column is added
    // beside it.
    auto *grid = new QGridLayout(page);
    int r = 0;
    // This is the same row helper as in buildGeneral: caption, field, optional button, then the
    // next row.
    const auto addRow = [&](const QString &caption, QWidget *field, QWidget *button = nullptr) {
        grid->addWidget(new QLabel(caption, page), r, 0);
        grid->addWidget(field, r, 1);
        if (button)
            grid->addWidget(button, r, 2);
        ++r;
    };
    txtPhone2 = textBox(QStringLiteral("txtPhone2"), page, 50);
    // The dial buttons on this page are created with an empty tooltip.
    cmdDialPhone2 = smallButton(QStringLiteral("cmdDialPhone2"), QStringLiteral("->"), QString(), page);
    addRow(QStringLiteral("AltroTelefono"), txtPhone2, cmdDialPhone2);
    txtMobile2 = textBox(QStringLiteral("txtMobile2"), page, 50);
    cmdDialMobile2 = smallButton(QStringLiteral("cmdDialMobile2"), QStringLiteral("->"), QString(), page);
    addRow(QStringLiteral("Altro Cell."), txtMobile2, cmdDialMobile2);
    txtWebUrl = textBox(QStringLiteral("txtWebUrl"), page, 255);
    addRow(QStringLiteral("Sito Web"), txtWebUrl);
    cboProfession = named(new QComboBox(page), QStringLiteral("cboProfession"));
    addRow(QStringLiteral("Professione"), cboProfession);
    txtFiscalCode = textBox(QStringLiteral("txtFiscalCode"), page, 64);
    addRow(QStringLiteral("Cod Fiscale Partita IVA"), txtFiscalCode);
    cboGenre = named(new QComboBox(page), QStringLiteral("cboGenre"));
    addRow(QStringLiteral("Sesso:"), cboGenre);
    chkPrivacy = named(new QCheckBox(QStringLiteral("Autorizza trattamento dati per terzi"), page), QStringLiteral("chkPrivacy"));
    // The privacy box spans all three columns on a row of its own, and r moves past it.
    grid->addWidget(chkPrivacy, r++, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Note"), page), r++, 0);
    txtNote = named(new QPlainTextEdit(page), QStringLiteral("txtNote"));
    WrapLongRunsAnywhere(txtNote);
    // The note spans all three columns on the last row, and that row takes all extra height.
    // Column 1 stretches, so the fields widen with the page.
    grid->addWidget(txtNote, r, 0, 1, 3);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *frmContact::buildBottom()
{
    // The bottom row has the dates picture, a 2×2 grid of captions and values, a stretch, and the
    // two buttons at the right end.
    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    imgDates = named(new QLabel(bottom), QStringLiteral("imgDates"));
    imgDates->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(16, 16));
    row->addWidget(imgDates);
    auto *dates = new QGridLayout;
    lblDateIn_0 = named(new QLabel(QStringLiteral("Data inserimento:"), bottom), QStringLiteral("lblDateIn_0"));
    // The value labels for the insertion and last-change dates are created empty.
    lblDateIn = named(new QLabel(bottom), QStringLiteral("lblDateIn"));
    lblLastModified = named(new QLabel(QStringLiteral("Ultima modifica:"), bottom), QStringLiteral("lblLastModified"));
    lblDtLastModified = named(new QLabel(bottom), QStringLiteral("lblDtLastModified"));
    dates->addWidget(lblDateIn_0, 0, 0);
    dates->addWidget(lblDateIn, 0, 1);
    dates->addWidget(lblLastModified, 1, 0);
    dates->addWidget(lblDtLastModified, 1, 1);
    row->addLayout(dates);
    row->addStretch(1);
    // The save button shows only an icon, 24 pixels square, and no text.
    cmdUpdate = named(new QPushButton(bottom), QStringLiteral("cmdUpdate"));
    cmdUpdate->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdUpdate->setIconSize(QSize(24, 24));
    cmdClose = named(new QPushButton(QStringLiteral("Chiudi"), bottom), QStringLiteral("cmdClose"));
    row->addWidget(cmdUpdate);
    row->addWidget(cmdClose);
    return bottom;
}
