// An SMTP peer played by the test (see ScriptedLineServer). A unit is a line, or for DATA after
// a 354 the whole data up to and with "\r\n.\r\n". When a connection's script runs out, QUIT is
// answered "221 Bye" and anything else with silence.
#pragma once
#include "ScriptedLineServer.h"

class ScriptedSmtpServer : public ScriptedLineServer
{
    Q_OBJECT

public:
    static Step pieces(const QList<QByteArray> &parts, int pauseMs = 30)
    {
        return ScriptedLineServer::pieces(parts, pauseMs);
    }
    static Step startTls(const QByteArray &text = "220 2.0.0 Ready to start TLS") { return startTlsWith(text); }
    // Answers DATA with 354, then closes the connection in the middle of the data.
    static Step dropInData(qsizetype bytes);

    explicit ScriptedSmtpServer(QObject *parent = nullptr) : ScriptedLineServer(parent) {}

protected:
    qsizetype unitLength(const Connection &connection) const override;
    Step fallback(const QByteArray &unit) const override;
    void answering(Connection &connection, const QByteArray &unit, const Step &step) override;
};
