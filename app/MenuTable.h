#pragma once

#include <vector>

namespace quendric {

// One row of the menu bar: a command, a separator, or the start or end of a (sub)menu.
struct MenuRow {
    enum Kind { Command, Separator, Begin, End };
    Kind kind;
    const char* id;      // command name; empty for separators and menu ends
    const char* text;    // menu text with its '&' mnemonic
    const char* keys;    // the key actually bound, in Qt's notation; empty for none
    const char* prompt;  // shown in the message pane while the item is highlighted
    const char* tip;     // tooltip of its toolbar button
};

// The menu bar in menu order.
const std::vector<MenuRow>& MenuBarRows();

// Toolbar layouts: command names, "|" for a separator, "" for a button bound to no command.
const std::vector<const char*>& NormalToolbar();
const std::vector<const char*>& ExtendedToolbar();

// Keys bound to commands that do nothing (and so appear in no menu).
const std::vector<const char*>& IdleKeys();

}  // namespace quendric
