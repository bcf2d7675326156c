/*
 * Edits a working copy of an engine catalog, one entry at a time, through a single set of boxes.
 * The row number ties everything together: row n of the list widget is m_entries[n], and m_shown
 * is the entry whose data the boxes hold, or -1 for none. ShowEntry loads an entry into the boxes
 * and KeepShownEntry writes them back, so it must run before another entry is loaded or the result
 * is read. Add hands a path to the discovery object and picks up the answer later in its Finished
 * signal. OK and Cancel only close the dialog; the edited list is built when Catalog is called.
 */
#include "engine/CManageEnginesDialog.h"

#include "engine/CEngineDiscovery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace quendric {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }
std::string Std(const QString& text) { return text.toStdString(); }

// The protocol box's rows, in order.
constexpr int kProtocols[] = {kUci2, kWinBoard2, kUci1, kWinBoard1};
// Parallel to kProtocols: the combo box row is the index into both arrays, so a change to one
// needs the same change in the other.
const char* const kProtocolNames[] = {"UCI", "xboard", "UCI (version 1)", "xboard (version 1)"};

// A protocol that is not in the table gives row 0, so the entry is shown as "UCI", and
// KeepShownEntry then stores kUci2 for it.
int ProtocolRow(int protocol) {
    for (int i = 0; i < 4; ++i)
        if (kProtocols[i] == protocol) return i;
    return 0;
}

// QSpinBox works with int while option limits can be wider. Saturating keeps the order of the
// limits: 4294967296 becomes 2147483647, where a plain cast would give 0.
int Clamped(long long value) {
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// Accepts the UCI spelling and the xboard spelling alike; any other text, "True" included, counts
// as off.
bool IsOn(const std::string& value) { return value == "true" || value == "1"; }

}  // namespace

// m_entries is filled from m_catalog, not from the parameter, which has been moved from by then.
// This relies on m_catalog being declared before m_entries, as m_optionsForm relies on
// m_optionsBox.
CManageEnginesDialog::CManageEnginesDialog(EngineCatalog catalog, std::function<std::string()> chooseProgram,
                                           std::function<void(const std::string&)> tell, QWidget* parent)
    : QDialog(parent), m_catalog(std::move(catalog)), m_entries(m_catalog.Entries()),
      m_chooseProgram(std::move(chooseProgram)), m_tell(std::move(tell)), m_list(new QListWidget),
      m_name(new QLineEdit), m_command(new QLineEdit), m_folder(new QLineEdit), m_protocol(new QComboBox),
      m_optionsBox(new QWidget), m_optionsForm(new QFormLayout(m_optionsBox)), m_add(new QPushButton(tr("&Add..."))),
      m_remove(new QPushButton(tr("&Remove"))), m_status(new QLabel), m_discovery(new CEngineDiscovery(this)) {
    setWindowTitle(tr("Manage engines"));
    auto* listLabel = new QLabel(tr("&Engines:"));
    listLabel->setBuddy(m_list);
    for (const EngineEntry& entry : m_entries) m_list->addItem(Text(entry.name));
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_add);
    listButtons->addWidget(m_remove);
    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(m_list);
    left->addLayout(listButtons);

    for (const char* name : kProtocolNames) m_protocol->addItem(QString::fromLatin1(name));
    auto* form = new QFormLayout;
    form->addRow(tr("&Name:"), m_name);
    form->addRow(tr("&Command:"), m_command);
    form->addRow(tr("&Working folder:"), m_folder);
    form->addRow(tr("&Protocol:"), m_protocol);
    m_folder->setPlaceholderText(tr("the program's own folder"));
    auto* optionsLabel = new QLabel(tr("Options:"));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_optionsBox);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(optionsLabel);
    right->addWidget(scroll, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    resize(720, 480);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // When this runs the list has already moved on, but m_shown still names the former entry. Its
    // edits are therefore saved first; loading the new entry first would overwrite them in the
    // boxes.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        KeepShownEntry();
        ShowEntry(row);
    });
    connect(m_add, &QPushButton::clicked, this, [this] { AddProgram(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { RemoveEntry(); });
    connect(m_discovery, &CEngineDiscovery::Finished, this,
            [this](const std::vector<EngineEntry>& found, const std::vector<std::pair<std::string, std::string>>& refused) {
                m_add->setEnabled(true);
                m_status->clear();
                for (const auto& [command, why] : refused)
                    m_tell(command + " is not a chess engine: " + why + ".");
                // The entry goes into m_entries before its row is selected, because selecting runs
                // ShowEntry at once. With two entries the new one gets row 2, which passes the
                // range check only when the size is already 3.
                for (const EngineEntry& entry : found) {
                    KeepShownEntry();
                    m_entries.push_back(entry);
                    m_list->addItem(Text(entry.name));
                    m_list->setCurrentRow(m_list->count() - 1);
                }
                emit ProgramAsked();
            });
    // Selecting row 0 triggers the handler above, which saves nothing since m_shown is still -1.
    // An empty list sends no signal, so the boxes are blanked and disabled directly.
    if (!m_entries.empty()) m_list->setCurrentRow(0);
    else ShowEntry(-1);
}

CManageEnginesDialog::~CManageEnginesDialog() = default;

void CManageEnginesDialog::SetAnswerTimes(int uciMs, int xboardMs) { m_discovery->SetAnswerTimes(uciMs, xboardMs); }

// Covers only the options of the entry now shown. Button options have no editor and so give null.
// The pointer is good until the editors are next rebuilt.
QWidget* CManageEnginesDialog::OptionEditor(const std::string& name) const {
    for (const auto& [option, editor] : m_optionEditors)
        if (option == name) return editor;
    return nullptr;
}

void CManageEnginesDialog::ShowEntry(int row) {
    // Any row outside m_entries, such as the -1 of an empty list, becomes -1; the boxes then show
    // a default entry and are disabled.
    m_shown = row >= 0 && row < static_cast<int>(m_entries.size()) ? row : -1;
    const bool any = m_shown >= 0;
    for (QWidget* box : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_command),
                         static_cast<QWidget*>(m_folder), static_cast<QWidget*>(m_protocol)})
        box->setEnabled(any);
    m_remove->setEnabled(any);
    const EngineEntry empty;
    const EngineEntry& entry = any ? m_entries[static_cast<std::size_t>(m_shown)] : empty;
    m_name->setText(Text(entry.name));
    m_command->setText(Text(entry.command));
    m_folder->setText(Text(entry.folder));
    m_protocol->setCurrentIndex(ProtocolRow(entry.protocol));
    BuildOptionEditors(entry);
}

// removeRow also deletes the widgets in the row, so the pointers in m_optionEditors are dead after
// the loop and must be cleared before anything looks them up.
void CManageEnginesDialog::BuildOptionEditors(const EngineEntry& entry) {
    while (m_optionsForm->rowCount() > 0) m_optionsForm->removeRow(0);
    m_optionEditors.clear();
    for (const EngineOption& option : entry.options) {
        // entry.values holds only the choices that differ from the defaults; an option missing
        // there shows its default.
        const auto chosen = entry.values.find(option.name);
        const std::string value = chosen != entry.values.end() ? chosen->second : option.defaultValue;
        QWidget* editor = nullptr;
        switch (option.type) {
            case EngineOption::Type::Spin: {
                auto* spin = new QSpinBox;
                // The range comes before the value because setValue clamps to the current range.
                // With the spin box's initial 0 to 99, a value of 128 would turn into 99.
                spin->setRange(Clamped(option.min), Clamped(option.max));
                // Text that is not a number reads as 0, which the spin box then moves into its
                // range.
                spin->setValue(Clamped(std::atoll(value.c_str())));
                editor = spin;
                break;
            }
            case EngineOption::Type::Check: {
                // A check box carries its own caption, so it takes a whole row and skips the label
                // code after the switch.
                auto* check = new QCheckBox(Text(option.name));
                check->setChecked(IsOn(value));
                m_optionsForm->addRow(check);
                m_optionEditors.emplace_back(option.name, check);
                continue;
            }
            case EngineOption::Type::Combo: {
                auto* combo = new QComboBox;
                for (const std::string& choice : option.choices) combo->addItem(Text(choice));
                // The box is not editable, so a value that is not among the choices leaves the
                // first choice selected, and that one is what KeepShownEntry reads back.
                combo->setCurrentText(Text(value));
                editor = combo;
                break;
            }
            case EngineOption::Type::String:
            case EngineOption::Type::Path:
                editor = new QLineEdit(Text(value));
                break;
            case EngineOption::Type::Button:
                continue;  // an action for a running engine, nothing to keep
        }
        auto* label = new QLabel(Text(option.name) + QLatin1Char(':'));
        label->setBuddy(editor);
        m_optionsForm->addRow(label, editor);
        m_optionEditors.emplace_back(option.name, editor);
    }
}

// Does nothing while no entry is shown. A blank name or command keeps the former one, whereas a
// blank folder is stored as such.
void CManageEnginesDialog::KeepShownEntry() {
    if (m_shown < 0 || m_shown >= static_cast<int>(m_entries.size())) return;
    EngineEntry& entry = m_entries[static_cast<std::size_t>(m_shown)];
    const std::string name = Std(m_name->text().trimmed());
    if (!name.empty()) entry.name = name;
    const std::string command = Std(m_command->text().trimmed());
    if (!command.empty()) entry.command = command;
    entry.folder = Std(m_folder->text().trimmed());
    // A combo box without a selection reports -1, which is raised to 0 to stay inside the array.
    entry.protocol = kProtocols[std::max(0, m_protocol->currentIndex())];
    // The widget's real class decides how its value is read. Check boxes are written in the
    // spelling of the protocol stored just above, so changing an entry from UCI to xboard turns a
    // kept "true" into "1".
    for (const EngineOption& option : entry.options) {
        QWidget* editor = OptionEditor(option.name);
        if (editor == nullptr) continue;
        std::string value;
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) value = std::to_string(spin->value());
        else if (auto* check = qobject_cast<QCheckBox*>(editor))
            value = IsUci(entry.protocol) ? (check->isChecked() ? "true" : "false") : (check->isChecked() ? "1" : "0");
        else if (auto* combo = qobject_cast<QComboBox*>(editor)) value = Std(combo->currentText());
        else if (auto* line = qobject_cast<QLineEdit*>(editor)) value = Std(line->text());
        // Check values are compared by meaning: with a default of "1" and a box giving "true", a
        // text comparison would record a choice the user never made.
        const bool isDefault = option.type == EngineOption::Type::Check ? IsOn(value) == IsOn(option.defaultValue)
                                                                        : value == option.defaultValue;
        // Defaults and values that fail validation are both removed, so the option falls back to
        // its default the next time it is shown.
        if (isDefault || !IsValidOptionValue(option, value)) entry.values.erase(option.name);
        else entry.values[option.name] = value;
    }
    if (QListWidgetItem* item = m_list->item(m_shown)) item->setText(Text(entry.name));
}

void CManageEnginesDialog::AddProgram() {
    const std::string path = m_chooseProgram ? m_chooseProgram() : std::string();
    if (path.empty()) return;
    // Stays disabled until the Finished handler enables it again, so this button starts one query
    // at a time.
    m_add->setEnabled(false);
    m_status->setText(tr("Asking %1 what it is...").arg(Text(path)));
    m_discovery->Start({path});
}

void CManageEnginesDialog::RemoveEntry() {
    if (m_shown < 0) return;
    const int row = m_shown;
    // Must precede takeItem, which can change the current row and so run KeepShownEntry. Removing
    // row 1 of 3 moves the last entry to index 1, and with m_shown still 1 the removed engine's
    // text would be written over it.
    m_shown = -1;
    m_entries.erase(m_entries.begin() + row);
    // takeItem hands the item over to the caller, hence the delete.
    delete m_list->takeItem(row);
    // Loads the entry again from the final row number, since a row signalled during the removal
    // may still count the removed item.
    ShowEntry(m_list->currentRow());
}

EngineCatalog CManageEnginesDialog::Catalog() {
    // Edits in the boxes reach m_entries only here or on a change of row, so without this call the
    // last changes to the shown entry would be lost.
    KeepShownEntry();
    EngineCatalog catalog;
    for (const EngineEntry& entry : m_entries) catalog.Add(entry);
    return catalog;
}

}  // namespace quendric
