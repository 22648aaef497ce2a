/*
 * Turns text and stored values into QDateTime, and a QDateTime back into one general text. Read
 * tries a widened list of the locale's date formats on their own, then each one joined to a time
 * format by a blank or a "T", and last the time formats alone. The first format that parses wins,
 * so the order of the lists decides ambiguous input. WindowedYear corrects two-digit years after
 * every parse. GeneralFromStored reads the archive's fixed ISO form by hand before it falls back
 * to FromValue.
 */
#include "common/DateText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <utility>

namespace {

// The day that a time read without any date is set on, in Read and FromValue alike.
const QDate kTimeOnlyDay(1899, 12, 30);

// A format that also reads one-digit days, months, hours, minutes and seconds and four-digit
// years where the locale writes two ("dd/MM/yy" then reads "5/3/2024").
QString Lenient(const QString &format)
{
    static const QRegularExpression runs(QStringLiteral("(d+|M+|H+|h+|m+|s+|y+)"));
    QString result;
    qsizetype from = 0;
    for (auto it = runs.globalMatch(format); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += format.mid(from, match.capturedStart() - from);
        QString run = match.captured();
        // A two-letter run loses a letter (dd, MM, HH, hh, mm, ss become d, M, H, h, m, s) and yy
        // becomes yyyy. Single letters and longer runs such as MMM or yyyy stay as they are.
        // Traced: "dd/MM/yy" gives "d/M/yyyy".
        if (run.size() == 2)
            run = run.front() == QLatin1Char('y') ? QStringLiteral("yyyy") : QString(run.front());
        result += run;
        from = match.capturedEnd();
    }
    return result + format.mid(from);
}

QStringList DateFormats(const QLocale &locale)
{
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    // The second entry puts back a two-digit year: for "dd/MM/yy" the list holds "d/M/yyyy" and
    // then "d/M/yy". When the short format already had yyyy, both entries are equal and
    // removeDuplicates drops one.
    QStringList formats{Lenient(shortFormat), Lenient(shortFormat).replace(QStringLiteral("yyyy"), QStringLiteral("yy")),
                        Lenient(locale.dateFormat(QLocale::LongFormat)), QStringLiteral("yyyy-M-d")};
    formats.removeDuplicates();
    return formats;
}

QStringList TimeFormats(const QLocale &locale)
{
    QString longFormat = locale.timeFormat(QLocale::LongFormat);
    // The fixed 24-hour forms come first. " t" (the time zone) is cut from the long format, so a
    // time typed without a zone can still match it.
    QStringList formats{QStringLiteral("H:m:s"), QStringLiteral("H:m"), Lenient(locale.timeFormat(QLocale::ShortFormat)),
                        Lenient(longFormat.remove(QStringLiteral(" t")))};
    formats.removeDuplicates();
    return formats;
}

// Two-digit years: 30 to 99 are the 1900s, 00 to 29 the 2000s.
QDateTime WindowedYear(QDateTime moment, const QString &format)
{
    // A format without "yyy" has read a two-digit year. A result before 1930 moves on a century,
    // so a year read as 1905 becomes 2005 while 1945 stays.
    if (moment.isValid() && !format.contains(QStringLiteral("yyy")) && moment.date().year() < 1930)
        moment = moment.addYears(100);
    return moment;
}

// "YYYY-MM-DD HH:MM:SS" exactly, with a valid day and time.
std::optional<std::pair<QDate, QTime>> ReadStoredForm(QStringView text)
{
    // Each '0' marks a digit slot, and every other character must match literally. Passing a
    // separator moves on to the next of the six fields. Traced: "2024-03-05 14:07:09" fills 2024,
    // 3, 5, 14, 7, 9.
    static constexpr char kForm[] = "0000-00-00 00:00:00";
    if (text.size() != qsizetype(sizeof(kForm) - 1))
        return std::nullopt;
    int fields[6] = {};
    int field = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (kForm[i] != '0') {
            if (c != char16_t(kForm[i]))
                return std::nullopt;
            ++field;
        } else if (c >= '0' && c <= '9') {
            fields[field] = fields[field] * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    // Digits alone do not make a moment: "2024-13-05 14:07:09" fits the pattern, but its month is
    // invalid, so the text is refused.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return std::make_pair(date, time);
}

} // namespace

std::optional<QDateTime> DateText::Read(const QString &text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return std::nullopt;
    const QLocale locale;
    const QStringList times = TimeFormats(locale);
    for (const QString &date : DateFormats(locale)) {
        // A date format is tried alone before its combinations, so a text with no time reads on
        // its own. The year window is judged by the date part's format only.
        if (const QDateTime day = WindowedYear(locale.toDateTime(value, date), date); day.isValid())
            return day;
        for (const QString &time : times) {
            // "T" takes ISO texts such as "2024-03-05T14:07" together with the "yyyy-M-d" date
            // format.
            for (const QString &separator : {QStringLiteral(" "), QStringLiteral("T")}) {
                const QString format = date + separator + time;
                if (const QDateTime moment = WindowedYear(locale.toDateTime(value, format), date); moment.isValid())
                    return moment;
            }
        }
    }
    // The text is read as a bare time only when no date format fits it; the time is placed on
    // kTimeOnlyDay.
    for (const QString &time : times) {
        if (const QTime moment = locale.toTime(value, time); moment.isValid())
            return QDateTime(kTimeOnlyDay, moment);
    }
    return std::nullopt;
}

std::optional<QDateTime> DateText::FromValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (const QDate day = value.toDate(); day.isValid())
            return QDateTime(day, QTime(0, 0));
        return std::nullopt;
    case QMetaType::QDateTime:
        // A date-time value is moved into local time before use, while a QDate is taken at
        // midnight.
        if (const QDateTime moment = value.toDateTime(); moment.isValid())
            return moment.toLocalTime();
        return std::nullopt;
    case QMetaType::QTime:
        if (const QTime moment = value.toTime(); moment.isValid())
            return QDateTime(kTimeOnlyDay, moment);
        return std::nullopt;
    case QMetaType::QString:
        return Read(value.toString());
    default:
        return std::nullopt;
    }
}

QString DateText::ShortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A locale whose short format holds "yy" gets "yyyy" ("dd/MM/yy" becomes "dd/MM/yyyy"). A
    // format that already has "yyyy" is left alone, since replacing there would give eight y's.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString DateText::General(const QDateTime &moment)
{
    return General(moment.date(), moment.time());
}

QString DateText::General(QDate date, QTime time)
{
    // The time is written with a fixed 24-hour pattern, not the locale's, and Read's first time
    // format "H:m:s" takes it back.
    return QLocale().toString(date, ShortDateFormat()) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

QString DateText::GeneralFromStored(const QVariant &stored)
{
    if (stored.isNull())
        return QString();
    // The archive writes "YYYY-MM-DD HH:MM:SS": read that form first, it is by far the common
    // one. Read by hand and kept apart from any time zone: a text is only written anew, and a
    // conversion through local time would cost more than the rest of a long export.
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        if (const std::optional<std::pair<QDate, QTime>> iso = ReadStoredForm(text))
            return General(iso->first, iso->second);
    }
    const std::optional<QDateTime> moment = FromValue(stored);
    // Anything FromValue cannot read as a moment, such as a plain word, is returned as its own
    // text.
    return moment ? General(*moment) : stored.toString();
}
