/*
 * Shapes POP3 replies and answers lines left over once the script ends; each unit the base server
 * receives is re-emitted as lineReceived.
 */
#include "ScriptedPop3Server.h"

ScriptedPop3Server::Step ScriptedPop3Server::multiLine(const QList<QByteArray> &lines, const QByteArray &status)
{
    QByteArray bytes = status + "\r\n";
    for (const QByteArray &line : lines)
        bytes += (line.startsWith('.') ? "." + line : line) + "\r\n";
    return reply(bytes + ".\r\n");
}

ScriptedPop3Server::ScriptedPop3Server(QObject *parent) : ScriptedLineServer(parent)
{
    connect(this, &ScriptedLineServer::unitReceived, this, &ScriptedPop3Server::lineReceived);
}

ScriptedPop3Server::Step ScriptedPop3Server::fallback(const QByteArray &unit) const
{
    const QByteArray word = unit.trimmed().toUpper();
    if (word == "QUIT")
        return drop("+OK Bye");
    if (word == "RSET")
        return reply("+OK");
    return Step();
}
