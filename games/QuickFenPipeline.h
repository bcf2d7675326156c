#pragma once

// The command-line conversion to .fen on both cores: a worker thread replays each game on a
// Position (PgnGameFenLines) while the calling thread reads the collection and writes the files.
// Results come back in the order the games went in, so the output is the same as one thread's.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quendric {

class QuickFenPipeline {
public:
    struct Result {
        std::string text;  // the game as it was read
        bool isPositionLine = false;
        std::optional<std::string> lines;  // nothing: the game is left to the full game
    };

    QuickFenPipeline();
    ~QuickFenPipeline();
    QuickFenPipeline(const QuickFenPipeline&) = delete;
    QuickFenPipeline& operator=(const QuickFenPipeline&) = delete;

    // Queues a game; waits while too many are queued, so that memory stays bounded.
    void Submit(std::string text, bool isPositionLine);
    // The oldest game, once replayed; false when nothing is queued.
    bool Take(Result& result);

private:
    void Work();

    static constexpr std::size_t kMaxQueued = 64;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Result> m_queue;  // in order; the first m_done are replayed
    std::size_t m_done = 0;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace quendric
