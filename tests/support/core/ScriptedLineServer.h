// A line-protocol peer played by the test on 127.0.0.1 (port chosen at run time). Each
// connection follows a script: its first step answers the connection (the greeting), every later
// step answers one received unit (a line; the protocol may define longer units). A step writes
// its pieces one by one, each after its own pause, so that a reply split across reads or several
// replies in one read can be scripted; then it stays, drops the connection or starts TLS. Steps
// are written in order: a reply never overtakes the one before it. When a connection's script
// runs out, the protocol's fallback answers. Every byte received is kept, per connection, in
// clear and after TLS, and as a whole. Tests wait with QTRY_ or QSignalSpy::wait, never sleeps.
#pragma once
#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class QSslSocket;

class ScriptedLineServer : public QTcpServer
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
        qsizetype dropInDataAfter = -1;   // SMTP: close once this many data bytes are in
    };

    // One reply written in one piece (a single line gets its CR LF added).
    static Step reply(const QByteArray &text);
    // Each piece written separately, the later ones after `pauseMs`.
    static Step pieces(const QList<QByteArray> &parts, int pauseMs);
    static Step silent() { return Step(); }
    static Step drop(const QByteArray &text = QByteArray());

    ~ScriptedLineServer() override;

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
    // The units a connection received, in order.
    QList<QByteArray> units(int connection) const;

signals:
    void unitReceived(int connection, const QByteArray &unit);
    void connectionClosed(int connection);

protected:
    struct Connection
    {
        QSslSocket *socket = nullptr;
        QList<Step> script;
        int nextStep = 0;
        QByteArray pending;
        QByteArray received, clear, encrypted;
        QList<QByteArray> units;
        bool open = true, tlsStarted = false, tlsDone = false;
        bool inData = false;                // SMTP: the pending bytes are message data
        qsizetype dropInDataAfter = -1;
        QList<Step> jobs;                   // steps still to write
        bool writing = false;
    };

    explicit ScriptedLineServer(QObject *parent = nullptr);
    static Step startTlsWith(const QByteArray &text);

    // The length of the next whole unit at the start of the connection's pending bytes, or -1.
    virtual qsizetype unitLength(const Connection &connection) const;
    // The answer when the script has run out.
    virtual Step fallback(const QByteArray &unit) const = 0;
    // Called with each unit and the step that answers it, before the step is written.
    virtual void answering(Connection &, const QByteArray &, const Step &) {}

    void incomingConnection(qintptr descriptor) override;

private:
    void onReadyRead(int index);
    void queue(int index, const Step &step);
    void writeNext(int index);

    QList<QList<Step>> m_scripts;
    QList<Connection> m_connections;
    QByteArray m_received;
    QSslCertificate m_certificate;
    QSslKey m_key;
};
