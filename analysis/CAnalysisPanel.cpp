/*
 * Turns the state of both engines, the board, the opening book and the endgame tables into the
 * widgets of one panel. Changes reach it through ScheduleRedraw, which arms a timer; Redraw then
 * reads the board's FEN once and hands it to the sections. RedrawSide must come before
 * RedrawGraph, since it stores the analysed scores the graph reads, and it also fills the line
 * lists that ActivateLine later looks up by table row. Book and tables are probed only when the
 * FEN differs from the one last looked up, so whatever changes their files clears that FEN first.
 */
#include "analysis/CAnalysisPanel.h"

#include "analysis/CPreviewBoard.h"
#include "view/CEvaluationGraph.h"
#include "core/ChessValues.h"
#include "core/PieceCode.h"
#include "engine/AnalysisRowText.h"
#include "engine/EngineAnalysis.h"
#include "engine/EngineCommands.h"
#include "engine/EnginePair.h"
#include "notation/EvalComment.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace quendric {

namespace {

// Makes an empty, read-only table with one column for each heading. It has no parent yet: the
// layout it is put into gives it one.
QTableWidget* MakeTable(const QStringList& columns, const QString& name) {
    auto* table = new QTableWidget(0, columns.size());
    table->setHorizontalHeaderLabels(columns);
    table->setAccessibleName(name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->setVisible(false);
    // Row height follows the font, with 6 pixels to spare. BuildSideSection reads this same
    // default size to work out the fixed height of an engine's table.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // The figures take what they need; the last column (the line) has the rest, its whole text
    // in the tooltip.
    QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column + 1 < columns.size(); ++column) header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(columns.size() - 1, QHeaderView::Stretch);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    return table;
}

// Sets a cell's text, making the item only once: a redraw must not rebuild the table.
void SetCell(QTableWidget* table, int row, int column, const QString& text) {
    // The row must already be within the table's row count, so callers grow the table first. A
    // cell never filled has no item and gives null here.
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    // Text that stays the same is not set again, which spares the table a change signal and a
    // repaint for each unchanged figure.
    if (item->text() != text) item->setText(text);
}

QString SideName(int color) { return color == kWhite ? QStringLiteral("White") : QStringLiteral("Black"); }

}  // namespace

// Builds the sections from top to bottom, then listens to the engines and draws once. The engines
// and the board are kept by reference and must outlive the panel.
CAnalysisPanel::CAnalysisPanel(EnginePair& engines, AnalysisBoardPort& board, QWidget* parent)
    : QWidget(parent), m_engines(engines), m_board(board) {
    setAccessibleName(QStringLiteral("Analysis"));
    m_redrawTimer.setSingleShot(true);
    m_redrawTimer.setInterval(kRedrawMs);
    connect(&m_redrawTimer, &QTimer::timeout, this, &CAnalysisPanel::Redraw);

    auto* layout = new QVBoxLayout(this);
    auto* viewRow = new QHBoxLayout;
    auto* viewLabel = new QLabel(QStringLiteral("&Score from:"));
    m_scoreView = new QComboBox;
    m_scoreView->addItem(QStringLiteral("White"));
    m_scoreView->addItem(QStringLiteral("Side to move"));
    viewLabel->setBuddy(m_scoreView);
    // Connected only after the items are in: adding the first one moves the index from -1 to 0,
    // and a Redraw at that moment would reach for sections not yet built.
    connect(m_scoreView, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Redraw(); });
    // Unlike currentIndexChanged, activated comes only from the user's own choice, so SetScoreView
    // redraws the panel without announcing a choice to be saved.
    connect(m_scoreView, qOverload<int>(&QComboBox::activated), this, [this] { emit scoreViewChosen(CurrentScoreView()); });
    viewRow->addWidget(viewLabel);
    viewRow->addWidget(m_scoreView);
    viewRow->addStretch();
    layout->addLayout(viewRow);
    layout->addWidget(BuildSideSection(kWhite));
    layout->addWidget(BuildSideSection(kBlack));

    m_previewLine = new QLabel;
    m_previewLine->setWordWrap(true);
    m_previewLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_preview = new CPreviewBoard;
    layout->addWidget(m_previewLine);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    // Both stay hidden, taking no room in the layout, until ShowPreview has a position to show.
    m_previewLine->hide();
    m_preview->hide();

    layout->addWidget(BuildGraphSection());
    layout->addWidget(BuildBookSection());
    layout->addWidget(BuildTablebaseSection());
    layout->addStretch();

    // The listener holds a bare this, so it must be taken off the engines before the panel is
    // destroyed; AnalysisAdapter's destructor does so.
    engines.SetAnalysisListener([this](int) { ScheduleRedraw(); });
    // Comes last because it touches the widgets of every section.
    Redraw();
}

// Fills the SideSection of color and returns its box for the layout. The section's pointers only
// refer to the widgets; Qt's parent and child tree owns them.
QGroupBox* CAnalysisPanel::BuildSideSection(int color) {
    SideSection& section = Section(color);
    section.box = new QGroupBox(SideName(color) + QStringLiteral(" engine"));
    auto* layout = new QVBoxLayout(section.box);
    section.header = new QLabel;
    section.header->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* countRow = new QHBoxLayout;
    auto* countLabel = new QLabel(color == kWhite ? QStringLiteral("&Lines (White):") : QStringLiteral("L&ines (Black):"));
    section.lineCount = new QSpinBox;
    section.lineCount->setRange(1, EngineAnalysis::kMaxLines);
    section.lineCount->setToolTip(QStringLiteral("How many lines the engine thinks of at once (UCI engines with a MultiPV option)"));
    countLabel->setBuddy(section.lineCount);
    // Connected after setRange, which itself lifts the value from 0 to 1, so building the panel
    // sends no line count to the engine. Later changes go to the engine side and to its stored
    // analysis alike, and the redraw waits for the timer.
    connect(section.lineCount, qOverload<int>(&QSpinBox::valueChanged), this, [this, color](int count) {
        m_engines.Side(color).SetLineCount(count);
        m_engines.Analysis(color).KeepLines(count);
        ScheduleRedraw();
    });
    countRow->addWidget(section.header, 1);
    countRow->addWidget(countLabel);
    countRow->addWidget(section.lineCount);
    layout->addLayout(countRow);
    section.table = MakeTable({QStringLiteral("Depth"), QStringLiteral("Score"), QStringLiteral("Time"),
                               QStringLiteral("Nodes"), QStringLiteral("Line")},
                              SideName(color) + QStringLiteral(" engine lines"));
    // Room for the five lines an engine may show, and no more.
    section.table->setFixedHeight(section.table->horizontalHeader()->sizeHint().height() +
                                  EngineAnalysis::kMaxLines * section.table->verticalHeader()->defaultSectionSize() +
                                  section.table->horizontalScrollBar()->sizeHint().height() + 2 * section.table->frameWidth());
    connect(section.table, &QTableWidget::cellDoubleClicked, this,
            [this, color](int row, int) { ActivateLine(color, row); });
    // The keyboard's Enter does what a double-click does.
    connect(section.table, &QTableWidget::cellActivated, this, [this, color](int row, int) { ActivateLine(color, row); });
    layout->addWidget(section.table);
    return section.box;
}

QGroupBox* CAnalysisPanel::BuildBookSection() {
    auto* box = new QGroupBox(QStringLiteral("Book"));
    auto* layout = new QVBoxLayout(box);
    m_bookStatus = new QLabel(QStringLiteral("No book"));
    m_bookStatus->setWordWrap(true);
    m_bookTable = MakeTable({QStringLiteral("Move"), QStringLiteral("Weight"), QStringLiteral("%")},
                            QStringLiteral("Book moves"));
    m_bookTable->setMaximumHeight(140);
    layout->addWidget(m_bookStatus);
    layout->addWidget(m_bookTable);
    return box;
}

QGroupBox* CAnalysisPanel::BuildTablebaseSection() {
    auto* box = new QGroupBox(QStringLiteral("Endgame tables"));
    auto* layout = new QVBoxLayout(box);
    m_tablebaseText = new QLabel(QStringLiteral("No endgame tables"));
    m_tablebaseText->setWordWrap(true);
    m_tablebaseText->setAccessibleName(QStringLiteral("Endgame tables"));
    layout->addWidget(m_tablebaseText);
    return box;
}

// A click on the graph gives a half-move index that goes to the board port unchanged; RedrawGraph
// gives the graph its scores by the same index.
QGroupBox* CAnalysisPanel::BuildGraphSection() {
    auto* box = new QGroupBox(QStringLiteral("Evaluation"));
    auto* layout = new QVBoxLayout(box);
    m_graph = new CEvaluationGraph;
    connect(m_graph, &CEvaluationGraph::moveClicked, this, [this](int index) { m_board.GoToMove(index); });
    layout->addWidget(m_graph);
    return box;
}

void CAnalysisPanel::ScheduleRedraw() {
    // A running timer is left alone. Starting it again at each change would put the redraw off for
    // as long as an engine writes faster than the interval: changes at 0, 40 and 80 ms give one
    // redraw at about 100 ms.
    if (!m_redrawTimer.isActive()) m_redrawTimer.start();
}

// Index 0 is White and 1 is the side to move, in the order the constructor adds the items;
// CurrentScoreView reads them back the same way. A changed index redraws at once, without the
// timer.
void CAnalysisPanel::SetScoreView(ScoreView view) { m_scoreView->setCurrentIndex(view == ScoreView::White ? 0 : 1); }

ScoreView CAnalysisPanel::CurrentScoreView() const {
    return m_scoreView->currentIndex() == 0 ? ScoreView::White : ScoreView::SideToMove;
}

void CAnalysisPanel::Redraw() {
    // A direct call also settles a redraw already waiting, which would only draw the same state
    // again.
    m_redrawTimer.stop();
    ++m_redraws;
    const std::string fen = m_board.CurrentFen();
    RedrawSide(kWhite, fen);
    RedrawSide(kBlack, fen);
    RedrawGraph();
    // Engine output redraws the panel many times for one position, but the book and tables answer
    // the same until the FEN changes or a setter clears m_lookedUpFen.
    if (fen != m_lookedUpFen) {
        m_lookedUpFen = fen;
        const std::optional<Position> position = ReadFen(fen);
        // A FEN that cannot be read is looked up as a default Position, so the results of the
        // position before it do not stay on show.
        RedrawBook(position ? *position : Position());
        RedrawTablebases(position ? *position : Position());
    }
    emit redrawn();
}

// Redraws one engine's box, header and table, and rebuilds section.lines in step with the table:
// entry n belongs to row n, which ActivateLine relies on.
void CAnalysisPanel::RedrawSide(int color, const std::string& fen) {
    SideSection& section = Section(color);
    const EngineSide& side = m_engines.Side(color);
    const bool inUse = m_board.IsEngineSide(color) && side.IsReading();
    section.box->setVisible(inUse);
    // The enabled state is more than looks: further down it decides whether the spin box's value
    // limits the rows.
    section.lineCount->setEnabled(inUse && side.OffersLineCount());
    const EngineAnalysis& analysis = m_engines.Analysis(color);
    std::string name = side.State().m_strName;
    if (name.empty()) name = SideName(color).toStdString() + " engine";
    section.header->setText(QString::fromStdString(EngineHeaderText(name, analysis.Status())));

    // Rows of another position than the board's are the thinking of a position left behind.
    const bool current = !analysis.Fen().empty() && PositionKey(analysis.Fen()) == PositionKey(fen);
    // Stays empty when the analysis is of another position or its FEN cannot be read. Then no
    // score is remembered, no row is written, and the table ends up with none.
    const std::optional<Position> searched = current ? ReadFen(analysis.Fen()) : std::nullopt;
    section.lines.clear();
    int row = 0;
    if (searched) RememberAnalysedScore(analysis, *searched);
    if (searched) {
        // An engine that offers no choice shows every line it sends.
        const int wanted = section.lineCount->isEnabled() ? section.lineCount->value() : EngineAnalysis::kMaxLines;
        for (const auto& [number, line] : analysis.Rows()) {
            // Stopping here counts on the rows coming in ascending order of their number.
            if (number > wanted) break;
            AnalysisRowText text = RowText(line, *searched, CurrentScoreView());
            if (row >= section.table->rowCount()) section.table->setRowCount(row + 1);
            SetCell(section.table, row, 0, QString::fromStdString(text.depth));
            SetCell(section.table, row, 1, QString::fromStdString(text.score));
            SetCell(section.table, row, 2, QString::fromStdString(text.time));
            SetCell(section.table, row, 3, QString::fromStdString(text.nodes));
            SetCell(section.table, row, 4, QString::fromStdString(text.line.text));
            section.table->item(row, 4)->setToolTip(QString::fromStdString(text.line.text));
            // Must follow the cell and tooltip above, which still read text.line before it is
            // moved away.
            section.lines.push_back(std::move(text.line));
            ++row;
        }
    }
    // Cuts off rows left from a longer earlier drawing: after five lines, a redraw with two leaves
    // two.
    section.table->setRowCount(row);
}

void CAnalysisPanel::ActivateLine(int color, int row) {
    const SideSection& section = Section(color);
    // The table can hold fewer lines by the time a click arrives, so the row is checked against
    // the lines now kept.
    if (row < 0 || row >= static_cast<int>(section.lines.size())) return;
    // Refers into section.lines, which RedrawSide clears, so the panel must not be redrawn while
    // line is in use.
    const SanLine& line = section.lines[static_cast<std::size_t>(row)];
    if (line.moveCount == 0) return;
    const std::optional<Position> board = ReadFen(m_board.CurrentFen());
    const Color sideColor = color == kWhite ? Color::White : Color::Black;
    // The side to move is read from the board as it is now, since the line may have been drawn up
    // to one timer interval ago.
    const bool userTurn = board && board->SideToMove() == sideColor && m_board.UserMayMove(color);
    if (userTurn) {
        m_board.PlayUserMove(line.firstMove);
        return;
    }
    ShowPreview(line.end, line.text);
    // Sent here and not in ShowPreview, so that putting back a saved preview does not count as a
    // new choice.
    emit previewShown(ToFen(line.end), line.text);
}

void CAnalysisPanel::ShowPreview(const Position& position, const std::string& line) {
    m_preview->SetPosition(position);
    m_previewLine->setText(QString::fromStdString(line));
    m_previewLine->show();
    m_preview->show();
}

namespace {

// Centipawns become pawns, so 35 gives 0.35 and -120 gives -1.2. A mate lies beyond any score as
// an infinity with the sign of its value; a mate value of 0 counts as positive.
double PawnsOf(const MoveEvaluation& evaluation) {
    if (evaluation.kind == MoveEvaluation::Kind::Mate)
        return evaluation.value >= 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return evaluation.value / 100.0;
}

}  // namespace

void CAnalysisPanel::RememberAnalysedScore(const EngineAnalysis& analysis, const Position& searched) {
    const auto best = analysis.Rows().find(1);
    if (best == analysis.Rows().end()) return;
    const std::optional<MoveEvaluation> evaluation = EvaluationOf(best->second, searched.SideToMove());
    if (!evaluation) return;
    m_analysedScores[m_board.HistoryIndex()] = {PositionKey(analysis.Fen()), PawnsOf(*evaluation)};
}

// Drops outdated scores, then gives the graph one optional value for each recorded move. With 10
// moves, entries 0 to 9 survive the first erase and later ones go.
void CAnalysisPanel::RedrawGraph() {
    const std::vector<std::string> comments = m_board.MoveComments();
    const int count = static_cast<int>(comments.size());
    const int current = m_board.HistoryIndex();
    // Scores of moves no longer recorded, or of another position at the board's move, go.
    m_analysedScores.erase(m_analysedScores.upper_bound(count - 1), m_analysedScores.end());
    // Only the entry at the board's own move can be checked, because that is the one position
    // known here; the others wait until the board reaches them.
    const auto here = m_analysedScores.find(current);
    if (here != m_analysedScores.end() && here->second.positionKey != PositionKey(m_board.CurrentFen()))
        m_analysedScores.erase(here);
    std::vector<std::optional<double>> scores(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // An evaluation in the move's comment wins over a remembered one. A move with neither
        // keeps an empty value, which differs from a score of 0.
        if (const std::optional<MoveEvaluation> kept = ReadEvaluationComment(comments[static_cast<std::size_t>(i)])) {
            scores[static_cast<std::size_t>(i)] = PawnsOf(*kept);
        } else if (const auto analysed = m_analysedScores.find(i); analysed != m_analysedScores.end()) {
            scores[static_cast<std::size_t>(i)] = analysed->second.pawns;
        }
    }
    m_graph->SetScores(std::move(scores));
    m_graph->SetCurrentMove(current);
}

bool CAnalysisPanel::SetBookFile(const std::string& path) {
    // Makes the next redraw probe the book again even though the board has not moved.
    m_lookedUpFen.clear();
    bool opened = true;
    if (path.empty()) {
        m_book = PolyglotBook();
        m_bookStatus->setText(QStringLiteral("No book"));
    } else if (m_book.Open(path)) {
        m_bookStatus->setText(QString::fromStdString(m_book.Warning().empty() ? path : path + ": " + m_book.Warning()));
    } else {
        m_bookStatus->setText(QString::fromStdString(m_book.Error()));
        opened = false;
    }
    ScheduleRedraw();
    return opened;
}

// Setting the row count first gives SetCell its rows and removes old ones, so a position without
// book moves empties the table. The position is also what turns each move into SAN.
void CAnalysisPanel::RedrawBook(const Position& position) {
    std::vector<BookMove> moves;
    if (m_book.IsOpen()) moves = m_book.Probe(position);
    m_bookTable->setRowCount(static_cast<int>(moves.size()));
    for (int row = 0; row < static_cast<int>(moves.size()); ++row) {
        const BookMove& move = moves[static_cast<std::size_t>(row)];
        SetCell(m_bookTable, row, 0, QString::fromStdString(ToSan(position, move.move)));
        SetCell(m_bookTable, row, 1, QString::number(move.weight));
        SetCell(m_bookTable, row, 2, QString::number(move.percent, 'f', 1));
    }
}

void CAnalysisPanel::SetTablebaseFolders(const std::string& syzygy, const std::string& gaviota) {
    m_lookedUpFen.clear();
    // Problems gather one to a line, so those of the folders set before must go first.
    m_tablebaseProblems.clear();
    // A folder no longer named closes its tables; one that cannot be used says why.
    if (syzygy.empty()) m_tablebases.CloseSyzygy();
    else if (!m_tablebases.OpenSyzygy(syzygy)) m_tablebaseProblems += "Syzygy: " + m_tablebases.Syzygy().Error() + "\n";
    if (gaviota.empty()) m_tablebases.CloseGaviota();
    else if (!m_tablebases.OpenGaviota(gaviota)) m_tablebaseProblems += "Gaviota: " + m_tablebases.Gaviota().Error() + "\n";
    ScheduleRedraw();
}

// Problems come first, then what the open tables say: if Syzygy failed and Gaviota is open, both
// the complaint and Gaviota's result appear. The plain "No endgame tables" is left for when there
// is neither.
void CAnalysisPanel::RedrawTablebases(const Position& position) {
    std::string text = m_tablebaseProblems;
    if (m_tablebases.Syzygy().IsOpen() || m_tablebases.Gaviota().IsOpen()) text += TablebasePanelText(m_tablebases.Probe(position));
    else if (text.empty()) text = "No endgame tables";
    while (!text.empty() && text.back() == '\n') text.pop_back();
    m_tablebaseText->setText(QString::fromStdString(text));
}

}  // namespace quendric
