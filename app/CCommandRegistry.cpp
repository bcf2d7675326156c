/*
 * Keeps a handler and two optional rules under each command name and answers by asking the rules
 * at that moment, so no state is cached. Setting or running a command emits signals on which
 * listeners ask again. An unknown name is no error: it counts as disabled, not checkable and
 * unchecked.
 */
#include "app/CCommandRegistry.h"

#include <utility>

namespace quendric {

void CCommandRegistry::SetCommand(const QString& command, Handler handler, Rule enabled, Rule checked) {
    m_commands[command] = Command{std::move(handler), std::move(enabled), std::move(checked)};
    // Goes first, so that the main frame has made the action checkable before the second signal
    // makes it set the check.
    emit commandChanged(command);
    emit statesMayHaveChanged();
}

void CCommandRegistry::RunCommand(const QString& command) {
    if (!IsEnabled(command)) return;
    // A copy: the handler may replace its own command while it runs.
    const Handler run = Find(command)->run;
    run();
    emit statesMayHaveChanged();
}

// The pointer leads into the hash: don't keep it across a SetCommand.
const CCommandRegistry::Command* CCommandRegistry::Find(const QString& command) const {
    const auto found = m_commands.constFind(command);
    return found != m_commands.constEnd() ? &*found : nullptr;
}

QStringList CCommandRegistry::CommandNames() const {
    QStringList names;
    for (auto it = m_commands.constBegin(); it != m_commands.constEnd(); ++it)
        if (it->run) names << it.key();
    return names;
}

bool CCommandRegistry::HasHandler(const QString& command) const {
    const Command* found = Find(command);
    return found != nullptr && static_cast<bool>(found->run);
}

bool CCommandRegistry::IsEnabled(const QString& command) const {
    const Command* found = Find(command);
    // An empty rule must be tested before the call, since calling an empty std::function throws.
    return found != nullptr && found->run && (!found->enabled || found->enabled());
}

bool CCommandRegistry::IsCheckable(const QString& command) const {
    const Command* found = Find(command);
    return found != nullptr && static_cast<bool>(found->checked);
}

bool CCommandRegistry::IsChecked(const QString& command) const {
    const Command* found = Find(command);
    return found != nullptr && found->checked && found->checked();
}

}  // namespace quendric
