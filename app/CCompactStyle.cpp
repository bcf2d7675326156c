/*
 * Wraps the desktop's style, giving marked widgets less space and the toolbar's extension buttons
 * other pictures. The mark is a dynamic property that MakeCompact sets and the size methods read
 * back at each call, so no list of widgets is kept. What is not handled here goes on to
 * QProxyStyle.
 */
#include "app/CCompactStyle.h"

#include "app/AppIcons.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QToolBar>
#include <QVariant>

#include <utility>
#include <vector>

namespace quendric {

namespace {

constexpr const char* kCompactProperty = "quendricCompact";
// What a toolbar button adds to its picture's size (frame and padding, both sides together),
// and the padding around a menu title (across, then down).
constexpr int kToolButtonExtra = 7;
constexpr int kMenuTitlePaddingAcross = 3;
constexpr int kMenuTitlePaddingDown = 2;

bool IsCompact(const QWidget* widget) { return widget != nullptr && widget->property(kCompactProperty).toBool(); }

// The mark sits on the toolbar, so a button is judged by its direct parent.
bool IsCompactToolButton(const QWidget* widget) {
    return widget != nullptr && qobject_cast<const QToolBar*>(widget->parentWidget()) != nullptr &&
           IsCompact(widget->parentWidget());
}

}  // namespace

void CCompactStyle::Install() {
    // The application takes ownership of the new style.
    if (qobject_cast<CCompactStyle*>(QApplication::style()) == nullptr) QApplication::setStyle(new CCompactStyle);
}

void CCompactStyle::MakeCompact(QWidget* widget) {
    // Must be set before the event goes out, because the toolbar asks pixelMetric again while
    // handling it.
    widget->setProperty(kCompactProperty, true);
    // A toolbar reads its margins and spacing when made and again on a style change.
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(widget, &change);
}

int CCompactStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (IsCompact(widget)) {
        switch (metric) {
        case PM_ToolBarItemSpacing:
        case PM_ToolBarItemMargin:
        case PM_ToolBarFrameWidth:
            return 0;
        default:
            break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize CCompactStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                     const QWidget* widget) const {
    // Contents of 16 by 16 become a button of 23 by 23.
    if (type == CT_ToolButton && IsCompactToolButton(widget))
        return contents + QSize(kToolButtonExtra, kToolButtonExtra);
    // Here the marked widget is the menu bar itself. The padding counts once for each side: a
    // title of 40 by 15 becomes 46 by 19.
    if (type == CT_MenuBarItem && IsCompact(widget))
        return contents + QSize(2 * kMenuTitlePaddingAcross, 2 * kMenuTitlePaddingDown);
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

QIcon CCompactStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // Without a widget the application's own direction decides. It matters only for the horizontal
    // button, the one with a mirrored picture.
    const bool rightToLeft = (widget != nullptr ? widget->layoutDirection() : QApplication::layoutDirection()) == Qt::RightToLeft;
    const char* name = which == SP_ToolBarVerticalExtensionButton ? "toolbar-ext-v" : rightToLeft ? "toolbar-ext-h-rtl" : "toolbar-ext-h";
    std::vector<int> sizes = which == SP_ToolBarVerticalExtensionButton ? std::vector<int>{5, 10, 20} : std::vector<int>{8, 16, 32};
    // The icon may outlive this style; the desktop style it draws on is watched.
    const QPointer<QStyle> desktopStyle = baseStyle();
    // Captures copies and not this, since the call may come after the style is gone. The bare name
    // pointer stays valid because it points to a string literal.
    return app_icons::MadeWhenDrawn([desktopStyle, which, name, sizes = std::move(sizes)] {
        const QIcon icon = app_icons::QtStylePicture(name, sizes);
        if (!icon.isNull() || desktopStyle.isNull()) return icon;
        // Asks the desktop style directly; this class's own standardIcon would only make another
        // deferred icon.
        return desktopStyle->standardIcon(which);
    });
}

}  // namespace quendric
