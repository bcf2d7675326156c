/*
 * Opens the About and How to play dialogs and checks their titles, labels and the order of the
 * help headings. The last test replaces the handler for https links with an object that records
 * addresses, so OpenWebPage can run without starting a browser.
 */
#include "app/windows/CAboutDialog.h"
#include "app/windows/CHowToPlayDialog.h"
#include "app/windows/WebPage.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

namespace quendric {
namespace {

TEST(HelpWindows, AboutNamesTheProgramVersionAndAuthor) {
    CAboutDialog about;
    EXPECT_EQ(about.windowTitle(), "About Quendric");
    EXPECT_EQ(about.versionLabel->text(), "Quendric Version 2.0");
    EXPECT_EQ(about.authorLabel->text(), "Developed by Orvell");
    EXPECT_FALSE(about.noticeLabel->text().isEmpty());
}

TEST(HelpWindows, HowToPlayHasItsSectionsInOrder) {
    CHowToPlayDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "How to play");
    EXPECT_TRUE(dialog.text->isReadOnly());
    const QString text = dialog.text->toPlainText();
    const QStringList sections = {
        "Introduction:",
        "How to establish a chess connection in a network",
        "How to connect as an Observer:",
        "How to use as PGN/FEN/EPD viewer:",
        "Single game view:",
        "Multiple game views:",
        "Automatic view (Replay):",
        "How to use Quendric as PGN/FEN/EPD Converter",
        "How to play with Chess engine as White pieces side player:",
        "How to play with Chess engine as Black pieces side player",
        "How to play White and Black with Check engines on the same board",
        "How to play with White side using chess engine on One board and Black side suing chess engine on other "
        "board in Network mode",
        "How To play chess via email:",
        "How to configure chess engine",
        "How to use as a client for Internet Chess Servers",
    };
    // The position moves up to each heading found, so one that stands too early in the text is
    // missed. The newline put in front requires a heading to begin a line; a mention inside a
    // sentence does not count.
    qsizetype from = 0;
    for (const QString& section : sections) {
        const qsizetype at = text.indexOf("\n" + section, from);
        EXPECT_GE(at, from) << section.toStdString();
        if (at >= from) from = at;
    }
    // The closing lines point to the full help.
    EXPECT_GT(text.indexOf("Help > Help", from), from);
    // The facts the network steps must give.
    const QString network = text.section("How to establish a chess connection in a network", 1).section("How to connect as an Observer:", 0, 0);
    // This text is just the part between its own heading and the one for observers, so matches
    // elsewhere in the help do not count.
    EXPECT_TRUE(network.contains("55555"));
    EXPECT_TRUE(network.contains("first program that connects to a server becomes the opponent"));
    EXPECT_TRUE(network.contains("observer"));
    EXPECT_TRUE(network.contains("Toss"));
    EXPECT_TRUE(network.contains("\t10. "));
    // Ten points in the introduction.
    const QString introduction = text.section("Introduction:", 1).section("How to establish", 0, 0);
    // The tab before and the full stop after the number keep point 1 from being found in "10.".
    for (int point = 1; point <= 10; ++point) EXPECT_TRUE(introduction.contains(QString("\t%1. ").arg(point))) << point;
}

// Stands in for the desktop's browser.
class BrowserStandIn : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Qt calls this slot by its name, which is why the class needs Q_OBJECT and the moc include at
    // the end.
    void open(const QUrl& url) { opened << url; }
};

TEST(HelpWindows, TheWebPageGoesToTheDesktopsBrowser) {
    BrowserStandIn browser;
    QDesktopServices::setUrlHandler("https", &browser, "open");
    OpenWebPage();
    // The handler is set for the whole process, so it must be taken out before the browser object
    // goes out of scope.
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl(QString::fromLatin1(kWebPageAddress)));
}

}  // namespace
}  // namespace quendric

#include "HelpWindowsTest.moc"
