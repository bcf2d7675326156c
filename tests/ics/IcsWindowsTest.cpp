// The chess-server windows: their titles, fields in order with their labels, buttons and
// defaults; and the password, which nothing shown, copied or logged ever holds.
#include "ics/CIcsConfigDialog.h"
#include "ics/CIcsConsole.h"
#include "ics/CIcsListWindow.h"
#include "ics/CSeekListWindow.h"
#include "ics/IcsServerList.h"
#include "tests/ics/IcsClientSide.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Every text a window shows: labels, fields, lists, buttons, its title.
QString ShownText(const QWidget* window) {
    QString all = window->windowTitle() + QLatin1Char('\n');
    // findChildren searches the whole tree below the window, so widgets nested in group boxes or
    // panels are read as well.
    for (const QLabel* w : window->findChildren<QLabel*>()) all += w->text() + QLatin1Char('\n');
    // QLineEdit::text() returns the real characters whatever the echo mode. A masked field has to
    // be skipped, or a filled password box would count as showing its content.
    for (const QLineEdit* w : window->findChildren<QLineEdit*>())
        if (w->echoMode() == QLineEdit::Normal) all += w->text() + QLatin1Char('\n');
    for (const QPlainTextEdit* w : window->findChildren<QPlainTextEdit*>()) all += w->toPlainText() + QLatin1Char('\n');
    for (const QListWidget* w : window->findChildren<QListWidget*>())
        for (int i = 0; i < w->count(); ++i) all += w->item(i)->text() + QLatin1Char('\n');
    for (const QComboBox* w : window->findChildren<QComboBox*>()) all += w->currentText() + QLatin1Char('\n');
    return all;
}

TEST(IcsWindows, ConfigurationDialogFieldsInOrderWithDefaults) {
    CIcsConfigDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Internet Chess Server Configuration"));
    const auto* form = dialog.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    const QStringList labels = {"ICS Server Name", "Port number", "User Name", "Password", "Status", "Connected as"};
    // ASSERT rather than EXPECT, because labels[row] would run past the list if the form had more
    // rows.
    ASSERT_EQ(form->rowCount(), labels.size());
    for (int row = 0; row < form->rowCount(); ++row) {
        const auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), labels[row]);
        // The buddy is the field a label's shortcut leads to. Comparing it with the widget in the
        // same row catches a label tied to a neighbouring field.
        EXPECT_EQ(label->buddy(), form->itemAt(row, QFormLayout::FieldRole)->widget()) << labels[row].toStdString();
    }
    // The set drops duplicates, so ten entries in the box and ten in the set together mean ten
    // different host names.
    QSet<QString> hosts;
    for (int i = 0; i < dialog.HostBox()->count(); ++i) hosts.insert(dialog.HostBox()->itemText(i));
    EXPECT_EQ(dialog.HostBox()->count(), 10);
    EXPECT_EQ(hosts.size(), 10);
    EXPECT_TRUE(dialog.HostBox()->isEditable());
    EXPECT_EQ(dialog.Host(), QString::fromLatin1(IcsServerList::kHosts[0]));
    EXPECT_EQ(dialog.Port(), 5000);
    EXPECT_EQ(dialog.User(), QStringLiteral("guest"));
    EXPECT_TRUE(dialog.Password().isEmpty());
    EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.ConnectButton()->text(), QStringLiteral("Connect"));
    EXPECT_EQ(dialog.DisconnectButton()->text(), QStringLiteral("Disconnect"));
    EXPECT_FALSE(dialog.isModal());
    // A server-given name is text, not markup.
    dialog.SetConnectedAs(QStringLiteral("<b>Guest</b>"));
    // Takes the last label found as the one showing the name, so a label added behind it would
    // make this check look at the wrong widget.
    EXPECT_EQ(dialog.findChildren<QLabel*>().last()->textFormat(), Qt::PlainText);
}

TEST(IcsWindows, ConsoleHasEveryButtonAndLabelledFields) {
    CIcsConsole console;
    EXPECT_EQ(console.windowTitle(), QStringLiteral("Internet Chess Server Monitor Window"));
    for (const char* text : {"Go!", "Style12", "Shout 0", "Shout 1", "Play", "Draw", "Resign", "Players", "Who", "Help",
                             "Abort", "Seek", "Sought", "Games", "Accept", "Open", "Quit", "Copy", "Clear", "View",
                             "Exit"})
        EXPECT_NE(console.Button(QString::fromLatin1(text)), nullptr) << text;
    EXPECT_TRUE(console.Button(QStringLiteral("Go!"))->isDefault());
    EXPECT_EQ(console.ExpandBox()->text(), QStringLiteral("Expand Style12"));
    EXPECT_FALSE(console.ExpandStyle12());
    // Collects the buddies once and then looks up each field among them. A label without a buddy
    // only adds a null pointer, which matches no field.
    QSet<const QWidget*> buddies;
    for (const QLabel* label : console.findChildren<QLabel*>()) buddies.insert(label->buddy());
    for (const QWidget* field : console.findChildren<QLineEdit*>()) EXPECT_TRUE(buddies.contains(field));
    for (const QWidget* field : console.findChildren<QPlainTextEdit*>()) EXPECT_TRUE(buddies.contains(field));
}

TEST(IcsWindows, ConsoleTranscriptsCopyClearViewAndEscape) {
    CIcsConsole console;
    console.AppendUpper(QStringLiteral("e4\r\n"));
    console.AppendUpper(QStringLiteral("<12> board"));
    console.AppendLower(QStringLiteral("line one\r\nline two"));
    // The first text came with its own line end and the second without one, yet each must end in
    // exactly one CR LF, with no empty line after the first.
    EXPECT_EQ(console.UpperText(), QStringLiteral("e4\r\n<12> board\r\n"));
    EXPECT_EQ(console.LowerText(), QStringLiteral("line one\r\nline two\r\n"));

    console.Button(QStringLiteral("Copy"))->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("e4\r\n<12> board\r\nline one\r\nline two\r\n"));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the list window can be checked at once
    // without running the event loop.
    QApplication::sendEvent(&console, &escape);
    ASSERT_NE(console.ListWindow(), nullptr);
    EXPECT_EQ(console.ListWindow()->windowTitle(), QStringLiteral("ICS List"));
    // Unlike the clipboard text, this has bare LF line ends and an empty line between the upper
    // and the lower transcript.
    EXPECT_EQ(console.ListWindow()->Text(), QStringLiteral("e4\n<12> board\n\nline one\nline two\n"));

    console.Button(QStringLiteral("Clear"))->click();
    EXPECT_TRUE(console.UpperText().isEmpty());
    EXPECT_TRUE(console.LowerText().isEmpty());

    // However long a session runs, each transcript keeps a bounded number of lines.
    for (int i = 0; i < CIcsConsole::kTranscriptLines + 500; ++i) console.AppendLower(QString::number(i));
    // The loop added 500 lines more than the limit, the last one numbered kTranscriptLines + 499.
    // The count must stop at the limit, and that newest line must still stand at the end.
    EXPECT_EQ(console.LowerText().count(QStringLiteral("\r\n")), CIcsConsole::kTranscriptLines);
    EXPECT_TRUE(console.LowerText().endsWith(QString::number(CIcsConsole::kTranscriptLines + 499) + "\r\n"));
}

TEST(IcsWindows, PasswordNeverAppearsInAnythingShownCopiedOrLogged) {
    // An unusual string, so that finding it in the collected text cannot be a coincidence.
    const std::string password = "Zq9-hunter2";
    ScriptedIcsServer server;
    ASSERT_NE(server.Listen(), 0);
    IcsClientSide c;
    c.client.ConsoleCommand();
    c.client.SeekListCommand();
    c.client.Console()->ExpandBox()->setChecked(true);
    ASSERT_TRUE(c.LogIn(server, password));
    // It went to the server, once, in the login.
    EXPECT_EQ(server.Received(), "guest\r\n" + password + "\r\nstyle 12\r\n");

    // A server that repeats it in every kind of output.
    const std::string p = password;
    // Puts the password into an error reply, the login name, both description words of a seek, the
    // end of a game, White's name and the verbose move of one board line, and Black's name in
    // another. The "e4" in the last line gives the game a move to play.
    server.Send("\n\r" + p + ": Command not found.\n\rfics% \n\rLogging you in as \"" + p + "\"\n\r" + "x (1) seeking 1 0 " +
                p + " " + p + " (\"play 3\" to respond)\n\r{Game 1 (a vs. b) " + p + " resigns} 1-0\n\r" +
                Style12Line(1, p, "b", 0, 1, 1, p, "none") + "\n\r" + Style12Line(1, "a", p, 1, 1, 1, "x", "e4") +
                "\n\rfics% ");
    // Both waits prove that the block was worked through: the seek fills one row, and "e4" from
    // the last board line brings the history index to 0. Without them the search below could pass
    // merely because the text had not arrived.
    ASSERT_TRUE(WaitUntil([&] { return c.client.SeekListWindow()->List()->count() == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return c.side.game.HistoryIndex() == 0; }));
    // The console writes sent commands to its upper transcript, so the password has to be masked
    // on this path as well as in server output.
    c.client.Console()->CommandEdit()->setText(QString::fromStdString("tell x my password is " + p));
    c.client.Console()->Button(QStringLiteral("Go!"))->click();
    c.client.Console()->CommandEdit()->clear();  // what the user typed there is the user's own
    c.client.Console()->Button(QStringLiteral("Copy"))->click();
    // Opens the list window, which has to exist by the time ShownText reads it below.
    c.client.Console()->Button(QStringLiteral("View"))->click();
    // A later Connect while connected, with the field still filled, changes nothing.
    c.client.ConfigDialog()->ConnectButton()->click();

    const QString secret = QString::fromStdString(password);
    QString shown = ShownText(c.client.Console()) + ShownText(c.client.ConfigDialog()) +
                    ShownText(c.client.SeekListWindow()) + ShownText(c.client.Console()->ListWindow()) +
                    QApplication::clipboard()->text();
    // The scripted prompts of the client and of the game side keep their statuses and messages, so
    // a text that a later one replaced on screen is still searched.
    for (const auto& s : c.prompts.statuses) shown += QString::fromStdString(s.text);
    for (const auto& m : c.prompts.messages) shown += QString::fromStdString(m);
    for (const auto& s : c.side.prompts.statuses) shown += QString::fromStdString(s.text);
    for (const auto& m : c.side.prompts.messages) shown += QString::fromStdString(m);
    shown += QString::fromStdString(c.bridge.whiteName + c.bridge.blackName);
    EXPECT_FALSE(shown.contains(secret));
    // The masked forms show that the texts did arrive; the check above alone would also pass if
    // nothing had been displayed. The mask is eight stars, not one per character, so it does not
    // give the length away.
    EXPECT_TRUE(shown.contains(QStringLiteral("********: Command not found.")));
    EXPECT_TRUE(c.client.Console()->UpperText().contains(QStringLiteral("tell x my password is ********")));
}

TEST(IcsWindows, SeekListWindowShowsDescriptionAndNumber) {
    CSeekListWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Seek List"));
    EXPECT_EQ(window.PlayButton()->text(), QStringLiteral("Play"));
    SeekList seeks;
    seeks.Add(12, "unrated blitz");
    window.Fill(seeks);
    ASSERT_EQ(window.List()->count(), 1);
    EXPECT_EQ(window.List()->item(0)->text(), QStringLiteral("unrated blitz 12"));
    std::int32_t played = -1;
    QObject::connect(&window, &CSeekListWindow::playRequested, [&](std::int32_t n) { played = n; });
    // No row is selected yet, so the click must emit nothing and played keeps its starting value
    // of -1.
    window.PlayButton()->click();
    EXPECT_EQ(played, -1);
    window.List()->setCurrentRow(0);
    window.PlayButton()->click();
    // The signal carries the game number 12, not the row index, which is 0 here.
    EXPECT_EQ(played, 12);
}

}  // namespace
}  // namespace quendric::test
