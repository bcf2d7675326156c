#pragma once

#include "app/windows/StandardDialogsPort.h"

#include <QPointer>
#include <QWidget>

namespace quendric {

// The real choosers and message boxes: QColorDialog, QFontDialog, QFileDialog, QMessageBox,
// over the given window (or the active modal window when none is given).
class CStandardDialogs : public StandardDialogsPort {
public:
    explicit CStandardDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    std::optional<QColor> ChooseColor(const QColor& current) override;
    std::optional<QFont> ChooseFont(const QFont& current) override;
    std::optional<QString> ChooseOpenFile() override;
    void Message(const QString& text) override;
    bool AskYesNo(const QString& question) override;

private:
    QWidget* Parent() const;

    QPointer<QWidget> m_parent;
};

}  // namespace quendric
