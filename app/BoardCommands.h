#pragma once

namespace quendric {

class CCommandRegistry;
class CQuendricView;

// The board's own commands (Edit, View and Tools items the board view carries) with their rules.
void RegisterBoardCommands(CCommandRegistry& commands, CQuendricView& view);

}  // namespace quendric
