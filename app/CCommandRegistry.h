#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace quendric {

// Every menu item and toolbar button is a named command. A subsystem plugs in a command's
// handler with its rules; the main frame owns the registry and shows the states on its actions.
// A command without a handler stays disabled.
class CCommandRegistry : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void()>;
    using Rule = std::function<bool()>;

    // enabled and checked are asked whenever a menu opens or the board changes; an empty
    // enabled rule means always enabled, an empty checked rule means not checkable.
    void SetCommand(const QString& command, Handler handler, Rule enabled = {}, Rule checked = {});
    // Runs the command if it has a handler and is enabled.
    void RunCommand(const QString& command);
    bool HasHandler(const QString& command) const;
    // Every command that has been given a handler, in no particular order.
    QStringList CommandNames() const;
    bool IsEnabled(const QString& command) const;
    bool IsCheckable(const QString& command) const;
    bool IsChecked(const QString& command) const;
    // Something changed that may change the states: whoever shows them looks again.
    void RequestStateUpdate() { emit statesMayHaveChanged(); }

signals:
    void statesMayHaveChanged();
    // A command got a handler or its rules changed (checkable or not).
    void commandChanged(const QString& command);

private:
    struct Command {
        Handler run;
        Rule enabled;
        Rule checked;
    };
    const Command* Find(const QString& command) const;

    QHash<QString, Command> m_commands;
};

}  // namespace quendric
