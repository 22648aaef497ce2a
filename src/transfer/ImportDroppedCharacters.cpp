#include "transfer/ImportDroppedCharacters.h"

#include "transfer/frmContactImportSelection.h"

namespace {

// The caption the import grid gives the field of that tag; the tag itself when it has none.
QString FieldCaption(QLatin1String tag)
{
    const QStringList keys = frmContactImportSelection::FieldKeys.split(QLatin1Char('|'));
    const qsizetype at = keys.indexOf(tag);
    return at < 0 ? QString(tag) : frmContactImportSelection::FieldCaptions.split(QLatin1Char('|')).value(at);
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

void ImportDroppedCharacters::clear()
{
    m_listed.clear();
    m_count = 0;
}

void ImportDroppedCharacters::add(qint64 contactID, const QString &contact, QLatin1String tag, const QString &characters)
{
    if (characters.isEmpty())
        return;
    ++m_count;
    if (m_listed.size() >= kListed)
        return;
    QString once;
    for (const QChar c : characters) {
        if (!once.contains(c))
            once += c;
    }
    m_listed.append({contactID, contact, FieldCaption(tag), once});
}

QString ImportDroppedCharacters::warning() const
{
    if (m_count == 0)
        return QString();
    QString text = QStringLiteral("Attenzione: il file di importazione non può contenere i caratteri di controllo; "
                                  "sono stati tolti dai campi seguenti:");
    for (const ImportDroppedField &f : m_listed) {
        text += QStringLiteral("\r\ncontatto %1").arg(f.contactID);
        if (!f.contact.isEmpty())
            text += QStringLiteral(" (") + f.contact + QLatin1Char(')');
        text += QStringLiteral(", ") + f.field + QStringLiteral(": ") + CharacterCodes(f.characters);
    }
    if (m_count > m_listed.size())
        text += QStringLiteral("\r\ne altri %1 campi.").arg(m_count - m_listed.size());
    return text;
}
