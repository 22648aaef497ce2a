/*
 * Strips the foundry suffix that Qt appends to family names and drops the repeats this leaves,
 * keeping the order in which names are first seen. Installed applies this to the font database's
 * families.
 */
#include "mail/compose/FontFamilyNames.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>

QStringList FontFamilyNames::Plain(const QStringList &qtFamilies)
{
    // The lazy match takes a bracket group only at the very end, so "Arial [Monotype]" gives
    // "Arial"; a name without a trailing group stays whole.
    static const QRegularExpression foundry(QStringLiteral("^(.+?) \\[[^\\[\\]]*\\]$"));
    QStringList names;
    QSet<QString> seen;
    for (const QString &family : qtFamilies) {
        const QRegularExpressionMatch match = foundry.match(family);
        const QString name = match.hasMatch() ? match.captured(1) : family;
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

QStringList FontFamilyNames::Installed()
{
    return Plain(QFontDatabase::families());
}
