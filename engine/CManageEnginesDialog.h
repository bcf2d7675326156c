#pragma once

// Engines > Manage engines...: the engine list, each engine's name, command, working folder,
// protocol and options. Add asks the chosen program what it is before it goes on the list;
// the window stays usable while it answers.

#include "engine/EngineCatalog.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace quendric {

class CEngineDiscovery;

class CManageEnginesDialog : public QDialog {
    Q_OBJECT

public:
    // chooseProgram: the file chooser of Add (empty: cancelled); tell: a message to the user.
    CManageEnginesDialog(EngineCatalog catalog, std::function<std::string()> chooseProgram,
                         std::function<void(const std::string&)> tell, QWidget* parent = nullptr);
    ~CManageEnginesDialog() override;

    // The list as edited (what OK gives).
    EngineCatalog Catalog();

    QListWidget* EngineList() const { return m_list; }
    QLineEdit* NameBox() const { return m_name; }
    QLineEdit* CommandBox() const { return m_command; }
    QLineEdit* FolderBox() const { return m_folder; }
    QComboBox* ProtocolBox() const { return m_protocol; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* RemoveButton() const { return m_remove; }
    // The editor of the option named so, or null.
    QWidget* OptionEditor(const std::string& name) const;
    QLabel* StatusLabel() const { return m_status; }
    // Shorter answer times for the tests' scripted programs.
    void SetAnswerTimes(int uciMs, int xboardMs);

signals:
    // Add has finished asking a program (whatever it answered).
    void ProgramAsked();

private:
    void ShowEntry(int row);
    void KeepShownEntry();
    void AddProgram();
    void RemoveEntry();
    void BuildOptionEditors(const EngineEntry& entry);

    EngineCatalog m_catalog;
    std::vector<EngineEntry> m_entries;
    int m_shown = -1;
    std::function<std::string()> m_chooseProgram;
    std::function<void(const std::string&)> m_tell;
    QListWidget* m_list;
    QLineEdit* m_name;
    QLineEdit* m_command;
    QLineEdit* m_folder;
    QComboBox* m_protocol;
    QWidget* m_optionsBox;
    QFormLayout* m_optionsForm;
    std::vector<std::pair<std::string, QWidget*>> m_optionEditors;
    QPushButton* m_add;
    QPushButton* m_remove;
    QLabel* m_status;
    CEngineDiscovery* m_discovery;
};

}  // namespace quendric
