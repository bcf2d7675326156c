#pragma once

#include <QIcon>
#include <QString>

// The program's own small pictures: the program icon, its blink partner, and the toolbar
// buttons.
namespace app_icons {

QIcon ProgramIcon();
QIcon BlinkIcon();
// A toolbar picture for a command name; an empty frame for a button bound to no command.
QIcon ToolbarIcon(const QString& command);

}  // namespace app_icons
