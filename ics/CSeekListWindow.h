#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;

namespace quendric {

class SeekList;

// "Seek List" (modeless): the seeks announced by the server, oldest first, with "Play" and
// "Exit". Play asks for the selected seek's game; without a selection it does nothing.
class CSeekListWindow : public QDialog {
    Q_OBJECT
public:
    explicit CSeekListWindow(QWidget* parent = nullptr);

    void Fill(const SeekList& seeks);
    QListWidget* List() const { return m_list; }
    QPushButton* PlayButton() const { return m_play; }

signals:
    void playRequested(std::int32_t number);

private:
    void Play();

    QListWidget* m_list;
    QPushButton* m_play;
    std::vector<std::int32_t> m_numbers;
};

}  // namespace quendric
