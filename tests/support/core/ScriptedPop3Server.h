// A POP3 peer played by the test (see ScriptedLineServer). When the script runs out, QUIT and
// RSET get "+OK" (QUIT also closes) and anything else silence.
#pragma once
#include "ScriptedLineServer.h"

class ScriptedPop3Server : public ScriptedLineServer
{
    Q_OBJECT

public:
    // A multi-line reply: "+OK", the lines dot-stuffed, then the "." line, in one piece.
    static Step multiLine(const QList<QByteArray> &lines, const QByteArray &status = "+OK");
    static Step pieces(const QList<QByteArray> &parts, int pauseMs = 20)
    {
        return ScriptedLineServer::pieces(parts, pauseMs);
    }
    static Step startTls(const QByteArray &text = "+OK Begin TLS negotiation") { return startTlsWith(text); }

    explicit ScriptedPop3Server(QObject *parent = nullptr);

    // Most tests use one connection: the first is the default.
    QByteArray received(int connection = 0) const { return ScriptedLineServer::received(connection); }
    QByteArray receivedInClear(int connection = 0) const { return ScriptedLineServer::receivedInClear(connection); }
    QList<QByteArray> lines(int connection = 0) const { return units(connection); }
    bool handshakeDone(int connection = 0) const { return ScriptedLineServer::handshakeDone(connection); }

signals:
    void lineReceived(int connection, const QByteArray &line);

protected:
    Step fallback(const QByteArray &unit) const override;
};
