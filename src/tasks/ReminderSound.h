// The sound of a reminder pop-up, played once for every pop-up opened: "alert.wav" beside the
// program when the computer has a sound output (silence when the file is missing), the system
// beep when it has none.
#pragma once

void PlayReminderSound();
