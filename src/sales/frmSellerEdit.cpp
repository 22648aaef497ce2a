/*
 * Builds the reseller card, with six line boxes and a notes box in a form above the OK/Close row,
 * and fills it from one tab_Seller row. The LookupRecordCard base calls LoadSeller,
 * ValidateSeller, AddSeller and UpdateSeller through its overrides, keeping the id in lngSellerID.
 * values() gives the seven field texts in the column order that both the INSERT and the UPDATE
 * use, so that order must change in all three places together. Each archive step runs inside
 * Guarded, which turns a failure into false.
 */
#include "sales/frmSellerEdit.h"

#include "common/ui/modCommonWindows.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Creates a line box with an object name; the parent is the card, which owns it.
QLineEdit *Line(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

frmSellerEdit::frmSellerEdit()
    : LookupRecordCard({QStringLiteral("frmSellerEdit"), QStringLiteral("Rivenditori - nuovo"),
                        QStringLiteral("Rivenditori - modifica"), QStringLiteral("frmSeller"), true},
                       lngSellerID)
{
    txtCompany = Line(QStringLiteral("txtCompany"), this);
    txtFirstName = Line(QStringLiteral("txtFirstName"), this);
    txtLastName = Line(QStringLiteral("txtLastName"), this);
    txtAddress = Line(QStringLiteral("txtAddress"), this);
    txtEmail = Line(QStringLiteral("txtEmail"), this);
    txtWebSite = Line(QStringLiteral("txtWebSite"), this);
    txtNotes = new QPlainTextEdit(this);
    // The notes wrap even inside long runs that have no spaces.
    WrapLongRunsAnywhere(txtNotes);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next field instead of typing a tab into the notes.
    txtNotes->setTabChangesFocus(true);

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
    layout->addLayout(OkCloseRow());
    // The card's size is given in twips and converted to pixels.
    setFixedSize(TwipsToPixels(6500), TwipsToPixels(5200));
    // Editing any of the seven fields enables OK.
    EnableOkOnEdit({txtCompany, txtFirstName, txtLastName, txtAddress, txtEmail, txtWebSite, txtNotes});
}

void frmSellerEdit::PrepareLoad()
{
    // The card is kept above other windows before it loads.
    modCommon::SetTopMostWindow(this, true);
}

bool frmSellerEdit::LoadSeller(qint64 id)
{
    return Guarded(QStringLiteral("LoadSeller"), [this, id] {
        ArchiveConnection cn;
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT company, firstName, lastName, address, email, webSite, notes FROM tab_Seller "
                                      "WHERE SellerID = ?"),
                       {id});
        // If no row has this id, nothing is raised: the fields just stay empty.
        if (!q.next())
            return;
        // The company is set even when it is Null, which gives empty text; the other columns are
        // skipped when Null.
        txtCompany->setText(q.value(0).toString());
        const QList<QLineEdit *> boxes{txtFirstName, txtLastName, txtAddress, txtEmail, txtWebSite};
        // Columns 1 to 5 go to the five boxes in list order, so the SELECT list and boxes must
        // stay aligned.
        for (int i = 0; i < boxes.size(); ++i) {
            if (!q.isNull(i + 1))
                boxes[i]->setText(q.value(i + 1).toString());
        }
        if (!q.isNull(6))
            SetLongPlainText(txtNotes, q.value(6).toString());
    });
}

QVariantList frmSellerEdit::values() const
{
    // The seven values follow the column order of the INSERT and of the UPDATE's SET list;
    // UpdateSeller appends the id as the eighth parameter.
    return {txtCompany->text(), txtFirstName->text(), txtLastName->text(), txtAddress->text(),
            txtEmail->text(),   txtWebSite->text(),   LongPlainText(txtNotes)};
}

bool frmSellerEdit::AddSeller(qint64 &id)
{
    return Guarded(QStringLiteral("AddSeller"), [this, &id] {
        ArchiveConnection cn;
        // id gets the new row's key only when ArchiveInsert succeeds; on a failure it keeps its
        // old value.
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
    // A company made only of spaces counts as missing; every other field may be empty.
    if (txtCompany->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Il nome dell'azienda è obbligatorio"), vbOKOnly | vbInformation, QString(), this);
        return false;
    }
    return true;
}
