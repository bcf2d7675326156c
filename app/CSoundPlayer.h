#pragma once

// Plays the program's sounds through the sound module, loaded when it is first needed. The WAV
// files are written once into the user's cache folder; a machine with no sound output, or with
// no sound module, plays nothing and says nothing.

#include "app/GameSounds.h"

#include <string>

namespace quendric {

class SoundOutputPort;

class CSoundPlayer : public SoundPort {
public:
    // folder: where the WAV files are kept (made when missing).
    explicit CSoundPlayer(std::string folder);

    void Play(GameSound sound) override;
    // 0..100.
    void SetVolume(int percent);
    // Loads the sound module and writes the files, so that the first sound is not late.
    void Prepare();
    // Whether a sound output was found (false until Prepare or the first sound).
    bool HasOutput() const;
    // Whether the sound module was found and gave its output (false until Prepare).
    bool ModuleLoaded() const { return m_output != nullptr; }
    // How many sounds were asked for, for the tests (played or not).
    int Requests() const { return m_requests; }
    GameSound LastRequest() const { return m_last; }

private:
    // The file of the sound, written when it is not the program's own; empty when it cannot be.
    std::string FileOf(GameSound sound);

    std::string m_folder;
    bool m_prepared = false;
    SoundOutputPort* m_output = nullptr;
    double m_volume = 0.7;
    int m_requests = 0;
    GameSound m_last = GameSound::Move;
};

}  // namespace quendric
