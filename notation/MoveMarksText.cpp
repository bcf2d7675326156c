#include "notation/MoveMarksText.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace quendric {

namespace {

bool IsBlank(char ch) { return IsMovetextBlank(ch); }

// Every run of whitespace as one space and none at the ends, in place.
void Collapse(std::string& text) {
    // Most texts need nothing: only single spaces between words.
    std::size_t i = 0;
    const std::size_t size = text.size();
    if (size > 0 && text[0] != ' ' && text[size - 1] != ' ') {
        while (i < size && (text[i] == ' ' ? !IsBlank(text[i + 1]) : !IsBlank(text[i]))) ++i;
        if (i == size) return;
    }
    std::size_t out = i;
    bool blank = false;
    for (; i < size; ++i) {
        const char ch = text[i];
        if (IsBlank(ch)) {
            blank = true;
            continue;
        }
        if (blank && out > 0) text[out++] = ' ';
        blank = false;
        text[out++] = ch;
    }
    text.resize(out);
}

bool IsMarkColor(char ch) { return ch == 'R' || ch == 'G' || ch == 'Y' || ch == 'B'; }

// Comma-separated items of a [%cal] or [%csl] command, each of exactly `width` characters.
template <typename Each>
bool ForEachItem(std::string_view list, std::size_t width, Each each) {
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        if (item.size() != width || !IsMarkColor(item[0]) || !each(item)) return false;
        if (comma == std::string_view::npos) return true;
        list.remove_prefix(comma + 1);
    }
}

bool ReadArrows(std::string_view list, std::vector<BoardArrow>& arrows) {
    std::vector<BoardArrow> read;
    const bool ok = ForEachItem(list, 5, [&](std::string_view item) {
        const auto from = Square::Parse(item.substr(1, 2)), to = Square::Parse(item.substr(3, 2));
        if (!from || !to) return false;
        read.push_back({item[0], *from, *to});
        return true;
    });
    if (ok) arrows.insert(arrows.end(), read.begin(), read.end());
    return ok;
}

bool ReadSquares(std::string_view list, std::vector<SquareMark>& squares) {
    std::vector<SquareMark> read;
    const bool ok = ForEachItem(list, 3, [&](std::string_view item) {
        const auto square = Square::Parse(item.substr(1, 2));
        if (!square) return false;
        read.push_back({item[0], *square});
        return true;
    });
    if (ok) squares.insert(squares.end(), read.begin(), read.end());
    return ok;
}

// Digits only, at most maxDigits of them.
bool ReadNumber(std::string_view text, std::size_t minDigits, std::size_t maxDigits, std::int64_t& value) {
    if (text.size() < minDigits || text.size() > maxDigits) return false;
    value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        value = value * 10 + (ch - '0');
    }
    return true;
}

// "H:MM:SS" with an optional fraction of up to three digits.
bool ReadClock(std::string_view text, std::int64_t& ms) {
    const std::size_t c1 = text.find(':');
    if (c1 == std::string_view::npos) return false;
    const std::size_t c2 = text.find(':', c1 + 1);
    if (c2 == std::string_view::npos) return false;
    std::string_view secondsText = text.substr(c2 + 1), fraction;
    if (const std::size_t dot = secondsText.find('.'); dot != std::string_view::npos) {
        fraction = secondsText.substr(dot + 1);
        secondsText = secondsText.substr(0, dot);
        if (fraction.empty()) return false;
    }
    std::int64_t h = 0, m = 0, s = 0, f = 0;
    if (!ReadNumber(text.substr(0, c1), 1, 4, h) || !ReadNumber(text.substr(c1 + 1, c2 - c1 - 1), 1, 2, m) ||
        !ReadNumber(secondsText, 1, 2, s) || m > 59 || s > 59)
        return false;
    if (!fraction.empty()) {
        if (!ReadNumber(fraction, 1, 3, f)) return false;
        for (std::size_t i = fraction.size(); i < 3; ++i) f *= 10;
    }
    ms = ((h * 60 + m) * 60 + s) * 1000 + f;
    return true;
}

bool ReadCommand(std::string_view name, std::string_view args, MoveMarks& marks) {
    if (name == "cal") return ReadArrows(args, marks.arrows);
    if (name == "csl") return ReadSquares(args, marks.squares);
    if (name == "clk") {
        std::int64_t ms = 0;
        if (!ReadClock(args, ms)) return false;
        marks.clockMs = ms;
        return true;
    }
    return false;
}

}  // namespace

void TakeMarks(std::string& text, MoveMarks& marks, bool collapsed) {
    if (!collapsed) Collapse(text);
    std::size_t i = text.find("[%");
    if (i == std::string::npos) return;
    // The text is rewritten in place: what is kept goes to `kept`, never ahead of what is read.
    // A command is taken only where no "[%" of the text kept so far is left open: otherwise the
    // open one and what follows the taken command could read as a new command the next time.
    std::string& t = text;
    std::size_t kept = 0, copied = 0, scanned = 0;
    long keptOpen = -1, keptClose = -1;  // the last "[%" and "]" of the kept text, where they were read
    std::size_t close = t.find(']');      // the first ']' at or after i, kept ahead so the scan stays linear
    // Keeps t[from, to) with one space between words where pieces meet.
    const auto keep = [&](std::size_t from, std::size_t to) {
        if (from < to && t[from] == ' ' && (kept == 0 || t[kept - 1] == ' ')) ++from;
        std::copy(t.begin() + static_cast<long>(from), t.begin() + static_cast<long>(to),
                  t.begin() + static_cast<long>(kept));
        kept += to - from;
    };
    while (i != std::string::npos) {
        if (close != std::string::npos && close < i) close = t.find(']', i);
        if (close == std::string::npos) break;
        for (; scanned < i; ++scanned)
            if (t[scanned] == ']') keptClose = static_cast<long>(scanned);
        const std::string_view body = std::string_view(t).substr(i + 2, close - i - 2);
        const std::size_t space = body.find(' ');
        if (keptOpen <= keptClose && space != std::string_view::npos &&
            ReadCommand(body.substr(0, space), body.substr(space + 1), marks)) {
            keep(copied, i);
            // A space where the command stood, so that the words around it stay apart.
            if (kept > 0 && t[kept - 1] != ' ') t[kept++] = ' ';
            copied = scanned = close + 1;
            i = t.find("[%", copied);
        } else {
            keptOpen = static_cast<long>(i);
            i = t.find("[%", i + 2);
        }
    }
    if (copied == 0) return;
    keep(copied, t.size());
    if (kept > 0 && t[kept - 1] == ' ') --kept;
    t.resize(kept);
}

std::string MarksText(const MoveMarks& marks) {
    std::string out;
    if (marks.clockMs >= 0) {
        const std::int64_t s = marks.clockMs / 1000, ms = marks.clockMs % 1000;
        char buf[48];
        std::snprintf(buf, sizeof buf, "[%%clk %lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                      static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
        out += buf;
        if (ms != 0) {
            std::snprintf(buf, sizeof buf, ".%03lld", static_cast<long long>(ms));
            std::string fraction = buf;
            while (fraction.back() == '0') fraction.pop_back();
            out += fraction;
        }
        out += ']';
    }
    if (!marks.squares.empty()) {
        if (!out.empty()) out += ' ';
        out += "[%csl ";
        for (std::size_t i = 0; i < marks.squares.size(); ++i) {
            if (i > 0) out += ',';
            out += marks.squares[i].color;
            out += marks.squares[i].square.Name();
        }
        out += ']';
    }
    if (!marks.arrows.empty()) {
        if (!out.empty()) out += ' ';
        out += "[%cal ";
        for (std::size_t i = 0; i < marks.arrows.size(); ++i) {
            if (i > 0) out += ',';
            out += marks.arrows[i].color;
            out += marks.arrows[i].from.Name();
            out += marks.arrows[i].to.Name();
        }
        out += ']';
    }
    return out;
}

}  // namespace quendric
