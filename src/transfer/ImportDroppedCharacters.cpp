#include "transfer/ImportDroppedCharacters.h"

#include "transfer/frmContactImportSelection.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The caption the import grid gives the field of that tag; the tag itself when it has none.
QString FieldCaption(QLatin1String tag)
{
    const QStringList keys = frmContactImportSelection::FieldKeys.split(QLatin1Char('|'));
    const qsizetype at = keys.indexOf(tag);
    return at < 0 ? QString(tag) : frmContactImportSelection::FieldCaptions.split(QLatin1Char('|')).value(at);
}

// The contact's name on the one line of its entry. The name comes as the file holds it, without
// control characters (CR and LF among them), but the box also breaks lines at the Unicode line
// and paragraph separators.
QString OneLine(QString name)
{
    for (QChar &c : name) {
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return name;
}

// "U+0007": a control character has no face of its own.
QString CharacterCodes(const QString &characters)
{
    QStringList codes;
    for (const QChar c : characters)
        codes << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return codes.join(QLatin1Char(' '));
}

} // namespace

void ImportDroppedCharacters::Fields::add(ImportDroppedField field)
{
    ++count;
    if (listed.size() < kListed) {
        field.contact = OneLine(field.contact);
        listed.append(std::move(field));
    }
}

QString ImportDroppedCharacters::Fields::text(const QString &heading) const
{
    QString text = heading;
    for (const ImportDroppedField &f : listed) {
        text += kCrLf + QStringLiteral("contatto %1").arg(f.contactID);
        if (!f.contact.isEmpty())
            text += QStringLiteral(" (") + f.contact + QLatin1Char(')');
        text += QStringLiteral(", ") + f.field;
        if (!f.characters.isEmpty())
            text += QStringLiteral(": ") + CharacterCodes(f.characters);
    }
    if (count > listed.size())
        text += kCrLf + QStringLiteral("e altri %1 campi.").arg(count - listed.size());
    return text;
}

void ImportDroppedCharacters::clear()
{
    m_dropped = {};
    m_notUtf8 = {};
    m_controls = m_nonCharacters = false;
}

void ImportDroppedCharacters::add(qint64 contactID, const QString &contact, QLatin1String tag, const QString &characters)
{
    if (characters.isEmpty())
        return;
    QString once;
    for (const QChar c : characters) {
        if (c.unicode() < 0x20)
            m_controls = true;
        else
            m_nonCharacters = true;
        if (!once.contains(c))
            once += c;
    }
    m_dropped.add({contactID, contact, FieldCaption(tag), once});
}

void ImportDroppedCharacters::addNotUtf8(qint64 contactID, const QString &contact, QLatin1String tag)
{
    m_notUtf8.add({contactID, contact, FieldCaption(tag), QString()});
}

QString ImportDroppedCharacters::warning() const
{
    QStringList parts;
    if (m_dropped.count > 0) {
        QString what = m_controls ? QStringLiteral("i caratteri di controllo") : QString();
        if (m_nonCharacters)
            what += (m_controls ? QStringLiteral(" né ") : QString()) + QStringLiteral("i caratteri U+FFFE e U+FFFF");
        parts << m_dropped.text(QStringLiteral("Attenzione: il file di importazione non può contenere ") + what
                                + QStringLiteral("; sono stati tolti dai campi seguenti:"));
    }
    if (m_notUtf8.count > 0)
        parts << m_notUtf8.text(
            QStringLiteral("Attenzione: nell'archivio da importare i campi seguenti contengono byte che non formano "
                           "testo UTF-8 valido; ogni sequenza non valida è stata sostituita dal carattere U+FFFD (")
            + QChar(QChar::ReplacementCharacter) + QStringLiteral("):"));
    return parts.join(kCrLf + kCrLf);
}
