/*
 * Pipes the message to the header-reading script on stdin and parses its JSON output; a failed
 * start, a 30-second timeout or a nonzero exit give an empty object.
 */
#include "PythonEmail.h"

#include "TestPaths.h"

#include <QJsonDocument>
#include <QProcess>

QJsonObject PythonEmail::ReadHeaders(const QByteArray &message)
{
    QProcess python;
    python.start(Python, {TestPaths::Source(QStringLiteral("tests/mail/transport/read_headers.py"))});
    python.write(message);
    python.closeWriteChannel();
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}
