#pragma once

#include <string>

namespace quendric {

// The action log: one time-stamped line per logged action, when logging is switched on.
class ActionLog {
public:
    virtual ~ActionLog() = default;
    virtual void LogAction(const std::string& text) = 0;
};

class NullActionLog : public ActionLog {
public:
    void LogAction(const std::string&) override {}
};

}  // namespace quendric
