/*
 * Plays wave files through one QSoundEffect at a time and beeps through the application. While a
 * test recorder is set, both are only logged. Starting a sound stops and deletes the one before
 * it, and each effect also deletes itself when it fails or stops after playing.
 */
#include "platform/ui/Sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {
// The sound now playing; it lives until it ends, fails, or the next sound replaces it.
QPointer<QSoundEffect> g_playing;
// Not deleted here: whoever sets the recorder keeps it alive, and setting nullptr turns logging
// off.
Sound::Recorder *g_recorder = nullptr;
} // namespace

void Sound::SetRecorder(Recorder *recorder)
{
    g_recorder = recorder;
}

bool Sound::HasOutputDevice()
{
    if (g_recorder)
        return g_recorder->hasDevice;
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool Sound::PlayWave(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    if (g_recorder) {
        g_recorder->calls.append(QStringLiteral("play ") + QFileInfo(path).absoluteFilePath());
        return true;
    }
    // The QPointer reads null once an effect has deleted itself, so only a live earlier sound is
    // stopped.
    if (g_playing) {
        g_playing->stop();
        g_playing->deleteLater();
    }
    auto *effect = new QSoundEffect(qApp);
    g_playing = effect;
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying() && effect->status() == QSoundEffect::Ready)
            effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    effect->play();   // starts once the file is loaded
    return true;
}

void Sound::Beep()
{
    if (g_recorder) {
        g_recorder->calls.append(QStringLiteral("beep"));
        return;
    }
    QApplication::beep();
}
