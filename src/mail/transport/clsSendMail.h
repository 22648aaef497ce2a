// The program's SMTP client. One object holds the settings of a mail session, the parts of one
// message and the state of its own connection; it sends messages and reports through four
// signals. Each object owns its socket, so releasing one never ends another's session.
//
// Waits run a local event loop woken by the socket (window events keep running inside them)
// and end as soon as the awaited reply arrives, at the time-out (monotonic clock) or when
// pbExitImmediately becomes true.
#pragma once
#include "mail/transport/SmtpReplyReader.h"
#include <QByteArray>
#include <QHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class QEventLoop;
class QSslSocket;
class QTimer;

class clsSendMail : public QObject
{
    Q_OBJECT

public:
    explicit clsSendMail(QObject *parent = nullptr);
    ~clsSendMail() override;

    // True ends every wait at once as failed. Set when a send fails; cleared when a connection
    // or a send starts. A caller may set it from a handler that runs inside a wait.
    bool pbExitImmediately = false;

    // Properties. A list property is read and written as one text joined by Delimiter().
    bool AsHTML() const { return m_asHtml; }
    void setAsHTML(bool value);
    QString Attachment() const;
    void setAttachment(const QString &value);
    QString BccRecipient() const;
    void setBccRecipient(const QString &value);
    QString CcDisplayName() const;
    void setCcDisplayName(const QString &value);
    QString CcRecipient() const;
    void setCcRecipient(const QString &value);
    int ConnectRetry() const { return m_connectRetry; }
    void setConnectRetry(int value);
    int ConnectTimeout() const { return m_connectTimeout; }
    void setConnectTimeout(int value);
    QString ContentBase() const { return m_contentBase; }
    void setContentBase(const QString &value);
    QString Delimiter() const { return m_delimiter; }
    void setDelimiter(const QString &value);
    int EmailAddressValidation() const { return m_addressValidation; }
    void setEmailAddressValidation(int value);
    int EncodeType() const { return m_encodeType; }
    void setEncodeType(int value);
    QString from() const { return m_from; }
    void setFrom(const QString &value);
    QString FromDisplayName() const { return m_fromDisplayName; }
    void setFromDisplayName(const QString &value);
    QString Message() const { return m_message; }
    void setMessage(const QString &value);
    int MessageTimeout() const { return m_messageTimeout; }
    void setMessageTimeout(int value);
    QString password() const { return m_password; }
    void setPassword(const QString &value);
    bool PersistentSettings() const { return m_persistent; }
    void setPersistentSettings(bool value);
    int Priority() const { return m_priority; }
    void setPriority(int value);
    bool Receipt() const { return m_receipt; }
    void setReceipt(bool value);
    QString Recipient() const;
    void setRecipient(const QString &value);
    QString RecipientDisplayName() const;
    void setRecipientDisplayName(const QString &value);
    QString ReplyToAddress() const { return m_replyTo; }
    void setReplyToAddress(const QString &value);
    QString SMTPHost() const { return m_smtpHost; }
    void setSMTPHost(const QString &value);
    int SMTPHostValidation() const { return m_hostValidation; }
    void setSMTPHostValidation(int value);
    int SMTPPort() const { return m_smtpPort; }
    void setSMTPPort(int value);
    QString subject() const { return m_subject; }
    void setSubject(const QString &value);
    bool UseAuthentication() const { return m_useAuth; }
    void setUseAuthentication(bool value);
    QString Username() const { return m_username; }
    void setUsername(const QString &value);

    // Methods.
    bool Connect();
    void Disconnect();
    QString GetContentType(const QString &strFile,
                           const QString &strDefault = QStringLiteral("application/octet-stream"));
    QString GetIPAddress(QString &sHostName);
    QString GetIPHost();
    bool IsValidEmailAddress(const QString &AddressString);
    QString MXQuery(const QString &IPDomain = QString());
    bool Ping(QString &Address, QString *RoundTripTime = nullptr, QString *DataSize = nullptr,
              bool *DataMatch = nullptr);
    void send();
    void Shutdown() {}
    void AddError(const QString &ErrStr);
    void SendFail();

    // Texts waiting to be reported, in the order they were added (read by tests and callers
    // that want to know why a setter refused a value).
    QStringList PendingErrors() const { return m_pendingErrors; }
    // The last failure reported through SendFailed as a user reads it: its texts in the same
    // order, a refusal of the server or a socket's error preceded by what it refused or cut short
    // ("Il server SMTP ha rifiutato il destinatario <...>: 5.1.1 ..."), each ending with CR LF.
    QString FailureInWords() const { return m_failureInWords; }

signals:
    void SendSuccesful();
    void SendFailed(const QString &Explanation);
    void Status(const QString &Status);
    void Progress(int PercentComplete);
    // The message's data is all out but its end, after which the server may deliver it. A handler
    // that sets pbExitImmediately keeps it from being delivered: the connection is dropped without
    // the end and the send fails as interrupted.
    void BeforeMessageEnd();

private:
    // Session (connection, waits, replies, authentication, closing).
    bool ConnectToHost();
    bool WaitForReply(bool &flag, int seconds, bool reportTimeout);
    bool WaitForVerdict(bool &flag, int seconds);
    void CloseConnection();
    void TimeoutError();
    void RemoveError(const QString &text);
    bool IsConnected() const;      // the socket's state "connected" (7)
    bool IsClosed() const;         // the socket's state "closed" (0)
    void SendText(const QByteArray &bytes);
    void onConnected();
    void onDisconnected();
    void onReadyRead();
    void onSocketError();
    void onBytesWritten(qint64 bytes);
    void HandleReply(const SmtpReply &reply);
    bool StartTls();
    bool TlsFailed(const QString &reason);
    void WakeWait();
    // One pass of a wait: window and socket events run until a handler wakes the wait, the
    // stop flag or `done` turns true, or the deadline passes. Callers loop on their condition.
    void RunWait(const QDeadlineTimer &deadline, const bool &done);
    int SocketState() const;       // 0 closed, 4 looking up, 6 connecting, 7 connected, 8 closing, 9 error
    void AbortSocket();
    void ProcessReplies();
    bool ConnectSteps(int failuresBefore);
    bool Stopped(int failuresBefore);
    bool FailAttempt(int failuresBefore, const QString &text);
    void NoteCapabilities(const SmtpReply &reply);
    void AnswerChallenge();
    bool CloseOnOverlongReply(const SmtpReply &reply);
    // AddError for a text that answers what `context` says (kept for FailureInWords).
    void AddErrorIn(const QString &context, const QString &text);
    QString WithoutCredentials(QString text) const;
    // A text's bytes as the server reads them: Latin-1 when every character fits, else UTF-8.
    static QByteArray AnsiBytes(const QString &text);

    // Message (the send transaction).
    bool SendFileData(const QString &path, int mode);
    bool DrainWait();
    qint64 EstimateMessageSize() const;

    // Setters' helpers.
    void CheckAddresses(const QString &raw, const QString &errorText);
    void ReadPersistentSettings();
    void WriteSetting(const QString &key, const QString &value);
    QStringList SplitList(const QString &text) const;
    // The To display names paired to the To addresses: the name of a lone recipient is the
    // whole text given, delimiters and all; several recipients take the list's items in order.
    QStringList ToNames() const;

    // Message state.
    QString m_from, m_fromDisplayName, m_replyTo, m_subject, m_message, m_contentBase;
    QString m_priorityWord;
    bool m_asHtml = false, m_receipt = false, m_eightBit = false;
    int m_priority = 3;
    QStringList m_to, m_toNames, m_cc, m_ccNames, m_bcc;
    QString m_toNameText;   // the To display names as given, cleaned as one item
    QStringList m_attachPaths, m_attachNames;
    QVector<bool> m_embedded;
    qint64 m_attachBytes = 0;
    qint64 m_attachNameChars = 0;

    // Session settings.
    QString m_smtpHost, m_username, m_password, m_delimiter = QStringLiteral(";");
    int m_smtpPort = 25, m_hostValidation = 3, m_addressValidation = 1;
    int m_connectTimeout = 10, m_messageTimeout = 60, m_connectRetry = 5, m_encodeType = 0;
    bool m_useAuth = false, m_persistent = false;
    QString m_timeZone;
    QStringList m_pendingErrors;

    // Connection state.
    QSslSocket *m_socket = nullptr;
    SmtpReplyReader m_reader;
    QEventLoop *m_wait = nullptr;
    bool m_keepOpen = false, m_connected = false, m_reply = false, m_data = false;
    bool m_loginAdvertised = false, m_authParam = false, m_loginAccepted = false;
    bool m_startTlsAdvertised = false, m_chunk = false;
    qint64 m_bytesSent = 0, m_bytesPending = 0, m_sizeEstimate = 0;
    int m_lastPercent = 0;
    QList<QEventLoop *> m_waits;   // the waits running now, innermost last
    QList<SmtpReply> m_replies;    // complete replies not handled yet
    bool m_repliesScheduled = false;
    quint64 m_generation = 0;      // bumped whenever the socket is closed; stale work is dropped
    int m_failures = 0;            // SendFail runs so far: tells whether an attempt was reported
    bool m_closing = false, m_socketError = false, m_authRunning = false;
    int m_authChallenges = 0;      // 334s answered in the running login
    bool m_failing = false;        // SendFail is running: it reports and closes once
    enum class TlsStep { None, AwaitGo, Handshake };
    TlsStep m_tlsStep = TlsStep::None;
    bool m_tlsDone = false;
    QString m_tlsFailure;
    QStringList m_sslErrors;
    // What a refusal by the server refuses now (the command sent last, in words); forgotten
    // once the command is answered.
    QString m_refusal;
    QHash<QString, QString> m_errorContexts;   // pending text -> what it refused or cut short
    QString m_failureInWords;
};
