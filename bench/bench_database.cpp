// The database benchmark: `bench_database PGN FOLDER [TKSCID]`. Imports PGN into a new database
// in FOLDER, then times exact position searches and the explorer's table at several plies, a
// sort and a player filter, and prints the same work by scid (its tkscid run headless on a Tcl
// script) beside ours when TKSCID is given (default /usr/games/tkscid; "none" to leave it out).
#include "bench/MedianTime.h"
#include "database/GameFilter.h"
#include "database/GameImporter.h"
#include "database/PositionSearch.h"
#include "notation/GameCollection.h"
#include "notation/PgnTreeReader.h"
#include "notation/PositionFen.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace quendric;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A file that is missing or can't be read counts as 0 bytes instead of throwing.
std::uint64_t Bytes(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// The main line of the file's first game.
MoveTree FirstGame(const std::string& path) {
    // Only the first 64 KiB (1 << 16 = 65,536 bytes) are read, so a large PGN costs no more here
    // than a small one. The first game has to fit in that much text to be read whole.
    std::ifstream in(path, std::ios::binary);
    std::string head(1 << 16, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer leaves zero bytes behind the text; cutting to the count read
    // keeps them from the splitter.
    head.resize(static_cast<std::size_t>(in.gcount()));
    GameCollection collection;
    PgnCollectionSplitter splitter(collection);
    splitter.Feed(head);
    return ReadPgnGameTree(collection.Entry(0)).read.tree;
}

// The peak resident memory of this process, from the VmHWM line that Linux keeps in /proc. atol
// skips the padding after the six characters of the label and stops at the unit. 0 when there is
// no such line.
long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// What scid printed: "name value" lines.
std::map<std::string, std::string> RunScid(const std::string& tkscid, const std::string& folder, const std::string& pgn,
                                           const std::vector<std::string>& fens) {
    const std::string base = folder + "/scidbench";
    // Files of an earlier run go first, so that the import starts from an empty base. Removing a
    // file that isn't there is no error.
    for (const char* s : {".si4", ".sg4", ".sn4"}) std::filesystem::remove(base + s);
    std::ofstream script(folder + "/scidbench.tcl");
    // Paths stand in Tcl braces, which keep spaces and dollar signs literal; a path with an
    // unbalanced brace would break the script.
    script << "proc ::progressCallBack {args} {}\n"
           << "set t0 [clock microseconds]\nset base [sc_base create {" << base << "}]\n"
           << "sc_base import $base {" << pgn << "}\n"
           << "puts \"import_us [expr {[clock microseconds]-$t0}]\"\n"
           << "puts \"games [sc_base numGames $base]\"\n";
    // Each FEN has spaces, so it too needs braces to stay one argument. Position i prints two
    // lines, such as "search0_us 1234 56" (microseconds, then games found) and "tree0_us 789". Tcl
    // substitutes from left to right, so the elapsed time is taken before the filter is counted.
    for (std::size_t i = 0; i < fens.size(); ++i) {
        script << "sc_game startBoard {" << fens[i] << "}\n"
               << "set t0 [clock microseconds]\nsc_search board RESET Exact false 0\n"
               << "puts \"search" << i << "_us [expr {[clock microseconds]-$t0}] [sc_filter count]\"\n"
               << "set t0 [clock microseconds]\nset tree [sc_tree stats $base dbfilter]\n"
               << "puts \"tree" << i << "_us [expr {[clock microseconds]-$t0}]\"\n";
    }
    script << "exit\n";
    // Closing flushes the script to disk; the child must find it complete.
    script.close();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    // The child's standard output becomes the pipe, and without DISPLAY it can't reach an X
    // server. execl returns only on failure, and _exit then leaves without running the parent's
    // exit handlers or flushing its copied buffers.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::unsetenv("DISPLAY");
        const std::string scriptPath = folder + "/scidbench.tcl";
        ::execl(tkscid.c_str(), tkscid.c_str(), scriptPath.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent's write end must be closed by now, or read would never see the end of the output.
    // Reading to the end before waitpid also keeps the child from blocking on a full pipe.
    std::string output;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    std::string line;
    // The first space splits name from value: "search0_us 1234 56" is kept as "1234 56" under
    // "search0_us". Lines without a space are dropped.
    while (std::getline(lines, line)) {
        const std::size_t space = line.find(' ');
        if (space != std::string::npos) values[line.substr(0, space)] = line.substr(space + 1);
    }
    std::uint64_t size = 0;
    for (const char* s : {".si4", ".sg4", ".sn4"}) size += Bytes(base + s);
    values["bytes"] = std::to_string(size);
    return values;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: bench_database PGN FOLDER [TKSCID|none]\n");
        return 2;
    }
    const std::string pgn = std::filesystem::absolute(argv[1]).string();
    const std::string folder = std::filesystem::absolute(argv[2]).string();
    const std::string tkscid = argc > 3 ? argv[3] : "/usr/games/tkscid";
    const std::string path = folder + "/bench.qdb";
    // The empty suffix is the database itself. With the old files gone, CreateIfMissing makes a
    // new one and the import is timed from nothing.
    for (const char* s : {"", ".qpg", ".qpk", ".qpd", "-journal"}) std::filesystem::remove(path + s);

    std::string error;
    auto start = std::chrono::steady_clock::now();
    auto db = GameDatabase::Open(path, GameDatabase::OpenMode::CreateIfMissing, error);
    if (!db) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    const ImportReport report = ImportGameFiles(*db, {pgn}, {});
    // Both times run from the same start: stored ends before the index is opened and imported
    // after it, so their difference is the index's share.
    const double stored = Seconds(start);
    auto index = PositionIndex::Open(*db, error);
    if (!index) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    const double imported = Seconds(start);
    const double games = static_cast<double>(report.imported);
    std::printf("games: %lld (%lld not read), PGN %.1f MB\n", static_cast<long long>(report.imported),
                static_cast<long long>(report.unreadable), Bytes(pgn) / 1e6);
    std::printf("import: %.2f s, %.0f games/s (stored in %.2f s, indexed in %.2f s)\n", imported, games / imported,
                stored, imported - stored);
    std::printf("database: %.1f MB (%.2fx the PGN), position index: %.1f MB\n", Bytes(path) / 1e6,
                static_cast<double>(Bytes(path)) / Bytes(pgn), index->FileBytes() / 1e6);

    const MoveTree first = FirstGame(pgn);
    const std::vector<int> line = first.MainLine();
    std::vector<int> plies;
    std::vector<std::string> fens;
    // line counts from 0, so ply 2 takes line[1]. Plies past the end of the game are left out: a
    // line of 12 gives 2, 4 and 10. plies and fens grow together and share an index.
    for (int ply : {2, 4, 10, 20, 30})
        if (ply <= static_cast<int>(line.size())) {
            plies.push_back(ply);
            fens.push_back(ToFen(first.PositionAt(line[static_cast<std::size_t>(ply - 1)])));
        }
    std::vector<double> searchMs, treeMs;
    std::vector<std::size_t> found;
    for (const std::string& fen : fens) {
        PositionQuery query;
        query.position = *ReadFen(fen);
        std::size_t count = 0;
        // Each run overwrites count, so the last run's value is the one kept for comparison with
        // scid.
        searchMs.push_back(bench::MedianMs(5, [] {}, [&] { count = SearchPosition(*db, *index, query).matches.size(); }));
        found.push_back(count);
        treeMs.push_back(bench::MedianMs(5, [] {}, [&] { ExplorePosition(*index, query); }));
    }
    const double sortMs = bench::MedianMs(3, [] {}, [&] { SelectGames(*db, {}, GameColumn::Date); });
    GameFilter byPlayer;
    // The generator's names begin with a few syllables; "Ka" picks about one game in nine.
    byPlayer.player = "Ka";
    std::size_t playerGames = 0;
    const double filterMs = bench::MedianMs(3, [] {}, [&] { playerGames = SelectGames(*db, byPlayer, GameColumn::Id)->size(); });
    std::printf("sort by date: %.0f ms; filter by player \"Ka\": %.0f ms (%zu games)\n", sortMs, filterMs, playerGames);
    // The mark never falls, so this covers the import and all the searches above; scid runs later,
    // in a process of its own.
    std::printf("peak memory: %ld MB\n", PeakKilobytes() / 1024);

    std::map<std::string, std::string> scid;
    if (tkscid != "none" && ::access(tkscid.c_str(), X_OK) == 0) scid = RunScid(tkscid, folder, pgn, fens);
    if (!scid.empty()) {
        const double scidImport = std::atof(scid["import_us"].c_str()) / 1e6;
        std::printf("scid: %s games, import %.2f s, %.0f games/s, %.1f MB (%.2fx the PGN)\n", scid["games"].c_str(),
                    scidImport, std::atof(scid["games"].c_str()) / scidImport, std::atof(scid["bytes"].c_str()) / 1e6,
                    std::atof(scid["bytes"].c_str()) / Bytes(pgn));
    }
    std::printf("%-5s %10s %12s %12s %12s %12s\n", "ply", "games", "search ms", "scid ms", "tree ms", "scid tree ms");
    for (std::size_t i = 0; i < fens.size(); ++i) {
        // "1234 56" reads as 1234 microseconds, printed as 1.23 ms, and 56 games.
        std::istringstream s(scid["search" + std::to_string(i) + "_us"]);
        double scidUs = 0;
        std::size_t scidCount = 0;
        s >> scidUs >> scidCount;
        const double scidTree = std::atof(scid["tree" + std::to_string(i) + "_us"].c_str()) / 1000;
        std::printf("%-5d %10zu %12.2f %12.2f %12.2f %12.2f", plies[i], found[i], searchMs[i], scidUs / 1000, treeMs[i], scidTree);
        if (!scid.empty() && scidCount != found[i]) std::printf("  (scid found %zu)", scidCount);
        std::printf("\n");
    }
    return 0;
}
