#include "view/CGameInfoDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

#include <optional>

namespace quendric {

using quendric::GameTag;

namespace {

// The order of the form, which is not the order of the tags in a game record.
constexpr GameTag kFormOrder[] = {
    GameTag::Event, GameTag::Site,     GameTag::Date,     GameTag::Round, GameTag::White,    GameTag::Black,     GameTag::Result,
    GameTag::Fen,   GameTag::WhiteElo, GameTag::BlackElo, GameTag::Eco,   GameTag::PlyCount, GameTag::EventDate,
};
static_assert(std::size(kFormOrder) == quendric::kGameTagCount);

bool IsAscii(const std::string& value) {
    for (unsigned char ch : value)
        if (ch >= 0x80) return false;
    return true;
}

// The value as UTF-8 text, or nothing when its bytes are not UTF-8.
std::optional<QString> FromUtf8(const std::string& value) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(value.data(), static_cast<qsizetype>(value.size())));
    if (utf8.hasError()) return std::nullopt;
    return text;
}

// Tag values are bytes as the game files hold them: UTF-8 in today's files, Latin-1 in older ones.
QString ToField(const std::string& value) {
    if (const std::optional<QString> text = FromUtf8(value)) return *text;
    return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
}

// A game whose values are UTF-8 gets its edits in UTF-8 too; otherwise an edit that Latin-1 can
// hold is stored so, as the older files are written.
std::string FromField(const QString& text, bool gameIsUtf8) {
    if (!gameIsUtf8) {
        bool latin1 = true;
        for (QChar ch : text) latin1 = latin1 && ch.unicode() <= 0xFF;
        if (latin1) return text.toLatin1().toStdString();
    }
    return text.toUtf8().toStdString();
}

}  // namespace

CGameInfoDialog::CGameInfoDialog(const quendric::GameTags& tags, QWidget* parent) : QDialog(parent), m_shown(tags) {
    for (std::size_t i = 0; i < quendric::kGameTagCount; ++i) {
        const std::string& value = tags[quendric::GameTags::At(i)];
        if (!IsAscii(value) && FromUtf8(value)) m_utf8 = true;
    }
    setWindowTitle(QStringLiteral("Game Information"));
    auto* form = new QFormLayout;
    for (GameTag tag : kFormOrder) {
        auto* field = new QLineEdit(ToField(tags[tag]));
        auto* label = new QLabel(QString::fromLatin1(quendric::GameTags::Name(tag)));
        label->setBuddy(field);
        form->addRow(label, field);
        m_fields[static_cast<std::size_t>(tag)] = field;
    }
    auto* buttons = new QDialogButtonBox;
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

quendric::GameTags CGameInfoDialog::Tags() const {
    // The tags the dialog does not show stay as they were, in their place.
    quendric::GameTags tags = m_shown;
    for (std::size_t i = 0; i < quendric::kGameTagCount; ++i) {
        const GameTag tag = quendric::GameTags::At(i);
        // A value left as it was shown keeps its bytes.
        const QString text = Field(tag)->text();
        tags[tag] = text == ToField(m_shown[tag]) ? m_shown[tag] : FromField(text, m_utf8);
    }
    return tags;
}

}  // namespace quendric
