// Fuzz target: arbitrary bytes as one game read into a move tree. Whatever the bytes, the tree
// written in export form reads back as the same tree without a warning and writes the same
// text again; so do the trees that editing makes of it. Built with libFuzzer when clang is
// there, and always with the seeded loop of tests/support/FuzzLoopMain.cpp.
#include "notation/MoveTree.h"
#include "notation/PgnTreeReader.h"
#include "notation/PgnTreeWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckLinks(const quendric::MoveTree& tree) {
    Check(tree.Node(quendric::MoveTree::kRoot).parent == -1);
    for (int i = 0; i < tree.Size(); ++i)
        for (int child : tree.Node(i).children) Check(child > i && child < tree.Size() && tree.Node(child).parent == i);
}

void CheckRoundTrip(const quendric::MoveTree& tree) {
    CheckLinks(tree);
    const std::string written = quendric::WritePgnMovetext(tree);
    const quendric::PgnTreeRead again = quendric::ReadPgnMovetext(tree.Start(), written);
    Check(again.warningCount == 0);
    Check(again.tree == tree);
    Check(quendric::WritePgnMovetext(again.tree) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    quendric::PgnTreeGame game = quendric::ReadPgnGameTree(text);
    quendric::MoveTree& tree = game.read.tree;
    Check(game.read.warnings.size() <= static_cast<std::size_t>(quendric::PgnTreeRead::kMaxWarnings));
    CheckRoundTrip(tree);
    if (tree.Size() < 2) return 0;

    // The last byte picks a node to edit, so that the first stays free for the text.
    const int node = 1 + (size > 0 ? data[size - 1] : 0) % (tree.Size() - 1);
    quendric::MoveTree edited = tree;
    edited.PromoteVariation(node);
    edited.MakeMainLine(node);
    CheckRoundTrip(edited);
    const int shown = edited.DeleteVariation(node);
    Check(shown == -1 || edited.IsValid(shown));
    CheckRoundTrip(edited);
    edited = tree;
    Check(edited.IsValid(edited.DeleteFrom(node)) && edited.Size() < tree.Size());
    CheckRoundTrip(edited);
    return 0;
}
