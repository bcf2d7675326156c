#pragma once

#include "analysis/AnalysisBoardPort.h"
#include "analysis/CAnalysisPanel.h"
#include "app/settings/Settings.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <random>
#include <string>

namespace quendric {

class CEngines;
class CQuendricView;

// The session's analysis panel: it follows the board and both engine sides, and takes the book
// file and the endgame table folders from the settings. The window puts the panel in its dock.
class AnalysisAdapter : public AnalysisBoardPort {
public:
    AnalysisAdapter(CQuendricView& view, CEngines& engines);
    ~AnalysisAdapter() override;
    AnalysisAdapter(const AnalysisAdapter&) = delete;
    AnalysisAdapter& operator=(const AnalysisAdapter&) = delete;

    // The panel is made when it is first wanted (shown, or asked for), not at start: building
    // its tables and opening the endgame tables would delay the first window.
    CAnalysisPanel* Panel();
    bool HasPanel() const { return !m_panel.isNull(); }
    // The book file and the table folders; each is opened again only when it changed (the panel's
    // wait until the panel is made). The panel is made with the "Score from" and the preview of
    // the values first applied.
    void ApplySettings(const Settings& values);
    // Where the user's choices in the panel ("Score from", the line previewed) are kept.
    using SettingsChange = std::function<void(Settings&)>;
    void SetRemember(std::function<void(const SettingsChange&)> remember) { m_remember = std::move(remember); }

    // Debian's places, used when the settings name none.
    static std::string DefaultBookFile();
    static std::string DefaultGaviotaFolder();

    std::string CurrentFen() const override;
    bool IsEngineSide(int color) const override;
    bool UserMayMove(int color) const override;
    void PlayUserMove(const std::string& text) override;
    std::vector<std::string> MoveComments() const override;
    int HistoryIndex() const override;
    void GoToMove(int index) override;

    // One of the book's moves for the position, chosen by weight as books mean it; nothing when
    // the position is not in the engines' book.
    std::optional<std::string> EngineBookMove(const std::string& fen);

private:
    void MakePanel();
    // The user's "Score from" and previewed line go into the settings as they are chosen.
    void RememberPanelChoices();

    CQuendricView& m_view;
    CEngines& m_engines;
    // The dock the window makes takes the panel as its child; the session deletes it first, while
    // the engines it listens to are still there.
    QPointer<CAnalysisPanel> m_panel;
    // The book the engines play from: a file of its own, so the panel's reading never moves it.
    PolyglotBook m_engineBook;
    std::string m_bookFile;
    std::string m_syzygyFolder;
    std::string m_gaviotaFolder;
    bool m_applied = false;
    // What the panel starts with.
    int m_scoreFrom = 0;
    std::string m_previewPosition;
    std::string m_previewLine;
    std::function<void(const SettingsChange&)> m_remember;
    std::mt19937 m_random{std::random_device{}()};
};

}  // namespace quendric
