/*
 * Shows the engine's option text read-only and gathers the commands the user types below it. The
 * list widget is the only store: Add appends to it and Commands() reads it back. Nothing is sent
 * to an engine from here; the caller does that with the result after OK.
 */
#include "engine/CEngineOptionsDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quendric {

CEngineOptionsDialog::CEngineOptionsDialog(const std::string& optionsText, QWidget* parent)
    : QDialog(parent),
      m_options(new QPlainTextEdit),
      m_command(new QLineEdit),
      m_add(new QPushButton(QStringLiteral("Add"))),
      m_list(new QListWidget) {
    setWindowTitle(QStringLiteral("Engine Options"));
    m_options->setReadOnly(true);
    m_options->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The size is passed along, so the conversion doesn't depend on a terminating zero. CR LF
    // pairs then become single line feeds: "a\r\nb" shows as two lines.
    QString text = QString::fromUtf8(optionsText.data(), static_cast<int>(optionsText.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_options->setPlainText(text);
    auto* optionsLabel = new QLabel(QStringLiteral("Options received from Engine"));
    optionsLabel->setBuddy(m_options);
    auto* hint = new QLabel(QStringLiteral("Set Engine options based on above list. Ex. setoptionn name Hash value 32"));
    hint->setBuddy(m_command);
    auto* listLabel = new QLabel(QStringLiteral("Commands to send"));
    listLabel->setBuddy(m_list);
    // Add moves the text from the box to the end of the list and empties the box for the next
    // command. Duplicates are kept, since nothing compares the new text with earlier rows.
    connect(m_add, &QPushButton::clicked, this, [this] {
        // Empty texts are added too: the list holds exactly what was typed.
        m_list->addItem(m_command->text());
        m_command->clear();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(m_command);
    addRow->addWidget(m_add);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optionsLabel);
    layout->addWidget(m_options);
    layout->addWidget(hint);
    layout->addLayout(addRow);
    layout->addWidget(listLabel);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(560, 480);
}

// Reads the rows from top to bottom, which is the order they were added in. The list is not
// emptied on Cancel, so the caller has to look at the result of exec() before using this.
std::vector<std::string> CEngineOptionsDialog::Commands() const {
    std::vector<std::string> commands;
    for (int i = 0; i < m_list->count(); ++i) commands.push_back(m_list->item(i)->text().toStdString());
    return commands;
}

}  // namespace quendric
