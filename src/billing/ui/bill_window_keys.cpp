// A bill window's focus and keys: the window's own keys, and the event
// filter handing each event to the box or area it belongs to.
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "billing/billing_text.h"
#include "billing/ui/bill_window.h"
#include "billing/ui/bill_window_kit.h"
#include "core/module1.h"
#include "core/text_rules.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"

namespace qb::billing {

namespace t = text;
using namespace bill_kit;

// ------------------------------------------------------------------ focus and keys

void BillWindow::focus_entry() {
    // Before the window is shown neither box counts as visible, and focus then goes to combo3_.
    // The code box gets it only when it is visible and combo3_ is not.
    if (combo3_->isVisible() || !code_box_->isVisible())
        combo3_->setFocus();
    else
        code_box_->setFocus();
}

// Widgets that some windows may not have (text17_, combo6_, combo7_, transfer_no_) are tested for
// null first, so a request for one of them leaves the focus where it is.
void BillWindow::focus_field(Field f) {
    switch (f) {
        case Field::None:
            return;
        case Field::Entry:
            focus_entry();
            return;
        case Field::ProductList:
            // Unlike Field::Entry, this does not fall back to the code box: while only the code
            // box is showing, the focus stays put.
            if (combo3_->isVisible() || !code_box_->isVisible()) combo3_->setFocus();
            return;
        case Field::CodeBox:
            code_box_->setFocus();
            return;
        case Field::Slot:
            if (text17_) text17_->setFocus();
            return;
        case Field::Date:
            tex_->setFocus();
            return;
        case Field::Discount:
            text14_->setFocus();
            return;
        case Field::Expiry:
            text7_->setFocus();
            return;
        case Field::Rate:
            text5_->setFocus();
            return;
        case Field::Quantity:
            text4_->setFocus();
            return;
        case Field::NpList:
            combo1_->setFocus();
            return;
        case Field::BatchList:
            combo4_->setFocus();
            return;
        case Field::CustomerName:
            text6_->setFocus();
            return;
        case Field::Account:
            if (combo6_) combo6_->setFocus();
            return;
        case Field::BillNo:
            text13_->setFocus();
            return;
        case Field::CopyButton:
            command13_->setFocus();
            return;
        case Field::UnsavedList:
            combo5_->setFocus();
            return;
        case Field::PickList:
            list1_->setFocus();
            return;
        case Field::Station:
            if (combo7_) combo7_->setFocus();
            return;
        case Field::TransferNo:
            if (transfer_no_) transfer_no_->setFocus();
            return;
        case Field::ExpiryLimit:
            // This box is found by its object name, so renaming it would make the request do
            // nothing, without any error.
            if (auto* w = findChild<QWidget*>(QStringLiteral("tex1"))) w->setFocus();
            return;
    }
}

// Each press undoes one layer, in this order: picture1_, then list1_, then g3_. The question about
// closing comes only when none of the three is showing.
void BillWindow::escape() {
    if (picture1_->isVisible()) {
        picture1_->hide();
        return;
    }
    if (list1_->isVisible()) {
        list1_->hide();
        text6_->setFocus();
        return;
    }
    if (g3_->isVisible()) {
        g3_->hide();
        return;
    }
    const msg::Message q{config_.kind == BillKind::Credit ? t::kCloseCreditBill : t::kCloseBilling,
                         t::kTitleVatVersion, msg::Buttons::YesNo, msg::Icon::Question,
                         msg::Answer::No};
    if (ask_yes(q)) ui::close_window_frame(this);
}

// Switches the grid between covering most of the window and its usual place in the layout.
// grid_enlarged_ is flipped first, so both branches work from the new state.
void BillWindow::toggle_grid_size() {
    grid_enlarged_ = !grid_enlarged_;
    if (grid_enlarged_) {
        g1_->setColumnWidth(0, 3000 / kTwips);
        g1_->setParent(this);
        // In whole pixels 100 / 15 is 6 and 1400 / 15 is 93, so a strip 93 pixels high stays
        // uncovered at the bottom of the window.
        g1_->setGeometry(0, 0, width() - 100 / kTwips, height() - 1400 / kTwips);
        g1_->raise();
    } else {
        g1_->setColumnWidth(0, 1500 / kTwips);
        ui::fit_columns(g1_);
        // This relies on the window's fifth layout item being the box layout that holds the grid;
        // if items are added or moved above it, the index 4 must change too. The grid goes back in
        // first place with stretch 3.
        if (auto* l = qobject_cast<QBoxLayout*>(layout()))
            if (auto* middle = qobject_cast<QBoxLayout*>(l->itemAt(4)->layout()))
                middle->insertWidget(0, g1_, 3);
    }
    // Row 0 is left out, so the toggle brings back only hidden bill rows from row 1 on.
    for (int r = 1; r < state_->lines.rowCount(); ++r) g1_->setRowHidden(r, false);
    // Qt hides a widget when its parent changes, so the grid has to be shown again.
    g1_->show();
}

// Returns true when the key is used up. keyPressEvent(), key_pressed() and entry_box_key() all
// come here, so a key added here works in the whole window, except in the boxes and the grid that
// handle their own keys first.
bool BillWindow::window_key(QKeyEvent* k) {
    const int key = k->key();
    if (key == Qt::Key_F8) {
        g3_->hide();
        for (int r = 1; r < state_->lines.rowCount(); ++r) {
            // Hidden rows are skipped, so the selection lands on the first bill row that can be
            // seen. With no lines the focus does not move.
            if (!g1_->isRowHidden(r) && !state_->lines.is_empty()) {
                g1_->setFocus();
                g1_->selectRow(r);
                break;
            }
        }
        return true;
    }
    if (key == Qt::Key_F10) {
        // The key counts as used even when the button is missing or disabled, so F10 never reaches
        // the focused widget from here.
        if (auto* b = findChild<QPushButton*>(QStringLiteral("Command2")); b && b->isEnabled())
            b->click();
        return true;
    }
    if (key == Qt::Key_F11) {
        if (auto* b = findChild<QPushButton*>(QStringLiteral("Command5")); b && b->isEnabled())
            b->click();
        return true;
    }
    if (key == Qt::Key_F6) {
        toggle_grid_size();
        return true;
    }
    if (key == Qt::Key_F12 && config_.kind == BillKind::Credit) {
        print_wholesale();
        return false;  // passed on
    }
    if (key == Qt::Key_Escape) {
        escape();
        return true;
    }
    return false;
}

bool BillWindow::entry_box_key(QKeyEvent* k, QWidget* box) {
    // The product list and the code box: Esc closes at once (only the
    // unsaved-bill question of closing), F11 prints and comes back.
    switch (k->key()) {
        case Qt::Key_Escape:
            ui::close_window_frame(this);
            return true;
        case Qt::Key_F11:
            // The result is not needed: F11 is used up either way, and the focus must return to
            // the box whatever the click did.
            window_key(k);
            box->setFocus();
            return true;
        case Qt::Key_F8:
        case Qt::Key_F10:
            return window_key(k);
        default:
            return false;
    }
}

void BillWindow::keyPressEvent(QKeyEvent* k) {
    if (window_key(k)) return;
    QWidget::keyPressEvent(k);
}

// Returning true stops the event before the widget sees it. Focus events always return false,
// because the widget still needs them for its own cursor and drawing.
bool BillWindow::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            return mouse_pressed(o);
        case QEvent::FocusOut:
            // The visibility test skips this when the list has already been hidden, as escape()
            // does before moving the focus itself.
            if (o == list1_ && list1_->isVisible()) {
                // Leaving the pick list puts it away.
                list1_->hide();
                text6_->setFocus();
            }
            return false;
        case QEvent::FocusIn:
            focus_entered(o);
            return false;
        case QEvent::KeyRelease:
            return key_released(o, static_cast<QKeyEvent*>(e));
        case QEvent::KeyPress:
            return key_pressed(o, static_cast<QKeyEvent*>(e));
        default:
            return false;
    }
}

bool BillWindow::mouse_pressed(QObject* o) {
    if (o == label45_) {
        tips();
        return true;
    }
    if (o == label35_) {
        edit_batch();
        return true;
    }
    if (o == label42_ && config_.p_rate_help) {
        picture1_->show();
        picture1_->raise();
        return true;
    }
    // Slots count from 1, so label38_ needs kSlots + 1 entries; entry 0 is not looked at here.
    for (int i = 1; i <= kSlots; ++i)
        if (o == label38_[static_cast<size_t>(i)]) {
            choose_slot(i);
            return true;
        }
    return false;
}

void BillWindow::focus_entered(QObject* o) {
    if (o == code_box_) code_box_focused();
    if (o == combo3_) product_list_focused();
    // Widgets named in neither of these two tests leave the clickable state as it was.
    if (o == text7_ || o == text5_) set_hint_clickable(true);
    if (o == combo4_ || o == text4_ || o == command3_) set_hint_clickable(false);
    // The hint depends on the product currently in combo3_, so it is rebuilt on each entry. It
    // must be set before the step below, which copies the property into label35_.
    if (o == command1_) command1_->setProperty("hint", t::hint_add(combo3_->currentText()));
    if (auto* w = qobject_cast<QWidget*>(o); w && w->property("hint").isValid())
        label35_->setText(w->property("hint").toString());
}

bool BillWindow::key_released(QObject* o, QKeyEvent* k) {
    // Searching waits for the release because by then the box already holds the typed character;
    // at the press it would still hold the old text.
    if (o == code_box_) search_products();
    if (o == text17_) refresh_slot();
    if ((o == combo3_ || o == combo3_->lineEdit()) && k->key() == Qt::Key_Delete)
        combo3_->setCurrentIndex(-1);
    if (o == combo4_ && k->key() == Qt::Key_Delete) combo4_->setCurrentIndex(-1);
    // Ctrl+Delete on combo3_ or combo4_ also passes through the tests above, so the choice there
    // is cleared before Command4 is clicked.
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
        if (auto* b = findChild<QPushButton*>(QStringLiteral("Command4")); b && b->isEnabled())
            b->click();
        return true;
    }
    return false;
}

// The order matters: boxes with their own rules come first, then arrows, then the window's keys,
// and plain Enter last. A key that nobody claims returns false and reaches the widget as usual.
bool BillWindow::key_pressed(QObject* o, QKeyEvent* k) {
    const int key = k->key();
    // The product box and the code box handle their own keys.
    if (o == combo3_ || o == combo3_->lineEdit()) return product_box_key(k);
    if (o == code_box_) return code_box_key(k);
    if (o == g1_) return grid_key(k);
    if (o == combo5_ && is_enter(key)) {
        take_over();
        return true;
    }
    // Both handlers use up the Up and Down keys themselves, which is why arrow_key() has no case
    // for text4_ or text5_.
    if (o == text4_ && quantity_box_key(k)) return true;
    if (o == text5_ && rate_box_key(k)) return true;
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && arrow_key(o, key)) return true;
    // With nothing chosen in combo4_, Enter falls through to the general rule below and moves to
    // the next widget.
    if (o == combo4_ && is_enter(key) && combo4_->currentIndex() >= 0) {
        text7_->setFocus();
        return true;
    }
    if (window_key(k)) return true;
    if (is_enter(key)) {
        if (auto* b = qobject_cast<QPushButton*>(o)) {
            b->click();
            return true;
        }
        // While the drop-down is open, Enter must reach the combo box so that it can pick the
        // highlighted entry.
        if (auto* c = qobject_cast<QComboBox*>(o); c && c->view()->isVisible()) return false;
        if (auto* w = qobject_cast<QWidget*>(o)) ui::focus_next(w);
        return true;
    }
    return false;
}

bool BillWindow::product_box_key(QKeyEvent* k) {
    // A dot swaps the entry boxes only while the box is empty; after that it is typed as part of
    // the product name.
    if (k->text() == QStringLiteral(".") && combo3_->currentText().isEmpty()) {
        swap_entry();
        return true;
    }
    if (is_enter(k->key())) {
        // The whole text must match an entry, but case is ignored, so "abc" finds "ABC". Without a
        // match Enter moves on to combo6_, or to text6_ where there is no combo6_.
        const int i = combo3_->findText(combo3_->currentText(), Qt::MatchFixedString);
        if (i >= 0) {
            combo3_->setCurrentIndex(i);
            product_chosen();
            command3_->setFocus();
        } else if (combo6_) {
            combo6_->setFocus();
        } else {
            text6_->setFocus();
        }
        return true;
    }
    return entry_box_key(k, combo3_);
}

bool BillWindow::code_box_key(QKeyEvent* k) {
    // Here the dot swaps whatever the box holds, so a dot cannot be typed into a code.
    if (k->text() == QStringLiteral(".")) {
        swap_entry();
        return true;
    }
    if (is_enter(k->key())) {
        if (code_box_->text().isEmpty()) {
            if (combo6_)
                combo6_->setFocus();
            else
                text6_->setFocus();
        } else {
            pick_by_code();
        }
        return true;
    }
    return entry_box_key(k, code_box_);
}

bool BillWindow::quantity_box_key(QKeyEvent* k) {
    // Plus adds the line straight from the quantity box. A quantity of 0 becomes 1 first, while 5
    // stays 5. click() does nothing if command1_ is disabled.
    if (k->text() == QStringLiteral("+")) {
        if (val(text4_->text()) == 0) text4_->setText(QStringLiteral("1"));
        command1_->click();
        return true;
    }
    // Swallows printable characters other than digits, such as a minus, a dot or a space.
    // Backspace and the function keys carry no printable text and pass.
    if (!k->text().isEmpty() && k->text()[0].isPrint() && !k->text()[0].isDigit()) return true;
    if (k->key() == Qt::Key_Up) {
        if (text5_->isEnabled()) text5_->setFocus();
        return true;
    }
    if (k->key() == Qt::Key_Down) {
        text14_->setFocus();
        return true;
    }
    return false;
}

bool BillWindow::rate_box_key(QKeyEvent* k) {
    // This must come before the character test below, which swallows a minus from the main
    // keyboard.
    if (k->key() == Qt::Key_Minus && (k->modifiers() & Qt::KeypadModifier)) {
        rate_from_mrp();
        return true;
    }
    if (!k->text().isEmpty() && k->text()[0].isPrint() && !k->text()[0].isDigit() &&
        k->text() != QStringLiteral("."))
        return true;
    if (k->key() == Qt::Key_Up) {
        text7_->setFocus();
        return true;
    }
    if (k->key() == Qt::Key_Down) {
        text4_->setFocus();
        return true;
    }
    return false;
}

// Returns false for widgets it has no rule for, so their arrows keep their normal use.
bool BillWindow::arrow_key(QObject* o, int key) {
    // Name, address 1, address 2, phone, doctor.
    const std::vector<QWidget*> order{text6_, text1_, text2_, text3_, combo2_};
    const auto at = std::find(order.begin(), order.end(), o);
    // combo2_ is left out so that its arrows still walk through its own list. As it is also the
    // last entry, the step to at + 1 stays inside the vector.
    if (at != order.end() && o != combo2_) {
        if (key == Qt::Key_Down) {
            (*(at + 1))->setFocus();
        } else if (at == order.begin()) {
            focus_entry();
        } else if (o == text1_ && combo6_) {
            combo6_->setFocus();
        } else {
            (*(at - 1))->setFocus();
        }
        return true;
    }
    // With the quantity and rate handlers, this makes one chain from top to bottom: combo4_,
    // text7_, text5_, text4_, text14_, command1_.
    if (o == text7_) {
        (key == Qt::Key_Up ? static_cast<QWidget*>(combo4_) : text5_)->setFocus();
        return true;
    }
    if (o == text14_) {
        (key == Qt::Key_Up ? static_cast<QWidget*>(text4_) : command1_)->setFocus();
        return true;
    }
    return false;
}

}  // namespace qb::billing
