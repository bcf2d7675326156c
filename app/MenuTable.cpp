/*
 * Holds the menu bar, two toolbar layouts and a short list of keys as plain data, with no
 * behaviour attached. The menu tree is written as one flat list of rows in which begin and end
 * rows nest like brackets, so the order of the rows is the layout. Three builders each give a run
 * of whole menus, and MenuBarRows joins them once and hands out the same list from then on. The
 * toolbars name their buttons by the ids used in the menu rows, so an id changed in one place has
 * to change in the other.
 */
#include "app/MenuTable.h"

namespace quendric {

namespace {

// Opens a menu that takes in the rows after it up to its matching EndMenu. One opened before the
// last is closed becomes a submenu. The row has no id, so a menu can't be named from a toolbar
// list as a command can.
MenuRow Menu(const char* text) { return {MenuRow::Begin, "", text, "", "", ""}; }
// Closes the innermost open menu. A forgotten one still compiles, but the menus after it would
// then nest inside the menu left open.
MenuRow EndMenu() { return {MenuRow::End, "", "", "", "", ""}; }
MenuRow Line() { return {MenuRow::Separator, "", "", "", "", ""}; }
// All the parameters are strings, so the compiler can't catch a slip in their order. A command
// without a shortcut must still pass "" for keys: leave it out of a five-argument row and the
// prompt lands in keys and the tip in prompt, with the tip itself falling back to empty. The id
// tells commands apart, since texts repeat: WhiteLoad and BlackLoad both read "&Load". The & in a
// text marks the letter that picks the item from the keyboard.
MenuRow Item(const char* id, const char* text, const char* keys, const char* prompt, const char* tip = "") {
    return {MenuRow::Command, id, text, keys, prompt, tip};
}

// File and Edit, the first two menus of the bar. Manual Edit is a submenu: Edit opens at depth 1,
// Manual Edit goes to 2, its EndMenu returns to 1, so Enter Move and Time Control belong to Edit
// again, and the last EndMenu comes back to 0. The id TimeControl is also the name
// GameSession::PlugInEngines looks for when it wraps that command to keep its setting, so the two
// strings must stay equal.
std::vector<MenuRow> FileAndEdit() {
    return {
        Menu("&File"),
        Item("NewGame", "&New game", "Ctrl+N", "Start new game in the same session", "New game"),
        Item("StartGame", "Start a &game...", "Ctrl+Shift+N", "Choose the players, the start and the time, and play",
             "Start a game"),
        Item("Open", "&Open...", "Ctrl+O", "Open a saved game or position", "Open"),
        Line(),
        Item("Save", "&Save", "Ctrl+S", "Save the game", "Save"),
        Item("SaveAs", "S&ave As..", "", "Save the game with a new name", "Save As"),
        Item("SavePosition", "Save Positio&n", "", "Save the board position", "Save Position"),
        // Save History and Enter PGN data have no place of their own in the menus: they sit
        // beside their kin so that users can reach them.
        Item("SaveHistory", "Save &History", "", "Save History", "Save History"),
        Line(),
        Item("Print", "&Print", "", "Print the board", "Print"),
        Line(),
        Item("LoadGames", "&Load games", "", "Load a file of many games", "Load games"),
        Item("LoadFirstGame", "Load &First Game", "", "Load the first game of the file", "Load First Game"),
        Item("ReloadGame", "&Reload the game", "", "Load the current game again", "Reload the game"),
        Item("LoadPrevGame", "Load Pre&v Game", "", "Load the previous game of the file", "Load Prev Game"),
        Item("LoadNextGame", "Load Ne&xt Game", "", "Load the next game of the file", "Load Next Game"),
        Item("LoadLastGame", "Load Las&t Game", "", "Load the last game of the file", "Load Last Game"),
        Item("GotoGame", "&Goto Game", "", "Load a game of the file by its number", "Goto Game"),
        Item("Convert", "&Convert", "", "Convert game files between PGN, FEN and EPD", "Convert"),
        Line(),
        Item("Exit", "E&xit", "", "Quit the application", "Exit"),
        EndMenu(),
        Menu("&Edit"),
        Item("Preferences", "P&references", "Ctrl+P", "Select game configuration", "Preferences"),
        Line(),
        Item("Copy", "&Copy", "Ctrl+C", "Copy the game to the clipboard", "Copy"),
        Item("CopyFen", "Copy &FEN", "", "Copy the positions of the game as FEN", "Copy FEN"),
        Item("CopyFenPosition", "Copy F&EN Position", "", "Copy the board position as FEN", "Copy FEN Position"),
        Item("CopyEpd", "Copy EP&D", "", "Copy the positions of the game as EPD", "Copy EPD"),
        Item("CopyEpdPosition", "Copy EPD P&osition", "", "Copy the board position as EPD", "Copy EPD Position"),
        Item("Paste", "&Paste", "Ctrl+V", "Paste a game or position from the clipboard", "Paste"),
        Item("EnterPgnData", "Enter PGN &data", "", "Submit PGN/FEN/EPD game data in edit box, copy and paste",
             "Enter PGN data"),
        Line(),
        Item("ConnectionStatus", "Connection &Status", "Ctrl+R", "Show the network connection status", "Connection Status"),
        Item("GameInfo", "&Game Info", "", "Edit the game information", "Game Info"),
        Item("GameState", "G&ame state", "", "Show and change the castling state", "Game state"),
        Item("Comment", "Commen&t", "", "Comment the current move", "Comment"),
        Item("Levels", "&Levels", "", "Set levels for engines", "Levels"),
        Menu("&Manual Edit"),
        Item("StartEditing", "&Start Editing", "", "Switch manual editing on or off", "Start Editing"),
        Item("Undo", "&Undo", "Ctrl+Z", "Take back the last move", "Undo"),
        Item("Redo", "&Redo", "Ctrl+Y", "Play the next move again", "Redo"),
        Item("MoveFirst", "Move &First", "", "Go to the start of the game", "Move First"),
        Item("MoveLast", "Move &Last", "", "Go to the last move of the game", "Move Last"),
        Item("Empty", "&Empty", "Alt+X", "Remove every piece from the board", "Empty"),
        Item("PlayerTurn", "&Player Turn", "", "Choose the side to move", "Player Turn"),
        Item("PauseClock", "P&ause clock", "Ctrl+K", "Pause/Start clock", "Pause clock"),
        Item("CheckLegalMove", "&Check Legal Move", "", "Switch checking of legal moves on or off", "Check Legal Move"),
        EndMenu(),
        Item("EnterMove", "E&nter Move", "Ctrl+T", "Manually enter the move in PGN format", "Enter Move"),
        Item("TimeControl", "&Time Control", "", "Sets the time control of the chess board", "Time Control"),
        EndMenu(),
    };
}

// The White and Black menus run in parallel: the same twelve commands in the same order, their ids
// differing only in the White or Black prefix. A command added for one side needs its twin under
// the other to keep that pattern. Their rows pass four arguments and so have an empty tip, while
// Manage engines gives one.
std::vector<MenuRow> Engines() {
    return {
        Menu("&White Engine"),
        Item("WhiteAsEngine", "&White as engine", "", "White as engine"),
        Item("WhiteDefault", "&Default", "", "Default engine, set in Edit->Preferences"),
        Item("WhiteLoad", "&Load", "", "Load chess engine"),
        Item("WhiteReload", "&Reload", "", "Reload the engine(Start again)"),
        Item("WhiteStart", "&Start", "", "Start the chess"),
        Item("WhiteMoveNow", "&Move Now", "", "Move now"),
        Item("WhitePonder", "&Ponder", "", "Ponder feature"),
        Item("WhiteAnalyze", "&Analyze", "", "In analyze mode"),
        Item("WhiteClose", "&Close", "", "Close chess engine"),
        Item("WhiteSetBoard", "S&et Board", "", "Set the board postion to the engine"),
        Item("WhiteOnlyAnalyze", "&Only Analyze", "", "Engine is used only to anlyse the move"),
        Item("WhiteConsole", "&Engine Console", "", "View engine interaction"),
        EndMenu(),
        Menu("&Black Engine"),
        Item("BlackAsEngine", "&Black as engine ", "", ""),
        Item("BlackDefault", "&Default", "", "Default engine, set in Edit->Preferences"),
        Item("BlackLoad", "&Load", "", "Load chess engine"),
        Item("BlackReload", "&Reload", "", "Reload the engine(Start again)"),
        Item("BlackStart", "&Start", "", "Start chess engine"),
        Item("BlackMoveNow", "&Move now", "", "Move now"),
        Item("BlackPonder", "&Ponder", "", "Ponder"),
        Item("BlackAnalyze", "&Analyze", "", "Analyze"),
        Item("BlackClose", "&Close", "", "Close chess engine"),
        Item("BlackSetBoard", "S&et Board", "", "Set the board position to the engine"),
        Item("BlackOnlyAnalyze", "&Only Analyze", "", "Engine is used for only analyze mode"),
        Item("BlackConsole", "&Engine console", "", "View engine interaction"),
        EndMenu(),
        Menu("E&ngines"),
        Item("ManageEngines", "&Manage engines...", "", "List, add and set up the chess engines", "Manage engines"),
        EndMenu(),
    };
}

// The last four menus of the bar. Replay is a submenu of View, closed before the Log row, so Log
// and the rows after it are View's own. Each menu opened here is closed here too, which lets this
// run be joined to the others without changing their depth.
std::vector<MenuRow> IcsToolsViewHelp() {
    return {
        Menu("&ICS"),
        Item("IcsConfigure", "&Configure", "", "Configure to Internet Chess Servers", "Configure"),
        Item("IcsConsole", "&ICS Console", "", "Show the chess server console", "ICS Console"),
        Item("SeekList", "&Seek List", "", "Displays latest seek list", "Seek List"),
        EndMenu(),
        Menu("&Tools"),
        Item("Client", "&Client", "Alt+Ctrl+C", "Enter Server IP and Port", "Client"),
        Item("Server", "&Server", "Ctrl+E", "Enter Server IP address", "Server"),
        Item("Disconnect", "&Disconnect", "Ctrl+D", "Disconnect from client/server", "Disconnect"),
        Item("AreYouOk", "&Are you OK?", "", "Ask the opponent's program whether it is still there", "Are you OK?"),
        Line(),
        Item("SendMessage", "Send &Message", "Ctrl+M", "Send an instant message", "Send Message"),
        Item("Resign", "&Resign", "Alt+Ctrl+R", "Resign the game", "Resign"),
        Item("Draw", "&Draw", "Alt+Ctrl+D", "Offer a draw", "Draw"),
        EndMenu(),
        Menu("&View"),
        Item("Letter", "&Letter", "", "Show the file letters", "Letter"),
        Item("Number", "&Number", "", "Show the rank numbers", "Number"),
        Line(),
        Item("History", "H&istory", "Ctrl+I", "Show the moves of the game", "History"),
        Item("LostPieces", "&Lost Pieces", "Ctrl+L", "Show the pieces each side has lost", "Lost Pieces"),
        Item("ObserversList", "&Observers List", "", "Displays list of observers connected to server", "Observers List"),
        Item("Analysis", "&Analysis", "", "Show what the engines think, the book's moves and the endgame tables", "Analysis"),
        Item("MovesPanel", "&Moves", "", "Show the moves of the game beside the board", "Moves"),
        Item("ClocksPanel", "&Clocks", "", "Show both clocks large beside the board", "Clocks"),
        Menu("&Replay"),
        Item("ReplayStart", "&Start", "", "Start the Replay", "Start"),
        Item("ReplayStop", "S&top", "", "Stop the replay", "Stop"),
        Item("ReplayPause", "&Pause", "", "Pause the replay", "Pause"),
        Item("ReplayGoto", "&Goto", "", "Go to a move of the game", "Goto"),
        EndMenu(),
        Item("Log", "Lo&g", "", "View Quendric actions", "Log"),
        Line(),
        Item("FlipBoard", "&Flip Board", "", "Turn the board round", "Flip Board"),
        Item("Hide", "&Hide", "Ctrl+H", "Hide the current active window", "Hide"),
        Item("Image", "&Image", "", "View a picture", "Image"),
        Item("ExtendedView", "&Extended View", "", "View complete window", "Extended View"),
        Item("Learning", "Learnin&g", "", "Mark the squares the lifted piece may move to", "Learning"),
        EndMenu(),
        Menu("&Help"),
        Item("HelpTopics", "&Help", "", "Show the help", "Help"),
        Item("About", "&About Quendric...", "", "Display program information, version number and copyright", "About"),
        Item("HowToPlay", "H&ow to play", "", "How to use Quendric", "How to play"),
        Item("WebPage", "&Orvell's web page", "", "Open Orvell's web page in the browser", "Web page"),
        EndMenu(),
    };
}

}  // namespace

// The rows are built on the first call and kept until the program ends, so callers may hold on to
// the reference. Nothing is rebuilt later, so a row can't change with the state of the game.
const std::vector<MenuRow>& MenuBarRows() {
    static const std::vector<MenuRow> rows = [] {
        std::vector<MenuRow> all = FileAndEdit();
        // The order in the braces is the order on the bar: File and Edit are already in the list,
        // then come the engine menus, then ICS to Help. A new builder has to be added here for its
        // menus to appear, and each part must close the menus it opens.
        for (const auto& part : {Engines(), IcsToolsViewHelp()}) all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return rows;
}

// Button names from left to right, with "|" between groups. The entries are bare character
// pointers, so a lookup has to compare their text; comparing the pointers with == would compare
// addresses.
const std::vector<const char*>& NormalToolbar() {
    static const std::vector<const char*> buttons = {
        "NewGame", "StartGame", "Open", "Save", "SendMessage", "|", "MoveFirst", "Undo", "Redo", "MoveLast", "|",
        "Hide", "Preferences", "Server", "Client", "FlipBoard", "History", "Disconnect",
        "", "", "", "", "", "", "", ""};
    return buttons;
}

// Has the named buttons of NormalToolbar in the same order, with a group for stepping through the
// games of a file put in before Hide, and PauseClock, About and ContextHelp after Disconnect. A
// button added to one list doesn't reach the other by itself. ContextHelp is the one name here
// without a menu row, so its text and prompt can't be found in MenuBarRows.
const std::vector<const char*>& ExtendedToolbar() {
    static const std::vector<const char*> buttons = {
        "NewGame", "StartGame", "Open", "Save", "SendMessage", "|", "MoveFirst", "Undo", "Redo", "MoveLast", "|",
        "LoadFirstGame", "LoadPrevGame", "LoadNextGame", "LoadLastGame", "ReloadGame", "|",
        "Hide", "Preferences", "Server", "Client", "FlipBoard", "History", "Disconnect", "PauseClock", "About",
        "ContextHelp"};
    return buttons;
}

// None of these keys stands in the keys column of a menu row. Giving one of them to a command
// means taking it out of this list as well, or it would be named in both places.
const std::vector<const char*>& IdleKeys() {
    static const std::vector<const char*> keys = {"Shift+Del", "Alt+Ctrl+F", "Alt+Ctrl+L"};
    return keys;
}

}  // namespace quendric
