#include "app/AppIcons.h"

#include "view/PiecePictures.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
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

// The toolbar's own pictures, drawn at 32 pixels and shown at 16, for the commands Qt's styles
// carry no picture of. Each is what the button does: an envelope sends a message, a gear sets
// preferences, a server and a computer start the two ends of network play, two arrows turn the
// board, a clock face shows the game's history.
QIcon Drawn(const QString& command) {
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 90);
    const QColor paper(236, 236, 244);
    const QColor accent(60, 120, 200);
    QPen pen(ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(paper);
    if (command == QLatin1String("StartGame")) {
        // A play triangle on a board corner: start a game.
        painter.setBrush(paper);
        painter.drawRect(QRectF(3, 3, 26, 26));
        painter.fillRect(QRectF(4.5, 4.5, 11.5, 11.5), ink);
        painter.fillRect(QRectF(16, 16, 11.5, 11.5), ink);
        painter.setBrush(accent);
        painter.setPen(QPen(paper, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolygon(QPolygonF({QPointF(11, 8), QPointF(25, 16), QPointF(11, 24)}));
    } else if (command == QLatin1String("SendMessage")) {
        painter.drawRect(QRectF(3, 8, 26, 17));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(16, 18), QPointF(29, 8)}));
    } else if (command == QLatin1String("Preferences")) {
        painter.translate(16, 16);
        painter.setBrush(ink);
        painter.setPen(Qt::NoPen);
        for (int tooth = 0; tooth < 8; ++tooth) {
            painter.drawRect(QRectF(-3, -15, 6, 7));
            painter.rotate(45);
        }
        painter.drawEllipse(QPointF(0, 0), 10.5, 10.5);
        painter.setBrush(paper);
        painter.drawEllipse(QPointF(0, 0), 4.5, 4.5);
    } else if (command == QLatin1String("Server")) {
        for (int unit = 0; unit < 3; ++unit) {
            const qreal top = 3 + unit * 9;
            painter.setBrush(paper);
            painter.drawRect(QRectF(6, top, 20, 7));
            painter.setBrush(accent);
            painter.drawEllipse(QPointF(21, top + 3.5), 1.4, 1.4);
        }
    } else if (command == QLatin1String("Client")) {
        painter.drawRect(QRectF(3, 4, 26, 18));
        painter.fillRect(QRectF(6.5, 7.5, 19, 11), accent);
        painter.drawLine(QPointF(16, 22), QPointF(16, 27));
        painter.drawLine(QPointF(9, 28), QPointF(23, 28));
    } else if (command == QLatin1String("FlipBoard")) {
        // A small board between an arrow up and an arrow down.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                painter.fillRect(QRectF(10 + c * 3, 10 + r * 3, 3, 3), (r + c) % 2 == 0 ? paper : ink);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QPointF(5, 27), QPointF(5, 5));
        painter.drawPolyline(QPolygonF({QPointF(1.5, 9), QPointF(5, 4.5), QPointF(8.5, 9)}));
        painter.drawLine(QPointF(27, 5), QPointF(27, 27));
        painter.drawPolyline(QPolygonF({QPointF(23.5, 23), QPointF(27, 27.5), QPointF(30.5, 23)}));
    } else if (command == QLatin1String("History")) {
        painter.drawEllipse(QPointF(16, 16), 12.5, 12.5);
        painter.drawLine(QPointF(16, 16), QPointF(16, 8));
        painter.drawLine(QPointF(16, 16), QPointF(22, 19));
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(QPointF(16, 16), 2, 2);
    } else {
        // A button bound to no command: an empty frame.
        painter.setPen(QPen(QColor(150, 150, 160), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(6, 6, 20, 20));
    }
    painter.end();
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
    const auto found = standard.constFind(command);
    if (found != standard.constEnd()) {
        const Picture picture = *found;
        return MadeWhenDrawn([picture] { return StyleIcon(picture.which, picture.name); });
    }
    // Our own pictures rather than the desktop theme's: looking a name up in the theme reads its
    // index first, which would cost the first window a few milliseconds, and the drawn ones look
    // the same on every desktop.
    return MadeWhenDrawn([command] { return Drawn(command); });
}

}  // namespace app_icons

}  // namespace quendric
