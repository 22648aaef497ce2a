// The POP3 dialogue of the mailbox window over its socket `Winsock1`: greeting, CAPA and STLS
// (RFC 2595) where the server offers it, USER, PASS, STAT, the question, one TOP per message,
// LIST; then RETR and DELE on the user's commands, QUIT or RSET at the end. Every reply is
// framed and matched to the command it answers, in the order sent (Pop3ReplyFramer); nothing
// waits or times out: each step runs when its reply is complete. Feedback and message boxes go
// to the window through Pop3SessionView; attachments of downloaded messages to an AttachmentSink.
#pragma once
#include "mail/pop3/engine/Pop3ReplyFramer.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QStringList>
#include <deque>
#include <memory>

class AttachmentSink;
class Pop3SessionView;
class QSslSocket;

class Pop3Session : public QObject
{
    Q_OBJECT

public:
    // `sink` takes the attachments of downloaded messages; it outlives the session.
    Pop3Session(Pop3SessionView *view, AttachmentSink *sink, QObject *parent = nullptr);
    ~Pop3Session() override;

    // The band's texts as they stand; the password is the one value the band keeps.
    void Connect(const QString &server, const QString &login, const QString &password);
    void Disconnect() { Close(QStringLiteral("QUIT")); }
    void Abort() { Close(QStringLiteral("RSET")); }
    void RemoteDownloadSelected();
    void RemoteDeleteSelected() { DeleteRows(false); }
    void RemoteDeleteChecked() { DeleteRows(true); }
    // The session goes with no QUIT (the program ends, or the window is unloaded by Apri or
    // Compatta Archivio): deletions of the session are told to stay on the server.
    void EndingWithoutQuit();

    static QString Get_After_Seperator(const QString &strString, qint64 intNthOccurance, const QString &strSeperator);
    // 110, or QUORVANTA_POP3_PORT when set (tests reach their servers through it).
    static quint16 Port();
    // The largest message a RETR may bring (Pop3Limits::Retr); tests lower it.
    void SetRetrLimit(qint64 bytes) { m_retrLimit = bytes; }

    int State() const { return intPop3State; }
    qint64 MessageCount() const { return intMessageCount; }
    QSslSocket *Socket() const { return m_socket; }

private:
    enum class Command { Greeting, Capa, Stls, User, Pass, Stat, Top, List, Retr, Dele, Quit, Rset };
    enum class Tls { None, Capa, Stls, Handshake };
    struct Sent
    {
        Command command;
        qint64 number = 0;        // TOP, RETR, DELE: the message number
        quint64 queue = 0;        // RETR: the download queue it belongs to
        bool givenUp = false;     // sent before Disconnect/Abort: its reply is drained
    };
    static inline const QString kErrorTitle = QStringLiteral("POP3 Error");

    void NewSocket();
    void OnReadyRead();
    void OnSocketError(QAbstractSocket::SocketError error);
    void OnEncrypted();
    void Handle(const Pop3ReplyFramer::Reply &reply, const Sent &sent);
    void OnGreeting();
    void OnCapa(const Pop3ReplyFramer::Reply &reply);
    void OnStls(const Pop3ReplyFramer::Reply &reply);
    void OnStat(const Pop3ReplyFramer::Reply &reply);
    void OnTop(const Pop3ReplyFramer::Reply &reply, const Sent &sent);
    void OnList(const Pop3ReplyFramer::Reply &reply);
    void OnRetr(const Pop3ReplyFramer::Reply &reply, const Sent &sent);
    // A DELE the server took: its row goes; the last reply awaited tells how many went.
    void OnDele(const Sent &sent);
    void DeletionsDone();
    void SendUser();
    void ErrorStep(const QString &reply);
    void StlsFailed(const QString &reason);
    void LimitBox(const QString &text);
    void Close(const QString &command);
    void DeleteRows(bool checked);
    void UpdateSizeLabel();
    // Hides the progress bar of a download queue not yet through; false when there was none.
    bool EndDownload();
    // The connection gone by itself (the server closed it, the network failed), once per
    // connection: a download queue ends and the user learns how far it got, or else that the
    // connection is lost and why.
    void ConnectionDropped(const QString &reason);
    // The download part of it: false when no queue was running.
    bool DownloadLost();
    // Remote rows listed with no connection behind them (a drop, an error, the server's own
    // close): says so, and answers true, so that the command changes nothing.
    bool ConnectionLost();
    // The box of a lost connection: `text`, the deletions kept, and how to connect again.
    void ReconnectBox(const QString &text);
    // Ends the socket at once and forgets every reply still due.
    void DropConnection();
    // DELE replies no longer awaited: no box tells of deletions that the server never took.
    void ForgetDeletions();
    // The line that says the deletions of this session were not carried out (empty when none).
    QString DeletesKeptText() const;
    // `text` followed by that line on a line of its own, for every box that tells of a
    // connection ended before its QUIT.
    QString WithDeletesKept(const QString &text) const;
    // Writes the command and waits for its reply; false when the socket is not open.
    bool Send(const QString &text, Command command, qint64 number = 0);
    void Echo(const QString &line);
    // processEvents; false when the session went away meanwhile.
    bool DoEvents();

    Pop3SessionView *m_view;
    QSslSocket *m_socket = nullptr;
    Pop3ReplyFramer m_framer;
    std::deque<Sent> m_sent;
    AttachmentSink *m_sink;
    QString m_server, m_login, m_password;
    Tls m_tls = Tls::None;
    QList<QSslError> m_sslErrors;
    bool m_handling = false;
    // The connection reached the server and its loss is not yet told; false again once the
    // session ends it itself (QUIT, RSET, an error box) or the loss has been reported.
    bool m_connected = false;

    int intPop3State = 0;
    qint64 intMessageCount = 0;
    qint64 intCurrentMessage = 0;
    QStringList strDownloadQueue;
    qint64 intDownloadIndex = 0;
    quint64 m_queue = 0;
    bool m_downloading = false;   // a download queue is not through yet
    qint64 m_retrLimit = Pop3Limits::Retr;
    // Messages of the current download queue now held by their rows.
    qint64 m_storedInQueue = 0;
    // DELEs sent in this session: the server carries them out only at QUIT.
    qint64 m_deletesSent = 0;
    // Deletion commands: DELEs still being sent, their replies awaited, and those the server
    // took (+OK), whose rows have gone.
    bool m_deleting = false;
    qint64 m_deletesAwaited = 0;
    qint64 m_deletesTaken = 0;
    // One log-failure notice per connection, however many messages the log refuses.
    std::shared_ptr<bool> m_logFailureTold = std::make_shared<bool>(false);
};
