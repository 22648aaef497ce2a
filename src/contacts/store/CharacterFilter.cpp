/*
 * Restricts a line edit to the characters a predicate admits. Install gives the box a validator
 * holding the predicate. validate strips every other character and always answers Acceptable.
 * IsDigit and IsProvinceCharacter are two such predicates.
 */
#include "contacts/store/CharacterFilter.h"

#include <QLineEdit>

bool CharacterFilter::IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool CharacterFilter::IsProvinceCharacter(QChar c)
{
    return c == u' ' || c == u',' || (c >= u'A' && c <= u'z');
}

CharacterFilter::CharacterFilter(bool (*admits)(QChar), QObject *parent)
    : QValidator(parent), m_admits(admits)
{
}

void CharacterFilter::Install(QLineEdit *box, bool (*admits)(QChar))
{
    // Parenting the validator to the box ties its lifetime to the box.
    box->setValidator(new CharacterFilter(admits, box));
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
    const int droppedBefore = int(pos - Sift(input.left(pos)).size());
    const QString kept = Sift(input);
    // Example with IsDigit: input "1a2" and pos 2 drop one character before the cursor, so the
    // input becomes "12" with pos 1.
    if (kept.size() != input.size()) {
        input = kept;
        pos -= droppedBefore;
    }
    return Acceptable;
}
