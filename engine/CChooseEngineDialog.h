#pragma once

// What the engine menus' Load offers first: the engines of the engine list by name, or another
// file through the file dialog.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace quendric {

class CChooseEngineDialog : public QDialog {
    Q_OBJECT

public:
    CChooseEngineDialog(const QStringList& names, QWidget* parent = nullptr);

    // The row chosen with Load (or a double click); -1 for none.
    int ChosenRow() const { return m_chosen; }
    // "Other file..." was chosen: the file dialog follows.
    bool WantsOtherFile() const { return m_otherFile; }

    QListWidget* EngineList() const { return m_list; }
    QPushButton* LoadButton() const { return m_load; }
    QPushButton* OtherFileButton() const { return m_other; }

private:
    QListWidget* m_list;
    QPushButton* m_load;
    QPushButton* m_other;
    int m_chosen = -1;
    bool m_otherFile = false;
};

}  // namespace quendric
