#pragma once

#include <string>

namespace quendric {

// The action log: one time-stamped line per logged action, when logging is switched on.
class ActionLogPort {
public:
    virtual ~ActionLogPort() = default;
    virtual void LogAction(const std::string& text) = 0;
};

class NullActionLog : public ActionLogPort {
public:
    void LogAction(const std::string&) override {}
};

}  // namespace quendric
