// The contact card's controls: the source and customer row, the seven tabs and the bottom row
// with the dates and the two buttons.
#include "contacts/ui/frmContact.h"

#include "contacts/store/TaskFolderTree.h"
#include "contacts/store/cViewFilter.h"
#include "app/modQuorvanta.h"
#include "contacts/ui/PersonalFields.h"
#include "platform/UiHelpers.h"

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

namespace {

template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QLineEdit *textBox(const QString &name, QWidget *parent, int maxLength = 0)
{
    auto *box = named(new QLineEdit(parent), name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QToolButton *smallButton(const QString &name, const QString &caption, const QString &tip, QWidget *parent)
{
    auto *button = named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolTip(tip);
    return button;
}

QToolButton *pictureButton(const QString &name, QStyle::StandardPixmap picture, const QString &tip, QWidget *parent)
{
    auto *button = named(new QToolButton(parent), name);
    button->setIcon(QApplication::style()->standardIcon(picture));
    button->setToolTip(tip);
    return button;
}

QTreeWidget *reportList(const QString &name, QWidget *parent)
{
    auto *list = named(new QTreeWidget(parent), name);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    return list;
}

// The white bold title on a dark band above a tab's list.
QLabel *bandLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = named(new QLabel(text, parent), name);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(12);
    label->setFont(font);
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, QColor(0, 0, 128));
    colours.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colours);
    return label;
}

QVBoxLayout *buttonColumn(std::initializer_list<QWidget *> buttons)
{
    auto *column = new QVBoxLayout;
    for (QWidget *button : buttons)
        column->addWidget(button);
    column->addStretch(1);
    return column;
}

} // namespace

QWidget *frmContact::buildTop()
{
    auto *top = new QWidget(this);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Fonte del Contatto:"), top));
    cboContactSource = named(new QComboBox(top), QStringLiteral("cboContactSource"));
    cboContactSource->setMinimumContentsLength(24);
    row->addWidget(cboContactSource);
    chkCustomer = named(new QCheckBox(QStringLiteral("Cliente"), top), QStringLiteral("chkCustomer"));
    row->addWidget(chkCustomer);
    row->addStretch(1);
    imgTestDoubles = named(new QLabel(top), QStringLiteral("imgTestDoubles"));
    imgTestDoubles->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    row->addWidget(imgTestDoubles);
    lblTestDoubles = named(new QLabel(top), QStringLiteral("lblTestDoubles"));
    row->addWidget(lblTestDoubles);
    return top;
}

QWidget *frmContact::buildGeneral()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout;
    int r = 0;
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
    grid->setRowStretch(r, 1);

    auto *interests = new QVBoxLayout;
    interests->addWidget(new QLabel(QStringLiteral("Interessato a:"), page));
    lvwProducts = reportList(QStringLiteral("lvwProducts"), page);
    lvwProducts->setHeaderHidden(true);
    interests->addWidget(lvwProducts, 1);

    auto *layout = new QHBoxLayout(page);
    layout->addLayout(grid, 3);
    layout->addLayout(interests, 2);
    return page;
}

QWidget *frmContact::buildDetails()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int r = 0;
    const auto addRow = [&](const QString &caption, QWidget *field, QWidget *button = nullptr) {
        grid->addWidget(new QLabel(caption, page), r, 0);
        grid->addWidget(field, r, 1);
        if (button)
            grid->addWidget(button, r, 2);
        ++r;
    };
    txtPhone2 = textBox(QStringLiteral("txtPhone2"), page, 50);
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
    grid->addWidget(chkPrivacy, r++, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Note"), page), r++, 0);
    txtNote = named(new QPlainTextEdit(page), QStringLiteral("txtNote"));
    grid->addWidget(txtNote, r, 0, 1, 3);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *frmContact::buildTasks()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(bandLabel(QStringLiteral("lblTask"), QStringLiteral(" Attività associate al contatto"), page));
    auto *linked = new QHBoxLayout;
    lvwTask = reportList(QStringLiteral("lvwTask"), page);
    lvwTask->setSelectionMode(QAbstractItemView::ExtendedSelection);
    linked->addWidget(lvwTask, 1);
    cmdTaskOpen = pictureButton(QStringLiteral("cmdTaskOpen"), QStyle::SP_DialogOpenButton,
                                QStringLiteral("Apre attività associata al contatto"), page);
    cmdTaskDelete = pictureButton(QStringLiteral("cmdTaskDelete"), QStyle::SP_TrashIcon,
                                  QStringLiteral("Rimuovi associazione attività dal contatto"), page);
    linked->addLayout(buttonColumn({cmdTaskOpen, cmdTaskDelete}));
    layout->addLayout(linked, 1);
    auto *help = named(new QLabel(QStringLiteral("Se presenti le righe in rosso indicano che le corrispondenti attività, "
                                                 "relativamente al contatto selezionato, non sono state completate."),
                                  page),
                       QStringLiteral("lblTaskHelp"));
    help->setWordWrap(true);
    layout->addWidget(help);
    auto *picker = new QHBoxLayout;
    tvwTask = named(new QTreeWidget(page), QStringLiteral("tvwTask"));
    picker->addWidget(tvwTask, 1);
    lvwTask2 = reportList(QStringLiteral("lvwTask2"), page);
    picker->addWidget(lvwTask2, 1);
    cmdtaskAdd = pictureButton(QStringLiteral("cmdtaskAdd"), QStyle::SP_ArrowUp,
                               QStringLiteral("Associazione attività al contatto"), page);
    picker->addLayout(buttonColumn({cmdtaskAdd}));
    layout->addLayout(picker, 1);
    m_taskTree = new TaskFolderTree(tvwTask, lvwTask2, TaskFolderTree::PlainList,
                                    [] { return gobjViewFilter ? gobjViewFilter->TasksFilter : QString(); });
    return page;
}

QWidget *frmContact::buildExtra()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    for (int k = 0; k < 5; ++k) {
        lblExtra[k] = named(new QLabel(QStringLiteral("Campo %1").arg(k + 1), page), QStringLiteral("lblExtra%1").arg(k + 1));
        txtExtra[k] = textBox(QStringLiteral("txtExtra%1").arg(k + 1), page);
        grid->addWidget(lblExtra[k], k, 0);
        grid->addWidget(txtExtra[k], k, 1);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto *frame = named(new QGroupBox(QStringLiteral("Campi specifici del contatto"), page), QStringLiteral("fraPersonalField"));
    auto *inner = new QVBoxLayout(frame);
    auto *headers = new QHBoxLayout;
    auto *nameHeader = named(new QLabel(QStringLiteral(" Nome"), frame), QStringLiteral("lblPersonalFieldName"));
    auto *valueHeader = named(new QLabel(QStringLiteral("Valore"), frame), QStringLiteral("lblPersonalFieldValue"));
    for (QLabel *header : {nameHeader, valueHeader}) {
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
    }
    headers->addSpacing(TwipsToPixels(600));
    nameHeader->setFixedWidth(TwipsToPixels(1920));
    headers->addWidget(nameHeader);
    headers->addWidget(valueHeader, 1);
    inner->addLayout(headers);
    m_personal = new PersonalFields(frame);
    inner->addWidget(m_personal);
    layout->addWidget(frame, 1);
    return page;
}

QWidget *frmContact::buildSales()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    lvwSales = reportList(QStringLiteral("lvwSales"), page);
    lvwSales->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(lvwSales, 1);
    cmdAddSale = pictureButton(QStringLiteral("cmdAddSale"), QStyle::SP_FileIcon,
                               QStringLiteral("Associazione vendita al contatto"), page);
    cmdModifySale = pictureButton(QStringLiteral("cmdModifySale"), QStyle::SP_FileDialogContentsView,
                                  QStringLiteral("Modifica proprietà vendita"), page);
    cmdDeleteSale = pictureButton(QStringLiteral("cmdDeleteSale"), QStyle::SP_TrashIcon,
                                  QStringLiteral("Elimina le vendite selezionate associate al contatto"), page);
    layout->addLayout(buttonColumn({cmdAddSale, cmdModifySale, cmdDeleteSale}));
    return page;
}

QWidget *frmContact::buildReminder()
{
    // The reminder's controls (chkAlarm, dtpAlarmDay, dtpAlarmHour, the subject and result)
    // come with the contact reminders.
    return named(new QWidget, QStringLiteral("fraReminder"));
}

QWidget *frmContact::buildEmails()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(bandLabel(QStringLiteral("lblEmail"), QStringLiteral(" Storico e-mail inviate al contatto"), page));
    auto *row = new QHBoxLayout;
    lvwEmail = reportList(QStringLiteral("lvwEmail"), page);
    row->addWidget(lvwEmail, 1);
    cmdOpenEmail = pictureButton(QStringLiteral("cmdOpenEmail"), QStyle::SP_DialogOpenButton,
                                 QStringLiteral("Apre email inviata al contatto"), page);
    row->addLayout(buttonColumn({cmdOpenEmail}));
    layout->addLayout(row, 1);
    return page;
}

QWidget *frmContact::buildBottom()
{
    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    imgDates = named(new QLabel(bottom), QStringLiteral("imgDates"));
    imgDates->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(16, 16));
    row->addWidget(imgDates);
    auto *dates = new QGridLayout;
    lblDateIn_0 = named(new QLabel(QStringLiteral("Data inserimento:"), bottom), QStringLiteral("lblDateIn_0"));
    lblDateIn = named(new QLabel(bottom), QStringLiteral("lblDateIn"));
    lblLastModified = named(new QLabel(QStringLiteral("Ultima modifica:"), bottom), QStringLiteral("lblLastModified"));
    lblDtLastModified = named(new QLabel(bottom), QStringLiteral("lblDtLastModified"));
    dates->addWidget(lblDateIn_0, 0, 0);
    dates->addWidget(lblDateIn, 0, 1);
    dates->addWidget(lblLastModified, 1, 0);
    dates->addWidget(lblDtLastModified, 1, 1);
    row->addLayout(dates);
    row->addStretch(1);
    cmdUpdate = named(new QPushButton(bottom), QStringLiteral("cmdUpdate"));
    cmdUpdate->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdUpdate->setIconSize(QSize(24, 24));
    cmdClose = named(new QPushButton(QStringLiteral("Chiudi"), bottom), QStringLiteral("cmdClose"));
    row->addWidget(cmdUpdate);
    row->addWidget(cmdClose);
    return bottom;
}
