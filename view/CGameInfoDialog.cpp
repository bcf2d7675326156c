#include "view/CGameInfoDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace quendric {

using quendric::GameTag;

namespace {

// The order of the form, which is not the order of the tags in a game record.
constexpr GameTag kFormOrder[] = {
    GameTag::Event, GameTag::Site,     GameTag::Date,     GameTag::Round, GameTag::White,    GameTag::Black,     GameTag::Result,
    GameTag::Fen,   GameTag::WhiteElo, GameTag::BlackElo, GameTag::Eco,   GameTag::PlyCount, GameTag::EventDate,
};
static_assert(std::size(kFormOrder) == quendric::kGameTagCount);

// Tag values are bytes as the game files hold them: UTF-8 in today's files, Latin-1 in older ones.
QString ToField(const std::string& value) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(value.data(), static_cast<qsizetype>(value.size())));
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
}

}  // namespace

CGameInfoDialog::CGameInfoDialog(const quendric::GameTags& tags, QWidget* parent) : QDialog(parent), m_shown(tags) {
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
    quendric::GameTags tags;
    for (std::size_t i = 0; i < quendric::kGameTagCount; ++i) {
        const GameTag tag = quendric::GameTags::At(i);
        // A value left as it was shown keeps its bytes; an edited one is written as UTF-8.
        const QString text = Field(tag)->text();
        tags[tag] = text == ToField(m_shown[tag]) ? m_shown[tag] : text.toUtf8().toStdString();
    }
    return tags;
}

}  // namespace quendric
