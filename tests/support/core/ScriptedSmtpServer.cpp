/*
 * Splits SMTP input into units: after a DATA answered with 354, answering() puts the connection in
 * data mode, where unitLength() takes the whole message up to its terminator.
 */
#include "ScriptedSmtpServer.h"

ScriptedSmtpServer::Step ScriptedSmtpServer::dropInData(qsizetype bytes)
{
    Step step = reply("354 End data with <CR><LF>.<CR><LF>");
    step.dropInDataAfter = bytes;
    return step;
}

qsizetype ScriptedSmtpServer::unitLength(const Connection &connection) const
{
    if (!connection.inData)
        return ScriptedLineServer::unitLength(connection);
    // An empty message: the terminator comes first.
    if (connection.pending.startsWith(".\r\n"))
        return 3;
    const qsizetype at = connection.pending.indexOf("\r\n.\r\n");
    // Example: pending "ab\r\n.\r\n" finds the terminator at 2, so the unit is 2 + 5 = 7 bytes; -1
    // means wait for more bytes.
    return at < 0 ? -1 : at + 5;
}

ScriptedSmtpServer::Step ScriptedSmtpServer::fallback(const QByteArray &unit) const
{
    if (unit.trimmed().compare("QUIT", Qt::CaseInsensitive) == 0)
        return drop("221 2.0.0 Bye");
    return Step();
}

void ScriptedSmtpServer::answering(Connection &connection, const QByteArray &unit, const Step &step)
{
    // Data follow a DATA command that the step answers with 354.
    const bool isData = unit.trimmed().compare("DATA", Qt::CaseInsensitive) == 0;
    connection.inData = isData && !step.pieces.isEmpty() && step.pieces.first().bytes.startsWith("354");
    connection.dropInDataAfter = connection.inData ? step.dropInDataAfter : -1;
}
