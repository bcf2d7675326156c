/*
 * Shows the log file's text in a read-only window and can empty the file. Run builds the dialog,
 * calls Load, and opens the window only if that succeeds; Clear works on the file first and the
 * window second. Questions and failure messages go through the ports object.
 */
#include "app/windows/CLogDialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace quendric {

namespace {

// The log holds what the program and its peers wrote: UTF-8 as a rule, single-byte text
// otherwise.
QString ShownText(const std::string& bytes) {
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    // One invalid sequence makes the whole text be read again as Latin-1: a lone byte E9 before a
    // space then shows as é, but valid UTF-8 pairs elsewhere show as two characters.
    if (utf8.hasError()) text = QString::fromLatin1(data);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString FileNameText(const std::string& name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

}  // namespace

// The log and the ports are held by reference and must outlive the dialog.
CLogDialog::CLogDialog(FileActionLog& log, StandardDialogsPort& ports, QWidget* parent)
    : QDialog(parent), text(new QPlainTextEdit), m_log(log), m_ports(ports) {
    setWindowTitle(QStringLiteral("Quendric Log"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox;
    okButton = buttons->addButton(QDialogButtonBox::Ok);
    clearButton = buttons->addButton(QStringLiteral("Clear"), QDialogButtonBox::ActionRole);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(clearButton, &QPushButton::clicked, this, &CLogDialog::Clear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(520, 360);
}

void CLogDialog::Run(FileActionLog& log, StandardDialogsPort& ports, QWidget* parent) {
    CLogDialog dialog(log, ports, parent);
    if (dialog.Load()) dialog.exec();
}

bool CLogDialog::Load() {
    std::string bytes;
    if (!m_log.ReadShown(bytes)) {
        m_ports.Message(QStringLiteral("Could not open the log file ") + FileNameText(m_log.FileName()));
        return false;
    }
    text->setPlainText(ShownText(bytes));
    return true;
}

void CLogDialog::Clear() {
    // With nothing shown there is no question and the file is left alone.
    if (text->toPlainText().isEmpty()) return;
    if (!m_ports.AskYesNo(QStringLiteral("Do you want to clear the Log stored the in the file?"))) return;
    if (!m_log.Clear()) {
        m_ports.Message(QStringLiteral("Could not clear the log file ") + FileNameText(m_log.FileName()));
        // Leaves the text in the window, since the file was not cleared.
        return;
    }
    text->clear();
}

}  // namespace quendric
