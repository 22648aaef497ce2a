/*
 * Each accepted socket gets a Connection entry, and its index is the connection's number in the
 * test's queries. Arriving bytes go to the received buffers and to pending. Whole units are cut
 * from pending in a loop, and each unit takes the next script step or the fallback. Steps join a
 * per-connection job queue that writeNext drains: pieces with no pause are written at once, and at
 * the first pause it leaves on a timer with writing set, so later steps queue behind it. A step's
 * action runs only after all its pieces are written.
 */
#include "ScriptedLineServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

ScriptedLineServer::Step ScriptedLineServer::reply(const QByteArray &text)
{
    Step step;
    // For example, "+OK" becomes "+OK\r\n", while text already ending in CR LF is kept as given.
    step.pieces.append({text.endsWith("\r\n") ? text : text + "\r\n", 0});
    return step;
}

ScriptedLineServer::Step ScriptedLineServer::pieces(const QList<QByteArray> &parts, int pauseMs)
{
    Step step;
    for (qsizetype i = 0; i < parts.size(); ++i)
        step.pieces.append({parts.at(i), i == 0 ? 0 : pauseMs});
    return step;
}

ScriptedLineServer::Step ScriptedLineServer::drop(const QByteArray &text)
{
    // Without text, the step writes nothing and only drops the connection.
    Step step = text.isEmpty() ? Step() : reply(text);
    step.action = Action::Drop;
    return step;
}

ScriptedLineServer::Step ScriptedLineServer::startTlsWith(const QByteArray &text)
{
    Step step = reply(text);
    step.action = Action::StartTls;
    return step;
}

ScriptedLineServer::ScriptedLineServer(QObject *parent) : QTcpServer(parent) {}

ScriptedLineServer::~ScriptedLineServer()
{
    for (Connection &connection : m_connections)
        if (connection.socket) {
            // This server's slots are cut first, so the disconnected signal that abort() can emit
            // does not reach lambdas on a server being destroyed.
            connection.socket->disconnect(this);
            connection.socket->abort();
        }
}

// Port 0 lets the system pick a free port, which port() then reports.
bool ScriptedLineServer::start() { return listen(QHostAddress::LocalHost, 0); }

void ScriptedLineServer::setIdentity(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

bool ScriptedLineServer::isOpen(int connection) const
{
    return connection >= 0 && connection < m_connections.size() && m_connections.at(connection).open;
}

QByteArray ScriptedLineServer::received(int connection) const
{
    return connection < m_connections.size() ? m_connections.at(connection).received : QByteArray();
}

QByteArray ScriptedLineServer::receivedInClear(int connection) const
{
    return connection < m_connections.size() ? m_connections.at(connection).clear : QByteArray();
}

QByteArray ScriptedLineServer::receivedEncrypted(int connection) const
{
    return connection < m_connections.size() ? m_connections.at(connection).encrypted : QByteArray();
}

bool ScriptedLineServer::handshakeDone(int connection) const
{
    return connection < m_connections.size() && m_connections.at(connection).tlsDone;
}

QList<QByteArray> ScriptedLineServer::units(int connection) const
{
    return connection < m_connections.size() ? m_connections.at(connection).units : QList<QByteArray>();
}

qsizetype ScriptedLineServer::unitLength(const Connection &connection) const
{
    const qsizetype at = connection.pending.indexOf("\r\n");
    // The length includes the CR LF: "USER a\r\nPASS" gives 8.
    return at < 0 ? -1 : at + 2;
}

void ScriptedLineServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    // No Connection entry is made for a socket that cannot be adopted, so the indices count only
    // adopted connections.
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const int index = int(m_connections.size());
    Connection connection;
    connection.socket = socket;
    if (!m_scripts.isEmpty())
        connection.script = m_scripts.at(std::min<qsizetype>(index, m_scripts.size() - 1));
    m_connections.append(connection);
    // The handlers capture the index, not a reference, because appending to m_connections may move
    // its entries.
    connect(socket, &QSslSocket::readyRead, this, [this, index] { onReadyRead(index); });
    connect(socket, &QSslSocket::encrypted, this, [this, index] { m_connections[index].tlsDone = true; });
    connect(socket, &QSslSocket::disconnected, this, [this, index] {
        m_connections[index].open = false;
        emit connectionClosed(index);
    });
    if (!connection.script.isEmpty()) {
        // Step 0 is the greeting, queued at once; the first received unit is then answered by step
        // 1.
        m_connections[index].nextStep = 1;
        queue(index, connection.script.first());
    }
}

void ScriptedLineServer::onReadyRead(int index)
{
    Connection &c = m_connections[index];
    const QByteArray bytes = c.socket->readAll();
    m_received += bytes;
    c.received += bytes;
    (c.tlsStarted ? c.encrypted : c.clear) += bytes;
    c.pending += bytes;
    // In data mode, reaching the threshold closes the connection without cutting any more units:
    // with a threshold of 1000, the close comes as soon as 1000 pending bytes are in.
    if (c.inData && c.dropInDataAfter >= 0 && c.pending.size() >= c.dropInDataAfter) {
        c.socket->disconnectFromHost();
        return;
    }
    for (;;) {
        // The reference is taken again each round because the emit and answering may run code that
        // appends to m_connections.
        Connection &now = m_connections[index];
        // After the connection has closed, bytes still pending are left uncut.
        const qsizetype end = now.open ? unitLength(now) : -1;
        if (end < 0)
            return;
        const QByteArray unit = now.pending.left(end);
        now.pending.remove(0, end);
        // Any whole unit ends data mode.
        now.inData = false;
        now.units.append(unit);
        emit unitReceived(index, unit);
        Connection &after = m_connections[index];
        // nextStep advances only while the script lasts; every unit after that is answered by
        // fallback.
        const Step step = after.nextStep < after.script.size() ? after.script.at(after.nextStep++) : fallback(unit);
        answering(after, unit, step);
        queue(index, step);
    }
}

void ScriptedLineServer::queue(int index, const Step &step)
{
    m_connections[index].jobs.append(step);
    // While a paused step waits, new steps only join the queue, so no reply overtakes an earlier
    // one.
    if (!m_connections.at(index).writing)
        writeNext(index);
}

void ScriptedLineServer::writeNext(int index)
{
    Connection &c = m_connections[index];
    // A QPointer, so the timer's lambda can tell whether the socket was deleted during the pause.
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
            // The pause is zeroed before the timer starts, so the resumed call writes this piece
            // at once.
            job.pieces.first().pauseMs = 0;
            QTimer::singleShot(pause, this, [this, index, socket] {
                // Nothing more is written to a connection that closed during the pause; its
                // remaining jobs stay queued.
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
            // Clear-text bytes still pending are discarded, so they are never cut into units after
            // TLS starts.
            c.pending.clear();
            socket->setLocalCertificate(m_certificate);
            socket->setPrivateKey(m_key);
            // No client certificate is requested or checked.
            socket->setPeerVerifyMode(QSslSocket::VerifyNone);
            socket->startServerEncryption();
            break;
        }
    }
    // Reached only when the queue is empty, so the next queued step writes at once.
    c.writing = false;
}
