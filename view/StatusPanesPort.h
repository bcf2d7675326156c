#pragma once

#include <QString>

namespace quendric {

// The six text panes of the main window's status bar: 0 messages, 1 the local colour or login
// name, 2 "WHITE", 3 White's clock, 4 "BLACK", 5 Black's clock.
class StatusPanesPort {
public:
    virtual ~StatusPanesPort() = default;
    virtual void SetPaneText(int pane, const QString& text) = 0;
};

}  // namespace quendric
