#pragma once

#include "engine/EngineSettings.h"

#include <string>
#include <vector>

namespace quendric {

// What the program knows of one engine beside its process: the menu flags, the protocol, and
// what the engine said of itself. Quit empties it except the side and the protocol.
struct EngineState {
    // Lists from an engine are capped: a flood of "option" lines must not eat the memory.
    static constexpr std::size_t kMaxListEntries = 1000;

    bool m_bDefaultLoaded = false;
    // 2 White, 1 Black; set by Start and Reload.
    int m_nSide = 0;
    int m_nProtocol = kProtocolNotChosen;
    bool m_bPonder = false;
    bool m_bAnalyze = false;
    std::string m_strName;
    std::string m_strAuthor;
    std::vector<std::string> m_options;
    std::vector<std::string> m_features;
    std::string m_strLastMessage;
    int m_nNameFeature = 0;
    std::string m_strMyName;
    // Started from the engine list (File > Start a game): no boxes along the way; the chosen
    // option commands are sent once the engine has listed its options or features.
    bool m_bQuiet = false;
    std::vector<std::string> m_presetOptions;

    // Quit: lists, flags, names and the last message go; side and protocol stay.
    void ClearForQuit() {
        m_options.clear();
        m_features.clear();
        m_bDefaultLoaded = m_bPonder = m_bAnalyze = false;
        m_strName.clear();
        m_strAuthor.clear();
        m_strLastMessage.clear();
        m_bQuiet = false;
        m_presetOptions.clear();
    }
};

}  // namespace quendric
