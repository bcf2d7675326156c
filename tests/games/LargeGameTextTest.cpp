// A game far larger than any real one (a comment of many megabytes) opens whole; a file or
// clipboard text beyond the bound is refused with its size, never opened cut.
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

#include <string>

namespace quendric::test {
namespace {

// Just over 16 MiB of comment between the first and the second move.
std::string HugeGame() {
    constexpr std::size_t kSize = (16u << 20) + (64u << 10);
    std::string comment;
    comment.reserve(kSize + 16);
    while (comment.size() < kSize) comment += "a long note ";
    return "[Event \"big\"]\r\n\r\n1. e4 {" + comment + "} e5 2. Nf3 Nc6 *\r\n";
}

std::size_t Count(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
    return count;
}

TEST(LargeGameText, AGameOfMoreThanSixteenMegabytesOpensWholeAndSavesWhole) {
    const std::string text = HugeGame();
    FileTestGame t;
    t.files.files["big.pgn"] = text;
    t.dialogs.opens = {"big.pgn"};
    t.load.Open();
    t.RunTimer();
    EXPECT_TRUE(t.prompts.messages.empty()) << t.prompts.messages.front();
    EXPECT_EQ(t.Moves(), "e4 e5 Nf3 Nc6");

    // Saved again, the file keeps the whole comment (its lines wrapped).
    t.dialogs.saves = {"again.pgn"};
    t.save.Save();
    const std::string& saved = t.files.files["again.pgn"];
    EXPECT_EQ(Count(saved, "note"), Count(text, "note"));
    // After the comment, as one line whatever the wrapping.
    std::string end = saved.substr(saved.rfind('}'));
    for (std::size_t at = end.find("\r\n"); at != std::string::npos; at = end.find("\r\n")) end.replace(at, 2, " ");
    EXPECT_EQ(end, "} 1... e5 2. Nf3 Nc6 * ");
}

// Paste takes the same bound: beyond it the text is refused, not cut.
TEST(LargeGameText, ATextBeyondTheBoundIsRefusedWithItsSizeAndTheGameStays) {
    const std::size_t limit = 1u << 20;
    const std::string text = "1. e4 {" + std::string(limit, 'x') + "} e5 *";
    for (const bool fromFile : {true, false}) {
        FileTestGame t;
        PlayMoves(t, "d4 d5");
        t.load.SetTextLimit(limit);
        if (fromFile) {
            t.files.files["big.pgn"] = text;
            t.dialogs.opens = {"big.pgn"};
            t.prompts.answers = {Answer::No};  // the save question before the open dialog
            t.load.Open();
        } else {
            t.clipboard.SetText(text);
            t.load.Paste();
        }
        const std::string source = fromFile ? "big.pgn" : "The clipboard text";
        EXPECT_EQ(t.prompts.messages, (std::vector<std::string>{source + " is too large to open (2 MB; at most 1 MB)"}));
        EXPECT_EQ(t.Moves(), "d4 d5");
    }
    // A text of the bound's size fits.
    const std::string fits = "1. e4 {" + std::string(limit - 13, 'x') + "} e5 *";
    ASSERT_EQ(fits.size(), limit);
    FileTestGame t;
    t.load.SetTextLimit(limit);
    t.clipboard.SetText(fits);
    t.load.Paste();
    EXPECT_TRUE(t.prompts.messages.empty());
    EXPECT_EQ(t.Moves(), "e4 e5");
}

}  // namespace
}  // namespace quendric::test
