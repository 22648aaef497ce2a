// Money: every price of the archive is an integer count of ten-thousandths (12,5 is 125000),
// so sums and round trips are exact. This is the one place that turns them into texts and back.
//
//     const qint64 price = Money::ReadRegional(txtPrice->text());   // "1.234,50" -> 12345000
//     txtPrice->setText(Money::DotZeroZeroText(price));            // "1234,50"
//     lblVendite->setText(... + Money::GeneralText(total));        // "1234,5"
#pragma once
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

namespace Money {

constexpr qint64 Scale = 10000;

// A number typed in the user's regional form: the regional decimal separator, the group
// separator accepted anywhere and ignored, a leading minus or plus, no digit needed before the
// separator (",50", and the ",00" the cards show). Digits past the fourth decimal are rounded,
// halves away from zero. Blanks around it are ignored. Nothing when the text is no number or
// is out of range.
std::optional<qint64> ParseRegional(const QString &text);

// ParseRegional for a price box: blank or empty is 0; a text that is no number throws QvError
// 13 ("Tipo non corrispondente"), out of range QvError 6 ("Overflow").
qint64 ReadRegional(const QString &text);

// The list format ".00": two decimals after the regional separator, no grouping, no digit
// before the separator under one (12,50 ; ,50 ; ,00 ; -,50). Rounded to the cent, halves away
// from zero.
QString DotZeroZeroText(qint64 amount);

// The general number format: no fixed decimals, the regional separator, no grouping
// (12,5 ; 0 ; 0,5 ; -1234,0001).
QString GeneralText(qint64 amount);

// A stored price column: nothing for Null; an integer as it stands. A real or a text written
// by another program is read as an amount in units.
std::optional<qint64> FromStored(const QVariant &value);

// Whole units, halves to the even neighbour (10,5 gives 10, 11,5 gives 12).
qint64 RoundHalfEvenToUnits(qint64 amount);

// Between amounts in units and stored values (generators, imports). Rounded half away from zero.
qint64 FromUnits(double units);
double ToUnits(qint64 amount);

} // namespace Money
