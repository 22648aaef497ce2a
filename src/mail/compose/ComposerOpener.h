// How the outbox, the send history and the contact card open the composer "frmEmail": one
// composer at a time, given the folder of a new message or the stored message to edit.
#pragma once
#include <QString>
#include <QtGlobal>

namespace ComposerOpener {

inline const QString WindowName = QStringLiteral("frmEmail");

// A composer window is loaded.
bool IsOpen();
// Brings the open composer to the front; restore: out of a minimised or maximised state too.
void Activate(bool restore);
// With a composer open: says so ("Una finestra di dialogo è già aperta."), brings it to the
// front and returns true; otherwise returns false.
bool RefuseWhileOpen(bool restore);
// Shows the composer modeless for a new message in the folder.
void OpenNew(qint64 folderId);
// Shows the composer modeless for the stored message of the folder.
void OpenStored(qint64 folderId, qint64 emailId);
// The recipients of the open composer (the contact list's send command).
void SetTo(const QString &to);

} // namespace ComposerOpener
