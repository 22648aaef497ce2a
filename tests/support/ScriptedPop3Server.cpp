/*
 * Plays a POP3 server for tests from a script of steps, each a list of timed byte pieces plus an
 * action. incomingConnection queues the first step as the greeting, and onReadyRead queues the
 * next step for each CR LF line received. queue and writeNext write each connection's steps
 * strictly in order, and the writing flag holds later steps back while a paused piece waits on its
 * timer.
 */
#include "ScriptedPop3Server.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

ScriptedPop3Server::Step ScriptedPop3Server::reply(const QByteArray &text)
{
    Step step;
    // A text that already ends in CR LF is kept as is, so multiLine's block ending in ".\r\n" gets
    // nothing added, while "+OK" becomes "+OK\r\n".
    step.pieces.append({text.endsWith("\r\n") ? text : text + "\r\n", 0});
    return step;
}

ScriptedPop3Server::Step ScriptedPop3Server::multiLine(const QList<QByteArray> &lines, const QByteArray &status)
{
    QByteArray bytes = status + "\r\n";
    for (const QByteArray &line : lines)
        bytes += (line.startsWith('.') ? "." + line : line) + "\r\n";
    return reply(bytes + ".\r\n");
}

ScriptedPop3Server::Step ScriptedPop3Server::pieces(const QList<QByteArray> &parts, int pauseMs)
{
    Step step;
    for (qsizetype i = 0; i < parts.size(); ++i)
        step.pieces.append({parts.at(i), i == 0 ? 0 : pauseMs});
    return step;
}

ScriptedPop3Server::Step ScriptedPop3Server::drop(const QByteArray &text)
{
    // An empty text gives a step with no pieces, so the connection closes without a word.
    Step step = text.isEmpty() ? Step() : reply(text);
    step.action = Action::Drop;
    return step;
}

ScriptedPop3Server::Step ScriptedPop3Server::startTls(const QByteArray &text)
{
    Step step = reply(text);
    step.action = Action::StartTls;
    return step;
}

ScriptedPop3Server::ScriptedPop3Server(QObject *parent) : QTcpServer(parent) {}

ScriptedPop3Server::~ScriptedPop3Server()
{
    for (Connection &connection : m_connections)
        if (connection.socket) {
            // Signals are cut first so that a disconnected raised by abort runs no lambda on
            // m_connections while the server is going away.
            connection.socket->disconnect(this);
            connection.socket->abort();
        }
}

bool ScriptedPop3Server::start() { return listen(QHostAddress::LocalHost, 0); }

void ScriptedPop3Server::setIdentity(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

bool ScriptedPop3Server::isOpen(int connection) const
{
    return connection >= 0 && connection < m_connections.size() && m_connections.at(connection).open;
}

QByteArray ScriptedPop3Server::received(int connection) const
{
    return connection < m_connections.size() ? m_connections.at(connection).received : QByteArray();
}

QByteArray ScriptedPop3Server::receivedInClear(int connection) const
{
    return connection < m_connections.size() ? m_connections.at(connection).clear : QByteArray();
}

QList<QByteArray> ScriptedPop3Server::lines(int connection) const
{
    return connection < m_connections.size() ? m_connections.at(connection).lines : QList<QByteArray>();
}

bool ScriptedPop3Server::handshakeDone(int connection) const
{
    return connection < m_connections.size() && m_connections.at(connection).tlsDone;
}

void ScriptedPop3Server::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Entries are only ever appended, so this position stays the connection's index and the
    // lambdas can capture it.
    const int index = int(m_connections.size());
    Connection connection;
    connection.socket = socket;
    m_connections.append(connection);
    connect(socket, &QSslSocket::readyRead, this, [this, index] { onReadyRead(index); });
    connect(socket, &QSslSocket::encrypted, this, [this, index] { m_connections[index].tlsDone = true; });
    connect(socket, &QSslSocket::disconnected, this, [this, index] {
        m_connections[index].open = false;
        emit connectionClosed(index);
    });
    // nextStep 1 makes the first received line take step 1. With no script nothing is sent, and
    // every line falls to the QUIT/RSET fallback.
    if (!m_script.isEmpty()) {
        m_connections[index].nextStep = 1;
        queue(index, m_script.first());
    }
}

void ScriptedPop3Server::onReadyRead(int index)
{
    Connection &c = m_connections[index];
    const QByteArray bytes = c.socket->readAll();
    c.received += bytes;
    // Once TLS has started, the socket hands out decrypted bytes, which go to received but not to
    // clear.
    if (!c.tlsStarted)
        c.clear += bytes;
    c.pending += bytes;
    for (;;) {
        Connection &now = m_connections[index];
        const qsizetype at = now.pending.indexOf("\r\n");
        // A partial line waits in pending for the next read, and once a drop has closed the
        // connection, no further line is answered.
        if (at < 0 || !now.open)
            return;
        const QByteArray line = now.pending.left(at + 2);
        now.pending.remove(0, at + 2);
        now.lines.append(line);
        emit lineReceived(index, line);
        Step step;
        const QByteArray word = line.trimmed().toUpper();
        // An empty Step means silence but is still queued, so it keeps its place. The fallback
        // compares the whole trimmed line: "quit" matches, "QUIT now" does not.
        if (now.nextStep < m_script.size())
            step = m_script.at(now.nextStep++);
        else if (word == "QUIT")
            step = drop("+OK Bye");
        else if (word == "RSET")
            step = reply("+OK");
        queue(index, step);
    }
}

void ScriptedPop3Server::queue(int index, const Step &step)
{
    m_connections[index].jobs.append(step);
    // While a paused piece waits, writing is true, so the step only joins the queue and writeNext
    // reaches it later.
    if (!m_connections.at(index).writing)
        writeNext(index);
}

void ScriptedPop3Server::writeNext(int index)
{
    Connection &c = m_connections[index];
    QPointer<QSslSocket> socket = c.socket;
    while (!c.jobs.isEmpty()) {
        Step &job = c.jobs.first();
        while (!job.pieces.isEmpty() && job.pieces.first().pauseMs == 0) {
            socket->write(job.pieces.takeFirst().bytes);
            socket->flush();
        }
        if (!job.pieces.isEmpty()) {
            c.writing = true;
            const int pause = job.pieces.first().pauseMs;
            // With the pause set to zero, the inner loop writes this piece at once when the timer
            // calls writeNext again.
            job.pieces.first().pauseMs = 0;
            QTimer::singleShot(pause, this, [this, index, socket] {
                if (socket && m_connections.at(index).open)
                    writeNext(index);
            });
            return;
        }
        const Action action = job.action;
        c.jobs.removeFirst();
        switch (action) {
        case Action::Stay:
            break;
        case Action::Drop:
            // Steps queued behind a drop are discarded.
            c.jobs.clear();
            socket->disconnectFromHost();
            break;
        case Action::StartTls:
            c.tlsStarted = true;
            // Bytes buffered before the handshake are never taken as commands after it, and
            // setting tlsStarted first keeps later reads out of clear.
            c.pending.clear();
            socket->setLocalCertificate(m_certificate);
            socket->setPrivateKey(m_key);
            socket->setPeerVerifyMode(QSslSocket::VerifyNone);
            socket->startServerEncryption();
            break;
        }
    }
    c.writing = false;
}
