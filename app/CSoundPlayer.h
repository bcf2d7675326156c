#pragma once

// Plays the program's sounds with Qt Multimedia's sound effects. The WAV files are written once
// into the user's cache folder; a machine with no sound output plays nothing and says nothing.

#include "app/GameSounds.h"

#include <QObject>
#include <QString>

#include <map>

class QSoundEffect;

namespace quendric {

class CSoundPlayer : public QObject, public SoundPort {
    Q_OBJECT

public:
    // folder: where the WAV files are kept (made when missing).
    explicit CSoundPlayer(QString folder, QObject* parent = nullptr);

    void Play(GameSound sound) override;
    // 0..100.
    void SetVolume(int percent);
    // Whether a sound output was found (the effects are made only then).
    bool HasOutput() const { return m_hasOutput; }
    // How many sounds were asked for, for the tests (played or not).
    int Requests() const { return m_requests; }
    GameSound LastRequest() const { return m_last; }

private:
    QSoundEffect* Effect(GameSound sound);

    QString m_folder;
    bool m_hasOutput = false;
    double m_volume = 0.7;
    std::map<GameSound, QSoundEffect*> m_effects;
    int m_requests = 0;
    GameSound m_last = GameSound::Move;
};

}  // namespace quendric
