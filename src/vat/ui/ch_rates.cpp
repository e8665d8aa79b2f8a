/*
 * Shows two lists, the VAT rates found in the company file and the rates to choose from, and moves
 * the batches of the first to the second when the button is pressed. The constructor builds the
 * controls and reads the old rates; do_changes passes both choices to change_vat_rate and shows
 * what comes back. Windows are meant to be made through open(), which holds the super user check
 * and keeps to one window at a time.
 */
#include "vat/ui/ch_rates.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/module1.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"
#include "vat/vat_text.h"
#include "vat/vat_tools.h"

namespace qb::vat {

ch_rates::ch_rates(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ch_rates"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text::kChRatesCaption);
    auto* frame = new QGroupBox(text::kSelectProductsOf, this);
    frame->setObjectName(QStringLiteral("Frame1"));
    Combo1_ = ui::make_list(frame, QStringLiteral("Combo1"), false);
    Combo2_ = ui::make_list(frame, QStringLiteral("Combo2"), false);
    Combo2_->addItems(new_rate_choices());
    Combo2_->setCurrentIndex(0);
    auto* Command1 = ui::make_button(this, QStringLiteral("Command1"), text::kDoChanges);

    auto* inner = new QGridLayout(frame);
    inner->addWidget(ui::make_buddy_label(frame, text::kOldRate, Combo1_), 0, 0);
    inner->addWidget(Combo1_, 0, 1);
    inner->addWidget(ui::make_buddy_label(frame, text::kNewRate, Combo2_), 1, 0);
    inner->addWidget(Combo2_, 1, 1);
    auto* lay = new QGridLayout(this);
    lay->addWidget(frame, 0, 0);
    lay->addWidget(Command1, 1, 0);
    setMinimumWidth(320);  // the caption whole
    connect(Command1, &QPushButton::clicked, this, &ch_rates::do_changes);
    // Enter moves from list to list, Esc closes the window.
    new ui::EntryConventions(this, nullptr);
    ui::enter_presses(Command1);

    // Read after the controls exist, so that a failure can be shown and still leave a usable
    // window with an empty first list.
    const RateList list = old_rate_choices(module1().data_file_path, ui::painting_retry());
    ui::show_outcome(list.outcome);
    // The rate travels as item data beside its text, so do_changes gets the exact number and not
    // one read back from the display.
    for (double r : list.rates) Combo1_->addItem(rate_text(r), r);
    if (Combo1_->count() > 0) Combo1_->setCurrentIndex(0);
}

void ch_rates::do_changes() {
    const Module1& m = module1();
    // Stays empty when the first list has no rates; the choice is then passed on as missing
    // instead of as a rate of 0.
    std::optional<double> old_rate;
    if (Combo1_->currentIndex() >= 0) old_rate = Combo1_->currentData().toDouble();
    const RateChange r = change_vat_rate(m.data_file_path, m.user_id, old_rate,
                                         Combo2_->currentText().toDouble(), ui::painting_retry());
    ui::show_outcome(r.outcome);
    if (const auto note = kept_batches_note(r)) msg::show(*note);
}

void ch_rates::open(QWidget* main) {
    // The window deletes itself on closing, which clears the QPointer, so the next call builds a
    // new one with freshly read rates instead of raising a dead one.
    static QPointer<ch_rates> w;
    if (!module1().is_super_user()) return;
    if (w) {
        ui::bring_to_front(w);
        return;
    }
    w = new ch_rates;
    ui::show_in_main(w, main);
}

}  // namespace qb::vat

// Goes through open(), so the user check and the single window hold for this way in as well.
QB_REGISTER_WINDOW(ch_rates, [](QWidget* main) { qb::vat::ch_rates::open(main); })
