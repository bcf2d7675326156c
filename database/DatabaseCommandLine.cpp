/*
 * Carries out the import, export, search and tree commands on a game database and turns each
 * outcome into a process exit status. RunDatabaseCommandLine parses the arguments, opens the
 * database and hands both to one Run function. Export and search share Select, which combines the
 * game filter with an optional position search, and WriteGames, which puts the chosen games in a
 * PGN file; tree goes to the position index directly. Results go to `out`, failures to `err` with
 * status 1, and bad options give status 2. An interrupt is noticed by polling Interrupted, so long
 * loops and callbacks have to ask it.
 */
#include "database/DatabaseCommandLine.h"

#include <cstdio>
#include <iomanip>
#include <ostream>
#include <sstream>

#include <unistd.h>

#include "database/DatabaseCommandOptions.h"
#include "database/GameExport.h"
#include "database/GameImporter.h"
#include "database/PgnOutputFile.h"
#include "database/PositionSearch.h"
#include "games/InterruptSignals.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

namespace quendric {

namespace {

bool Interrupted() { return InterruptSignals::Received() != 0; }

// Returns the failure status itself, so a caller can report and leave in one `return Failed(...)`.
int Failed(std::ostream& err, const std::string& message) {
    err << "quendric: " << message << "\n";
    return 1;
}

// A line that rewrites itself on a terminal; nothing elsewhere.
class ProgressLine {
public:
    // With stderr redirected to a file or pipe, Show prints nothing, which keeps the control codes
    // out of logs.
    ProgressLine() : m_terminal(::isatty(STDERR_FILENO) == 1) {}
    void Show(const std::string& text) {
        if (!m_terminal) return;
        // The carriage return goes back to the start of the line and the escape code erases what
        // is left of a longer earlier text.
        std::fprintf(stderr, "\r%s\033[K", text.c_str());
        m_shown = true;
    }
    // Must run before other messages are printed, or they would continue on the progress text. It
    // adds a newline only if something was shown, so a second call does nothing.
    void End() {
        if (m_shown) std::fputc('\n', stderr);
        m_shown = false;
    }

private:
    bool m_terminal;
    bool m_shown = false;
};

int RunImport(GameDatabase& db, const DatabaseCommandOptions& o, std::ostream& out, std::ostream& err) {
    ProgressLine progress;
    ImportOptions options;
    options.skipDuplicates = o.skipDuplicates;
    options.cancelled = Interrupted;
    options.progress = [&](const ImportProgress& p) {
        // An empty file counts as 0% rather than dividing by zero. The 100.0 makes the sum
        // floating point: 512 of 2048 bytes gives 25.
        const int percent = p.fileSize > 0 ? static_cast<int>(100.0 * p.fileBytesRead / p.fileSize) : 0;
        progress.Show("Importing " + p.file + ": " + std::to_string(percent) + "%, " + std::to_string(p.games) + " games");
    };
    const ImportReport report = ImportGameFiles(db, o.names, options);
    progress.End();
    for (const std::string& problem : report.problems) err << problem << "\n";
    // The report may list fewer problems than there were unreadable games; with 120 unreadable and
    // 100 listed this prints "... and 20 more".
    if (report.unreadable > static_cast<std::int64_t>(report.problems.size()))
        err << "... and " << report.unreadable - static_cast<std::int64_t>(report.problems.size()) << " more\n";
    std::string error;
    // Only whether the index opens matters here. A failure is held back until the summary is out,
    // and an interrupt or an import error is reported ahead of it.
    const bool indexed = PositionIndex::Open(db, error) != nullptr;
    out << report.imported << " games imported";
    if (report.duplicates > 0) out << ", " << report.duplicates << " duplicates skipped";
    if (report.unreadable > 0) out << ", " << report.unreadable << " not read";
    out << "; " << db.GameCount() << " in " << db.Path() << "\n";
    if (report.cancelled) {
        out << "Interrupted: the games imported before it are kept\n";
        return InterruptSignals::ExitStatus();
    }
    if (!report.error.empty()) return Failed(err, report.error + " (the games imported before it are kept)");
    if (!indexed) return Failed(err, error);
    return 0;
}

// The games that pass the filter, or all; none when the filter fails.
std::optional<std::vector<std::int64_t>> FilteredIds(const GameDatabase& db, const GameFilter& filter, std::string& error) {
    return SelectGames(db, filter, GameColumn::Id, &error);
}

// A null `ids` means no filter was given, so every game is searched; a pointer to an empty list
// means the filter matched nothing. Callers must keep the two apart. Without a position the query
// is for the starting position.
PositionQuery QueryOf(const DatabaseCommandOptions& o, const std::vector<std::int64_t>* ids) {
    PositionQuery query;
    query.position = o.position.value_or(Position::Start());
    query.inVariations = o.variations;
    if (ids != nullptr) {
        query.allowed = IdSet(*ids);
        // An empty set means every game to the search; a filter that passes none passes none.
        if (query.allowed.empty()) query.allowed.assign(1, false);
    }
    return query;
}

// With a position the two lists run in parallel: matches[i] belongs to the game ids[i].
struct Selection {
    std::vector<std::int64_t> ids;
    std::vector<PositionMatch> matches;  // with a position, the matches of ids
};

std::optional<Selection> Select(const GameDatabase& db, const DatabaseCommandOptions& o, std::string& error) {
    Selection selection;
    std::optional<std::vector<std::int64_t>> ids;
    // Without a position the filter runs even when empty, since it is then the only source of ids;
    // that is why `*ids` can be read below. With a position and no filter, `ids` stays unset and
    // the search covers all games.
    if (!o.filter.Empty() || !o.position) {
        ids = FilteredIds(db, o.filter, error);
        if (!ids) return std::nullopt;
    }
    if (!o.position) {
        selection.ids = std::move(*ids);
        return selection;
    }
    const auto index = PositionIndex::Open(db, error);
    if (!index) return std::nullopt;
    std::atomic<bool> cancel{false};
    SearchControl control;
    control.cancel = &cancel;
    // The search's progress callback doubles as the interrupt poll: it copies the signal state
    // into the flag that `control.cancel` points to.
    control.progress = [&](double) { cancel = Interrupted(); };
    selection.matches = SearchPosition(db, *index, QueryOf(o, ids ? &*ids : nullptr), control).matches;
    for (const PositionMatch& m : selection.matches) selection.ids.push_back(m.gameId);
    return selection;
}

// Finish is reached only after every game has been read and written; an interrupt or an error
// returns before it, with the reason in `error`.
bool WriteGames(const GameDatabase& db, const std::vector<std::int64_t>& ids, const std::string& path, std::string& error) {
    PgnOutputFile file;
    if (!file.Open(path, error)) return false;
    for (std::int64_t id : ids) {
        if (Interrupted()) {
            error = "interrupted: " + path + " is not written";
            return false;
        }
        const std::optional<StoredGame> game = db.ReadGame(id, &error);
        if (!game) return false;
        if (!file.Write(WriteGamePgn(game->tags, game->tree) + "\r\n", error)) return false;
    }
    return file.Finish(error);
}

int RunExport(GameDatabase& db, const DatabaseCommandOptions& o, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Selection> selection = Select(db, o, error);
    if (!selection) return Failed(err, error);
    if (!WriteGames(db, selection->ids, o.names[0], error)) return Failed(err, error);
    out << selection->ids.size() << " games written to " << o.names[0] << "\n";
    // A signal that arrives after the last check in WriteGames still sets the exit status, though
    // the file is complete.
    return Interrupted() ? InterruptSignals::ExitStatus() : 0;
}

int RunSearch(GameDatabase& db, const DatabaseCommandOptions& o, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Selection> selection = Select(db, o, error);
    if (!selection) return Failed(err, error);
    out << selection->ids.size() << " games\n";
    for (std::size_t i = 0; i < selection->ids.size(); ++i) {
        const std::optional<GameRow> row = db.ReadRow(selection->ids[i]);
        // A game whose row can't be read is left out of the listing but still counted in the total
        // above. Looping by index keeps `matches` in step despite the skip.
        if (!row) continue;
        out << row->id;
        if (o.position) {
            const PositionMatch& m = selection->matches[i];
            out << "\tply " << m.ply << "\t" << (m.next ? ToSan(*o.position, *m.next) : "-")
                << (m.inVariation ? "\t(variation)" : "");
        }
        out << "\t" << row->white << " - " << row->black << "\t" << row->result << "\t" << row->date << "\t"
            << row->event << "\n";
    }
    if (!o.pgnOut.empty() && !WriteGames(db, selection->ids, o.pgnOut, error)) return Failed(err, error);
    return Interrupted() ? InterruptSignals::ExitStatus() : 0;
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without the cast.
        if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// One decimal, so 1 of 3 gives "33.3%"; a whole of zero gives "0.0%" instead of a division by
// zero.
std::string Percent(std::int64_t part, std::int64_t whole) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << (whole > 0 ? 100.0 * part / whole : 0.0) << "%";
    return text.str();
}

// Gives raw counts where the table gives percentages, and writes a zero rating or year as a number
// where the table shows "-".
void PrintTreeJson(const Position& pos, const ExplorerTable& table, std::ostream& out) {
    out << "{\"fen\": " << JsonString(ToFen(pos)) << ", \"games\": " << table.games << ", \"moves\": [";
    for (std::size_t i = 0; i < table.moves.size(); ++i) {
        const ExplorerMove& m = table.moves[i];
        out << (i ? ", " : "") << "{\"san\": " << JsonString(m.san) << ", \"uci\": " << JsonString(ToCoordinate(m.move))
            << ", \"games\": " << m.games << ", \"whiteWins\": " << m.whiteWins << ", \"draws\": " << m.draws
            << ", \"blackWins\": " << m.blackWins << ", \"averageElo\": " << m.averageElo
            << ", \"firstYear\": " << m.firstYear << ", \"lastYear\": " << m.lastYear << "}";
    }
    out << "]}\n";
}

void PrintTreeTable(const ExplorerTable& table, std::ostream& out) {
    out << table.games << " games\n";
    // A width applies to the next item only, so it is repeated for each column, while left and
    // right stay in force until changed. The widths here must match those of the rows below.
    out << std::left << std::setw(8) << "Move" << std::right << std::setw(10) << "Games" << std::setw(8) << "White"
        << std::setw(8) << "Draw" << std::setw(8) << "Black" << std::setw(7) << "Elo" << "  Years\n";
    for (const ExplorerMove& m : table.moves) {
        out << std::left << std::setw(8) << m.san << std::right << std::setw(10) << m.games << std::setw(8)
            << Percent(m.whiteWins, m.games) << std::setw(8) << Percent(m.draws, m.games) << std::setw(8)
            << Percent(m.blackWins, m.games) << std::setw(7) << (m.averageElo > 0 ? std::to_string(m.averageElo) : "-")
            << "  " << (m.firstYear > 0 ? std::to_string(m.firstYear) + "-" + std::to_string(m.lastYear) : "-") << "\n";
    }
}

int RunTree(GameDatabase& db, const DatabaseCommandOptions& o, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<std::vector<std::int64_t>> ids;
    // The filter runs only when one is given; `ids` left unset then tells QueryOf to allow all
    // games.
    if (!o.filter.Empty() && !(ids = FilteredIds(db, o.filter, error))) return Failed(err, error);
    const auto index = PositionIndex::Open(db, error);
    if (!index) return Failed(err, error);
    const PositionQuery query = QueryOf(o, ids ? &*ids : nullptr);
    const ExplorerTable table = ExplorePosition(*index, query);
    // Uses the query's position, not the option's, because the option may be unset and the query
    // then holds the starting position.
    if (o.json) PrintTreeJson(query.position, table, out);
    else PrintTreeTable(table, out);
    return 0;
}

}  // namespace

// A new command needs its word here and a branch in RunDatabaseCommandLine, which runs the tree
// for anything it doesn't match.
bool IsDatabaseCommand(const std::string& word) {
    return word == "--db-import" || word == "--db-export" || word == "--db-search" || word == "--db-tree";
}

int RunDatabaseCommandLine(const std::string& command, const std::vector<std::string>& arguments, std::ostream& out,
                           std::ostream& err) {
    std::string error;
    const std::optional<DatabaseCommandOptions> options = ReadDatabaseOptions(command, arguments, error);
    if (!options) {
        err << "quendric: " << error << "\n";
        return 2;
    }
    // Lives until the function returns, so it spans both opening the database and running the
    // command.
    const InterruptSignals signals;
    // Only import may create the database; for the others a mistyped path is an error, not a new
    // empty database.
    const auto mode = command == "--db-import" ? GameDatabase::OpenMode::CreateIfMissing : GameDatabase::OpenMode::Existing;
    std::unique_ptr<GameDatabase> db = GameDatabase::Open(options->database, mode, error);
    if (!db) return Failed(err, error);
    if (command == "--db-import") return RunImport(*db, *options, out, err);
    if (command == "--db-export") return RunExport(*db, *options, out, err);
    if (command == "--db-search") return RunSearch(*db, *options, out, err);
    return RunTree(*db, *options, out, err);
}

}  // namespace quendric
