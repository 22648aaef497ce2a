// An SMTP peer played by the test on 127.0.0.1 (port chosen at run time). Each connection
// follows a script: its first step answers the connection (the greeting), every later step
// answers one received unit: a line, or for DATA after a 354 the whole data up to and with
// "\r\n.\r\n". A step writes its reply pieces one by one, each after its own pause, so that a
// reply split across reads or several replies in one read can be scripted; then it stays, drops
// the connection or starts TLS. Every byte received is kept, per connection and as a whole.
// When a connection's script runs out, QUIT is answered "221 Bye" and anything else with
// silence. Tests wait with QTRY_ or QSignalSpy::wait, never with sleeps.
#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class QSslSocket;

class ScriptedSmtpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Piece
    {
        QByteArray bytes;
        int pauseMs = 0;   // before this piece is written
    };
    enum class Action { Stay, Drop, StartTls };
    struct Step
    {
        QList<Piece> pieces;
        Action action = Action::Stay;
        qsizetype dropInDataAfter = -1;   // a 354 step: close once this many data bytes are in
    };

    // A step that writes the given replies in one piece ("250 OK" gets its CRLF added).
    static Step reply(const QByteArray &text);
    // A step that writes each piece separately, the later ones after `pauseMs`.
    static Step pieces(const QList<QByteArray> &parts, int pauseMs = 30);
    static Step silent() { return Step(); }
    static Step drop(const QByteArray &text = QByteArray());
    static Step startTls(const QByteArray &text = "220 2.0.0 Ready to start TLS");
    // Answers DATA with 354, then closes the connection in the middle of the data.
    static Step dropInData(qsizetype bytes);

    explicit ScriptedSmtpServer(QObject *parent = nullptr);
    ~ScriptedSmtpServer() override;

    bool start();   // listens on 127.0.0.1, port 0
    quint16 port() const { return serverPort(); }

    // The script of every connection, or one script per connection (the last one serves the
    // connections beyond the list).
    void setScript(const QList<Step> &steps) { m_scripts = {steps}; }
    void setScripts(const QList<QList<Step>> &scripts) { m_scripts = scripts; }
    // The certificate and key a StartTls step presents.
    void setIdentity(const QSslCertificate &certificate, const QSslKey &key);

    int connectionCount() const { return int(m_connections.size()); }
    bool isOpen(int connection) const;
    // Everything received, on every connection in order of arrival.
    QByteArray received() const { return m_received; }
    QByteArray received(int connection) const;
    // What a connection received before its TLS started (all of it when it never did).
    QByteArray receivedInClear(int connection) const;
    // What a connection received after its TLS handshake.
    QByteArray receivedEncrypted(int connection) const;
    bool handshakeDone(int connection) const;
    // The units (lines and data blocks) a connection received, in order.
    QList<QByteArray> units(int connection) const;

signals:
    void unitReceived(int connection, const QByteArray &unit);
    void connectionClosed(int connection);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection
    {
        QSslSocket *socket = nullptr;
        QList<Step> script;
        int nextStep = 0;
        QByteArray pending;
        QByteArray received, clear, encrypted;
        QList<QByteArray> units;
        bool inData = false, dataExpected = false, open = true, tlsStarted = false, tlsDone = false;
        qsizetype dropInDataAfter = -1;
    };

    void onReadyRead(int index);
    void runStep(int index, const Step &step);
    void writePieces(int index, QList<Piece> pieces, Action action);
    void answer(int index, const QByteArray &unit);

    QList<QList<Step>> m_scripts;
    QList<Connection> m_connections;
    QByteArray m_received;
    QSslCertificate m_certificate;
    QSslKey m_key;
};
