// The duplicate searches: the import rows whose e-mail address, or whose last and first name,
// a contact already has. The archive's keys are read once into a hash table, so a row costs one
// look-up.
#include "transfer/frmContactImport.h"

#include "platform/ArchiveQuery.h"
#include "platform/ArchiveStatement.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/MsgBox.h"
#include "transfer/ProgressPump.h"
#include "transfer/SpreadGrid.h"
#include "transfer/SpreadModel.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>

namespace {

// Same resting caption as the import window's; a search restores it when it ends.
const QString kResting = QStringLiteral("Importazione contatti");

// Strips only space characters (0x20) at both ends, not tabs. It returns a view into the same
// bytes, so the source must outlive it: "  Rossi " gives "Rossi".
QByteArrayView TrimBlanks(QByteArrayView v)
{
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

// The text as a key: upper case, in UTF-8. Plain ASCII, the common case, is done byte by byte.
void UpperKey(QByteArrayView text, QByteArray &key)
{
    // The caller's key buffer is reused from row to row; it is sized to the input, since the ASCII
    // path writes one byte for each input byte.
    key.resize(text.size());
    char *out = key.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A byte with the high bit set starts a multi-byte UTF-8 sequence; the whole text is then
        // redone through QString::toUpper, whose result may differ in length and replaces the
        // bytes written so far. "rossi" becomes "ROSSI" byte by byte, while "così" takes the
        // QString path.
        if (c & 0x80) {
            key = QString::fromUtf8(text).toUpper().toUtf8();
            return;
        }
        out[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
}

QString KeyOf(const SpreadModel *cells, int column)
{
    // The column's tag, trimmed and lower-cased, so that "Email " and "email" both match the
    // lower-case names the searches compare against.
    return cells->Tag(column).trimmed().toLower();
}

} // namespace

bool frmContactImport::FindDoubles(const QString &value)
{
    QByteArray key;
    // Upper-cased the same way as the archive keys, so the comparison ignores case.
    UpperKey(value.toUtf8(), key);
    return FindDoublesKey(key);
}

bool frmContactImport::FindDoublesKey(QByteArrayView key)
{
    // Any exception is reported and the value counts as not found, so a failing look-up does not
    // end the search.
    try {
        return astrArchiveKeys.contains(key);
    } catch (...) {
        ReportError(QStringLiteral("FindDoubles"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmContactImport::PrefetchDoublesKey(QByteArrayView key) const
{
    astrArchiveKeys.prefetch(key);
}

namespace {

// One search over the grid's rows: `key` gives a row's value as a key to look up.
struct Search {
    // The procedure name under which a failure of the search is reported.
    const char *procedure;
    QString stopMessage;
    QString progressWords;
    // Writes into the caller's buffer, so the same buffers are reused for every batch.
    std::function<void(int row, QByteArray &key)> key;   // the row's value as a key
};

} // namespace

static void RunSearch(frmContactImport *window, SpreadGrid *grid, QProgressBar *bar, const Search &search,
                      const std::function<void()> &setWorking, const std::function<void()> &setIdle)
{
    // The QPointer becomes null if the window is destroyed while events are pumped or a message
    // box is open; every use of the window after those points checks it first.
    QPointer<frmContactImport> self(window);
    const int rowCount = grid->cells()->rows();
    std::vector<int> found;
    // Rows are keyed and looked up in batches of 16; doubles holds the current batch's results,
    // indexed by the row's position within the batch.
    constexpr int kAhead = 16;
    QByteArray keys[kAhead];
    bool doubles[kAhead] = {};
    // True only between setWorking and setIdle, so the catch restores the cursor and idle state
    // only when they were set.
    bool busy = false;
    // The duplicates found so far are selected however the search ends.
    const auto select = [&] {
        if (self)
            grid->AddRowsToSelection(found);
    };
    try {
        setWorking();
        busy = true;
        // The old selection is cleared, so when the search ends the selection holds only the
        // duplicates found.
        grid->ClearRowSelection();
        // With 0 rows the loop never runs and the search reports that there are no duplicates.
        bar->setRange(0, rowCount);
        bar->setValue(0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ProgressPump pump;
        for (int r = 1; r <= rowCount; ++r) {
            // Set by Esc through the event filter; Esc can arrive only while the pump lets events
            // run.
            if (window->blnDoublesSearchStopped) {
                select();
                QApplication::restoreOverrideCursor();
                setIdle();
                busy = false;
                MsgBox(search.stopMessage, vbExclamation, QString(), window);
                // The message box runs its own event loop, during which the window may close.
                if (!self)
                    return;
                // Cleared so that the next search does not stop at once.
                window->blnDoublesSearchStopped = false;
                window->SetStatus(kResting);
                window->commandBar()->recalcLayout();
                return;
            }
            // The keys of the next rows are looked up together, so that their waits for memory
            // overlap; the rows are still counted, stopped and shown one at a time.
            const int ahead = (r - 1) % kAhead;
            // With 40 rows the batches start at r = 1, 17 and 33; the last has n = min(16, 40 − 33
            // + 1) = 8 rows, and r = 35 reads doubles[2].
            if (ahead == 0) {
                const int n = qMin(kAhead, rowCount - r + 1);
                for (int i = 0; i < n; ++i) {
                    // A whole batch is keyed before the stop check of its later rows, so after a
                    // stop some rows may have been looked up but are neither counted nor selected.
                    search.key(r + i, keys[i]);
                    window->PrefetchDoublesKey(keys[i]);
                }
                // Every prefetch of the batch is issued before the first look-up.
                for (int i = 0; i < n; ++i)
                    doubles[i] = window->FindDoublesKey(keys[i]);
            }
            if (doubles[ahead])
                found.push_back(r);
            if (pump.due(r, rowCount)) {
                bar->setValue(r);
                window->SetStatus(search.progressWords + QStringLiteral("%1 su %2 (duplicati: %3 )").arg(r).arg(rowCount).arg(found.size()) +
                                  QStringLiteral(" - Premi il tasto ESC per interrompere "));
                // Follows the search on screen in the current column, at least column 1;
                // CheckDoublesEmail puts the active cell in the email column beforehand.
                grid->SetActiveCell(r, qMax(1, grid->ActiveColumn()));
                grid->ShowActiveCell();
                // Events run here, and only here, which is where Esc and Close reach the loop.
                pump.run(r);
                // The grid and bar belong to the destroyed window, so only the cursor is restored.
                if (!self) {
                    QApplication::restoreOverrideCursor();
                    return;
                }
            }
        }
        select();
        QApplication::restoreOverrideCursor();
        setIdle();
        busy = false;
        if (!found.empty())
            MsgBox(QStringLiteral("Duplicati selezionati: ") + QString::number(found.size()), vbExclamation, QString(), window);
        else
            MsgBox(QStringLiteral("Nessun duplicato presente nella lista di importazione selezionata."), vbInformation,
                   QString(), window);
        // The message box may have outlived the window.
        if (!self)
            return;
        window->SetStatus(kResting);
        window->commandBar()->recalcLayout();
    } catch (...) {
        const QString description = CurrentErrorDescription(std::current_exception());
        if (busy) {
            select();
            QApplication::restoreOverrideCursor();
            setIdle();
        }
        // Reported after cleanup, so the grid and tools are enabled again first.
        ReportError(QLatin1String(search.procedure), description);
    }
}

void frmContactImport::CheckDoublesEmail()
{
    Guarded(QStringLiteral("CheckDoublesEmail"), [this] {
        // Cleared first, so an Esc from an earlier search does not stop this one.
        blnDoublesSearchStopped = false;
        SpreadModel *cells = fpSpread1->cells();
        int emailColumn = 0;
        // The first column tagged email is used; the loop ends as soon as it finds it.
        for (int c = 1; c <= cells->columns() && emailColumn == 0; ++c)
            if (KeyOf(cells, c) == QLatin1String("email"))
                emailColumn = c;
        if (emailColumn == 0) {
            MsgBox(QStringLiteral("Il campo email non è stato definito per l'importazione"), vbExclamation, QString(), this);
            return;
        }
        MsgBox(QStringLiteral("Posizione email in colonna: ") + QString::number(emailColumn), vbOKOnly, QString(), this);
        // The key set is rebuilt from the archive for each search.
        astrArchiveKeys.clear();
        {
            ArchiveConnection cn;
            // In SQL, a NULL email fails email <> '', so both empty and NULL addresses are left
            // out.
            ArchiveStatement q(cn, QStringLiteral("SELECT email FROM tab_contact WHERE email <> ''  ORDER BY email ASC"));
            QByteArray key;
            while (q.next()) {
                UpperKey(q.textUtf8(0), key);
                astrArchiveKeys.append(key);
            }
        }
        // Built once, after all appends and before any look-up.
        astrArchiveKeys.build();
        // Starting in the email column means RunSearch's progress steps keep to that column.
        if (cells->rows() > 0)
            fpSpread1->SetActiveCell(1, emailColumn);
        Search search{"CheckDoublesEmail", QStringLiteral("Ricerca duplicati email interrotta dall'utente!"),
                      QStringLiteral("Ricerca duplicati email in corso - esaminati: "),
                      [cells, emailColumn](int r, QByteArray &key) {
                          UpperKey(TrimBlanks(cells->TextUtf8(r, emailColumn)), key);
                      }};
        RunSearch(this, fpSpread1, ProgressBar1, search, [this] { SetWorking(true); }, [this] { SetWorking(false); });
    });
}

void frmContactImport::CheckDoublesName()
{
    Guarded(QStringLiteral("CheckDoublesName"), [this] {
        blnDoublesSearchStopped = false;
        SpreadModel *cells = fpSpread1->cells();
        int lastColumn = 0, firstColumn = 0;
        // There is no early exit, so if two columns carry the same tag the rightmost one is used.
        for (int c = 1; c <= cells->columns(); ++c) {
            const QString key = KeyOf(cells, c);
            if (key == QLatin1String("lastname"))
                lastColumn = c;
            else if (key == QLatin1String("firstname"))
                firstColumn = c;
        }
        if (lastColumn == 0) {
            MsgBox(QStringLiteral("Il campo 'Cognome' non è stato definito per l'importazione"), vbExclamation, QString(), this);
            return;
        }
        if (firstColumn == 0) {
            MsgBox(QStringLiteral("Il campo 'Nome' non è stato definito per l'importazione"), vbExclamation, QString(), this);
            return;
        }
        MsgBox(QStringLiteral("Posizione 'Cognone' in colonna: ") + QString::number(lastColumn) +
                   QStringLiteral("\r\nPosizione 'Nome' in colonna: ") + QString::number(firstColumn),
               vbOKOnly, QString(), this);
        astrArchiveKeys.clear();
        {
            ArchiveConnection cn;
            // Reads every contact; names that are NULL, or blank after trimming spaces, are
            // skipped below.
            ArchiveStatement q(cn, QStringLiteral("SELECT lastName, firstName FROM tab_contact "));
            QByteArray name, key;
            while (q.next()) {
                if (q.isNull(0) || q.isNull(1))
                    continue;
                const QByteArrayView last = TrimBlanks(q.textUtf8(0));
                const QByteArrayView first = TrimBlanks(q.textUtf8(1));
                if (last.isEmpty() || first.isEmpty())
                    continue;
                // The key is the last name, a space, then the first name: "Rossi" and "Mario" give
                // "ROSSI MARIO".
                name.clear();
                name.append(last);
                name.append(' ').append(first);
                UpperKey(name, key);
                astrArchiveKeys.append(key);
            }
        }
        astrArchiveKeys.build();
        Search search{"CheckDoublesName", QStringLiteral("Ricerca duplicati cognome-nome interrotta dall'utente!"),
                      QStringLiteral("Ricerca duplicati cognome-nome in corso - esaminati: "),
                      [cells, lastColumn, firstColumn, name = QByteArray()](int r, QByteArray &key) mutable {
                          name.clear();
                          name.append(TrimBlanks(cells->TextUtf8(r, lastColumn)));
                          name.append(' ').append(TrimBlanks(cells->TextUtf8(r, firstColumn)));
                          UpperKey(name, key);
                      }};
        RunSearch(this, fpSpread1, ProgressBar1, search, [this] { SetWorking(true); }, [this] { SetWorking(false); });
    });
}
