#include "games/QuickFenPipeline.h"

#include "notation/PgnFenLines.h"

#include <utility>

namespace quendric {

QuickFenPipeline::QuickFenPipeline() : m_worker([this] { Work(); }) {}

QuickFenPipeline::~QuickFenPipeline() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void QuickFenPipeline::Submit(std::string text, bool isPositionLine) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.size() < kMaxQueued; });
    Result result;
    result.text = std::move(text);
    result.isPositionLine = isPositionLine;
    m_queue.push_back(std::move(result));
    m_changed.notify_all();
}

bool QuickFenPipeline::Take(Result& result) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_queue.empty()) return false;
    m_changed.wait(lock, [this] { return m_done > 0; });
    result = std::move(m_queue.front());
    m_queue.pop_front();
    --m_done;
    m_changed.notify_all();
    return true;
}

void QuickFenPipeline::Work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_done < m_queue.size(); });
        if (m_done >= m_queue.size()) return;  // stopping with nothing left
        // The text is read outside the lock: only this thread touches queued games past m_done,
        // and the deque keeps their place while others are added behind them.
        Result& next = m_queue[m_done];
        lock.unlock();
        if (!next.isPositionLine) next.lines = PgnGameFenLines(next.text);
        lock.lock();
        ++m_done;
        m_changed.notify_all();
    }
}

}  // namespace quendric
