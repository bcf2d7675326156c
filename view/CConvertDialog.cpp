/*
 * Asks for a file name, typed or picked with Browse, and closes with success only when its
 * extension is one the converter knows. Browse checks a picked path before it reaches the field;
 * Convert checks the field again, since the user can type or edit there. Both report through the
 * same prompts pointer.
 */
#include "view/CConvertDialog.h"

#include "notation/GameFileFormat.h"
#include "view/DialogMessage.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace quendric {

namespace {

// The output names are made by cutting the last four characters (dot and extension), so the
// dot is required as well as one of the six extensions.
bool HasConvertExtension(const std::string& name) {
    return quendric::FormatOfDotExtension(name) != quendric::GameFileFormat::Other;
}

}  // namespace

CConvertDialog::CConvertDialog(std::function<bool(std::string&)> chooseFile, QWidget* parent)
    : QDialog(parent),
      m_chooseFile(std::move(chooseFile)),
      m_name(new QLineEdit),
      m_browse(new QPushButton(QStringLiteral("Browse"))),
      m_convert(new QPushButton(QStringLiteral("Convert"))),
      m_cancel(new QPushButton(QStringLiteral("Cancel"))) {
    setWindowTitle(QStringLiteral("Convert PGN, FEN and EPD"));
    auto* label = new QLabel(QStringLiteral("File name"));
    label->setBuddy(m_name);
    // Qt cuts longer text to this length without a word, which is why OnBrowse measures a path
    // before setting it.
    m_name->setMaxLength(kMaxNameLength);
    m_name->setMinimumWidth(320);
    m_convert->setDefault(true);
    connect(m_browse, &QPushButton::clicked, this, &CConvertDialog::OnBrowse);
    connect(m_convert, &QPushButton::clicked, this, &CConvertDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(m_name);
    field->addWidget(m_browse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_convert);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addWidget(new QLabel(QStringLiteral("Note: Enter PGN/EPD/FEN as file extention")));
    layout->addLayout(buttons);
}

std::string CConvertDialog::FileName() const { return QFile::encodeName(m_name->text()).toStdString(); }

// Every early return leaves the field as it was, so a cancelled or refused choice doesn't lose a
// name already entered.
void CConvertDialog::OnBrowse() {
    std::string path;
    if (!m_chooseFile || !m_chooseFile(path)) return;
    if (!HasConvertExtension(path)) {
        ShowDialogMessage(m_prompts, this, "Enter proper extention");
        return;
    }
    // The length is taken after decoding, because the field's limit counts QString characters and
    // not the path's bytes: 255 fit, 256 are refused.
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    // Cut to the field's length, the path would name another file.
    if (name.size() > kMaxNameLength) {
        ShowDialogMessage(m_prompts, this, "Please enter no more than " + std::to_string(kMaxNameLength) + " characters.");
        return;
    }
    m_name->setText(name);
}

// Convert's click comes here, and QDialog::accept() runs only once the extension passes. An empty
// field has none and is refused too; the focus returns to the name for correction.
void CConvertDialog::accept() {
    if (!HasConvertExtension(FileName())) {
        ShowDialogMessage(m_prompts, this, "Enter file proper extention");
        m_name->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace quendric
