#pragma once

#include <QProxyStyle>

class QWidget;

namespace quendric {

// The program's style: the desktop's, with a tight menu bar and toolbar for the main window
// (so that all eight menus and the extended layout's buttons fit a window as narrow as the
// board) and the toolbar's overflow pictures read without probing Qt's image plug-ins.
// Tighter than the desktop style only for widgets marked with MakeCompact.
class CCompactStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Makes this the application's style, once; later calls change nothing.
    static void Install();
    // Gives the widget, a menu bar or a toolbar, the tight layout.
    static void MakeCompact(QWidget* widget);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace quendric
