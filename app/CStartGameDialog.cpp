/*
 * Lets the user set up a game and hands the choice back as one StartGameChoice. The constructor
 * fills the boxes and then calls ShowChoice to show the last choice; Choice reads the same boxes
 * back. ShowTimeFields keeps the number boxes in step with the time row, and because presets are
 * copied into those boxes, Choice needs no preset lookup of its own. On OK, accept checks the
 * result and closes the dialog only when it finds no problem.
 */
#include "app/CStartGameDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quendric {

namespace {

// The time box's rows after the presets.
enum TimeRow { kCustomRow = 6, kDepthRow = 7, kMoveTimeRow = 8 };

// The box is made without a parent; the dialog becomes its parent when the form joins the dialog's
// layout.
QSpinBox* Spin(int min, int max, const QString& suffix = QString()) {
    auto* spin = new QSpinBox;
    spin->setRange(min, max);
    spin->setSuffix(suffix);
    return spin;
}

}  // namespace

CStartGameDialog::CStartGameDialog(const std::vector<std::string>& engines, const StartGameChoice& last,
                                   std::function<std::string(const std::string&)> fenProblem, QWidget* parent)
    : QDialog(parent), m_fenProblem(std::move(fenProblem)), m_white(new QComboBox), m_black(new QComboBox),
      m_start(new QComboBox), m_fen(new QLineEdit), m_time(new QComboBox),
      m_minutes(Spin(0, GameTimeChoice::kMaxMinutes, tr(" min"))),
      m_increment(Spin(0, GameTimeChoice::kMaxIncrementSeconds, tr(" s"))), m_depth(Spin(1, GameTimeChoice::kMaxDepth)),
      m_moveSeconds(Spin(1, GameTimeChoice::kMaxMoveSeconds, tr(" s"))), m_problem(new QLabel) {
    setWindowTitle(tr("Start a game"));
    for (QComboBox* box : {m_white, m_black}) {
        // The item's data holds the fixed player name and its text the translated one, so Choice
        // and ShowChoice do not depend on the language.
        box->addItem(tr("Human"), QString::fromLatin1(StartGameChoice::kHuman));
        for (const std::string& name : engines) box->addItem(QString::fromStdString(name), QString::fromStdString(name));
    }
    // The row order must follow the values of StartGameChoice::Start, because ShowChoice and
    // Choice cast between row and value.
    m_start->addItem(tr("The initial position"));
    m_start->addItem(tr("The board's position"));
    m_start->addItem(tr("A FEN position"));
    m_fen->setPlaceholderText(tr("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    // The presets take the first rows, so kTimePresets must hold exactly six entries for Custom to
    // land on kCustomRow (6), with depth on 7 and time per move on 8. A preset added without
    // moving those numbers would shift every later row.
    for (const char* preset : kTimePresets) m_time->addItem(QString::fromLatin1(preset));
    m_time->addItem(tr("Custom"));
    m_time->addItem(tr("Fixed depth (engines)"));
    m_time->addItem(tr("Fixed time per move (engines)"));

    auto* form = new QFormLayout;
    form->addRow(tr("&White:"), m_white);
    form->addRow(tr("&Black:"), m_black);
    form->addRow(tr("&Start from:"), m_start);
    form->addRow(tr("&FEN:"), m_fen);
    form->addRow(tr("&Time control:"), m_time);
    form->addRow(tr("&Minutes:"), m_minutes);
    form->addRow(tr("&Increment:"), m_increment);
    form->addRow(tr("&Depth:"), m_depth);
    form->addRow(tr("Time per m&ove:"), m_moveSeconds);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_problem->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CStartGameDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_start, &QComboBox::currentIndexChanged, this,
            [this](int row) { m_fen->setEnabled(row == static_cast<int>(StartGameChoice::Start::Fen)); });
    connect(m_time, &QComboBox::currentIndexChanged, this, [this] { ShowTimeFields(); });
    // Comes last because it selects rows that must already be in the boxes.
    ShowChoice(last);
}

void CStartGameDialog::ShowChoice(const StartGameChoice& choice) {
    for (QComboBox* box : {m_white, m_black}) {
        // Colour 2 is White and 1 is Black, as in PlayerBox.
        const int row = box->findData(QString::fromStdString(choice.Player(box == m_white ? 2 : 1)));
        box->setCurrentIndex(row >= 0 ? row : 0);  // an engine no longer on the list: a human
    }
    m_start->setCurrentIndex(static_cast<int>(choice.start));
    m_fen->setText(QString::fromStdString(choice.fen));
    // Set here as well as in the signal handler: currentIndexChanged is not emitted when the row
    // stays the same, as when the first row is chosen again.
    m_fen->setEnabled(choice.start == StartGameChoice::Start::Fen);
    const GameTimeChoice& time = choice.time;
    m_minutes->setValue(time.minutes);
    m_increment->setValue(time.incrementSeconds);
    m_depth->setValue(time.depth);
    m_moveSeconds->setValue(time.moveSeconds);
    // Custom is the fallback: a clock time that matches no preset keeps its own minutes and
    // increment and leaves both boxes open for editing.
    int row = kCustomRow;
    if (time.kind == GameTimeChoice::Kind::Depth) {
        row = kDepthRow;
    } else if (time.kind == GameTimeChoice::Kind::MoveTime) {
        row = kMoveTimeRow;
    } else {
        const int preset = m_time->findText(QString::fromStdString(time.Text()));
        // The search covers the whole box, so the limit keeps a match to the preset rows.
        if (preset >= 0 && preset < kCustomRow) row = preset;
    }
    m_time->setCurrentIndex(row);
    // Called directly because an unchanged row emits no signal, and the boxes would keep their old
    // enabled state.
    ShowTimeFields();
}

// Only the boxes that belong to the chosen row can be edited. Disabled boxes keep their values, so
// going from a preset to Custom starts from that preset's minutes and increment.
void CStartGameDialog::ShowTimeFields() {
    const int row = m_time->currentIndex();
    if (row < kCustomRow) {
        // A preset fills in its minutes and increment.
        if (std::optional<GameTimeChoice> preset = GameTimeChoice::FromText(m_time->currentText().toStdString())) {
            m_minutes->setValue(preset->minutes);
            m_increment->setValue(preset->incrementSeconds);
        }
    }
    m_minutes->setEnabled(row == kCustomRow);
    m_increment->setEnabled(row == kCustomRow);
    m_depth->setEnabled(row == kDepthRow);
    m_moveSeconds->setEnabled(row == kMoveTimeRow);
}

// Reads all the boxes, including disabled ones, so a FEN or depth that is not in use is still
// returned and can be shown again next time. For a preset or Custom row, the time keeps the kind
// that a new StartGameChoice has.
StartGameChoice CStartGameDialog::Choice() const {
    StartGameChoice choice;
    choice.white = m_white->currentData().toString().toStdString();
    choice.black = m_black->currentData().toString().toStdString();
    choice.start = static_cast<StartGameChoice::Start>(m_start->currentIndex());
    choice.fen = m_fen->text().trimmed().toStdString();
    const int row = m_time->currentIndex();
    choice.time.minutes = m_minutes->value();
    choice.time.incrementSeconds = m_increment->value();
    choice.time.depth = m_depth->value();
    choice.time.moveSeconds = m_moveSeconds->value();
    if (row == kDepthRow) choice.time.kind = GameTimeChoice::Kind::Depth;
    else if (row == kMoveTimeRow) choice.time.kind = GameTimeChoice::Kind::MoveTime;
    return choice;
}

// Each later check overwrites the text of an earlier one, so only one problem is shown: with a bad
// FEN and a clock of 0 minutes and 0 seconds, the user sees the message about time first.
void CStartGameDialog::accept() {
    const StartGameChoice choice = Choice();
    QString problem;
    if (choice.start == StartGameChoice::Start::Fen) {
        // Without a checking function, any FEN text passes here.
        const std::string why = m_fenProblem ? m_fenProblem(choice.fen) : std::string();
        if (!why.empty()) problem = tr("The FEN cannot start a game: %1").arg(QString::fromStdString(why));
    }
    const bool engineOnly = choice.time.kind != GameTimeChoice::Kind::Clock;
    // One engine is enough: a human against an engine may use a fixed depth, two humans may not.
    if (engineOnly && !choice.IsEngine(2) && !choice.IsEngine(1))
        problem = tr("A fixed depth or time per move is for engines: choose an engine for a side.");
    // Either value alone will do: 0 minutes with an increment of 5 seconds passes.
    if (choice.time.kind == GameTimeChoice::Kind::Clock && choice.time.minutes == 0 && choice.time.incrementSeconds == 0)
        problem = tr("The players need some time: more than 0 minutes or an increment.");
    if (!problem.isEmpty()) {
        m_problem->setText(problem);
        m_problem->show();
        // Returning before QDialog::accept keeps the dialog open with the entries as they were.
        return;
    }
    QDialog::accept();
}

}  // namespace quendric
