/*
 * Packs a game's move tree into bytes, rebuilds the tree from them, and collects the position keys
 * and move codes of a main line. The first byte tells the short form for a bare main line from the
 * form for a whole tree. Both directions play the moves on a Position as they go, because a move's
 * byte has a meaning only on the position it is played from. Writer and reader must therefore
 * handle the fields in exactly the same order. ByteReader remembers a failed read, which lets the
 * decoders read several values and test once afterwards.
 */
#include "database/GameCodec.h"

#include <algorithm>
#include <utility>

#include "notation/SanMoves.h"

namespace quendric {

namespace {

// These values, and the order of kResults, are part of the stored bytes: changing them would make
// stored games read back as something else.
enum Format : std::uint8_t { kMainLineOnly = 0, kWholeTree = 1 };
// Free for this use, because no chess position comes near 255 legal moves (the known maximum is
// 218).
constexpr std::uint8_t kNullMoveCode = 255;
constexpr const char* kResults[] = {"*", "1-0", "0-1", "1/2-1/2"};

// Bits of the byte that opens a node's parts, so an absent part costs nothing more. A node with a
// comment after it and glyphs has 2 + 4 = 6.
enum NodeParts : std::uint8_t {
    kHasCommentBefore = 1,
    kHasCommentAfter = 2,
    kHasNags = 4,
    kHasMarks = 8,
};

// A result text outside kResults also rules out the short form, whose result is a single code; the
// whole tree keeps the result as text.
bool IsBareMainLine(const MoveTree& tree) {
    if (ResultCodeOf(tree.Result()) < 0) return false;
    for (int i = 0; i < tree.Size(); ++i) {
        const MoveNode& node = tree.Node(i);
        if (node.children.size() > 1 || node.nullMove || !node.commentBefore.empty() ||
            !node.commentAfter.empty() || !node.nags.empty() || !node.marks.Empty())
            return false;
    }
    return true;
}

void AppendMarks(GameBytes& out, const MoveMarks& marks) {
    AppendVarint(out, marks.arrows.size());
    for (const BoardArrow& a : marks.arrows) {
        out.push_back(static_cast<std::uint8_t>(a.color));
        out.push_back(static_cast<std::uint8_t>(a.from.index()));
        out.push_back(static_cast<std::uint8_t>(a.to.index()));
    }
    AppendVarint(out, marks.squares.size());
    for (const SquareMark& s : marks.squares) {
        out.push_back(static_cast<std::uint8_t>(s.color));
        out.push_back(static_cast<std::uint8_t>(s.square.index()));
    }
    // Stored one higher because a varint has no sign: -1 becomes 0 and 60000 becomes 60001.
    // ReadMarks takes the one off again.
    AppendVarint(out, static_cast<std::uint64_t>(marks.clockMs + 1));
}

// A read past the end gives index 0, which passes here, so callers must also test Failed().
bool ReadSquare(ByteReader& in, Square& square) {
    const int index = in.Byte();
    square = Square(index);
    return index < 64;
}

bool ReadMarks(ByteReader& in, MoveMarks& marks) {
    const std::uint64_t arrows = in.Varint();
    // The count comes from the bytes and may be huge when they are damaged; testing Failed() on
    // each turn ends the loop once the bytes run out.
    for (std::uint64_t i = 0; i < arrows && !in.Failed(); ++i) {
        BoardArrow a;
        a.color = static_cast<char>(in.Byte());
        if (!ReadSquare(in, a.from) || !ReadSquare(in, a.to)) return false;
        marks.arrows.push_back(a);
    }
    const std::uint64_t squares = in.Varint();
    for (std::uint64_t i = 0; i < squares && !in.Failed(); ++i) {
        SquareMark s;
        s.color = static_cast<char>(in.Byte());
        if (!ReadSquare(in, s.square)) return false;
        marks.squares.push_back(s);
    }
    marks.clockMs = static_cast<std::int64_t>(in.Varint()) - 1;
    return !in.Failed();
}

void AppendNodeParts(GameBytes& out, const MoveNode& node) {
    std::uint8_t parts = 0;
    if (!node.commentBefore.empty()) parts |= kHasCommentBefore;
    if (!node.commentAfter.empty()) parts |= kHasCommentAfter;
    if (!node.nags.empty()) parts |= kHasNags;
    if (!node.marks.Empty()) parts |= kHasMarks;
    out.push_back(parts);
    if (parts & kHasCommentBefore) AppendText(out, node.commentBefore);
    if (parts & kHasCommentAfter) AppendText(out, node.commentAfter);
    if (parts & kHasNags) {
        AppendVarint(out, node.nags.size());
        out.insert(out.end(), node.nags.begin(), node.nags.end());
    }
    if (parts & kHasMarks) AppendMarks(out, node.marks);
    AppendVarint(out, node.children.size());
}

// Mirrors AppendNodeParts except for the number of children, which stays unread for
// DecodeWholeTree to take.
bool ReadNodeParts(ByteReader& in, MoveNode& node) {
    const std::uint8_t parts = in.Byte();
    if (parts & kHasCommentBefore) node.commentBefore = in.Text();
    if (parts & kHasCommentAfter) node.commentAfter = in.Text();
    if (parts & kHasNags) {
        const std::uint64_t count = in.Varint();
        for (std::uint64_t i = 0; i < count && !in.Failed(); ++i) node.nags.push_back(in.Byte());
    }
    if ((parts & kHasMarks) && !ReadMarks(in, node.marks)) return false;
    return !in.Failed();
}

void EncodeWholeTree(const MoveTree& tree, GameBytes& out) {
    out.push_back(kWholeTree);
    AppendText(out, tree.Result());
    AppendNodeParts(out, tree.Node(MoveTree::kRoot));
    // Preorder without recursion: a node's position travels with it on the stack.
    std::vector<std::pair<int, Position>> stack;
    const MoveNode& root = tree.Node(MoveTree::kRoot);
    // Pushed in reverse so that the first child comes off first: of children a and b, a and
    // everything below it is written before b.
    for (auto it = root.children.rbegin(); it != root.children.rend(); ++it) stack.emplace_back(*it, tree.Start());
    while (!stack.empty()) {
        // Here pos is still the position before the node's move, which is what the move's code
        // needs; the children get copies of it after the move.
        auto [index, pos] = std::move(stack.back());
        stack.pop_back();
        const MoveNode& node = tree.Node(index);
        if (node.nullMove) {
            out.push_back(kNullMoveCode);
            PlayNullMove(pos);
        } else {
            out.push_back(static_cast<std::uint8_t>(MoveCodeOf(pos, node.move)));
            pos.Play(node.move);
        }
        AppendNodeParts(out, node);
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) stack.emplace_back(*it, pos);
    }
}

// Plays the move of code on pos and adds it under parent; -1 when the code is no move there.
int AddCodedMove(MoveTree& tree, int parent, Position& pos, std::uint8_t code) {
    if (code == kNullMoveCode) {
        // Passing the turn while in check would leave the king to be taken, so such a code counts
        // as no move.
        if (pos.InCheck()) return -1;
        PlayNullMove(pos);
        // A new node takes the next index, which is the size before the call; a size that did not
        // grow means that no node was added.
        const int index = tree.Size();
        tree.AddCheckedMove(parent, Move::Null(), true, "--");
        return tree.Size() > index ? index : -1;
    }
    const Move move = MoveOfCode(pos, code);
    if (move == Move::Null()) return -1;
    // The SAN has to be made before the move is played, as it describes the move from the position
    // it starts in.
    std::string san = ToSan(pos, move);
    pos.Play(move);
    const int index = tree.Size();
    tree.AddCheckedMove(parent, move, false, std::move(san));
    // Two variations that play the same move would merge; such bytes were not written here.
    return tree.Size() > index ? index : -1;
}

std::optional<MoveTree> DecodeWholeTree(const Position& start, ByteReader& in) {
    MoveTree tree(start);
    tree.SetResult(in.Text());
    if (!ReadNodeParts(in, tree.Node(MoveTree::kRoot))) return std::nullopt;
    struct Open {
        int node;
        Position pos;
        std::uint64_t childrenLeft;
    };
    // The open nodes from the root down, each with the position after its move. If the root has 2
    // children and the first of them, a, has 1, the next node goes under a; then a has none left
    // and is popped, and the following node goes under the root.
    std::vector<Open> stack;
    stack.push_back(Open{MoveTree::kRoot, start, in.Varint()});
    while (!stack.empty() && !in.Failed()) {
        if (stack.back().childrenLeft == 0) {
            stack.pop_back();
            continue;
        }
        --stack.back().childrenLeft;
        // A copy, because the parent's position is still needed for its other children.
        Position pos = stack.back().pos;
        const int index = AddCodedMove(tree, stack.back().node, pos, in.Byte());
        if (index < 0 || !ReadNodeParts(in, tree.Node(index))) return std::nullopt;
        stack.push_back(Open{index, pos, in.Varint()});
    }
    // The loop also stops on a failed read, so an empty stack alone is no proof of success.
    if (in.Failed() || !in.Done()) return std::nullopt;
    return tree;
}

// No move count is stored: each byte after the result is one move, up to the end of the bytes.
std::optional<MoveTree> DecodeMainLine(const Position& start, ByteReader& in) {
    const int result = in.Byte();
    if (in.Failed() || result > 3) return std::nullopt;
    MoveTree tree(start);
    tree.SetResult(kResults[result]);
    Position pos = start;
    int parent = MoveTree::kRoot;
    while (!in.Done()) {
        const std::uint8_t code = in.Byte();
        // IsBareMainLine sends a game with a null move to the whole-tree form, so this code cannot
        // belong here.
        if (code == kNullMoveCode) return std::nullopt;
        parent = AddCodedMove(tree, parent, pos, code);
        if (parent < 0) return std::nullopt;
    }
    return tree;
}

}  // namespace

int ResultCodeOf(const std::string& result) {
    for (int i = 0; i < 4; ++i)
        if (result == kResults[i]) return i;
    return -1;
}

const char* ResultText(int code) { return code >= 0 && code < 4 ? kResults[code] : "*"; }

MoveList SortedLegalMoves(const Position& pos) {
    const MoveList moves = pos.LegalMoves();
    std::array<Move, 256> buffer;
    std::copy(moves.begin(), moves.end(), buffer.begin());
    std::sort(buffer.begin(), buffer.begin() + moves.size());
    MoveList sorted;
    for (int i = 0; i < moves.size(); ++i) sorted.Add(buffer[static_cast<std::size_t>(i)]);
    return sorted;
}

Move MoveOfCode(const Position& pos, std::uint8_t code) {
    const MoveList moves = pos.LegalMoves();
    if (code >= moves.size()) return Move::Null();
    std::array<Move, 256> buffer;
    std::copy(moves.begin(), moves.end(), buffer.begin());
    // Puts at index code the move that a full sort would put there, without ordering the rest, so
    // the result agrees with SortedLegalMoves at less cost.
    std::nth_element(buffer.begin(), buffer.begin() + code, buffer.begin() + moves.size());
    return buffer[code];
}

int MoveCodeOf(const Position& pos, Move move) {
    // The move's place in the sorted list is the number of legal moves below it: no sort needed.
    const MoveList moves = pos.LegalMoves();
    int below = 0;
    bool legal = false;
    // The loop does not stop at the move itself, since the list is unsorted and lower moves may
    // still follow.
    for (const Move m : moves) {
        below += m < move;
        legal |= m == move;
    }
    return legal ? below : -1;
}

void AppendVarint(GameBytes& out, std::uint64_t n) {
    // 300 is written as 0xAC 0x02: its low seven bits, 0x2C, with the high bit set, and then 300
    // >> 7 = 2.
    while (n >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(n));
}

void AppendText(GameBytes& out, const std::string& text) {
    AppendVarint(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

// Past the end it gives 0 and sets a flag that is not cleared again.
std::uint8_t ByteReader::Byte() {
    if (m_at == m_end) {
        m_failed = true;
        return 0;
    }
    return *m_at++;
}

std::uint64_t ByteReader::Varint() {
    std::uint64_t n = 0;
    // Ten groups at most, with shifts 0 to 63; a tenth byte that still has its high bit set fails.
    // At the end of the bytes, the 0 from Byte ends the number and the flag tells it from a real
    // one.
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t b = Byte();
        n |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) return n;
    }
    m_failed = true;
    return 0;
}

std::string ByteReader::Text() {
    const std::uint64_t length = Varint();
    // The length is compared with what is left before anything is allocated or m_at is moved, so a
    // damaged length can do neither.
    if (m_failed || length > static_cast<std::uint64_t>(m_end - m_at)) {
        m_failed = true;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(m_at), static_cast<std::size_t>(length));
    m_at += length;
    return text;
}

LinePositions TreeMainLinePositions(const MoveTree& tree) {
    LinePositions line;
    Position pos = tree.Start();
    // The + 1 keeps room for the last position, added after the loop, so that the line has at most
    // kMaxLinePositions entries.
    for (int at = MoveTree::kRoot; line.keys.size() + 1 < kMaxLinePositions;) {
        const MoveNode& node = tree.Node(at);
        if (node.children.empty()) break;
        const MoveNode& next = tree.Node(node.children[0]);
        line.Add(pos, next.nullMove ? kNoNextMove : static_cast<std::uint8_t>(MoveCodeOf(pos, next.move)));
        if (next.nullMove) PlayNullMove(pos);
        else pos.Play(next.move);
        at = node.children[0];
    }
    line.Add(pos, kNoNextMove);
    return line;
}

// The short form appends to mainLine while the whole-tree form replaces it, so pass an empty one.
GameBytes EncodeMoveTree(const MoveTree& tree, LinePositions* mainLine) {
    GameBytes out;
    if (!IsBareMainLine(tree)) {
        EncodeWholeTree(tree, out);
        if (mainLine != nullptr) *mainLine = TreeMainLinePositions(tree);
        return out;
    }
    out.push_back(kMainLineOnly);
    out.push_back(static_cast<std::uint8_t>(ResultCodeOf(tree.Result())));
    Position pos = tree.Start();
    for (int index = tree.Node(MoveTree::kRoot).children.empty() ? -1 : tree.Node(MoveTree::kRoot).children[0];
         index >= 0;) {
        const MoveNode& node = tree.Node(index);
        const auto code = static_cast<std::uint8_t>(MoveCodeOf(pos, node.move));
        out.push_back(code);
        if (mainLine != nullptr) mainLine->Add(pos, code);
        pos.Play(node.move);
        index = node.children.empty() ? -1 : node.children[0];
    }
    if (mainLine != nullptr) mainLine->Add(pos, kNoNextMove);
    // A main line past the limit is cut where TreeMainLinePositions cuts it.
    if (mainLine != nullptr && out.size() - 2 + 1 >= kMaxLinePositions) *mainLine = TreeMainLinePositions(tree);
    return out;
}

bool HoldsWholeTree(const GameBytes& bytes) { return !bytes.empty() && bytes[0] == kWholeTree; }

std::optional<MoveTree> DecodeMoveTree(const Position& start, const std::uint8_t* bytes, std::size_t size) {
    // The codes are resolved through the legal moves, which call for a sound starting position.
    if (!start.Problem().empty()) return std::nullopt;
    ByteReader in(bytes, size);
    // With no bytes at all this gives 0, the short form, and the read of the result in
    // DecodeMainLine then fails, so the answer is still none.
    const std::uint8_t format = in.Byte();
    if (format == kMainLineOnly) return DecodeMainLine(start, in);
    if (format == kWholeTree) return DecodeWholeTree(start, in);
    return std::nullopt;
}

}  // namespace quendric
