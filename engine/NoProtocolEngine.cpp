#include "engine/NoProtocolEngine.h"

#include "engine/EngineLineParser.h"
#include "engine/EngineSide.h"
#include "engine/UciEngine.h"
#include "engine/XboardEngine.h"

namespace quendric {

EngineNotice ReadLineOfAnyProtocol(int side, const std::string& line) {
    // "bestmove" goes ahead of the numbered move form, which goes ahead of every keyword; the
    // keywords of the two readers never start the same line.
    if (StartsWithKeyword(line, "bestmove ")) return uci::ReadLine(side, line);
    const EngineNotice notice = xboard::ReadLine(side, line);
    if (notice.kind != EngineLineKind::Other) return notice;
    return uci::ReadLine(side, line);
}

void NoProtocolEngine::NewGame() {
    m_side.ClearThinking();
    m_side.Write(uci::NewGameCommand());
}

void NoProtocolEngine::OnMovePlayed(const std::string&, const std::string& moveText) { m_side.Write(moveText); }

void NoProtocolEngine::MoveNow() { m_side.Write("go"); }

CommandLines NoProtocolEngine::PonderCommands(bool on) const { return uci::PonderCommands(on); }

EngineNotice NoProtocolEngine::ReadLine(const std::string& line) const {
    return ReadLineOfAnyProtocol(m_side.Color(), line);
}

}  // namespace quendric
