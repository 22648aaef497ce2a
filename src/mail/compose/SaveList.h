// The send history: one tab_eMailContact row per message that left in a run, written in one
// transaction with bound values, so an odd address never costs the history of what was sent.
#pragma once
#include <QDateTime>
#include <QStringList>
#include <QtGlobal>

// Writes one row per entry of sent (recipient entries) for the message, all stamped with the
// same moment. On an archive error shows "Error in SaveList: ", writes nothing and answers false.
bool SaveList(qint64 emailId, const QStringList &sent, const QDateTime &moment = QDateTime::currentDateTime());
