#include "engine/CEngineDialogs.h"

#include "engine/CEngineLevelDlg.h"
#include "engine/CEngineOptionsDlg.h"
#include "engine/CProtocolDlg.h"
#include "engine/CTimeControlDlg.h"

#include <QFileDialog>

namespace {

bool PathFrom(const QString& chosen, std::string& path) {
    if (chosen.isEmpty()) return false;
    path = chosen.toLocal8Bit().toStdString();
    return true;
}

}  // namespace

bool CEngineDialogs::ChooseEngineFile(std::string& path) {
    return PathFrom(QFileDialog::getOpenFileName(m_parent, QStringLiteral("Open")), path);
}

bool CEngineDialogs::ChooseSaveFile(std::string& path) {
    return PathFrom(QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save As")), path);
}

bool CEngineDialogs::ChooseProtocol(int, int& protocol) {
    CProtocolDlg dialog(protocol, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

std::vector<std::string> CEngineDialogs::EngineOptions(const std::string& optionsText) {
    CEngineOptionsDlg dialog(optionsText, m_parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.Commands();
}

bool CEngineDialogs::EditLevel(quendric::EngineLevel& level) {
    CEngineLevelDlg dialog(level, m_prompts, m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    level = dialog.Level();
    return true;
}

bool CEngineDialogs::EditTimeControl(quendric::TimeControlValues& values, const std::function<void(int)>& modeClicked) {
    CTimeControlDlg dialog(values, [&values, &modeClicked](int mode) {
        values.mode = mode;
        if (modeClicked) modeClicked(mode);
    }, m_prompts, m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Values();
    return true;
}
