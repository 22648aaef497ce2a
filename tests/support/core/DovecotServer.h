// A real POP3 server for a test: Debian's Dovecot started as `dovecot -F -c CONFIG` with a
// configuration of its own in a temporary folder (POP3 alone on 127.0.0.1 at a port chosen at
// run time, one passwd-file user, a maildir the test fills; base, state and log inside the
// folder), stopped by its pid when the object goes. Dovecot does not deliver mail as root, so
// when the tests run as root the mailbox belongs to the unprivileged user "nobody".
#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class DovecotServer
{
public:
    DovecotServer();
    ~DovecotServer();
    DovecotServer(const DovecotServer &) = delete;
    DovecotServer &operator=(const DovecotServer &) = delete;

    // With a certificate and key (PEM files), STLS is offered (`ssl = yes`). Answers false with
    // the reason in `error` when Dovecot is missing or does not come up.
    bool start(QString *error, const QString &certificatePem = QString(), const QString &keyPem = QString());
    quint16 port() const { return m_port; }
    static QString user() { return QStringLiteral("anna"); }
    static QString password() { return QStringLiteral("pop-pass"); }

    // Puts a message into the mailbox (maildir "new"); the order of the calls is the order of
    // the message numbers.
    bool deliver(const QByteArray &message);
    // The same for a message already written to a file (a large one, never held in memory).
    bool deliverFile(const QString &path);
    // The messages now in the mailbox, as the server keeps them.
    int messageCount() const;
    QString log() const;

private:
    QString maildir() const;
    QString nextPath();
    bool own(const QString &path) const;

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    int m_delivered = 0;
    uint m_uid = 0, m_gid = 0;
};
