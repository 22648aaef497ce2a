/*
 * Keeps the pause field to a whole number of seconds from 0 to 90. A key filter drops non-digit
 * characters, a change check rewrites text that is out of range, and Seconds reads the value for
 * the send. Click hooks both on its first call, marked by a widget property, and then enables the
 * field to match the box.
 */
#include "mail/compose/PauseField.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// Lets Backspace and the digits through; every other key that types a character is dropped.
class DigitKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            // Backspace and keys that type nothing or a control character, such as arrows or Tab,
            // pass through to the field.
            if (key->key() == Qt::Key_Backspace || text.isEmpty() || !text.at(0).isPrint())
                return false;
            // Returning true consumes the key: any printable text that is not a single digit, such
            // as "a", "-" or ".".
            return !(text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'));
        }
        return QObject::eventFilter(watched, event);
    }
};

double LeadingNumber(const QString &text)
{
    // Only a leading whole number counts: "12.5" reads as 12 and "x3" reads as 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

} // namespace

int PauseField::Seconds(const QString &text)
{
    // For example, "120" gives 90, and "" or "abc" gives 0.
    return int(qBound(0.0, LeadingNumber(text), double(MaxSeconds)));
}

QString PauseField::Clamped(const QString &text)
{
    const double value = LeadingNumber(text);
    if (value > MaxSeconds)
        return QString::number(MaxSeconds);
    if (value < 0)
        return QStringLiteral("0");
    // Text in range comes back unchanged, so the change check sees no difference and does not
    // write to the field.
    return text;
}

void PauseField::Click(QCheckBox *box, QLineEdit *field)
{
    // The property marks a field that is already hooked, so repeated clicks do not stack filters
    // and connections.
    if (!field->property("qvPauseField").toBool()) {
        field->setProperty("qvPauseField", true);
        // The filter is parented to the field, so it is destroyed along with it.
        field->installEventFilter(new DigitKeys(field));
        QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString &text) {
            const QString clamped = Clamped(text);
            // The setText fires textChanged again with "90" or "0", which clamps to itself, so the
            // loop ends there.
            if (clamped != text)
                field->setText(clamped);
        });
    }
    field->setEnabled(box->isChecked());
}
