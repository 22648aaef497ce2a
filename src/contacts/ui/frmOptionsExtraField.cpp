/*
 * Edits the five general extra-field names and the personal-field count, both kept as rows of
 * tab_option. Form_Load reads the names option, splits it on '|' and fills the five boxes, then
 * shows the stored count or 10. OK joins the boxes back, each with a trailing '|'. Update then
 * writes both options and sets glngMaxPersonalFields through RowsForCount.
 */
#include "contacts/ui/frmOptionsExtraField.h"

#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "settings/modQuorvantaArchive.h"
#include "shell/DialogPlacement.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

frmOptionsExtraField::frmOptionsExtraField()
    : Form(QStringLiteral("frmOptionsExtraField"))
{
    setWindowTitle(QStringLiteral("Campi extra"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);

    auto *general = new QGroupBox(QStringLiteral("Campi generali"), this);
    auto *grid = new QGridLayout(general);
    auto *generalText = new QLabel(QStringLiteral("E' possibile associare dei nomi personalizzati ad alcuni campi specifici. Tali definizioni sono valide per tutti i contatti"), general);
    generalText->setWordWrap(true);
    grid->addWidget(generalText, 0, 0, 1, 2);
    for (int i = 0; i < 5; ++i) {
        txtExtra[i] = new QLineEdit(general);
        txtExtra[i]->setObjectName(QStringLiteral("txtExtra%1").arg(i + 1));
        // At most 25 characters per name. A typed '|' adds a piece to the stored string, and the
        // next load then fills none of the five boxes.
        txtExtra[i]->setMaxLength(25);
        grid->addWidget(new QLabel(QStringLiteral("Campo %1").arg(i + 1), general), i + 1, 0);
        grid->addWidget(txtExtra[i], i + 1, 1);
    }
    layout->addWidget(general);

    auto *personal = new QGroupBox(QStringLiteral("Campi personali"), this);
    auto *personalLayout = new QVBoxLayout(personal);
    auto *personalText = new QLabel(QStringLiteral("I campi personali sono elementi associati ai singoli contatti."), personal);
    personalText->setWordWrap(true);
    personalLayout->addWidget(personalText);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Numero campi personali gestibili:"), personal));
    txtMaxPersonalFields = new QLineEdit(personal);
    txtMaxPersonalFields->setObjectName(QStringLiteral("txtMaxPersonalFields"));
    // Nine digits match both the validator's pattern and the upper bound of RowsForCount.
    txtMaxPersonalFields->setMaxLength(9);
    txtMaxPersonalFields->setAlignment(Qt::AlignRight);
    // Only digits reach the box; anything else typed is dropped.
    txtMaxPersonalFields->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), txtMaxPersonalFields));
    countRow->addWidget(txtMaxPersonalFields);
    personalLayout->addLayout(countRow);
    layout->addWidget(personal);

    cmkOk = new QPushButton(QStringLiteral("OK"), this);
    cmkOk->setObjectName(QStringLiteral("cmkOk"));
    cmdClose = new QPushButton(QStringLiteral("Annulla"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    setCancelButton(cmdClose);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmkOk);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    // The width is at least 420 pixels and the height is what the layout asks for; the dialog
    // cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    connect(cmkOk, &QPushButton::clicked, this, [this] { cmkOk_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

// Clamps to 10..999999999, so the result always fits qint32: 3 gives 10, 25 gives 25, and
// 5000000000 gives 999999999.
qint32 frmOptionsExtraField::RowsForCount(qint64 count)
{
    // Fewer than ten rows would leave the card without room for the fields it stores.
    return qint32(qBound<qint64>(10, count, qint64(999999999)));
}

void frmOptionsExtraField::Form_Load()
{
    // Centred on the frmOptions window.
    DialogPlacement::CentreOn(this, Forms::find(QStringLiteral("frmOptions")));
    try {
        const QString names = ReadFields1();
        const QStringList pieces = names.split(QLatin1Char('|'));
        // Stored names end with '|', so five names split into six pieces with the last one empty:
        // "a|b|c|d|e|" gives a, b, c, d, e and "". Any other shape leaves all five boxes empty.
        if (!names.isEmpty() && pieces.size() == 6) {
            for (int i = 0; i < 5; ++i)
                txtExtra[i]->setText(pieces.at(i));
        }
        const qint32 stored = modQuorvanta::GetMaxPersonalFields();
        // A stored count below 1 shows as 10: 0 shows 10, and 15 shows 15.
        const qint32 shown = stored >= 1 ? stored : 10;
        glngMaxPersonalFields = RowsForCount(shown);
        txtMaxPersonalFields->setText(QString::number(shown));
    } catch (...) {
        MsgBox(QStringLiteral("Error in Form_Load: ") + CurrentErrorDescription(std::current_exception()), vbOKOnly);
    }
}

QString frmOptionsExtraField::ReadFields1()
{
    QString names;
    Guarded(QStringLiteral("ReadFields1"), [&names] {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT option FROM tab_option WHERE code = ?"), {QStringLiteral("contactExtraFieldNames")});
        // A missing row or a Null value leaves names empty, and Form_Load then fills no box.
        if (q.next() && !q.isNull(0))
            names = q.value(0).toString();
    });
    return names;
}

int frmOptionsExtraField::Update(const QString &names)
{
    const qint64 count = txtMaxPersonalFields->text().toLongLong();   // digits only; empty is 0
    Guarded(QStringLiteral("Update"), [&names, count] {
        ArchiveConnection cn;
        // UPDATE changes only rows that already have these codes; when a code has no row, nothing
        // is stored for it.
        ArchiveExec(cn, QStringLiteral("UPDATE tab_option SET option = ? WHERE code = ?"), {names, QStringLiteral("contactExtraFieldNames")});
        ArchiveExec(cn, QStringLiteral("UPDATE tab_option SET option = ? WHERE code = ?"),
                    {QString::number(count), QStringLiteral("maxPersonalFields")});
        // The running count goes through the same clamp as on load: a typed 0 is stored as "0" but
        // gives 10 rows.
        glngMaxPersonalFields = RowsForCount(count);
    });
    return 0;
}

void frmOptionsExtraField::cmkOk_Click()
{
    QString names;
    // Every box adds its text and a '|'. For example, boxes A, B, empty, D and E give "A|B||D|E|",
    // which splits back into six pieces on the next load.
    for (QLineEdit *box : txtExtra)
        names += box->text() + QLatin1Char('|');
    Update(names);
    // The dialog closes after the write without looking at its outcome, since Update returns 0 in
    // every case.
    Unload();
}
