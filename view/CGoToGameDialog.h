#pragma once

#include "core/GamePorts.h"
#include "view/CollectionCursor.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quendric {

// "Go to PGN game": steps through the entries of the loaded collection, showing each one's
// text, and confirms one with OK. It works on its own index: nothing outside changes until
// the caller reads ChosenIndex() after OK.
class CGoToGameDialog : public QDialog {
    Q_OBJECT

public:
    // entryText(i) gives the text of entry i (0-based, always within 0..count-1).
    CGoToGameDialog(std::function<std::string(int)> entryText, int count, int currentIndex, QWidget* parent = nullptr);

    // The entry confirmed with OK, 0-based; -1 before OK or when there is no entry.
    int ChosenIndex() const { return m_chosen; }
    // The entry shown now, 0-based.
    int ShownIndex() const { return m_cursor.Index(); }
    // Messages go to these prompts instead of the dialog's own message box.
    void SetPrompts(quendric::GamePromptsPort& prompts) { m_prompts = &prompts; }

    QPlainTextEdit* EntryView() const { return m_entry; }
    QPushButton* FirstButton() const { return m_first; }
    QPushButton* PrevButton() const { return m_prev; }
    QPushButton* NextButton() const { return m_next; }
    QPushButton* LastButton() const { return m_last; }
    QLineEdit* NumberEdit() const { return m_number; }
    QLabel* CountLabel() const { return m_countLabel; }
    QPushButton* GoButton() const { return m_go; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    void accept() override;

protected:
    // Enter in the number field means Go, not OK.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddStepKeys();
    void Step(void (quendric::CollectionCursor::*step)());
    void OnGo();
    void ShowEntry();

    std::function<std::string(int)> m_entryText;
    quendric::CollectionCursor m_cursor;
    quendric::GamePromptsPort* m_prompts = nullptr;
    int m_chosen = -1;
    QPlainTextEdit* m_entry;
    QPushButton* m_first;
    QPushButton* m_prev;
    QPushButton* m_next;
    QPushButton* m_last;
    QLineEdit* m_number;
    QLabel* m_countLabel;
    QPushButton* m_go;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}  // namespace quendric
