/*
 * Binds command names to the board view's methods, so that a menu item or toolbar button reaches
 * the board by name alone. Each handler forwards to one view method, and the rules read the view
 * or its game afresh at every question, so no state is copied here. The lambdas stay in the
 * registry and hold a bare pointer or reference: view and game must outlive the last question or
 * run.
 */
#include "app/BoardCommands.h"

#include "app/CCommandRegistry.h"
#include "view/CQuendricView.h"

namespace quendric {

void RegisterBoardCommands(CCommandRegistry& commands, CQuendricView& view) {
    CQuendricView* v = &view;
    quendric::ChessGame& g = view.Game();
    const auto editing = [&g] { return g.IsEditing(); };
    commands.SetCommand("NewGame", [v] { v->NewGameCommand(); });
    commands.SetCommand("GameState", [v] { v->GameStateCommand(); });
    // The third argument is the enabled rule, the fourth the checked one.
    commands.SetCommand("StartEditing", [v] { v->StartEditingCommand(); }, [v] { return !v->IsObserving(); }, editing);
    commands.SetCommand("Undo", [v] { v->UndoCommand(); }, editing);
    commands.SetCommand("Redo", [v] { v->RedoCommand(); }, editing);
    commands.SetCommand("MoveFirst", [v] { v->MoveFirstCommand(); }, editing);
    commands.SetCommand("MoveLast", [v] { v->MoveLastCommand(); }, editing);
    commands.SetCommand("Empty", [v] { v->EmptyCommand(); }, editing);
    commands.SetCommand("PlayerTurn", [v] { v->PlayerTurnCommand(); }, editing);
    commands.SetCommand("PauseClock", [v] { v->PauseClockCommand(); }, editing, [v] { return v->Clock().IsPaused(); });
    commands.SetCommand("CheckLegalMove", [v] { v->CheckLegalMoveCommand(); }, editing,
                        [&g] { return g.ChecksLegalMoves(); });
    commands.SetCommand("EnterMove", [v] { v->EnterMoveCommand(); });
    // The empty braces leave out the enabled rule, so the command stays available while its check
    // follows the view.
    commands.SetCommand("Letter", [v] { v->LetterCommand(); }, {}, [v] { return v->ShowsLetters(); });
    commands.SetCommand("Number", [v] { v->NumberCommand(); }, {}, [v] { return v->ShowsNumbers(); });
    commands.SetCommand("LostPieces", [v] { v->LostPiecesCommand(); });
    commands.SetCommand("ReplayGoto", [v] { v->GoToMoveCommand(); });
    commands.SetCommand("FlipBoard", [v] { v->FlipBoardCommand(); });
    commands.SetCommand("Learning", [v] { v->LearningCommand(); }, {}, [&g] { return g.IsLearning(); });
}

}  // namespace quendric
