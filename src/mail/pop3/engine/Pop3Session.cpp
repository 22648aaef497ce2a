/*
 * Drives one POP3 connection for a view. Connect checks its input, resets every piece of session
 * state and opens a new socket. Send queues a framer expectation and a Sent record together for
 * each command, so replies pair with commands in order. Deletions on their way are counted, so any
 * box about a lost connection can say they stay on the server. DoEvents runs the event loop and
 * reports whether the session survived it; callers return at once when it did not.
 */
#include "mail/pop3/engine/Pop3Session.h"
#include "mail/pop3/engine/Pop3SessionView.h"
#include "platform/MsgBoxStyle.h"

#include <QCoreApplication>
#include <QSslSocket>
#include <cmath>
#include <utility>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kReconnect = QStringLiteral("Premere 'Disconnetti' e poi 'Connetti' per ricollegarsi.");
} // namespace

Pop3Session::Pop3Session(Pop3SessionView *view, AttachmentSink *sink, QObject *parent)
    : QObject(parent), m_view(view), m_sink(sink)
{
    // The socket exists from construction, so later calls that test its state find one.
    NewSocket();
}

Pop3Session::~Pop3Session()
{
    // Disconnecting first keeps the abort's signals from reaching a session being destroyed.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

quint16 Pop3Session::Port()
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("QUORVANTA_POP3_PORT", &ok);
    // The environment value is used only when it is a number from 1 to 65535; "0" or "70000" give
    // 110, the POP3 port.
    return ok && port > 0 && port < 65536 ? quint16(port) : quint16(110);
}

// A fresh socket per connection, so no TLS state or late byte of the last one carries over.
void Pop3Session::NewSocket()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        // deleteLater rather than delete, since the old socket may be in the middle of emitting
        // the signal that led here.
        m_socket->deleteLater();
    }
    m_socket = new QSslSocket(this);
    m_socket->setObjectName(QStringLiteral("Winsock1"));
    connect(m_socket, &QSslSocket::readyRead, this, &Pop3Session::OnReadyRead);
    connect(m_socket, &QSslSocket::errorOccurred, this, &Pop3Session::OnSocketError);
    connect(m_socket, &QSslSocket::encrypted, this, &Pop3Session::OnEncrypted);
    // Close and ConnectionDropped clear m_connected, so a loss is reported at most once per
    // connection.
    connect(m_socket, &QSslSocket::connected, this, [this] { m_connected = true; });
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) { m_sslErrors += errors; });
}

bool Pop3Session::DoEvents()
{
    // processEvents can destroy this session; the QPointer tells the caller so.
    QPointer<Pop3Session> alive(this);
    QCoreApplication::processEvents();
    return !alive.isNull();
}

void Pop3Session::Connect(const QString &server, const QString &login, const QString &password)
{
    if (server.isEmpty()) {
        m_view->Box(QStringLiteral("Selezionare un Mail Server!"), vbExclamation, QString());
        return;
    }
    if (login.isEmpty()) {
        m_view->Box(QStringLiteral("Indicare la Login!"), vbExclamation, QString());
        return;
    }
    if (password.isEmpty()) {
        m_view->Box(QStringLiteral("Indicare la password"), vbExclamation, QString());
        return;
    }
    m_view->SetDisconnectEnabled(true);
    m_view->SetConnectEnabled(false);
    m_view->ClearRows();
    m_view->ClearTerminal();
    m_view->ClearMessages();
    // Everything below would touch a destroyed session if events closed it.
    if (!DoEvents())
        return;

    m_server = server;
    m_login = login;
    m_password = password;
    // Every piece of session state is reset before the new socket is made, so nothing from the
    // last connection drives this one.
    intPop3State = 0;
    m_tls = Tls::None;
    m_sslErrors.clear();
    m_connected = false;
    m_framer.Clear();
    m_sent.clear();
    strDownloadQueue.clear();
    EndDownload();
    m_deletesSent = 0;
    ForgetDeletions();
    m_logFailureTold = std::make_shared<bool>(false);
    NewSocket();
    // The greeting's expectation is queued before connecting, so the server's first line pairs
    // with Command::Greeting.
    m_framer.Expect(false);
    m_sent.push_back({Command::Greeting});
    m_socket->connectToHost(server, Port());
}

bool Pop3Session::Send(const QString &text, Command command, qint64 number)
{
    // When not connected nothing is queued, so framer and m_sent stay in step.
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    const bool multiLine = command == Command::Capa || command == Command::Top || command == Command::List
        || command == Command::Retr;
    // A RETR takes m_retrLimit as its cap; the other multi-line commands take their fixed limits.
    const qint64 limit = command == Command::Top ? Pop3Limits::Top
        : command == Command::List                ? Pop3Limits::List
        : command == Command::Retr                ? m_retrLimit
                                                  : Pop3Limits::Line;
    m_framer.Expect(multiLine, limit);
    Sent sent{command, number};
    if (command == Command::Retr)
        sent.queue = m_queue;
    m_sent.push_back(sent);
    m_socket->write((text + kCrLf).toUtf8());
    return true;
}

void Pop3Session::Echo(const QString &line)
{
    m_view->AppendTerminal(line);
}

void Pop3Session::Close(const QString &command)
{
    intPop3State = 9;
    m_connected = false;   // what the socket does from now on is no news to the user
    // Replies still due to earlier commands are read to their end and dropped.
    for (Sent &sent : m_sent)
        sent.givenUp = true;
    m_framer.DiscardPending();
    // Nothing can be said in the middle of a handshake or before the connection is up.
    const auto socketState = m_socket ? m_socket->state() : QAbstractSocket::UnconnectedState;
    // During a handshake or before the connection is up the socket is aborted, so the Send below
    // fails.
    if (m_tls == Tls::Handshake || socketState == QAbstractSocket::HostLookupState
        || socketState == QAbstractSocket::ConnectingState) {
        m_tls = Tls::None;
        if (m_socket)
            m_socket->abort();
    }
    const bool quit = command == QLatin1String("QUIT");
    // Send fails on an unconnected socket, and a QUIT that could not go out makes the deletions
    // count as kept.
    const bool closed = Send(command, quit ? Command::Quit : Command::Rset);
    Echo(command);
    // Deletions take effect only with a QUIT the server received: the user was told so.
    const QString kept = quit && !closed ? DeletesKeptText() : QString();
    m_deletesSent = 0;
    ForgetDeletions();
    m_view->SetConnectEnabled(true);
    m_view->ClearRows();
    m_view->SetStatus(QString());
    EndDownload();
    m_view->SetMessageCount(QStringLiteral("0"));
    m_view->SetMessageSize(QStringLiteral("0"));
    DoEvents();
    if (!kept.isEmpty())
        m_view->Box(QStringLiteral("La connessione con il server si è interrotta prima della disconnessione.") + kCrLf + kept,
                    vbExclamation, kErrorTitle);
}

// Reports deletions left on the server when the session ends without a QUIT, then zeroes the
// count.
void Pop3Session::EndingWithoutQuit()
{
    const QString kept = DeletesKeptText();
    m_deletesSent = 0;
    if (!kept.isEmpty())
        m_view->Box(kept, vbExclamation, kErrorTitle);
}

void Pop3Session::RemoteDownloadSelected()
{
    if (ConnectionLost())
        return;
    // The index is reset even when nothing is selected and no download starts.
    intDownloadIndex = 0;
    const QList<qint64> rows = m_view->SelectedRows();
    if (rows.isEmpty())
        return;
    strDownloadQueue.clear();
    for (qint64 number : rows)
        strDownloadQueue.append(QString::number(number));
    ++m_queue;   // a reply still due to an earlier queue no longer drives this one
    m_storedInQueue = 0;
    intPop3State = 6;
    const QString command = QStringLiteral("RETR ") + strDownloadQueue.first();
    // Only the first RETR is sent here; the status reads "1 of" the queue size.
    Send(command, Command::Retr, rows.first());
    Echo(command);
    m_view->SetStatus(QStringLiteral("Scaricamento messaggio: 1 di ") + QString::number(strDownloadQueue.size())
                      + QStringLiteral(" ..."));
    m_view->ShowProgress(strDownloadQueue.size());
    m_downloading = true;
    DoEvents();
}

bool Pop3Session::EndDownload()
{
    // Answers true only when a download was running, so a lost download is reported once.
    if (!m_downloading)
        return false;
    m_downloading = false;
    m_view->HideProgress();
    return true;
}

bool Pop3Session::ConnectionLost()
{
    // With no rows listed there is nothing to act on, so no box is shown even without a
    // connection.
    if (m_view->RowCount() == 0 || (m_socket && m_socket->state() == QAbstractSocket::ConnectedState))
        return false;
    ReconnectBox(QStringLiteral("La connessione con il server si è interrotta: il comando non è stato eseguito."));
    return true;
}

void Pop3Session::ReconnectBox(const QString &text)
{
    m_view->Box(WithDeletesKept(text) + kCrLf + kReconnect, vbExclamation, kErrorTitle);
}

void Pop3Session::ConnectionDropped(const QString &reason)
{
    m_view->SetStatus(QString());
    // Clears m_connected and keeps its old value: a second report for the same connection stays
    // silent. A running download's own message takes the place of this one.
    const bool untold = std::exchange(m_connected, false);
    if (DownloadLost() || !untold)
        return;
    ReconnectBox(QStringLiteral("La connessione con il server si è interrotta: ") + reason + QLatin1Char('.'));
}

bool Pop3Session::DownloadLost()
{
    if (!EndDownload())
        return false;
    m_view->Box(WithDeletesKept(QStringLiteral("La connessione con il server si è interrotta durante lo scaricamento dei messaggi: scaricati ")
                                + QString::number(m_storedInQueue) + QStringLiteral(" di ")
                                + QString::number(strDownloadQueue.size()) + QLatin1Char('.')),
                vbExclamation, kErrorTitle);
    return true;
}

QString Pop3Session::DeletesKeptText() const
{
    if (m_deletesSent == 0)
        return QString();
    return QStringLiteral("I messaggi eliminati in questa sessione (%1) non sono stati cancellati: restano sul server.")
        .arg(m_deletesSent);
}

QString Pop3Session::WithDeletesKept(const QString &text) const
{
    const QString kept = DeletesKeptText();
    // A line break is added between the text and the note unless the text already ends with one.
    return kept.isEmpty() ? text : text + (text.endsWith(kCrLf) ? QString() : kCrLf) + kept;
}

void Pop3Session::DeleteRows(bool checked)
{
    if (ConnectionLost())
        return;
    const QList<qint64> rows = checked ? m_view->CheckedRows() : m_view->SelectedRows();
    bool sent = true;
    m_deleting = true;
    // Deletes from the last row back and stops when a Send fails, or when Close or Connect clears
    // m_deleting while events run.
    for (qsizetype i = rows.size() - 1; i >= 0 && sent && m_deleting; --i) {
        const QString command = QStringLiteral("DELE ") + QString::number(rows.at(i));
        Echo(command);
        if (!DoEvents())
            return;
        intPop3State = 7;
        // A DELE counts among those kept on the server once it is on its way, as a box that ends
        // the connection while events run must name it; its row goes only when the server takes it.
        sent = Send(command, Command::Dele, rows.at(i));
        if (sent) {
            ++m_deletesSent;
            ++m_deletesAwaited;
        }
        if (!DoEvents())
            return;
    }
    // The connection ended meanwhile: what was said then stands.
    const bool ended = !std::exchange(m_deleting, false);
    m_view->SetScreenPointerNormal();
    if (ended)
        return;
    if (!sent) {
        ForgetDeletions();
        ConnectionLost();
        return;
    }
    // When every reply came during the loop, the summary is shown here; otherwise the last OnDele
    // shows it.
    if (m_deletesAwaited == 0)
        DeletionsDone();
}

void Pop3Session::OnDele(const Sent &sent)
{
    // A row goes only when the server's reply to its DELE arrives.
    m_view->RemoveRow(sent.number);
    m_view->RedrawRows();
    m_view->SetMessageCount(QString::number(m_view->RowCount()));
    UpdateSizeLabel();
    ++m_deletesTaken;
    // Example: three DELEs whose replies all come after the loop; the third reply brings
    // m_deletesAwaited to 0 and shows a count of 3.
    if (--m_deletesAwaited <= 0 && !m_deleting)
        DeletionsDone();
}

void Pop3Session::DeletionsDone()
{
    // Reads the count and zeroes it in one step, so a later summary starts again from 0.
    const qint64 count = std::exchange(m_deletesTaken, 0);
    m_deletesAwaited = 0;
    m_view->Box(QStringLiteral("Messaggi eliminati dal server: ") + QString::number(count) + kCrLf
                    + QStringLiteral(
                        "Nota: affinchè la cancellazione sia effettivamente realizzata è necessario cliccare sul bottone 'Disconnetti'."),
                vbInformation, QString());
}

void Pop3Session::ForgetDeletions()
{
    m_deleting = false;
    m_deletesAwaited = 0;
    m_deletesTaken = 0;
}

void Pop3Session::UpdateSizeLabel()
{
    const qint64 bytes = m_view->ComputeRemoteMessageSize();
    // Rounded to whole KB: 1536 bytes is 1.5, which llround turns into "2 KB".
    m_view->SetMessageSize(QString::number(std::llround(double(bytes) / 1024.0)) + QStringLiteral(" KB"));
}
