#pragma once

#include "core/GamePorts.h"

#include <cstdint>

namespace quendric {

// Hands every local game event to the dispatcher in use; with none plugged in, events go nowhere.
class EventRelay : public EventSink {
public:
    void SetTarget(EventSink* target) { m_target = target != nullptr ? target : &m_nowhere; }
    void DispatchEvent(const std::uint8_t* record, int length) override { m_target->DispatchEvent(record, length); }

private:
    NullEventSink m_nowhere;
    EventSink* m_target = &m_nowhere;
};

}  // namespace quendric
