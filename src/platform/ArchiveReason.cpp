/*
 * Maps SQLite result codes to messages for the user. An extended code is looked up first among
 * those with a message of their own, then its primary code (the low byte) among the common ones,
 * and any other code gets a generic message carrying the number. SQLite's English text goes to the
 * log, except a trigger's RAISE text, which becomes the reason itself. ArchiveLockedOut separately
 * tells whether a code means another connection's lock.
 */
#include "platform/ArchiveReason.h"

#include <QLoggingCategory>
#include <sqlite3.h>

namespace {

// The category under which SQLite's own texts are logged; Qt's logging rules can enable or silence
// it by this name.
Q_LOGGING_CATEGORY(lcArchive, "quorvanta.archive")

const char *const kLocked = "L'archivio è in uso da un altro programma ed è bloccato; riprovare più tardi.";
const char *const kReadOnly = "L'archivio è in sola lettura: le modifiche non possono essere salvate.";

// Extended codes whose reason differs from their primary code's.
const char *Extended(int code)
{
    switch (code) {
    // Checked before the primary table, because masked to its low byte this code gives
    // SQLITE_READONLY, whose message would not say that the file moved.
    case SQLITE_READONLY_DBMOVED:
        return "Il file dell'archivio è stato spostato o cancellato mentre era aperto: le modifiche non possono "
               "essere salvate.";
    case SQLITE_CONSTRAINT_NOTNULL:
        return "Manca un valore obbligatorio.";
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return "Esiste già un elemento con lo stesso valore.";
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return "Il collegamento con un altro elemento dell'archivio non è valido: l'elemento collegato manca o è "
               "ancora in uso.";
    case SQLITE_CONSTRAINT_CHECK:
        return "Un valore non è ammesso dall'archivio.";
    default:
        return nullptr;
    }
}

const char *Primary(int code)
{
    // Primary is called with the code already masked to its low byte, so only primary codes reach
    // these cases.
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return kLocked;
    case SQLITE_READONLY:
        return kReadOnly;
    case SQLITE_IOERR:
        return "Errore di lettura o scrittura del file dell'archivio sul disco.";
    case SQLITE_FULL:
        return "Il disco è pieno o l'archivio ha raggiunto la dimensione massima: le modifiche non possono essere "
               "salvate.";
    case SQLITE_CANTOPEN:
        return "Impossibile aprire il file dell'archivio o creare il suo file di appoggio: il percorso non esiste o "
               "non è accessibile.";
    case SQLITE_NOTADB:
        return "Il file non è un archivio di Quorvanta (database SQLite).";
    case SQLITE_CORRUPT:
        return "L'archivio è danneggiato.";
    case SQLITE_CONSTRAINT:
        return "L'archivio ha rifiutato la modifica.";
    case SQLITE_NOMEM:
        return "Memoria insufficiente.";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "Accesso all'archivio negato.";
    case SQLITE_INTERRUPT:
        return "Operazione interrotta.";
    case SQLITE_ABORT:
        return "Operazione annullata.";
    case SQLITE_SCHEMA:
        return "La struttura dell'archivio è cambiata durante l'operazione; riprovare.";
    case SQLITE_TOOBIG:
        return "Un valore è troppo grande per l'archivio.";
    case SQLITE_MISMATCH:
        return "Tipo di dato non corrispondente.";
    case SQLITE_NOLFS:
        return "Il file dell'archivio è troppo grande per il sistema.";
    case SQLITE_MISUSE:
    case SQLITE_RANGE:
        return "Errore interno nell'uso dell'archivio.";
    case SQLITE_ERROR:
        return "Istruzione non valida per questo archivio (tabella o colonna mancante, o errore di sintassi).";
    default:
        return nullptr;
    }
}

} // namespace

QString ArchiveReason(int code, const QString &sqliteText)
{
    // A trigger of the archive that refuses a change says why in its own words, not SQLite's.
    if (code == SQLITE_CONSTRAINT_TRIGGER && !sqliteText.isEmpty())
        return sqliteText;
    // A trigger's refusal with text has already returned, so it is not logged; every other code
    // that comes with text is logged before its reason is chosen.
    if (!sqliteText.isEmpty())
        qCWarning(lcArchive).noquote() << "SQLite" << code << sqliteText;
    if (const char *reason = Extended(code))
        return QString::fromUtf8(reason);
    // An extended code without an entry of its own falls back to its primary: SQLITE_IOERR_READ &
    // 0xff gives SQLITE_IOERR and the disk message.
    if (const char *reason = Primary(code & 0xff))
        return QString::fromUtf8(reason);
    return QStringLiteral("Errore dell'archivio (codice ") + QString::number(code) + QStringLiteral(").");
}

bool ArchiveLockedOut(int code)
{
    // Only BUSY and LOCKED count here; PROTOCOL shares their message in Primary but is not
    // reported as a lock.
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}
