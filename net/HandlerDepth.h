#pragma once

#include <functional>
#include <utility>

namespace quendric {

// Counts the calls from a connection's stream into its owner that have not returned yet. Such a
// call may open a message box, and the box's event loop may see the connection closed: letting
// the owner go then would free it, and the socket under it, beneath the frames of the call that
// is still running. Release waits for the outermost call to return.
class HandlerDepth {
public:
    // Marks one running call for as long as it lives.
    class Scope {
    public:
        explicit Scope(HandlerDepth& depth) : m_depth(depth) { ++m_depth.m_nRunning; }
        ~Scope() {
            if (--m_depth.m_nRunning == 0 && m_depth.m_bWaiting) m_depth.ReleaseNow();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        HandlerDepth& m_depth;
    };

    // release: lets the owner go (a deleteLater); it must not destroy the owner at once.
    explicit HandlerDepth(std::function<void()> release) : m_release(std::move(release)) {}

    // Calls release now when no call is running, else when the outermost one returns; once only.
    void Release() {
        if (m_nRunning > 0)
            m_bWaiting = true;
        else
            ReleaseNow();
    }
    bool IsRunning() const { return m_nRunning > 0; }
    // The handler, counted as a running call while it runs.
    std::function<void()> Counted(std::function<void()> handler) {
        return [this, handler = std::move(handler)] {
            const Scope running(*this);
            handler();
        };
    }

private:
    void ReleaseNow() {
        m_bWaiting = false;
        if (m_bReleased) return;
        m_bReleased = true;
        m_release();
    }

    std::function<void()> m_release;
    int m_nRunning = 0;
    bool m_bWaiting = false;
    bool m_bReleased = false;
};

}  // namespace quendric
