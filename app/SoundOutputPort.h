#pragma once

// The sound output the program's sound module gives: Qt Multimedia's sound effects, loaded only
// when the first sound is due, so that the sound libraries (and the network library they bring)
// are not loaded at every start.

#include <string>

namespace quendric {

class SoundOutputPort {
public:
    virtual ~SoundOutputPort() = default;
    // Whether the machine has a sound output; without one nothing is played.
    virtual bool HasOutput() const = 0;
    // Plays the WAV file at volume (0..1); the file is read once and kept.
    virtual void Play(const std::string& wavPath, double volume) = 0;
};

}  // namespace quendric

// The module's one entry: its output, made on the first call (on the window's thread).
extern "C" quendric::SoundOutputPort* quendric_sound_output();
