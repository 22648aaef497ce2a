// The send engine's tests: a program directory with a fresh archive, scripted boxes, and a
// composer played by FakeHost, whose progress window records what the run writes to it.
#pragma once
#include "MsgBoxScript.h"
#include "ScriptedSmtpServer.h"
#include "ProgramDirFixture.h"
#include "app/modQuorvanta.h"
#include "mail/compose/SendHost.h"
#include "mail/transport/clsSendMail.h"
#include "platform/ArchiveQuery.h"
#include "settings/modQuorvantaSettings.h"

#include <QFile>
#include <QStringList>
#include <optional>

// Records each call so a test can check what the run showed. StartState counts calls. AddStatus
// and SetTimer append, so every status and timer text is kept in order. ClearStatus empties only
// the status list. Each other setter keeps just the latest value.
class RecordingProgressView : public SendProgressView
{
public:
    void StartState() override { ++starts; }
    void ClearStatus() override { status.clear(); }
    void AddStatus(const QString &text) override { status << text; }
    void SetTime(const QString &text) override { time = text; }
    void SetErrors(const QString &text) override { errors = text; }
    void SetTimer(const QString &text) override { timers << text; }
    void SetProgress(const QString &text) override { progress = text; }
    void SetBar(int maximum, int value) override { barMaximum = maximum; barValue = value; }
    // Returns whatever SetBar last stored, so the engine reads back its own maximum; it is 0
    // before any SetBar.
    int BarMaximum() const override { return barMaximum; }
    void SetCaption(const QString &text) override { caption = text; }
    void ShowTimeLeft(bool visible) override { timeLeftVisible = visible; }
    void SetTimeLeft(const QString &text) override { timeLeft = text; }
    void Finished() override { finished = true; }

    int starts = 0, barMaximum = 0, barValue = 0;
    QStringList status, timers;
    QString time, errors, progress, caption, timeLeft;
    bool timeLeftVisible = false, finished = false;
};

// Each getter returns a public field that a test sets before the run, and each setter stores into
// a field that the test reads afterwards. Recipients and Sent hand out references, so the engine
// fills this fake's own lists.
class FakeHost : public SendHost
{
public:
    QString FromAddress() const override { return from; }
    QString FromName() const override { return fromName; }
    QString ToText() const override { return to; }
    QString Subject() const override { return subject; }
    bool IsHtml() const override { return html; }
    QString Body() override { return body; }
    QStringList Attachments() const override { return attachments; }
    bool Authenticate() const override { return authenticate; }
    // Fixed at false, so no case built on this host can ask for a read receipt.
    bool Receipt() const override { return false; }
    int PauseSeconds() const override { return pause; }
    bool QuickSend() const override { return quick; }
    QString BccName() const override { return bccName; }
    QString BccEmail() const override { return bccEmail; }
    qint64 EmailID() const override { return emailId; }
    QString LogFile() const override { return logFile; }
    bool AbortedByUser() const override { return aborted; }
    // A case can also set `aborted` directly in the middle of a run, as stopAfterTheTenthMessage
    // does from a signal; the engine then sees it through AbortedByUser.
    void SetAbortedByUser(bool on) override { aborted = on; }
    void SetSendInProgress(bool on) override { inProgress = on; }
    void SetSendResult(bool ok) override { result = ok; }
    QStringList &Recipients() override { return recipients; }
    QStringList &Sent() override { return sent; }
    void SetSendEnabled(bool on) override { sendEnabled = on; }
    // Replaces any earlier view with a new one, so the recorded texts start empty and starts is 1
    // after each open.
    void OpenProgress() override { view.emplace(); view->StartState(); }
    // Null until OpenProgress has run, so a test reading `view` afterwards relies on the run
    // having opened it.
    SendProgressView *Progress() override { return view ? &*view : nullptr; }
    void AfterRun() override { ++afterRuns; }
    void EnableWindows() override { ++enables; }

    // The default body carries %NOME% and %COGNOME%, so even a default run personalises each
    // message. emailId 7 is the eMailID that History rows are expected to carry.
    QString from = QStringLiteral("vendite@example.com"), fromName = QStringLiteral("Ufficio Vendite");
    QString to, subject = QStringLiteral("Offerte di giugno"), body = QStringLiteral("Gentile %NOME% %COGNOME%");
    QString bccName, bccEmail, logFile;
    QStringList attachments, recipients, sent;
    bool html = false, quick = false, authenticate = false, aborted = false, inProgress = false, result = false, sendEnabled = true;
    int pause = 0, afterRuns = 0, enables = 0;
    qint64 emailId = 7;
    std::optional<RecordingProgressView> view;
};

namespace SendTest {

// Opens a connection of its own for each statement; `values` bind in order to the ? placeholders.
inline void Exec(const QString &sql, const QVariantList &values = {})
{
    ArchiveConnection cn;
    ArchiveExec(cn, sql, values);
}

// Returns the new contact's id. A null email is bound as a null QVariant, so tests can add a
// contact without an address. Source 1 is the one Env creates.
inline qint64 AddContact(const QString &email, const QVariant &firstName = QVariant(), const QVariant &lastName = QVariant(),
                         const QVariant &company = QVariant(), const QVariant &title = QVariant(), int source = 1)
{
    ArchiveConnection cn;
    return ArchiveInsert(cn,
                         QStringLiteral("INSERT INTO tab_contact (contactSourceID, email, firstName, lastName, company, title) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {source, email.isNull() ? QVariant() : QVariant(email), firstName, lastName, company, title});
}

// Inserts the list first, because the membership rows need its id. It then adds one row per member
// in the given order, without looking the ids up in tab_contact.
inline qint64 AddList(const QString &name, const QList<qint64> &members)
{
    ArchiveConnection cn;
    const qint64 id = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_mailingList (name) VALUES (?)"), {name});
    for (qint64 member : members)
        ArchiveExec(cn, QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID) VALUES (?, ?)"),
                    {id, member});
    return id;
}

// The history rows as "address|contactID|eMailID", in id order.
inline QStringList History()
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT eMailRecipient, contactID, eMailID FROM tab_eMailContact ORDER BY eMailContactID"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') + q.value(2).toString();
    return rows;
}

// A missing file gives an empty list. Only one trailing CRLF is chopped, so "a\r\nb\r\n" gives
// {"a","b"}, while an existing empty file gives a single empty line.
inline QStringList LogLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// A program directory with an open archive, the global filter and one contact source.
struct Env
{
    // The archive must be open before the global objects are created and before the insert. Source
    // 1 is the default that AddContact uses, and the log is placed inside the program directory.
    Env()
    {
        dir.openArchive();
        modQuorvanta::CreateGlobalObjects();
        Exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
        host.logFile = dir.file(QStringLiteral("QVmailLog.txt"));
    }
    // The globals are released before the members go. The members are then destroyed in reverse
    // order, host first and dir last.
    ~Env() { modQuorvanta::ReleaseGlobalObjects(); }

    ProgramDirFixture dir;
    MsgBoxScript boxes;
    FakeHost host;
};

// Greeting and HELO, then for each message MAIL, one RCPT per recipient, DATA and the data.
inline QList<ScriptedSmtpServer::Step> Session(int messages, int recipientsEach = 1)
{
    using Server = ScriptedSmtpServer;
    // For example, Session(2, 3) gives 2 + 2 × (1 + 3 + 2) = 14 replies.
    QList<Server::Step> steps {Server::reply("220 sink ESMTP"), Server::reply("250 sink")};
    for (int i = 0; i < messages; ++i) {
        steps << Server::reply("250 2.1.0 Ok");
        for (int r = 0; r < recipientsEach; ++r)
            steps << Server::reply("250 2.1.5 Ok");
        steps << Server::reply("354 go on") << Server::reply("250 2.0.0 queued");
    }
    return steps;
}

// The RCPT TO lines every connection received, in order.
inline QStringList RcptTo(const ScriptedSmtpServer &server)
{
    QStringList rcpt;
    for (int c = 0; c < server.connectionCount(); ++c)
        for (const QByteArray &unit : server.units(c))
            if (unit.startsWith("RCPT TO:"))
                rcpt << QString::fromLatin1(unit.trimmed());
    return rcpt;
}

// The recipients of the messages the server took whole, in order.
inline QStringList Delivered(const ScriptedSmtpServer &server)
{
    // `recipient` starts empty on each connection and holds the address of the latest RCPT. A unit
    // ending in CRLF.CRLF counts as a delivered message to that address, so a message sent to
    // several recipients is reported under its last one only.
    QStringList delivered;
    for (int c = 0; c < server.connectionCount(); ++c) {
        QString recipient;
        for (const QByteArray &unit : server.units(c)) {
            if (unit.startsWith("RCPT TO:"))
                recipient = QString::fromLatin1(unit.mid(8).trimmed()).remove(u'<').remove(u'>').trimmed();
            else if (unit.endsWith("\r\n.\r\n"))
                delivered << recipient;
        }
    }
    return delivered;
}

// A scripted peer and a client set to its shortest waits, the SMTP host setting pointing at it.
struct ScriptedPeer
{
    // `started` records whether the server came up, for the case to check. gstrSmtpServer is a
    // global, so it stays at the loopback address after the peer is gone.
    ScriptedPeer()
    {
        started = server.start();
        mail.setConnectRetry(1);
        mail.setConnectTimeout(1);
        mail.setMessageTimeout(1);
        mail.setSMTPPort(server.port());
        gstrSmtpServer = QStringLiteral("127.0.0.1");
    }

    ScriptedSmtpServer server;
    clsSendMail mail;
    bool started = false;
};

} // namespace SendTest
