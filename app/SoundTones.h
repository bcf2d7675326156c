#pragma once

// The program's own sounds, synthesised: short tones made from sine waves with a quick attack and
// a decay, written as 16-bit mono WAV files. No recording from elsewhere.

#include <string>

namespace quendric {

enum class GameSound { Move, Capture, Check, GameEnd, LowTime };
constexpr GameSound kAllGameSounds[] = {GameSound::Move, GameSound::Capture, GameSound::Check, GameSound::GameEnd,
                                        GameSound::LowTime};

constexpr int kSoundSampleRate = 22050;

// The bytes of the sound's WAV file (RIFF header and PCM samples).
std::string SoundWav(GameSound sound);
// The file name it is kept under ("move.wav").
const char* SoundFileName(GameSound sound);

}  // namespace quendric
