#pragma once

#include "analysis/AnalysisBoardPort.h"
#include "book/PolyglotBook.h"
#include "core/PieceCode.h"
#include "engine/AnalysisLine.h"
#include "tablebase/Tablebases.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <map>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace quendric {

class CEvaluationGraph;
class CPreviewBoard;
class EngineAnalysis;
class EnginePair;

// The analysis panel: for each engine side in use, its header line and a table of its lines of
// thinking (depth, score, time, nodes, the line in SAN from the board's position); the book's
// moves for the position; what the endgame tables say of it. It redraws at most ten times a
// second however fast the engines write: a change only arms a timer.
class CAnalysisPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRedrawMs = 100;

    CAnalysisPanel(EnginePair& engines, AnalysisBoardPort& board, QWidget* parent = nullptr);

    // Something it shows may have changed (an engine line, a move on the board): a redraw is due.
    void ScheduleRedraw();
    // Redraws now (the timer calls it).
    void Redraw();

    // The opening book; an empty path shows no book. False, with the reason shown in the Book
    // section, when the file cannot be used.
    bool SetBookFile(const std::string& path);
    void SetTablebaseFolders(const std::string& syzygy, const std::string& gaviota);
    void SetScoreView(ScoreView view);
    ScoreView CurrentScoreView() const;

    // For tests and the benchmark: the widgets as the user reaches them.
    QTableWidget* LinesTable(int color) const { return Section(color).table; }
    QLabel* Header(int color) const { return Section(color).header; }
    QSpinBox* LineCount(int color) const { return Section(color).lineCount; }
    QGroupBox* SideBox(int color) const { return Section(color).box; }
    QComboBox* ScoreViewBox() const { return m_scoreView; }
    QTableWidget* BookTable() const { return m_bookTable; }
    QLabel* BookStatus() const { return m_bookStatus; }
    QLabel* TablebaseText() const { return m_tablebaseText; }
    CPreviewBoard* Preview() const { return m_preview; }
    QLabel* PreviewLine() const { return m_previewLine; }
    CEvaluationGraph* Graph() const { return m_graph; }
    int RedrawCount() const { return m_redraws; }

    // A double-click on a line of color's table: its first move is played when the user may
    // move for that side now, else the line is shown on the preview board.
    void ActivateLine(int color, int row);
    // The preview board shows position, with the line's text above it.
    void ShowPreview(const Position& position, const std::string& line);

signals:
    void redrawn();
    // The user chose where scores are seen from.
    void scoreViewChosen(quendric::ScoreView view);
    // A line went onto the preview board: the FEN it ends in and its text.
    void previewShown(const std::string& fen, const std::string& line);

private:
    struct SideSection {
        QGroupBox* box = nullptr;
        QLabel* header = nullptr;
        QSpinBox* lineCount = nullptr;
        QTableWidget* table = nullptr;
        // The lines now shown, for double-clicks: their moves in SAN and the positions they reach.
        std::vector<SanLine> lines;
    };
    SideSection& Section(int color) { return m_sections[color == kWhite ? 0 : 1]; }
    const SideSection& Section(int color) const { return m_sections[color == kWhite ? 0 : 1]; }

    QGroupBox* BuildSideSection(int color);
    QGroupBox* BuildBookSection();
    QGroupBox* BuildTablebaseSection();
    QGroupBox* BuildGraphSection();
    // The score after each move: an engine's evaluation kept in the move's comment, else what an
    // analysing engine said of the position.
    void RedrawGraph();
    // The best line of an engine analysing the board's position gives the score of its move.
    void RememberAnalysedScore(const EngineAnalysis& analysis, const Position& searched);
    void RedrawSide(int color, const std::string& fen);
    void RedrawBook(const Position& position);
    void RedrawTablebases(const Position& position);

    EnginePair& m_engines;
    AnalysisBoardPort& m_board;
    QTimer m_redrawTimer;
    int m_redraws = 0;
    std::array<SideSection, 2> m_sections;
    QComboBox* m_scoreView = nullptr;
    QTableWidget* m_bookTable = nullptr;
    QLabel* m_bookStatus = nullptr;
    QLabel* m_tablebaseText = nullptr;
    CPreviewBoard* m_preview = nullptr;
    QLabel* m_previewLine = nullptr;
    CEvaluationGraph* m_graph = nullptr;
    // Scores from analysis by half-move index, with the position they are of (a move taken
    // back and played otherwise makes them another position's).
    struct AnalysedScore {
        std::string positionKey;
        double pawns = 0;
    };
    std::map<int, AnalysedScore> m_analysedScores;
    PolyglotBook m_book;
    Tablebases m_tablebases;
    // Why a table folder named in the settings could not be used.
    std::string m_tablebaseProblems;
    // The position the book and table sections were drawn for: they are looked up once a move.
    std::string m_lookedUpFen;
};

}  // namespace quendric
