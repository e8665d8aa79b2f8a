/*
 * Builds a window that runs mailing labels for one city or for the whole list. The constructor
 * makes the controls, connects the two buttons and fills the city list once. refresh_lists() puts
 * the "all" entry at index 0, and show_report() relies on that position to tell a run over
 * everything from a single city before it sets up CrystalReport1_ and starts it.
 */
#include "masters/ui/mail_lab.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "masters/ledger_listings.h"
#include "masters/ledger_text.h"
#include "masters/ui/ledger_keys.h"
#include "masters/ui/ledger_window_support.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::masters::ledger_ui {

namespace t = ledger_text;
using qb::ui::set_hint;

mail_lab::mail_lab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mail_lab"));
    setWindowTitle(t::kLabelsCaption);
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Combo1_->setEditable(true);
    Combo1_->setInsertPolicy(QComboBox::NoInsert);
    set_hint(Combo1_, QStringLiteral("Select City From the list . Use F4 to Open / Close list. "));
    Option3_ = new QRadioButton(QStringLiteral("Print Preview"), this);
    Option3_->setObjectName(QStringLiteral("Option3"));
    Option4_ = new QRadioButton(QStringLiteral("Printer"), this);
    Option4_->setObjectName(QStringLiteral("Option4"));
    Command1_ = new QPushButton(QStringLiteral("Show ( &1 )"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    set_hint(Command1_, QStringLiteral("Press Enter / Space Bar to get the mailing labels."));
    Command2_ = new QPushButton(QStringLiteral("&Refresh Lists"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    set_hint(Command2_, QStringLiteral("Press Enter / Space Bar to reload all the lists ."));
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));

    auto* mode = new QGroupBox(QStringLiteral("Display Mode ( &2 )"), this);
    auto* ml = new QVBoxLayout(mode);
    ml->addWidget(Option3_);
    ml->addWidget(Option4_);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("City"), this), 0, 0);
    grid->addWidget(Combo1_, 0, 1);
    grid->addWidget(mode, 1, 0, 1, 2);
    grid->addWidget(Command1_, 2, 0);
    grid->addWidget(Command2_, 2, 1);
    grid->addWidget(Label2_, 3, 0, 1, 2);
    // Both options share one group box, so Qt unchecks one when the other is checked.
    // show_report() tests Option3_ alone and takes anything else as the printer.
    Option3_->setChecked(true);

    new qb::ui::EntryConventions(this, Label2_);
    new LedgerKeys(this, Label2_, TypedRule::Keep, palette().color(QPalette::Window));
    connect(Command1_, &QPushButton::clicked, this, [this] { show_report(); });
    connect(Command2_, &QPushButton::clicked, this, [this] { refresh_lists(); });
    refresh_lists();
}

void mail_lab::refresh_lists() {
    read_or_say([this] {
        const QStringList cities = read_label_cities(data_file());
        // Clearing comes after this test, so an empty result or a failed read leaves the earlier
        // entries in place.
        if (cities.isEmpty()) return;
        Combo1_->clear();
        Combo1_->addItem(t::kLabelsAll);
        Combo1_->addItems(cities);
    });
    // Runs after a failed read too: a filled list goes back to index 0, the "all" entry, and an
    // empty one gets -1, no choice.
    Combo1_->setCurrentIndex(Combo1_->count() > 0 ? 0 : -1);
    Combo1_->setFocus();
}

void mail_lab::show_report() {
    // A typed text that is not an entry of the list chooses nothing.
    const int index = Combo1_->findText(Combo1_->currentText(), Qt::MatchExactly);
    if (index < 0) return;
    // Disabled until set_action() returns, so a second click cannot start another run meanwhile.
    Command1_->setEnabled(false);
    // Index 0 becomes no city at all. With the entries All, Agra, Pune, the text Pune is found at
    // index 2 and passed on as the city.
    const std::optional<QString> city = index > 0 ? std::optional<QString>(Combo1_->itemText(index)) : std::nullopt;
    prepare_control(CrystalReport1_, labels_run(city),
                    Option3_->isChecked() ? qb::report::kToPreview : qb::report::kToPrinter);
    CrystalReport1_.set_action(1);
    Command1_->setEnabled(true);
}

}  // namespace qb::masters::ledger_ui

QB_REGISTER_WINDOW(mail_lab, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::ledger_ui::mail_lab, main);
})
