#pragma once

// Finding out what a program is: an engine speaking UCI, one speaking xboard, or no engine.
// First "uci" is asked and "uciok" awaited; a program that does not answer so is started again
// and asked the xboard way ("xboard", "protover 2") and "feature ... done=1" awaited. Lines in,
// commands and a verdict out; the process and the timers belong to whoever drives it.

#include "engine/EngineOption.h"

#include <string>
#include <vector>

namespace quendric {

struct EngineProbeResult {
    enum class Kind { Uci, Xboard, NotAnEngine };
    Kind kind = Kind::NotAnEngine;
    std::string name;  // "id name" or "feature myname"; empty when the engine gave none
    std::vector<EngineOption> options;
    std::string why;   // for NotAnEngine: what went wrong, for the message
};

class EngineProbe {
public:
    enum class Stage { AskingUci, AskingXboard, Done };
    // Time each question has for its answer.
    static constexpr int kUciAnswerMs = 3000;
    static constexpr int kXboardAnswerMs = 3000;
    // A program that talks this much without answering is not an engine.
    static constexpr int kMaxLines = 2000;

    Stage CurrentStage() const { return m_stage; }
    // What to write to a freshly started program at the current stage.
    std::vector<std::string> Questions() const;
    // One line of the program's output; true when the stage changed (the caller restarts the
    // program for AskingXboard and writes Questions() again, or stops at Done).
    bool OnLine(const std::string& line);
    // The time of the current stage ran out, or the program ended: on to the next stage.
    void OnNoAnswer(const std::string& why);
    const EngineProbeResult& Result() const { return m_result; }

private:
    void ReadFeatures(const std::string& line);
    void Finish(EngineProbeResult::Kind kind);

    Stage m_stage = Stage::AskingUci;
    int m_lines = 0;
    bool m_featureSeen = false;
    EngineProbeResult m_result;
};

}  // namespace quendric
