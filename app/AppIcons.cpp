#include "app/AppIcons.h"

#include "view/PiecePictures.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <optional>
#include <utility>

namespace quendric {

namespace app_icons {

namespace {

// An icon whose pictures are made the first time it is drawn. The toolbar's pictures are not
// needed before the window is on the screen, and the overflow arrows of the menu bar and of
// the extended toolbar are mostly never shown.
class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Made().availableSizes(mode, state);
    }
    // Every maker here gives a picture, so the icon is never null, and asking does not make it.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("LazyIconEngine"); }
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    const QIcon& Made() {
        if (!m_made) m_made = m_make();
        return *m_made;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_made;
};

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
    const QIcon icon = *name != '\0' ? QtStylePicture(name, {16, 24, 32}) : QIcon();
    return icon.isNull() ? QApplication::style()->standardIcon(which) : icon;
}

}  // namespace

QIcon QtStylePicture(const char* name, const std::vector<int>& sizes) {
    static const QString folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    QIcon icon;
    for (int size : sizes) {
        const QString file = folder + QLatin1String(name) + QLatin1Char('-') + QString::number(size) + QLatin1String(".png");
        if (!QFile::exists(file)) continue;
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

QIcon MadeWhenDrawn(std::function<QIcon()> make) { return QIcon(new LazyIconEngine(std::move(make))); }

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
    if (found != standard.constEnd()) {
        const Picture picture = *found;
        return MadeWhenDrawn([picture] { return StyleIcon(picture.which, picture.name); });
    }
    const QString glyph = glyphs.value(command);
    return MadeWhenDrawn([glyph] { return Glyph(glyph); });
}

}  // namespace app_icons

}  // namespace quendric
