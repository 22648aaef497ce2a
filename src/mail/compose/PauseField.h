// The pause field of the composer: txtEmailInterval takes only digits (and Backspace) and holds
// a whole number of seconds from 0 to 90; chkEmailInterval enables it.
#pragma once
#include <QString>

class QCheckBox;
class QLineEdit;

namespace PauseField {

constexpr int MaxSeconds = 90;

// The number at the start of the text (an empty text or no digits read as 0), at most 90.
int Seconds(const QString &text);
// The text after a change: above 90 becomes "90", below 0 "0"; anything else stays as typed.
QString Clamped(const QString &text);
// Enables the field exactly while the box is checked; the first call also hooks the field's key
// filter and change check.
void Click(QCheckBox *box, QLineEdit *field);

} // namespace PauseField
