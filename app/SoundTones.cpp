#include "app/SoundTones.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace quendric {

namespace {

// One note of a sound: its pitch, when it starts and how long it sounds (seconds), and how loud
// (0..1) at its peak.
struct Note {
    double hertz;
    double start;
    double length;
    double loudness;
};

std::vector<Note> NotesOf(GameSound sound) {
    switch (sound) {
        case GameSound::Move:
            // A soft wooden knock: a low note with an overtone, gone at once.
            return {{520, 0.0, 0.07, 0.55}, {1040, 0.0, 0.035, 0.2}};
        case GameSound::Capture:
            // Two knocks close together, lower and louder.
            return {{400, 0.0, 0.07, 0.65}, {300, 0.05, 0.09, 0.6}, {800, 0.0, 0.03, 0.2}};
        case GameSound::Check:
            // A short rising pair.
            return {{660, 0.0, 0.11, 0.45}, {880, 0.1, 0.16, 0.45}};
        case GameSound::GameEnd:
            // A falling chord in three steps.
            return {{784, 0.0, 0.25, 0.35}, {659, 0.18, 0.25, 0.35}, {523, 0.36, 0.5, 0.4}};
        case GameSound::LowTime:
            // A high, thin tick.
            return {{1320, 0.0, 0.06, 0.4}, {1320, 0.12, 0.06, 0.4}};
    }
    return {};
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

const char* SoundFileName(GameSound sound) {
    switch (sound) {
        case GameSound::Move: return "move.wav";
        case GameSound::Capture: return "capture.wav";
        case GameSound::Check: return "check.wav";
        case GameSound::GameEnd: return "game-end.wav";
        case GameSound::LowTime: return "low-time.wav";
    }
    return "sound.wav";
}

std::string SoundWav(GameSound sound) {
    const std::vector<Note> notes = NotesOf(sound);
    double end = 0;
    for (const Note& note : notes) end = std::max(end, note.start + note.length);
    const std::size_t count = static_cast<std::size_t>(end * kSoundSampleRate) + 1;
    std::vector<double> mix(count, 0.0);
    constexpr double kTwoPi = 6.283185307179586;
    for (const Note& note : notes) {
        const std::size_t first = static_cast<std::size_t>(note.start * kSoundSampleRate);
        const std::size_t length = static_cast<std::size_t>(note.length * kSoundSampleRate);
        for (std::size_t i = 0; i < length && first + i < count; ++i) {
            const double t = static_cast<double>(i) / kSoundSampleRate;
            // 3 ms attack, then an exponential decay to silence at the note's end.
            const double attack = std::min(1.0, t / 0.003);
            const double decay = std::exp(-5.0 * t / note.length) * (1.0 - static_cast<double>(i) / length);
            mix[first + i] += note.loudness * attack * decay * std::sin(kTwoPi * note.hertz * t);
        }
    }
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(count * 2);
    std::string wav;
    wav.reserve(44 + dataBytes);
    wav += "RIFF";
    PutLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);                      // size of the format chunk
    PutLittleEndian(wav, 1, 2);                       // PCM
    PutLittleEndian(wav, 1, 2);                       // mono
    PutLittleEndian(wav, kSoundSampleRate, 4);
    PutLittleEndian(wav, kSoundSampleRate * 2, 4);    // bytes per second
    PutLittleEndian(wav, 2, 2);                       // bytes per frame
    PutLittleEndian(wav, 16, 2);                      // bits per sample
    wav += "data";
    PutLittleEndian(wav, dataBytes, 4);
    for (double value : mix) {
        const double clipped = std::max(-1.0, std::min(1.0, value));
        PutLittleEndian(wav, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(clipped * 32000))), 2);
    }
    return wav;
}

}  // namespace quendric
