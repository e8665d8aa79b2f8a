/*
 * Carries an entry line of a stock document from its boxes into the grid and back, and runs the
 * panels around it: history, N.P. choice, supplier import and unsaved entries. The boxes are read
 * into an EntryLine, the functions of qb::purchases do the data work, and the result comes back as
 * an Outcome whose message and focus show_outcome() puts on screen. Import is a loop through the
 * same path: a copied line fills the boxes, the unit price adds it, and adding it copies the next.
 * doc_ holds the serial and the locked batches, which stay locked until the window closes. While
 * an N.P. choice is pending, waiting_np_ holds back adding, deleting and closing, because the
 * adding call is still running underneath.
 */
#include "purchases/ui/stock_input_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "core/dates.h"
#include "core/module1.h"
#include "core/platform/drives.h"
#include "core/program_dir.h"
#include "core/text_rules.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_documents.h"
#include "purchases/supplier_bill.h"
#include "purchases/ui/stock_input_kit.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::purchases {

using namespace input_kit;

// The delegated constructor sets cfg_ first, then build() makes the widgets that refresh_lists()
// fills, so this order must stay. The Deferred form leaves both steps to its caller.
StockInputWindow::StockInputWindow(Window w, QWidget* parent)
    : StockInputWindow(w, parent, Deferred{}) {
    build();
    refresh_lists();
}

// WA_DeleteOnClose makes Qt destroy the object once a close is accepted, so code that lets events
// run in between has to check that the window still exists.
StockInputWindow::StockInputWindow(Window w, QWidget* parent, Deferred)
    : QWidget(parent), window_(w), cfg_(config(w)) {
    setObjectName(cfg_.name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(cfg_.caption);
}

// ---------------------------------------------------------------- reading

qint64 StockInputWindow::chosen_product() const {
    // Looks up the text in the box rather than the current index, so a name typed in full counts
    // without being picked from the list. MatchFixedString compares whole strings and ignores
    // case: "abc" finds "ABC", but "ab" finds nothing and gives 0. Of two products with the same
    // name the first in the list wins.
    const int i = Combo1_->findText(Combo1_->currentText(), Qt::MatchFixedString);
    return i < 0 ? 0 : Combo1_->itemData(i).toLongLong();
}

// A snapshot of the entry boxes as typed, without checking any of them. Boxes that a window kind
// does not have come out as empty text, or as -1 for a tax type list, and product_text is kept
// only when the name matched a product.
EntryLine StockInputWindow::entry_line() const {
    EntryLine l;
    l.product = chosen_product();
    l.product_text = l.product ? Combo1_->currentText() : QString();
    l.rack = rack_ ? rack_->text() : QString();
    l.batch = Text1_->text();
    l.expiry = MaskEdBox1_->text();
    l.paid = MaskEdBox2_->text();
    l.free = MaskEdBox3_->text();
    l.rate = Text2_->text();
    l.vat = Text10_->text();
    l.mrp = Text11_->text();
    l.short_sup = Text3_ ? Text3_->text() : QString();
    l.discount = Text13_->text();
    l.unit_price = Text15_->text();
    l.input_date = tex2_ ? tex2_->text() : QString();
    l.sale_vat = sale_vat_->text();
    l.tax_type1 = Combo14_->currentIndex();
    l.tax_type2 = Combo15_ ? Combo15_->currentIndex() : -1;
    l.tax_type3 = Combo16_ ? Combo16_->currentIndex() : -1;
    return l;
}

// Gives nullptr for a field the window does not have as well as for Field::None, and focus() then
// leaves the cursor where it is.
QWidget* StockInputWindow::field_widget(Field f) const {
    switch (f) {
        case Field::Product:
            return Combo1_;
        case Field::Batch:
            return Text1_;
        case Field::Expiry:
            return MaskEdBox1_;
        case Field::PaidQty:
            return MaskEdBox2_;
        case Field::FreeQty:
            return MaskEdBox3_;
        case Field::Rate:
            return Text2_;
        case Field::Vat:
            return Text10_;
        case Field::Mrp:
            return Text11_;
        case Field::UnitPrice:
            return Text15_;
        case Field::Discount:
            return Text13_;
        case Field::InputDate:
            return tex2_;
        case Field::TaxType1:
            return Combo14_;
        case Field::TaxType2:
            return Combo15_;
        case Field::TaxType3:
            return Combo16_;
        case Field::Add:
            return add_;
        case Field::Grid:
            return G1_;
        case Field::Supplier:
            return Combo2_;
        case Field::BillNo:
            return bill_no_;
        case Field::BillDate:
            return tex1_;
        case Field::VoucherDate:
            return tex4_;
        case Field::DueDate:
            return tex3_;
        case Field::Refresh:
            return Command3_;
        case Field::Save:
            return Command2_;
        case Field::Documents:
            return Combo3_;
        case Field::Unsaved:
            return Combo4_;
        case Field::NpList:
            return Command10_;
        // Which amount box is meant is found by checking the accounts section again. Indexes below
        // kPostingBoxes are the posting boxes in order, the next two stand for Text28_ and
        // Text31_, and any other result ends in nullptr.
        case Field::AmountBox: {
            const int bad = box_not_money(accounts_section());
            if (bad >= 0 && bad < kPostingBoxes) return amount_boxes_[static_cast<size_t>(bad)];
            if (bad == kPostingBoxes) return Text28_;
            if (bad == kPostingBoxes + 1) return Text31_;
            break;
        }
        case Field::None:
            break;
    }
    return nullptr;
}

void StockInputWindow::focus(Field f) {
    if (QWidget* w = field_widget(f)) w->setFocus();
}

// The message comes first, so that the cursor lands in the right box after the message has been
// answered.
void StockInputWindow::show_outcome(const Outcome& o) {
    if (o.has_message()) msg::show(o.message);
    focus(o.focus);
}

// ---------------------------------------------------------------- lists

void StockInputWindow::refresh_lists() {
    const Lists lists =
        load_lists(module1().data_file_path, window_, ui::status_line_retry(Label14_));
    // The products are cleared before the result is looked at: after a failed load that list is
    // empty, while suppliers and accounts keep what they had.
    Combo1_->clear();
    if (!lists.outcome.ok) {
        show_outcome(lists.outcome);
        return;
    }
    for (const Choice& c : lists.products) Combo1_->addItem(c.text, c.code);
    // Qt selects the first entry added to an empty combo box, so the choice and its text are taken
    // out again; otherwise the first product would count as chosen.
    Combo1_->setCurrentIndex(-1);
    Combo1_->clearEditText();
    if (Combo2_ && cfg_.has_supplier) {
        Combo2_->clear();
        for (const Choice& c : lists.suppliers) Combo2_->addItem(c.text, c.code);
        // chosen_supplier_code_ was stored when the supplier box last lost focus. A supplier that
        // is gone from the list gives -1 from findData(), which leaves none chosen.
        Combo2_->setCurrentIndex(-1);
        // chosen again by code, whatever its name now
        if (window_ != Window::Conversion && chosen_supplier_code_ != 0)
            Combo2_->setCurrentIndex(Combo2_->findData(chosen_supplier_code_));
    }
    // Each list holds its one default account, chosen.
    for (const auto& [code, account] : lists.accounts) {
        // Posting boxes and account_lists_ run in parallel, index for index. One account code may
        // serve several boxes, so the loop does not stop at the first match; a code without an
        // account leaves its list empty.
        const auto& boxes = posting_boxes();
        for (size_t i = 0; i < boxes.size(); ++i) {
            QComboBox* list = account_lists_[i];
            if (!list || boxes[i].account != code) continue;
            list->clear();
            if (account) {
                list->addItem(account->text, account->code);
                list->setCurrentIndex(0);
            }
        }
    }
    Combo1_->setFocus();
}

// Puts the product's rack into the entry line and moves on. In import mode the batch, quantities
// and prices are already filled by press_copy(), so the cursor skips them and goes to the unit
// price. An unknown product leaves the rack as it was and still moves on.
void StockInputWindow::product_enter() {
    const qint64 product = chosen_product();
    if (product != 0)
        if (const auto rack = product_rack(module1().data_file_path, product))
            rack_->setText(*rack);
    (import_copy_mode_ == -1 ? static_cast<QWidget*>(Text15_) : Text1_)->setFocus();
}

// ---------------------------------------------------------------- ADD

void StockInputWindow::press_add() {
    // The N.P. choice runs its own event loop inside this method, so a second press could arrive
    // before the first has returned; waiting_np_ turns it away.
    if (waiting_np_ || !cfg_.has_add) return;
    const Settings settings = session_settings();
    const Ask ask = [](const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; };
    const QString file = module1().data_file_path;
    // The N.P. choice is made on the panel, with the rest of the window held.
    const ChooseNp choose = [this](const std::vector<NpBatch>& b) { return wait_for_np_choice(b); };
    // Read before the call, so the line being added stays as it was at the press, even if the N.P.
    // panel lets events through meanwhile.
    const EntryLine line = entry_line();
    const AddResult r = purchases::press_add(file, window_, doc_, line, settings, ask, choose,
                                             ui::status_line_retry(Label14_));
    // On failure the boxes keep their contents, and the cursor goes to the field the outcome
    // names.
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        return;
    }
    after_line_added(r);
}

// Shows the batches in the history panel and waits in a local event loop until np_choose() has
// been called. Returns the counter of the batch to adjust, or 0 when the user declined or no row
// was current.
qint64 StockInputWindow::wait_for_np_choice(const std::vector<NpBatch>& batches) {
    // The history uses the same grid with another heading for column 7. Column 8 carries the batch
    // counter, which np_choose() reads back.
    g2_->setHorizontalHeaderItem(7, item(text::kSoldQty));
    g2_->setRowCount(0);
    for (const NpBatch& b : batches) {
        const int r = g2_->rowCount();
        g2_->insertRow(r);
        g2_->setItem(r, 0, item(b.batch));
        g2_->setItem(r, 1, item(b.expiry));
        g2_->setItem(r, 7, item(number_text(b.sold)));
        g2_->setItem(r, 8, item(QString::number(b.counter)));
    }
    g2_->setCurrentCell(g2_->rowCount() - 1, 0);
    Label3_->setText(text::kNpCaption);
    // Command9_ being visible is also how g2_clicked() tells this choice from a history list.
    for (QWidget* w : {static_cast<QWidget*>(Command7_), static_cast<QWidget*>(Command9_),
                       static_cast<QWidget*>(Text7_), static_cast<QWidget*>(Text8_),
                       static_cast<QWidget*>(Text9_)})
        w->show();
    g2_->setFixedHeight(px(1788));
    Picture1_->setGeometry(px(2500), height() / 4, width() - px(2500), px(1788) + 120);
    Picture1_->show();
    Picture1_->raise();
    g2_->setFocus();
    // Cleared before the loop starts; an answer left over from an earlier choice would end the new
    // wait at once.
    np_choice_made_ = 0;
    np_adjust_counter_ = 0;
    np_blink_count_ = 0;
    Timer1_->start(400);
    // Modal: nothing else of the window is pressed until a button is chosen.
    waiting_np_ = true;
    entry_frame_->setEnabled(false);
    if (add_) add_->setEnabled(false);
    // The lambda holds references to these locals, which is sound because they all outlive
    // loop.exec(). The QPointer turns null if the window is destroyed during the wait, and the
    // timer looks every 20 ms for that or for an answer.
    QEventLoop loop;
    QPointer<StockInputWindow> self(this);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!self || np_choice_made_ != 0) loop.quit();
    });
    poll.start(20);
    loop.exec();
    // With the window gone no member may be touched, not even to reset waiting_np_.
    if (!self) return 0;
    waiting_np_ = false;
    entry_frame_->setEnabled(true);
    if (add_) add_->setEnabled(true);
    return np_adjust_counter_;
}

// Answers the wait in wait_for_np_choice(). np_adjust_counter_ carries the answer and
// np_choice_made_ only says that there is one, so both have to be set before control returns to
// the event loop.
void StockInputWindow::np_choose(bool adjust) {
    if (adjust) {
        const int r = g2_->currentRow();
        np_adjust_counter_ =
            r >= 0 && g2_->item(r, 8) ? static_cast<qint64>(val(g2_->item(r, 8)->text())) : 0;
    } else {
        if (add_) add_->setFocus();
        np_adjust_counter_ = 0;
    }
    Picture1_->hide();
    Timer1_->stop();  // choosing ends the blinking
    np_choice_made_ = 1;
}

// Flips the panel between hidden and shown. Only the calls that show it raise np_blink_count_, so
// four calls starting from a visible panel leave it two higher. Showing it also takes the focus
// back to the batch list.
void StockInputWindow::blink() {
    if (Picture1_->isVisible()) {
        Picture1_->hide();
        return;
    }
    Picture1_->show();
    Picture1_->raise();
    g2_->setFocus();
    ++np_blink_count_;
}

// Brings the window in step with a line that has already been added: serial, locks, grid, total,
// then an emptied entry line. In import mode it goes straight on to the next supplier line.
void StockInputWindow::after_line_added(const AddResult& r) {
    doc_.entry_srno = r.entry_srno;
    // a line added to a document open for change is locked with it
    if (doc_.modify_mode) doc_.locked.push_back(r.counter);
    if (doc_.entry_srno != 0) Label7_->setText(QString::number(doc_.entry_srno));
    const int row = grid_->place_line();
    grid_->set_row(row, r.cells);
    G1_->setCurrentIndex(grid_->index(row, 0));
    Combo1_->setCurrentIndex(-1);
    Combo1_->clearEditText();
    if (window_ == Window::Purchase) Label13_->setText(r.margin);
    // What is not listed here stays for the next line: the sale VAT and the tax types in each
    // window, the VAT in opening stock, the discount in purchase and conversion. Text3_ and rack_
    // may be null, hence the test in the loop.
    QList<QLineEdit*> emptied{Text1_, Text11_, Text15_, MaskEdBox2_, MaskEdBox3_, Text3_};
    if (window_ == Window::OpeningStock) {
        emptied << Text2_ << Text13_ << rack_;
    } else {
        emptied << Text2_ << Text10_ << rack_;
        if (window_ == Window::DeliveryNote || window_ == Window::CreditNote) emptied << Text13_;
    }
    for (QLineEdit* b : emptied)
        if (b) b->clear();
    MaskEdBox1_->clear();
    update_total();
    Picture1_->hide();
    // Rows count from 0, so with five imported lines rows 0 to 3 lead on to the next one. After
    // row 4 the test fails and the cursor goes to the product list.
    if (window_ == Window::Purchase && import_copy_mode_ == -1 && g5_ &&
        g5_->currentRow() < g5_->rowCount() - 1) {
        // The next imported line is copied into the entry line.
        const int next = g5_->currentRow() + 1;
        // The bold mark moves along with the current row. press_copy() copies whatever row is
        // current, so the new row must be set before the button is clicked.
        mark_import_row(g5_->currentRow(), false);
        g5_->setCurrentCell(next, 0);
        mark_import_row(next, true);
        g5_->scrollToItem(g5_->item(next, 0), QAbstractItemView::PositionAtTop);
        Command17_->click();
    } else {
        Combo1_->setFocus();
    }
    G1_->scrollTo(grid_->index(row, 0));
}

void StockInputWindow::update_total() { total_->setText(grid_->total_text()); }

// ---------------------------------------------------------------- import panel

void StockInputWindow::list_drives() {
    // the volumes mounted now, the chosen one kept
    const QVariant chosen = Drive1_->currentData();
    // Clearing and refilling would send index changes for drives nobody picked. The blocker lasts
    // to the end of the method and so covers the final setCurrentIndex() too; a drive that is no
    // longer mounted leaves none chosen.
    const QSignalBlocker quiet(Drive1_);
    Drive1_->clear();
    for (const platform::Drive& d : platform::mounted_drives()) Drive1_->addItem(d.label, d.root);
    Drive1_->setCurrentIndex(chosen.isValid() ? Drive1_->findData(chosen) : -1);
}

void StockInputWindow::list_drive_files(int drive) {
    // Without a chosen drive the path is empty, and QDir takes an empty path as the current
    // directory. That folder exists, so the test for drive < 0 below is what keeps its files out
    // of the list.
    const QDir folder(Drive1_->itemData(drive).toString());
    // a drive that cannot be read leaves the list as it was
    if (drive < 0 || !folder.exists() || !folder.isReadable()) return;
    File1_->clear();
    // the supplier files of the folder, whatever the letter case of their names
    const QFileInfoList files = folder.entryInfoList(
        {s("*.mdb"), s("*.db")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files) {
        // Creating the item with File1_ as its parent adds it to the list, which then owns it.
        auto* entry = new QListWidgetItem(f.fileName(), File1_);
        entry->setData(Qt::UserRole, f.absoluteFilePath());  // opened by its full path
    }
}

// A row without an item, such as -1 when no row is current, is passed over.
void StockInputWindow::mark_import_row(int row, bool bold) {
    if (QTableWidgetItem* it = g5_->item(row, 0)) {
        QFont f = it->font();
        f.setBold(bold);
        it->setFont(f);
    }
}

// Loads a supplier's bill into the import grids and the bill header. Nothing is copied to the
// entry line yet; that is left to press_copy().
void StockInputWindow::press_get_data() {
    const QListWidgetItem* chosen = File1_->currentItem();
    ImportSource src;
    src.scratch_dir = scratch_dir(module1().program_dir);
    // Qt can keep a current item that is no longer selected, so both are checked. With no file
    // selected, get_data() gets an empty name.
    const QString file =
        chosen && chosen->isSelected() ? chosen->data(Qt::UserRole).toString() : QString();
    const GetDataResult r = get_data(file, src);
    if (!r.outcome.ok) {
        msg::show(r.outcome.message);
        if (file.isEmpty()) File1_->setFocus();
        return;
    }
    const SupplierBill& bill = r.bill;
    // The old bill is removed only after the new one was read, so a failed read leaves the
    // previous lines in place. g6_ keeps its rows and loses only their contents, since its number
    // of rows is fixed.
    g5_->setRowCount(0);
    g6_->clearContents();
    // Header values the bill does not carry leave their boxes untouched.
    if (bill.bill_no) bill_no_->setText(*bill.bill_no);
    if (bill.bill_date) tex1_->set_date(*bill.bill_date);
    if (bill.on_mrp) chk1_->setChecked(*bill.on_mrp);  // no summary while the panel shows
    for (const QStringList& cells : bill.lines) {
        const int row = g5_->rowCount();
        g5_->insertRow(row);
        for (int c = 0; c < cells.size(); ++c) g5_->setItem(row, c, item(cells[c]));
    }
    for (int row = 0; row < kImportAccountRows; ++row) {
        const auto& [label, amount] = bill.accounts[static_cast<size_t>(row)];
        g6_->setItem(row, 0, item(label));
        QTableWidgetItem* figure = item(amount);
        figure->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g6_->setItem(row, 1, figure);
    }
    if (bill.due_date) tex3_->set_date(*bill.due_date);
    // the next Copy starts with the first line
    g5_->setCurrentCell(-1, -1);
}

void StockInputWindow::press_copy() {
    if (g5_->rowCount() == 0) {
        msg::show(text::kInvalidData, msg::kProduct, msg::Buttons::Ok, msg::Icon::Critical);
        Command17_->setFocus();
        return;
    }
    // Starts the import chain: from now on product_enter() goes to the unit price,
    // compute_unit_price() adds the line at once, and after_line_added() fetches the next one.
    import_copy_mode_ = -1;
    if (g5_->currentRow() < 0) g5_->setCurrentCell(0, 0);
    const int row = g5_->currentRow();
    mark_import_row(row, true);
    // A missing cell becomes empty text instead of being skipped, because copy_import_row() gets
    // the cells by position.
    QStringList cells;
    for (int c = 0; c < g5_->columnCount(); ++c)
        cells << (g5_->item(row, c) ? g5_->item(row, c)->text() : QString());
    const CopiedLine line = copy_import_row(cells, QDate::currentDate());

    // The name is typed into the product list, which drops open near it.
    Combo1_->setFocus();
    // Types the name without choosing a product. The popup only highlights the first entry that
    // begins with the name; the box keeps the typed text, so chosen_product() stays 0 until the
    // name matches in full or the user picks an entry.
    const auto type_name = [this](const QString& name) {
        Combo1_->setCurrentIndex(-1);
        Combo1_->setEditText(name);
        if (!Combo1_->isVisible() || Combo1_->count() == 0) return;
        Combo1_->showPopup();
        const int near = Combo1_->findText(name, Qt::MatchStartsWith);
        if (near >= 0) Combo1_->view()->setCurrentIndex(Combo1_->model()->index(near, 0));
    };
    type_name(line.name.first);
    // The second spelling is tried only if the first matched no product. The popup of the first is
    // closed beforehand, so that the list opens anew at the other name.
    if (chosen_product() == 0 && line.name.second) {
        Combo1_->hidePopup();
        type_name(*line.name.second);
    }
    Text1_->setText(line.batch);
    MaskEdBox1_->setText(line.expiry);
    MaskEdBox2_->setText(line.paid);
    MaskEdBox3_->setText(line.free);
    Text2_->setText(line.rate);
    Text13_->setText(line.discount);
    Text11_->setText(line.mrp);
    Text10_->setText(line.vat);
    // The bill's one VAT rate fills both the purchase and the sale VAT box.
    sale_vat_->setText(line.vat);
    tex2_->setText(line.input_date);
}

// ---------------------------------------------------------------- F12

void StockInputWindow::show_history() {
    // Fills the shared panel with earlier rows of the chosen product. A failed read hides the
    // panel; an empty result changes nothing on screen.
    const HistoryList h = history(module1().data_file_path, window_, chosen_product());
    if (!h.outcome.ok) {
        Picture1_->hide();
        show_outcome(h.outcome);
        return;
    }
    if (h.rows.empty()) return;
    if (h.unit_rate_heading) g2_->setHorizontalHeaderItem(7, item(text::kUnitRate));
    // Hiding the choice widgets also marks the panel as history, so that g2_clicked() copies a
    // clicked row into the entry line.
    for (QWidget* w : {static_cast<QWidget*>(Command7_), static_cast<QWidget*>(Command9_),
                       static_cast<QWidget*>(Text7_), static_cast<QWidget*>(Text8_),
                       static_cast<QWidget*>(Text9_)})
        w->hide();
    Label3_->setText(h.caption);
    g2_->setRowCount(0);
    for (const QStringList& cells : h.rows) {
        const int r = g2_->rowCount();
        g2_->insertRow(r);
        // Rows may be shorter or longer than the grid: missing cells stay empty and surplus ones
        // are dropped.
        for (int c = 0; c < cells.size() && c < g2_->columnCount(); ++c) {
            QTableWidgetItem* it = item(cells[c]);
            if (r == h.marked_row) {
                it->setBackground(kMarkedRow);
                it->setForeground(Qt::white);
            }
            g2_->setItem(r, c, it);
        }
    }
    // px() divides by 15 and drops the remainder: 1950 gives 130 pixels and 2500 gives 166.
    const int tall = px(window_ == Window::Purchase ? 1950 : 2500);
    g2_->setFixedHeight(tall);
    Picture1_->setGeometry(px(2500), height() / 4, width() - px(2500), tall + 60);
    Picture1_->show();
    Picture1_->raise();
}

// F12 and the keypad minus both arrive here, and the flag that tells them apart makes no
// difference.
void StockInputWindow::unit_price_key(bool) { compute_unit_price(); }

// Works out the unit price from the entry line. Only the purchase window moves on by itself: in
// import mode it adds the line, otherwise it goes to the next box. The other windows stay in the
// unit price box.
void StockInputWindow::compute_unit_price() {
    const UnitPriceResult r =
        unit_price(module1().data_file_path, window_, entry_line(), module1().tax_mode);
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        return;
    }
    Text15_->setText(r.text);
    if (window_ != Window::Purchase) return;
    if (import_copy_mode_ != 0)
        press_add();
    else
        ui::focus_next(Text15_);
}

// A negative row means the entry line, any other the grid row under the mouse. A unit price of 100
// with 12.5 % sale VAT shows as 100 * (0.125 + 1) = 112.50.
void StockInputWindow::show_unit_price_with_vat(int grid_row) {
    const double unit =
        grid_row < 0 ? val(Text15_->text()) : val(grid_->cell(grid_row, col::kUnitRate));
    const double vat =
        grid_row < 0 ? val(sale_vat_->text()) : val(grid_->cell(grid_row, col::kSaleVat));
    Label18_->setText(format_mask(unit * (vat * 0.01 + 1), s("#########0.00")));
}

// ---------------------------------------------------------------- grid keys

void StockInputWindow::go_to_grid() {
    G1_->setFocus();
    G1_->setCurrentIndex(grid_->index(0, 0));
    G1_->selectRow(0);
}

// Copies a grid row back into the entry boxes for changing. The row stays in the grid, and its
// batch counter is remembered; a row without a medicine name sets that counter to 0.
void StockInputWindow::take_row_back() {
    // Fixed once, so that all cells come from the same row whatever the focus changes below do to
    // the grid. Without a current row the first is taken.
    const int r = G1_->currentIndex().isValid() ? G1_->currentIndex().row() : 0;
    const auto cell = [this, r](int c) { return grid_->cell(r, c); };
    // MODIFY rewrites this batch, wherever the grid's current row moves meanwhile
    taken_back_counter_ =
        cell(col::kMedicine).isEmpty() ? 0 : static_cast<qint64>(val(cell(col::kCounter)));
    // A product no longer in the list gives index -1, which would leave the box empty; setting the
    // text afterwards shows its name all the same.
    Combo1_->setCurrentIndex(Combo1_->findText(cell(col::kMedicine), Qt::MatchFixedString));
    Combo1_->setEditText(cell(col::kMedicine));
    Text1_->setText(cell(col::kBatch));
    MaskEdBox1_->setText(cell(col::kExpiry));
    MaskEdBox2_->setText(cell(col::kPaid));
    MaskEdBox3_->setText(cell(col::kFree));
    Text2_->setText(cell(col::kRate));
    Text10_->setText(cell(col::kVat));
    Text11_->setText(cell(col::kMrp));
    if (Text3_) Text3_->setText(cell(col::kShortSup));
    Combo1_->setFocus();
    Text13_->setText(cell(col::kDiscount));
    if (tex2_ && window_ != Window::OpeningStock && window_ != Window::CreditNote)
        tex2_->set_date(parse_dmy(cell(col::kInputDate)));
    Text15_->setText(cell(col::kUnitRate));
    sale_vat_->setText(number_text(val(cell(col::kSaleVat))));
    // A negative column means that this window's grid does not keep the first tax type, so the
    // list keeps its choice.
    if (cfg_.tax_type1_column >= 0)
        Combo14_->setCurrentIndex(static_cast<int>(val(cell(cfg_.tax_type1_column))));
    if (Combo15_) Combo15_->setCurrentIndex(static_cast<int>(val(cell(col::kTaxType2))));
    if (Combo16_) Combo16_->setCurrentIndex(static_cast<int>(val(cell(col::kTaxType3))));
    G1_->setCurrentIndex(grid_->index(r, 0));
}

void StockInputWindow::delete_row() {
    if (waiting_np_) return;
    const int r = G1_->currentIndex().isValid() ? G1_->currentIndex().row() : 0;
    const Ask ask = [](const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; };
    // Read before the deletion, because afterwards row r may hold another line or none.
    const qint64 counter = static_cast<qint64>(val(grid_->cell(r, col::kCounter)));
    const Outcome o = delete_line(module1().data_file_path, *grid_, r, doc_.modify_mode, ask,
                                  ui::status_line_retry(Label14_));
    if (o.ok) {
        // a batch out of the grid is no longer this window's to free or register
        std::erase(doc_.locked, counter);
        update_total();
    }
    show_outcome(o);
}

// Serves both uses of the panel. The three boxes of the N.P. choice are always filled; the entry
// line is touched only when the panel shows history. For history rows, columns 2, 3, 4 and 7 hold
// rate, VAT, MRP and unit rate.
void StockInputWindow::g2_clicked(int row) {
    if (row < 0) return;
    const auto cell = [this, row](int c) {
        const QTableWidgetItem* it = g2_->item(row, c);
        return it ? it->text() : QString();
    };
    g2_->setCurrentCell(row, 0);
    Text7_->setText(cell(0));
    Text8_->setText(cell(1));
    Text9_->setText(cell(7));
    if (Command9_->isVisible()) return;
    if (window_ == Window::CreditNote) {
        // a history row: the batch's unit rate is the rate a return is keyed at
        Text1_->setText(cell(0));
        MaskEdBox1_->setText(format_expiry(parse_dmy(cell(1))));
        Text2_->setText(cell(7));
        Text15_->setText(cell(7));
        Text10_->setText(cell(3));
        Text11_->setText(cell(4));
        Combo1_->setFocus();
        return;
    }
    // a history row: its prices into the entry line
    if (window_ != Window::Purchase) Text1_->setText(cell(0));
    if (window_ == Window::DeliveryNote || window_ == Window::OpeningStock)
        MaskEdBox1_->setText(cell(1));
    Text2_->setText(cell(2));
    Text10_->setText(cell(3));
    Text11_->setText(cell(4));
    if (window_ == Window::Purchase) {
        Text1_->setFocus();
        Text15_->setText(cell(7));
        return;
    }
    if (window_ == Window::DeliveryNote) Text15_->setText(cell(7));
    Combo1_->setFocus();
}

// Esc takes away what lies on top before it closes the window, and each window kind has its own
// order. The purchase window, for example, hides the panel first, then accounts or summary, and
// puts the cursor on Command2_ after the latter.
void StockInputWindow::escape() {
    const bool panel = Picture1_->isVisible();
    if (waiting_np_) {
        // The choice stays reachable: the panel may be hidden, it comes back.
        Picture1_->hide();
        return;
    }
    const bool accounts = p3_ && p3_->isVisible();
    const bool summary = P4_ && P4_->isVisible();
    switch (window_) {
        case Window::Purchase:
            if (panel) {
                Picture1_->hide();
            } else if (accounts || summary) {
                (accounts ? p3_ : P4_)->hide();
                Command2_->setFocus();
            } else if (np_blink_count_ > 0) {
                Timer1_->stop();
            } else {
                ui::close_window_frame(this);
            }
            return;
        case Window::DeliveryNote:
        case Window::CreditNote:
            if (summary)
                P4_->hide();
            else if (np_blink_count_ > 0)
                Timer1_->stop();
            else if (panel)
                Picture1_->hide();
            else
                ui::close_window_frame(this);
            return;
        case Window::Conversion:
            if (np_blink_count_ > 0) {
                Timer1_->stop();
                return;
            }
            // Here the panel does not use up the key press: the same Esc also hides the accounts
            // or the summary, or closes the window if neither is open.
            Picture1_->hide();
            if (accounts) {
                p3_->hide();
                Command2_->setFocus();
            } else if (summary) {
                P4_->hide();
            } else {
                ui::close_window_frame(this);
            }
            return;
        case Window::OpeningStock:
            if (np_blink_count_ > 0) {
                Timer1_->stop();
                return;
            }
            Picture1_->hide();
            ui::close_window_frame(this);
            return;
    }
}

void StockInputWindow::closeEvent(QCloseEvent* event) {
    // The event loop in wait_for_np_choice() is still running on this window, so it may not be
    // destroyed before the choice is made.
    if (waiting_np_) {
        event->ignore();
        return;
    }
    G1_->setCurrentIndex(grid_->index(0, 0));
    // Lines still in the grid need a Yes, with No as the default. Locks are given up only after
    // this point, so a refused close keeps them.
    if (grid_->has_lines() && !msg::ask_yes(text::kPartialJob, text::partial_job_title(),
                                            msg::Answer::No, msg::Icon::Critical)) {
        event->ignore();
        Combo1_->setFocus();
        return;
    }
    Timer1_->stop();
    // the batches this window locked are free again once it closes
    const Outcome freed =
        release_locks(doc_.locked, module1().data_file_path, ui::status_line_retry(Label14_));
    // Trouble in freeing the locks is reported but does not stop the close.
    if (freed.has_message()) msg::show(freed.message);
    doc_.locked.clear();
    event->accept();
}

// ---------------------------------------------------------------- N.P. batches, unsaved entries

void StockInputWindow::toggle_np_list() {
    // The list starts with one blank row, so the first batch stands in row 1. The button's caption
    // is the only record of whether the list is open: kHideNpb means that it is.
    G3_->setRowCount(1);
    G3_->setItem(0, 0, item(QString()));
    G3_->setItem(0, 1, item(QString()));
    if (Command10_->text() == text::kHideNpb) {
        Command10_->setText(text::kNpbHidden);
        G3_->hide();
        return;
    }
    const NpView v = np_view(module1().data_file_path, ui::status_line_retry(Label14_));
    if (!v.outcome.ok) {
        show_outcome(v.outcome);
        return;
    }
    for (const QStringList& cells : v.rows) {
        const int r = G3_->rowCount();
        G3_->insertRow(r);
        G3_->setItem(r, 0, item(cells[0]));
        G3_->setItem(r, 1, item(cells[1]));
    }
    const int line = G3_->horizontalHeader()->height();
    // One extra row height makes room for the heading. With a heading 20 pixels high, four rows
    // need 5 * 20 = 100 pixels; seven would need 160 and are held at px(1800) = 120.
    const int tall = std::min((G3_->rowCount() + 1) * line, px(1800));
    G3_->setGeometry(Command10_->x(), Command10_->geometry().bottom() + 2, px(5000), tall);
    G3_->show();
    G3_->raise();
    Command10_->setText(text::kHideNpb);
}

void StockInputWindow::list_unsaved() {
    Combo4_->clear();
    const SerialList l = unsaved_entries(module1().data_file_path, window_, module1().user_id,
                                         ui::status_line_retry(Label14_));
    Combo4_->addItems(l.serials);
    // Takes back the first entry that Qt selects by itself, since take_over_entry() treats any
    // current index as the user's choice.
    Combo4_->setCurrentIndex(-1);
    show_outcome(l.outcome);
}

// Continues an unsaved entry in this window. With nothing chosen, typed stays without a value,
// which take_over() can tell from an empty text.
void StockInputWindow::take_over_entry() {
    std::optional<QString> typed;
    const int chosen = Combo4_->currentIndex();
    if (chosen >= 0) typed = Combo4_->currentText();
    const TakenOver t =
        take_over(module1().data_file_path, window_, typed, doc_, grid_->has_lines(),
                  session_settings(), ui::status_line_retry(Label14_));
    if (!t.outcome.ok) {
        show_outcome(t.outcome);
        return;
    }
    append_rows(t.rows);
    doc_.entry_srno = t.srno;
    Label7_->setText(QString::number(t.srno));
    update_total();
    // The serial now belongs to this window, so it leaves the list and cannot be taken over a
    // second time.
    Combo4_->removeItem(chosen);
    Combo4_->setCurrentIndex(-1);
    show_outcome(t.outcome);
}

void StockInputWindow::press_print() {
    // Hands back the answer itself, where adding and deleting only need to know whether it was
    // Yes.
    const AskAnswer ask = [](const msg::Message& m) { return msg::show(m); };
    Crpt1_.retry = ui::status_line_retry(Label14_);
    // Prints from last_registered_, not from the lines now in the grid.
    const Outcome o =
        print_bill(Crpt1_, last_registered_, Combo2_->currentIndex() >= 0, module1().data_file_path,
                   module1().program_dir, ask, ui::status_line_retry(Label14_));
    show_outcome(o);
}

}  // namespace qb::purchases

namespace {
// Created without a parent or a stored pointer; WA_DeleteOnClose, set in the constructor, frees
// the window when it closes.
void open_stock_window(qb::purchases::Window w, QWidget* main) {
    // Every window but the conversion fills the document area.
    qb::ui::show_in_main(new qb::purchases::StockInputWindow(w), main,
                         w != qb::purchases::Window::Conversion);
}
}  // namespace

// Each registered name stands for a function that builds a new window on every call; del_pur is
// the one for the conversion.
QB_REGISTER_WINDOW(purchase,
                   [](QWidget* main) { open_stock_window(qb::purchases::Window::Purchase, main); })
QB_REGISTER_WINDOW(del, [](QWidget* main) {
    open_stock_window(qb::purchases::Window::DeliveryNote, main);
})
QB_REGISTER_WINDOW(del_pur, [](QWidget* main) {
    open_stock_window(qb::purchases::Window::Conversion, main);
})
QB_REGISTER_WINDOW(op_stk, [](QWidget* main) {
    open_stock_window(qb::purchases::Window::OpeningStock, main);
})
