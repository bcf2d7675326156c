#pragma once

#include "core/Position.h"

#include <QWidget>

namespace quendric {

// A small board of a position off the game: the end of a line the user picked in the analysis
// panel. It only shows; it takes no moves.
class CPreviewBoard : public QWidget {
    Q_OBJECT

public:
    explicit CPreviewBoard(QWidget* parent = nullptr);

    void SetPosition(const Position& position);
    const Position& Shown() const { return m_position; }
    QSize sizeHint() const override { return {kSide, kSide}; }
    QSize minimumSizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kSide = 176;
    Position m_position;
};

}  // namespace quendric
