// The program's sounds: well-formed WAV files of its own making, and in the running window the
// right sound for a move, a capture, a check and the end, none for a game read from a file or
// with Sounds off, and low time once per fall under ten seconds.

#include "app/GameSession.h"
#include "app/SettingsAdapter.h"
#include "app/SoundAdapter.h"
#include "app/SoundTones.h"
#include "app/settings/Settings.h"
#include "tests/app/WindowDriver.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

namespace quendric::test {
namespace {

// Reads a little-endian number of up to four bytes, starting from the last byte: the bytes 16, 0
// give 16. The cast to unsigned char keeps bytes above 127 from being sign-extended. The caller
// must make sure that at + size stays within bytes.
std::uint32_t Number(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

TEST(SoundTones, EachSoundIsAShortDistinctWellFormedWavFile) {
    std::set<std::string> seen;
    for (GameSound sound : kAllGameSounds) {
        const std::string wav = SoundWav(sound);
        SCOPED_TRACE(SoundFileName(sound));
        // 44 bytes is the plain header: 12 for RIFF and WAVE, 24 for the format chunk, 8 for the
        // data chunk's head. An ASSERT is needed because the reads below index straight into those
        // bytes.
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        // The RIFF size leaves out the tag and the size field itself, hence 8 less than the file.
        EXPECT_EQ(Number(wav, 4, 4), wav.size() - 8);
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(Number(wav, 20, 2), 1u) << "PCM";
        EXPECT_EQ(Number(wav, 22, 2), 1u) << "mono";
        EXPECT_EQ(Number(wav, 24, 4), static_cast<std::uint32_t>(kSoundSampleRate));
        EXPECT_EQ(Number(wav, 34, 2), 16u);
        EXPECT_EQ(wav.substr(36, 4), "data");
        EXPECT_EQ(Number(wav, 40, 4), wav.size() - 44);
        // One channel of 16 bits makes two bytes a sample, so the data bytes are halved before
        // dividing by the rate.
        const double seconds = static_cast<double>(wav.size() - 44) / 2 / kSoundSampleRate;
        EXPECT_LT(seconds, 1.0) << "a sound never holds up the game";
        int loudest = 0;
        // Samples are signed, so each pair of bytes goes through int16_t to get its sign back,
        // then to int so that even -32768 has an absolute value.
        for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
            loudest = std::max(loudest, std::abs(static_cast<int>(static_cast<std::int16_t>(Number(wav, i, 2)))));
        EXPECT_GT(loudest, 8000) << "heard";
        EXPECT_LE(loudest, 32000) << "never clipped";
        // insert reports false for an element already in the set, so two sounds with identical
        // bytes fail here.
        EXPECT_TRUE(seen.insert(wav).second) << "each sound its own";
    }
}

struct SoundWindow : ::testing::Test {
    CSoundPlayer& Player() { return w.frame.Session().Sounds().Player(); }
    Window w;
};

TEST_F(SoundWindow, MovesCapturesAndTheEndEachHaveTheirSound) {
    CSoundPlayer& player = Player();
    // The order matters, as it's one continuous game. Black's d-pawn leaves d7 and is taken on d5,
    // which opens the diagonal from b5 to the king on e8, so the last move is a check.
    const struct {
        const char* from;
        const char* to;
        GameSound sound;
    } moves[] = {{"e2", "e4", GameSound::Move}, {"d7", "d5", GameSound::Move}, {"e4", "d5", GameSound::Capture},
                 {"e7", "e6", GameSound::Move}, {"f1", "b5", GameSound::Check}};
    for (const auto& move : moves) {
        const int before = player.Requests();
        w.Drag(move.from, move.to);
        // Exactly one more request: a capture or a check replaces the plain move sound and isn't
        // added to it.
        ASSERT_EQ(player.Requests(), before + 1) << move.from << move.to;
        EXPECT_EQ(player.LastRequest(), move.sound) << move.from << move.to;
    }
}

TEST_F(SoundWindow, MateSoundsTheEndOnlyAndSoundsOffIsSilent) {
    CSoundPlayer& player = Player();
    w.Drag("f2", "f3");
    w.Drag("e7", "e5");
    w.Drag("g2", "g4");
    const int before = player.Requests();
    // The queen's move is at once a move, a check and the end of the game, yet it may ask for one
    // sound only.
    w.Drag("d8", "h4");
    EXPECT_EQ(player.Requests(), before + 1);
    EXPECT_EQ(player.LastRequest(), GameSound::GameEnd);

    // Works on a copy of the current values, so that Apply changes the sounds and leaves the other
    // settings alone.
    Settings values = w.frame.Session().Settings().Values();
    values.sounds = 0;
    w.frame.Session().Settings().Apply(values);
    w.Run("Undo");
    // Counted after Undo, so that only the replayed mate is measured. It's the same move that
    // asked for a sound above.
    const int silent = player.Requests();
    w.Drag("d8", "h4");
    EXPECT_EQ(player.Requests(), silent);
}

TEST_F(SoundWindow, AGameReadFromAFileIsSilent) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("g.pgn")).toStdString();
    // The game has captures and a result, so it would give several kinds of sound if it were
    // played by hand. Its eight half-moves end at index 7, which is what the wait looks for.
    WriteFile(path, "[Event \"x\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 1-0\n");
    const int before = Player().Requests();
    w.fileDialogs.opens.push_back(path);
    w.Run("Open");
    ASSERT_TRUE(WaitUntil([&] { return w.Game().LastMoveIndex() == 7; }, 5000));
    EXPECT_EQ(Player().Requests(), before);
}

TEST_F(SoundWindow, TheSoundModuleLoadsOnceAskedAndAMachineWithoutSoundStaysQuiet) {
    EXPECT_FALSE(Player().ModuleLoaded()) << "not at start";
    Player().Prepare();
    EXPECT_TRUE(Player().ModuleLoaded());
    // This machine may have no sound output at all: a sound is then asked for and nothing breaks.
    const int before = Player().Requests();
    w.Drag("e2", "e4");
    EXPECT_EQ(Player().Requests(), before + 1);
}

TEST_F(SoundWindow, LowTimeSoundsOnceEachTimeASideFallsUnderTenSeconds) {
    GameSounds& sounds = w.frame.Session().Sounds().Listener();
    CSoundPlayer& player = Player();
    const int before = player.Requests();
    // The ticks are fed in by hand, so no real time has to pass. 12000 ms is above the limit, 9900
    // falls under it and sounds, and 9000 stays silent because White has already been warned.
    sounds.ClockTick(kWhite, 12000);
    EXPECT_EQ(player.Requests(), before);
    sounds.ClockTick(kWhite, 9900);
    sounds.ClockTick(kWhite, 9000);
    EXPECT_EQ(player.Requests(), before + 1);
    EXPECT_EQ(player.LastRequest(), GameSound::LowTime);
    sounds.ClockTick(kBlack, 5000);
    EXPECT_EQ(player.Requests(), before + 2) << "each side its own warning";
    // Going back above ten seconds arms White's warning again, so 9500 counts as a new fall.
    sounds.ClockTick(kWhite, 11000);  // an increment took White over again
    sounds.ClockTick(kWhite, 9500);
    EXPECT_EQ(player.Requests(), before + 3);
    sounds.ClockTick(kBlack, 0);
    EXPECT_EQ(player.Requests(), before + 3) << "out of time: the end's sound, not low time";
}

}  // namespace
}  // namespace quendric::test
