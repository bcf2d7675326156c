#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace quendric {

// The choosers and message boxes the small windows open, behind one interface so that tests
// answer them with a script.
class StandardDialogsPort {
public:
    virtual ~StandardDialogsPort() = default;
    // The colour chooser; no value on Cancel.
    virtual std::optional<QColor> ChooseColor(const QColor& current) = 0;
    // The font chooser; no value on Cancel.
    virtual std::optional<QFont> ChooseFont(const QFont& current) = 0;
    // The file-open dialog for any file; the full path, or no value on Cancel.
    virtual std::optional<QString> ChooseOpenFile() = 0;
    virtual void Message(const QString& text) = 0;
    // true for Yes.
    virtual bool AskYesNo(const QString& question) = 0;
};

}  // namespace quendric
