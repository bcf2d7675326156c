#include "app/AppIcons.h"

#include "view/PiecePictures.h"

#include <QApplication>
#include <QFile>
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

// The style's own picture of a standard button, read straight from the pictures Qt carries.
// Asking the style would first search the desktop's icon theme, and reading the theme's index
// costs more than building the rest of the window. A Qt without those pictures gets the style's.
QIcon StyleIcon(QStyle::StandardPixmap which, const char* name) {
    static const QString folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    QIcon icon;
    // Each picture is decoded as it is added; the large ones would never be shown on a toolbar.
    for (const char* size : {"-16.png", "-24.png", "-32.png"}) {
        const QString file = folder + QLatin1String(name) + QLatin1String(size);
        if (QFile::exists(file)) icon.addFile(file);
    }
    return icon.isNull() ? QApplication::style()->standardIcon(which) : icon;
}

}  // namespace

QIcon ProgramIcon() { return KnightOn(QColor(216, 207, 169), QColor(64, 128, 128)); }

QIcon BlinkIcon() { return KnightOn(QColor(255, 220, 0), QColor(255, 0, 0)); }

QIcon ToolbarIcon(const QString& command) {
    struct Picture {
        QStyle::StandardPixmap which;
        const char* name;
    };
    static const QHash<QString, Picture> standard = {
        {"NewGame", {QStyle::SP_FileIcon, "file"}},
        {"Open", {QStyle::SP_DialogOpenButton, "standardbutton-open"}},
        {"Save", {QStyle::SP_DialogSaveButton, "standardbutton-save"}},
        {"MoveFirst", {QStyle::SP_MediaSkipBackward, "media-skip-backward"}},
        {"Undo", {QStyle::SP_ArrowBack, "left"}},
        {"Redo", {QStyle::SP_ArrowForward, "right"}},
        {"MoveLast", {QStyle::SP_MediaSkipForward, "media-skip-forward"}},
        {"LoadFirstGame", {QStyle::SP_MediaSkipBackward, "media-skip-backward"}},
        {"LoadPrevGame", {QStyle::SP_MediaSeekBackward, "media-seek-backward"}},
        {"LoadNextGame", {QStyle::SP_MediaSeekForward, "media-seek-forward"}},
        {"LoadLastGame", {QStyle::SP_MediaSkipForward, "media-skip-forward"}},
        {"ReloadGame", {QStyle::SP_BrowserReload, "refresh"}},
        {"PauseClock", {QStyle::SP_MediaPause, "media-pause"}},
        {"ContextHelp", {QStyle::SP_TitleBarContextHelpButton, "titlebar-contexthelp"}},
        // Drawn by the style itself.
        {"About", {QStyle::SP_MessageBoxInformation, ""}},
        {"Hide", {QStyle::SP_TitleBarMinButton, ""}},
        {"Disconnect", {QStyle::SP_DialogCancelButton, "standardbutton-cancel"}},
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
    if (found != standard.constEnd()) return StyleIcon(found->which, found->name);
    return Glyph(glyphs.value(command));
}

}  // namespace app_icons
