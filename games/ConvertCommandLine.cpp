#include "games/ConvertCommandLine.h"

#include "games/CollectionConverter.h"
#include "games/CollectionReader.h"
#include "games/GameCollectionCommands.h"
#include "games/HeadlessGame.h"
#include "games/QuickFenPipeline.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>
#include <utility>

namespace quendric {

namespace {

// Reads the collection file a chunk at a time and hands over each entry as soon as it is split,
// dropping it then. False when the file cannot be opened.
bool ForEachEntry(const std::string& path, const std::function<void(std::string&&, bool)>& take) {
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

// The number of entries, split as ForEachEntry splits them but without taking their text out;
// -1 when the file cannot be opened.
int CountEntries(const std::string& path) {
    GameCollection collection;
    CollectionReader reader;
    if (!reader.Open(path, collection, false)) return -1;
    int count = 0;
    bool more = true;
    while (more) {
        more = reader.ReadChunk();
        count += collection.Count();
        collection.DropFront(collection.Count(), reader.KeepFrom());
    }
    return count;
}

// Starts the disk writes of the files written so far while the conversion goes on, so that the
// one flush at the end, which every file waits for before it is put in place, finds little left
// to write. Only a head start: the files are safe by that last flush, as before.
class EarlyWriteback {
public:
    explicit EarlyWriteback(const std::string& folder)
        : m_folder(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_folder >= 0) m_thread = std::thread([this] { Run(); });
    }
    ~EarlyWriteback() {
        if (m_thread.joinable()) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_stopping = true;
            }
            m_wake.notify_one();
            m_thread.join();
        }
        if (m_folder >= 0) ::close(m_folder);
    }
    EarlyWriteback(const EarlyWriteback&) = delete;
    EarlyWriteback& operator=(const EarlyWriteback&) = delete;

    void FileWritten() {
        if (!m_thread.joinable() || ++m_sinceWake < kFilesPerFlush) return;
        m_sinceWake = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_due = true;
        }
        m_wake.notify_one();
    }

private:
    // A few megabytes at a time: enough to keep the disk busy, few enough system calls.
    static constexpr int kFilesPerFlush = 500;

    void Run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || m_due; });
            if (m_stopping) return;
            m_due = false;
            lock.unlock();
            ::syncfs(m_folder);
            lock.lock();
        }
    }

    const int m_folder;
    int m_sinceWake = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_due = false;
    bool m_stopping = false;
    std::thread m_thread;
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
    // The file is read twice, the first time only to count its entries, and neither time held
    // whole: memory stays the same however large the file is.
    const int total = CountEntries(input);
    if (total < 0) {
        err << "quendric: Could not open the file " << input << '\n';
        return 1;
    }
    if (total == 0) {
        err << "quendric: No chess game found in " << input << '\n';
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
    EarlyWriteback writeback(folder.empty() ? std::string(".") : folder.string());
    const auto afterEntry = [&] {
        writeback.FileWritten();
        reportFailures();
        if (Clock::now() >= nextReport) {
            out << Progress(converter.Done(), total) << std::endl;
            nextReport += std::chrono::seconds(1);
        }
    };
    if (converter.WritesQuickFenLines()) {
        // Games are replayed on the other core (and on this one while the next to write is not
        // ready) a few ahead of the one being written.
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
            if (submitted >= total) return;  // the file grew since it was counted
            pipeline.Submit(std::move(entry), isPositionLine);
            ++submitted;
            if (submitted - taken > kAhead) writeOne();
        });
        while (taken < submitted) writeOne();
    } else {
        ForEachEntry(input, [&](std::string&& entry, bool isPositionLine) {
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
    if (converter.Skipped() > 0) out << " (" << SkippedEntriesText(converter.Skipped()) << ")";
    out << std::endl;
    return converter.Failed() == 0 ? 0 : 1;
}

}  // namespace quendric
