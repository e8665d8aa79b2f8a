// The stock-input window's keys and focus: the event filter hands each event
// to the area it belongs to (grid, product list, U Price box, entry boxes).
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "core/module1.h"
#include "core/text_rules.h"
#include "purchases/note_register.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_documents.h"
#include "purchases/supplier_bill.h"
#include "purchases/ui/stock_input_kit.h"
#include "purchases/ui/stock_input_window.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"

namespace qb::purchases {

using namespace input_kit;

namespace {

const QColor kBillBoxFocus(180, 170, 219);

bool is_keypad_minus(const QKeyEvent* k) {
    return k->key() == Qt::Key_Minus && (k->modifiers() & Qt::KeypadModifier);
}

// What a typed character may be in a box of a key class.
enum class KeyClass { Any, Number, UnsignedNumber, Digits };
bool refuses(KeyClass kc, const QLineEdit* box, const QKeyEvent* k) {
    if (kc == KeyClass::Any || k->text().isEmpty() || !k->text()[0].isPrint()) return false;
    const QChar c = k->text()[0];
    if (c.isDigit()) return false;
    if (c == u'.' && kc == KeyClass::UnsignedNumber) return false;
    // a second full stop is refused, also when the text that holds one is selected
    if (c == u'.' && kc == KeyClass::Number) return box->text().contains(u'.');
    return true;
}

void set_back(QWidget* w, const QColor& back, const QColor& text) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

// Boxes of the accounts section that take no focus colour (their name), per window.
QString uncoloured_box(const QWidget* w, Window kind) {
    const QString n = w->objectName();
    static const QStringList kPurchase{QStringLiteral("Text18"), QStringLiteral("Text19"),
                                       QStringLiteral("Text22"), QStringLiteral("Text27"),
                                       QStringLiteral("Text28"), QStringLiteral("Text31"),
                                       QStringLiteral("Text26"), QStringLiteral("Text1000")};
    static const QStringList kConversion{QStringLiteral("Text12"),  QStringLiteral("Text27"),
                                         QStringLiteral("Text28"),  QStringLiteral("Text29"),
                                         QStringLiteral("Text30"),  QStringLiteral("Text31"),
                                         QStringLiteral("Text1000")};
    const QStringList& plain = kind == Window::Conversion ? kConversion : kPurchase;
    return plain.contains(n) ? n : QString();
}

}  // namespace

// ---------------------------------------------------------------- keys

bool StockInputWindow::grid_key(int key) {
    switch (key) {
        case Qt::Key_F8:
            Combo1_->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            take_row_back();
            return true;
        case Qt::Key_Delete:
            delete_row();
            return true;
        default:
            return false;
    }
}

bool StockInputWindow::product_key(int key) {
    switch (key) {
        case Qt::Key_F8:
            go_to_grid();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // moves on as Tab where there is no rack to fill
            if (window_ == Window::Conversion || window_ == Window::CreditNote) return false;
            product_enter();
            return true;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            Combo1_->setCurrentIndex(-1);
            return false;
        default:
            return false;
    }
}

bool StockInputWindow::preview_key(int key) {
    switch (key) {
        case Qt::Key_Escape:
            escape();
            return true;
        case Qt::Key_F8:
            go_to_grid();
            return true;
        case Qt::Key_F10:
            Command2_->click();
            return true;
        default:
            break;
    }
    return false;
}

bool StockInputWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == G1_->viewport()) {
        if (event->type() == QEvent::MouseMove && window_ == Window::Purchase) {
            const QModelIndex at = G1_->indexAt(static_cast<QMouseEvent*>(event)->pos());
            if (at.isValid()) show_unit_price_with_vat(at.row());
        }
        return false;
    }
    if (watched == Combo1_->view() && window_ != Window::CreditNote)
        return dropped_product_list_event(event);
    // The editable product list reports through its own line edit too, and
    // through its drop-down where Enter there also goes on (not in the credit
    // note, whose drop-down keys only choose an entry).
    auto* w = qobject_cast<QWidget*>(watched);
    const bool product =
        watched == Combo1_ || (w && (window_ == Window::CreditNote ? w == Combo1_->lineEdit()
                                                                   : w->parentWidget() == Combo1_));
    switch (event->type()) {
        case QEvent::KeyPress:
            return key_pressed(watched, static_cast<QKeyEvent*>(event), product);
        case QEvent::KeyRelease:
            return key_released(watched, static_cast<QKeyEvent*>(event), product);
        case QEvent::FocusIn:
            focus_entered(watched);
            return false;
        case QEvent::FocusOut:
            focus_left(watched, product);
            return false;
        default:
            return false;
    }
}

bool StockInputWindow::dropped_product_list_event(QEvent* event) {
    // Enter in the dropped list chooses the product and is the list's Enter
    // as well: the list closes and the entry line goes on (the credit note's
    // Enter only chooses).
    const auto* k = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress && k->key() == Qt::Key_Escape) {
        // The Esc that shuts the list comes on to the box once the list is
        // shut; it must not close the window as well.
        list_took_escape_ = true;
        QTimer::singleShot(0, this, [this] { list_took_escape_ = false; });
        return false;
    }
    if (event->type() != QEvent::KeyPress ||
        (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter))
        return false;
    QTimer::singleShot(0, this, [this] {
        if (!Combo1_->hasFocus() || Combo1_->view()->isVisible()) return;
        if (!product_key(Qt::Key_Return)) ui::focus_next(Combo1_);
    });
    if (Combo1_->view()->currentIndex().isValid()) return false;  // the list chooses it
    Combo1_->hidePopup();  // nothing found: the list closes with no product chosen
    return true;
}

bool StockInputWindow::key_pressed(QObject* watched, QKeyEvent* k, bool product) {
    auto* w = qobject_cast<QWidget*>(watched);
    // an open drop-down list keeps its keys: Esc closes only the list
    if (window_ == Window::CreditNote && w && w->window() != window()) return false;
    if (watched == G1_) return grid_key(k->key());
    if (product) return product_box_key(k);
    if (watched == Text15_) return unit_price_box_key(k);
    if (watched == Combo3_ || watched == Combo4_) {
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        if (watched == Combo3_)
            load_document();
        else
            take_over_entry();
        return true;
    }
    if (entry_box_key(watched, k)) return true;
    if (watched == g2_ && Picture1_->isVisible() && k->key() != Qt::Key_Escape) return false;
    // Enter on a button of the credit note moves on as it does from a box;
    // Space presses the button.
    if (window_ == Window::CreditNote && qobject_cast<QAbstractButton*>(watched) &&
        (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        ui::focus_next(w);
        return true;
    }
    return preview_key(k->key());
}

bool StockInputWindow::product_box_key(QKeyEvent* k) {
    if (product_key(k->key())) return true;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        ui::focus_next(Combo1_);
        return true;
    }
    // the list handles its own keys; Esc with the list shut is the window's
    // Esc, as in any other box (the credit note's list keeps it)
    if (k->key() != Qt::Key_Escape || Combo1_->view()->isVisible()) return false;
    if (window_ != Window::CreditNote && !list_took_escape_) escape();
    return true;
}

bool StockInputWindow::unit_price_box_key(QKeyEvent* k) {
    const bool minus =
        is_keypad_minus(k) && (window_ == Window::Purchase || window_ == Window::CreditNote);
    if (k->key() == Qt::Key_F12 || minus) {
        unit_price_key(minus);
        return true;
    }
    if (refuses(KeyClass::UnsignedNumber, Text15_, k)) return true;
    if (window_ != Window::Purchase) return preview_key(k->key());
    return k->key() == Qt::Key_Escape;  // the box handles its own keys
}

bool StockInputWindow::entry_box_key(QObject* watched, QKeyEvent* k) {
    // Down arrow cycles the VAT % between the usual rates.
    const bool vat_cycle =
        (window_ == Window::Purchase && (watched == Text10_ || watched == sale_vat_)) ||
        (window_ == Window::CreditNote && watched == Text10_) ||
        (window_ == Window::OpeningStock && watched == sale_vat_);
    if (vat_cycle && k->key() == Qt::Key_Down) {
        auto* box = static_cast<QLineEdit*>(watched);
        const double v = val(box->text());
        if (v == 0 || v == 12.5)
            box->setText(s("4"));
        else if (v == 4)
            box->setText(s("12.5"));
        box->selectAll();
        return true;
    }
    if (window_ == Window::Purchase && is_keypad_minus(k) &&
        (watched == tex1_ || watched == tex3_ || watched == tex4_)) {
        static_cast<ui::DateBox*>(watched)->set_date(QDate::currentDate());
        return true;
    }
    // the VAT box's keypad minus acts when the key comes up
    if (watched == Text10_ && is_keypad_minus(k) &&
        (window_ == Window::Purchase || window_ == Window::CreditNote))
        return true;
    if ((watched == Text2_ || watched == Text10_ || watched == Text11_) &&
        refuses(KeyClass::Number, static_cast<QLineEdit*>(watched), k))
        return true;
    return watched == Text3_ && window_ == Window::Purchase && refuses(KeyClass::Digits, Text3_, k);
}

bool StockInputWindow::key_released(QObject* watched, QKeyEvent* k, bool product) {
    if (watched == Combo3_ && k->key() == Qt::Key_Delete) {
        Combo3_->setCurrentIndex(-1);
        return true;
    }
    if (k->key() == Qt::Key_F12) {
        const bool history_box =
            product || watched == Text1_ || watched == Text2_ || watched == Text10_ ||
            watched == Text11_ || watched == MaskEdBox1_ || watched == MaskEdBox2_ ||
            watched == MaskEdBox3_ || (watched == Text3_ && window_ != Window::Purchase);
        if (history_box && !k->isAutoRepeat()) {
            Command4_->click();
            return true;
        }
    }
    if (watched == Text10_ && is_keypad_minus(k) &&
        (window_ == Window::Purchase || window_ == Window::CreditNote)) {
        const std::optional<QString> taxed = rate_with_tax(Text2_->text(), Text10_->text());
        if (!taxed) return false;
        Text10_->setText(*taxed);
        ui::focus_next(Text10_);
        return true;
    }
    return false;
}

void StockInputWindow::focus_entered(QObject* watched) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (auto* box = qobject_cast<QLineEdit*>(watched);
        box && !qobject_cast<ui::DateBox*>(watched)) {
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    if (p3_ && w && w->parentWidget() == p3_ && !uncoloured_box(w, window_).isEmpty())
        QTimer::singleShot(0, w, [w] { set_back(w, Qt::white, Qt::black); });
    if (window_ == Window::Purchase && (watched == bill_no_ || watched == tex1_ ||
                                        watched == tex2_ || watched == tex3_ || watched == tex4_)) {
        QTimer::singleShot(0, w, [w] { set_back(w, kBillBoxFocus, Qt::black); });
    }
    if (L1_ && (watched == tex3_ || watched == tex4_)) L1_->setText(text::kTodayHint);
    if (watched == sale_vat_ &&
        (window_ == Window::DeliveryNote || window_ == Window::OpeningStock))
        QTimer::singleShot(0, w, [w] { set_back(w, Qt::white, Qt::black); });  // no colour here
    if (watched == Text1_ && window_ == Window::Purchase && is_set(module1().batch_list_on))
        Command4_->click();
    if (watched == Text15_ && Picture2_) Picture2_->show();
    if (watched == Text15_ && Label9_)
        Label9_->setText(s(" Type % of Tax . And  Press ' - '. To get Unit Price. "));
}

void StockInputWindow::focus_left(QObject* watched, bool product) {
    if (product) chosen_product_code_ = chosen_product();
    for (int i = 0; i < kPostingBoxes; ++i)
        if (watched == amount_boxes_[static_cast<size_t>(i)]) amount_box_left(i);
    if (window_ == Window::Purchase && (watched == Text10_ || watched == sale_vat_)) {
        // judged once the focus has settled, so the message never interrupts
        // the move itself
        auto* box = static_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, box, [this, box] { vat_box_left(box); });
    }
    if (watched == Combo2_ && window_ != Window::Conversion)
        chosen_supplier_code_ =
            Combo2_->currentIndex() < 0 ? 0 : Combo2_->currentData().toLongLong();
    if (watched == Text15_ && Picture2_) Picture2_->hide();
    if (watched == Text15_ && Label9_) Label9_->clear();
    if (watched == total_) total_->setText(format_mask(val(total_->text()), s("########0.00")));
    if (watched == Text10_ && window_ == Window::CreditNote)
        Text10_->setText(format_mask(val(Text10_->text()), s("#########0.00")));
    if (watched == sale_vat_ && (window_ == Window::Purchase || window_ == Window::OpeningStock))
        sale_vat_->setText(format_mask(val(sale_vat_->text()), s("#########0.00")));
    if (window_ == Window::Conversion &&
        (watched == Text2_ || watched == Text10_ || watched == Text11_ || watched == Text13_ ||
         watched == Text15_ || watched == sale_vat_)) {
        auto* box = static_cast<QLineEdit*>(watched);
        box->setText(format_mask(val(box->text()), s("######0.00")));
    }
}

}  // namespace qb::purchases
