#pragma once

// The command-line conversion to .fen on both cores: games are replayed on a Position
// (PgnGameFenLines) by a worker thread and, whenever the oldest game is not ready yet, by the
// thread that takes them, which reads the collection and writes the files between takes.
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

    // Queues a game. The caller bounds how many are queued by taking them.
    void Submit(std::string text, bool isPositionLine);
    // The oldest game, once replayed; false when nothing is queued. While it is not ready, the
    // calling thread replays games not begun yet rather than wait.
    bool Take(Result& result);

private:
    struct Slot {
        Result result;
        bool replayed = false;
    };
    static void Replay(Result& result);
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_queued;    // for the worker: a game to replay, or stopping
    std::condition_variable m_replayed;  // for the taker: the oldest game is ready
    // In order. The first m_begun were handed out to be replayed; the deque keeps their place
    // while others are added behind them, so they are replayed outside the lock.
    std::deque<Slot> m_queue;
    std::size_t m_begun = 0;
    bool m_workerWaits = false;
    bool m_takerWaits = false;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace quendric
