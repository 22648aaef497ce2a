/*
 * Drives a serial modem through one port object: Open sets up the line, Send clears old input and
 * writes a command, WaitForOk runs a local event loop until readReplies sees "OK", and HangUp
 * sends ATH and closes. m_loop points at the running loop only during a wait, so readReplies,
 * Cancel, a resource error and the destructor can each end it.
 */
#include "contacts/ui/ModemDialer.h"

#include "platform/IniFile.h"
#include "platform/QvError.h"
#include "settings/modQuorvantaSettings.h"

#include <QEventLoop>
#include <QSerialPort>

namespace {

// A write that the port does not take at once gets this long before the port closes anyway.
constexpr int kWriteMs = 2000;

} // namespace

ModemDialer::ModemDialer()
    : m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, &ModemDialer::readReplies);
    // A modem unplugged during the wait would otherwise keep the window waiting for ever.
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::ResourceError && m_loop)
            m_loop->quit();
    });
}

ModemDialer::~ModemDialer()
{
    if (m_loop)
        m_loop->quit();
    if (m_port->isOpen())
        m_port->close();
}

QString ModemDialer::DevicePath(const QString &portText)
{
    bool ok = false;
    // The text must parse as a short: "abc" or "70000" throws error 13, and "0" or "-1" throws
    // 8002.
    const short port = portText.trimmed().toShort(&ok);
    if (!ok)
        throw QvError(QStringLiteral("Tipo non corrispondente"), 13);
    if (port < 1)
        throw QvError(QStringLiteral("Numero di porta non valido"), 8002);
    const QString device = IniFile::Read(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("ComModemDevice"),
                                         IniFile::MaxLongChars);
    if (!device.isEmpty())
        return device;
    // Port numbers count from 1 and devices from 0: "2" gives /dev/ttyS1.
    return QStringLiteral("/dev/ttyS") + QString::number(port - 1);
}

QByteArray ModemDialer::DialCommand(const QString &number)
{
    return "ATDT" + number.toLatin1() + ";\r";
}

bool ModemDialer::Open(const QString &devicePath)
{
    m_port->setPortName(devicePath);
    if (!m_port->open(QIODevice::ReadWrite))
        return false;
    m_port->setBaudRate(QSerialPort::Baud9600);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

bool ModemDialer::IsOpen() const
{
    return m_port->isOpen();
}

void ModemDialer::Send(const QByteArray &command)
{
    // Both the clear and the read matter, because WaitForOk looks for "OK" in m_response and a
    // stale reply would end the wait at once.
    m_port->clear(QSerialPort::Input);
    m_port->readAll();
    m_response.clear();
    m_port->write(command);
    m_port->flush();
}

bool ModemDialer::WaitForOk()
{
    // A reply may already be in (a fast modem, or bytes read while the command went out).
    readReplies();
    if (m_response.contains("OK"))
        return true;
    if (!m_cancel && m_port->isOpen()) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
    // A cancel wins over an "OK" that arrived meanwhile, and it is used up so the next wait starts
    // fresh.
    if (m_cancel) {
        m_cancel = false;
        return false;
    }
    return m_response.contains("OK");
}

void ModemDialer::Cancel()
{
    m_cancel = true;
    if (m_loop)
        m_loop->quit();
}

void ModemDialer::HangUp()
{
    if (!m_port->isOpen())
        return;
    m_port->write(HangUpCommand());
    m_port->flush();
    // Waiting while bytes remain keeps the close from cutting off the hang-up command; after
    // kWriteMs the port closes regardless.
    if (m_port->bytesToWrite() > 0)
        m_port->waitForBytesWritten(kWriteMs);
    m_port->close();
}

void ModemDialer::readReplies()
{
    if (!m_port->isOpen())
        return;
    m_response += m_port->readAll();
    if (m_loop && m_response.contains("OK"))
        m_loop->quit();
}
