#include "sales/frmSellerEdit.h"

#include "common/ListViewItems.h"
#include "common/modCommon.h"
#include "contacts/store/cViewFilter.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "sales/frmSeller.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

frmSeller *SellerList()
{
    return static_cast<frmSeller *>(Forms::find(QStringLiteral("frmSeller")));
}

QLineEdit *Line(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

frmSellerEdit::frmSellerEdit()
    : Form(QStringLiteral("frmSellerEdit"))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    txtCompany = Line(QStringLiteral("txtCompany"), this);
    txtFirstName = Line(QStringLiteral("txtFirstName"), this);
    txtLastName = Line(QStringLiteral("txtLastName"), this);
    txtAddress = Line(QStringLiteral("txtAddress"), this);
    txtEmail = Line(QStringLiteral("txtEmail"), this);
    txtWebSite = Line(QStringLiteral("txtWebSite"), this);
    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotes->setTabChangesFocus(true);
    cmdOK = new QPushButton(QStringLiteral("Conferma"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    setCancelButton(cmdClose);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Azienda"), txtCompany);
    form->addRow(QStringLiteral("Nome"), txtFirstName);
    form->addRow(QStringLiteral("Cognome"), txtLastName);
    form->addRow(QStringLiteral("Indirizzo"), txtAddress);
    form->addRow(QStringLiteral("E-mail"), txtEmail);
    form->addRow(QStringLiteral("Web"), txtWebSite);
    form->addRow(QStringLiteral("Note"), txtNotes);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    setFixedSize(TwipsToPixels(6500), TwipsToPixels(5200));

    const auto changed = [this] { cmdOK->setEnabled(true); };
    for (QLineEdit *box : {txtCompany, txtFirstName, txtLastName, txtAddress, txtEmail, txtWebSite})
        connect(box, &QLineEdit::textChanged, this, changed);
    connect(txtNotes, &QPlainTextEdit::textChanged, this, changed);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmSellerEdit::Form_Load()
{
    modCommon::SetTopMostWindow(this, true);
    frmSeller *list = SellerList();
    if (list)
        list->setEnabled(false);
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (gobjViewFilter->EditingMode) {
        setWindowTitle(QStringLiteral("Rivenditori - modifica"));
        lngSellerID = list ? ItemKeyId(list->selectedItem()) : 0;
        LoadSeller(lngSellerID);
    } else {
        setWindowTitle(QStringLiteral("Rivenditori - nuovo"));
        lngSellerID = 0;
    }
    cmdOK->setEnabled(true);
}

void frmSellerEdit::Form_Unload()
{
    if (frmSeller *list = SellerList())
        list->setEnabled(true);
}

bool frmSellerEdit::LoadSeller(qint64 id)
{
    return Guarded(QStringLiteral("LoadSeller"), [this, id] {
        ArchiveConnection cn;
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT company, firstName, lastName, address, email, webSite, notes FROM tab_Seller "
                                      "WHERE SellerID = ?"),
                       {id});
        if (!q.next())
            return;
        txtCompany->setText(q.value(0).toString());
        const QList<QLineEdit *> boxes{txtFirstName, txtLastName, txtAddress, txtEmail, txtWebSite};
        for (int i = 0; i < boxes.size(); ++i) {
            if (!q.isNull(i + 1))
                boxes[i]->setText(q.value(i + 1).toString());
        }
        if (!q.isNull(6))
            txtNotes->setPlainText(q.value(6).toString());
    });
}

QVariantList frmSellerEdit::values() const
{
    return {txtCompany->text(), txtFirstName->text(), txtLastName->text(), txtAddress->text(),
            txtEmail->text(),   txtWebSite->text(),   txtNotes->toPlainText()};
}

bool frmSellerEdit::AddSeller(qint64 &id)
{
    return Guarded(QStringLiteral("AddSeller"), [this, &id] {
        ArchiveConnection cn;
        id = ArchiveInsert(cn,
                           QStringLiteral("INSERT INTO tab_Seller (company, firstName, lastName, address, email, webSite, notes) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           values());
    });
}

bool frmSellerEdit::UpdateSeller(qint64 id)
{
    return Guarded(QStringLiteral("UpdateSeller"), [this, id] {
        ArchiveConnection cn;
        ArchiveExec(cn,
                    QStringLiteral("UPDATE tab_Seller SET company = ?, firstName = ?, lastName = ?, address = ?, email = ?, "
                                   "webSite = ?, notes = ? WHERE SellerID = ?"),
                    values() << id);
    });
}

bool frmSellerEdit::ValidateSeller()
{
    if (txtCompany->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Il nome dell'azienda è obbligatorio"), vbOKOnly | vbInformation, QString(), this);
        return false;
    }
    return true;
}

void frmSellerEdit::cmdOK_Click()
{
    if (!ValidateSeller())
        return;
    const bool saved = lngSellerID == 0 ? AddSeller(lngSellerID) : UpdateSeller(lngSellerID);
    if (!saved)
        return;
    if (frmSeller *list = SellerList())
        list->MakeLvwContents();
    setWindowTitle(QStringLiteral("Rivenditori - modifica"));
    cmdOK->setEnabled(false);
}
