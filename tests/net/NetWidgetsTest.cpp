// The "Chat" window, the "Accept" dialog and the "Server Info" dialog, offscreen.
#include "net/CAcceptDialog.h"
#include "net/CChatWindow.h"
#include "net/CServerInfoDialog.h"
#include "tests/support/TestPorts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Drives the widgets by setting their text, clicking their buttons and calling accept(), then
// reads back what a user or caller would see. The chat window hands its input to the callback
// given at construction. The two dialogs speak through ScriptedPrompts, which records their
// messages instead of opening boxes, so a refusal can be compared as text.
TEST(ChatWindow, SendHandsOverTheInputAndEmptiesIt) {
    std::vector<std::string> sent;
    CChatWindow window([&](const std::string& input) { sent.push_back(input); });
    EXPECT_EQ(window.windowTitle(), "Chat");
    window.show();
    window.m_input->setPlainText("hello");
    window.m_sendButton->click();
    EXPECT_EQ(sent, std::vector<std::string>{"hello"});
    EXPECT_TRUE(window.m_input->toPlainText().isEmpty());
    window.AppendLine("Ann: hello");
    window.AppendLine("Bob: hi");
    EXPECT_EQ(window.Transcript(), "Ann: hello\nBob: hi");
    // 1500 characters go in and exactly kMaxInput remain, so the limit also holds for text set
    // from code, not only for typing.
    window.m_input->setPlainText(QString(1500, 'x'));
    EXPECT_EQ(window.m_input->toPlainText().size(), CChatWindow::kMaxInput);
    window.m_closeButton->click();
    EXPECT_FALSE(window.isVisible());
}

TEST(AcceptDialog, TossDecidesOnceAndLocksTheButtons) {
    ScriptedPrompts prompts;
    TossGenerator toss;
    CAcceptDialog dialog("127.0.0.1 requested for playing chess", toss, prompts);
    EXPECT_EQ(dialog.ChosenColor(), 2);
    dialog.m_blackButton->click();
    EXPECT_EQ(dialog.ChosenColor(), 1);
    // Choosing White first gives the toss something to change: with Black still chosen, the 1
    // below would prove nothing.
    dialog.m_whiteButton->click();
    dialog.m_tossButton->click();  // 41: Black
    EXPECT_EQ(dialog.ChosenColor(), 1);
    EXPECT_TRUE(dialog.m_blackButton->isChecked());
    EXPECT_FALSE(dialog.m_whiteButton->isEnabled());
    dialog.m_tossButton->click();
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"No second chance for toss"});
    EXPECT_EQ(dialog.ChosenColor(), 1);
}

TEST(ServerInfoDialog, RefusalsKeepItOpenAndOkFormatsTheAddress) {
    ScriptedPrompts prompts;
    CServerInfoDialog dialog(true, prompts);
    dialog.show();
    // With no name the dialog reports one problem, stays open and can be accepted again later.
    dialog.accept();
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Enter name"});
    EXPECT_TRUE(dialog.isVisible());
    dialog.m_nameEdit->setText("Ann");
    const int fields[] = {127, 0, 0, 1};
    for (int i = 0; i < 4; ++i) dialog.m_addressFields[i]->setValue(fields[i]);
    // 70000 lies above 65535; the name and address are already filled in, so the port is what gets
    // refused.
    dialog.m_portEdit->setText("70000");
    dialog.accept();
    EXPECT_EQ(prompts.messages.back(), "Please enter an integer between 1 and 65535.");
    dialog.m_portEdit->setText("6000");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Info().address, "127.0.0.1");
    EXPECT_EQ(dialog.Info().port, 6000u);
    EXPECT_EQ(dialog.Info().name, "Ann");

    CServerInfoDialog serverMode(false, prompts);
    // Shown before the check, because a child of a hidden window is never visible and the test
    // would pass for nothing.
    serverMode.show();
    EXPECT_FALSE(serverMode.m_addressFields[0]->isVisible());
    EXPECT_EQ(serverMode.m_portEdit->text(), "55555");
}

}  // namespace
}  // namespace quendric::test
