#pragma once

// The Moves panel beside the board: the game's move list (the board view's own model), where a
// click on a move shows it. It tells when the user moved, floated or closed it, so that the place
// is remembered.

#include <QDockWidget>

#include <string>

namespace quendric {

class CMoveListView;
class CQuendricView;

class CMovesDock : public QDockWidget {
    Q_OBJECT

public:
    CMovesDock(CQuendricView& view, QWidget* parent);

    CMoveListView* List() const { return m_list; }
    // The dock area a remembered place names (the right by default).
    static Qt::DockWidgetArea AreaOf(const std::string& place);
    // Whether a remembered place shows the panel.
    static bool IsShownAt(const std::string& place);
    // Where it is now, as the settings keep it, its area given by the window.
    std::string Place(Qt::DockWidgetArea area) const;

signals:
    // Moved to another side, floated or docked, or closed with its own button.
    void placeChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CMoveListView* m_list;
};

}  // namespace quendric
