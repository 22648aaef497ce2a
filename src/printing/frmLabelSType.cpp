// The label-sheet window's types: the list, the values of the chosen type, the type buttons and
// the page setup that shows the margins.
#include "printing/frmLabelS.h"

#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "printing/LabelSheetDocument.h"
#include "printing/LabelSheetLayout.h"
#include "printing/LabelSheetState.h"
#include "printing/cLabel.h"
#include "printing/frmLabelType.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <optional>

namespace {

// Converts a type's stored millimetres into the twips the state and the sheets work in.
float Twips(qint32 millimetres)
{
    return LabelSheetLayout::MillimetresToTwips(millimetres);
}

QString Centimetres(float twips)
{
    // One centimetre is about 566.92 twips (1440 per inch ÷ 2.54). So 1134 twips show as 2.00,
    // with two decimals and the decimal sign of the user's locale.
    return QLocale().toString(double(twips) / 566.92, 'f', 2);
}

} // namespace

// Each item shows the type's code and keeps its ID under Qt::UserRole. m_fillingList is true while
// the list refills and is restored on scope exit, even if an exception is thrown.
void frmLabelS::LoadListLabelType()
{
    Guarded(QStringLiteral("LoadListLabelType"), [this] {
        const QList<cLabel::ListItem> types = cLabel::List();
        const QScopedValueRollback filling(m_fillingList, true);
        lstLabelType->clear();
        for (const cLabel::ListItem &type : types) {
            auto *item = new QListWidgetItem(type.code, lstLabelType);
            item->setData(Qt::UserRole, type.labelID);
        }
        // After a reload no row is current, so no type's values are applied until the user clicks
        // one.
        lstLabelType->setCurrentRow(-1);
    });
}

void frmLabelS::lstLabelType_Click()
{
    Guarded(QStringLiteral("lstLabelType_Click"), [this] {
        QListWidgetItem *item = lstLabelType->currentItem();
        if (!item)
            return;
        // The tables built for a newly chosen type are one sheet; a "Prepara" run counts the real
        // pages later.
        LabelSheetState::Get().lngPageCount = 1;
        DettagliEtichetta(item->data(Qt::UserRole).toInt());
    });
}

// Copies the type's row and column counts and its lengths, converted to twips, into the shared
// state. A missing record leaves the state as it was, and the tables are rebuilt from it anyway.
void frmLabelS::DettagliEtichetta(qint32 labelId)
{
    Guarded(QStringLiteral("DettagliEtichetta"), [this, labelId] {
        LabelSheetState &state = LabelSheetState::Get();
        const std::optional<cLabel> type = cLabel::Find(labelId);
        if (!type) {
            MsgBox(QStringLiteral("Nessun record corrispondente al tipo di etichetta selezionato."), vbExclamation, QString(),
                   this);
        } else {
            lblMailingLabelInfo->setText(ShownStart(type->Description));
            state.lngRows = type->nRows;
            state.lngCols = type->nCols;
            state.sngCellWidth = Twips(type->CellWidth);
            state.sngCellHeight = Twips(type->CellHeight);
            state.sngMarginLeft = Twips(type->MargSx);
            state.sngMarginRight = Twips(type->MargDx);
            state.sngMarginTop = Twips(type->MargTop);
            state.sngMarginBottom = Twips(type->MargBottom);
            state.sngCellMargin = Twips(type->cellMargin);
        }
        CreaTabella();
    });
}

void frmLabelS::cmdTypeNew_Click()
{
    Guarded(QStringLiteral("cmdTypeNew_Click"), [] {
        // gobjLabel carries the dialog's mode; false makes frmLabelType create a new type.
        gobjLabel->EditingMode = false;
        Forms::get<frmLabelType>()->ShowModal();
    });
}

void frmLabelS::cmdTypeModify_Click()
{
    Guarded(QStringLiteral("cmdTypeModify_Click"), [this] {
        QListWidgetItem *item = lstLabelType->currentItem();
        // A current item that isn't selected counts as no choice.
        if (!item || !item->isSelected()) {
            MsgBox(QStringLiteral("Nessun elemento selezionato"), vbOKOnly, QString(), this);
            return;
        }
        gobjLabel->EditingMode = true;
        gobjLabel->EditingID = item->data(Qt::UserRole).toInt();
        Forms::get<frmLabelType>()->ShowModal();
    });
}

void frmLabelS::cmdTypeDelete_Click()
{
    Guarded(QStringLiteral("cmdTypeDelete_Click"), [this] {
        QListWidgetItem *item = lstLabelType->currentItem();
        if (!item || !item->isSelected()) {
            MsgBox(QStringLiteral("Selezionare l'elemento da eliminare."), vbExclamation, QString(), this);
            return;
        }
        if (MsgBox(QStringLiteral("Vuoi cancellare l'etichetta selezionata?"), vbYesNo | vbQuestion | vbDefaultButton2,
                   QStringLiteral("Conferma eliminazione "), this)
            != vbYes)
            return;
        gobjLabel->Delete(item->data(Qt::UserRole).toInt());
        // Reloading removes the deleted type from the list.
        LoadListLabelType();
    });
}

void frmLabelS::ImpostaMargini()
{
    Guarded(QStringLiteral("ImpostaMargini"), [this] {
        const LabelSheetState &state = LabelSheetState::Get();
        // Setting the texts runs this again through txtSx/txtDx: that run only sets the texts.
        const bool nested = std::exchange(m_settingMargins, true);
        const auto done = qScopeGuard([this, nested] { m_settingMargins = nested; });
        txtSx->setText(Centimetres(state.sngMarginLeft));
        txtDx->setText(Centimetres(state.sngMarginRight));
        txtTop->setText(Centimetres(state.sngMarginTop));
        txtBottom->setText(Centimetres(state.sngMarginBottom));
        // Only the outermost run sets the sheets' page, so the runs started by the texts' change
        // handlers do not push the margins a second time.
        if (!nested)
            m_sheets->SetPage(state.sngMarginLeft, state.sngMarginRight, state.sngMarginTop, state.sngMarginBottom);
    });
}

void frmLabelS::txtSx_Change()
{
    ImpostaMargini();
}

void frmLabelS::txtDx_Change()
{
    ImpostaMargini();
}
