/*
 * Shares replay work between a worker thread and the thread calling Take, and hands results back
 * in queue order. Submit appends a slot, either thread claims the next one by advancing m_begun
 * under the mutex, and Take removes the front slot once it is marked replayed. The replay itself
 * runs with the mutex released.
 */
#include "games/QuickFenPipeline.h"

#include "notation/PgnFenLines.h"

#include <utility>

namespace quendric {

QuickFenPipeline::QuickFenPipeline() : m_worker([this] { Work(); }) {}

QuickFenPipeline::~QuickFenPipeline() {
    {
        // Set under the mutex, so the worker cannot test its condition, miss the change and sleep
        // through the notification.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    m_worker.join();
}

void QuickFenPipeline::Replay(Result& result) {
    if (!result.isPositionLine) result.lines = PgnGameFenLines(result.text);
}

void QuickFenPipeline::Submit(std::string text, bool isPositionLine) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Slot& slot = m_queue.emplace_back();
    slot.result.text = std::move(text);
    slot.result.isPositionLine = isPositionLine;
    // Waking a thread is a system call: only when the worker sleeps.
    if (m_workerWaits) m_queued.notify_one();
}

bool QuickFenPipeline::Take(Result& result) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_queue.empty()) return false;
    while (!m_queue.front().replayed) {
        if (m_begun < m_queue.size()) {
            Slot& slot = m_queue[m_begun++];
            lock.unlock();
            Replay(slot.result);
            lock.lock();
            slot.replayed = true;
        } else {
            // Every game is begun: the worker has the oldest in hand.
            m_takerWaits = true;
            m_replayed.wait(lock, [this] { return m_queue.front().replayed; });
            m_takerWaits = false;
        }
    }
    result = std::move(m_queue.front().result);
    m_queue.pop_front();
    // The front slot was among those begun, so the count drops with it: 2 begun of 3 queued
    // becomes 1 of 2.
    --m_begun;
    return true;
}

void QuickFenPipeline::Work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_begun >= m_queue.size() && !m_stopping) {
            m_workerWaits = true;
            m_queued.wait(lock, [this] { return m_stopping || m_begun < m_queue.size(); });
            m_workerWaits = false;
        }
        // Games still waiting in the queue are dropped without a replay.
        if (m_stopping) return;
        Slot& slot = m_queue[m_begun++];
        lock.unlock();
        Replay(slot.result);
        lock.lock();
        slot.replayed = true;
        // Only the front slot can release the taker; finishing a later one wakes nobody.
        if (m_takerWaits && &slot == &m_queue.front()) m_replayed.notify_one();
    }
}

}  // namespace quendric
