// The text import window: loading the file, the contact source and the start and stop of a run.
#include "transfer/frmContactImport.h"

#include "common/DateText.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "transfer/SpreadGrid.h"
#include "transfer/SpreadModel.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

void frmContactImport::cmdBrowse_Click()
{
    // Painting stays off through the file dialog and the load. A cancelled or empty choice leaves
    // the file name and the grid as they were.
    fpSpread1->SuspendPainting(true);
    const std::optional<QString> name =
        CommonDialog::ShowOpen(QStringLiteral("Seleziona file per importazione..."),
                               QStringLiteral("File per importazione |*.*"), QString(), QString(), this);
    if (name && !name->isEmpty()) {
        txtFileName->setText(*name);
        SpreadImport();
    }
    fpSpread1->SuspendPainting(false);
}

void frmContactImport::SpreadImport()
{
    // A name of only blanks counts as no file.
    if (txtFileName->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Selezionare un file da importare"), vbExclamation, QString(), this);
        return;
    }
    Guarded(QStringLiteral("SpreadImport"), [this] {
        // optFileType[1] means semicolon, optFileType[2] means comma, and anything else means tab.
        const char separator = optFileType[1]->isChecked() ? ';' : optFileType[2]->isChecked() ? ',' : '\t';
        SpreadModel *cells = fpSpread1->cells();
        // A new file brings new columns: its header cells start blank and without a field, so
        // no column is imported under a field that nobody sees.
        cells->LoadTextFile(txtFileName->text(), separator);
        // The old column number need not exist in the new file, and 0 means no column is chosen.
        intSelectedColumn = 0;
    });
}

void frmContactImport::LoadContactSource()
{
    Guarded(QStringLiteral("LoadContactSource"), [this] {
        cboContactSource->clear();
        ArchiveConnection cn;
        // Sources are sorted by name. Each item shows the name and carries contactSourceID as its
        // data.
        ArchiveQuery q(cn, QStringLiteral("SELECT contactSourceID, name, description FROM tab_contactSource ORDER BY name"));
        while (q.next())
            cboContactSource->addItem(ShownStart(q.value(1).toString()), q.value(0).toLongLong());
        // No source is preselected, so cmdStart_Click's currentIndex check requires an explicit
        // choice for an existing source.
        cboContactSource->setCurrentIndex(-1);
    });
}

qint64 frmContactImport::AddContactSource()
{
    // id stays 0 when the insert throws. cmdStart_Click treats 0 for a new source as a failure.
    qint64 id = 0;
    Guarded(QStringLiteral("AddContactSource"), [this, &id] {
        ArchiveConnection cn;
        id = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_contactSource (name, description) VALUES (?, ?)"),
                           {txtContactSource->text(),
                            QString(QStringLiteral("Importazione del ") + DateText::General(QDateTime::currentDateTime()))});
    });
    return id;
}

void frmContactImport::SetContactSource(bool newSource)
{
    // A new source is inserted now and its id kept. Otherwise the id is the combo item's data.
    if (newSource)
        lngImportContactSourceID = AddContactSource();
    else
        lngImportContactSourceID = cboContactSource->currentData().toLongLong();
}

QString frmContactImport::FieldMapText() const
{
    // For example, tags "lastName" on column 2 and "email" on column 4 give "2,lastName|4,email".
    // Untagged columns are left out, and no tagged column gives an empty string.
    QStringList pairs;
    const SpreadModel *cells = fpSpread1->cells();
    for (int c = 1; c <= cells->columns(); ++c) {
        const QString key = cells->Tag(c).trimmed();
        if (!key.isEmpty())
            pairs << QString::number(c) + QLatin1Char(',') + key;
    }
    return pairs.join(QLatin1Char('|'));
}

void frmContactImport::cmdStart_Click()
{
    const QString warning = QStringLiteral("Attenzione: è necessario indicare una descrizione per la fonte del contatto.");
    // optContactSource[1] is a new source named in txtContactSource, and optContactSource[2] is an
    // existing one from the combo. Both need a value before a run.
    if (optContactSource[1]->isChecked() && txtContactSource->text().trimmed().isEmpty()) {
        MsgBox(warning, vbExclamation, QString(), this);
        return;
    }
    if (optContactSource[2]->isChecked() && cboContactSource->currentIndex() < 0) {
        MsgBox(warning, vbExclamation, QString(), this);
        return;
    }
    blnNewContactSource = optContactSource[1]->isChecked();
    const QString fieldMap = FieldMapText();
    if (fieldMap.isEmpty()) {
        MsgBox(QStringLiteral("Attenzione: selezionare almeno un campo destinazione."), vbExclamation, QString(), this);
        return;
    }
    // The flag is cleared first so that a previous stop does not end the new run at once. Start
    // and Close stay disabled until the run ends.
    blnImportStopped = false;
    cmdStart->setEnabled(false);
    cmdStop->setEnabled(true);
    cmdClose->setEnabled(false);

    // The new source and the contacts are stored together or not at all: a run cut off midway
    // (the program killed, the power gone) leaves the archive as it was.
    std::optional<ArchiveConnection> cn;
    std::optional<ArchiveTransaction> tx;
    // A failing connection or transaction start leaves begun false, after Guarded has reported the
    // error.
    bool begun = Guarded(QStringLiteral("ParseAndCreate"), [&] {
        cn.emplace();
        tx.emplace(*cn);
    });
    if (begun) {
        // The source is set only once the transaction is open.
        SetContactSource(blnNewContactSource);
        // A source that could not be stored would give contacts that no list shows.
        if (blnNewContactSource && lngImportContactSourceID == 0)
            begun = false;
    }
    if (!begun) {
        // On failure the buttons return to their idle state and no run starts.
        tx.reset();
        cmdStart->setEnabled(true);
        cmdClose->setEnabled(true);
        cmdStop->setEnabled(false);
        return;
    }
    QPointer<frmContactImport> self(this);
    // ParseAndCreate uses this transaction instead of opening its own, and commits it.
    m_runTransaction = &*tx;
    ParseAndCreate(fieldMap);
    // If the window was destroyed during the run its members are gone, so the pointer is cleared
    // only while self still lives.
    if (self)
        m_runTransaction = nullptr;
}

void frmContactImport::cmdStop_Click()
{
    // This only raises the flag. ParseAndCreate sees it before its next row and commits what was
    // stored so far.
    blnImportStopped = true;
    cmdStart->setEnabled(true);
    cmdClose->setEnabled(true);
    cmdStop->setEnabled(false);
}
