#pragma once

#include <QIcon>
#include <QString>

#include <functional>
#include <vector>

namespace quendric {

// The program's own small pictures: the program icon, its blink partner, and the toolbar
// buttons.
namespace app_icons {

QIcon ProgramIcon();
QIcon BlinkIcon();
// A toolbar picture for a command name; an empty frame for a button bound to no command.
QIcon ToolbarIcon(const QString& command);
// One of the pictures Qt carries for its styles ("toolbar-ext-h" for
// :/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png and its other sizes), read
// as PNG. A picture whose type is not named makes Qt load every image plug-in to ask whether it
// knows the type, which costs the start-up more than all the pictures together. Null when Qt
// carries no picture of that name.
QIcon QtStylePicture(const char* name, const std::vector<int>& sizes);
// An icon whose pictures make() gives when it is first drawn; make must give a picture.
QIcon MadeWhenDrawn(std::function<QIcon()> make);

}  // namespace app_icons

}  // namespace quendric
