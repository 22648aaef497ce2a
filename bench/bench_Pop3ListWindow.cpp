// The mailbox window listing the headers of 1,000 messages from a POP3 server on 127.0.0.1, as
// the user waits on it: the main window maximised, "Posta in ingresso" open, from "Connetti" to
// the sizes shown after LIST (TOP n 1 for each message, then LIST). Beside it, in the same
// process and run, the same POP3 session alone, filling no window. The server is a small one of
// this program's own, in a thread of its own, that answers the same mailbox to every
// connection. Run it through tests/support/onscreen for a real window system (Xvfb with a
// window manager); offscreen nothing is painted. Goal: the window within 3x the session alone.
//
//     tests/support/onscreen bench_Pop3ListWindow
//         $QV_BENCH_RUNS: runs of each side (the fastest counts), 3 unless set
//         $QV_BENCH_MESSAGES: messages in the mailbox, 1000 unless set
#include "Pop3BareView.h"
#include "support/BenchArchive.h"
#include "support/BenchClock.h"
#include "support/BenchEvents.h"
#include "support/BenchMainWindow.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/frmMain.h"
#include "app/modQuorvanta.h"
#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/engine/MemoryAttachmentSink.h"
#include "mail/pop3/engine/Pop3Session.h"
#include "mail/pop3/engine/Pop3SessionView.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/Archive.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTreeWidget>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

using BenchClock::Cost;

int Messages()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QV_BENCH_MESSAGES", &ok);
    return ok && n > 0 ? n : 1000;
}

// The header block of message n, as a mail client writes it; every fourth has an attachment.
QByteArray Header(int n)
{
    const QByteArray number = QByteArray::number(n);
    QByteArray text = "Return-Path: <cliente" + number + "@example.it>\r\n"
                      "From: \"Cliente " + number + "\" <cliente" + number + "@example.it>\r\n"
                      "To: vendite@example.it\r\n"
                      "Subject: =?UTF-8?Q?Ordine_n._" + number + "_=E2=80=93_conferma?=\r\n"
                      "Date: Tue, 10 Mar 2026 09:" + QByteArray::number(n % 60).rightJustified(2, '0') + ":00 +0100\r\n"
                      "Message-ID: <" + number + ".ordine@example.it>\r\n"
                      "MIME-Version: 1.0\r\n";
    text += n % 4 == 0 ? "Content-Type: multipart/mixed; boundary=\"b" + number + "\"\r\n"
                       : QByteArray("Content-Type: text/plain; charset=UTF-8\r\n");
    return text + "\r\nGentile cliente, le confermiamo l'ordine.\r\n";
}

// The mailbox's server: every connection gets the same 1,000 messages, each reply in one piece.
class MailboxServer : public QTcpServer
{
public:
    explicit MailboxServer(int messages) : m_messages(messages)
    {
        for (int n = 1; n <= messages; ++n) {
            m_tops.append("+OK\r\n" + Header(n) + ".\r\n");
            m_list += QByteArray::number(n) + ' ' + QByteArray::number(2000 + n) + "\r\n";
        }
        m_list = "+OK\r\n" + m_list + ".\r\n";
    }

protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine().trimmed();
                const QByteArray verb = line.split(' ').first().toUpper();
                if (verb == "TOP")
                    socket->write(m_tops.value(line.split(' ').value(1).toInt() - 1, "-ERR no such message\r\n"));
                else if (verb == "LIST")
                    socket->write(m_list);
                else if (verb == "STAT")
                    socket->write("+OK " + QByteArray::number(m_messages) + " 3000000\r\n");
                else if (verb == "CAPA")
                    socket->write("-ERR\r\n");
                else
                    socket->write("+OK\r\n");
                if (verb == "QUIT" || verb == "RSET")
                    socket->disconnectFromHost();
            }
        });
        socket->write("+OK POP3 pronto\r\n");
    }

private:
    int m_messages;
    QList<QByteArray> m_tops;
    QByteArray m_list;
};

// The server in a thread of its own, as a remote server answers while the client paints.
class ServerThread
{
public:
    explicit ServerThread(int messages)
    {
        m_thread.start();
        m_server = new MailboxServer(messages);
        m_server->moveToThread(&m_thread);
        QMetaObject::invokeMethod(m_server, [this] { m_server->listen(QHostAddress::LocalHost); },
                                  Qt::BlockingQueuedConnection);
        if (!m_server->isListening())
            throw std::runtime_error("the POP3 server could not listen on 127.0.0.1");
        m_port = m_server->serverPort();
    }
    ~ServerThread()
    {
        QMetaObject::invokeMethod(m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    quint16 port() const { return m_port; }

private:
    QThread m_thread;
    MailboxServer *m_server = nullptr;
    quint16 m_port = 0;
};

using BenchEvents::ProcessEventsFor;

// Runs events until `done`, at most a minute.
template <class Done>
void WaitFor(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 60000)
            throw std::runtime_error("the listing did not end within a minute");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

// The session alone: connect, list, QUIT.
void SessionAlone(quint16 port, Cost &cost, qint64 &rows)
{
    Pop3BareView view;
    MemoryAttachmentSink sink;
    Pop3Session session(&view, &sink);
    qputenv("QUORVANTA_POP3_PORT", QByteArray::number(port));
    BenchClock::Timed(cost, [&] {
        session.Connect(QStringLiteral("127.0.0.1"), QStringLiteral("anna"), QStringLiteral("segreta"));
        WaitFor([&] { return view.listed; });
    });
    rows = view.rows;
    session.Disconnect();
    ProcessEventsFor(50);
}

CommandBarTool *BandTool(const char *name)
{
    return gfrmMain->ActiveBar21()->tool(QStringLiteral("barPop3"), QLatin1String(name));
}

// The program on a small archive, main window maximised, "Posta in ingresso" open and the band
// holding server, login and password.
frmPop3List *StartProgram()
{
    const QString path = BenchProgram::Folder().filePath(QStringLiteral("pop3.QV"));
    ContactGenerator::CreateArchive(path.toStdString(), 10);
    BenchMainWindow::Start(path);
    gfrmMain->BarToolClick(QStringLiteral("miPOP3"));
    auto *window = static_cast<frmPop3List *>(Forms::find(QStringLiteral("frmPop3List")));
    if (!window)
        throw std::runtime_error("the mailbox window did not open");
    ProcessEventsFor(300);
    BandTool("miPop3TxtServer")->setText(QStringLiteral("127.0.0.1"));
    BandTool("miPop3TxtLogin")->setText(QStringLiteral("anna"));
    auto *password = qobject_cast<QLineEdit *>(BandTool("miPop3TxtPassword")->attached());
    if (!password)
        throw std::runtime_error("the band has no password box");
    password->setText(QStringLiteral("segreta"));
    return window;
}

// "Connetti", "Sì" to the question, until the sizes show; then "Disconnetti".
void WindowListing(frmPop3List *window, quint16 port, Cost &cost, int &rows)
{
    auto *size = window->findChild<QLabel *>(QStringLiteral("lblMessageSize"));
    qputenv("QUORVANTA_POP3_PORT", QByteArray::number(port));
    SetMsgBoxHook([](const MsgBoxCall &) { return int(vbYes); });
    BenchClock::Timed(cost, [&] {
        gfrmMain->BarToolClick(QStringLiteral("miPop3Connect"));
        WaitFor([&] { return size->text().endsWith(QLatin1String(" KB")); });
    });
    SetMsgBoxHook({});
    rows = window->RemoteList()->topLevelItemCount();
    gfrmMain->BarToolClick(QStringLiteral("miPop3Disconnect"));
    ProcessEventsFor(100);
}

void Run()
{
    const int messages = Messages();
    std::printf("\n%d headers listed on %s, fastest of %d runs of each\n", messages,
                qPrintable(QGuiApplication::platformName()), BenchClock::Runs());
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        std::printf("(not a real window system: run through tests/support/onscreen for the figures)\n");
    ServerThread server(messages);
    frmPop3List *window = StartProgram();
    BenchClock::ResetPeak();
    Cost alone;
    Cost listed;
    qint64 aloneRows = 0;
    int windowRows = 0;
    // In turn, so that both meet the same load.
    for (int run = 0; run < BenchClock::Runs(); ++run) {
        SessionAlone(server.port(), alone, aloneRows);
        WindowListing(window, server.port(), listed, windowRows);
    }
    const long peak = BenchArchive::PeakKiB();
    BenchMainWindow::Close();
    if (aloneRows != messages || windowRows != messages)
        std::printf("!! listed %lld rows alone and %d in the window, of %d messages\n", (long long)aloneRows,
                    windowRows, messages);
    std::printf("%-16s %10s %10s\n", "side", "clock ms", "CPU ms");
    std::printf("%-16s %10.1f %10.1f\n", "session alone", alone.wallMs, alone.cpuMs);
    std::printf("%-16s %10.1f %10.1f\n", "window", listed.wallMs, listed.cpuMs);
    std::printf("peak memory (VmHWM) %.1f MiB; goal: the window within 3x the session alone\n", double(peak) / 1024.0);
    std::printf("ratio %.2f\n", listed.wallMs / alone.wallMs);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_Pop3ListWindow", [] { Run(); });
}
