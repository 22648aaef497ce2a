// Keeps a text box to the characters its field admits. The check runs on every change of the
// text, so a pasted or dropped text is sifted exactly as typed keys are: characters the field
// does not admit are dropped, the others stay in their order. A field of limited length keeps
// the first characters that fit, as typing would; the limit lives here rather than in the box,
// since a box cuts a pasted text to its length before the unwanted characters are dropped.
#pragma once
#include <QValidator>

class QLineEdit;

class CharacterFilter : public QValidator
{
    Q_OBJECT

public:
    // Digits 0 to 9 only (contact codes, zip codes).
    static bool IsDigit(QChar c);
    // Province codes: the letters A to z (with the six signs between "Z" and "a"), the blank and
    // the comma; no digits, no "-", no apostrophe.
    static bool IsProvinceCharacter(QChar c);

    // maxLength -1: any length.
    CharacterFilter(bool (*admits)(QChar), int maxLength, QObject *parent = nullptr);

    // Installs a filter on the box, owned by it.
    static void Install(QLineEdit *box, bool (*admits)(QChar), int maxLength = -1);

    int maxLength() const { return m_maxLength; }

    // The text with every character the field does not admit removed.
    QString Sift(const QString &text) const;

    State validate(QString &input, int &pos) const override;

private:
    bool (*m_admits)(QChar);
    int m_maxLength;
};
