/*
 * Shows the board view's own move list in a dock panel and turns the panel's place into a short
 * text and back. Clicks and right-clicks in the list go straight to the view, so the panel keeps
 * no game state itself. Closing, floating or moving it emits placeChanged, after which Place gives
 * the text that IsShownAt and AreaOf can read later.
 */
#include "app/CMovesDock.h"

#include "view/CMoveListView.h"
#include "view/CQuendricView.h"

#include <QCloseEvent>

#include <array>
#include <utility>

namespace quendric {

namespace {

constexpr int kSmallestWidth = 180;

// AreaOf, IsShownAt and Place share these names, so a renamed one no longer matches texts stored
// before.
const std::array<std::pair<const char*, Qt::DockWidgetArea>, 4> kAreas = {{
    {"right", Qt::RightDockWidgetArea},
    {"left", Qt::LeftDockWidgetArea},
    {"top", Qt::TopDockWidgetArea},
    {"bottom", Qt::BottomDockWidgetArea},
}};

}  // namespace

CMovesDock::CMovesDock(CQuendricView& view, QWidget* parent)
    : QDockWidget(QStringLiteral("Moves"), parent), m_list(new CMoveListView(this)) {
    setObjectName(QStringLiteral("MovesDock"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_list->SetMoveModel(&view.MoveListModel());
    m_list->setMinimumWidth(kSmallestWidth);
    setWidget(m_list);
    connect(m_list, &CMoveListView::nodeClicked, &view, &CQuendricView::GoToNode);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &CMoveListView::customContextMenuRequested, &view,
            [&view, list = m_list](const QPoint& at) { view.ShowMoveMenu(*list, at); });
    connect(this, &QDockWidget::dockLocationChanged, this, &CMovesDock::placeChanged);
    connect(this, &QDockWidget::topLevelChanged, this, &CMovesDock::placeChanged);
}

// "floating" and "hidden" are not in the table, so they give the right side too.
Qt::DockWidgetArea CMovesDock::AreaOf(const std::string& place) {
    for (const auto& [name, area] : kAreas)
        if (place == name) return area;
    return Qt::RightDockWidgetArea;
}

bool CMovesDock::IsShownAt(const std::string& place) {
    if (place == "floating") return true;
    for (const auto& entry : kAreas)
        if (place == entry.first) return true;
    return false;
}

// Hidden is tested first: a floating panel that was closed gives "hidden".
std::string CMovesDock::Place(Qt::DockWidgetArea area) const {
    if (isHidden()) return "hidden";
    if (isFloating()) return "floating";
    for (const auto& [name, where] : kAreas)
        if (area == where) return name;
    return "right";
}

// The signal is queued so that a listener calling Place finds the panel already hidden.
void CMovesDock::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    // The dock is hidden once the close is done.
    if (event->isAccepted()) QMetaObject::invokeMethod(this, &CMovesDock::placeChanged, Qt::QueuedConnection);
}

}  // namespace quendric
