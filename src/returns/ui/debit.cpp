/*
 * Drives the debit-note window on top of the shared bill window. The lines, the entry serial and
 * the modify mode live in state_, which the note functions work on; the handlers pass it in
 * together with what is on screen and then bring the widgets into line with the result. Messages
 * are shown from the returned outcome, and a refusal generally moves the focus to the field it
 * names.
 */
#include "returns/ui/debit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include "billing/billing_text.h"
#include "billing/ui/open_bill_window.h"
#include "core/module1.h"
#include "core/text_rules.h"
#include "returns/debit_note_text.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::returns {

namespace {

const QColor kHeading(255, 192, 128);
// Marks a registered note that has been reopened; a save that resets the window brings kHeading
// back.
const QColor kHeadingLoaded(247, 17, 120);
constexpr int kTwips = 15;

bool ask_yes(const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; }

void show_outcome(const billing::Outcome& o) {
    if (o.has_message()) msg::show(o.message);
}

// Given a label, retries are reported on it with the bill window's texts; without one, the context
// keeps the retry that debit_context set.
billing::DocumentContext context_for(QLabel* status = nullptr) {
    billing::DocumentContext c = debit_context();
    if (status) c.retry = ui::status_line_retry(status, ui::bill_window_status_texts());
    return c;
}

}  // namespace

debit::debit(QWidget* parent) : BillWindow(billing::BillKind::Debit, parent, Deferred{}) {
    // Called here and not by the base constructor, from which virtual calls would not reach
    // overrides such as refresh.
    start();
    // The expiry limit of Auto Fill sits with the supplier.
    if (auto* frame2 = findChild<QGroupBox*>(QStringLiteral("Frame2"))) {
        // Without a Frame2 this box is never made, which is why auto_fill tests the pointer and
        // passes an empty limit instead.
        tex1_ = ui::make_date_box(frame2, QStringLiteral("tex1"));
        ui::select_all_on_focus(tex1_);
        add_party_box(QStringLiteral("Exp Less than"), tex1_);
    }
    // Only the note-number box is coloured while it has the focus.
    conventions_->set_focus_colours(QColor(192, 192, 255), Qt::black);
    conventions_->apply_to(text13_);
    ui::select_all_on_focus(text13_);
    show_heading(kHeading);
}

bool debit::event(QEvent* e) {
    // Maximised each time it becomes the active window.
    if (e->type() == QEvent::WindowActivate && ui::is_active_window(this)) {
        // The cast gives null when the window does not sit in an MDI frame, and then nothing is
        // maximised.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
            frame && !frame->isMaximized())
            frame->showMaximized();
    }
    return BillWindow::event(e);
}

void debit::show_heading(const QColor& colour) { ui::paint_back(label16_, colour); }

NoteHeader debit::header() const {
    NoteHeader h;
    h.date = tex_->date();
    // The supplier's code and name are set together or not at all, so without a selected entry
    // both keep their defaults.
    if (combo6_->currentIndex() >= 0) {
        h.supplier = combo6_->currentData().toLongLong();
        h.supplier_name = combo6_->currentText();
    }
    h.ad1 = text1_->text();
    return h;
}

void debit::refresh() {
    const DebitLists l =
        refresh_debit_lists(module1().data_file_path, ui::status_line_retry(label14_));
    // Each list has its own flag, so a list that could not be read keeps its old entries while the
    // other is still renewed.
    if (l.products_read) {
        combo3_->clear();
        for (const Choice& c : l.products) combo3_->addItem(c.text, c.code);
        combo3_->setCurrentIndex(-1);
        combo3_->setEditText(QString());
    }
    if (l.suppliers_read) {
        combo6_->clear();
        for (const Choice& c : l.suppliers) combo6_->addItem(c.text, c.code);
        combo6_->setCurrentIndex(-1);
    }
    show_outcome(l.outcome);
    focus_entry();
}

void debit::add_line() {
    const billing::AddContext c = billing::add_context();
    const billing::AddResult r = add_note_line(*state_, read_entry(), c, ask_yes);
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        focus_field(r.outcome.focus);
        return;
    }
    line_shown(r.row);
}

void debit::save() {
    // Taken before the save, while the supplier is certain to be on screen; the reset further down
    // may clear the choice.
    const QString name = combo6_->currentText().toUpper();
    const billing::SaveResult r = save_note(*state_, header(), context_for(label14_), ask_yes);
    show_outcome(r.outcome);
    if (!r.reset) {
        lines_changed();  // the fetch check may have dropped lines
        focus_field(r.outcome.focus);
        return;
    }
    // A reset does not imply a save. Without one there is no number to show, and no bill is
    // recorded.
    if (r.saved) {
        label2_->setText(QString::number(r.bill_no));
        record_saved_bill(r.bill_no, name, format_mask(r.total, QStringLiteral("#######0.00")));
    } else {
        label2_->clear();
    }
    reset_after_save();
    chk1_->setChecked(false);  // a debit note's amounts never work from the MRP
    show_heading(kHeading);
}

void debit::modify() {
    const billing::ReopenResult r = reopen_note(*state_, text13_->text(), context_for(), ask_yes);
    // Handled ahead of the test for a loaded note, which returns early: the button and the lines
    // have to be settled in either case.
    if (r.modify_locked) {
        command12_->setEnabled(false);
        state_->lines.clear();
        lines_changed();
    }
    show_outcome(r.outcome);
    if (!r.loaded) {
        focus_field(r.outcome.focus);
        return;
    }
    command12_->setEnabled(false);
    // An account that is not in the list gives index -1, which leaves the box with no supplier
    // selected.
    if (r.header.account) combo6_->setCurrentIndex(combo6_->findData(*r.header.account));
    text1_->setText(r.header.ad1);
    label2_->setText(QString::number(state_->modify_bill_no));
    tex_->set_date(r.header.date);
    show_heading(kHeadingLoaded);
    // This label shows the serial of an entry; a reopened note shows its bill number in label2_
    // instead.
    label26_->clear();
    refresh_slot();
    focus_entry();
}

void debit::clear_all() {
    const billing::ClearResult r = clear_note(*state_, context_for(), ask_yes);
    show_outcome(r.outcome);
    if (!r.cleared) {
        focus_field(r.outcome.focus);
        return;
    }
    // In modify mode the registered note stays open after clearing, so the button remains
    // disabled.
    if (!state_->modify_mode) {
        label26_->clear();
        command12_->setEnabled(true);
    }
    lines_changed();
    focus_entry();
}

void debit::remove_line(int row) {
    const billing::RemoveResult r = remove_note_line(*state_, row, context_for());
    show_outcome(r.outcome);
    if (!r.removed) return;
    lines_changed();
    // An emptied note still counts one blank row, so the row count alone cannot tell it from a
    // note with a single line.
    if (state_->lines.line_rows() == 1 && state_->lines.is_empty()) {
        focus_entry();
    } else {
        g1_->setFocus();
        g1_->selectRow(1);
    }
}

void debit::get_unsaved_bills() {
    // Emptied before the search, so that a failed one leaves no outdated entries to choose from.
    combo5_->clear();
    const billing::UnsavedList l = list_unsaved_notes(*state_, context_for());
    show_outcome(l.outcome);
    combo5_->addItems(l.entries);
    focus_field(l.outcome.focus);
}

void debit::take_over() {
    const int i = combo5_->currentIndex();
    const billing::TakeOverResult r =
        take_over_note(*state_, i >= 0 ? combo5_->itemText(i) : QString(), context_for());
    show_outcome(r.outcome);
    // Tested apart from loaded: an entry that is done with leaves the list even when nothing was
    // loaded from it.
    if (r.entry_done && i >= 0) combo5_->removeItem(i);
    if (r.loaded) {
        label26_->setText(QString::number(state_->entry_srno));
        refresh_slot();
    }
    focus_field(r.outcome.focus);
}

void debit::auto_fill() {
    const AutoFillResult r =
        returns::auto_fill(*state_, header(), tex1_ ? tex1_->text() : QString(), context_for());
    show_outcome(r.outcome);
    if (!r.outcome.ok) {
        focus_field(r.outcome.focus);
        return;
    }
    blink(false);
    label26_->setText(QString::number(state_->entry_srno));
    // A reopened note shows no entry serial, just as modify leaves it.
    if (state_->modify_mode) label26_->clear();
    refresh_slot();
    // 190 twips come to 12 pixels, as the division drops the rest. Lines start at row 1, so row 0
    // keeps its height.
    for (int row = 1; row < state_->lines.rowCount(); ++row) g1_->setRowHeight(row, 190 / kTwips);
}

// The first press only hides g3_ if it is open. Otherwise closing is asked for, with No as the
// default, so a stray Enter keeps the note.
void debit::escape() {
    if (g3_->isVisible()) {
        g3_->hide();
        return;
    }
    const msg::Message q{debit_text::kCloseDebitNote, billing::text::kTitleConfirmation,
                         msg::Buttons::YesNo, msg::Icon::Question, msg::Answer::No};
    if (ask_yes(q)) ui::close_window_frame(this);
}

}  // namespace qb::returns

QB_REGISTER_WINDOW(debit, [](QWidget* main) {
    // Passes a function that makes the window instead of a finished one, so open_bill_window
    // controls when it is created.
    qb::billing::open_bill_window(QStringLiteral("debit"), main,
                                  [] { return new qb::returns::debit; });
})
