/*
 * Translates a GameFilter into one SQL query over the games table and returns the matching ids.
 * ClauseOf appends a condition with placeholders for each field given and records the values in
 * the same order; SelectGames adds the ordering, binds the values by position and steps through
 * the rows. User text reaches SQL only as bound values, while the conditions and order columns are
 * fixed strings. IdSet turns such an id list into a lookup table indexed by id.
 */
#include "database/GameFilter.h"

#include <algorithm>

#include "database/SqliteStatement.h"

namespace quendric {

namespace {

// Makes text match literally as a prefix: "a_b" becomes "a\_b%", so the underscore is no wildcard.
// Empty text gives "%", which fits any name. The backslash must agree with the ESCAPE in kNameIs.
std::string LikePrefix(const std::string& text) {
    std::string pattern;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + '%';
}

// The WHERE clause and its values, in order.
struct Clause {
    // The constant true condition lets every later one start with " AND ", and an empty filter
    // still makes valid SQL.
    std::string sql = " WHERE 1";
    std::vector<std::string> texts;  // bound as text or number by kinds
    std::vector<bool> numeric;

    // The condition must hold exactly one placeholder, because texts and numeric grow by one entry
    // each and are bound by position.
    void Add(const char* condition, const std::string& value, bool isNumber = false) {
        sql += " AND ";
        sql += condition;
        texts.push_back(value);
        numeric.push_back(isNumber);
    }
    // For a condition with two placeholders that take the same value, such as White or Black.
    void AddTwice(const char* condition, const std::string& value) {
        sql += " AND ";
        sql += condition;
        for (int i = 0; i < 2; ++i) {
            texts.push_back(value);
            numeric.push_back(false);
        }
    }
};

constexpr const char* kNameIs = "(SELECT id FROM names WHERE kind = %d AND text LIKE ? ESCAPE '\\')";

// Matches a name column through the ids of the fitting names; a game whose column is NULL does not
// pass, even for the pattern "%".
std::string NameCondition(const char* column, int kind) {
    char names[128];
    std::snprintf(names, sizeof names, kNameIs, kind);
    return std::string(column) + " IN " + names;
}

Clause ClauseOf(const GameFilter& f) {
    Clause c;
    const std::string white = NameCondition("g.white", 0), black = NameCondition("g.black", 0);
    const std::string either = "(" + white + " OR " + black + ")";
    const std::string event = NameCondition("g.event", 1), site = NameCondition("g.site", 2);
    if (f.player) c.AddTwice(either.c_str(), LikePrefix(*f.player));
    if (f.white) c.Add(white.c_str(), LikePrefix(*f.white));
    if (f.black) c.Add(black.c_str(), LikePrefix(*f.black));
    if (f.event) c.Add(event.c_str(), LikePrefix(*f.event));
    if (f.site) c.Add(site.c_str(), LikePrefix(*f.site));
    if (f.dateFrom) c.Add("g.date >= ?", *f.dateFrom);
    if (f.dateTo) c.Add("g.date <= ?", *f.dateTo);
    // An unknown Elo counts as 0 here and as 99999 below, so it fails either limit: with 2600
    // against unknown and a minimum of 2500, min gives 0 and the game drops out.
    if (f.minElo) c.Add("min(ifnull(g.white_elo, 0), ifnull(g.black_elo, 0)) >= ?", std::to_string(*f.minElo), true);
    if (f.maxElo) c.Add("max(ifnull(g.white_elo, 99999), ifnull(g.black_elo, 99999)) <= ?", std::to_string(*f.maxElo), true);
    if (f.result) c.Add("g.result = ?", std::to_string(ResultCodeOf(*f.result)), true);
    if (f.ecoFrom) c.Add("g.eco >= ?", *f.ecoFrom);
    if (f.ecoTo) c.Add("g.eco <= ?", *f.ecoTo);
    if (f.minPlies) c.Add("g.plies >= ?", std::to_string(*f.minPlies), true);
    if (f.maxPlies) c.Add("g.plies <= ?", std::to_string(*f.maxPlies), true);
    return c;
}

// Name columns hold ids, so they are sorted through the text those ids stand for. NULLs come first
// when ascending, as SQLite orders them.
const char* OrderColumn(GameColumn column) {
    switch (column) {
    case GameColumn::Id: return "g.id";
    case GameColumn::White: return "(SELECT text FROM names WHERE id = g.white)";
    case GameColumn::WhiteElo: return "g.white_elo";
    case GameColumn::Black: return "(SELECT text FROM names WHERE id = g.black)";
    case GameColumn::BlackElo: return "g.black_elo";
    case GameColumn::Result: return "g.result";
    case GameColumn::Date: return "g.date";
    case GameColumn::Event: return "(SELECT text FROM names WHERE id = g.event)";
    case GameColumn::Round: return "g.round";
    case GameColumn::Eco: return "g.eco";
    case GameColumn::Plies: return "g.plies";
    }
    return "g.id";
}

}  // namespace

// A field holding an empty string still counts as given. A new field needs a line here as well as
// in ClauseOf.
bool GameFilter::Empty() const {
    return !player && !white && !black && !event && !site && !dateFrom && !dateTo && !minElo && !maxElo &&
           !result && !ecoFrom && !ecoTo && !minPlies && !maxPlies;
}

std::optional<std::vector<std::int64_t>> SelectGames(const GameDatabase& db, const GameFilter& filter,
                                                     GameColumn order, std::string* error, bool descending) {
    const Clause clause = ClauseOf(filter);
    std::string sql = "SELECT g.id FROM games g" + clause.sql;
    // DESC applies to the chosen column alone; ties stay in ascending id order both ways.
    if (order != GameColumn::Id) sql += std::string(" ORDER BY ") + OrderColumn(order) + (descending ? " DESC" : "") + ", g.id";
    else if (descending) sql += " ORDER BY g.id DESC";
    SqliteStatement s(db.Handle(), sql);
    for (std::size_t i = 0; i < clause.texts.size(); ++i) {
        const int at = static_cast<int>(i + 1);
        // Numeric texts come from std::to_string, so stoll can parse them. Binding them as numbers
        // keeps SQLite from comparing a number with text.
        if (clause.numeric[i]) s.Bind(at, static_cast<std::int64_t>(std::stoll(clause.texts[i])));
        else s.Bind(at, clause.texts[i]);
    }
    std::vector<std::int64_t> ids;
    int step;
    while ((step = s.Step()) == SQLITE_ROW) ids.push_back(s.Int(0));
    // Rows gathered before a failure are dropped, so a caller never takes a partial list for the
    // whole result.
    if (step != SQLITE_DONE) {
        if (error != nullptr) *error = db.Path() + ": " + db.LastError();
        return std::nullopt;
    }
    return ids;
}

// The ids must not be negative. The set reaches just to the largest id: {2, 5} gives six entries,
// and no ids give none, so check an id against size() before indexing.
std::vector<bool> IdSet(const std::vector<std::int64_t>& ids) {
    std::vector<bool> set;
    if (ids.empty()) return set;
    set.resize(static_cast<std::size_t>(*std::max_element(ids.begin(), ids.end())) + 1);
    for (std::int64_t id : ids) set[static_cast<std::size_t>(id)] = true;
    return set;
}

}  // namespace quendric
