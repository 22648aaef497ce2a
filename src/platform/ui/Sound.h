// Sound output: the reminder pop-ups play a wave file when the computer can play sound and
// beep when it cannot.
#pragma once
#include <QString>
#include <QStringList>

namespace Sound {
// True when the system reports at least one audio output device.
bool HasOutputDevice();
// Starts playing a wave file and returns at once; a later sound cuts off the one still playing.
// False when the file does not exist; a file that turns out not to be playable, or a computer
// without sound output, stays silent (never a default sound in its place).
bool PlayWave(const QString &path);
// The system beep.
void Beep();

// Tests: while a recorder is set, nothing reaches the sound system. HasOutputDevice answers
// hasDevice, and every sound started is recorded: "play <absolute path>" or "beep".
struct Recorder {
    bool hasDevice = true;
    QStringList calls;
};
void SetRecorder(Recorder *recorder);
} // namespace Sound
