#pragma once

// The Clocks panel beside the board: both players' names and times, large enough to read from
// a distance, the side to move marked, and a flag on a clock whose time has run out. It asks
// its source for what to show a few times a second while it is visible.

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QTimer;

namespace quendric {

class CClocksPanel : public QWidget {
    Q_OBJECT

public:
    struct Face {
        std::string name;
        std::string time;
        bool toMove = false;
        bool flagged = false;
    };
    // color: 2 White, 1 Black.
    using Source = std::function<Face(int color)>;

    explicit CClocksPanel(Source source, QWidget* parent = nullptr);

    // Shows what the source says now.
    void Refresh();

    QLabel* NameLabel(int color) const;
    QLabel* TimeLabel(int color) const;
    QLabel* FlagLabel(int color) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Side {
        QWidget* box;
        QLabel* name;
        QLabel* time;
        QLabel* flag;
    };
    Side MakeSide(const QString& colorName);
    const Side& SideOf(int color) const { return color == 2 ? m_white : m_black; }
    void Show(const Side& side, const Face& face, const QString& colorName);

    Source m_source;
    Side m_white;
    Side m_black;
    QTimer* m_timer;
};

}  // namespace quendric
