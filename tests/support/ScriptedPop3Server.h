// A POP3 peer played by the test on 127.0.0.1 (port chosen at run time). Each connection follows
// a script: its first step answers the connection (the greeting), every later step answers one
// received line. A step writes its pieces one by one, each after its own pause, so that a reply
// split across reads or several replies in one read can be scripted; then it stays, drops the
// connection or starts TLS. When the script runs out, QUIT and RSET get "+OK" (QUIT also
// closes) and anything else silence. Every byte received is kept, in clear and after TLS.
#pragma once
#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class QSslSocket;

class ScriptedPop3Server : public QTcpServer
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
    };

    // One reply written in one piece (a single line gets its CR LF added).
    static Step reply(const QByteArray &text);
    // A multi-line reply: "+OK", the lines dot-stuffed, then the "." line, in one piece.
    static Step multiLine(const QList<QByteArray> &lines, const QByteArray &status = "+OK");
    // Each piece written separately, the later ones after `pauseMs`.
    static Step pieces(const QList<QByteArray> &parts, int pauseMs = 20);
    static Step silent() { return Step(); }
    static Step drop(const QByteArray &text = QByteArray());
    static Step startTls(const QByteArray &text = "+OK Begin TLS negotiation");

    explicit ScriptedPop3Server(QObject *parent = nullptr);
    ~ScriptedPop3Server() override;

    bool start();   // listens on 127.0.0.1, port 0
    quint16 port() const { return serverPort(); }
    void setScript(const QList<Step> &steps) { m_script = steps; }
    void setIdentity(const QSslCertificate &certificate, const QSslKey &key);

    int connectionCount() const { return int(m_connections.size()); }
    bool isOpen(int connection) const;
    // Everything a connection received, and the part before its TLS started.
    QByteArray received(int connection = 0) const;
    QByteArray receivedInClear(int connection = 0) const;
    QList<QByteArray> lines(int connection = 0) const;
    bool handshakeDone(int connection = 0) const;

signals:
    void lineReceived(int connection, const QByteArray &line);
    void connectionClosed(int connection);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection
    {
        QSslSocket *socket = nullptr;
        int nextStep = 0;
        QByteArray pending, received, clear;
        QList<QByteArray> lines;
        bool open = true, tlsStarted = false, tlsDone = false;
        QList<Step> jobs;   // steps still to write, in order: a reply never overtakes another
        bool writing = false;
    };
    void onReadyRead(int index);
    void queue(int index, const Step &step);
    void writeNext(int index);

    QList<Step> m_script;
    QList<Connection> m_connections;
    QSslCertificate m_certificate;
    QSslKey m_key;
};
