/*
 * Runs the engine dialogs modally and hands their outcome back as plain values. Apart from the two
 * file pickers, each method builds its dialog on the stack, blocks in exec() and reads the answer
 * before the dialog goes out of scope. The engine list is fetched anew for each choice, and an
 * empty one is reported without showing a dialog.
 */
#include "engine/CEngineDialogs.h"

#include "engine/CChooseEngineDialog.h"
#include "engine/CEngineLevelDialog.h"
#include "engine/CEngineOptionsDialog.h"
#include "engine/CProtocolDialog.h"
#include "engine/CTimeControlDialog.h"

#include <QFileDialog>

namespace quendric {

namespace {

bool PathFrom(const QString& chosen, std::string& path) {
    if (chosen.isEmpty()) return false;
    // Stored in the local 8-bit encoding, the one CEngineProcess::Load decodes. On Cancel the
    // picker gives an empty string and path keeps its old value.
    path = chosen.toLocal8Bit().toStdString();
    return true;
}

}  // namespace

EngineDialogsPort::ListChoice CEngineDialogs::ChooseListedEngine(std::string& command, int& protocol) {
    const std::vector<ListedEngine> engines = m_engineList ? m_engineList() : std::vector<ListedEngine>();
    if (engines.empty()) return ListChoice::NoList;
    QStringList names;
    for (const ListedEngine& engine : engines) names << QString::fromStdString(engine.name);
    CChooseEngineDialog dialog(names, m_parent);
    if (dialog.exec() != QDialog::Accepted) return ListChoice::Cancelled;
    if (dialog.WantsOtherFile()) return ListChoice::OtherFile;
    const int row = dialog.ChosenRow();
    // The row indexes the same copy the names were built from, so with three engines 0 to 2 are
    // valid. command and protocol are written only for Listed.
    if (row < 0 || row >= static_cast<int>(engines.size())) return ListChoice::Cancelled;
    command = engines[static_cast<std::size_t>(row)].command;
    protocol = engines[static_cast<std::size_t>(row)].protocol;
    return ListChoice::Listed;
}

bool CEngineDialogs::ChooseEngineFile(std::string& path) {
    return PathFrom(QFileDialog::getOpenFileName(m_parent, QStringLiteral("Open")), path);
}

bool CEngineDialogs::ChooseSaveFile(std::string& path) {
    return PathFrom(QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save As")), path);
}

bool CEngineDialogs::ChooseProtocol(int, int& protocol) {
    CProtocolDialog dialog(protocol, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

std::vector<std::string> CEngineDialogs::EngineOptions(const std::string& optionsText) {
    CEngineOptionsDialog dialog(optionsText, m_parent);
    // Cancel gives the same empty list as accepting with no commands added.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.Commands();
}

bool CEngineDialogs::EditLevel(quendric::EngineLevel& level) {
    CEngineLevelDialog dialog(level, m_prompts, m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    level = dialog.Level();
    return true;
}

bool CEngineDialogs::EditTimeControl(quendric::TimeControlValues& values, const std::function<void(int)>& modeClicked) {
    // The mode is written before modeClicked runs, so the caller already sees it there. It is not
    // undone on Cancel; the full set of values is copied back only on acceptance.
    CTimeControlDialog dialog(values, [&values, &modeClicked](int mode) {
        values.mode = mode;
        if (modeClicked) modeClicked(mode);
    }, m_prompts, m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Values();
    return true;
}

}  // namespace quendric
