#include "app/AppIcons.h"

#include "view/PiecePictures.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace app_icons {

namespace {

QIcon KnightOn(const QColor& background, const QColor& border) {
    QPixmap pixmap(32, 32);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setPen(border);
    painter.drawRect(0, 0, 31, 31);
    painter.drawImage(2, 2, quendric::PiecePictures::Instance().Ink('n', 28));
    return QIcon(pixmap);
}

QIcon Glyph(const QString& text) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(text.size() > 1 ? 9 : 13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 90));
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

}  // namespace

QIcon ProgramIcon() { return KnightOn(QColor(216, 207, 169), QColor(64, 128, 128)); }

QIcon BlinkIcon() { return KnightOn(QColor(255, 220, 0), QColor(255, 0, 0)); }

QIcon ToolbarIcon(const QString& command) {
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {"NewGame", QStyle::SP_FileIcon},
        {"Open", QStyle::SP_DialogOpenButton},
        {"Save", QStyle::SP_DialogSaveButton},
        {"MoveFirst", QStyle::SP_MediaSkipBackward},
        {"Undo", QStyle::SP_ArrowBack},
        {"Redo", QStyle::SP_ArrowForward},
        {"MoveLast", QStyle::SP_MediaSkipForward},
        {"LoadFirstGame", QStyle::SP_MediaSkipBackward},
        {"LoadPrevGame", QStyle::SP_MediaSeekBackward},
        {"LoadNextGame", QStyle::SP_MediaSeekForward},
        {"LoadLastGame", QStyle::SP_MediaSkipForward},
        {"ReloadGame", QStyle::SP_BrowserReload},
        {"PauseClock", QStyle::SP_MediaPause},
        {"About", QStyle::SP_MessageBoxInformation},
        {"ContextHelp", QStyle::SP_TitleBarContextHelpButton},
        {"Hide", QStyle::SP_TitleBarMinButton},
        {"Disconnect", QStyle::SP_DialogCancelButton},
    };
    static const QHash<QString, QString> glyphs = {
        {"SendMessage", QStringLiteral("\u2709")},
        {"Preferences", QStringLiteral("P")},
        {"Server", QStringLiteral("Sv")},
        {"Client", QStringLiteral("Cl")},
        {"FlipBoard", QStringLiteral("\u21C5")},
        {"History", QStringLiteral("H")},
    };
    const auto found = standard.constFind(command);
    if (found != standard.constEnd()) return QApplication::style()->standardIcon(found.value());
    return Glyph(glyphs.value(command));
}

}  // namespace app_icons
