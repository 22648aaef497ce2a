// Small messages for the parser tests, written here line by line with CR LF (or LF where a
// row says so), and the files a parse is expected to write.
#pragma once
#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QStringList>

using ExpectedFiles = QList<QPair<QString, QByteArray>>;

// Joins lines with CR LF, a final one included.
inline QByteArray Crlf(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

inline QByteArray Lf(const QStringList &lines)
{
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}
