/*
 * Install gives a text box a validator. Its validate sifts each new text through the field's
 * predicate on both sides of the cursor, then enforces the length limit.
 */
#include "contacts/filter/CharacterFilter.h"

#include <QLineEdit>

bool CharacterFilter::IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool CharacterFilter::IsProvinceCharacter(QChar c)
{
    return c == u' ' || c == u',' || (c >= u'A' && c <= u'z');
}

CharacterFilter::CharacterFilter(bool (*admits)(QChar), int maxLength, QObject *parent)
    : QValidator(parent), m_admits(admits), m_maxLength(maxLength)
{
}

void CharacterFilter::Install(QLineEdit *box, bool (*admits)(QChar), int maxLength)
{
    box->setValidator(new CharacterFilter(admits, maxLength, box));
}

QString CharacterFilter::Sift(const QString &text) const
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (m_admits(c))
            kept += c;
    }
    return kept;
}

QValidator::State CharacterFilter::validate(QString &input, int &pos) const
{
    // The cursor keeps its place among the characters that stay.
    QString kept = Sift(input.left(pos));
    const QString after = Sift(input.mid(pos));
    // Too long: the characters just inserted (those before the cursor) give way first.
    if (m_maxLength >= 0 && kept.size() + after.size() > m_maxLength) {
        const qsizetype excess = kept.size() + after.size() - m_maxLength;
        kept.chop(qMin(excess, kept.size()));
    }
    const int cursor = int(kept.size());
    kept += after;
    if (m_maxLength >= 0 && kept.size() > m_maxLength)
        kept.truncate(m_maxLength);
    if (kept != input) {
        input = kept;
        pos = qMin(cursor, int(kept.size()));
    }
    // No text is ever refused; it is always reshaped instead.
    return Acceptable;
}
