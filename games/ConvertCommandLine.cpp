#include "games/ConvertCommandLine.h"

#include "games/CollectionConverter.h"
#include "games/CollectionReader.h"
#include "games/GameCollectionCommands.h"
#include "games/HeadlessGame.h"
#include "games/QuickFenPipeline.h"

#include "games/ControlBytes.h"
#include "games/FileKind.h"
#include "games/InterruptSignals.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <utility>

namespace quendric {

namespace {

// Reads the collection file a chunk at a time and hands over each entry as soon as it is split,
// dropping it then; take says false to stop reading. False when the file cannot be opened.
bool ForEachEntry(const std::string& path, const std::function<bool(std::string&&, bool)>& take) {
    GameCollection collection;
    CollectionReader reader;
    if (!reader.Open(path, collection, false)) return false;
    bool more = true;
    while (more) {
        more = reader.ReadChunk();
        for (int i = 0; i < collection.Count(); ++i)
            if (!take(collection.Entry(i), collection.HoldsPositions())) return true;
        collection.DropFront(collection.Count(), reader.KeepFrom());
    }
    return true;
}

// The number of entries, split as ForEachEntry splits them but without taking their text out;
// -1 when the file cannot be opened. Ends early when the program is interrupted.
int CountEntries(const std::string& path) {
    GameCollection collection;
    CollectionReader reader;
    if (!reader.Open(path, collection, false)) return -1;
    int count = 0;
    bool more = true;
    while (more && InterruptSignals::Received() == 0) {
        more = reader.ReadChunk();
        count += collection.Count();
        collection.DropFront(collection.Count(), reader.KeepFrom());
    }
    return count;
}

std::string Progress(int done, int total) {
    return "Converting " + std::to_string(done) + "/" + std::to_string(total) + " game";
}

bool Interrupted() { return InterruptSignals::Received() != 0; }

// Converts the entries of input, at most total of them (the file may have grown since it was
// counted), until the end or an interrupt; afterEntry runs after each one.
void ConvertEntries(const std::string& input, int total, CollectionConverter& converter,
                    const std::function<void()>& afterEntry) {
    if (!converter.WritesQuickFenLines()) {
        ForEachEntry(input, [&](std::string&& entry, bool isPositionLine) {
            if (converter.Done() >= total || Interrupted()) return false;
            converter.ConvertEntry(entry, isPositionLine);
            afterEntry();
            return true;
        });
        return;
    }
    // Games are replayed on the other core (and on this one while the next to write is not
    // ready) a few ahead of the one being written. Those replayed but not written when the
    // program is interrupted are dropped.
    constexpr int kAhead = 32;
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
    ForEachEntry(input, [&](std::string&& entry, bool isPositionLine) {
        if (submitted >= total || Interrupted()) return false;
        pipeline.Submit(std::move(entry), isPositionLine);
        ++submitted;
        if (submitted - taken > kAhead) writeOne();
        return true;
    });
    while (taken < submitted && !Interrupted()) writeOne();
}

// Why the conversion cannot begin, or empty; the number of entries in total.
std::string ProblemBeforeConverting(const std::string& input, const std::string& output, int& status, int& total) {
    status = 1;
    if (!CollectionConverter::HasConvertExtension(output)) {
        status = 2;
        return "the output name must end in pgn, fen or epd: " + output;
    }
    // One message rather than one failure per entry.
    const std::filesystem::path folder = std::filesystem::path(output).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) return "no such folder: " + folder.string();
    if (const std::string reason = NotAFileReason(input); !reason.empty())
        return "Could not open the file " + input + ": " + reason;
    // The file is read twice, the first time only to count its entries, and neither time held
    // whole: memory stays the same however large the file is.
    total = CountEntries(input);
    if (total < 0) return "Could not open the file " + input;
    if (total == 0 && !Interrupted()) return "No chess game found in " + input;
    return {};
}

}  // namespace

int RunConvertCommandLine(const std::string& input, const std::string& output, std::ostream& out,
                          std::ostream& errTarget) {
    // Names and entries come from files: what reaches the terminal has no control bytes.
    ControlByteEscapingStream err(errTarget);
    const InterruptSignals signals;
    int status = 0;
    int total = 0;
    if (const std::string problem = ProblemBeforeConverting(input, output, status, total); !problem.empty()) {
        err << "quendric: " << problem << '\n';
        return status;
    }
    if (Interrupted()) {
        err << "quendric: interrupted while counting the entries; nothing was written\n";
        return InterruptSignals::ExitStatus();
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
    ConvertEntries(input, total, converter, [&] {
        reportFailures();
        if (Clock::now() >= nextReport) {
            out << Progress(converter.Done(), total) << std::endl;
            nextReport += std::chrono::seconds(1);
        }
    });
    // The files not put in place yet are put in place now, interrupted or not (and also when the
    // file shrank since it was counted).
    converter.Stop();
    reportFailures();
    out << "Converted " << converter.Written() << "/" << converter.Total() << " games";
    if (converter.Failed() > 0) out << ", " << converter.Failed() << " not written";
    if (converter.Skipped() > 0) out << " (" << SkippedEntriesText(converter.Skipped()) << ")";
    out << std::endl;
    if (Interrupted()) {
        err << "quendric: interrupted after entry " << converter.Done() << " of " << total
            << "; the files written are in place, no others were made\n";
        return InterruptSignals::ExitStatus();
    }
    return converter.Failed() == 0 ? 0 : 1;
}

}  // namespace quendric
