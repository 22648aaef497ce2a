// What the outbox and the contact list hand over to the composer "frmEmail": the message to
// load, the folder of a new message and the To text of the contact list's send command. The
// composer reads them when it loads (with gobjViewFilter->EditingModeEmail).
#pragma once
#include <QString>
#include <QtGlobal>

namespace ComposerHandOver {

inline const QString WindowName = QStringLiteral("frmEmail");

extern qint64 lngEmailID;
extern qint64 lngFolderID;
extern QString txtTo;

// A composer window is loaded.
bool IsOpen();
// Brings the open composer to the front; restore: out of a minimised or maximised state too.
void Activate(bool restore);
// Shows the composer modeless; it reads the hand-over when it loads.
void Show();
// The recipients of the open composer (the contact list's send command).
void SetTo(const QString &to);
// The values a fresh run starts with (tests).
void Reset();

} // namespace ComposerHandOver
