/*
 * Keeps a table from command names to a handler with optional rules for when the command is
 * enabled and checked. RunCommand goes through the same IsEnabled test that callers can ask, so a
 * disabled or unknown command does nothing when run by name. Signals tell listeners when to ask
 * for the states again.
 */
#include "app/CommandRegistry.h"

#include <utility>

// An existing entry is replaced whole, its old rules included, before the signals go out, so a
// listener that asks back sees the new command.
void CommandRegistry::SetCommand(const QString& command, Handler handler, Rule enabled, Rule checked) {
    m_commands[command] = Command{std::move(handler), std::move(enabled), std::move(checked)};
    emit commandChanged(command);
    emit statesMayHaveChanged();
}

void CommandRegistry::RunCommand(const QString& command) {
    if (!IsEnabled(command)) return;
    // A copy: the handler may replace its own command while it runs.
    const Handler run = Find(command)->run;
    run();
    emit statesMayHaveChanged();
}

const CommandRegistry::Command* CommandRegistry::Find(const QString& command) const {
    const auto found = m_commands.constFind(command);
    return found != m_commands.constEnd() ? &*found : nullptr;
}

QStringList CommandRegistry::CommandNames() const {
    QStringList names;
    for (auto it = m_commands.constBegin(); it != m_commands.constEnd(); ++it)
        if (it->run) names << it.key();
    return names;
}

bool CommandRegistry::HasHandler(const QString& command) const {
    const Command* found = Find(command);
    return found != nullptr && static_cast<bool>(found->run);
}

bool CommandRegistry::IsEnabled(const QString& command) const {
    const Command* found = Find(command);
    // No rule means enabled, but an entry without a handler stays disabled whatever its rule says.
    return found != nullptr && found->run && (!found->enabled || found->enabled());
}

bool CommandRegistry::IsCheckable(const QString& command) const {
    const Command* found = Find(command);
    return found != nullptr && static_cast<bool>(found->checked);
}

bool CommandRegistry::IsChecked(const QString& command) const {
    const Command* found = Find(command);
    return found != nullptr && found->checked && found->checked();
}
