#pragma once

#include "core/GamePorts.h"

#include <QDialog>

#include <string>

class QPlainTextEdit;

namespace quendric {

// "Comment": the comment of the current move, line breaks and all.
class CCommentDialog : public QDialog {
    Q_OBJECT

public:
    // The field takes at most this many characters, a line break counting as CR LF.
    static constexpr int kMaxCharacters = 1024;

    CCommentDialog(const std::string& comment, quendric::GamePromptsPort& prompts, QWidget* parent = nullptr);

    QPlainTextEdit* CommentEdit() const { return m_edit; }
    // The field's text as single-byte characters with CR LF line breaks.
    std::string Comment() const;
    // OK: a text over the limit is refused with the usual message and the dialog stays open.
    void accept() override;

private:
    QPlainTextEdit* m_edit;
    quendric::GamePromptsPort& m_prompts;
};

}  // namespace quendric
