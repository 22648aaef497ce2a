/*
 * Plays an SMTP server for tests, each connection with its own copy of a script picked when it
 * arrives. onReadyRead cuts input into units, either a line or, after DATA has been answered with
 * 354, a data block up to "\r\n.\r\n". answer picks the next step and decides whether data mode
 * follows, and runStep then enters data mode and hands the pieces to writePieces. Pieces with a
 * pause re-enter writePieces from a single-shot timer. There is no per-connection queue, so a step
 * answered while another is paused writes at once.
 */
#include "ScriptedSmtpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

ScriptedSmtpServer::Step ScriptedSmtpServer::reply(const QByteArray &text)
{
    Step step;
    // A text that already ends in CR LF is kept as is, and "250 OK" becomes "250 OK\r\n".
    step.pieces.append({text.endsWith("\r\n") ? text : text + "\r\n", 0});
    return step;
}

ScriptedSmtpServer::Step ScriptedSmtpServer::pieces(const QList<QByteArray> &parts, int pauseMs)
{
    Step step;
    for (qsizetype i = 0; i < parts.size(); ++i)
        step.pieces.append({parts.at(i), i == 0 ? 0 : pauseMs});
    return step;
}

ScriptedSmtpServer::Step ScriptedSmtpServer::drop(const QByteArray &text)
{
    // An empty text gives a step with no pieces, so the connection closes without a reply.
    Step step = text.isEmpty() ? Step() : reply(text);
    step.action = Action::Drop;
    return step;
}

ScriptedSmtpServer::Step ScriptedSmtpServer::startTls(const QByteArray &text)
{
    Step step = reply(text);
    step.action = Action::StartTls;
    return step;
}

ScriptedSmtpServer::Step ScriptedSmtpServer::dropInData(qsizetype bytes)
{
    Step step = reply("354 End data with <CR><LF>.<CR><LF>");
    // answer copies this count into the connection only when the step answers a DATA command.
    step.dropInDataAfter = bytes;
    return step;
}

ScriptedSmtpServer::ScriptedSmtpServer(QObject *parent) : QTcpServer(parent) {}

ScriptedSmtpServer::~ScriptedSmtpServer()
{
    for (Connection &connection : m_connections)
        if (connection.socket) {
            // Signals are cut first so that a disconnected raised by abort runs no lambda on
            // m_connections during destruction.
            connection.socket->disconnect(this);
            connection.socket->abort();
        }
}

bool ScriptedSmtpServer::start() { return listen(QHostAddress::LocalHost, 0); }

void ScriptedSmtpServer::setIdentity(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

bool ScriptedSmtpServer::isOpen(int connection) const
{
    return connection >= 0 && connection < m_connections.size() && m_connections.at(connection).open;
}

QByteArray ScriptedSmtpServer::received(int connection) const
{
    return connection < m_connections.size() ? m_connections.at(connection).received : QByteArray();
}

QByteArray ScriptedSmtpServer::receivedInClear(int connection) const
{
    return connection < m_connections.size() ? m_connections.at(connection).clear : QByteArray();
}

QByteArray ScriptedSmtpServer::receivedEncrypted(int connection) const
{
    return connection < m_connections.size() ? m_connections.at(connection).encrypted : QByteArray();
}

bool ScriptedSmtpServer::handshakeDone(int connection) const
{
    return connection < m_connections.size() && m_connections.at(connection).tlsDone;
}

QList<QByteArray> ScriptedSmtpServer::units(int connection) const
{
    return connection < m_connections.size() ? m_connections.at(connection).units : QList<QByteArray>();
}

void ScriptedSmtpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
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
    connect(socket, &QSslSocket::readyRead, this, [this, index] { onReadyRead(index); });
    connect(socket, &QSslSocket::encrypted, this, [this, index] { m_connections[index].tlsDone = true; });
    connect(socket, &QSslSocket::disconnected, this, [this, index] {
        m_connections[index].open = false;
        emit connectionClosed(index);
    });
    // nextStep 1 makes the first received unit take step 1. With no script nothing is sent, and
    // only QUIT gets an answer.
    if (!connection.script.isEmpty()) {
        m_connections[index].nextStep = 1;
        runStep(index, connection.script.first());
    }
}

void ScriptedSmtpServer::onReadyRead(int index)
{
    Connection &c = m_connections[index];
    const QByteArray bytes = c.socket->readAll();
    m_received += bytes;
    c.received += bytes;
    (c.tlsStarted ? c.encrypted : c.clear) += bytes;
    c.pending += bytes;
    // With dropInData(100), the close comes once 100 or more bytes are pending in data mode, and
    // nothing of them becomes a unit.
    if (c.inData && c.dropInDataAfter >= 0 && c.pending.size() >= c.dropInDataAfter) {
        c.socket->disconnectFromHost();
        return;
    }
    for (;;) {
        Connection &now = m_connections[index];
        qsizetype end = -1;
        if (now.inData) {
            // A block that starts with ".\r\n" is an empty message, since "\r\n.\r\n" needs a line
            // end before the dot.
            if (now.pending.startsWith(".\r\n"))
                end = 3;
            else if (const qsizetype at = now.pending.indexOf("\r\n.\r\n"); at >= 0)
                end = at + 5;
        } else if (const qsizetype at = now.pending.indexOf("\r\n"); at >= 0) {
            end = at + 2;
        }
        if (end < 0)
            return;
        const QByteArray unit = now.pending.left(end);
        now.pending.remove(0, end);
        // Data mode lasts for one unit only; runStep turns it back on when answer has just seen
        // DATA get a 354.
        now.inData = false;
        now.units.append(unit);
        emit unitReceived(index, unit);
        answer(index, unit);
        // A Drop step may have closed the connection synchronously, and then the rest of pending
        // stays unanswered.
        if (!m_connections.at(index).open)
            return;
    }
}

void ScriptedSmtpServer::answer(int index, const QByteArray &unit)
{
    Connection &c = m_connections[index];
    // A data block never trims to "DATA", so only the command line can start data mode.
    const bool isData = unit.trimmed().compare("DATA", Qt::CaseInsensitive) == 0;
    Step step;
    if (c.nextStep < c.script.size()) {
        step = c.script.at(c.nextStep++);
    } else if (unit.trimmed().compare("QUIT", Qt::CaseInsensitive) == 0) {
        step = drop("221 2.0.0 Bye");
    }
    // Data follow a DATA command that the step answers with 354.
    c.dataExpected = isData && !step.pieces.isEmpty() && step.pieces.first().bytes.startsWith("354");
    // Any other unit resets the threshold to -1, so a drop only fires during the block the 354
    // announced.
    c.dropInDataAfter = c.dataExpected ? step.dropInDataAfter : -1;
    runStep(index, step);
}

void ScriptedSmtpServer::runStep(int index, const Step &step)
{
    if (m_connections.at(index).dataExpected)
        m_connections[index].inData = true;
    writePieces(index, step.pieces, step.action);
}

void ScriptedSmtpServer::writePieces(int index, QList<Piece> pieces, Action action)
{
    // pieces is taken by value and copied into the timer lambda, so each step walks its own
    // remaining list.
    QPointer<QSslSocket> socket = m_connections.at(index).socket;
    while (!pieces.isEmpty() && pieces.first().pauseMs == 0) {
        socket->write(pieces.takeFirst().bytes);
        socket->flush();
    }
    if (!pieces.isEmpty()) {
        const int pause = pieces.first().pauseMs;
        // With the pause set to zero, the loop writes this piece at once when the timer fires.
        pieces.first().pauseMs = 0;
        QTimer::singleShot(pause, this, [this, index, pieces, action, socket] {
            if (socket && m_connections.at(index).open)
                writePieces(index, pieces, action);
        });
        return;
    }
    switch (action) {
    case Action::Stay:
        break;
    case Action::Drop:
        socket->disconnectFromHost();
        break;
    case Action::StartTls:
        m_connections[index].tlsStarted = true;
        // Bytes buffered before the handshake are never read as commands after it, and tlsStarted
        // keeps later reads in encrypted.
        m_connections[index].pending.clear();
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        socket->startServerEncryption();
        break;
    }
}
