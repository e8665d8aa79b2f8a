// Building a bill window: the product entry, the customer (or supplier)
// details, the utility frame, the grids and slots, the foot; then loading it.
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "billing/billing_text.h"
#include "billing/ui/bill_window.h"
#include "billing/ui/bill_window_kit.h"
#include "billing/ui/frmOptions.h"
#include "core/module1.h"
#include "core/text_rules.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"

namespace qb::billing {

namespace t = text;
using namespace bill_kit;

namespace {

// Used by build() for the name, address, quantity and discount boxes of the slotted bills only;
// the credit bill and the debit note never set it.
inline const QColor kFocusMark(192, 192, 255);

// The captions that differ between the bills and the debit note.
struct Captions {
    // Both sets in captions_of() fill these fields by position, so a new caption has to go into
    // the same place here and in each set. An empty purchase_date is also a signal:
    // place_product_entry() then gives the two purchase values one shared cell.
    QString product, batch, expiry, rate, quantity, discount, stock, mrp, purchase_ref,
        purchase_date, bar_code, product_name, maker, bill_no_box, saved_no;
};

// Each set is built once, on the first call, and lives until the program ends, so callers may keep
// the reference. Any kind other than Debit gets the bill captions.
const Captions& captions_of(BillKind kind) {
    static const Captions bill{QStringLiteral("Product"),      QStringLiteral("Batch"),
                               QStringLiteral("Expiry"),       QStringLiteral("Rate"),
                               QStringLiteral("Qty"),          QStringLiteral("Dis %"),
                               QStringLiteral("Stock"),        QStringLiteral("M.R.P"),
                               QStringLiteral("PB Dtls"),      QString(),
                               QStringLiteral("Bar Code"),     QStringLiteral("Product"),
                               QStringLiteral("Manufacturer"), QStringLiteral("B No"),
                               QStringLiteral("Bill No")};
    // "Pr&od" is the only caption here with a mnemonic: Alt+O takes the clerk to the product list,
    // because place_product_entry() gives that caption the list as its buddy. The two "Qty"
    // entries are different fields, the quantity typed and the stock shown.
    static const Captions note{
        QStringLiteral("Pr&od"),        QStringLiteral("Batch"),    QStringLiteral("Exp"),
        QStringLiteral("Rate"),         QStringLiteral("Qty"),      QStringLiteral("Dis"),
        QStringLiteral("Qty"),          QStringLiteral("M.R.P."),   QStringLiteral("PB No"),
        QStringLiteral("PB Dt"),        QStringLiteral("Bar Code"), QStringLiteral("Medicine"),
        QStringLiteral("Manufacturer"), QStringLiteral("Note No"),  QStringLiteral("Bill No")};
    return kind == BillKind::Debit ? note : bill;
}

// A caption over a box; its mnemonic, where it has one, takes the focus to the box.
QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, parent);
    // Without a buddy an ampersand in the text would be drawn as a mnemonic of nothing, so a
    // caption that has one must be passed its box.
    if (buddy) l->setBuddy(buddy);
    return l;
}

// One cell of a frame: the caption (when there is one) over the controls,
// the controls level with those of the other cells of the row.
void put(QGridLayout* grid, int row, int column, QLabel* caption_label,
         std::initializer_list<QWidget*> controls, int span = 1) {
    auto* cell = new QVBoxLayout;
    cell->setSpacing(1);
    // The stretch above takes the spare height and pushes the controls to the bottom of the cell.
    // A cell without a caption, such as the one for ADD, therefore still lines up with its
    // neighbours.
    cell->addStretch(1);
    if (caption_label) cell->addWidget(caption_label);
    auto* line = new QHBoxLayout;
    for (QWidget* w : controls) line->addWidget(w);
    cell->addLayout(line);
    // Once the grid belongs to a widget, Qt makes that widget the parent of the controls in the
    // cell, whatever parent they had before. The frame then owns them and deletes them.
    grid->addLayout(cell, row, column, 1, span);
}

}  // namespace

// Each build step appends its part to root, so the order of the calls is the order on the screen
// from top to bottom. state_ must exist by now, since build_grids() shows its lines, and so must
// conventions_ on a slotted bill. The filter loop and connect_controls() come last because they
// need the controls of all the parts.
void BillWindow::build() {
    auto* root = new QVBoxLayout(this);
    label16_ = label(QStringLiteral("Label16"), config_.heading);
    QFont hf = label16_->font();
    hf.setBold(true);
    hf.setPointSize(14);
    label16_->setFont(hf);
    root->addWidget(label16_);

    build_product_entry(root);
    build_party_frame(root);
    build_utility(root);
    build_grids(root);
    build_foot(root);

    // Only the toggling is set up here; build() does not start the timer. isVisible() is also
    // false while the window itself is hidden, so a tick at such a time leaves the label set to
    // show.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this,
            [this] { label17_->setVisible(!label17_->isVisible()); });

    // Focus marks of the name, address, quantity and discount boxes.
    if (config_.has_slots) {  // not on the credit bill and the debit note
        // The four boxes come from two different build steps, the product entry and the party
        // frame, so the marks can be applied only after both have run.
        conventions_->set_focus_colours(kFocusMark, Qt::black);
        for (QWidget* w : std::initializer_list<QWidget*>{text6_, text1_, text4_, text14_})
            conventions_->apply_to(w);
    }
    // The search goes through all levels of children, so every combo and check box made so far
    // sends its events to eventFilter(). Combo3 and Combo4 already have the filter; Qt moves a
    // filter that is installed again instead of doubling it, so each event still arrives once.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)) w->installEventFilter(this);
    // Connecting last matters: connect_controls() reads the control pointers directly, and one not
    // yet made would be null.
    connect_controls();
}

// Product Entry ( &1 )
void BillWindow::build_product_entry(QVBoxLayout* root) {
    const bool one_bill = !config_.has_slots;  // credit, debit
    frame1_ = new QGroupBox(QStringLiteral("Product Entry ( &1 )"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setAutoFillBackground(true);
    auto* pe = new QGridLayout(frame1_);
    // The list has to be editable, because the completer and the line edit used just below exist
    // only on an editable combo box.
    combo3_ = ui::make_list(frame1_, QStringLiteral("Combo3"), true, t::kHintProduct);
    // Otherwise Enter on typed text would add that text to the list as if it were a product.
    combo3_->setInsertPolicy(QComboBox::NoInsert);
    combo3_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    combo3_->installEventFilter(this);
    // A click on the text goes to the inner line edit and not to the combo box, so the filter has
    // to be on both.
    combo3_->lineEdit()->installEventFilter(this);
    // The Latin-1 bytes are a temporary that lasts only until this statement ends, so box() must
    // not keep the pointer. The code box shares a cell with the product list and starts hidden; a
    // hidden control takes no room in the layout, so the list has the whole cell.
    code_box_ = box(config_.code_box.toLatin1().constData(), 0, t::kHintCode);
    code_box_->setParent(frame1_);
    code_box_->hide();
    command3_ = button(QStringLiteral("Command3"), QStringLiteral(">.."));
    command3_->setProperty("hint", t::kHintBatchButton);
    combo4_ = ui::make_list(frame1_, QStringLiteral("Combo4"), false, t::kHintBatchList);
    combo4_->installEventFilter(this);
    combo1_ = ui::make_list(frame1_, QStringLiteral("Combo1"), true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    label17_ = label(QStringLiteral("Label17"), QStringLiteral("N.P.B"));
    {
        // It blinks without moving what stands beside it.
        QSizePolicy keep = label17_->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        label17_->setSizePolicy(keep);
    }
    text7_ = box("Text7", 0, t::kHintExpiry);
    text5_ = box("Text5", 0, t::kHintRate);
    text4_ = box("Text4", 0, t::kHintQuantity);
    // The slotted bills pass a maximum length of 4, which takes 12.5 but not 12.50; the credit
    // bill and the debit note pass 0, the default of box().
    text14_ = box("Text14", one_bill ? 0 : 4, t::kHintDiscount);
    text8_ = box("Text8");
    // Neither Tab nor a click takes the clerk into this box; it shows the stock and is not an
    // entry.
    text8_->setFocusPolicy(Qt::NoFocus);
    label12_ = label(QStringLiteral("Label12"));
    label22_ = label(QStringLiteral("Label22"), QStringLiteral("VAT %"));
    label21_ = label(QStringLiteral("Label21"));
    label42_ = label(QStringLiteral("Label42"),
                     config_.p_rate_help ? QStringLiteral("? P. Rate") : QStringLiteral("P. Rate"));
    // A QLabel has no clicked signal, so a press on this caption can reach the window only through
    // the event filter.
    label42_->installEventFilter(this);
    label40_ = label(QStringLiteral("Label40"));
    label24_ = label(QStringLiteral("Label24"));
    label30_ = label(QStringLiteral("Label30"));
    label28_ = label(QStringLiteral("Label28"));
    // Without the marker setting label43_ stays null, so code that touches it must test it first,
    // as place_product_entry() does.
    if (config_.marker) {
        label43_ = label(QStringLiteral("Label43"), QStringLiteral("*"));
        label43_->hide();
    }
    command1_ = button(QStringLiteral("Command1"), QStringLiteral("&ADD"));
    // All the controls made above must exist by this call, which lays them out and also makes the
    // salesman and bill ID boxes.
    place_product_entry(pe);
    combo3_->setMinimumContentsLength(30);
    root->addWidget(frame1_);
}

// Each box or shown value of the product entry stands under its caption; the
// row under the boxes holds what the chosen batch shows. The salesman and bill
// ID boxes of the slotted bills are made here, after ADD, in their tab order.
void BillWindow::place_product_entry(QGridLayout* pe) {
    const Captions& cap = captions_of(config_.kind);
    const bool one_bill = !config_.has_slots;
    // The top row uses columns 0 to 2 for the product, 3 for the batch button, 4 and 5 for the
    // batch list, 6 and 7 for the N.P. list and 8 for the marker. The boxes go in row 2 and the
    // shown values in row 4; rows 1 and 3 stay empty.
    put(pe, 0, 0, caption(frame1_, cap.product, combo3_), {combo3_, code_box_}, 3);
    put(pe, 0, 3, nullptr, {command3_});
    put(pe, 0, 4, caption(frame1_, cap.batch), {combo4_}, 2);
    put(pe, 0, 6, label17_, {combo1_}, 2);
    if (label43_) put(pe, 0, 8, nullptr, {label43_});
    // The counter closes the gap where a box is left out. The five common boxes take columns 0 to
    // 4; on a slotted bill S.B, Bill ID and ADD follow in 5, 6 and 7, while on a one-bill window
    // ADD comes straight after the stock in 5.
    int c = 0;
    put(pe, 2, c++, caption(frame1_, cap.expiry), {text7_});
    put(pe, 2, c++, caption(frame1_, cap.rate), {text5_});
    put(pe, 2, c++, caption(frame1_, cap.quantity), {text4_});
    put(pe, 2, c++, caption(frame1_, cap.discount), {text14_});
    put(pe, 2, c++, caption(frame1_, cap.stock), {text8_});
    // On the credit bill and the debit note salesman_ and text17_ stay null, so every use of them
    // needs a test, like the two at the end of this method.
    if (!one_bill) {
        salesman_ = box("Text15");
        auto* sb = caption(frame1_, QStringLiteral("S.B"), salesman_);
        sb->setObjectName(QStringLiteral("Label_SB"));
        put(pe, 2, c++, sb, {salesman_});
        text17_ = box("Text17");
        QLabel* bill_id = caption(frame1_, QStringLiteral("&Bill ID"), text17_);
        bill_id->setObjectName(QStringLiteral("Label_BillId"));
        put(pe, 2, c++, bill_id, {text17_});
        // Connected here because the box exists only on the slotted bills. It is in place before
        // load() writes "1" into the box, so that first text already runs slot_typed().
        connect(text17_, &QLineEdit::textChanged, this, &BillWindow::slot_typed);
    }
    put(pe, 2, c++, nullptr, {command1_});
    c = 0;
    put(pe, 4, c++, caption(frame1_, cap.mrp), {label12_});
    put(pe, 4, c++, label22_, {label21_});
    put(pe, 4, c++, label42_, {label40_});
    // Both branches use up two columns, so the bar code starts in the same place. MRP, VAT and P.
    // Rate take 0 to 2; a bill then spans 3 and 4 with one cell, the debit note fills 3 and 4 with
    // a cell each, and the bar code comes at 5.
    if (cap.purchase_date.isEmpty()) {
        put(pe, 4, c, caption(frame1_, cap.purchase_ref), {label24_, label30_}, 2);
        c += 2;
    } else {
        put(pe, 4, c++, caption(frame1_, cap.purchase_ref), {label24_});
        put(pe, 4, c++, caption(frame1_, cap.purchase_date), {label30_});
    }
    put(pe, 4, c++, caption(frame1_, cap.bar_code), {label28_}, 2);
    for (QLabel* v : {label12_, label21_, label40_, label24_, label30_, label28_})
        ui::show_as_value(v);
    // The texts from here on are samples for the width and are not put into the boxes. A value
    // that may grow longer needs a longer sample.
    ui::fit_to_text(text7_, QStringLiteral("00/00000"));
    ui::fit_to_text(text5_, QStringLiteral("000000.00"));
    ui::fit_to_text(text4_, QStringLiteral("000000"));
    ui::fit_to_text(text14_, QStringLiteral("000.00"));
    ui::fit_to_text(text8_, QStringLiteral("000000"));
    ui::fit_to_text(label12_, QStringLiteral("00000.00"));
    ui::fit_to_text(label21_, QStringLiteral("00.00"));
    ui::fit_to_text(label40_, QStringLiteral("00000.00"));
    ui::fit_to_text(label24_, QStringLiteral("00000/00000"));
    ui::fit_to_text(label30_, QStringLiteral("00/00/0000"));
    ui::fit_to_text(label28_, QStringLiteral("0000000000"));
    ui::fit_to_text(combo4_, QStringLiteral("BATCH00000000"));
    ui::fit_to_text(combo1_, QStringLiteral("BATCH00000000"));
    if (salesman_) ui::fit_to_text(salesman_, QStringLiteral("0000"));
    if (text17_) ui::fit_to_text(text17_, QStringLiteral("00"));
}

// Customer Details ( &2 ), the supplier on the debit note
void BillWindow::build_party_frame(QVBoxLayout* root) {
    const bool credit = config_.kind == BillKind::Credit;
    const bool debit = config_.kind == BillKind::Debit;
    const bool one_bill = !config_.has_slots;
    auto* frame2 = new QGroupBox(
        debit ? QStringLiteral("Supplier ( &5 )") : QStringLiteral("Customer Details ( &2 )"),
        this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* cd = new QGridLayout(frame2);
    party_grid_ = cd;
    // Counts the cells placed so far, as the kinds fill different ones. Cash, counter, kits and
    // credit end with the button in column 4 and the spare column at 5; the debit note has its
    // button in 2 and the spare column at 3.
    int cc = 0;
    if (one_bill) {
        combo6_ = ui::make_list(frame2, QStringLiteral("Combo6"), false);
        combo6_->setMinimumContentsLength(24);
        put(cd, 0, cc++, debit ? nullptr : caption(frame2, QStringLiteral("A/c"), combo6_),
            {combo6_});
    }
    // The boxes are made for every kind, even where they are not shown, so connect_controls() and
    // other code can use them without testing for null.
    text6_ = box("Text6", 50);
    text1_ = box("Text1", 50);
    text2_ = box("Text2", 50);
    text3_ = box("Text3", 50);
    combo2_ = ui::make_list(frame2, QStringLiteral("Combo2"), false);
    combo2_->setMinimumContentsLength(16);
    ui::fit_to_name(text6_);
    if (!one_bill) put(cd, 0, cc++, caption(frame2, QStringLiteral("&Name"), text6_), {text6_});
    if (debit) {
        // The supplier and one free text.
        put(cd, 0, cc++, nullptr, {text1_});
    } else {
        put(cd, 0, cc++, caption(frame2, QStringLiteral("Addr"), text1_), {text1_, text2_});
        put(cd, 0, cc++, caption(frame2, QStringLiteral("Ph No"), text3_), {text3_});
        put(cd, 0, cc++, caption(frame2, QStringLiteral("Dr."), combo2_), {combo2_});
    }
    command7_ = button(QStringLiteral("Command7"), debit    ? QStringLiteral("Auto Fill")
                                                   : credit ? QStringLiteral("Pick ")
                                                            : QStringLiteral("Pic&k "));
    put(cd, 0, cc++, nullptr, {command7_});
    // The column after the last cell is empty and takes the spare width, which keeps the cells
    // together on the left. add_party_box() counts on this column being the last one of the grid.
    cd->setColumnStretch(cc, 1);
    // On these windows the name box is in no layout, so if it were visible it would stand unplaced
    // over other controls. It can still hold a name, and a change of its text still sets the
    // window title.
    if (one_bill) text6_->hide();
    if (debit)
        for (QWidget* w : std::initializer_list<QWidget*>{text2_, text3_, combo2_}) w->hide();
    root->addWidget(frame2);
}

// Utility ( &3 )
void BillWindow::build_utility(QVBoxLayout* root) {
    const Captions& cap = captions_of(config_.kind);
    const bool credit = config_.kind == BillKind::Credit;
    const bool debit = config_.kind == BillKind::Debit;
    auto* frame3 = new QGroupBox(QStringLiteral("Utility ( &3 )"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* ut = new QGridLayout(frame3);
    chk1_ = new QCheckBox(QStringLiteral("MRP Basis"), frame3);
    chk1_->setObjectName(QStringLiteral("chk1"));
    // This tick is a starting value. load() replaces it with the mrp_basis setting on the cash,
    // counter and credit bills, the kits window keeps it, and the debit note clears it further
    // down.
    chk1_->setChecked(true);
    ut->addWidget(chk1_, 0, 0);
    if (credit) {
        check1_ = new QCheckBox(QStringLiteral("Rate=P.Rate+Vat"), frame3);
        check1_->setObjectName(QStringLiteral("Check1"));
        ut->addWidget(check1_, 0, 1);
    }
    combo5_ = ui::make_list(frame3, QStringLiteral("Combo5"), false);
    ut->addWidget(combo5_, 1, 0);
    command10_ = button(QStringLiteral("Command10"), debit ? QStringLiteral("&Get UnSaved Notes")
                                                           : QStringLiteral("&Get UnSaved Bills"));
    ut->addWidget(command10_, 1, 1);
    // This button is kept in no member, so it has to be connected here; the Find and PRINT buttons
    // are handled in the same way.
    QPushButton* command6 = button(QStringLiteral("Command6"), QStringLiteral("&Refresh List"));
    connect(command6, &QPushButton::clicked, this, &BillWindow::refresh);
    ut->addWidget(command6, 1, 2);
    QPushButton* command18 =
        button(QStringLiteral("Command18"),
               debit ? QStringLiteral("Find Note") : QStringLiteral("Find Bill"));
    connect(command18, &QPushButton::clicked, this,
            [this] { frmOptions::find_for(this, config_.number); });
    ut->addWidget(command18, 1, 3);
    text10_ = box("Text10", 50);
    text11_ = box("Text11");
    text9_ = box("Text9");
    text12_ = box("Text12");
    // The box is hidden and in no layout, yet it does work: its text decides whether Change can be
    // pressed.
    text12_->hide();
    label20_ = label(QStringLiteral("Label20"));
    command9_ = button(QStringLiteral("Command9"), QStringLiteral("Change"), false);
    // textChanged also fires when the program sets the text, so writing a number other than zero
    // into text12_ enables Change and writing 0 disables it again. The button is made disabled to
    // match the box before anything is written.
    connect(text12_, &QLineEdit::textChanged, this,
            [this](const QString& s) { command9_->setEnabled(val(s) != 0); });
    put(ut, 2, 0, caption(frame3, cap.product_name), {text10_}, 2);
    put(ut, 2, 2, caption(frame3, QStringLiteral("Stk Level"), text11_), {text11_});
    put(ut, 2, 3, caption(frame3, QStringLiteral("Rack ID"), text9_), {text9_});
    put(ut, 2, 4, caption(frame3, cap.maker), {label20_}, 2);
    put(ut, 2, 6, nullptr, {command9_});
    ui::show_as_value(label20_);
    ui::fit_to_name(label20_);
    ui::fit_to_text(text11_, QStringLiteral("000000"));
    ui::fit_to_text(text9_, QStringLiteral("RACK 00"));
    ui::fit_to_name(text10_);
    command13_ = button(QStringLiteral("Command13"), QStringLiteral("Cop&y"));
    command12_ = button(QStringLiteral("Command12"), QStringLiteral("&Modify"));
    put(ut, 3, 0, nullptr, {command13_});
    put(ut, 3, 1, nullptr, {command12_});
    if (debit) {  // no copy and no MRP basis; the product panel only shows
        command13_->hide();
        // Hiding a check box does not change its state, so the tick is cleared as well for code
        // that reads it. load() leaves the debit note out when it applies the setting, so the box
        // stays cleared.
        chk1_->setChecked(false);
        chk1_->hide();
        command9_->hide();
    }
    text13_ = box("Text13");
    ui::fit_to_text(text13_, QStringLiteral("0000000"));
    put(ut, 3, 2, caption(frame3, cap.bill_no_box, text13_), {text13_});
    label19_ = label(QStringLiteral("Label19"), t::kTotalStock + QStringLiteral("0"));
    put(ut, 3, 3, nullptr, {label19_}, 3);
    // command8_ serves two purposes: it transfers a bill where there are stations and turns a kit
    // into a cash bill on the kits window. On other windows it stays null, and combo7_ and
    // transfer_no_ are null wherever there are no stations.
    if (config_.stations) {
        combo7_ = ui::make_list(frame3, QStringLiteral("Combo7"), false);
        combo7_->setMinimumContentsLength(12);
        put(ut, 4, 0, nullptr, {combo7_});
        command8_ = button(QStringLiteral("Command8"), t::kTransferCaption);
        connect(command8_, &QPushButton::clicked, this, &BillWindow::transfer);
        put(ut, 4, 1, nullptr, {command8_});
        transfer_no_ = box(config_.kind == BillKind::Counter ? "Text18" : "Text16");
        ui::fit_to_text(transfer_no_, QStringLiteral("0000000"));
        put(ut, 4, 2, nullptr, {transfer_no_});
    } else if (config_.kind == BillKind::Kits) {
        command8_ = button(QStringLiteral("Command8"), QStringLiteral("CASH BILL"));
        connect(command8_, &QPushButton::clicked, this, &BillWindow::kit_to_cash);
        put(ut, 4, 1, nullptr, {command8_});
    }
    if (config_.p_rate_help) {
        label45_ = label(QStringLiteral("Label45"), QStringLiteral("Imp : Click here for tips."));
        label45_->installEventFilter(this);
        put(ut, 4, 2, nullptr, {label45_}, 4);
    }
    // The cells above use columns 0 to 6 at most, so column 7 is empty and takes the spare width.
    ut->setColumnStretch(7, 1);
    root->addWidget(frame3);
}

// The lines' grid, the previous bills, the pick list, the tips and the slots.
void BillWindow::build_grids(QVBoxLayout* root) {
    auto* middle = new QHBoxLayout;
    g1_ = new QTableView(this);
    g1_->setObjectName(QStringLiteral("G1"));
    // The view does not own this model; it belongs to state_, so the grid shows the lines directly
    // and nothing is copied into it. Row 0 of the model is the heading, which makes row 1 the
    // first line in every row number the grid reports.
    g1_->setModel(&state_->lines);
    g1_->installEventFilter(this);
    // The factors 3 and 1 give the lines three quarters of the spare width and the previous bills
    // one quarter.
    middle->addWidget(g1_, 3);
    g2_ = new QTableWidget(3, config_.kind == BillKind::Kits ? 4 : 3, this);
    g2_->setObjectName(QStringLiteral("g2"));
    middle->addWidget(g2_, 1);
    root->addLayout(middle, 1);  // the grid takes the height left
    // The one row made here is removed at the end of lay_out_grids(); the grid starts hidden.
    g3_ = new QTableWidget(1, 3, this);
    g3_->setObjectName(QStringLiteral("G3"));
    g3_->hide();
    root->addWidget(g3_);
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->hide();
    list1_->installEventFilter(this);
    root->addWidget(list1_);
    picture1_ = label(QStringLiteral("Picture1"), t::kPRateHelp);
    picture1_->setWordWrap(true);
    picture1_->setFrameShape(QFrame::Box);
    picture1_->hide();
    root->addWidget(picture1_);

    // The eight bills: each number stands over its total, the pair apart from
    // the next.
    auto* slots_row = new QHBoxLayout;
    // The slots count from 1, like the number typed as Bill ID, and the arrays have one element
    // more than kSlots, so element 0 stays null. Without slots the loop does not run at all and
    // all the elements are null.
    for (int i = 1; i <= kSlots && config_.has_slots; ++i) {
        QLabel* number = label(QStringLiteral("Label41(%1)").arg(i), QString::number(i));
        QLabel* total = label(QStringLiteral("Label38(%1)").arg(i), QStringLiteral("0.00"));
        for (QLabel* l : {number, total}) {
            l->setAlignment(Qt::AlignCenter);
            // A label normally lets its parent's background show through; with this set, a
            // background colour given to the label's palette is painted.
            l->setAutoFillBackground(true);
        }
        ui::fit_to_text(total, QStringLiteral("0000000.00"));
        // Only the totals pass their events to the window's filter; the number labels above them
        // do not.
        total->installEventFilter(this);
        auto* pair = new QVBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(number);
        pair->addWidget(total);
        slots_row->addLayout(pair);
        slots_row->addSpacing(6);
        label41_[static_cast<size_t>(i)] = number;
        label38_[static_cast<size_t>(i)] = total;
    }
    slots_row->addStretch(1);
    root->addLayout(slots_row);
}

// The buttons, the date and the figures under the grid; the hint and status lines.
void BillWindow::build_foot(QVBoxLayout* root) {
    const Captions& cap = captions_of(config_.kind);
    auto* bottom = new QHBoxLayout;
    command2_ = button(QStringLiteral("Command2"), QStringLiteral("&SAVE"));
    command4_ = button(QStringLiteral("Command4"), QStringLiteral("CLEAR ALL"));
    command19_ = button(QStringLiteral("Command19"), QStringLiteral("Chec&k If Data Is Fetched"));
    command20_ = button(QStringLiteral("Command20"), QStringLiteral("Bill Check Mode"));
    bottom->addWidget(command2_);
    QPushButton* command5 = button(QStringLiteral("Command5"), QStringLiteral("&PRINT"));
    // Connected at once because the button is kept in no member.
    connect(command5, &QPushButton::clicked, this, &BillWindow::print);
    bottom->addWidget(command5);
    bottom->addWidget(command4_);
    bottom->addWidget(command19_);
    bottom->addWidget(command20_);
    tex_ = ui::make_date_picker(this, QStringLiteral("tex"));
    bottom->addWidget(tex_);
    label2_ = label(QStringLiteral("Label2"));
    label26_ = label(QStringLiteral("Label26"));
    label39_ = label(QStringLiteral("Label39"));
    total_ = label(QStringLiteral("TOTAL"), QStringLiteral("0.00"));
    label33_ = label(QStringLiteral("Label33"), QStringLiteral("0.00"));
    // label39_ is left out: it carries its own words, "No of Items", along with the count, and so
    // has no caption either.
    for (QLabel* v : {label2_, label26_, total_, label33_}) ui::show_as_value(v);
    ui::fit_to_text(label2_, QStringLiteral("0000000"));
    ui::fit_to_text(label26_, QStringLiteral("0000000"));
    ui::fit_to_text(label39_, QStringLiteral("No of Items   000"));
    QFont tf = total_->font();
    tf.setBold(true);
    // The size grows from the label's own font, so 9 points become 13, whereas the heading in
    // build() has a fixed 14. The font is set before the width is fitted, since a width taken from
    // the smaller font would be too narrow for the bold figures.
    tf.setPointSize(tf.pointSize() + 4);
    total_->setFont(tf);
    ui::fit_to_text(total_, QStringLiteral("00000000.00"));
    ui::fit_to_text(label33_, QStringLiteral("00000000.00"));
    auto* figures = new QGridLayout;
    put(figures, 0, 0, caption(this, cap.saved_no), {label2_});
    put(figures, 0, 1, caption(this, QStringLiteral("ID NO")), {label26_});
    put(figures, 0, 2, nullptr, {label39_});
    put(figures, 0, 3, caption(this, QStringLiteral("TOTAL")), {total_});
    put(figures, 0, 4, caption(this, QStringLiteral("Net")), {label33_});
    bottom->addStretch(1);
    bottom->addLayout(figures);
    root->addLayout(bottom);
    label35_ = label(QStringLiteral("Label35"));
    // As with the other labels, a click on the hint line can reach the window only through the
    // filter.
    label35_->installEventFilter(this);
    label14_ = label(QStringLiteral("Label14"));
    root->addWidget(label35_);
    root->addWidget(label14_);
}

// What the controls do when clicked, chosen or typed in.
void BillWindow::connect_controls() {
    connect(command3_, &QPushButton::clicked, this, &BillWindow::list_batches);
    // i.row() is the row of the model, where the heading is row 0, so the first line arrives as 1.
    connect(g1_, &QTableView::clicked, this,
            [this](const QModelIndex& i) { grid_clicked(i.row()); });
    for (QLineEdit* b : {text6_, text1_, text2_, text3_, text10_, text11_})
        ui::select_all_on_focus(b);
    // Signals connected to a virtual method such as add_line(), save() or modify() run the
    // override of the actual window, so a window built on this one need not connect them again.
    connect(command1_, &QPushButton::clicked, this, &BillWindow::add_line);
    connect(command2_, &QPushButton::clicked, this, &BillWindow::save);
    connect(command4_, &QPushButton::clicked, this, &BillWindow::clear_all);
    connect(command19_, &QPushButton::clicked, this, &BillWindow::check_fetched);
    connect(command20_, &QPushButton::clicked, this, &BillWindow::bill_check_mode);
    connect(command10_, &QPushButton::clicked, this, &BillWindow::get_unsaved_bills);
    connect(command13_, &QPushButton::clicked, this, &BillWindow::copy);
    connect(g2_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { reprint(row); });
    connect(command12_, &QPushButton::clicked, this, &BillWindow::modify);
    connect(command7_, &QPushButton::clicked, this, [this] { command7_pressed(); });
    connect(command9_, &QPushButton::clicked, this, &BillWindow::change_product);
    // The first click of a double click also sends clicked, so grid_clicked() has already run for
    // this row when remove_line() is called.
    connect(g1_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { remove_line(i.row()); });
    connect(list1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { picked(list1_->row(item)); });
    // The timer is only made and connected here; it is not started in this method.
    check_timer_ = new QTimer(this);
    connect(check_timer_, &QTimer::timeout, this, &BillWindow::show_next_checked_row);
    // activated comes only from the clerk's choice, not from setCurrentIndex(), so filling or
    // resetting the list does not run product_chosen(). It also comes when the same product is
    // chosen again.
    connect(combo3_, qOverload<int>(&QComboBox::activated), this,
            [this](int) { product_chosen(); });
    // Unlike activated, this signal also follows changes made by the program. Clearing the list
    // while a batch is chosen calls batch_chosen() with -1, so code that refills it has to expect
    // the call or block signals.
    connect(combo4_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BillWindow::batch_chosen);
    // The batch list comes to the clerk with nothing chosen and open; a batch
    // chosen from it fills the entry line and the clerk moves on to it.
    ui::drop_open_on_focus(combo4_, [this] {
        {
            // With signals blocked, batch_chosen(-1) below runs exactly once, whether or not a
            // batch was chosen before; otherwise it would run twice in one case and once in the
            // other. Starting from -1 also makes choosing the former batch again count as a
            // change, so the entry line is filled again.
            const QSignalBlocker block(combo4_);
            combo4_->setCurrentIndex(-1);
        }
        batch_chosen(-1);
        return true;
    });
    // currentIndexChanged comes before activated, so batch_chosen() has run by now. The move to
    // the expiry box waits for the next turn of the event loop, when the combo box has finished
    // handling the choice, and is dropped if the focus has gone elsewhere or no batch is chosen by
    // then.
    connect(combo4_, qOverload<int>(&QComboBox::activated), this, [this](int) {
        QTimer::singleShot(0, combo4_, [this] {
            if (combo4_->hasFocus() && combo4_->currentIndex() >= 0) text7_->setFocus();
        });
    });
    ui::drop_open_on_focus(combo2_);
    connect(combo1_, qOverload<int>(&QComboBox::activated), this, &BillWindow::np_chosen);
    // textChanged also follows text set by the program, so emptying or filling the quantity box
    // from code runs quantity_changed() too.
    connect(text4_, &QLineEdit::textChanged, this, [this](const QString&) { quantity_changed(); });
    // This is connected for every kind of window. The title that load() gives a counter window
    // therefore lasts only until the text of the name box changes.
    connect(text6_, &QLineEdit::textChanged, this, [this](const QString& s) {
        setWindowTitle(QStringLiteral("CASH BILLING TO ") + s.toUpper() +
                       QStringLiteral(" Quorbel Business Solutions"));
    });
    // textEdited comes only from typing, so a product put in by the program leaves the hint alone.
    // The hint changes at the third character: "pa" still shows the first text, "par" the second.
    connect(combo3_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& s) {
        label35_->setText(s.size() < 3 ? t::kHintProduct : t::kHintProductVisible);
    });
}

// Needs the grid that build_party_frame() makes. On the debit note columns 0 to 3 exist and 3 is
// the spare one: it loses its stretch, the box goes into 4 and 5 becomes the new spare column, so
// further boxes can be added in the same way. The box may come without a parent, because the
// layout takes it into the frame.
void BillWindow::add_party_box(const QString& text, QWidget* b) {
    const int column = party_grid_->columnCount();
    party_grid_->setColumnStretch(column - 1, 0);
    put(party_grid_, 0, column, caption(b->parentWidget(), text, b), {b});
    party_grid_->setColumnStretch(column + 1, 1);
}

// Runs on finished controls, so build() has to come first. It applies the user's rights and the
// settings, fills the lists through refresh(), sets the date and the grid columns, and ends by
// choosing the first slot where there are slots.
void BillWindow::load() {
    const Module1& m = module1();
    // Only these kinds need the may_discount right; on the cash and credit bills the discount box
    // is always enabled.
    const bool restricted = config_.kind == BillKind::Counter || config_.kind == BillKind::Kits ||
                            config_.kind == BillKind::Debit;
    text14_->setEnabled(!restricted || is_set(m.may_discount));
    if (m.tax_mode == kTaxModeNoVat) {
        label21_->hide();
        label22_->hide();
    }
    // The debit note's rate is the clerk's to type; a bill's rate the super user's.
    text5_->setEnabled(m.user_id == 1 || config_.kind == BillKind::Debit);
    // The two kinds left out keep what build_utility() gave them: ticked for kits, cleared for the
    // debit note.
    if (config_.kind != BillKind::Kits && config_.kind != BillKind::Debit)
        chk1_->setChecked(is_set(m.mrp_basis));
    if (config_.kind == BillKind::Cash) chk1_->setEnabled(false);  // from the settings alone
    label39_->setAttribute(Qt::WA_TranslucentBackground);
    paint_own_colour();
    // refresh() is virtual, and while this class's constructor runs an override in a derived class
    // cannot be reached. A window built on this one therefore uses the Deferred constructor and
    // calls start() itself.
    refresh();
    tex_->set_date(QDate::currentDate());
    lay_out_grids();
    // Setting the text runs slot_typed() through the connection made in place_product_entry().
    if (text17_) text17_->setText(QStringLiteral("1"));
    if (config_.kind == BillKind::Counter) {
        const QString caption = is_set(m.use_transfer)
                                    ? QStringLiteral("T R A N S F E R   N O T E")
                                    : QStringLiteral("C O U N T E R     S A L E S");
        setWindowTitle(caption);
        label16_->setText(caption);
    }
    // Called for every kind, so refresh_slot() has to manage without a Bill ID box on the credit
    // bill and the debit note.
    refresh_slot();
}

void BillWindow::lay_out_grids() {
    const bool credit = config_.kind == BillKind::Credit;
    // The widths are in twips, a twentieth of a point, and kTwips turns them into pixels. They are
    // lower limits only, since the loop over the samples below can widen a column.
    const int widths[] = {1400, 600, 600, 600, 450, credit ? 800 : 750, 600};
    for (int c = 0; c < 7; ++c) g1_->setColumnWidth(c, widths[c] / kTwips);
    g1_->setColumnWidth(col::kDiscount, 500 / kTwips);
    g1_->setColumnWidth(col::kVat, 600 / kTwips);
    // Each shown column at least as wide as what it holds; the keys and the
    // rack, slot and pack columns are the window's own.
    const QFontMetrics fm = g1_->fontMetrics();
    const std::pair<int, const char*> widest[] = {{col::kProduct, "PARACETAMOL 500 MG TABLETS"},
                                                  {1, "BATCH00000"},
                                                  {2, "00/0000"},
                                                  {3, "00000.00"},
                                                  {4, "00000"},
                                                  {kAmountColumn, "0000000.00"},
                                                  {6, "00000.00"},
                                                  {col::kDiscount, "000.00"},
                                                  {col::kVat, "00.00"}};
    // Takes the larger of the present width and the sample's width plus 12 pixels. A sample of 90
    // pixels needs 102, so a column of 93 grows to 102 and one of 120 stays as it is.
    for (const auto& [column, sample] : widest)
        g1_->setColumnWidth(column, std::max(g1_->columnWidth(column),
                                             fm.horizontalAdvance(QLatin1String(sample)) + 12));
    // Hidden columns remain in the model and keep their numbers, so code can still read the keys
    // of a line from its row.
    for (int c = col::kBatchId; c <= col::kUnused; ++c) g1_->setColumnHidden(c, true);
    for (int c = col::kVat + 1; c < state_->lines.columnCount(); ++c) g1_->setColumnHidden(c, true);
    g1_->setRowHidden(0, true);  // the heading row is the view's header
    g1_->verticalHeader()->hide();
    g1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double click removes a line, so it must not open a cell editor as well.
    g1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g1_->setRowHeight(1, 190 / kTwips);
    g2_->setColumnWidth(1, 3080 / kTwips);
    g2_->setColumnWidth(2, 1000 / kTwips);
    g3_->setHorizontalHeaderLabels({QStringLiteral("PRODUCT AND PACKING"),
                                    QStringLiteral("CONTENTS"), QStringLiteral("STOCK")});
    g3_->setColumnWidth(0, 2300 / kTwips);
    g3_->setColumnWidth(1, 1500 / kTwips);
    g3_->setColumnWidth(2, 1200 / kTwips);
    // The list type is written out because g1_ is a QTableView and the other two are
    // QTableWidgets, and the compiler cannot deduce one type for a mixed list.
    for (QTableView* g : std::initializer_list<QTableView*>{g1_, g2_, g3_}) ui::fit_columns(g);
    // Removes the row the grid was made with; the headings and column widths stay.
    g3_->setRowCount(0);
}

}  // namespace qb::billing
