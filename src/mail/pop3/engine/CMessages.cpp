/*
 * Keeps the messages in one list and their case-folded keys in a parallel list, index for index,
 * so every add and removal changes both lists together. Lookup by key folds the key and searches
 * the key list. Lookup by number counts from 1. Failures are thrown as QvError with the
 * collection's own numbers and texts.
 */
#include "mail/pop3/engine/CMessages.h"

#include "platform/QvError.h"

#include <QCoreApplication>

namespace {

// The collection's own error numbers and texts.
QvError DuplicateKey()
{
    return QvError(QStringLiteral("Questa chiave è già associata a un elemento dell'insieme"), 457);
}

QvError Missing()
{
    return QvError(QStringLiteral("Argomento non valido o chiamata di routine non valida"), 5);
}

} // namespace

void CMessages::Clear()
{
    m_items.clear();
    m_keys.clear();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

qsizetype CMessages::IndexOf(const QString &key) const
{
    const QString folded = key.toCaseFolded();
    // An empty key never matches, so a message added without a key can only be reached by
    // position.
    if (folded.isEmpty())
        return -1;
    return m_keys.indexOf(folded);
}

void CMessages::Add(const Entry &oMessage, const QString &sKey)
{
    // The duplicate check is skipped for an empty key, so any number of keyless messages can be
    // added.
    if (!sKey.isEmpty() && IndexOf(sKey) >= 0)
        throw DuplicateKey();
    m_items.append(oMessage);
    m_keys.append(sKey.toCaseFolded());
}

CMessages::Entry CMessages::Item(const QString &vntIndexKey) const
{
    const qsizetype index = IndexOf(vntIndexKey);
    if (index < 0)
        throw Missing();
    return m_items[index];
}

CMessages::Entry CMessages::Item(qint32 vntIndexKey) const
{
    // Positions run from 1 to count; 0 or count+1 throws the missing-item error.
    if (vntIndexKey < 1 || vntIndexKey > m_items.size())
        throw Missing();
    return m_items[vntIndexKey - 1];
}

void CMessages::Remove(const QString &vntIndexKey)
{
    const qsizetype index = IndexOf(vntIndexKey);
    if (index < 0)
        throw Missing();
    m_items.removeAt(index);
    // Removing at the same index keeps the key list aligned with the items.
    m_keys.removeAt(index);
}

void CMessages::Remove(qint32 vntIndexKey)
{
    if (vntIndexKey < 1 || vntIndexKey > m_items.size())
        throw Missing();
    m_items.removeAt(vntIndexKey - 1);
    m_keys.removeAt(vntIndexKey - 1);
}
