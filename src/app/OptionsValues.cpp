/*
 * Turns the window's values into their stored form, checks their length and writes them, each also
 * into its running-program global. FindTooLong checks every value Save would write to the settings
 * file, in the same stored form. It is meant to run first, because Save writes key by key and a
 * failure leaves the earlier keys written.
 */
#include "app/OptionsValues.h"

#include "app/SmtpPassword.h"
#include "app/frmMain.h"
#include "app/modQuorvanta.h"
#include "common/NumberText.h"
#include "platform/IniFile.h"
#include "platform/ui/CommandBar.h"
#include "settings/modQuorvantaSettings.h"

#include <QList>

namespace {
const QString kPreferences = QStringLiteral("preferences");

QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

namespace OptionsStore {

quint8 TestDoublesValue(bool email, bool name)
{
    // Each test adds its own bit; e.g. both ticked give 2 + 4 = 6, and the name test alone gives
    // 4.
    return quint8((email ? 2 : 0) + (name ? 4 : 0));
}

void TestDoublesBoxes(quint8 value, bool &email, bool &name)
{
    // Any other value clears both boxes; e.g. 3 or 8 tick neither, while 6 ticks both.
    const bool known = value == 0 || value == 2 || value == 4 || value == 6;
    email = known && (value & 2);
    name = known && (value & 4);
}

QString StoredComModemPort(const QString &typed)
{
    // E.g. "3" is stored as typed, while "0" becomes "2".
    return NumberText::LeadingValue(typed) > 0 ? typed : QStringLiteral("2");
}

QString StoredUnlessBlank(const QString &typed)
{
    return typed.trimmed().isEmpty() ? QString() : typed;
}

std::optional<TooLong> FindTooLong(const OptionsValues &v)
{
    struct Entry { QString control; QString caption; QString stored; };
    // Each entry is checked in its stored form, so a blank-only folder or prefix, stored empty,
    // can never be too long.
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
    // The main window and its bar may not exist yet, so only a running bar is switched; the global
    // alone is set otherwise.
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

    // May throw; the global below is then left unchanged and no later key is written.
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
