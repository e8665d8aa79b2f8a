// The stock-input window's documents: the accounts section and VAT summary,
// SAVE, MODIFY, and the previous documents loaded back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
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
#include "ui/network_status.h"
#include "ui/window_kit.h"

namespace qb::purchases {

using namespace input_kit;

// ---------------------------------------------------------------- accounts section

void StockInputWindow::press_summary() {
    // The summary is worked out afresh from the grid on each press, even on the press that ends up
    // hiding the panel, so the cells match the lines at the time of the press.
    if (!P4_) return;
    const VatSummary sum = vat_summary(*grid_, module1().vat_regime);
    g4_->clearContents();
    for (int r = 0; r < kSummaryRows; ++r) {
        for (int c = 0; c < kSummaryColumns; ++c) {
            auto* it = item(sum.cell(r, c));
            if (c >= scol::kValue && c <= scol::kBillTotal)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r == srow::kTotals) it->setBackground(QColor(82, 148, 228));
            if (r == srow::kTotals && c == scol::kBillTotal) {
                QFont f = it->font();
                f.setBold(true);
                f.setPointSize(10);
                it->setFont(f);
            }
            // The table takes ownership of each item, and clearContents above has already deleted
            // those of the previous press.
            g4_->setItem(r, c, it);
        }
    }
    other_rates_->setText(sum.other_rates_note());
    other_rates_->setVisible(sum.other_rate_lines > 0);
    // The accounts section and the summary take turns on screen, so opening one from here closes
    // the other.
    if (p3_) p3_->hide();
    // The panel is kept 8 pixels off the right edge: if px(6800) came to 450 in a window 1200
    // wide, it would start at 742 and end at 1192.
    P4_->setGeometry(width() - px(6800) - 8, height() / 4, px(6800), px(3400));
    // This is a toggle: a second press hides the panel. A caller that needs it visible must show
    // it afterwards, as on_mrp_clicked does.
    P4_->setVisible(!P4_->isVisible());
    P4_->raise();
}

// Refills the summary through press_summary and leaves it open whatever its state was. In the
// purchase window the click does nothing while p5_ is up.
void StockInputWindow::on_mrp_clicked() {
    if (window_ == Window::Purchase && p5_ && p5_->isVisible()) return;
    press_summary();
    P4_->setGeometry(width() - px(6800) - 8, height() / 4, px(6800), px(3400));
    // press_summary has just toggled the panel and may have hidden it, so it is shown explicitly
    // here.
    P4_->show();
}

// Gathers the accounts section from the widgets as text, with no checking. A posting box that has
// a list takes the account selected in it, or 0 when nothing is selected; a box without a list
// takes its fixed account from posting_boxes(). Boxes this window lacks come out as empty strings.
AccountsSection StockInputWindow::accounts_section() const {
    AccountsSection a;
    const auto& boxes = posting_boxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        a.amounts[i] = amount_boxes_[i] ? amount_boxes_[i]->text() : QString();
        if (const QComboBox* list = account_lists_[i])
            a.accounts[i] = list->currentIndex() < 0 ? 0 : list->currentData().toLongLong();
        else
            a.accounts[i] = boxes[i].account;
    }
    a.remembered = remembered_rows_;
    a.mrp_total_5 = Text28_ ? Text28_->text() : QString();
    a.mrp_total_4 = Text31_ ? Text31_->text() : QString();
    return a;
}

// Carries the summary into the posting boxes. The figures are read back from the cells of g4_ and
// not recomputed from the grid, so what is copied is what the table shows; lines changed since the
// last press_summary are not in it.
void StockInputWindow::copy_to_accounts() {
    // Starting from what is on screen means that any amount copy_summary leaves alone is written
    // back unchanged.
    AccountsSection a = accounts_section();
    VatSummary shown;
    for (int r = 0; r < kSummaryRows; ++r)
        for (int c = 0; c < kSummaryColumns; ++c)
            if (const QTableWidgetItem* it = g4_->item(r, c))
                shown.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = it->text();
    copy_summary(shown, a);
    for (size_t i = 0; i < amount_boxes_.size(); ++i) amount_boxes_[i]->setText(a.amounts[i]);
    Text28_->setText(a.mrp_total_5);
    Text31_->setText(a.mrp_total_4);
    press_accounts();
}

// Toggles the accounts section and puts the cursor in its first amount box when it opens. Code
// that wants it open for certain has to hide it first, as show_save_refusal does.
void StockInputWindow::press_accounts() {
    if (!p3_) return;
    const int wide = px(window_ == Window::Purchase ? 8500 : 8550);
    if (window_ == Window::Purchase && P4_) P4_->hide();
    p3_->setGeometry(width() - wide - 8, height() / 6, wide, height() * 2 / 3);
    p3_->setVisible(!p3_->isVisible());
    if (window_ == Window::Purchase) p3_->raise();
    if (p3_->isVisible()) amount_boxes_[0]->setFocus();
}

// Runs when an amount box loses focus. Text that is no amount is left as typed and leads to a
// refusal, with neither formatting nor a new net amount; a good amount is rewritten in its mask,
// if it has one, and may then update the net.
void StockInputWindow::amount_box_left(int box) {
    QLineEdit* b = amount_boxes_[static_cast<size_t>(box)];
    if (!money_box_value(b->text())) {
        // judged once the focus has settled, as the VAT boxes are
        QTimer::singleShot(0, b, [this, b] { amount_box_refused(b); });
        return;
    }
    // An empty mask means the box keeps the text as it was typed.
    const QString mask = leaving_mask(window_, box);
    if (const auto amount = money_box_value(b->text()); amount && !mask.isEmpty())
        b->setText(format_mask(*amount, mask));
    // This comes after the formatting because accounts_section reads the boxes, so the net is
    // worked out from the rewritten text.
    if (leaving_recomputes_net(window_, box)) Text25_->setText(net_amount_text(accounts_section()));
}

void StockInputWindow::amount_box_refused(QLineEdit* box) {
    // The check is repeated because this runs from the event loop, after the box was left: the
    // text may have been corrected meanwhile, or the window may no longer be active, and then no
    // message is due.
    if (!isActiveWindow() || money_box_value(box->text())) return;
    msg::show(text::kInvalidData, msg::kProduct, msg::Buttons::Ok, msg::Icon::Critical);
    box->setFocus();
    box->selectAll();
}

// Returns true only when the rate was refused, in which case the box is back at zero and has the
// focus again. With restrict_vat off, or while the window is inactive, any text passes.
bool StockInputWindow::vat_box_left(QLineEdit* box) {
    if (!is_set(module1().restrict_vat) || !isActiveWindow()) return false;
    if (vat_rate_allowed(box->text())) return false;
    msg::show(text::kInvalidVatRate, msg::kProduct, msg::Buttons::Ok, msg::Icon::Critical);
    box->setText(box == Text10_ ? s("0.00") : s("0"));
    box->setFocus();
    return true;
}

// ---------------------------------------------------------------- SAVE and PRINT

PurchaseBill StockInputWindow::bill_on_screen() const {
    PurchaseBill b;
    take_grid(*grid_, b);
    // With no supplier selected the field keeps its default value, and the same goes for the notes
    // built in save_note.
    if (Combo2_->currentIndex() >= 0) b.supplier = Combo2_->currentData().toLongLong();
    b.bill_no = bill_no_->text();
    b.bill_date = tex1_->text();
    b.voucher_date = tex4_->text();
    b.due_date = tex3_->text();
    b.narration = Text1000_->text();
    b.on_mrp = chk1_->isChecked();
    b.accounts = accounts_section();
    b.modify_mode = doc_.modify_mode;
    b.loaded_prno = doc_.loaded_prno;
    return b;
}

// SAVE for all the window kinds: notes and opening stock go to save_note, conversions to
// save_conversion, and the rest is registered here. A refusal leaves the entered lines and boxes
// as they are, so the user can correct them and press again.
void StockInputWindow::press_save() {
    if (waiting_np_) return;
    if (window_ == Window::DeliveryNote || window_ == Window::OpeningStock) {
        save_note();
        return;
    }
    if (window_ == Window::Conversion) {
        save_conversion();
        return;
    }
    const Ask ask = [this](const msg::Message& m) {
        const bool yes = msg::show(m) == msg::Answer::Yes;
        if (yes) p3_->hide();  // the accounts section closes as the registration starts
        return yes;
    };
    const Registration r =
        purchases::press_save(module1().data_file_path, bill_on_screen(), session_settings(), ask,
                              ui::status_line_retry(Label14_));
    if (!r.outcome.ok) {
        show_save_refusal(r.outcome);
        return;
    }
    // Only a committed bill is the one PRINT prints.
    last_registered_ = PrintJob{r.prno, r.supplier};
    empty_after_save();
    show_outcome(r.outcome);
}

void StockInputWindow::show_save_refusal(const Outcome& o) {
    // a refused date is shown on the accounts section
    if (o.focus == Field::VoucherDate || o.focus == Field::DueDate || o.focus == Field::AmountBox) {
        // press_accounts toggles, so the section is hidden first to make sure the call opens it,
        // whether or not answering Yes had already closed it.
        p3_->hide();
        press_accounts();
    }
    show_outcome(o);
}

// Saves a delivery note or opening stock. The widgets are tested for null while the note is
// gathered because the windows that come here do not all have them; the clean-up below touches the
// note's own boxes only for a delivery note.
void StockInputWindow::save_note() {
    NoteSave n;
    n.window = window_;
    take_grid(*grid_, n);
    if (Combo2_ && Combo2_->currentIndex() >= 0) n.supplier = Combo2_->currentData().toLongLong();
    if (bill_no_) n.note_no = bill_no_->text();
    if (tex1_) n.note_date = tex1_->text();
    if (tex2_) n.input_date = tex2_->text();
    if (chk1_) n.on_mrp = chk1_->isChecked();
    n.doc = doc_;
    const Ask ask = [](const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; };
    const Registration r =
        press_save_note(module1().data_file_path, n, ask, ui::status_line_retry(Label14_));
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        return;
    }
    grid_->clear_lines();
    update_total();
    if (window_ == Window::DeliveryNote) {
        bill_no_->clear();
        Combo3_->clear();
        {
            // The tick is removed with signals blocked, so that nothing connected to the check box
            // reacts to the clean-up.
            const QSignalBlocker quiet(chk1_);
            chk1_->setChecked(false);
        }
        P4_->hide();
        set_banner(QColor(0, 64, 64), text::kDeliveryNotesBanner);
    } else {
        set_banner(QColor(0, 64, 64), text::kOpeningBanner);
    }
    doc_ = Document{};  // the locks are freed, the next document takes a new entry ID
    Label7_->clear();
    // Loading a previous document switches this button off, so it comes back once the save has
    // ended modify mode.
    Command8_->setEnabled(true);
    show_outcome(r.outcome);
}

// Registers the delivery notes gathered in the grid as one bill. It sends the same bill_on_screen
// as a purchase, plus doc_.locked, which holds the counters of every note loaded since doc_ was
// last reset.
void StockInputWindow::save_conversion() {
    const Ask ask = [](const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; };
    const Registration r =
        press_save_conversion(module1().data_file_path, bill_on_screen(), doc_.locked,
                              session_settings(), ask, ui::status_line_retry(Label14_));
    if (!r.outcome.ok) {
        show_save_refusal(r.outcome);
        return;
    }
    p3_->hide();
    grid_->clear_lines();
    update_total();
    // accounts_section copies these rows into each bill, so leaving them would carry them over to
    // the next one.
    remembered_rows_ = {};
    for (QLineEdit* b : amount_boxes_) b->clear();
    // The voucher and due dates stay for the next conversion.
    for (QLineEdit* b : {bill_no_, Text1000_, Text26_, Text10_, Text13_, Text15_, Text31_, Text25_})
        b->clear();
    {
        const QSignalBlocker quiet(chk1_);
        chk1_->setChecked(false);
    }
    P4_->hide();
    Combo3_->clear();
    Command8_->setEnabled(true);
    set_banner(QColor(0, 64, 64), text::kConversionsBanner);
    doc_ = Document{};
    Label7_->clear();
    show_outcome(r.outcome);
}

// Clears the window after a committed bill. The supplier and the bill date in tex1_ are not
// touched, while the voucher and due dates are emptied.
void StockInputWindow::empty_after_save() {
    grid_->clear_lines();
    update_total();
    remembered_rows_ = {};
    for (QLineEdit* b : amount_boxes_) b->clear();
    for (QLineEdit* b :
         {bill_no_, Text1000_, Text26_, Text10_, Text13_, Text15_, Text28_, Text31_, Text25_})
        b->clear();
    tex4_->clear();
    tex3_->clear();
    {
        const QSignalBlocker quiet(chk1_);
        chk1_->setChecked(false);
    }
    P4_->hide();
    if (p5_) p5_->hide();
    Combo3_->clear();
    Command8_->setEnabled(true);
    set_banner(QColor(0, 64, 64), text::kPurchaseBanner);
    doc_ = Document{};  // the next bill takes a new entry ID with its first line
    import_copy_mode_ = 0;
    Label7_->clear();
}

// ---------------------------------------------------------------- MODIFY

void StockInputWindow::press_modify() {
    if (waiting_np_) return;
    np_adjust_counter_ = 0;
    np_choice_made_ = 0;
    // Finds the grid row of the line taken back for editing by its counter: with 42 taken back and
    // rows holding 40, 42 and 43, row becomes 1. A counter of 0 means no line was taken back, so
    // the search is skipped and row stays -1.
    int row = -1;
    for (int r = 0; taken_back_counter_ != 0 && r < grid_->rowCount(); ++r)
        if (static_cast<qint64>(val(grid_->cell(r, col::kCounter))) == taken_back_counter_) row = r;
    const Ask ask = [](const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; };
    // When no row was found, modify_line gets counter 0 and an empty list, even if
    // taken_back_counter_ holds a number whose line has left the grid.
    const ModifyResult res = modify_line(module1().data_file_path, window_, doc_, entry_line(),
                                         row < 0 ? 0 : taken_back_counter_,
                                         row < 0 ? QStringList() : grid_->row_cells(row),
                                         session_settings(), ask, ui::status_line_retry(Label14_));
    if (!res.outcome.ok) {
        show_outcome(res.outcome);
        return;
    }
    // Reset only after success, so after a refusal the same line can be corrected and MODIFY
    // pressed again.
    taken_back_counter_ = 0;
    grid_->set_row(row, res.cells);
    G1_->setCurrentIndex(grid_->index(row, 0));
    if (window_ == Window::Purchase || window_ == Window::Conversion) Label13_->setText(res.margin);
    Combo1_->setCurrentIndex(-1);
    Combo1_->clearEditText();
    // The boxes common to all windows come first, and the switch adds those that belong to the
    // window at hand; null ones are skipped when clearing.
    QList<QLineEdit*> emptied{Text1_, Text2_, Text11_, MaskEdBox2_, MaskEdBox3_};
    switch (window_) {
        case Window::Purchase:
            emptied << Text3_ << Text15_ << Text10_ << rack_;
            break;
        case Window::DeliveryNote:
        case Window::OpeningStock:
        case Window::CreditNote:
            emptied << Text3_ << rack_;
            break;
        case Window::Conversion:
            emptied << Text15_ << Text10_;
            break;
    }
    for (QLineEdit* b : emptied)
        if (b) b->clear();
    MaskEdBox1_->clear();
    update_total();
    Picture1_->hide();
    Combo1_->setFocus();
}

// ---------------------------------------------------------------- previous documents

void StockInputWindow::set_banner(const QColor& back, const QString& caption) {
    ui::paint_back(Label16_, back);
    Label16_->setText(caption);
}

// Adds loaded lines to the grid without clearing it, and leaves the last one as the current row.
void StockInputWindow::append_rows(const std::vector<QStringList>& rows) {
    for (const QStringList& cells : rows) {
        const int row = grid_->place_line();
        grid_->set_row(row, cells);
        G1_->setCurrentIndex(grid_->index(row, 0));
    }
}

// Opening stock has no list to choose from: its lines go straight into the grid and modify mode
// starts at once. The other windows only fill Combo3_ here, and load_document fetches the document
// picked from it.
void StockInputWindow::press_previous() {
    const Module1& m = module1();
    const QString file = m.data_file_path;
    if (window_ == Window::OpeningStock) {
        const LoadedLines l =
            load_opening_stock(file, is_set(m.may_mod_opening_stock), chosen_product(), m.tax_mode,
                               ui::status_line_retry(Label14_));
        if (!l.outcome.ok) {
            show_outcome(l.outcome);
            return;
        }
        append_rows(l.rows);
        doc_.modify_mode = true;
        // Counters are added to those already held, since a further press can bring in more lines
        // before the save.
        doc_.locked.insert(doc_.locked.end(), l.counters.begin(), l.counters.end());
        set_banner(QColor(255, 40, 88), text::kOpeningModifyBanner);
        Command8_->setEnabled(false);
        update_total();
        return;
    }
    const bool right = window_ == Window::Purchase       ? is_set(m.may_mod_purchase)
                       : window_ == Window::DeliveryNote ? is_set(m.may_mod_delivery_note)
                                                         : is_set(m.may_mod_dn_conversion);
    std::optional<qint64> supplier;
    if (Combo2_->currentIndex() >= 0) supplier = Combo2_->currentData().toLongLong();
    const DocumentList list =
        previous_documents(file, window_, right, supplier, ui::status_line_retry(Label14_));
    // The list is disabled only when the search succeeded and found nothing; a failed search that
    // returns no items leaves it as it was.
    if (list.outcome.ok && list.items.empty()) Combo3_->setEnabled(false);
    if (!list.items.empty()) {
        Combo3_->setEnabled(true);
        Combo3_->clear();
        for (const Choice& c : list.items) Combo3_->addItem(c.text, c.code);
        // Qt selects the first item added to an empty combo box, so the selection is removed to
        // make the user choose a document.
        Combo3_->setCurrentIndex(-1);
    }
    show_outcome(list.outcome);
}

void StockInputWindow::load_note_chosen() {
    const bool conversion = window_ == Window::Conversion;
    const int index = Combo3_->currentIndex();
    std::optional<qint64> chosen;
    if (conversion ? index > 0 && !Combo3_->currentText().isEmpty() : index >= 0)
        chosen = Combo3_->currentData().toLongLong();
    std::optional<qint64> supplier;
    if (Combo2_->currentIndex() >= 0) supplier = Combo2_->currentData().toLongLong();
    const Ask ask = [](const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; };
    // load_note is called even with nothing chosen, so that its outcome supplies the message; the
    // test on chosen below then stops before anything is loaded.
    const LoadedNote n =
        load_note(module1().data_file_path, window_, chosen, supplier, grid_->has_lines(),
                  module1().tax_mode, ask, ui::status_line_retry(Label14_));
    if (!n.outcome.ok || !chosen) {
        show_outcome(n.outcome);
        return;
    }
    append_rows(n.rows);
    doc_.modify_mode = true;
    doc_.loaded_prno = n.prno;
    doc_.loaded_sup_code = n.sup_code;
    doc_.locked.insert(doc_.locked.end(), n.counters.begin(), n.counters.end());
    if (conversion) {
        // Several notes can be gathered into one conversion, so a loaded one leaves the list and
        // cannot be picked twice. A delivery note is modified singly, so there the whole list is
        // disabled instead.
        Combo3_->removeItem(index);
        Combo3_->setCurrentIndex(-1);
    } else {
        bill_no_->setText(n.note_no);
        tex1_->set_date(n.note_dt);
        tex2_->set_date(n.input_dt);
        // Read back from the box, so it is the text as the box holds it and compares equal to what
        // bill_no_ gives if the user leaves it alone.
        doc_.loaded_bill_no = bill_no_->text();
        doc_.loaded_bill_dt = n.note_dt;
        Combo3_->setEnabled(false);
    }
    {
        const QSignalBlocker quiet(chk1_);
        chk1_->setChecked(n.on_mrp);
    }
    set_banner(QColor(255, 40, 88), cfg_.banner);
    Command8_->setEnabled(false);
    update_total();
}

// Loads the document picked in Combo3_: delivery notes and conversions through load_note_chosen, a
// purchase bill here. The other windows load nothing this way.
void StockInputWindow::load_document() {
    if (window_ == Window::DeliveryNote || window_ == Window::Conversion) {
        load_note_chosen();
        return;
    }
    if (window_ != Window::Purchase) return;
    std::optional<BillChoice> chosen;
    if (Combo3_->currentIndex() >= 0)
        chosen = BillChoice{Combo3_->currentData().toLongLong(), Combo3_->currentText()};
    std::optional<qint64> supplier;
    if (Combo2_->currentIndex() >= 0) supplier = Combo2_->currentData().toLongLong();
    // Boxes without an account list stay at 0 here, unlike in accounts_section, which fills in
    // their fixed account.
    std::array<qint64, kPostingBoxes> accounts{};
    for (size_t i = 0; i < accounts.size(); ++i)
        if (const QComboBox* list = account_lists_[i])
            accounts[i] = list->currentIndex() < 0 ? 0 : list->currentData().toLongLong();
    const LoadedBill b =
        load_bill(module1().data_file_path, chosen, supplier, accounts, grid_->has_lines(),
                  module1().tax_mode, ui::status_line_retry(Label14_));
    if (!b.outcome.ok) {
        show_outcome(b.outcome);
        return;
    }
    append_rows(b.rows);
    // The loaded document replaces doc_ as a whole, so the window's own entry serial is set aside
    // and put back afterwards.
    const qint64 serial = doc_.entry_srno;
    doc_ = b.doc;
    doc_.entry_srno = serial;
    bill_no_->setText(b.bill_no);
    tex1_->set_date(b.bill_dt);
    // Only the amounts the bill supplies are written; a box without one keeps its text, and the
    // optional dates, narration and totals below work the same way.
    for (size_t i = 0; i < amount_boxes_.size(); ++i)
        if (b.amounts[i]) amount_boxes_[i]->setText(*b.amounts[i]);
    remember_rows(b.remembered);
    if (b.due_dt) tex3_->set_date(*b.due_dt);
    if (b.voucher_dt) tex4_->set_date(*b.voucher_dt);
    if (b.narration) Text1000_->setText(*b.narration);
    if (b.mrp_total_5) Text28_->setText(*b.mrp_total_5);
    if (b.mrp_total_4) Text31_->setText(*b.mrp_total_4);
    // This has to follow the amount boxes and account rows above, because accounts_section reads
    // them from the window.
    Text25_->setText(net_amount_text(accounts_section()));
    {
        const QSignalBlocker quiet(chk1_);
        chk1_->setChecked(b.on_mrp);
    }
    set_banner(QColor(255, 40, 88), text::kPurchaseModifyBanner);
    Combo3_->setEnabled(false);
    Command8_->setEnabled(false);
    update_total();
}

}  // namespace qb::purchases
