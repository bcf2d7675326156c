/*
 * Parses jobs of games on worker threads and returns them in the order they were submitted. Submit
 * numbers a job and queues it, a worker files the result under that number, and Take waits for the
 * next number due. One mutex guards the queue and the results, but InFlight reads its two counters
 * without it, so Submit, Take and InFlight belong to one thread.
 */
#include "database/GameParsePool.h"

#include "database/GameImporter.h"
#include "notation/PgnTreeReader.h"

namespace quendric {

ParsedGame ParseGame(RawGame raw) {
    ParsedGame parsed;
    parsed.line = raw.line;
    PgnTreeGame game = ReadPgnGameTree(raw.text);
    // A single warning rejects the game; the other fields then stay empty.
    if (game.read.warningCount > 0) {
        parsed.problem = game.read.warnings.empty() ? "not a game" : game.read.warnings.front();
        return parsed;
    }
    parsed.tags = std::move(game.tags);
    parsed.tree = std::move(game.read.tree);
    // Also fills mainLine. The digest below needs these coded moves.
    parsed.moves = EncodeMoveTree(parsed.tree, &parsed.mainLine);
    parsed.digest = GameDigest(parsed.tags, parsed.moves);
    return parsed;
}

GameParsePool::GameParsePool(int threads) {
    for (int i = 0; i < threads; ++i) m_threads.emplace_back([this] { Work(); });
}

GameParsePool::~GameParsePool() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void GameParsePool::Submit(std::vector<RawGame> games) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.emplace_back(m_submitted++, std::move(games));
    }
    m_wake.notify_one();
}

std::vector<ParsedGame> GameParsePool::Take() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // If job 1 finishes before job 0, it stays in m_results until job 0 has been taken.
    m_done.wait(lock, [this] { return m_results.count(m_taken) > 0; });
    std::vector<ParsedGame> games = std::move(m_results[m_taken]);
    m_results.erase(m_taken++);
    return games;
}

void GameParsePool::Work() {
    for (;;) {
        std::pair<int, std::vector<RawGame>> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Stopping comes before the queue, so jobs not yet begun are dropped.
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        std::vector<ParsedGame> parsed;
        parsed.reserve(job.second.size());
        for (RawGame& raw : job.second) parsed.push_back(ParseGame(std::move(raw)));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_results.emplace(job.first, std::move(parsed));
        }
        m_done.notify_all();
    }
}

}  // namespace quendric
