// The import run: one contact per grid row, filled from the columns that carry a field key.
#include "transfer/frmContactImport.h"

#include "contacts/store/cContactBatch.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/MsgBox.h"
#include "transfer/ProgressPump.h"
#include "transfer/SpreadGrid.h"
#include "transfer/SpreadModel.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <optional>

namespace {

// The way a mapped column's value reaches the row: as plain text, as a country code kept only when
// it is 1 to 3 characters long, or as a yes/no flag.
enum class Rule { Text, Country, Flag };

struct Pair {
    // This is the 1-based grid column as written in the map. A column outside the grid gives an
    // empty value for every row.
    int column = 0;
    Rule rule = Rule::Text;
    int target = -1;        // cContactBatch text column
    bool *flag = nullptr;   // privacy or customer of the row in hand
};

// Trims only space characters at both ends, not tabs, and copies nothing: the view just narrows
// over the same bytes. For example, "  Roma " becomes "Roma".
QByteArrayView TrimBlanks(QByteArrayView v)
{
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte accented
// letter counts as 1. This is what the 3-character country limit uses.
qsizetype CharacterCount(QByteArrayView utf8)
{
    qsizetype n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The pairs "column,key" of the field map; keys the run does not know are left out.
std::vector<Pair> ParseFieldMap(const QString &fieldMap, cContactBatch::Row &row)
{
    // Each of these keys maps straight to a cContactBatch text column. The keys country, privacy
    // and customer follow their own rules below.
    static const QStringList textKeys = {
        QStringLiteral("title"),   QStringLiteral("firstName"), QStringLiteral("lastName"), QStringLiteral("company"),
        QStringLiteral("address"), QStringLiteral("zipCode"),   QStringLiteral("city"),     QStringLiteral("province"),
        QStringLiteral("phone"),   QStringLiteral("phone2"),    QStringLiteral("fax"),      QStringLiteral("mobile"),
        QStringLiteral("mobile2"), QStringLiteral("email"),     QStringLiteral("fiscalCode"), QStringLiteral("webUrl"),
        QStringLiteral("note"),    QStringLiteral("extra1"),    QStringLiteral("extra2"),   QStringLiteral("extra3"),
        QStringLiteral("extra4"),
    };
    std::vector<Pair> pairs;
    // The map is "column,key" pairs joined by '|'. For example, "2,lastName|5,privacy" gives two
    // pairs: column 2 as text into lastName, and column 5 as a flag into row.Privacy.
    for (const QString &text : fieldMap.split(QLatin1Char('|'))) {
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        Pair pair;
        // A column part that is not a number gives 0, which fails the 1..columns() check in the
        // run, so that field stays empty. The key after the comma is not trimmed, so " email"
        // matches no key and is dropped.
        pair.column = text.left(comma).trimmed().toInt();
        const QString key = text.mid(comma + 1);
        if (textKeys.contains(key)) {
            pair.target = cContactBatch::TextColumnOf(key);
        } else if (key == QLatin1String("country")) {
            pair.rule = Rule::Country;
            pair.target = cContactBatch::Country;
        } else if (key == QLatin1String("privacy")) {
            pair.rule = Rule::Flag;
            // Flag pairs point into the caller's row, so that row must outlive the pairs and be
            // reset in place, never replaced by another object.
            pair.flag = &row.Privacy;
        } else if (key == QLatin1String("customer")) {
            pair.rule = Rule::Flag;
            pair.flag = &row.Customer;
        } else {
            continue;
        }
        pairs.push_back(pair);
    }
    return pairs;
}

} // namespace

// Builds and stores one cContactBatch::Row per grid row 1..rowCount from the parsed pairs. It
// works inside the transaction cmdStart_Click opened, or its own when none is set. It commits what
// was stored when the loop ends, is stopped, or the window goes away.
void frmContactImport::ParseAndCreate(const QString &fieldMap)
{
    // Events that run inside the loop (progress updates, message boxes) can destroy this window.
    // self becomes null then, and no member may be touched after that.
    QPointer<frmContactImport> self(this);
    SpreadModel *cells = fpSpread1->cells();
    const int rowCount = cells->rows();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setRange(0, rowCount);
    ProgressBar1->setValue(0);
    SetWorking(true);

    std::optional<ArchiveConnection> cn;
    std::optional<ArchiveTransaction> ownTransaction;
    // m_runTransaction is set by cmdStart_Click, so that the new contact source and the contacts
    // share one transaction.
    ArchiveTransaction *tx = m_runTransaction;
    int lastRow = 0;
    bool stopped = false;
    // committing is set once tx->commit() is reached, so the catch block does not commit again
    // after a commit that itself threw.
    bool committing = false;

    // Back to idle, as far as the window still stands.
    const auto finish = [&] {
        QApplication::restoreOverrideCursor();
        if (!self)
            return;
        SetWorking(false);
        if (!stopped) {
            cmdStart->setEnabled(true);
            cmdClose->setEnabled(true);
            cmdStop->setEnabled(false);
        }
    };
    try {
        cn.emplace();
        if (!tx)
            tx = &ownTransaction.emplace(*cn);
        cContactBatch::Row row;
        const std::vector<Pair> pairs = ParseFieldMap(fieldMap, row);
        cContactBatch batch(*cn);
        std::vector<QByteArrayView> rowCells;
        ProgressPump pump;
        for (int r = 1; r <= rowCount; ++r) {
            // blnImportStopped is set by cmdStop_Click, which can run while events are processed
            // inside this loop.
            if (blnImportStopped) {
                stopped = true;
                break;
            }
            // The status, the progress bar and event processing are updated only when the pump
            // says so, not on every row.
            if (pump.due(r, rowCount)) {
                SetStatus(QStringLiteral("Importazione contatti: %1 di: %2").arg(r).arg(rowCount));
                ProgressBar1->setValue(r);
                pump.run(r);
                if (!self) {
                    // The window went while events ran: what was stored so far stays.
                    QApplication::restoreOverrideCursor();
                    Guarded(QStringLiteral("ParseAndCreate"), [tx] { tx->commit(); });
                    return;
                }
            }
            // rowCells receives the row's stored cells. Lookups go through StoredColumn, never the
            // visible column number directly.
            cells->RowUtf8(r, rowCells);
            // Reassigning the same object clears the previous row's values and flags, and keeps
            // the flag pointers in pairs aimed at it.
            row = cContactBatch::Row();
            row.ContactSourceID = lngImportContactSourceID;
            for (const Pair &pair : pairs) {
                QByteArrayView value;
                // A column out of range, or past the cells stored for this row (say a short line
                // in the file), gives an empty value.
                if (pair.column >= 1 && pair.column <= cells->columns()) {
                    const size_t stored = size_t(cells->StoredColumn(pair.column));
                    if (stored < rowCells.size())
                        value = TrimBlanks(rowCells[stored]);
                }
                switch (pair.rule) {
                case Rule::Text:
                    row.text[size_t(pair.target)] = value;
                    break;
                case Rule::Country: {
                    const qsizetype length = CharacterCount(value);
                    // "IT" or "USA" is kept; "Italia" (6 characters) or an empty cell leaves the
                    // country empty, as the field dialog warns.
                    row.text[size_t(pair.target)] = length >= 1 && length <= 3 ? value : QByteArrayView();
                    break;
                }
                case Rule::Flag:
                    *pair.flag = value != QByteArrayView("0");
                    break;
                }
            }
            // lastRow is the last row tried, stored or not, and only feeds the final status line.
            lastRow = r;
            if (!batch.Create(row)) {
                // A trigger's RAISE(ROLLBACK) or a full disk ends the whole transaction: the
                // rows after it would be stored one by one, without the ones before.
                if (!ArchiveInTransaction(*cn))
                    throw QvError(QStringLiteral("l'archivio ha annullato l'importazione: nessun contatto è stato "
                                                 "importato."));
                // Yes ends the loop and commits the rows stored so far. No skips this row and
                // carries on with the next.
                if (MsgBox(QStringLiteral("Vuoi  interrompere l'importazione?"), vbYesNo | vbQuestion,
                           QStringLiteral("Errore durante l'importazione contatti"), this) == vbYes)
                    break;
                // The window may have been closed while the message box was up.
                if (!self) {
                    QApplication::restoreOverrideCursor();
                    Guarded(QStringLiteral("ParseAndCreate"), [tx] { tx->commit(); });
                    return;
                }
            }
        }
        committing = true;
        // The commit also runs after a user stop or a Yes, so the rows stored before it stay.
        tx->commit();
        if (stopped) {
            // finish runs before the message box, so the cursor and buttons are back while it
            // shows.
            finish();
            MsgBox(QStringLiteral("Importazione interrotta dall'utente!"), vbExclamation, QString(), this);
            return;
        }
        finish();
        MsgBox(QStringLiteral("Importazione terminata!"), vbInformation, QString(), this);
        // The message box processes events, so the window is checked again before the status line
        // is set.
        if (self)
            SetStatus(QStringLiteral("Importazione contatti completata: %1 di: %2").arg(lastRow).arg(cells->rows()));
    } catch (...) {
        const QString description = CurrentErrorDescription(std::current_exception());
        // Clearing stopped makes finish re-enable Start and Close even when the error followed a
        // user stop.
        stopped = false;
        finish();
        ReportError(QStringLiteral("ParseAndCreate"), description);
        // What the run stored before the error stays, when the archive still holds it.
        if (!committing)
            Guarded(QStringLiteral("ParseAndCreate"), [&] {
                if (tx && cn && cn->isOpen() && ArchiveInTransaction(*cn))
                    tx->commit();
            });
    }
}
