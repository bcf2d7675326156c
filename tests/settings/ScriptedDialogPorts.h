#pragma once

#include "app/windows/StandardDialogsPort.h"

#include <QStringList>

#include <deque>

namespace quendric::test {

// The user's answers to the choosers and questions, in order; Cancel (or No) when none is
// left. Every message and question shown is recorded.
class ScriptedDialogPorts : public StandardDialogsPort {
public:
    std::optional<QColor> ChooseColor(const QColor&) override { return Take(colors); }
    std::optional<QFont> ChooseFont(const QFont& current) override {
        fontsOffered.push_back(current);
        return Take(fonts);
    }
    std::optional<QString> ChooseOpenFile() override { return Take(files); }
    void Message(const QString& text) override { messages << text; }
    bool AskYesNo(const QString& question) override {
        questions << question;
        const auto answer = Take(answers);
        return answer && *answer;
    }

    std::deque<QColor> colors;
    std::deque<QFont> fonts;
    std::deque<QString> files;
    std::deque<bool> answers;
    std::vector<QFont> fontsOffered;
    QStringList messages;
    QStringList questions;

private:
    template <typename T>
    static std::optional<T> Take(std::deque<T>& queue) {
        if (queue.empty()) return std::nullopt;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

}  // namespace quendric::test
