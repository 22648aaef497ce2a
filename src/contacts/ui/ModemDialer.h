// The serial modem behind the telephone dialer: one call opens the port, sends the dial command,
// waits for the modem's "OK" and hangs up. The wait runs a local event loop fed by the port's
// signals, so the other windows stay usable and nothing polls.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QEventLoop;
class QSerialPort;

class ModemDialer : public QObject
{
    Q_OBJECT

public:
    ModemDialer();
    ~ModemDialer() override;

    // The device behind port number `portText` ("1" is the first serial port, /dev/ttyS0):
    // `[preferences] ComModemDevice` of the settings file wins when it names a device (a USB
    // modem). Throws QvError when the port setting is not a port number.
    static QString DevicePath(const QString &portText);
    // "ATDT" + number + ";" + CR: the ";" keeps the modem in command mode, so it answers "OK"
    // as soon as the number is dialled.
    static QByteArray DialCommand(const QString &number);
    static QByteArray HangUpCommand() { return QByteArrayLiteral("ATH\r"); }

    // Opens the port at 9600,N,8,1; false when the device does not exist or is in use.
    bool Open(const QString &devicePath);
    bool IsOpen() const;
    // Drops what the modem sent before and sends the command.
    void Send(const QByteArray &command);
    // Waits with no time limit until the replies hold "OK" (true) or Cancel() is called (false).
    bool WaitForOk();
    // Ends the wait at its next pass; a cancel made before the wait starts ends it at once.
    void Cancel();
    // Sends "ATH" + CR and closes the port.
    void HangUp();

    bool IsWaiting() const { return m_loop != nullptr; }
    QByteArray Response() const { return m_response; }

private:
    void readReplies();

    QSerialPort *m_port = nullptr;
    QEventLoop *m_loop = nullptr;
    QByteArray m_response;
    bool m_cancel = false;
};
