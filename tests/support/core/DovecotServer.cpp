/*
 * Runs a real Dovecot POP3 server in a temporary folder for tests. start writes a password file
 * and a config for a free local port, launches dovecot in the foreground and waits for a "+OK"
 * greeting. deliver and deliverFile drop messages into Maildir/new under increasing names, giving
 * them to the mailbox owner when running as root. The destructor stops the process.
 */
#include "DovecotServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

DovecotServer::DovecotServer() = default;

DovecotServer::~DovecotServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();   // its own pid: the master takes its children with it
        // It gets 10 s to end after terminate and is then killed.
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

QString DovecotServer::maildir() const { return m_dir.filePath(QStringLiteral("home/anna/Maildir")); }

bool DovecotServer::own(const QString &path) const
{
    // When not root the files already belong to the current user, so nothing needs changing and
    // this returns true.
    return ::geteuid() != 0 || ::chown(QFile::encodeName(path).constData(), m_uid, m_gid) == 0;
}

bool DovecotServer::start(QString *error, const QString &certificatePem, const QString &keyPem)
{
    const QString dovecot = QStandardPaths::findExecutable(QStringLiteral("dovecot"), {"/usr/sbin", "/usr/bin", "/sbin"});
    if (dovecot.isEmpty()) {
        *error = QStringLiteral("Dovecot is not installed (Debian package dovecot-pop3d)");
        return false;
    }
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    QString internalUser = QStringLiteral("dovecot"), loginUser = QStringLiteral("dovenull");
    // As root, the mailbox belongs to nobody; otherwise dovecot runs its internal and login users
    // as the current user, since it cannot switch users.
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody) {
            *error = QStringLiteral("no user nobody to own the mailbox");
            return false;
        }
        m_uid = nobody->pw_uid;
        m_gid = nobody->pw_gid;
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);   // nobody walks through it
    } else {
        m_uid = ::getuid();
        m_gid = ::getgid();
        const passwd *me = ::getpwuid(m_uid);
        internalUser = loginUser = QString::fromLocal8Bit(me ? me->pw_name : "nobody");
    }
    const QString root = m_dir.path();
    // Each directory is created, and only those under home/ are handed over, as the whole maildir
    // chain must belong to the mail user.
    for (const char *sub : {"base", "state", "home", "home/anna", "home/anna/Maildir", "home/anna/Maildir/new",
                            "home/anna/Maildir/cur", "home/anna/Maildir/tmp"}) {
        const QString path = root + u'/' + QString::fromLatin1(sub);
        QDir().mkpath(path);
        if (QByteArray(sub).startsWith("home/") && !own(path)) {
            *error = QStringLiteral("cannot give the maildir to its user");
            return false;
        }
    }
    {
        // The probe closes at the end of this block, which frees the port before dovecot binds it.
        QTcpServer probe;   // a free port, given to Dovecot at once
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
    }
    QFile passwd(root + QStringLiteral("/passwd"));
    passwd.open(QIODevice::WriteOnly);
    // Format user:{PLAIN}password followed by six empty fields.
    passwd.write((user() + u':' + QStringLiteral("{PLAIN}") + password() + QStringLiteral("::::::\n")).toUtf8());
    passwd.close();

    const bool tls = !certificatePem.isEmpty();
    QString config;
    config += QStringLiteral("base_dir = %1/base\nstate_dir = %1/state\nlog_path = %1/dovecot.log\n").arg(root);
    config += QStringLiteral("protocols = pop3\nlisten = 127.0.0.1\nshutdown_clients = yes\n");
    config += QStringLiteral("default_internal_user = %1\ndefault_login_user = %2\n").arg(internalUser, loginUser);
    config += QStringLiteral("first_valid_uid = %1\nfirst_valid_gid = %2\n").arg(m_uid).arg(m_gid);
    config += QStringLiteral("auth_mechanisms = plain\ndisable_plaintext_auth = no\n");
    config += QStringLiteral("passdb {\n  driver = passwd-file\n  args = scheme=PLAIN %1/passwd\n}\n").arg(root);
    config += QStringLiteral("userdb {\n  driver = static\n  args = uid=%1 gid=%2 home=%3/home/%u\n}\n")
                  .arg(m_uid)
                  .arg(m_gid)
                  .arg(root);
    config += QStringLiteral("mail_location = maildir:~/Maildir\npop3_uidl_format = %08Xu%08Xv\n");
    // An empty chroot lets the login and anvil services run without root, and port 0 turns the
    // pop3s listener off.
    config += QStringLiteral("service pop3-login {\n  chroot =\n  inet_listener pop3 {\n    port = %1\n  }\n"
                             "  inet_listener pop3s {\n    port = 0\n  }\n}\nservice anvil {\n  chroot =\n}\n")
                  .arg(m_port);
    if (tls)
        config += QStringLiteral("ssl = yes\nssl_cert = <%1\nssl_key = <%2\n").arg(certificatePem, keyPem);
    else
        config += QStringLiteral("ssl = no\n");
    const QString configPath = root + QStringLiteral("/dovecot.conf");
    QFile file(configPath);
    file.open(QIODevice::WriteOnly);
    file.write(config.toUtf8());
    file.close();

    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(dovecot, {QStringLiteral("-F"), QStringLiteral("-c"), configPath});
    if (!m_process.waitForStarted(10000)) {
        *error = QStringLiteral("dovecot did not start: ") + m_process.errorString();
        return false;
    }
    // Up when it greets.
    QElapsedTimer clock;
    clock.start();
    // Each try takes up to 2.5 s and is followed by a 100 ms sleep, all within 15 s, and a dovecot
    // exit stops the wait early with its output and log.
    while (clock.elapsed() < 15000) {
        if (m_process.state() == QProcess::NotRunning) {
            *error = QStringLiteral("dovecot ended: ") + QString::fromLocal8Bit(m_process.readAll()) + log();
            return false;
        }
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(500) && probe.waitForReadyRead(2000) && probe.readAll().startsWith("+OK"))
            return true;
        QThread::msleep(100);
    }
    *error = QStringLiteral("dovecot did not answer on port ") + QString::number(m_port) + u' ' + log();
    return false;
}

QString DovecotServer::nextPath()
{
    ++m_delivered;
    // Names that sort in the order of delivery: Dovecot numbers the messages so.
    return maildir() + QStringLiteral("/new/")
        + QStringLiteral("%1.M%2P%3.quorvanta")
              .arg(1700000000 + m_delivered)
              .arg(m_delivered)
              .arg(QCoreApplication::applicationPid());
}

bool DovecotServer::deliver(const QByteArray &message)
{
    const QString path = nextPath();
    QFile file(path);
    // A short write counts as failure, and the message file is then not handed over.
    if (!file.open(QIODevice::WriteOnly) || file.write(message) != message.size())
        return false;
    file.close();
    return own(path);
}

bool DovecotServer::deliverFile(const QString &source)
{
    const QString path = nextPath();
    // QFile::copy does not overwrite an existing file, so a name clash fails.
    return QFile::copy(source, path) && own(path);
}

int DovecotServer::messageCount() const
{
    // Files in tmp are not counted.
    return int(QDir(maildir() + QStringLiteral("/new")).entryList(QDir::Files).size()
               + QDir(maildir() + QStringLiteral("/cur")).entryList(QDir::Files).size());
}

QString DovecotServer::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("dovecot.log")));
    // An empty string when no log was written.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
