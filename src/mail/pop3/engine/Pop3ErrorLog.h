// The parse log of received messages: "Pop3LogErr.txt" in the program's directory, one entry
// appended per failure, whole or not at all (a full disk leaves the earlier entries as they were).
#pragma once
#include <QString>

// Throws QvError with the reason when the entry could not be written.
void AppendPop3ErrorLog(const QString &entry);
