/*
 * Draws two clock faces side by side and keeps them current by polling a callback. The constructor
 * builds both sides and fills them once; after that, showing the panel starts the timer, each tick
 * runs Refresh, and hiding the panel stops it. Refresh asks the source for White, then for Black,
 * and hands each answer to Show, which writes it into that side's labels.
 */
#include "app/CClocksPanel.h"

#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace quendric {

namespace {

constexpr int kRefreshMs = 100;
constexpr int kTimePointSize = 26;

}  // namespace

CClocksPanel::CClocksPanel(Source source, QWidget* parent)
    : QWidget(parent), m_source(std::move(source)), m_timer(new QTimer(this)) {
    m_white = MakeSide(tr("White"));
    m_black = MakeSide(tr("Black"));
    auto* faces = new QHBoxLayout;
    faces->addWidget(m_white.box);
    faces->addWidget(m_black.box);
    // The faces keep their own height at the top; the dock's spare room stays below them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(faces);
    layout->addStretch(1);
    m_timer->setInterval(kRefreshMs);
    connect(m_timer, &QTimer::timeout, this, &CClocksPanel::Refresh);
    // Both sides must exist by now, as this already writes to their labels.
    Refresh();
}

// The box belongs to the panel and the labels to the box, so Qt deletes them and Side holds plain
// pointers that may be copied.
CClocksPanel::Side CClocksPanel::MakeSide(const QString& colorName) {
    Side side;
    side.box = new QWidget(this);
    // The side to move is drawn on the highlight colour.
    side.box->setAutoFillBackground(true);
    side.name = new QLabel(colorName, side.box);
    side.name->setAlignment(Qt::AlignCenter);
    QFont nameFont = side.name->font();
    nameFont.setPointSize(nameFont.pointSize() + 2);
    side.name->setFont(nameFont);
    side.time = new QLabel(side.box);
    side.time->setAlignment(Qt::AlignCenter);
    // Digits of equal width keep the time from shifting sideways as it counts.
    QFont big = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    big.setPointSize(kTimePointSize);
    big.setBold(true);
    side.time->setFont(big);
    side.flag = new QLabel(tr("\u2691 Time is up"), side.box);
    side.flag->setAlignment(Qt::AlignCenter);
    side.flag->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    side.flag->hide();
    auto* column = new QVBoxLayout(side.box);
    column->addWidget(side.name);
    column->addWidget(side.time);
    column->addWidget(side.flag);
    return side;
}

QLabel* CClocksPanel::NameLabel(int color) const { return SideOf(color).name; }
QLabel* CClocksPanel::TimeLabel(int color) const { return SideOf(color).time; }
QLabel* CClocksPanel::FlagLabel(int color) const { return SideOf(color).flag; }

void CClocksPanel::Refresh() {
    Show(m_white, m_source(2), tr("White"));
    Show(m_black, m_source(1), tr("Black"));
}

void CClocksPanel::Show(const Side& side, const Face& face, const QString& colorName) {
    const QString name = face.name.empty() ? colorName : QString::fromStdString(face.name);
    // Set only when different, so that a refresh with unchanged texts gives the labels no work.
    if (side.name->text() != name) side.name->setText(name);
    const QString time = QString::fromStdString(face.time);
    if (side.time->text() != time) side.time->setText(time);
    side.flag->setVisible(face.flagged);
    side.box->setBackgroundRole(face.toMove ? QPalette::Highlight : QPalette::Window);
    side.name->setForegroundRole(face.toMove ? QPalette::HighlightedText : QPalette::WindowText);
    side.time->setForegroundRole(face.toMove ? QPalette::HighlightedText : QPalette::WindowText);
    // Time run out goes before the move: a flagged White to move, named Anna, at 0:00 reads "White
    // Anna 0:00, time is up".
    const QString state = face.flagged ? tr(", time is up") : face.toMove ? tr(", to move") : QString();
    side.box->setAccessibleName(colorName + QStringLiteral(" ") + name + QStringLiteral(" ") + time + state);
}

void CClocksPanel::showEvent(QShowEvent* event) {
    // The first tick comes only 100 ms after the start; without this call the texts from before
    // the hiding would show until then.
    Refresh();
    m_timer->start();
    QWidget::showEvent(event);
}

void CClocksPanel::hideEvent(QHideEvent* event) {
    m_timer->stop();
    QWidget::hideEvent(event);
}

}  // namespace quendric
