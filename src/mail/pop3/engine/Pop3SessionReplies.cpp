// The reply handler: each framed reply, matched to the command it answers, moves the session on.
#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/engine/Pop3Session.h"
#include "mail/pop3/engine/Pop3SessionView.h"
#include "mail/transport/SocketErrorText.h"
#include "platform/MsgBoxStyle.h"

#include <QSslSocket>
#include <memory>

namespace {
// Truncates to whole units, from 1 MB up in megabytes and below it in kilobytes: 1572864 gives "1
// MB", 65536 gives "64 KB", and a limit under 1024 gives "0 KB".
QString LimitText(qint64 limit)
{
    return limit >= 1024 * 1024 ? QString::number(limit / (1024 * 1024)) + QStringLiteral(" MB")
                                : QString::number(limit / 1024) + QStringLiteral(" KB");
}
} // namespace

// Feeds the socket's bytes to the framer and pairs each complete reply with the oldest entry of
// m_sent, since replies come in the order the commands were sent. Handlers can run an event loop
// (boxes, DoEvents) that raises readyRead again; that nested call returns at once and this outer
// loop reads the new bytes.
void Pop3Session::OnReadyRead()
{
    if (m_handling || !m_socket)
        return;   // the loop below reads what came meanwhile
    // A handler's event loop may delete the session; after that no member may be touched, which is
    // why m_handling is reset only while it is alive.
    QPointer<Pop3Session> alive(this);
    m_handling = true;
    m_view->ScrollTerminal();
    do {
        m_framer.Feed(m_socket->readAll());
        // Set before framing, so the hourglass shows while a large message comes in over several
        // reads.
        if (!m_sent.empty() && m_sent.front().command == Command::Retr && !m_sent.front().givenUp)
            m_view->SetListHourglass(true);
        Pop3ReplyFramer::Reply reply;
        while (m_framer.Next(reply)) {
            // Only fills the variable: a reply that is not solicited never reaches Handle.
            Sent sent{Command::Greeting};
            // Counts as an answer only when the framer marks it so and a command is still waiting;
            // otherwise m_sent stays as it is.
            bool solicited = reply.solicited && !m_sent.empty();
            if (solicited) {
                sent = m_sent.front();
                m_sent.pop_front();
            }
            // An unsolicited +OK, or anything once the state is 9, is ignored; an unsolicited -ERR
            // ends the connection through ErrorStep.
            if (!solicited) {
                // Bytes no command asked for: harmless after the end, a failure otherwise.
                if (intPop3State != 9 && !reply.ok())
                    ErrorStep(QString::fromLatin1(reply.status));
            } else if (!sent.givenUp) {
                // Replies of commands given up are taken off the queue but not handled.
                Handle(reply, sent);
            }
            // Once OnStls starts the handshake, the framer and the queue are cleared and the bytes
            // that follow are encrypted. Framing stops here; OnEncrypted calls back in when the
            // secure channel is up.
            if (!alive || m_tls == Tls::Handshake)
                break;
        }
    } while (alive && m_socket && m_tls != Tls::Handshake && m_socket->bytesAvailable() > 0);
    if (alive)
        m_handling = false;
}

// An oversized single-line reply ends the connection before any command is looked at. Oversized
// multi-line replies go on to the TOP, LIST and RETR handlers, which report them and carry on.
void Pop3Session::Handle(const Pop3ReplyFramer::Reply &reply, const Sent &sent)
{
    if (reply.overLimit && !reply.multiLine) {
        DropConnection();
        m_connected = false;
        LimitBox(WithDeletesKept(QStringLiteral("La risposta del server supera il limite di ") + LimitText(Pop3Limits::Line)
                                 + QStringLiteral(": la connessione viene chiusa.")));
        m_view->SetListHourglass(false);
        m_view->SetStatus(QString());
        return;
    }
    // CAPA and STLS are tested before the -ERR check because their own handlers deal with a
    // refusal. A refused CAPA falls back to USER in clear; a refused STLS ends in StlsFailed.
    if (sent.command == Command::Capa) {
        OnCapa(reply);   // a server without CAPA is read as one without STLS
        return;
    }
    if (sent.command == Command::Stls) {
        OnStls(reply);
        return;
    }
    if (!reply.ok()) {
        ErrorStep(QString::fromLatin1(reply.status));
        return;
    }
    switch (sent.command) {
    case Command::Greeting:
        OnGreeting();
        break;
    case Command::User:
        // The real PASS carries the password, while the terminal gets a masked echo.
        intPop3State = 2;
        Send(QStringLiteral("PASS ") + m_password, Command::Pass);
        Echo(QStringLiteral("PASS ***** "));
        m_view->SetStatus(QStringLiteral("Autenticazione in corso..."));
        break;
    case Command::Pass:
        intPop3State = 3;
        Send(QStringLiteral("STAT"), Command::Stat);
        Echo(QStringLiteral("STAT"));
        m_view->SetStatus(QStringLiteral("Conteggio messaggi in corso..."));
        break;
    case Command::Stat:
        OnStat(reply);
        break;
    case Command::Top:
        OnTop(reply, sent);
        break;
    case Command::List:
        OnList(reply);
        break;
    case Command::Retr:
        OnRetr(reply, sent);
        break;
    case Command::Dele:
        OnDele(sent);
        break;
    case Command::Quit:
    case Command::Rset:
        // The server has answered QUIT or RSET; the session now closes its own side.
        m_socket->disconnectFromHost();
        m_view->SetStatus(QString());
        break;
    default:
        break;
    }
}

// The counts are reset here, so a STAT whose number does not parse leaves the count at 0.
void Pop3Session::OnGreeting()
{
    intMessageCount = 0;
    intCurrentMessage = 0;
    // STLS where the server offers it (RFC 2595): CAPA first.
    m_tls = Tls::Capa;
    Send(QStringLiteral("CAPA"), Command::Capa);
    Echo(QStringLiteral("CAPA"));
    m_view->SetStatus(QStringLiteral("Connessione al server in corso..."));
}

// Reached from OnCapa when the server offers no STLS, and from OnEncrypted after the handshake.
// Setting m_tls back to None stops OnSocketError from reading later errors as handshake failures.
void Pop3Session::SendUser()
{
    m_tls = Tls::None;
    intPop3State = 1;
    const QString command = QStringLiteral("USER ") + m_login;
    Send(command, Command::User);
    Echo(command);
    m_view->SetStatus(QStringLiteral("Connessione al server in corso..."));
}

void Pop3Session::OnCapa(const Pop3ReplyFramer::Reply &reply)
{
    bool stls = false;
    if (reply.ok()) {
        // A line matches when its first word is STLS in any case, such as "stls" or "STLS X".
        for (const QByteArray &line : reply.body.split('\n'))
            stls = stls || line.trimmed().split(' ').first().compare("STLS", Qt::CaseInsensitive) == 0;
    }
    if (!stls) {
        SendUser();
        return;
    }
    m_tls = Tls::Stls;
    Send(QStringLiteral("STLS"), Command::Stls);
    Echo(QStringLiteral("STLS"));
}

void Pop3Session::OnStat(const Pop3ReplyFramer::Reply &reply)
{
    bool number = false;
    // When the text does not parse as a number, intMessageCount keeps the 0 set by OnGreeting, and
    // the session quits as it does for an empty mailbox.
    const qint64 count = Get_After_Seperator(QString::fromLatin1(reply.status), 1, QStringLiteral(" "))
                             .trimmed()
                             .toLongLong(&number);
    if (number)
        intMessageCount = count;
    // False means the session was deleted while events ran, so nothing more may be touched.
    if (!DoEvents())
        return;
    const auto quitNow = [this] {
        Send(QStringLiteral("QUIT"), Command::Quit);
        Echo(QStringLiteral("QUIT"));
        m_socket->disconnectFromHost();
        Disconnect();
    };
    if (intMessageCount == 0) {
        m_view->Box(QStringLiteral("Nessun messaggio sul server."), vbOKOnly, QString());
        quitNow();
        return;
    }
    const int answer = m_view->Box(QStringLiteral("Ci sono ") + QString::number(intMessageCount) + QStringLiteral(" Messaggi!")
                                       + QStringLiteral("\r\nElenco tutte le intestazioni?"),
                                   vbYesNo, QString());
    if (answer != vbYes) {
        quitNow();
    } else if (intMessageCount < 1) {
        intPop3State = 9;
        Send(QStringLiteral("QUIT"), Command::Quit);
        Echo(QStringLiteral("QUIT"));
        m_view->Box(QStringLiteral("Non hai posta sul server."), vbInformation, QString());
    } else {
        intCurrentMessage = 1;
        intPop3State = 5;
        // Headers are fetched one message at a time, starting at 1. The second argument asks for
        // one body line besides the header.
        Send(QStringLiteral("TOP 1 1"), Command::Top, 1);
        Echo(QStringLiteral("TOP 1"));
    }
}

void Pop3Session::OnTop(const Pop3ReplyFramer::Reply &reply, const Sent &sent)
{
    // An oversized header still gets a row, only an empty one, so every number up to the count has
    // a row before LIST.
    CMessage header;
    header.ShareLogFailureFlag(m_logFailureTold);
    if (reply.overLimit)
        LimitBox(QStringLiteral("L'intestazione del messaggio ") + QString::number(sent.number)
                 + QStringLiteral(" supera il limite di ") + LimitText(Pop3Limits::Top)
                 + QStringLiteral(" e non viene mostrata."));
    else
        header.CreateHeaderFromText(reply.body);
    m_view->AddHeaderRow(sent.number, header);
    const QString rows = QString::number(m_view->RowCount());
    m_view->SetMessageCount(rows);
    m_view->SetStatus(QStringLiteral("Scaricamento intestazioni: ") + rows + QStringLiteral(" di ")
                      + QString::number(intMessageCount) + QStringLiteral(" ..."));
    // The row is still added, but no further command is sent.
    if (intPop3State == 9)
        return;   // the user ended the session meanwhile
    // The chain runs in order: with 3 messages it goes TOP 1, TOP 2, TOP 3, then LIST, so the
    // sizes arrive only after every row exists.
    if (sent.number >= intMessageCount) {
        intPop3State = 4;
        Send(QStringLiteral("LIST"), Command::List);
        Echo(QStringLiteral("LIST"));
    } else {
        intCurrentMessage = sent.number + 1;
        intPop3State = 5;
        const QString number = QString::number(intCurrentMessage);
        Send(QStringLiteral("TOP ") + number + QStringLiteral(" 1"), Command::Top, intCurrentMessage);
        Echo(QStringLiteral("TOP ") + number);
    }
}

void Pop3Session::OnList(const Pop3ReplyFramer::Reply &reply)
{
    if (reply.overLimit) {
        LimitBox(QStringLiteral("L'elenco delle dimensioni supera il limite di ") + LimitText(Pop3Limits::List)
                 + QStringLiteral(" e non viene mostrato."));
    } else {
        // Each line names its message: "n size".
        qsizetype from = 0;
        // Splits the body by hand into lines. Given "2 4096", row 2 gets "4096". A line with no
        // blank, or one starting with a blank, fails the check below, and so does a number with no
        // row.
        while (from < reply.body.size()) {
            qsizetype end = reply.body.indexOf('\n', from);
            // The last line may lack its newline; it runs to the end of the body.
            if (end < 0)
                end = reply.body.size();
            const QString line = QString::fromLatin1(reply.body.mid(from, end - from)).trimmed();
            from = end + 1;
            const qsizetype blank = line.indexOf(u' ');
            bool number = false;
            const qint64 message = line.left(blank).toLongLong(&number);
            if (blank > 0 && number && m_view->HasRow(message))
                m_view->SetRowSize(message, line.mid(blank + 1));
        }
    }
    m_view->SetMessageCount(QString::number(m_view->RowCount()));
    UpdateSizeLabel();
    m_view->SetStatus(QString());
    m_view->SetListHourglass(false);
}

void Pop3Session::OnRetr(const Pop3ReplyFramer::Reply &reply, const Sent &sent)
{
    m_view->SetListHourglass(false);
    if (reply.overLimit) {
        m_view->SetStatus(QString());
        LimitBox(QStringLiteral("Il messaggio ") + QString::number(sent.number) + QStringLiteral(" supera il limite di ")
                 + LimitText(m_retrLimit) + QStringLiteral(" e non viene scaricato."));
    } else {
        // The whole reply body feeds both the header and the body of the message.
        auto message = std::make_shared<CMessage>(m_sink);
        message->ShareLogFailureFlag(m_logFailureTold);
        message->CreateHeaderFromText(reply.body);
        message->CreateBodyFromText(reply.body);
        // The message belongs to the row of the number it was fetched for. It is kept before
        // events run, so that a loss told meanwhile counts it.
        if (!m_view->HasRow(sent.number)) {
            m_view->Box(QStringLiteral("NON trovo l'ID del messaggio scaricato nella listView"), vbExclamation, QString());
        } else {
            m_view->SetStatus(QString());
            // A row that is already downloaded keeps its first message, and the new one is
            // dropped. It still counts as stored for the queue.
            if (!m_view->IsRowDownloaded(sent.number)) {
                m_view->MarkRowDownloaded(sent.number, std::move(message));
                m_view->RedrawRows();
            }
            if (sent.queue == m_queue)
                ++m_storedInQueue;
        }
        // The user may abort or close while events run. A false result means the session is gone.
        if (!DoEvents())
            return;
    }
    // An earlier queue's reply, or the session ended meanwhile; a deletion in between does not
    // stop the queue.
    if (sent.queue != m_queue || intPop3State == 9)
        return;
    // The queue advances one RETR per reply. With a queue of "4","7", the reply for 4 sends RETR 7
    // at index 1, and the reply for 7 ends the download.
    if (intDownloadIndex < strDownloadQueue.size() - 1) {
        ++intDownloadIndex;
        const QString command = QStringLiteral("RETR ") + strDownloadQueue.at(intDownloadIndex);
        // Send fails only when the socket is no longer open.
        if (!Send(command, Command::Retr, strDownloadQueue.at(intDownloadIndex).toLongLong())) {
            // The connection went while this message was being read.
            ConnectionDropped(SocketErrorText(m_socket->error()));
            return;
        }
        Echo(command);
        m_view->SetStatus(QStringLiteral("Scaricamento messaggio: ") + QString::number(intDownloadIndex + 1)
                          + QStringLiteral(" di ") + QString::number(strDownloadQueue.size()) + QStringLiteral(" ..."));
        m_view->SetProgress(intDownloadIndex + 1);
    } else {
        EndDownload();
    }
}

void Pop3Session::ErrorStep(const QString &reply)
{
    // The connection is dropped before the box is shown, because the box runs events. That way no
    // further reply is handled and no deletion is counted while it is open.
    DropConnection();
    m_connected = false;
    m_view->SetListHourglass(false);
    m_view->Box(WithDeletesKept(QStringLiteral("POP3 Error: ") + reply), vbExclamation, kErrorTitle);
    m_view->SetStatus(QString());
    EndDownload();
}

void Pop3Session::LimitBox(const QString &text)
{
    // Every limit notice shares the POP3 error title and the exclamation style.
    m_view->Box(text, vbExclamation, kErrorTitle);
}
