/*
 * Picks the reminder sound each time it plays: the system beep without a sound device, otherwise
 * the wave file beside the program if that file exists.
 */
#include "tasks/ReminderSound.h"

#include "common/ui/modCommonWindows.h"
#include "platform/ProgramDir.h"
#include "platform/ui/Sound.h"

#include <QFileInfo>

void PlayReminderSound()
{
    if (!modCommon::HasSoundDevice()) {
        Sound::Beep();
        return;
    }
    const QString wave = ProgramFile(QStringLiteral("alert.wav"));
    if (QFileInfo(wave).isFile())
        modCommon::PlayWaveFile(wave);
}
