#pragma once

// File > Start a game...: both players (a human or an engine of the engine list), the start
// position and the time, in one dialog. OK is the explicit start: the caller sets it all up.

#include "app/StartGameChoice.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace quendric {

class CStartGameDialog : public QDialog {
    Q_OBJECT

public:
    // engines: the names of the engine list, in its order. fenProblem: why a FEN text cannot
    // start a game ("" when it can).
    CStartGameDialog(const std::vector<std::string>& engines, const StartGameChoice& last,
                     std::function<std::string(const std::string&)> fenProblem, QWidget* parent = nullptr);

    StartGameChoice Choice() const;

    QComboBox* PlayerBox(int color) const { return color == 2 ? m_white : m_black; }
    QComboBox* StartBox() const { return m_start; }
    QLineEdit* FenBox() const { return m_fen; }
    QComboBox* TimeBox() const { return m_time; }
    QSpinBox* MinutesBox() const { return m_minutes; }
    QSpinBox* IncrementBox() const { return m_increment; }
    QSpinBox* DepthBox() const { return m_depth; }
    QSpinBox* MoveSecondsBox() const { return m_moveSeconds; }
    QLabel* ProblemLabel() const { return m_problem; }

    void accept() override;

private:
    void ShowTimeFields();
    void ShowChoice(const StartGameChoice& choice);

    std::function<std::string(const std::string&)> m_fenProblem;
    QComboBox* m_white;
    QComboBox* m_black;
    QComboBox* m_start;
    QLineEdit* m_fen;
    QComboBox* m_time;
    QSpinBox* m_minutes;
    QSpinBox* m_increment;
    QSpinBox* m_depth;
    QSpinBox* m_moveSeconds;
    QLabel* m_problem;
};

}  // namespace quendric
