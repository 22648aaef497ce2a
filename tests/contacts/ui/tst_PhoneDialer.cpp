// The telephone dialer against a pseudo-terminal: the test plays the modem on the master side
// and checks the bytes the dialer writes, the replies it waits for, hang-up and cancel.
#include "ContactCardFixture.h"
#include "QvTest.h"
#include "contacts/ui/frmPhoneDialer.h"
#include "platform/IniFile.h"
#include "settings/modQuorvantaSettings.h"

#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace ContactCard;

namespace {

// The modem: keeps every byte the dialer wrote and hands each command ending in CR to onCommand.
class FakeModem : public QObject
{
public:
    FakeModem()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            qFatal("no pseudo-terminal");
        m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
        // Held open so that the master keeps working after the dialer closes its side.
        m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
        // Raw mode on the slave stops the line discipline from echoing the replies back to the
        // master and from rewriting CR and NL, so both sides see exactly the bytes written and
        // commands still end in '\r'.
        termios raw {};
        tcgetattr(m_slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(m_slave, TCSANOW, &raw);
        // A non-blocking master lets readSome's read loop stop with an error once the buffer is
        // drained, instead of stalling the event loop.
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        // The notifier runs readSome whenever the event loop spins, which happens while the dialer
        // waits for a reply, so onCommand fires in the middle of a call.
        m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { readSome(); });
    }
    ~FakeModem() override
    {
        // The notifier goes before the descriptors, so it never watches a closed one.
        delete m_notifier;
        ::close(m_slave);
        ::close(m_master);
    }

    QString slavePath() const { return m_slavePath; }
    QByteArray received() const { return m_received; }
    // The write goes straight to the master; a short write records a failure through QCOMPARE and
    // returns.
    void reply(const QByteArray &bytes) { QCOMPARE(::write(m_master, bytes.constData(), bytes.size()), bytes.size()); }

    // The pty hands bytes on asynchronously: the last ones may trail the dialer's close.
    QByteArray receivedEndingWith(const QByteArray &tail)
    {
        // Up to 50 polls of 100 ms, about five seconds in all, reading directly rather than
        // through the event loop. If the tail never arrives, the bytes so far are returned and the
        // caller's comparison shows them.
        for (int i = 0; i < 50 && !m_received.endsWith(tail); ++i) {
            pollfd fd {m_master, POLLIN, 0};
            if (::poll(&fd, 1, 100) > 0)
                readSome();
        }
        return m_received;
    }

    // Called from readSome with each complete command, CR included; left empty, commands are only
    // recorded.
    std::function<void(const QByteArray &)> onCommand;

private:
    // Drains everything readable into both buffers: m_received keeps the whole stream, m_pending
    // only what is not yet a full command. For example "ATDT5;\rAT" hands "ATDT5;\r" to onCommand
    // and keeps "AT" until a later read brings "H\r".
    void readSome()
    {
        char buffer[256];
        ssize_t n;
        while ((n = ::read(m_master, buffer, sizeof buffer)) > 0) {
            m_received.append(buffer, n);
            m_pending.append(buffer, n);
        }
        int end;
        while ((end = m_pending.indexOf('\r')) >= 0) {
            const QByteArray command = m_pending.left(end + 1);
            m_pending.remove(0, end + 1);
            if (onCommand)
                onCommand(command);
        }
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_received;
    QByteArray m_pending;
};

// Text of the box the dialer shows while the line is open, asking the user to lift the handset.
const QString kAnswerBox = QStringLiteral("Alzare la cornetta e cliccare su OK oppure premere il tasto 'Invio'");

} // namespace

class TestPhoneDialer : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fixture;
    // Both are rebuilt for each test function by init and torn down by cleanup.
    std::optional<FakeModem> m_modem;

    // Fetches the dialer through Forms::get, puts the number in its box and shows it, without
    // dialling.
    frmPhoneDialer *openDialer(const QString &number)
    {
        auto *dialer = Forms::get<frmPhoneDialer>();
        dialer->txtNumber->setText(number);
        dialer->Show();
        return dialer;
    }
    // The device reaches the dialer through the ini file that init points gstrIniFile at, under
    // the ComModemDevice key of the preferences section.
    void useDevice(const QString &path)
    {
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("ComModemDevice"), path);
    }
    // The state a finished, cancelled or refused call must leave: Dial and Close enabled, Annulla
    // disabled and no status text.
    static bool idle(frmPhoneDialer *dialer)
    {
        return control<QPushButton>(dialer, QStringLiteral("cmdDial"))->isEnabled()
            && control<QPushButton>(dialer, QStringLiteral("cmdClose"))->isEnabled()
            && !control<QPushButton>(dialer, QStringLiteral("CancelButton"))->isEnabled()
            && control<QLabel>(dialer, QStringLiteral("lblStatus"))->text().isEmpty();
    }

private Q_SLOTS:
    // Order matters: the fixture supplies the ini path, which must be set before useDevice writes
    // to it. Port "2" is the number the warnings name, and the prefix is cleared so rows without
    // one dial the bare number.
    void init()
    {
        m_fixture.emplace();
        gstrIniFile = m_fixture->dir.iniPath();
        gstrComModemPort = QStringLiteral("2");
        gstrComModemPrefix.clear();
        m_modem.emplace();
        useDevice(m_modem->slavePath());
    }
    void cleanup()
    {
        m_fixture.reset();
        m_modem.reset();
    }

    // The cleaned number stays in the box, is dialled as it stands and the line is hung up
    // once the user has picked up the handset.
    void dialsAndHangsUp_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("dialled");
        // Dashes, blanks, slashes and underscores are dropped.
        QTest::newRow("separators dropped") << "1-2 3/4_5" << "" << "12345";
        // Only the blanks go; plus, brackets, dots and letters stay.
        QTest::newRow("other characters kept") << "+39 (02) 1.2a" << "" << "+39(02)1.2a";
        // A prefix is joined with a comma and a blank: "0" and "123" give "0, 123".
        QTest::newRow("prefix") << "123" << "0" << "0, 123";
        QTest::newRow("prefix kept as stored") << "123" << " 0" << " 0, 123";
        // A number that already holds a comma gets no prefix.
        QTest::newRow("comma: no prefix") << "0,123" << "0" << "0,123";
        // A prefix of blanks only adds nothing.
        QTest::newRow("blank prefix") << "123" << "   " << "123";
    }
    void dialsAndHangsUp()
    {
        QFETCH(QString, number);
        QFETCH(QString, prefix);
        QFETCH(QString, dialled);
        gstrComModemPrefix = prefix;
        auto *dialer = openDialer(number);
        QStringList duringCall;
        // Runs inside the dialer's wait, so the status text and buttons are checked while the call
        // is live; the ATH that follows is ignored.
        m_modem->onCommand = [&](const QByteArray &command) {
            if (!command.startsWith("ATDT"))
                return;
            duringCall << control<QLabel>(dialer, QStringLiteral("lblStatus"))->text();
            QVERIFY(!control<QPushButton>(dialer, QStringLiteral("cmdDial"))->isEnabled());
            QVERIFY(!control<QPushButton>(dialer, QStringLiteral("cmdClose"))->isEnabled());
            QVERIFY(control<QPushButton>(dialer, QStringLiteral("CancelButton"))->isEnabled());
            // Other replies do not end the wait; "OK" split in two still does.
            m_modem->reply("\r\nERROR\r\nO");
            // The delay makes "K\r\n" arrive in a later read than the "O", so the dialer has to
            // join the two.
            QTimer::singleShot(20, this, [this] { m_modem->reply("K\r\n"); });
        };
        // Queues OK as the answer to the pick-up box, after which the call is hung up.
        m_fixture->boxes.answer(vbOK);
        click(dialer, QStringLiteral("cmdDial"));

        // For the "prefix" row the modem sees "ATDT0, 123;\rATH\r": the dial command ends in ';'
        // and the hang-up follows the box.
        QCOMPARE(m_modem->receivedEndingWith("ATH\r"), "ATDT" + dialled.toLatin1() + ";\rATH\r");
        QCOMPARE(duringCall, QStringList {QStringLiteral("Chiamata in corso - ") + dialled});
        QCOMPARE(m_fixture->boxes.texts(), QStringList {kAnswerBox});
        // A plain box with icon 0, unlike the exclamation of the port warnings.
        QCOMPARE(m_fixture->boxes.boxes().first().icon, 0);
        QCOMPARE(dialer->txtNumber->text(), dialled);
        QVERIFY(idle(dialer));

        // Dialling again neither adds the prefix twice (the blank after the comma goes now) nor
        // finds the port still taken.
        m_fixture->boxes.answer(vbOK);
        click(dialer, QStringLiteral("cmdDial"));
        const QByteArray first = "ATDT" + dialled.toLatin1() + ";\rATH\r";
        // The second call starts from the number left in the box. " 0, 123" already holds a comma,
        // so no prefix is added and the blanks go, giving "ATDT0,123;".
        const QByteArray again = "ATDT" + QString(dialled).remove(u' ').toLatin1() + ";\rATH\r";
        // The whole stream of both calls is compared, so a refused second open would show as bytes
        // missing.
        QCOMPARE(m_modem->receivedEndingWith(first + again), first + again);
        // No box appears beyond the two pick-up boxes that were queued.
        QVERIFY(m_fixture->boxes.unexpected().isEmpty());
    }

    // A modem that never answers keeps the call waiting until Annulla or Esc; either hangs up
    // at once without a box, and Esc closes the window too.
    void cancelHangsUp_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annulla") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelHangsUp()
    {
        QFETCH(bool, escape);
        auto *dialer = openDialer(QStringLiteral("555"));
        // The QPointer lets the Annulla case reach the dialer afterwards; with Esc the window is
        // deleted.
        QPointer<frmPhoneDialer> alive(dialer);
        m_modem->onCommand = [&](const QByteArray &command) {
            if (!command.startsWith("ATDT"))
                return;
            // Posted with zero delay so the cancel arrives from the event loop once the dialer is
            // back waiting, not from inside readSome. The captured locals outlive it, because it
            // all runs during the Dial click.
            QTimer::singleShot(0, this, [&] {
                if (escape)
                    QTest::keyClick(dialer, Qt::Key_Escape);
                else
                    click(dialer, QStringLiteral("CancelButton"));
            });
        };
        click(dialer, QStringLiteral("cmdDial"));
        // The modem never replies, so only the cancel ends the wait, and the hang-up follows the
        // dial directly.
        QCOMPARE(m_modem->receivedEndingWith("ATH\r"), QByteArray("ATDT555;\rATH\r"));
        // Not even the pick-up box appears.
        QVERIFY(m_fixture->boxes.boxes().isEmpty());
        // Runs pending deferred deletes, so a window closed by Esc is gone before isLoaded is
        // asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Forms::isLoaded(QStringLiteral("frmPhoneDialer")), !escape);
        if (!escape)
            QVERIFY(idle(alive));
    }

    // A port that does not exist or is taken: the warning names the port number, nothing is sent.
    void unavailablePort_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("taken");
        // The ini names a device path that does not exist.
        QTest::newRow("missing device") << "3" << "missing" << false;
        // No device is set in the ini, and the port is 99.
        QTest::newRow("missing serial port") << "99" << "" << false;
        // The right pty, but already opened by another QSerialPort.
        QTest::newRow("port in use") << "2" << "pty" << true;
    }
    void unavailablePort()
    {
        QFETCH(QString, port);
        QFETCH(QString, device);
        QFETCH(bool, taken);
        gstrComModemPort = port;
        useDevice(device == QLatin1String("missing") ? m_fixture->dir.file(QStringLiteral("nessuno/ttyUSB0"))
                  : device == QLatin1String("pty")   ? m_modem->slavePath()
                                                     : QString());
        // Declared outside the branch so that, once opened, it holds the port for the rest of the
        // test.
        QSerialPort other(m_modem->slavePath());
        if (taken)
            QVERIFY(other.open(QIODevice::ReadWrite));
        auto *dialer = openDialer(QStringLiteral("123"));
        click(dialer, QStringLiteral("cmdDial"));
        // The warning names gstrComModemPort, not the device path, even when the device is what
        // cannot be found.
        QCOMPARE(m_fixture->boxes.texts(),
                 QStringList {QStringLiteral("Porta seriale COM ") + port
                              + QStringLiteral(" non disponibile. Cambiare impostazione della porta ad una disponibile.")});
        QCOMPARE(m_fixture->boxes.boxes().first().icon, int(vbExclamation));
        QVERIFY(idle(dialer));
        QVERIFY(m_modem->received().isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("enter");
        // With no number the dialer refuses before touching the port.
        QTest::newRow("empty number") << "" << "2" << "Inserire il numero da comporre!" << false;
        // Enter in the number box takes the same path as the Dial button.
        QTest::newRow("empty number, Enter in the box") << "" << "2" << "Inserire il numero da comporre!" << true;
        // Only the start of the text is compared; the rest of this message is not pinned down.
        QTest::newRow("port not a number") << "123" << "COM2" << "Error in Dial: " << false;
        // Port 0 is refused with its own message.
        QTest::newRow("port 0") << "123" << "0" << "Error in Dial: Numero di porta non valido" << false;
    }
    void refusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, port);
        QFETCH(QString, box);
        QFETCH(bool, enter);
        gstrComModemPort = port;
        auto *dialer = openDialer(number);
        if (enter)
            QTest::keyClick(dialer->txtNumber, Qt::Key_Return);
        else
            click(dialer, QStringLiteral("cmdDial"));
        // Exactly one box; its text is printed if its start differs.
        QCOMPARE(m_fixture->boxes.boxes().size(), 1);
        QVERIFY2(m_fixture->boxes.texts().first().startsWith(box), qPrintable(m_fixture->boxes.texts().first()));
        QVERIFY(idle(dialer));
        QVERIFY(m_modem->received().isEmpty());
    }

    // The card's "->" buttons hand their field to the one dialer, which stays on top.
    void cardDialButtons()
    {
        // Contact 1 holds "333 2" as its second mobile and "02 1234" as its phone. They reach the
        // box as stored, blanks included, because cleaning happens only on dialling.
        frmContact *card = Fixture::openContact(1);
        click(card, QStringLiteral("cmdDialMobile2"));
        auto *dialer = qobject_cast<frmPhoneDialer *>(Forms::find(QStringLiteral("frmPhoneDialer")));
        QVERIFY(dialer && dialer->isVisible());
        QVERIFY(dialer->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(dialer->txtNumber->text(), QStringLiteral("333 2"));
        click(card, QStringLiteral("cmdDialPhone"));
        // The second button reuses the open dialer and replaces its number.
        QCOMPARE(Forms::find(QStringLiteral("frmPhoneDialer")), dialer);
        QCOMPARE(dialer->txtNumber->text(), QStringLiteral("02 1234"));
        // Filling in the number sends nothing to the modem.
        QVERIFY(m_modem->received().isEmpty());
    }
};

QV_TEST(TestPhoneDialer)
#include "tst_PhoneDialer.moc"
