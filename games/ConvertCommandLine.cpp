#include "games/ConvertCommandLine.h"

#include "games/CollectionConverter.h"
#include "games/CollectionReader.h"
#include "games/HeadlessGame.h"
#include "games/QuickFenPipeline.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>

namespace quendric {

namespace {

// Reads the collection file a chunk at a time and hands over each entry as soon as it is split,
// dropping it then. False when the file cannot be opened.
bool ForEachEntry(const std::string& path, const std::function<void(const std::string&, bool)>& take) {
    GameCollection collection;
    CollectionReader reader;
    if (!reader.Open(path, collection, false)) return false;
    bool more = true;
    while (more) {
        more = reader.ReadChunk();
        for (int i = 0; i < collection.Count(); ++i) take(collection.Entry(i), collection.HoldsPositions());
        collection.DropFront(collection.Count(), reader.KeepFrom());
    }
    return true;
}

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
    // The file is read twice, the first time only to count its entries, and neither time held
    // whole: memory stays the same however large the file is.
    int total = 0;
    const bool counted = ForEachEntry(input, [&total](const std::string&, bool) { ++total; });
    if (!counted) {
        err << "quendric: Could not open the file " << input << '\n';
        return 1;
    }
    if (total == 0) {
        err << "quendric: no games or positions in " << input << '\n';
        return 1;
    }

    HeadlessGame headless(&err);
    GameCollection unused;
    CollectionConverter converter(unused, headless.loader, headless.save);
    converter.UseQuickFenLines(true);
    converter.StartStream(output, input, total);
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextReport = Clock::now() + std::chrono::seconds(1);
    std::size_t reported = 0;
    const auto reportFailures = [&] {
        for (; reported < converter.Failures().size(); ++reported) err << "quendric: " << converter.Failures()[reported] << '\n';
    };
    const auto afterEntry = [&] {
        reportFailures();
        if (Clock::now() >= nextReport) {
            out << Progress(converter.Done(), total) << std::endl;
            nextReport += std::chrono::seconds(1);
        }
    };
    if (converter.WritesQuickFenLines()) {
        // Games are replayed on the other core a few ahead of the one being written.
        constexpr int kAhead = 16;
        QuickFenPipeline pipeline;
        int submitted = 0;
        int taken = 0;
        QuickFenPipeline::Result replayed;
        const auto writeOne = [&] {
            if (!pipeline.Take(replayed)) return;
            ++taken;
            converter.ConvertReplayedEntry(replayed.text, replayed.isPositionLine, replayed.lines);
            afterEntry();
        };
        ForEachEntry(input, [&](const std::string& entry, bool isPositionLine) {
            if (submitted >= total) return;  // the file grew since it was counted
            pipeline.Submit(entry, isPositionLine);
            ++submitted;
            if (submitted - taken > kAhead) writeOne();
        });
        while (taken < submitted) writeOne();
    } else {
        ForEachEntry(input, [&](const std::string& entry, bool isPositionLine) {
            if (converter.Done() >= total) return;  // the file grew since it was counted
            converter.ConvertEntry(entry, isPositionLine);
            afterEntry();
        });
    }
    // The files are put in place at the end (also when the file shrank since it was counted).
    converter.Stop();
    reportFailures();
    out << "Converted " << converter.Written() << "/" << converter.Total() << " games";
    if (converter.Failed() > 0) out << ", " << converter.Failed() << " not written";
    out << std::endl;
    return converter.Failed() == 0 ? 0 : 1;
}

}  // namespace quendric
