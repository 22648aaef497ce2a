// What the options window edits, and how each value reaches the settings file and the running
// program. No window here: the window fills an OptionsValues from its controls and saves it.
#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

struct OptionsValues {
    bool xpLook = false;
    bool contactAutoRefresh = false;
    bool testDoublesEmail = false;
    bool testDoublesName = false;
    QString smtp;            // empty: the mail exchanger of the computer's own domain is looked up
    QString smtpUser;
    QString smtpPassword;    // kept by SmtpPassword, never written here
    QString defaultDb;       // empty: the stored archive path stays as it is
    QString comModemPort;
    QString comModemPrefix;
    QString pop3AttachDir;
};

namespace OptionsStore {

// The duplicate test of new contacts: 2 tests the e-mail address, 4 the last and first name.
quint8 TestDoublesValue(bool email, bool name);
// The boxes for a stored value; a value other than 0, 2, 4 or 6 ticks neither.
void TestDoublesBoxes(quint8 value, bool &email, bool &name);

// The modem port as stored: the typed text when the number it begins with is above 0, else "2".
QString StoredComModemPort(const QString &typed);
// Blank-only texts are stored empty; anything else as typed.
QString StoredUnlessBlank(const QString &typed);

// A value the settings file could not give back whole: reads stop at IniFile::MaxChars.
struct TooLong {
    QString control;   // objectName of the box
    QString caption;   // what the user knows the box as
    int length = 0;
};
// The first value of v that would be stored longer than the settings file reads back.
std::optional<TooLong> FindTooLong(const OptionsValues &v);
QString TooLongMessage(const TooLong &tooLong);

// Writes every key in the window's order (xplook, contactAutoRefresh, TestDoubles, smtp,
// smtpUser, the password, dbfullpath, ComModemPort, ComModemPrefix, Pop3AttachDir) and sets each
// global as soon as its key is written; the XP look also switches the main command bar at once.
// Throws QvError on the first failure; keys written before it stay written.
void Save(const OptionsValues &v);

} // namespace OptionsStore
