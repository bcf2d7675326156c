/*
 * Plays a sound by making sure its WAV file is on disk and handing the path to an output object
 * from a module loaded at run time. Play calls Prepare itself, so an earlier Prepare only saves
 * time. Without an output or a usable file, the call ends silently.
 */
#include "app/CSoundPlayer.h"

#include "app/SoundOutputPort.h"
#include "games/ProgramModule.h"
#include "games/SafeFileWriter.h"

#include <fstream>
#include <iterator>

namespace quendric {

CSoundPlayer::CSoundPlayer(std::string folder) : m_folder(std::move(folder)) {}

// Values outside the range are clamped: 150 gives 1.0, and -5 gives 0.0, which Play treats as
// mute.
void CSoundPlayer::SetVolume(int percent) { m_volume = std::max(0, std::min(100, percent)) / 100.0; }

bool CSoundPlayer::HasOutput() const { return m_output != nullptr && m_output->HasOutput(); }

void CSoundPlayer::Prepare() {
    if (m_prepared) return;
    // Set before loading, so a failed load is not tried again by later sounds.
    m_prepared = true;
    const ModulePlaces places{"libquendric_sound.so", QUENDRIC_SOUND_MODULE_FROM_PROGRAM,
                              QUENDRIC_SOUND_MODULE_IN_BUILD_TREE, QUENDRIC_BUILD_TREE};
    const LoadedModule module = LoadProgramModule(places, "quendric_sound_output");
    if (module.entry == nullptr) return;
    using Entry = SoundOutputPort* (*)();
    m_output = reinterpret_cast<Entry>(module.entry)();
    if (!HasOutput()) return;
    for (GameSound sound : kAllGameSounds) FileOf(sound);
}

std::string CSoundPlayer::FileOf(GameSound sound) {
    const std::string path = m_folder + "/" + SoundFileName(sound);
    const std::string bytes = SoundWav(sound);
    // Written again when it is not the program's own (another version's, or damaged).
    std::ifstream existing(path, std::ios::binary);
    // A missing file reads as empty text, so it fails the comparison and is written like a damaged
    // one.
    const std::string there((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
    if (there == bytes) return path;
    SafeWriteOptions options;
    options.createFolders = true;
    return WriteFileSafely(path, bytes, options).Ok() ? path : std::string();
}

void CSoundPlayer::Play(GameSound sound) {
    // Counted before the volume test, so muted requests count too.
    ++m_requests;
    m_last = sound;
    if (m_volume <= 0) return;
    Prepare();
    if (!HasOutput()) return;
    const std::string path = FileOf(sound);
    if (!path.empty()) m_output->Play(path, m_volume);
}

}  // namespace quendric
