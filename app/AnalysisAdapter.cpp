/*
 * Stands between the analysis panel and the session: it answers the panel's questions about the
 * game, feeds it the settings, and picks book moves for the engines. Settings applied before the
 * panel exists are stored, and MakePanel hands them over when Panel is first called. The user's
 * choices travel back through the panel's signals into the stored values and the remember
 * callback. The FEN and engine sides come from the engine pair's game, while comments, history and
 * moves go through the view's game.
 */
#include "app/AnalysisAdapter.h"

#include "analysis/CAnalysisPanel.h"
#include "app/settings/SettingsFile.h"
#include "engine/CEngines.h"
#include "notation/MoveTextPlayer.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"
#include "view/CQuendricView.h"

#include <QObject>

#include <filesystem>
#include <numeric>

namespace quendric {

namespace {

std::string IfPresent(const char* path) {
    // With an error_code, exists reports failure instead of throwing, so a path that cannot be
    // examined counts as absent.
    std::error_code error;
    return std::filesystem::exists(path, error) ? std::string(path) : std::string();
}

// A line as long as the settings file keeps a value: cut after a whole move, with "..." to say so.
std::string ShortenedToKeep(const std::string& line) {
    constexpr std::size_t kLongest = SettingsFile::kValueLimit;
    if (line.size() <= kLongest) return line;
    // The four characters kept back are for " ...". With a limit of 20, the search starts at index
    // 16; a space there leaves 16 characters, and the ending makes exactly 20. Without a usable
    // space the text is cut at that length.
    const std::size_t space = line.rfind(' ', kLongest - 4);
    return line.substr(0, space == std::string::npos || space == 0 ? kLongest - 4 : space) + " ...";
}

}  // namespace

std::string AnalysisAdapter::DefaultBookFile() { return IfPresent("/usr/share/games/gnuchess/book.bin"); }

std::string AnalysisAdapter::DefaultGaviotaFolder() { return IfPresent("/usr/share/gaviotatb/gtb4"); }

AnalysisAdapter::AnalysisAdapter(CQuendricView& view, CEngines& engines) : m_view(view), m_engines(engines) {}

CAnalysisPanel* AnalysisAdapter::Panel() {
    // The pointer is also null once a parent widget has deleted the panel, and then a new one is
    // made from the stored values.
    if (m_panel.isNull()) MakePanel();
    return m_panel;
}

void AnalysisAdapter::MakePanel() {
    m_panel = new CAnalysisPanel(m_engines.Pair(), *this);
    QObject::connect(&m_view, &CQuendricView::redrawn, m_panel, &CAnalysisPanel::ScheduleRedraw);
    m_panel->SetScoreView(m_scoreFrom == 1 ? ScoreView::SideToMove : ScoreView::White);
    // A preview whose position cannot be read (a file edited by hand) is not shown.
    if (const std::optional<Position> preview = ReadFen(m_previewPosition))
        m_panel->ShowPreview(*preview, m_previewLine);
    RememberPanelChoices();
    // Before the first ApplySettings there are no paths to open; that call passes them on itself,
    // as it finds the panel made.
    if (!m_applied) return;
    m_panel->SetBookFile(m_bookFile);
    m_panel->SetTablebaseFolders(m_syzygyFolder, m_gaviotaFolder);
}

void AnalysisAdapter::RememberPanelChoices() {
    // With the panel as context object, the connection ends with the panel. The destructor deletes
    // the panel, so these lambdas never outlive the adapter they capture.
    QObject::connect(m_panel, &CAnalysisPanel::scoreViewChosen, m_panel, [this](ScoreView view) {
        m_scoreFrom = view == ScoreView::SideToMove ? 1 : 0;
        if (m_remember) m_remember([scoreFrom = m_scoreFrom](Settings& values) { values.scoreFrom = scoreFrom; });
    });
    QObject::connect(m_panel, &CAnalysisPanel::previewShown, m_panel, [this](const std::string& fen, const std::string& line) {
        m_previewPosition = fen;
        // Only the stored text is shortened; the panel goes on showing the whole line.
        m_previewLine = ShortenedToKeep(line);
        if (m_remember)
            m_remember([fen, kept = m_previewLine](Settings& values) {
                values.previewPosition = fen;
                values.previewLine = kept;
            });
    });
}

AnalysisAdapter::~AnalysisAdapter() {
    // The listener captures the panel, so it is taken off before the panel is deleted. Deleting a
    // null pointer, when the dock has already destroyed the panel, does nothing.
    m_engines.Pair().SetAnalysisListener({});
    delete m_panel.data();
}

// The new values are compared with the stored ones before those are overwritten. Until m_applied
// is set everything counts as changed, so even empty paths reach a panel already made.
void AnalysisAdapter::ApplySettings(const Settings& values) {
    const std::string book = values.bookFile.empty() ? DefaultBookFile() : values.bookFile;
    const std::string gaviota = values.gaviotaFolder.empty() ? DefaultGaviotaFolder() : values.gaviotaFolder;
    if (!m_applied || book != m_bookFile) {
        if (m_panel) m_panel->SetBookFile(book);
        // Starts from a fresh book, so an empty path leaves nothing of the former one.
        m_engineBook = PolyglotBook();
        if (!book.empty()) m_engineBook.Open(book);
    }
    m_engines.Pair().SetBook([this](const std::string& fen) { return EngineBookMove(fen); }, values.bookMoves);
    if (m_panel && (!m_applied || values.syzygyFolder != m_syzygyFolder || gaviota != m_gaviotaFolder))
        m_panel->SetTablebaseFolders(values.syzygyFolder, gaviota);
    m_bookFile = book;
    m_syzygyFolder = values.syzygyFolder;
    m_gaviotaFolder = gaviota;
    // Taken once only: afterwards the panel's own signals keep these three up to date, and later
    // settings must not undo the user's choice.
    if (!m_applied) {
        m_scoreFrom = values.scoreFrom;
        m_previewPosition = values.previewPosition;
        m_previewLine = values.previewLine;
    }
    m_applied = true;
}

// Draws a move at random in proportion to its weight: weights 3 and 1 give the first move three
// times in four. A zero weight beside a positive one is never drawn.
std::optional<std::string> AnalysisAdapter::EngineBookMove(const std::string& fen) {
    if (!m_engineBook.IsOpen()) return std::nullopt;
    const std::optional<Position> position = ReadFen(fen);
    if (!position) return std::nullopt;
    const std::vector<BookMove> moves = m_engineBook.Probe(*position);
    std::vector<double> weights;
    for (const BookMove& move : moves) weights.push_back(move.weight);
    // Must come before the draw, whose result is used as an index into moves.
    if (moves.empty()) return std::nullopt;
    // All weights zero: the book lists the moves without preferring one.
    std::discrete_distribution<std::size_t> pick =
        std::accumulate(weights.begin(), weights.end(), 0.0) > 0 ? std::discrete_distribution<std::size_t>(weights.begin(), weights.end())
                                                                   : std::discrete_distribution<std::size_t>(moves.size(), 0, 1, [](double) { return 1.0; });
    return ToCoordinate(moves[pick(m_random)].move);
}

std::string AnalysisAdapter::CurrentFen() const { return m_engines.Pair().Game().CurrentFen(); }

bool AnalysisAdapter::IsEngineSide(int color) const { return m_engines.Pair().Game().IsEngineSide(color); }

bool AnalysisAdapter::UserMayMove(int color) const {
    const EngineGamePort& game = m_engines.Pair().Game();
    return game.SideToMove() == color && game.TurnValue() == color && !m_engines.Pair().Side(color).Plays() &&
           !game.ObserverMode() && !game.IsGameOver();
}

void AnalysisAdapter::PlayUserMove(const std::string& text) { EnterMove(m_view.Game(), text); }

std::vector<std::string> AnalysisAdapter::MoveComments() const {
    const ChessGame& game = m_view.Game();
    std::vector<std::string> comments;
    comments.reserve(static_cast<std::size_t>(game.RecordedMoves()));
    // Entry i belongs to half-move i, the numbering HistoryIndex uses, so the panel can match
    // comments with its analysed scores.
    for (int i = 0; i < game.RecordedMoves(); ++i) comments.push_back(game.Record(i).comment);
    return comments;
}

int AnalysisAdapter::HistoryIndex() const { return m_view.Game().HistoryIndex(); }

void AnalysisAdapter::GoToMove(int index) {
    // As Undo and Redo: only while the board is open to moves.
    ChessGame& game = m_view.Game();
    // The game counts moves played, the panel half-moves from 0: index -1 becomes 0, the start,
    // and index 0 becomes 1, the position after the first half-move.
    if (game.IsEditing()) game.GoToMove(index + 1);
}

}  // namespace quendric
