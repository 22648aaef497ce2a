// What Python's email package (its default policy, /usr/bin/python3) reads from a message's
// header: tests/mail/transport/read_headers.py, run on the message's bytes.
#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace PythonEmail {

// The interpreter the tests run it with.
inline const QString Python = QStringLiteral("/usr/bin/python3");

// The decoded subject, each mailbox of From, To and Cc as [display name, address], the
// Message-ID and the defects found; empty when Python could not read it.
QJsonObject ReadHeaders(const QByteArray &message);

} // namespace PythonEmail
