/*
 * Writes the results of a game review into the main line of a move tree and takes the marks of an
 * earlier review back out. ApplyReview first checks that the main line holds the reviewed moves,
 * then clears those nodes, and only then writes the new marks in a second pass. Clearing works
 * from the text in the tree alone: the remark at the front of a comment tells which glyph to
 * remove and which variation to delete. So the table of remarks and the order in which WriteMarks
 * joins a comment must agree with what TakeRemark looks for.
 */
#include "review/ReviewMarks.h"

#include "notation/TreeMoves.h"

#include <algorithm>
#include <array>
#include <optional>

#include "notation/SanMoves.h"

namespace quendric {

namespace {

constexpr std::string_view kEvalOpening = "[%eval";
constexpr std::string_view kBestEnding = " was best.";

// The remarks the review writes, and the glyphs each may stand for.
struct RemarkKind {
    std::string_view text;
    // Zeros pad the list. A mate remark does not say how grave the move was, so it lists all three
    // judgement glyphs.
    std::array<std::uint8_t, 3> nags;
};
constexpr std::array<RemarkKind, 6> kRemarks = {{
    {"Book.", {0, 0, 0}},
    {"Inaccuracy.", {6, 0, 0}},
    {"Mistake.", {2, 0, 0}},
    {"Blunder.", {4, 0, 0}},
    {"Checkmate is now unavoidable.", {6, 2, 4}},
    {"Lost forced checkmate sequence.", {6, 2, 4}},
}};

struct FoundRemark {
    const RemarkKind* kind = nullptr;
    std::string bestSan;  // empty when the remark names no move
};

std::string Trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsMovetextBlank(text[begin])) ++begin;
    while (end > begin && IsMovetextBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text;
}

// Takes the review's remark off the front of text (which has no eval command any more).
std::optional<FoundRemark> TakeRemark(std::string& text) {
    for (const RemarkKind& kind : kRemarks) {
        if (text.compare(0, kind.text.size(), kind.text) != 0) continue;
        std::string_view rest = std::string_view(text).substr(kind.text.size());
        // The remark has to end at a blank or at the end of the text; "Book.x" stays as the user's
        // own words.
        if (!rest.empty() && !IsMovetextBlank(rest.front())) continue;
        FoundRemark found{&kind, {}};
        std::size_t used = kind.text.size();
        // " Nf3 was best." follows a judgement's remark.
        if (rest.size() > 1) {
            const std::size_t sanEnd = rest.find(' ', 1);
            // For "Mistake. Nf3 was best. ok" the rest is " Nf3 was best. ok": sanEnd is 4 and
            // after is 14, so bestSan becomes "Nf3", 8 + 14 characters are used and "ok" is left.
            // The npos test comes first because compare throws on a start beyond the end.
            if (sanEnd != std::string_view::npos && rest.compare(sanEnd, kBestEnding.size(), kBestEnding) == 0) {
                const std::size_t after = sanEnd + kBestEnding.size();
                if (after == rest.size() || IsMovetextBlank(rest[after])) {
                    found.bestSan = std::string(rest.substr(1, sanEnd - 1));
                    used += after;
                }
            }
        }
        text = Trimmed(std::string_view(text).substr(used));
        return found;
    }
    return std::nullopt;
}

bool IsMoveAssessment(std::uint8_t nag) { return nag >= 1 && nag <= 6; }

void RemoveRemarkGlyph(MoveNode& node, const RemarkKind& kind) {
    // At most one glyph goes, the first in the list's order that the node has: 6 before 2 before 4
    // for a mate remark.
    for (const std::uint8_t nag : kind.nags) {
        if (nag == 0) continue;
        const auto it = std::find(node.nags.begin(), node.nags.end(), nag);
        if (it == node.nags.end()) continue;
        node.nags.erase(it);
        return;
    }
}

// A line the review could have added: no comment, glyph, mark or branch anywhere on it.
bool IsBareLine(const MoveTree& tree, int first) {
    for (int index = first;;) {
        const MoveNode& n = tree.Node(index);
        if (!n.commentBefore.empty() || !n.commentAfter.empty() || !n.nags.empty() || !n.marks.Empty() ||
            n.children.size() > 1)
            return false;
        if (n.children.empty()) return true;
        index = n.children.front();
    }
}

// The variation after parent that starts with the named move and is bare; -1 when none is.
int ReviewVariation(const MoveTree& tree, int parent, const std::string& san) {
    const std::optional<Move> move = ParseSan(tree.PositionAt(parent), san);
    if (!move) return -1;
    const std::vector<int>& children = tree.Node(parent).children;
    // Starts at 1 because the first child carries on the line itself and must not be offered for
    // deletion.
    for (std::size_t i = 1; i < children.size(); ++i) {
        if (tree.Node(children[i]).move == *move && IsBareLine(tree, children[i])) return children[i];
    }
    return -1;
}

void AddLine(MoveTree& tree, int parent, const std::vector<Move>& line) {
    if (line.empty()) return;
    for (const int child : tree.Node(parent).children) {
        if (tree.Node(child).move == line.front()) return;  // the user has that line already
    }
    int at = parent;
    for (const Move move : line) {
        at = AddLegalMove(tree, at, move);
        // A move that cannot be added ends the line; the moves before it stay in the tree.
        if (at < 0) return;
    }
}

void WriteMarks(MoveTree& tree, int node, const MoveReview& review) {
    MoveNode& n = tree.Node(node);
    // The command and the remark go before the user's text: ClearReviewMarks strips the command
    // and then finds the remark only at the very front.
    n.commentAfter = Joined({EvalCommandText(review.scoreAfter), review.remark, n.commentAfter});
    // An assessment glyph still on the node after clearing wins, and the judgement's glyph is not
    // put beside it.
    if (review.verdict &&
        std::none_of(n.nags.begin(), n.nags.end(), [](std::uint8_t nag) { return IsMoveAssessment(nag); }))
        n.nags.push_back(JudgementNag(review.verdict->judgement));
    const int parent = n.parent;
    AddLine(tree, parent, review.betterLine);
}

bool HoldsReviewedMoves(const MoveTree& tree, const GameReview& review) {
    const std::vector<int> line = tree.MainLine();
    return std::all_of(review.moves.begin(), review.moves.end(), [&](const MoveReview& move) {
        // The range test guards the indexing that follows. A review without moves passes, and
        // ApplyReview then returns true having changed nothing.
        return move.ply >= 0 && move.ply < static_cast<int>(line.size()) &&
               tree.Node(line[static_cast<std::size_t>(move.ply)]).move == move.move;
    });
}

}  // namespace

std::string WithoutEvalCommands(const std::string& comment) {
    // A comment without the command comes back exactly as it was, double spaces included; blanks
    // are collapsed only after something was cut.
    if (comment.find(kEvalOpening) == std::string::npos) return comment;
    std::string text;
    std::size_t at = 0;
    while (at < comment.size()) {
        const std::size_t open = comment.find(kEvalOpening, at);
        const std::size_t close = open == std::string::npos ? open : comment.find(']', open);
        // Without a further command, or with one that lacks its closing bracket, the remaining
        // text is kept.
        if (close == std::string::npos) {
            text += comment.substr(at);
            break;
        }
        text += comment.substr(at, open - at);
        // The space keeps the words on either side of a command apart; the loop below reduces any
        // run of blanks to one.
        text += ' ';
        at = close + 1;
    }
    std::string collapsed;
    for (const char ch : text) {
        if (IsMovetextBlank(ch)) {
            if (!collapsed.empty() && collapsed.back() != ' ') collapsed += ' ';
        } else {
            collapsed += ch;
        }
    }
    return Trimmed(collapsed);
}

void ClearReviewMarks(MoveTree& tree, int node) {
    MoveNode& n = tree.Node(node);
    std::string text = WithoutEvalCommands(n.commentAfter);
    const std::optional<FoundRemark> remark = TakeRemark(text);
    n.commentAfter = text;
    if (!remark) return;
    // The glyph is removed while node still means this move, before DeleteVariation can renumber
    // the tree.
    RemoveRemarkGlyph(n, *remark->kind);
    if (remark->bestSan.empty() || n.parent < 0) return;
    const int variation = ReviewVariation(tree, n.parent, remark->bestSan);
    if (variation >= 0) tree.DeleteVariation(variation);
}

bool ApplyReview(MoveTree& tree, const GameReview& review) {
    if (!HoldsReviewedMoves(tree, review)) return false;
    // Clearing may delete variations and renumber the nodes, so the main line is asked afresh.
    for (const MoveReview& move : review.moves)
        ClearReviewMarks(tree, tree.MainLine()[static_cast<std::size_t>(move.ply)]);
    const std::vector<int> line = tree.MainLine();
    for (const MoveReview& move : review.moves) WriteMarks(tree, line[static_cast<std::size_t>(move.ply)], move);
    return true;
}

}  // namespace quendric
