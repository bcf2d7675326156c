/*
 * Brings a game in from a file, the clipboard or typed text, and hands it to the loader. Text over
 * m_textLimit is refused for files and the clipboard, and text that fails the game check is
 * refused with a message. Each path also offers to save the current game before it is replaced,
 * but at different moments. Cancelling that offer ends the command with the board unchanged.
 */
#include "games/GameLoadCommands.h"

#include <algorithm>

namespace quendric {

// The size is rounded up and the limit down, so a text just over the limit does not appear to fit:
// 1048577 bytes against a limit of 1048576 reads as 2 MB, at most 1 MB.
std::string GameLoadCommands::TooLargeMessage(const std::string& source, std::uintmax_t bytes, std::size_t limit) {
    constexpr std::uintmax_t kMegabyte = 1u << 20;
    return source + " is too large to open (" + std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB; at most " +
           std::to_string(limit / kMegabyte) + " MB)";
}

bool GameLoadCommands::ReadFile(const std::string& path, std::string& text) {
    // One byte more than the bound tells a file that fits from one that does not.
    if (!m_ports.files.ReadText(path, m_textLimit + 1, text)) {
        m_ports.prompts.MessageBox("Could not open the file " + path);
        return false;
    }
    if (text.size() <= m_textLimit) return true;
    // FileSize gives 0 when the size cannot be told; the bytes already read, one more than the
    // limit, are then the least the file can hold.
    const std::uintmax_t size = std::max<std::uintmax_t>(m_ports.files.FileSize(path), text.size());
    // Gives the memory back before the message box, which may stay open for a while.
    text.clear();
    text.shrink_to_fit();
    m_ports.prompts.MessageBox(TooLargeMessage(path, size, m_textLimit));
    return false;
}

void GameLoadCommands::Open() {
    if (!m_game.OfferToSaveGame(Buttons::YesNoCancel)) return;
    std::string path;
    if (!m_ports.dialogs.ChooseOpenFile(path)) return m_ports.display.Redraw();
    OpenFile(path);
}

void GameLoadCommands::OpenFile(const std::string& path) {
    // Read once: a file that cannot be opened gives one message and leaves the board alone.
    std::string text;
    if (!ReadFile(path, text)) return;
    // The loader does the checking itself here, and its result decides between the refusal message
    // and the loaded hook.
    const GameTextCheck check = m_loader.LoadFileText(path, text);
    if (!check.Accepted()) return m_ports.prompts.MessageBox(RefusalMessage(check, path));
    if (m_onFileLoaded) m_onFileLoaded();
}

void GameLoadCommands::Paste() {
    std::string text;
    if (!m_ports.clipboard.GetText(text)) return;
    if (text.size() > m_textLimit) return m_ports.prompts.MessageBox(TooLargeMessage("The clipboard text", text.size(), m_textLimit));
    LoadGameText(text, "the clipboard");
}

void GameLoadCommands::LoadGameText(const std::string& text, const std::string& source) {
    // Refused before the save question: nothing would replace the game.
    if (Refused(text, source)) return;
    if (!m_game.OfferToSaveGame(Buttons::YesNoCancel)) return;
    m_loader.LoadGameText(text);
}

bool GameLoadCommands::Refused(const std::string& text, const std::string& source) {
    const GameTextCheck check = CheckGameText(text);
    if (check.Accepted()) return false;
    m_ports.prompts.MessageBox(RefusalMessage(check, source));
    return true;
}

void GameLoadCommands::EnterPgnData() {
    // The offer comes before the dialog, since there is no text to check yet; LoadGameText can
    // check first because it already has its text.
    if (!m_game.OfferToSaveGame(Buttons::YesNoCancel)) return;
    std::string text;
    if (!m_ports.textDialogs.EnterPgnData(text) || text.empty()) return;
    if (Refused(text, "the text entered")) return;
    m_loader.LoadGameText(text);
}

// Makes every line feed a carriage return and line feed pair without doubling pairs already there.
// "a\r\nb\nc" becomes "a\r\nb\r\nc", while a carriage return with no line feed after it is kept as
// it is.
bool GameLoadCommands::EntryFileText(std::string& text) {
    std::string path;
    std::string raw;
    if (!m_ports.dialogs.ChooseOpenFile(path) || !ReadFile(path, raw)) return false;
    text.clear();
    // The extra sixteenth is room for added carriage returns; a text with shorter lines still
    // works, as the string grows.
    text.reserve(raw.size() + raw.size() / 16);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        if (raw[i] == '\n') text += '\r';
        text += raw[i];
    }
    return true;
}

}  // namespace quendric
