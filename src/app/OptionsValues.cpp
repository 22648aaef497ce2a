#include "app/OptionsValues.h"

#include "app/SmtpPassword.h"
#include "app/frmMain.h"
#include "app/modQuorvanta.h"
#include "platform/CommandBar.h"
#include "platform/IniFile.h"

#include <QList>

namespace {
const QString kPreferences = QStringLiteral("preferences");

QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The number a text begins with, read as the settings were always read: blanks anywhere are
// skipped, then an optional sign, digits, a fraction and an exponent (C locale); a text that
// does not begin with a number reads as 0.
double LeadingNumber(const QString &text)
{
    QString s;
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s.append(c);
    qsizetype end = 0;
    if (end < s.size() && (s.at(end) == QLatin1Char('+') || s.at(end) == QLatin1Char('-')))
        ++end;
    int digits = 0;
    for (; end < s.size() && isAsciiDigit(s.at(end)); ++end)
        ++digits;
    if (end < s.size() && s.at(end) == QLatin1Char('.'))
        for (++end; end < s.size() && isAsciiDigit(s.at(end)); ++end)
            ++digits;
    if (digits == 0)
        return 0;
    QString number = s.left(end);
    // An exponent counts only when digits follow it ("3e" is 3); "D" is an old form of "E".
    if (end < s.size() && QStringLiteral("eEdD").contains(s.at(end))) {
        qsizetype exp = end + 1;
        if (exp < s.size() && (s.at(exp) == QLatin1Char('+') || s.at(exp) == QLatin1Char('-')))
            ++exp;
        const qsizetype firstDigit = exp;
        while (exp < s.size() && isAsciiDigit(s.at(exp)))
            ++exp;
        if (exp > firstDigit)
            number += QLatin1Char('e') + s.mid(end + 1, exp - end - 1);
    }
    return number.toDouble();
}
} // namespace

namespace OptionsStore {

quint8 TestDoublesValue(bool email, bool name)
{
    return quint8((email ? 2 : 0) + (name ? 4 : 0));
}

void TestDoublesBoxes(quint8 value, bool &email, bool &name)
{
    const bool known = value == 0 || value == 2 || value == 4 || value == 6;
    email = known && (value & 2);
    name = known && (value & 4);
}

QString StoredComModemPort(const QString &typed)
{
    return LeadingNumber(typed) > 0 ? typed : QStringLiteral("2");
}

QString StoredUnlessBlank(const QString &typed)
{
    return typed.trimmed().isEmpty() ? QString() : typed;
}

std::optional<TooLong> FindTooLong(const OptionsValues &v)
{
    struct Entry { QString control; QString caption; QString stored; };
    QList<Entry> entries = {
        {QStringLiteral("txtDefaultDb"), QStringLiteral("Archivio predefinito"), v.defaultDb},
        {QStringLiteral("txtPop3AttachDir"), QStringLiteral("Cartella per allegati"), StoredUnlessBlank(v.pop3AttachDir)},
        {QStringLiteral("txtSMTP"), QStringLiteral("Server SMTP"), v.smtp},
        {QStringLiteral("txtSMTPuser"), QStringLiteral("Nome utente"), v.smtpUser},
        {QStringLiteral("txtComModemPort"), QStringLiteral("Porta seriale"), StoredComModemPort(v.comModemPort)},
        {QStringLiteral("txtComModemPrefix"), QStringLiteral("Prefisso per la linea esterna"), StoredUnlessBlank(v.comModemPrefix)},
    };
    // Without a secret store the password, too, lives in the settings file.
    if (SmtpPassword::InFallback())
        entries.insert(4, {QStringLiteral("txtSMTPpwd"), QStringLiteral("Password"), v.smtpPassword});
    for (const Entry &e : entries)
        if (e.stored.size() > IniFile::MaxChars)
            return TooLong{e.control, e.caption, int(e.stored.size())};
    return std::nullopt;
}

QString TooLongMessage(const TooLong &tooLong)
{
    return QStringLiteral("Il valore di \"") + tooLong.caption + QStringLiteral("\" è troppo lungo: ")
        + QString::number(tooLong.length) + QStringLiteral(" caratteri, al massimo ")
        + QString::number(IniFile::MaxChars) + QStringLiteral(".\r\n")
        + QStringLiteral("Nessuna opzione è stata salvata: accorciare il valore e premere di nuovo OK.");
}

void Save(const OptionsValues &v)
{
    const QString ini = gstrIniFile;

    IniFile::Write(ini, kPreferences, QStringLiteral("xplook"), onOff(v.xpLook));
    gblnXPLook = v.xpLook;
    if (gfrmMain && gfrmMain->ActiveBar21())
        gfrmMain->ActiveBar21()->setXPLook(gblnXPLook);

    IniFile::Write(ini, kPreferences, QStringLiteral("contactAutoRefresh"), onOff(v.contactAutoRefresh));
    gblnContactAutoRefresh = v.contactAutoRefresh;

    const quint8 doubles = TestDoublesValue(v.testDoublesEmail, v.testDoublesName);
    IniFile::Write(ini, kPreferences, QStringLiteral("TestDoubles"), QString::number(doubles));
    gbytTestDoubles = doubles;

    IniFile::Write(ini, kPreferences, QStringLiteral("smtp"), v.smtp);
    gstrSmtpServer = v.smtp;

    IniFile::Write(ini, kPreferences, QStringLiteral("smtpUser"), v.smtpUser);
    gstrSmtpUser = v.smtpUser;

    SmtpPassword::Save(v.smtpPassword);
    gstrSmtpPassword = v.smtpPassword;

    // An emptied box keeps the stored path; a new one counts from the next start.
    if (!v.defaultDb.isEmpty())
        IniFile::Write(ini, QStringLiteral("SETUP"), QStringLiteral("dbfullpath"), v.defaultDb);

    const QString port = StoredComModemPort(v.comModemPort);
    IniFile::Write(ini, kPreferences, QStringLiteral("ComModemPort"), port);
    gstrComModemPort = port;

    const QString prefix = StoredUnlessBlank(v.comModemPrefix);
    IniFile::Write(ini, kPreferences, QStringLiteral("ComModemPrefix"), prefix);
    gstrComModemPrefix = prefix;

    const QString attachDir = StoredUnlessBlank(v.pop3AttachDir);
    IniFile::Write(ini, kPreferences, QStringLiteral("Pop3AttachDir"), attachDir);
    gstrPop3AttachDir = attachDir;
}

} // namespace OptionsStore
