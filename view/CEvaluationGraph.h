#pragma once

#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

namespace quendric {

// Where the graph puts a half-move and a score, kept apart from the widget so that they can be
// checked without drawing.
namespace evalgraph {

// Scores beyond this many pawns (a mate among them) are drawn at the edge.
constexpr double kClampPawns = 10.0;

// White's share of the graph, from the bottom up to the curve, and Black's above it.
inline const QColor kWhiteShare{236, 236, 230};
inline const QColor kBlackShare{52, 52, 60};
inline const QColor kZeroLine{128, 128, 128};
inline const QColor kCurrentMoveLine{214, 64, 40};

// The x of a half-move: the middle of its slot when the width is cut into count equal slots.
int GraphX(int index, int count, int width);
// The half-move whose slot holds x (the nearest point); -1 with no points.
int GraphIndexAt(int x, int count, int width);
// The y of a score in pawns, White up: +10 or more at the top row, -10 or less at the bottom
// row, 0 in the middle. A score that is not a number is drawn as 0.
int GraphY(double pawns, int height);

}  // namespace evalgraph

// The score after each move of the game, White up, as a filled area: light from the bottom up to
// the curve, dark above it. A half-move with no known score is left out: the curve runs straight
// from the known score before it to the one after it, and keeps the first and the last known
// score out to the edges.
class CEvaluationGraph : public QWidget {
    Q_OBJECT

public:
    explicit CEvaluationGraph(QWidget* parent = nullptr);

    // One point per half-move (index 0 = after the first move); nothing where no score is known.
    // Scores are in pawns from White's point of view; a mate is +/-infinity, drawn at the edge.
    void SetScores(std::vector<std::optional<double>> pawnsAfterMove);
    // The half-move now shown on the board (-1 before the first move): marked with a vertical
    // line. Nothing is marked for -1 or a half-move without a point.
    void SetCurrentMove(int index);

    const std::vector<std::optional<double>>& Scores() const { return m_scores; }
    int CurrentMove() const { return m_currentMove; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A click on the graph: the half-move nearest to the click (only indexes of the points set).
    void moveClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<std::optional<double>> m_scores;
    int m_currentMove = -1;
};

}  // namespace quendric
