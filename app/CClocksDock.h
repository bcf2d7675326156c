#pragma once

// View > Clocks: the Clocks panel in a dock beside the board, fed from the session's game, its
// clock and tags. With the chess clock on it shows the chess clock's times; with the older
// clocks it shows what their status panes show.

#include <QDockWidget>

namespace quendric {

class CClocksPanel;
class CStatusPanes;
class GameSession;

class CClocksDock : public QDockWidget {
    Q_OBJECT

public:
    CClocksDock(GameSession& session, const CStatusPanes& panes, QWidget* parent = nullptr);

    CClocksPanel* Panel() const { return m_panel; }

private:
    CClocksPanel* m_panel;
};

}  // namespace quendric
