#pragma once

// The games of an import read and coded on worker threads, handed back in file order, so that
// reading PGN (the slow part) runs on both cores while the caller writes to the database.
// At most a few jobs are in flight: memory stays bounded whatever the file's size.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "database/GameCodec.h"
#include "database/GameHeader.h"
#include "notation/MoveTree.h"

namespace quendric {

struct RawGame {
    int line = 0;  // where its text begins in its file
    std::string text;
};

struct ParsedGame {
    int line = 0;
    std::string problem;  // why the text is no game; empty when it read
    TagList tags;
    MoveTree tree;
    GameBytes moves;
    LinePositions mainLine;
    std::uint64_t digest = 0;
};

// ParsedGame of a game text (the work each thread does).
ParsedGame ParseGame(RawGame raw);

class GameParsePool {
public:
    explicit GameParsePool(int threads);
    ~GameParsePool();
    GameParsePool(const GameParsePool&) = delete;
    GameParsePool& operator=(const GameParsePool&) = delete;

    // Jobs given and not yet taken back.
    int InFlight() const { return m_submitted - m_taken; }
    void Submit(std::vector<RawGame> games);
    // The games of the oldest job not taken, waiting for them; call only with InFlight() > 0.
    std::vector<ParsedGame> Take();

private:
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::pair<int, std::vector<RawGame>>> m_jobs;
    std::map<int, std::vector<ParsedGame>> m_results;
    int m_submitted = 0;
    int m_taken = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace quendric
