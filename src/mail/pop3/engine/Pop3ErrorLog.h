// The parse log of received messages: "Pop3LogErr.txt" in the program's directory, one entry
// appended per failure (the file is opened and closed for each).
#pragma once
#include <QString>

// Answers false when the log cannot be written.
bool AppendPop3ErrorLog(const QString &entry);
