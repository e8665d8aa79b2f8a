/*
 * Runs the credit-note entry window on top of the shared stock-input window. The handlers gather
 * what is on screen, pass it as plain values to the note functions and look at the outcome before
 * changing boxes. A return usually travels from a sold bill into g4, from a clicked g4 row into
 * the entry boxes, and from the grid into SAVE. SAVE leaves the register number in a hidden box,
 * where Print picks it up. Loading a registered note turns off the search for earlier notes, and a
 * successful SAVE turns it on again.
 */
#include "returns/ui/cr_note.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/module1.h"
#include "core/text_rules.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_grid.h"
#include "returns/credit_note.h"
#include "returns/returns_text.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::returns {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }
// Converts at 15 twips to the pixel, so px(3000) is 200; the integer division drops any remainder.
int px(int twips) { return twips / 15; }
const QColor kModifyBanner(255, 40, 88);
const QColor kEntryBanner(0, 64, 64);

}  // namespace

cr_note::cr_note(QWidget* parent)
    : purchases::StockInputWindow(purchases::Window::CreditNote, parent, Deferred{}) {
    // Virtual calls made while the base class is being constructed would not reach this class's
    // build_header, so the building waits until here. The lists come afterwards because
    // list_customers fills Combo2_, which build_header creates.
    build();
    refresh_lists();
    list_customers();
}

// Combo2_, tex1_, tex2_, bill_no_, Command8_ and Combo3_ are inherited pointers that get their
// widgets here, so nothing may use them before this has run.
void cr_note::build_header(QVBoxLayout* outer) {
    // "Customer Details ( &2 )"
    auto* frame = new QHBoxLayout;
    Combo2_ = ui::make_list(this, s("Combo2"), true);
    Command11_list_ = ui::make_button(this, s("Command11"), s("&List"));
    tex1_ = ui::make_date_box(this, s("tex1"));
    tex2_ = ui::make_date_box(this, s("tex2"));
    bill_no_ = ui::make_box(this, s("Text5"), 15);
    Command8_ = ui::make_button(this, s("Command8"), s("Get Prev ( &5 )"));
    Combo3_ = ui::make_list(this, s("Combo3"), false);
    frame->addWidget(ui::make_buddy_label(this, s("Customer Details ( &2 )"), Combo2_));
    frame->addWidget(Combo2_, 2);
    frame->addWidget(Command11_list_);
    frame->addWidget(new QLabel(s("Note Date"), this));
    frame->addWidget(tex1_);
    auto* input_label = new QLabel(s("Input Dt"), this);
    frame->addWidget(input_label);
    frame->addWidget(tex2_);
    frame->addWidget(bill_no_);
    frame->addWidget(Command8_);
    frame->addWidget(Combo3_, 1);
    // filled only by loading a registered note, set by SAVE
    for (QWidget* hidden : std::initializer_list<QWidget*>{input_label, tex2_, bill_no_})
        hidden->hide();
    bill_no_->setEnabled(false);
    outer->addLayout(frame);

    // The sold bill a return refers to, and the buttons that find it.
    auto* refs = new QHBoxLayout;
    Command14_ref_ = ui::make_button(this, s("Command14"), s("Ref Cash Bill"));
    Command15_ref_ = ui::make_button(this, s("Command15"), s("Ref Credit Bill"));
    Text16_ = ui::make_box(this, s("Text16"), 0);
    Text12_ = ui::make_box(this, s("Text12"), 0);
    Text17_ = ui::make_box(this, s("Text17"), 0);
    Text6_ = ui::make_box(this, s("Text6"), 0);
    for (QLineEdit* b : {Text16_, Text12_, Text17_, Text6_}) {
        // refer_to_bill fills the first three boxes and press_save fills Text6_. Typing is blocked
        // so that an added line or a print uses exactly what those two put there.
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);  // skipped by Tab
    }
    // These two only carry values: entry_line reads the bill's kind from Text17_, and press_print
    // reads the register number from Text6_.
    Text17_->hide();
    Text6_->hide();
    Command6_ = ui::make_button(this, s("Command6"), s("Print ( F11 )"));
    refs->addWidget(Command14_ref_);
    refs->addWidget(Command15_ref_);
    refs->addWidget(new QLabel(s("Bill No"), this));
    refs->addWidget(Text16_);
    refs->addWidget(new QLabel(s("Bill Date"), this));
    refs->addWidget(Text12_);
    refs->addWidget(Text17_);
    refs->addStretch();
    refs->addWidget(Command6_);
    outer->addLayout(refs);

    // The table joins no layout. It floats over the window, and refer_to_bill gives it its place
    // each time it is shown.
    g4_ref_ = new QTableWidget(0, 10, this);
    g4_ref_->setObjectName(s("g4"));
    g4_ref_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g4_ref_->setSelectionBehavior(QAbstractItemView::SelectRows);
    g4_ref_->setHorizontalHeaderLabels({s("Product"), s("Batch"), s("Rate"), s("Exp"), s("VAT"),
                                        s("Qty"), QString(), QString(), QString(), QString()});
    // The hidden columns still carry data: copy_reference_line takes the product code from column
    // 7 and the text for Text11_ from column 8.
    for (int c = 6; c < 10; ++c) g4_ref_->setColumnHidden(c, true);
    g4_ref_->setColumnWidth(0, px(3000));
    g4_ref_->hide();

    connect(Command11_list_, &QPushButton::clicked, this, &cr_note::list_customers);
    connect(Command8_, &QPushButton::clicked, this, &cr_note::press_previous);
    connect(Command14_ref_, &QPushButton::clicked, this, [this] { refer_to_bill(false); });
    connect(Command15_ref_, &QPushButton::clicked, this, [this] { refer_to_bill(true); });
    connect(Command6_, &QPushButton::clicked, this, &cr_note::press_print);
    connect(g4_ref_, &QTableWidget::cellClicked, this,
            [this](int row, int) { copy_reference_line(row); });
}

bool cr_note::event(QEvent* e) {
    // maximised each time it becomes the active window
    if (e->type() == QEvent::WindowActivate && ui::is_active_window(this) && parentWidget() &&
        !parentWidget()->isMaximized())
        QTimer::singleShot(0, this, [this] {
            // The zero timer lets the activation event finish before the frame changes state. By
            // then the window may have lost its parent, so it is tested again.
            if (parentWidget()) parentWidget()->showMaximized();
        });
    return StockInputWindow::event(e);
}

// Adds the sold bill on screen to the line the base class reads from the entry boxes. The VAT of
// the sale is taken to be the VAT of the line itself.
purchases::EntryLine cr_note::entry_line() const {
    purchases::EntryLine l = StockInputWindow::entry_line();
    l.sale_vat = l.vat;
    l.sale_bill = Text16_->text();
    l.sale_date = Text12_->text();
    l.sale_type = Text17_->text();
    return l;
}

// ---------------------------------------------------------------- keys

bool cr_note::preview_key(int key) {
    if (key == Qt::Key_F11) {
        // Going through click() keeps the key in step with the button: while the button is
        // disabled, F11 does nothing either.
        Command6_->click();
        return true;
    }
    return StockInputWindow::preview_key(key);
}

// Each press undoes one layer: first whatever the base class has pending, then the open table of
// sold lines, and only with neither left does the window close.
void cr_note::escape() {
    if (waiting_np_ || np_blink_count_ > 0 || Picture1_->isVisible()) {
        StockInputWindow::escape();
        return;
    }
    if (g4_ref_->isVisible()) {
        g4_ref_->hide();
        return;
    }
    ui::close_window_frame(this);
}

void cr_note::unit_price_key(bool keypad_minus) {
    const Module1& m = module1();
    const purchases::UnitPriceResult r =
        unit_price(m.data_file_path, keypad_minus ? PriceKey::KeypadMinus : PriceKey::F12,
                   entry_line(), m.tax_mode, is_set(m.unit_calc_on));
    // A refusal leaves Text15_ as it was and the focus where it is; only a computed price is
    // written and moves the entry on.
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        return;
    }
    Text15_->setText(r.text);
    ui::focus_next(Text15_);
}

// ---------------------------------------------------------------- customers, references

void cr_note::list_customers() {
    Combo2_->clear();
    Combo2_->addItems(customer_names(module1().data_file_path));
    // Filling an empty combo box makes Qt select its first entry. Dropping the selection and the
    // text keeps a note from starting under the first customer in the list.
    Combo2_->setCurrentIndex(-1);
    Combo2_->clearEditText();
    Combo2_->setFocus();
}

void cr_note::refer_to_bill(bool credit_bill) {
    const std::optional<QString> typed =
        msg::input(msg::InputRequest{credit_bill ? text::kCreditBillPrompt : text::kCashBillPrompt,
                                     text::kInputTitle, s("0"), false});
    // The answer is passed on as it came, present or not, so reference_bill alone decides what is
    // refused.
    const ReferencedBill b =
        reference_bill(module1().data_file_path, credit_bill ? BillKind::Credit : BillKind::Cash,
                       typed, ui::status_line_retry(Label14_));
    if (!b.outcome.ok) {
        show_outcome(b.outcome);
        return;
    }
    // The old lines go only once the new bill has been found, so a failed search leaves the
    // earlier reference on screen.
    g4_ref_->setRowCount(0);
    for (const QStringList& cells : b.rows) {
        const int r = g4_ref_->rowCount();
        g4_ref_->insertRow(r);
        // Both limits matter: cells beyond the ten columns are dropped, and a shorter row leaves
        // cells without an item, which copy_reference_line reads as empty text.
        for (int c = 0; c < cells.size() && c < g4_ref_->columnCount(); ++c)
            g4_ref_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    Combo2_->setEditText(b.customer);
    Text16_->setText(b.bill_no);
    Text12_->setText(b.bill_date);
    Text17_->setText(b.kind);
    // Covers the middle third of the height with a margin of 40 pixels on either side: in a window
    // of 1000 by 600 the table starts at 40, 200 and measures 920 by 200.
    g4_ref_->setGeometry(px(600), height() / 3, width() - px(1200), height() / 3);
    g4_ref_->show();
    g4_ref_->raise();
}

void cr_note::copy_reference_line(int row) {
    const auto cell = [this, row](int c) {
        const QTableWidgetItem* it = g4_ref_->item(row, c);
        return it ? it->text() : QString();
    };
    if (row < 0 || row >= g4_ref_->rowCount()) return;
    // The code is held as text in the table, but Combo1_ is searched by its item data, so it must
    // become a number of the same type first.
    const int product = Combo1_->findData(static_cast<qint64>(val(cell(7))));
    if (product >= 0) Combo1_->setCurrentIndex(product);
    Text1_->setText(cell(1));
    MaskEdBox1_->setText(cell(3));
    MaskEdBox2_->setText(cell(5));
    Text10_->setText(cell(4));
    Text2_->setText(cell(2));
    // The sold rate fills this box as well as Text2_; unit_price_key can later replace it here
    // with a calculated price.
    Text15_->setText(cell(2));
    Text11_->setText(cell(8));
}

// ---------------------------------------------------------------- SAVE, PRINT

void cr_note::press_save() {
    // SAVE is ignored while waiting_np_ is set, the same state that escape leaves to the base
    // class.
    if (waiting_np_) return;
    NoteSave n;
    take_grid(*grid_, n);
    n.customer = Combo2_->currentText();
    n.note_no = bill_no_->text();
    n.note_date = tex1_->text();
    n.doc = doc_;
    const Ask ask = [](const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; };
    // The qualification is needed: inside this member an unqualified press_save would find the
    // member itself and hide the free function.
    const NoteRegistration r =
        returns::press_save(module1().data_file_path, n, ask, ui::status_line_retry(Label14_));
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        return;
    }
    // Only a committed note is the one Print prints.
    registered_last_ = r.prno;
    // press_print reads the number back from this box, so it has to outlast the clearing that
    // follows.
    Text6_->setText(QString::number(r.prno));
    grid_->clear_lines();
    update_total();
    bill_no_->clear();
    Combo3_->clear();
    set_banner(kEntryBanner, text::kNotesBanner);
    doc_ = purchases::Document{};  // the locks are freed; the next note takes a new entry ID
    Label7_->clear();
    // Undoes the lock set by load_document. Combo3_ is left to press_previous, which enables it
    // when there are notes to choose from.
    Command8_->setEnabled(true);
    show_outcome(r.outcome);
}

void cr_note::press_print() {
    // The retry handler must be in place before print_note uses the control, so that waiting is
    // reported on this window's status line.
    Crpt1_.retry = ui::status_line_retry(Label14_);
    show_outcome(print_note(Crpt1_, static_cast<qint64>(val(Text6_->text())),
                            module1().data_file_path, module1().program_dir));
}

// ---------------------------------------------------------------- earlier notes

void cr_note::press_previous() {
    const Module1& m = module1();
    const purchases::DocumentList l =
        previous_notes(m.data_file_path, is_set(m.may_mod_credit_note), Combo2_->currentText(),
                       ui::status_line_retry(Label14_));
    if (l.outcome.ok) {
        Combo3_->setEnabled(!l.items.empty());
        Combo3_->clear();
        for (const Choice& c : l.items) Combo3_->addItem(c.text, c.code);
        // With nothing selected, load_document sends no choice instead of quietly taking the first
        // note.
        Combo3_->setCurrentIndex(-1);
    }
    show_outcome(l.outcome);
}

void cr_note::load_document() {
    // Stays without a value when no entry is selected, so load_note can tell "nothing chosen" from
    // a code of 0.
    std::optional<qint64> chosen;
    if (Combo3_->currentIndex() >= 0) chosen = Combo3_->currentData().toLongLong();
    const LoadedNote n = load_note(module1().data_file_path, chosen, grid_->has_lines(),
                                   module1().tax_mode, ui::status_line_retry(Label14_));
    if (!n.outcome.ok) {
        show_outcome(n.outcome);
        return;
    }
    // Rows are added to the grid, not put in place of its contents, which is why load_note was
    // told whether it already holds lines.
    append_rows(n.rows);
    // The loaded document replaces the window's own except for the entry serial, which is put back
    // so that this entry keeps its number.
    const qint64 serial = doc_.entry_srno;
    doc_ = n.doc;
    doc_.entry_srno = serial;
    bill_no_->setText(n.note_no);
    tex1_->set_date(n.note_dt);
    tex2_->set_date(n.input_dt);
    set_banner(kModifyBanner, text::kNotesBanner);
    // While this note is open no other can be picked: both the list and the button that refills it
    // are off.
    Combo3_->setEnabled(false);
    Command8_->setEnabled(false);
    update_total();
}

}  // namespace qb::returns

QB_REGISTER_WINDOW(cr_note, [](QWidget* main) {
    qb::ui::show_in_main(new qb::returns::cr_note(), main, true);
})
