/*
 * Runs the python sink script as a child process on a probed port and waits until it accepts
 * connections; the messages it saves are then read back from the temporary folder by number,
 * counting from 1.
 */
#include "SmtpSink.h"

#include "TestPaths.h"

#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

quint16 FreePort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port; the probe closes when the function returns, so the
    // script can bind that port.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

SmtpSink::SmtpSink(const QStringList &options)
{
    port = FreePort();
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(kPython, QStringList {TestPaths::Source(QStringLiteral("tests/support/core/smtp_sink.py")),
                                        QString::number(port), folder.path()} + options);
    // Up to 200 tries, each a connect wait of up to 500 ms plus a 50 ms pause, stopping early if
    // the process exits; ready stays false then.
    for (int i = 0; i < 200 && process.state() != QProcess::NotRunning; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(500)) {
            ready = true;
            return;
        }
        QTest::qWait(50);
    }
}

SmtpSink::~SmtpSink()
{
    process.kill();
    process.waitForFinished();
}

QString SmtpSink::Missing()
{
    if (!QFile::exists(kPython))
        return QStringLiteral("/usr/bin/python3 is missing: install python3-aiosmtpd (scripts/install-deps --test)");
    QProcess check;
    check.start(kPython, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
    // A timeout or a non-zero exit means the module does not import.
    if (!check.waitForFinished(30000) || check.exitCode() != 0)
        return QStringLiteral("the aiosmtpd module is missing: install python3-aiosmtpd (scripts/install-deps --test)");
    return QString();
}

QString SmtpSink::path(int n, const char *extension) const
{
    return folder.filePath(QStringLiteral("msg%1.%2").arg(n).arg(QLatin1String(extension)));
}

QJsonObject SmtpSink::message(int n) const
{
    QFile file(path(n, "json"));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

int SmtpSink::count() const
{
    int n = 0;
    while (QFile::exists(path(n + 1, "json")))
        ++n;
    return n;
}
