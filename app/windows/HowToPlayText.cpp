/*
 * Holds the whole how-to-play text as one constant and hands it out as a QString. The text is a
 * raw string literal, so line breaks, tabs and double quotes reach the reader exactly as typed,
 * and a backslash would not start an escape. Only the closing parenthesis followed by TEXT and a
 * quote ends it, so that sequence must not occur inside. Menu names, shortcuts and limits, such as
 * port 55555 or the replay interval of 1 to 20 seconds, are plain words here: changing them
 * elsewhere in the program does not change this text.
 */
#include "app/windows/HowToPlayText.h"

namespace quendric {

namespace {

// Tabs indent the steps; the dialog shows the text as it stands.
const char* const kText = R"TEXT(Quendric: how to play

Introduction:
Quendric is a chess board for your desktop. One window shows one board with its two clocks;
View > Extended View adds the players' names, the captured pieces, the move list and a comment box.
You can use it to:
	1. play a friend on the same board, taking turns with the mouse;
	2. play a friend on another computer over a network (TCP/IP), one program acting as server and the other as client;
	3. let friends connect to your game as observers who watch every move and chat with you;
	4. play against a chess engine (WinBoard/xboard protocol version 1 or 2, or UCI) with White or with Black;
	5. watch two engines play each other on your board, or across the network on two boards;
	6. let an engine only analyse your game while you play;
	7. view games and positions stored as PGN, FEN or EPD, one at a time or from files holding many games;
	8. replay a game automatically, move by move, at the speed you choose;
	9. convert files of games and positions between PGN, FEN and EPD;
	10. play by e-mail by copying and pasting games, and log in to an Internet Chess Server to play there.

The clocks start paused. Before the first move of a game, start them with Pause clock (Ctrl+K) in
Edit > Manual Edit. Moves are made by dragging a piece with the left mouse button to its new square;
an illegal move is refused with a message and the piece goes back.

How to establish a chess connection in a network
Two copies of Quendric play each other over TCP/IP. One of them is the server, the other the client.
	1. Agree with your opponent which computer is the server. Its IP address must be reachable from the
	   other computer (on the same network, or with the port forwarded through the router).
	2. On the server computer choose Tools > Server (Ctrl+E).
	3. In the "Server Info" dialog enter your name (at most 10 characters) and the port number.
	   The default port is 55555; change it only if that port is in use or blocked.
	4. Click OK. The server now waits for connections; nothing else needs to be done on that side.
	5. On the client computer choose Tools > Client (Alt+Ctrl+C).
	6. In the "Server Info" dialog enter your name, the server's IP address and the same port number,
	   then click OK.
	7. The first program that connects to a server becomes the opponent. Every later connection is
	   offered to the server as an observer, who watches the game but cannot move.
	8. The server side is asked whether to accept the request. The server player chooses the colours:
	   "White side" or "Black side" for the server, or "Toss" to let chance decide. Click "Accept"
	   to start, or "Reject" to refuse the connection.
	9. The player with Black sees his board turned, Black at the bottom. The status bar shows your
	   colour; start the clock and make your moves as usual. Each move appears on both boards.
	10. Send messages with Tools > Send Message (Ctrl+M). Offer a draw with Tools > Draw or resign with
	   Tools > Resign. Tools > Disconnect (Ctrl+D) ends the connection; Edit > Connection Status
	   (Ctrl+R) shows who is connected.

How to connect as an Observer:
	1. Make sure two players are already connected: a server and its opponent.
	2. Choose Tools > Client, enter your name, the server's IP address and port, and click OK.
	3. The server player is asked to accept you as an observer. Once accepted, your board shows the game
	   as it stands and follows every move that is played.
	4. You can chat with the players through Tools > Send Message. Observers cannot move pieces and
	   cannot load games while connected.
	5. The server can see everybody who watches with View > Observers List.

How to use as PGN/FEN/EPD viewer:
Single game view:
	1. Choose File > Open (Ctrl+O) and pick a file. A file whose name ends in FEN or EPD is read as
	   positions, anything else as a PGN game.
	2. The game is played onto the board. Use the history buttons of the toolbar (Move First, Undo,
	   Redo, Move Last) to step through the moves.
	3. Edit > Paste reads a game or a position from the clipboard in the same way.
	4. Set "Open game interval(in seconds)" in Edit > Preferences to watch an opened game being
	   played in, one move after each interval.
Multiple game views:
	1. Choose File > Load games and pick a file holding many PGN games, or many FEN or EPD positions,
	   one per line. The status bar says how many games or positions were found.
	2. Load the games with File > Load First Game, Load Next Game, Load Prev Game and Load Last Game,
	   or pick one with File > Goto Game. The Up and Down arrow keys load the next and the previous game.
	3. File > Reload the game loads the current game again from the start.
Automatic view (Replay):
	1. Open or load a game.
	2. Choose View > Replay > Start and enter the replay interval in seconds (1 to 20).
	3. The game is played again from its first move, one move per interval. View > Replay > Pause
	   holds it, View > Replay > Stop ends it. At the end the result of the game is shown.
	4. When you are connected to an opponent, he is asked to agree before the replay starts, and the
	   replay is shown on both boards.

How to use Quendric as PGN/FEN/EPD Converter
	1. Load a file of games or positions with File > Load games.
	2. Choose File > Convert. In the "Convert PGN, FEN and EPD" dialog enter or browse for a file name
	   whose extension gives the format you want: PGN, FEN or EPD.
	3. Click "Convert". Each game is written to a file of its own: converting to games.fen writes
	   games1.fen, games2.fen and so on, in the order of the loaded file.
	4. Converting can take several minutes for large files; the board shows the progress meanwhile.
	   Converting is not available while you are connected to another player.

How to play with Chess engine as White pieces side player:
	1. Check White Engine > White as engine.
	2. Choose White Engine > Load and pick the engine's program file, or White Engine > Default to load
	   the default White engine set in Edit > Preferences.
	3. Choose White Engine > Start and pick the engine's protocol in the "Engine configuration" dialog:
	   WB I or WB II for WinBoard/xboard engines, UCI I or UCI II for UCI engines.
	4. Start the clock. The engine plays White; you play Black on the board with the mouse.
	5. White Engine > Move Now makes the engine move at once; Ponder lets it think on your time.

How to play with Chess engine as Black pieces side player
	1. Check Black Engine > Black as engine.
	2. Load the engine with Black Engine > Load, or Black Engine > Default for the default Black engine.
	3. Choose Black Engine > Start and pick the engine's protocol.
	4. Start the clock and make your first move with White; the engine answers with Black.

How to play White and Black with Check engines on the same board
	1. Make White an engine side and Black an engine side, as described above.
	2. Load and start both engines, each with its own protocol.
	3. Start the clock. If White's engine does not begin by itself, use White Engine > Move Now.
	4. The two engines now play each other on your board. Use Levels and Time Control in the Edit menu
	   to set how long they may think.

How to play with White side using chess engine on One board and Black side suing chess engine on other board in Network mode
	1. Connect the two computers as server and client, as described above.
	2. On the computer that plays White, make White an engine side, then load and start the engine.
	3. On the computer that plays Black, make Black an engine side, then load and start the engine.
	4. Start the clock on both sides. Every engine move travels over the network to the other board and
	   on to the other engine; observers see the whole game.

How To play chess via email:
	1. Check "PGN mail format" in Edit > Preferences if you want the game written in mail form.
	2. Make your move, then choose Edit > Copy (Ctrl+C) to copy the game as PGN.
	3. Paste it into your e-mail and send it to your opponent.
	4. Your opponent copies the game from the e-mail and chooses Edit > Paste in Quendric: the game is
	   played onto the board up to your move. He answers and sends the game back in the same way.
	5. File > Save keeps the game on disk; "Save with comments" in Edit > Preferences adds the comments.

How to configure chess engine
	1. An engine is a separate program. Install one first (many free engines are packaged for Linux).
	2. In Edit > Preferences enter the full path of the engine under "Default White engine" and
	   "Default Black engine", or find it with "Browse". Click "Apply/Save" to keep the paths.
	3. Engines speaking UCI can be told the game as a FEN string or as the start position followed by
	   the moves: choose under "UCI Move option".
	4. Each side's Engine Console shows what the engine says and lets you send it commands yourself.
	5. Only Analyze lets the engine analyse without moving; Set Board sends it the current position.

How to use as a client for Internet Chess Servers
	1. Choose ICS > Configure.
	2. Pick or type the server name, the port (5000 by default), your user name ("guest" to play
	   without an account) and your password, and click "Connect".
	3. When you are logged in, ICS > ICS Console shows everything the server says and has buttons for
	   the common commands; type any other command into its command box.
	4. ICS > Seek List shows the latest game offers; pick one to play it. The server's moves are played
	   on your board and your moves are sent to the server.

More help: choose Help > Help for the full description of every command.
)TEXT";

}  // namespace

// Builds a new QString from the constant on each call, so a caller may alter its copy without
// touching the text others get. Decoding as UTF-8 means characters outside ASCII can be added to
// the literal as long as it is stored in UTF-8. The length is found from the terminating zero, so
// an embedded zero character would cut the text short there. The title comes first with no blank
// line above it, because the literal opens on the same line, and the result ends with a line break
// after the last sentence.
QString HowToPlayText() { return QString::fromUtf8(kText); }

}  // namespace quendric
