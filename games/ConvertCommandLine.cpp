#include "games/ConvertCommandLine.h"

#include "core/ChessGame.h"
#include "games/CollectionConverter.h"
#include "games/CollectionReader.h"
#include "games/GameDiskFiles.h"
#include "games/GameLoader.h"
#include "games/GameSaveCommands.h"
#include "notation/MoveWriter.h"

#include <chrono>
#include <filesystem>
#include <ostream>

namespace quendric {

namespace {

// The game's messages go to standard error; nothing is asked, there is no one to answer.
class ErrorStreamPrompts : public NullPrompts {
public:
    explicit ErrorStreamPrompts(std::ostream& err) : m_err(err) {}
    void MessageBox(const std::string& text) override { m_err << text << '\n'; }

private:
    std::ostream& m_err;
};

class NoTimer : public GameLoadTimer {
public:
    void ScheduleStep(int) override {}
    void CancelStep() override {}
    void ShowWaitCursor(bool) override {}
    void RestartClockTimer() override {}
};

class NoFileDialogs : public GameFileDialogs {
public:
    bool ChooseOpenFile(std::string&) override { return false; }
    bool ChooseSaveFile(std::string&) override { return false; }
};

// A game with everything a window would add left out.
struct HeadlessGame {
    explicit HeadlessGame(std::ostream& err)
        : prompts(err), game(prompts, events, display, hooks), writer(game),
          loader(game, events, display, tags, timer, settings),
          save(game, tags, settings, prompts, display, dialogs, files) {
        game.SetMoveTextWriter(&writer);
        game.ResetBoard();
    }
    ErrorStreamPrompts prompts;
    NullEventSink events;
    NullDisplay display;
    NullHooks hooks;
    ChessGame game;
    GameMoveWriter writer;
    GameTags tags;
    GameFileSettings settings;
    NoTimer timer;
    NoFileDialogs dialogs;
    GameDiskFiles files;
    GameLoader loader;
    GameSaveCommands save;
};

std::string Progress(int done, int total) {
    return "Converting " + std::to_string(done) + "/" + std::to_string(total) + " game";
}

}  // namespace

int RunConvertCommandLine(const std::string& input, const std::string& output, std::ostream& out,
                          std::ostream& err) {
    if (!CollectionConverter::HasConvertExtension(output)) {
        err << "quendric: the output name must end in pgn, fen or epd: " << output << '\n';
        return 2;
    }
    // One message rather than one failure per entry.
    const std::filesystem::path folder = std::filesystem::path(output).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        err << "quendric: no such folder: " << folder.string() << '\n';
        return 1;
    }
    GameCollection collection;
    CollectionReader reader;
    if (!reader.Open(input, collection)) {
        err << "quendric: Could not open the file " << input << '\n';
        return 1;
    }
    reader.ReadAll();
    if (collection.Empty()) {
        err << "quendric: no games or positions in " << input << '\n';
        return 1;
    }

    HeadlessGame headless(err);
    CollectionConverter converter(collection, headless.loader, headless.save);
    converter.Start(output, input);
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextReport = Clock::now() + std::chrono::seconds(1);
    while (converter.IsRunning()) {
        converter.Step();
        if (!converter.LastFailure().empty()) err << "quendric: " << converter.LastFailure() << '\n';
        if (Clock::now() >= nextReport) {
            out << Progress(converter.Done(), converter.Total()) << std::endl;
            nextReport += std::chrono::seconds(1);
        }
    }
    out << "Converted " << converter.Written() << "/" << converter.Total() << " games";
    if (converter.Failed() > 0) out << ", " << converter.Failed() << " not written";
    out << std::endl;
    return converter.Failed() == 0 ? 0 : 1;
}

}  // namespace quendric
