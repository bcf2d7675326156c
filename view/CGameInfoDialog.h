#pragma once

#include "core/GameTags.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace quendric {

// "Game Information": one field for each of the thirteen game tags.
class CGameInfoDialog : public QDialog {
    Q_OBJECT

public:
    explicit CGameInfoDialog(const quendric::GameTags& tags, QWidget* parent = nullptr);

    // The values of the fields as they stand now, with the game's other tags as they were.
    quendric::GameTags Tags() const;

    QLineEdit* Field(quendric::GameTag tag) const { return m_fields[static_cast<std::size_t>(tag)]; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    std::array<QLineEdit*, quendric::kGameTagCount> m_fields{};
    // The values the dialog was opened with.
    quendric::GameTags m_shown;
    // Some value of the game is UTF-8 beyond ASCII: edits are stored in UTF-8 as well.
    bool m_utf8 = false;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}  // namespace quendric
