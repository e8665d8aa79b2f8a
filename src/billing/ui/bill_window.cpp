#include "billing/ui/bill_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "billing/bill_grid_keys.h"
#include "billing/billing_text.h"
#include "billing/kit_to_cash.h"
#include "billing/stock_transfer.h"
#include "billing/ui/express_inv.h"
#include "billing/ui/frmOptions.h"
#include "core/bill_arithmetic.h"
#include "core/dates.h"
#include "core/module1.h"
#include "core/text_rules.h"
#include "ui/choice_model.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/window_kit.h"

namespace qb::billing {

namespace t = text;

namespace {

constexpr int kTwips = 15;  // twips per pixel
inline const QColor kFocusMark(192, 192, 255);
inline const QColor kCodeBoxColour(82, 148, 228);
inline const QColor kShownSlot(64, 64, 64);
inline const QColor kOtherSlot(128, 128, 128);

bool ask_yes(const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; }

void show_outcome(const Outcome& o) {
    if (o.has_message()) msg::show(o.message);
}

bool is_enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The captions that differ between the bills and the debit note.
struct Captions {
    QString product, batch, expiry, rate, quantity, discount, stock, mrp, purchase_ref,
        purchase_date, bar_code, product_name, maker, bill_no_box, saved_no;
};

const Captions& captions_of(BillKind kind) {
    static const Captions bill{QStringLiteral("Product"),      QStringLiteral("Batch"),
                               QStringLiteral("Expiry"),       QStringLiteral("Rate"),
                               QStringLiteral("Qty"),          QStringLiteral("Dis %"),
                               QStringLiteral("Stock"),        QStringLiteral("M.R.P"),
                               QStringLiteral("PB Dtls"),      QString(),
                               QStringLiteral("Bar Code"),     QStringLiteral("Product"),
                               QStringLiteral("Manufacturer"), QStringLiteral("B No"),
                               QStringLiteral("Bill No")};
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
    if (buddy) l->setBuddy(buddy);
    return l;
}

// One cell of a frame: the caption (when there is one) over the controls,
// the controls level with those of the other cells of the row.
void put(QGridLayout* grid, int row, int column, QLabel* caption_label,
         std::initializer_list<QWidget*> controls, int span = 1) {
    auto* cell = new QVBoxLayout;
    cell->setSpacing(1);
    cell->addStretch(1);
    if (caption_label) cell->addWidget(caption_label);
    auto* line = new QHBoxLayout;
    for (QWidget* w : controls) line->addWidget(w);
    cell->addLayout(line);
    grid->addLayout(cell, row, column, 1, span);
}

}  // namespace

BillWindow::BillWindow(BillKind kind, QWidget* parent)
    : QWidget(parent), config_(config_of(kind)), state_(std::make_unique<BillState>(kind)) {
    setObjectName(config_.name);
    setWindowTitle(config_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Built before the fields, so that it takes in only the fields named below.
    conventions_ = new ui::EntryConventions(this, nullptr, [this] {
        escape();
        return false;
    });
    start();
}

BillWindow::BillWindow(BillKind kind, QWidget* parent, Deferred)
    : QWidget(parent), config_(config_of(kind)), state_(std::make_unique<BillState>(kind)) {
    setObjectName(config_.name);
    setWindowTitle(config_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    conventions_ = new ui::EntryConventions(this, nullptr, [this] {
        escape();
        return false;
    });
}

void BillWindow::start() {
    build();
    ui::fit_hint_line(label35_, this);
    load();
}

BillWindow::~BillWindow() = default;

QLineEdit* BillWindow::box(const char* name, int max_length, const QString& hint) {
    QLineEdit* b = ui::make_box(this, QString::fromLatin1(name), max_length, hint);
    b->installEventFilter(this);
    return b;
}

QLabel* BillWindow::label(const QString& name, const QString& caption) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    return l;
}

QPushButton* BillWindow::button(const QString& name, const QString& caption, bool enabled) {
    QPushButton* b = ui::make_button(this, name, caption);
    b->setEnabled(enabled);
    b->installEventFilter(this);
    return b;
}

void BillWindow::build() {
    const bool credit = config_.kind == BillKind::Credit;
    const bool debit = config_.kind == BillKind::Debit;
    const bool one_bill = !config_.has_slots;  // credit, debit
    auto* root = new QVBoxLayout(this);
    label16_ = label(QStringLiteral("Label16"), config_.heading);
    QFont hf = label16_->font();
    hf.setBold(true);
    hf.setPointSize(14);
    label16_->setFont(hf);
    root->addWidget(label16_);

    // ---- Product Entry ( &1 )
    frame1_ = new QGroupBox(QStringLiteral("Product Entry ( &1 )"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setAutoFillBackground(true);
    auto* pe = new QGridLayout(frame1_);
    combo3_ = ui::make_list(frame1_, QStringLiteral("Combo3"), true, t::kHintProduct);
    combo3_->setInsertPolicy(QComboBox::NoInsert);
    combo3_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    combo3_->installEventFilter(this);
    combo3_->lineEdit()->installEventFilter(this);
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
    text14_ = box("Text14", one_bill ? 0 : 4, t::kHintDiscount);
    text8_ = box("Text8");
    text8_->setFocusPolicy(Qt::NoFocus);
    label12_ = label(QStringLiteral("Label12"));
    label22_ = label(QStringLiteral("Label22"), QStringLiteral("VAT %"));
    label21_ = label(QStringLiteral("Label21"));
    label42_ = label(QStringLiteral("Label42"),
                     config_.p_rate_help ? QStringLiteral("? P. Rate") : QStringLiteral("P. Rate"));
    label42_->installEventFilter(this);
    label40_ = label(QStringLiteral("Label40"));
    label24_ = label(QStringLiteral("Label24"));
    label30_ = label(QStringLiteral("Label30"));
    label28_ = label(QStringLiteral("Label28"));
    if (config_.marker) {
        label43_ = label(QStringLiteral("Label43"), QStringLiteral("*"));
        label43_->hide();
    }
    command1_ = button(QStringLiteral("Command1"), QStringLiteral("&ADD"));
    const Captions& cap = captions_of(config_.kind);
    // Each box or shown value stands under its caption; the row under the
    // boxes holds what the chosen batch shows.
    put(pe, 0, 0, caption(frame1_, cap.product, combo3_), {combo3_, code_box_}, 3);
    put(pe, 0, 3, nullptr, {command3_});
    put(pe, 0, 4, caption(frame1_, cap.batch), {combo4_}, 2);
    put(pe, 0, 6, label17_, {combo1_}, 2);
    if (label43_) put(pe, 0, 8, nullptr, {label43_});
    int c = 0;
    put(pe, 2, c++, caption(frame1_, cap.expiry), {text7_});
    put(pe, 2, c++, caption(frame1_, cap.rate), {text5_});
    put(pe, 2, c++, caption(frame1_, cap.quantity), {text4_});
    put(pe, 2, c++, caption(frame1_, cap.discount), {text14_});
    put(pe, 2, c++, caption(frame1_, cap.stock), {text8_});
    if (!one_bill) {
        salesman_ = box("Text15");
        auto* sb = caption(frame1_, QStringLiteral("S.B"), salesman_);
        sb->setObjectName(QStringLiteral("Label_SB"));
        put(pe, 2, c++, sb, {salesman_});
        text17_ = box("Text17");
        QLabel* bill_id = caption(frame1_, QStringLiteral("&Bill ID"), text17_);
        bill_id->setObjectName(QStringLiteral("Label_BillId"));
        put(pe, 2, c++, bill_id, {text17_});
        connect(text17_, &QLineEdit::textChanged, this, &BillWindow::slot_typed);
    }
    put(pe, 2, c++, nullptr, {command1_});
    c = 0;
    put(pe, 4, c++, caption(frame1_, cap.mrp), {label12_});
    put(pe, 4, c++, label22_, {label21_});
    put(pe, 4, c++, label42_, {label40_});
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
    combo3_->setMinimumContentsLength(30);
    root->addWidget(frame1_);

    // ---- Customer Details ( &2 )
    auto* frame2 = new QGroupBox(
        debit ? QStringLiteral("Supplier ( &5 )") : QStringLiteral("Customer Details ( &2 )"),
        this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* cd = new QGridLayout(frame2);
    party_grid_ = cd;
    int cc = 0;
    if (one_bill) {
        combo6_ = ui::make_list(frame2, QStringLiteral("Combo6"), false);
        combo6_->setMinimumContentsLength(24);
        put(cd, 0, cc++, debit ? nullptr : caption(frame2, QStringLiteral("A/c"), combo6_),
            {combo6_});
    }
    text6_ = box("Text6", 50);
    text1_ = box("Text1", 50);
    text2_ = box("Text2", 50);
    text3_ = box("Text3", 50);
    combo2_ = ui::make_list(frame2, QStringLiteral("Combo2"), false);
    combo2_->setMinimumContentsLength(16);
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
    cd->setColumnStretch(cc, 1);
    if (one_bill) text6_->hide();
    if (debit)
        for (QWidget* w : std::initializer_list<QWidget*>{text2_, text3_, combo2_}) w->hide();
    root->addWidget(frame2);

    // ---- Utility ( &3 )
    auto* frame3 = new QGroupBox(QStringLiteral("Utility ( &3 )"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* ut = new QGridLayout(frame3);
    chk1_ = new QCheckBox(QStringLiteral("MRP Basis"), frame3);
    chk1_->setObjectName(QStringLiteral("chk1"));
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
    text12_->hide();
    label20_ = label(QStringLiteral("Label20"));
    command9_ = button(QStringLiteral("Command9"), QStringLiteral("Change"), false);
    connect(text12_, &QLineEdit::textChanged, this,
            [this](const QString& s) { command9_->setEnabled(val(s) != 0); });
    put(ut, 2, 0, caption(frame3, cap.product_name), {text10_}, 2);
    put(ut, 2, 2, caption(frame3, QStringLiteral("Stk Level"), text11_), {text11_});
    put(ut, 2, 3, caption(frame3, QStringLiteral("Rack ID"), text9_), {text9_});
    put(ut, 2, 4, caption(frame3, cap.maker), {label20_}, 2);
    put(ut, 2, 6, nullptr, {command9_});
    ui::show_as_value(label20_);
    ui::fit_to_text(label20_, QStringLiteral("MANUFACTURER NAME"));
    ui::fit_to_text(text11_, QStringLiteral("000000"));
    ui::fit_to_text(text9_, QStringLiteral("RACK 00"));
    ui::fit_to_text(text10_, QStringLiteral("PARACETAMOL 500 MG TABLETS"));
    command13_ = button(QStringLiteral("Command13"), QStringLiteral("Cop&y"));
    command12_ = button(QStringLiteral("Command12"), QStringLiteral("&Modify"));
    put(ut, 3, 0, nullptr, {command13_});
    put(ut, 3, 1, nullptr, {command12_});
    if (debit) {  // no copy and no MRP basis; the product panel only shows
        command13_->hide();
        chk1_->setChecked(false);
        chk1_->hide();
        command9_->hide();
    }
    text13_ = box("Text13");
    ui::fit_to_text(text13_, QStringLiteral("0000000"));
    put(ut, 3, 2, caption(frame3, cap.bill_no_box, text13_), {text13_});
    label19_ = label(QStringLiteral("Label19"), t::kTotalStock + QStringLiteral("0"));
    put(ut, 3, 3, nullptr, {label19_}, 3);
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
    ut->setColumnStretch(7, 1);
    root->addWidget(frame3);

    // ---- grids, totals, buttons
    auto* middle = new QHBoxLayout;
    g1_ = new QTableView(this);
    g1_->setObjectName(QStringLiteral("G1"));
    g1_->setModel(&state_->lines);
    g1_->installEventFilter(this);
    middle->addWidget(g1_, 3);
    g2_ = new QTableWidget(3, config_.kind == BillKind::Kits ? 4 : 3, this);
    g2_->setObjectName(QStringLiteral("g2"));
    middle->addWidget(g2_, 1);
    root->addLayout(middle, 1);  // the grid takes the height left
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
    for (int i = 1; i <= kSlots && config_.has_slots; ++i) {
        QLabel* number = label(QStringLiteral("Label41(%1)").arg(i), QString::number(i));
        QLabel* total = label(QStringLiteral("Label38(%1)").arg(i), QStringLiteral("0.00"));
        for (QLabel* l : {number, total}) {
            l->setAlignment(Qt::AlignCenter);
            l->setAutoFillBackground(true);
        }
        ui::fit_to_text(total, QStringLiteral("0000000.00"));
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

    auto* bottom = new QHBoxLayout;
    command2_ = button(QStringLiteral("Command2"), QStringLiteral("&SAVE"));
    command4_ = button(QStringLiteral("Command4"), QStringLiteral("CLEAR ALL"));
    command19_ = button(QStringLiteral("Command19"), QStringLiteral("Chec&k If Data Is Fetched"));
    command20_ = button(QStringLiteral("Command20"), QStringLiteral("Bill Check Mode"));
    bottom->addWidget(command2_);
    QPushButton* command5 = button(QStringLiteral("Command5"), QStringLiteral("&PRINT"));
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
    for (QLabel* v : {label2_, label26_, total_, label33_}) ui::show_as_value(v);
    ui::fit_to_text(label2_, QStringLiteral("0000000"));
    ui::fit_to_text(label26_, QStringLiteral("0000000"));
    ui::fit_to_text(label39_, QStringLiteral("No of Items   000"));
    QFont tf = total_->font();
    tf.setBold(true);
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
    label35_->installEventFilter(this);
    label14_ = label(QStringLiteral("Label14"));
    root->addWidget(label35_);
    root->addWidget(label14_);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this,
            [this] { label17_->setVisible(!label17_->isVisible()); });

    // Focus marks of the name, address, quantity and discount boxes.
    if (!one_bill) {
        conventions_->set_focus_colours(kFocusMark, Qt::black);
        for (QWidget* w : std::initializer_list<QWidget*>{text6_, text1_, text4_, text14_})
            conventions_->apply_to(w);
    }
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)) w->installEventFilter(this);

    connect(command3_, &QPushButton::clicked, this, &BillWindow::list_batches);
    connect(g1_, &QTableView::clicked, this,
            [this](const QModelIndex& i) { grid_clicked(i.row()); });
    for (QLineEdit* b : {text6_, text1_, text2_, text3_, text10_, text11_})
        ui::select_all_on_focus(b);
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
    connect(g1_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { remove_line(i.row()); });
    connect(list1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { picked(list1_->row(item)); });
    check_timer_ = new QTimer(this);
    connect(check_timer_, &QTimer::timeout, this, &BillWindow::show_next_checked_row);
    connect(combo3_, qOverload<int>(&QComboBox::activated), this,
            [this](int) { product_chosen(); });
    connect(combo4_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BillWindow::batch_chosen);
    // The batch list comes to the clerk with nothing chosen and open; a batch
    // chosen from it fills the entry line and the clerk moves on to it.
    ui::drop_open_on_focus(combo4_, [this] {
        {
            const QSignalBlocker block(combo4_);
            combo4_->setCurrentIndex(-1);
        }
        batch_chosen(-1);
        return true;
    });
    connect(combo4_, qOverload<int>(&QComboBox::activated), this, [this](int) {
        QTimer::singleShot(0, combo4_, [this] {
            if (combo4_->hasFocus() && combo4_->currentIndex() >= 0) text7_->setFocus();
        });
    });
    ui::drop_open_on_focus(combo2_);
    connect(combo1_, qOverload<int>(&QComboBox::activated), this, &BillWindow::np_chosen);
    connect(text4_, &QLineEdit::textChanged, this, [this](const QString&) { quantity_changed(); });
    connect(text6_, &QLineEdit::textChanged, this, [this](const QString& s) {
        setWindowTitle(QStringLiteral("CASH BILLING TO ") + s.toUpper() +
                       QStringLiteral(" Quorbel Business Solutions"));
    });
    connect(combo3_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& s) {
        label35_->setText(s.size() < 3 ? t::kHintProduct : t::kHintProductVisible);
    });
}

void BillWindow::add_party_box(const QString& text, QWidget* b) {
    const int column = party_grid_->columnCount();
    party_grid_->setColumnStretch(column - 1, 0);
    put(party_grid_, 0, column, caption(b->parentWidget(), text, b), {b});
    party_grid_->setColumnStretch(column + 1, 1);
}

void BillWindow::load() {
    const Module1& m = module1();
    const bool restricted = config_.kind == BillKind::Counter || config_.kind == BillKind::Kits ||
                            config_.kind == BillKind::Debit;
    text14_->setEnabled(!restricted || is_set(m.may_discount));
    if (m.tax_mode == kTaxModeNoVat) {
        label21_->hide();
        label22_->hide();
    }
    // The debit note's rate is the clerk's to type; a bill's rate the super user's.
    text5_->setEnabled(m.user_id == 1 || config_.kind == BillKind::Debit);
    if (config_.kind != BillKind::Kits && config_.kind != BillKind::Debit)
        chk1_->setChecked(is_set(m.mrp_basis));
    if (config_.kind == BillKind::Cash) chk1_->setEnabled(false);  // from the settings alone
    label39_->setAttribute(Qt::WA_TranslucentBackground);
    paint_own_colour();
    refresh();
    tex_->set_date(QDate::currentDate());
    lay_out_grids();
    if (text17_) text17_->setText(QStringLiteral("1"));
    if (config_.kind == BillKind::Counter) {
        const QString caption = is_set(m.use_transfer)
                                    ? QStringLiteral("T R A N S F E R   N O T E")
                                    : QStringLiteral("C O U N T E R     S A L E S");
        setWindowTitle(caption);
        label16_->setText(caption);
    }
    refresh_slot();
}

void BillWindow::lay_out_grids() {
    const bool credit = config_.kind == BillKind::Credit;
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
    for (const auto& [column, sample] : widest)
        g1_->setColumnWidth(column, std::max(g1_->columnWidth(column),
                                             fm.horizontalAdvance(QLatin1String(sample)) + 12));
    for (int c = col::kBatchId; c <= col::kUnused; ++c) g1_->setColumnHidden(c, true);
    for (int c = col::kVat + 1; c < state_->lines.columnCount(); ++c) g1_->setColumnHidden(c, true);
    g1_->setRowHidden(0, true);  // the heading row is the view's header
    g1_->verticalHeader()->hide();
    g1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    g1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g1_->setRowHeight(1, 190 / kTwips);
    g2_->setColumnWidth(1, 3080 / kTwips);
    g2_->setColumnWidth(2, 1000 / kTwips);
    g3_->setHorizontalHeaderLabels({QStringLiteral("PRODUCT AND PACKING"),
                                    QStringLiteral("CONTENTS"), QStringLiteral("STOCK")});
    g3_->setColumnWidth(0, 2300 / kTwips);
    g3_->setColumnWidth(1, 1500 / kTwips);
    g3_->setColumnWidth(2, 1200 / kTwips);
    for (QTableView* g : std::initializer_list<QTableView*>{g1_, g2_, g3_}) ui::fit_columns(g);
    g3_->setRowCount(0);
}

// ------------------------------------------------------------------ colours

void BillWindow::paint(const QColor& colour) {
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(frame1_)})
        ui::paint_back(w, colour);
}

void BillWindow::paint_own_colour() { paint(config_.back); }

void BillWindow::blink(bool on) {
    if (on) {
        timer1_->start(500);
    } else {
        timer1_->stop();
        label17_->show();
    }
}

// ------------------------------------------------------------------ lists

void BillWindow::refresh() {
    const WindowLists l =
        refresh_lists(module1().data_file_path, config_.kind, ui::status_line_retry(label14_));
    if (l.products_read) {
        // Every product held once in a list model, nothing chosen; the box
        // keeps its own width.
        ui::fill_shared({combo3_}, l.products);
        combo3_->setMinimumContentsLength(30);
    }
    if (l.doctors_read) {
        combo2_->clear();
        combo2_->addItems(l.doctors);
    }
    if (l.stations_read && combo7_) {
        combo7_->clear();
        combo7_->addItems(l.stations);
    }
    if (l.customers_read && combo6_) {
        combo6_->clear();
        for (const Choice& c : l.customers) combo6_->addItem(c.text, c.code);
    }
    show_outcome(l.outcome);
    focus_entry();
}

std::optional<qint64> BillWindow::chosen_product() const {
    const int i = combo3_->currentIndex();
    if (i < 0 || combo3_->itemText(i) != combo3_->currentText()) return std::nullopt;
    return combo3_->itemData(i).toLongLong();
}

void BillWindow::empty_product_fields(bool keep_rack_and_code) {
    for (QLineEdit* b : {text5_, text7_, text8_, text10_, text11_, text4_}) b->clear();
    for (QLabel* l : {label12_, label24_, label30_, label21_, label40_, label19_}) l->clear();
    if (!keep_rack_and_code) {
        text9_->clear();
        label28_->clear();
    }
    command9_->setEnabled(false);
}

// The N.P. list belongs to one product: it is emptied whenever the product
// changes, and only the batch listing fills it again.
void BillWindow::empty_np_list() {
    combo1_->clear();
    combo1_->setEditText(QString());
    state_->np_batch_rows.clear();
    blink(false);
}

void BillWindow::product_chosen() {
    paint_own_colour();
    combo4_->clear();
    empty_np_list();
    g3_->hide();
    empty_product_fields(config_.kind == BillKind::Credit);
    text14_->clear();
}

void BillWindow::product_list_focused() {
    if (label43_) label43_->hide();
    if (state_->copy_in_progress) {
        if (const auto row = next_copy_row(*state_)) {
            command3_->setText(row->quantity);
            const int i = combo3_->findText(row->product, Qt::MatchFixedString);
            combo3_->setCurrentIndex(i);
            if (i < 0) combo3_->setEditText(row->product);
            list_batches();
            return;
        }
        command3_->setText(QStringLiteral(">.."));
    }
}

void BillWindow::grid_clicked(int row) {
    const BillLines& lines = state_->lines;
    const QString rack = lines.cell(row, col::kRack);
    if (!rack.isEmpty())
        g1_->setToolTip(lines.cell(row, col::kProduct).toUpper() +
                        QStringLiteral(" available at rack No : ") + rack);
    if (lines.line_rows() == 1) {
        focus_entry();
        return;
    }
    g1_->selectRow(row);
}

void BillWindow::list_batches() {
    blink(false);
    for (QLineEdit* b : {text7_, text5_}) b->clear();
    for (QLabel* l : {label12_, label24_, label30_, label21_, label40_}) l->clear();
    BatchListOptions o;
    o.show_substitutes = is_set(module1().show_substitutes);
    o.rate_from_purchase = check1_ && check1_->isChecked();
    const BatchListing l =
        billing::list_batches(module1().data_file_path, config_.kind, chosen_product(), o, ask_yes);
    if (l.substitutes) {
        g3_->setRowCount(0);
        for (const Substitute& s : *l.substitutes) {
            const int r = g3_->rowCount();
            g3_->insertRow(r);
            g3_->setItem(r, 0, new QTableWidgetItem(s.product));
            g3_->setItem(r, 1, new QTableWidgetItem(s.composition));
            g3_->setItem(r, 2,
                         new QTableWidgetItem(s.stock ? QString::number(*s.stock) : QString()));
        }
        g3_->show();
        g3_->raise();
    }
    if (l.product_read) {
        text10_->setText(l.product.name);
        text11_->setText(QString::number(l.product.stock_level));
        text12_->setText(QString::number(l.product.mcode));
        text9_->setText(l.product.rack);
        state_->units_per_pack = l.product.units_per_pack;
        if (l.product.manufacturer) label20_->setText(*l.product.manufacturer);
    }
    if (l.outcome.ok || l.total_stock || l.np_listed) {
        const QSignalBlocker block(combo4_);
        combo4_->clear();
        for (const BatchRow& b : l.batches) combo4_->addItem(b.batch, b.counter);
        combo4_->setCurrentIndex(-1);
        state_->batch_rows = l.batches;
    }
    if (l.np_listed) {
        combo1_->clear();
        for (const NpBatchRow& b : l.np_batches) combo1_->addItem(b.batch, b.counter);
        combo1_->setCurrentIndex(-1);
        combo1_->setEditText(QString());
        state_->np_batch_rows = l.np_batches;
        blink(!l.np_batches.empty());
    }
    if (l.total_stock) label19_->setText(t::kTotalStock + QString::number(*l.total_stock));
    if (l.below_stock_level) paint(Qt::black);
    show_outcome(l.outcome);
    if (l.outcome.focus == Field::ProductList && !combo3_->isVisible()) return;
    focus_field(l.outcome.focus);
}

void BillWindow::batch_chosen(int index) {
    if (index < 0 || index >= static_cast<int>(state_->batch_rows.size())) {
        if (label43_) label43_->hide();
        combo1_->setFocusPolicy(Qt::StrongFocus);
        return;
    }
    const BatchRow& b = state_->batch_rows[static_cast<size_t>(index)];
    text7_->setText(format_expiry(b.expiry));
    // The debit note returns a batch at its cost per unit.
    text5_->setText(config_.kind == BillKind::Debit
                        ? format_mask(b.cost, QStringLiteral("##########0.00"))
                        : QString::number(b.rate.to_double()));
    label12_->setText(format_mask(b.mrp, QStringLiteral("#######0.00")));
    text8_->setText(QString::number(b.units));
    label24_->setText(b.purchase_ref);
    label30_->setText(b.purchase_date.toString(QStringLiteral("dd/MM/yyyy")));
    label40_->setText(format_mask(b.cost, QStringLiteral("##########0.00")));
    label21_->setText(module1().tax_mode == kTaxModeNoVat
                          ? QStringLiteral("0")
                          : format_mask(b.vat, QStringLiteral("##########0.00")));
    label28_->setText(QString::number(b.bar_code));
    if (label43_) label43_->setVisible(b.ex_long == 0);
    combo1_->setFocusPolicy(Qt::NoFocus);
}

void BillWindow::np_chosen(int index) {
    if (index < 0 || index >= static_cast<int>(state_->np_batch_rows.size())) return;
    const NpBatchRow& b = state_->np_batch_rows[static_cast<size_t>(index)];
    text7_->setText(format_expiry(b.expiry));
    text5_->setText(QString::number(b.rate.to_double()));
    label12_->setText(format_mask(b.mrp, QStringLiteral("#######0.00")));
    text8_->setText(QString::number(b.sold));
}

// ------------------------------------------------------------------ the code box

void BillWindow::swap_entry() {
    const bool to_code = combo3_->isVisible();
    combo3_->setVisible(!to_code);
    code_box_->setVisible(to_code);
    if (to_code)
        code_box_->setFocus();
    else
        combo3_->setFocus();
}

void BillWindow::code_box_focused() {
    code_box_->clear();
    paint(config_.kind == BillKind::Kits ? kCodeBoxColour : config_.back);
    combo4_->clear();
    empty_np_list();
    g3_->hide();
    empty_product_fields(false);
    if (label43_) label43_->hide();
    label35_->setText(t::kHintCode);
}

void BillWindow::pick_by_code() {
    blink(false);
    for (QLineEdit* b : {text7_, text5_}) b->clear();
    for (QLabel* l : {label12_, label24_, label30_, label21_, label40_}) l->clear();
    empty_np_list();
    const CodePick p = pick_by_bar_code(module1().data_file_path, config_.kind, code_box_->text());
    if (!p.outcome.ok) {
        show_outcome(p.outcome);
        code_box_->clear();
        code_box_->setFocus();
        return;
    }
    text10_->setText(p.product.name);
    code_box_->setText(p.code_box);
    text11_->setText(QString::number(p.product.stock_level));
    text12_->setText(QString::number(p.product.mcode));
    text9_->setText(p.product.rack);
    state_->units_per_pack = p.product.units_per_pack;
    if (p.product.manufacturer) label20_->setText(*p.product.manufacturer);
    {
        const QSignalBlocker block(combo4_);
        combo4_->clear();
        for (const BatchRow& b : p.batches) combo4_->addItem(b.batch, b.counter);
        state_->batch_rows = p.batches;
    }
    if (label43_) label43_->setVisible(p.batches.front().ex_long == 0);
    label19_->setText(t::kTotalStock + QString::number(p.total_stock));
    if (p.below_stock_level) paint(Qt::black);
    text4_->setFocus();
    combo4_->setCurrentIndex(0);
    batch_chosen(0);
}

void BillWindow::search_products() {
    if (!config_.product_search) return;
    const ProductSearch s = billing::search_products(module1().data_file_path, code_box_->text());
    using A = ProductSearch::Action;
    switch (s.action) {
        case A::Hide:
            g3_->hide();
            return;
        case A::Keep:
            return;
        case A::Fill:
        case A::Empty:
            g3_->setRowCount(0);
            g3_->setHorizontalHeaderLabels({QString(), QString(), QString()});
            for (const QString& row : s.rows) {
                const int r = g3_->rowCount();
                g3_->insertRow(r);
                g3_->setItem(r, 0, new QTableWidgetItem(row));
            }
            if (s.action == A::Fill) g3_->show();
            return;
    }
}

// ------------------------------------------------------------------ entry boxes

void BillWindow::rate_from_mrp() {
    const RateFromMrp r = billing::rate_from_mrp(module1().data_file_path, chosen_product(),
                                                 label12_->text(), text5_->text());
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        return;
    }
    text5_->setText(r.rate);
    ui::focus_next(text5_);
}

void BillWindow::quantity_changed() {
    if (combo4_->currentIndex() >= 0 && val(text4_->text()) > val(text8_->text())) {
        const QString stock = text8_->text();
        const QSignalBlocker block(text4_);
        text4_->clear();
        label35_->setText(t::kHintStockLess + stock);
    } else {
        label35_->setText(t::kHintQuantity);
    }
}

void BillWindow::slot_typed(const QString& s) {
    const double v = val(s);
    if (s.isEmpty() || v < 1 || v > kSlots) {
        if (!s.isEmpty()) {
            const QSignalBlocker block(text17_);
            text17_->clear();
        }
        state_->current_slot = 0;
        return;
    }
    state_->current_slot = static_cast<int>(std::lround(v));
    text17_->setSelection(0, 1);
}

// ------------------------------------------------------------------ slots and totals

void BillWindow::refresh_slot() {
    label33_->clear();
    total_->clear();
    BillLines& lines = state_->lines;
    const int slot = config_.has_slots ? state_->current_slot : 0;
    for (int r = 1; r < lines.rowCount(); ++r) g1_->setRowHidden(r, !lines.in_slot(r, slot));
    g1_->show();
    show_totals();
}

void BillWindow::choose_slot(int slot) {
    if (!text17_) return;
    text17_->setText(QString::number(slot));
    refresh_slot();
    state_->current_slot = slot;
    focus_entry();
}

void BillWindow::show_totals() {
    const int slot = config_.has_slots ? state_->current_slot : 0;
    const QString total = format_mask(state_->lines.total(slot), QStringLiteral("#######0.00"));
    total_->setText(total);
    label33_->setText(format_mask(state_->lines.net_total(slot), QStringLiteral("##########0.00")));
    if (config_.has_slots && slot >= 1 && slot <= kSlots) {
        for (int i = 1; i <= kSlots; ++i) {
            QLabel* l = label38_[static_cast<size_t>(i)];
            QFont f = l->font();
            f.setBold(i == slot);
            f.setPointSize(i == slot ? 11 : 9);
            l->setFont(f);
            ui::paint_back(l, i == slot ? kShownSlot : kOtherSlot);
            // The shown slot's number is one dark block with its total; the
            // others stand on the light ground of a box, so that every number
            // reads beside its own total whatever the window's colour.
            QLabel* number = label41_[static_cast<size_t>(i)];
            QPalette np = number->palette();
            np.setColor(QPalette::Window,
                        i == slot ? kShownSlot : QApplication::palette().color(QPalette::Base));
            np.setColor(QPalette::WindowText, i == slot
                                                  ? QApplication::palette().color(QPalette::Window)
                                                  : QColor(128, 0, 0));
            number->setPalette(np);
        }
        label38_[static_cast<size_t>(slot)]->setText(total);
    }
    set_line_count();
}

void BillWindow::set_line_count() {
    const BillLines& lines = state_->lines;
    if (!config_.has_slots)
        label39_->setText(QStringLiteral("No of Items   ") + QString::number(lines.line_rows()));
    else
        label39_->setText(QStringLiteral("No of Items ") +
                          QString::number(lines.lines_in_slot(state_->current_slot)));
}

// ------------------------------------------------------------------ ADD

LineEntry BillWindow::read_entry() const {
    LineEntry e;
    e.code_mode = code_box_->isVisible();
    e.product = chosen_product();
    e.product_name = text10_->text();
    if (const int i = combo4_->currentIndex(); i >= 0) {
        e.batch_index = i;
        e.batch_id = combo4_->itemData(i).toLongLong();
        e.batch_text = combo4_->itemText(i);
    }
    e.np_text = combo1_->currentText();
    if (const int i = combo1_->currentIndex(); i >= 0 && combo1_->itemText(i) == e.np_text)
        e.np_id = combo1_->itemData(i).toLongLong();
    e.expiry = text7_->text();
    e.rate = text5_->text();
    e.quantity = text4_->text();
    e.discount = text14_->text();
    if (salesman_) e.salesman = salesman_->text();
    e.bill_date = tex_->date();
    e.mrp = label12_->text();
    e.vat = label21_->text();
    e.cost = label40_->text();
    e.rack = text9_->text();
    e.mrp_basis = chk1_->isChecked();
    return e;
}

void BillWindow::add_line() {
    AddContext c = add_context();
    const AddResult r = billing::add_line(*state_, read_entry(), c, ask_yes);
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        focus_field(r.outcome.focus);
        return;
    }
    line_shown(r.row);
}

void BillWindow::line_shown(int row) {
    label26_->setText(QString::number(state_->entry_srno));
    blink(false);
    refresh_slot();
    g1_->setRowHeight(row, 190 / kTwips);
    reset_entry();
}

void BillWindow::reset_entry() {
    if (!config_.has_slots)
        combo3_->setCurrentIndex(-1);
    else
        combo3_->setEditText(QString());
    {
        const QSignalBlocker block(combo4_);
        combo4_->setCurrentIndex(-1);
    }
    for (QLineEdit* b : {text4_, text5_, text8_, text7_, code_box_}) {
        const QSignalBlocker block(b);
        b->clear();
    }
    combo1_->setCurrentIndex(-1);
    combo1_->setEditText(QString());
    combo1_->setFocusPolicy(Qt::StrongFocus);
    for (QLabel* l : {label12_, label24_, label30_, label21_, label40_}) l->clear();
    if (label43_) label43_->hide();
    if (config_.restores_colour_after_line) paint_own_colour();
    g1_->verticalScrollBar()->setValue(g1_->verticalScrollBar()->value() + 1);
    focus_entry();
}

// ------------------------------------------------------------------ focus and keys

void BillWindow::focus_entry() {
    if (combo3_->isVisible() || !code_box_->isVisible())
        combo3_->setFocus();
    else
        code_box_->setFocus();
}

void BillWindow::focus_field(Field f) {
    switch (f) {
        case Field::None:
            return;
        case Field::Entry:
            focus_entry();
            return;
        case Field::ProductList:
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
            if (auto* w = findChild<QWidget*>(QStringLiteral("tex1"))) w->setFocus();
            return;
    }
}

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

void BillWindow::toggle_grid_size() {
    grid_enlarged_ = !grid_enlarged_;
    if (grid_enlarged_) {
        g1_->setColumnWidth(0, 3000 / kTwips);
        g1_->setParent(this);
        g1_->setGeometry(0, 0, width() - 100 / kTwips, height() - 1400 / kTwips);
        g1_->raise();
    } else {
        g1_->setColumnWidth(0, 1500 / kTwips);
        ui::fit_columns(g1_);
        if (auto* l = qobject_cast<QBoxLayout*>(layout()))
            if (auto* middle = qobject_cast<QBoxLayout*>(l->itemAt(4)->layout()))
                middle->insertWidget(0, g1_, 3);
    }
    for (int r = 1; r < state_->lines.rowCount(); ++r) g1_->setRowHidden(r, false);
    g1_->show();
}

bool BillWindow::window_key(QKeyEvent* k) {
    const int key = k->key();
    if (key == Qt::Key_F8) {
        g3_->hide();
        for (int r = 1; r < state_->lines.rowCount(); ++r) {
            if (!g1_->isRowHidden(r) && !state_->lines.is_empty()) {
                g1_->setFocus();
                g1_->selectRow(r);
                break;
            }
        }
        return true;
    }
    if (key == Qt::Key_F10) {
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

bool BillWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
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
        for (int i = 1; i <= kSlots; ++i)
            if (o == label38_[static_cast<size_t>(i)]) {
                choose_slot(i);
                return true;
            }
        return false;
    }
    if (e->type() == QEvent::FocusOut && o == list1_ && list1_->isVisible()) {
        // Leaving the pick list puts it away.
        list1_->hide();
        text6_->setFocus();
        return false;
    }
    if (e->type() == QEvent::FocusIn) {
        if (o == code_box_) code_box_focused();
        if (o == combo3_) product_list_focused();
        if (o == text7_ || o == text5_) set_hint_clickable(true);
        if (o == combo4_ || o == text4_ || o == command3_) set_hint_clickable(false);
        if (o == command1_) command1_->setProperty("hint", t::hint_add(combo3_->currentText()));
        if (auto* w = qobject_cast<QWidget*>(o); w && w->property("hint").isValid())
            label35_->setText(w->property("hint").toString());
        return false;
    }
    if (e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == code_box_) search_products();
        if (o == text17_) refresh_slot();
        if ((o == combo3_ || o == combo3_->lineEdit()) && k->key() == Qt::Key_Delete)
            combo3_->setCurrentIndex(-1);
        if (o == combo4_ && k->key() == Qt::Key_Delete) combo4_->setCurrentIndex(-1);
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            if (auto* b = findChild<QPushButton*>(QStringLiteral("Command4")); b && b->isEnabled())
                b->click();
            return true;
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();

    // The product box and the code box handle their own keys.
    if (o == combo3_ || o == combo3_->lineEdit()) {
        if (k->text() == QStringLiteral(".") && combo3_->currentText().isEmpty()) {
            swap_entry();
            return true;
        }
        if (is_enter(key)) {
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
    if (o == code_box_) {
        if (k->text() == QStringLiteral(".")) {
            swap_entry();
            return true;
        }
        if (is_enter(key)) {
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
    if (o == g1_) return grid_key(k);
    if (o == combo5_ && is_enter(key)) {
        take_over();
        return true;
    }
    if (o == text4_) {
        if (k->text() == QStringLiteral("+")) {
            if (val(text4_->text()) == 0) text4_->setText(QStringLiteral("1"));
            command1_->click();
            return true;
        }
        if (!k->text().isEmpty() && k->text()[0].isPrint() && !k->text()[0].isDigit()) return true;
        if (key == Qt::Key_Up) {
            if (text5_->isEnabled()) text5_->setFocus();
            return true;
        }
        if (key == Qt::Key_Down) {
            text14_->setFocus();
            return true;
        }
    }
    if (o == text5_) {
        if (key == Qt::Key_Minus && (k->modifiers() & Qt::KeypadModifier)) {
            rate_from_mrp();
            return true;
        }
        if (!k->text().isEmpty() && k->text()[0].isPrint() && !k->text()[0].isDigit() &&
            k->text() != QStringLiteral("."))
            return true;
        if (key == Qt::Key_Up) {
            text7_->setFocus();
            return true;
        }
        if (key == Qt::Key_Down) {
            text4_->setFocus();
            return true;
        }
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Name, address 1, address 2, phone, doctor.
        const std::vector<QWidget*> order{text6_, text1_, text2_, text3_, combo2_};
        const auto at = std::find(order.begin(), order.end(), o);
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
    }
    if (o == text7_ && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        (key == Qt::Key_Up ? static_cast<QWidget*>(combo4_) : text5_)->setFocus();
        return true;
    }
    if (o == text14_ && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        (key == Qt::Key_Up ? static_cast<QWidget*>(text4_) : command1_)->setFocus();
        return true;
    }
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
        if (auto* c = qobject_cast<QComboBox*>(o); c && c->view()->isVisible()) return false;
        if (auto* w = qobject_cast<QWidget*>(o)) ui::focus_next(w);
        return true;
    }
    return false;
}

// ------------------------------------------------------------------ the document

namespace {

DocumentContext context_for(BillKind kind, QLabel* status = nullptr) {
    DocumentContext c = document_context(kind);
    if (status) c.retry = ui::status_line_retry(status, ui::bill_window_status_texts());
    return c;
}

void select_text(QComboBox* box, const QString& text) {
    const int i = box->findText(text, Qt::MatchFixedString);
    box->setCurrentIndex(i);
    if (i < 0 && box->isEditable()) box->setEditText(text);
}

}  // namespace

bool BillWindow::grid_key(QKeyEvent* k) {
    const int key = k->key();
    switch (key) {
        case Qt::Key_Escape:  // closing asks about unsaved lines
            ui::close_window_frame(this);
            return true;
        case Qt::Key_F4:
            if (config_.kind == BillKind::Debit) break;
            show_outcome(bill_profit(*state_, context_for(config_.kind, label14_)).outcome);
            return true;
        case Qt::Key_F8:
            focus_entry();
            return true;
        case Qt::Key_F10:
            if (command2_->isEnabled()) command2_->click();
            return true;
        case Qt::Key_Delete:
            if (!(k->modifiers() & Qt::ControlModifier)) remove_line(g1_->currentIndex().row());
            return true;
        default:
            break;
    }
    const bool keypad = k->modifiers() & Qt::KeypadModifier;
    const bool plus = keypad && key == Qt::Key_Plus;
    const bool minus = keypad && key == Qt::Key_Minus;
    const bool slash = keypad && key == Qt::Key_Slash;
    GridKeyResult r;
    r.current_row = g1_->currentIndex().row();
    std::optional<qint64> divisor;
    if (slash)
        divisor = divisor_of(msg::input({t::kDividePrompt, t::kTitleDivide, QStringLiteral("2")}));
    g1_->setUpdatesEnabled(false);
    if (plus || minus) {
        r = change_quantity(*state_, r.current_row, plus ? QuantityKey::Plus : QuantityKey::Minus,
                            context_for(config_.kind, label14_));
    } else if (divisor) {
        r = divide_quantities(*state_, *divisor, context_for(config_.kind, label14_));
    } else if (!slash) {
        state_->lines.recompute(r.current_row);
    }
    lines_changed();
    g1_->setUpdatesEnabled(true);
    for (int i = 0; i < r.beeps; ++i) {
        QApplication::beep();
        ++beeps_;
    }
    for (const msg::Message& m : r.messages) msg::show(m);
    if (!r.stopped && r.current_row >= 1) g1_->selectRow(r.current_row);
    return plus || minus || slash;  // other keys move the grid's cursor as well
}

void BillWindow::set_hint_clickable(bool on) {
    hint_clickable_ = on;
    QFont f = label35_->font();
    f.setUnderline(on);
    label35_->setFont(f);
    if (on)
        label35_->setCursor(Qt::PointingHandCursor);
    else
        label35_->unsetCursor();
}

void BillWindow::edit_batch() {
    if (!hint_clickable_) return;
    const int i = combo4_->currentIndex();
    const std::optional<qint64> counter =
        i >= 0 ? std::optional<qint64>(combo4_->itemData(i).toLongLong()) : std::nullopt;
    const BatchEditOpening o =
        open_batch_edit(counter, context_for(config_.kind, label14_), caller_key(config_.kind));
    if (o.outcome.has_message()) msg::show(o.outcome.message);
    if (!o.open) return;
    command3_->setFocus();
    express_inv::open_over(this, o.fields, caller_key(config_.kind));
}

void BillWindow::lines_changed() {
    if (state_->entry_srno == 0) label26_->clear();
    refresh_slot();
}

void BillWindow::fill_header(const BillHeader& h) {
    if (combo6_ && h.account) {
        combo6_->setCurrentIndex(combo6_->findData(*h.account));
    } else if (!combo6_) {
        text6_->setText(h.customer);
    }
    text1_->setText(h.ad1);
    text2_->setText(h.ad2);
    text3_->setText(h.phone);
    select_text(combo2_, h.doctor);
}

void BillWindow::save() { save_as(false); }

void BillWindow::kit_to_cash() { save_as(true); }

void BillWindow::save_as(bool kit_cash) {
    BillHeader h;
    h.date = tex_->date();
    h.customer = text6_->text();
    h.ad1 = text1_->text();
    h.ad2 = text2_->text();
    h.phone = text3_->text();
    h.doctor = combo2_->currentText();
    if (combo6_ && combo6_->currentIndex() >= 0) {
        h.account = combo6_->currentData().toLongLong();
        h.account_name = combo6_->currentText();
    }
    const QString name = combo6_ ? h.account_name : h.customer.toUpper();
    const DocumentContext c = context_for(config_.kind, label14_);
    const SaveResult r =
        kit_cash ? billing::kit_to_cash(*state_, h, c, ask_yes) : save_bill(*state_, h, c, ask_yes);
    show_outcome(r.outcome);
    if (!r.reset) {
        lines_changed();  // the fetch check may have dropped lines
        focus_field(r.outcome.focus);
        return;
    }
    if (r.saved) {
        // Label2 keeps the number, for PRINT; a kit made a cash bill keeps
        // the kit print state, so that PRINT prints the cash bill.
        label2_->setText(QString::number(r.bill_no));
        if (!kit_cash) kit_print_ = 0;
        const int row =
            record_saved_bill(r.bill_no, name, format_mask(r.total, QStringLiteral("#######0.00")));
        if (kit_cash) g2_->setItem(row, 3, new QTableWidgetItem(QStringLiteral("1")));
    } else {
        label2_->clear();
    }
    reset_after_save();
}

void BillWindow::run_print(const PrintChoice& choice, qint64 number) {
    if (!choice.refusal.isEmpty()) {
        msg::show(choice.refusal, qApp->applicationName(), msg::Buttons::Ok, msg::Icon::None);
        return;
    }
    if (!choice.print) return;
    const Outcome o =
        print_bill(*choice.print, number, context_for(config_.kind, label14_), crpt1_);
    show_outcome(o);
}

void BillWindow::print() {
    const Module1& m = module1();
    // A kit prints only as the cash bill it became, whose number Label2 shows.
    const bool kit_printable = kit_print_ != 0 && !state_->modify_mode;
    const PrintChoice choice = bill_print_of(config_.kind, PrintRun::Print, m.bill_print_format,
                                             m.wholesale_layout, kit_printable);
    const qint64 number = bill_number_in(label2_->text());
    run_print(choice, number);
    focus_entry();
}

void BillWindow::transfer() {
    const TransferInput in{combo7_->currentText(), transfer_no_->text()};
    const TransferResult r =
        transfer_bill_stock(config_.kind, in, context_for(config_.kind, label14_), ask_yes, [this] {
            command8_->setText(t::kTransferWaitCaption);
            command8_->repaint();
        });
    if (r.started) command8_->setText(t::kTransferAgainCaption);
    show_outcome(r.outcome);
    focus_field(r.outcome.focus);
}

void BillWindow::print_wholesale() {
    const Module1& m = module1();
    run_print(
        bill_print_of(config_.kind, PrintRun::Wholesale, m.bill_print_format, m.wholesale_layout),
        bill_number_in(label2_->text()));
    focus_entry();
}

void BillWindow::reprint(int row) {
    const auto cell = [this, row](int column) {
        const QTableWidgetItem* it = g2_->item(row, column);
        return it ? it->text() : QString();
    };
    g2_->setCurrentCell(row, 0);
    const bool converted_kit = config_.kind == BillKind::Kits && bill_number_in(cell(3)) != 0;
    const Module1& m = module1();
    const PrintChoice choice = bill_print_of(config_.kind, PrintRun::Reprint, m.bill_print_format,
                                             m.wholesale_layout, converted_kit);
    const qint64 number = bill_number_in(cell(0));
    if (choice.print && number < 1) {
        focus_entry();
        return;
    }
    run_print(choice, number);
}

int BillWindow::record_saved_bill(qint64 number, const QString& name, const QString& total) {
    int row = -1;
    for (int r = 0; r < g2_->rowCount(); ++r) {
        const QTableWidgetItem* it = g2_->item(r, 0);
        if (!it || it->text().isEmpty()) {
            row = r;
            break;
        }
    }
    if (row < 0) {
        g2_->removeRow(0);
        row = g2_->rowCount();
        g2_->insertRow(row);
    }
    g2_->setItem(row, 0, new QTableWidgetItem(QString::number(number)));
    g2_->setItem(row, 1, new QTableWidgetItem(name));
    g2_->setItem(row, 2, new QTableWidgetItem(total));
    return row;
}

void BillWindow::reset_after_save() {
    const bool credit = config_.kind == BillKind::Credit;
    const Module1& m = module1();
    if (!credit) text14_->setFocusPolicy(Qt::StrongFocus);
    chk1_->setChecked(config_.kind == BillKind::Kits || is_set(m.mrp_basis));
    for (QLineEdit* b : {text6_, text1_, text2_, text3_, text14_}) b->clear();
    label33_->clear();
    total_->clear();
    combo1_->setCurrentIndex(-1);
    if (combo6_) combo6_->setCurrentIndex(-1);
    tex_->set_date(QDate::currentDate());
    tex_->setEnabled(true);
    QColor heading_colour(0, 128, 128);
    if (config_.kind == BillKind::Credit) heading_colour = QColor(64, 0, 64);
    if (config_.kind != BillKind::Counter) label16_->setText(heading_after_save(config_.kind));
    ui::paint_back(label16_, heading_colour);
    command12_->setEnabled(true);
    if (text17_) text17_->setEnabled(true);
    for (int i = 1; i <= kSlots; ++i)
        if (QLabel* l = label38_[static_cast<size_t>(i)]) l->setEnabled(true);
    lines_changed();
    label39_->clear();
    focus_entry();
}

void BillWindow::modify() {
    const ReopenResult r =
        reopen_bill(*state_, text13_->text(), context_for(config_.kind), ask_yes);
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
    chk1_->setChecked(r.mrp_basis);
    fill_header(r.header);
    label2_->setText(QString::number(state_->modify_bill_no));
    if (config_.kind == BillKind::Kits) kit_print_ = state_->modify_bill_no;
    tex_->set_date(r.header.date);
    if (text17_) {
        const int slot = state_->current_slot;
        {
            const QSignalBlocker block(text17_);
            text17_->setText(QString::number(slot));
        }
        text17_->setEnabled(false);
        for (int i = 1; i <= kSlots; ++i) label38_[static_cast<size_t>(i)]->setEnabled(i == slot);
    }
    ui::paint_back(label16_, QColor(247, 17, 120));
    label26_->clear();
    refresh_slot();
    focus_entry();
}

void BillWindow::clear_all() {
    const ClearResult r = clear_bill(*state_, context_for(config_.kind), ask_yes);
    show_outcome(r.outcome);
    if (!r.cleared) {
        focus_field(r.outcome.focus);
        return;
    }
    if (!state_->modify_mode) {
        label26_->clear();
        command12_->setEnabled(true);
    }
    lines_changed();
    if (config_.kind != BillKind::Credit) text14_->setFocusPolicy(Qt::StrongFocus);
    if (config_.kind == BillKind::Cash || config_.kind == BillKind::Kits) paint_own_colour();
    focus_entry();
}

void BillWindow::remove_line(int row) {
    const RemoveResult r = billing::remove_line(*state_, row, context_for(config_.kind));
    show_outcome(r.outcome);
    if (!r.removed) return;
    lines_changed();
    if (state_->lines.line_rows() == 1) {
        focus_entry();
    } else {
        g1_->setFocus();
        g1_->selectRow(1);
    }
}

void BillWindow::check_fetched() {
    const Outcome o = billing::check_fetched(*state_, context_for(config_.kind));
    show_outcome(o);
    lines_changed();
}

void BillWindow::get_unsaved_bills() {
    combo5_->clear();
    const UnsavedList l = list_unsaved_bills(*state_, context_for(config_.kind));
    show_outcome(l.outcome);
    combo5_->addItems(l.entries);
    focus_field(l.outcome.focus);
}

void BillWindow::take_over() {
    const int i = combo5_->currentIndex();
    const TakeOverResult r = billing::take_over(*state_, i >= 0 ? combo5_->itemText(i) : QString(),
                                                context_for(config_.kind), ask_yes);
    show_outcome(r.outcome);
    if (r.entry_done && i >= 0) combo5_->removeItem(i);
    if (r.loaded) {
        chk1_->setChecked(r.mrp_basis);
        label26_->setText(QString::number(state_->entry_srno));
        if (text17_) {
            const QSignalBlocker block(text17_);
            text17_->setText(QString::number(state_->current_slot));
        }
        refresh_slot();
    }
    focus_field(r.outcome.focus);
}

void BillWindow::copy() {
    const CopyResult r = copy_bill(*state_, text13_->text(), context_for(config_.kind), ask_yes);
    show_outcome(r.outcome);
    if (!r.started) {
        focus_field(r.outcome.focus);
        return;
    }
    fill_header(r.header);
    if (config_.kind != BillKind::Credit) {
        code_box_->hide();
        combo3_->show();
        combo3_->setFocus();
    } else {
        focus_entry();
    }
}

void BillWindow::pick() {
    DocumentContext c = document_context(config_.kind);
    c.retry = ui::status_line_retry(label14_);
    const PickResult r = pick_customers(text6_->text(), c);
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        focus_field(r.outcome.focus);
        return;
    }
    list1_->clear();
    pick_rows_ = r.rows;
    for (const PickRow& row : pick_rows_) list1_->addItem(row.text());
    list1_->show();
    list1_->raise();
    focus_field(r.outcome.focus);
}

void BillWindow::picked(int index) {
    if (index < 0 || index >= static_cast<int>(pick_rows_.size())) return;
    const PickRow& p = pick_rows_[static_cast<size_t>(index)];
    text6_->setText(p.name);
    text1_->setText(p.ad1);
    text2_->setText(p.ad2);
    text3_->setText(p.phone);
    select_text(combo2_, p.doctor);
}

void BillWindow::change_product() {
    show_outcome(billing::change_product(text12_->text(), text11_->text(), text9_->text(),
                                         context_for(config_.kind)));
}

void BillWindow::bill_check_mode() {
    const int last = state_->lines.rowCount() - 1;
    if (last < 2) return;
    for (int r = 2; r <= last; ++r) g1_->setRowHidden(r, true);
    g1_->setRowHidden(1, false);
    // The window takes no input while the lines come up one a second.
    setEnabled(false);
    checked_row_ = 2;
    check_timer_->start(1000);
}

void BillWindow::show_next_checked_row() {
    const int last = state_->lines.rowCount() - 1;
    if (checked_row_ <= last) {
        g1_->setRowHidden(checked_row_, false);
        g1_->setRowHeight(checked_row_, 228 / kTwips);
        ++checked_row_;
    }
    if (checked_row_ > last) {
        check_timer_->stop();
        setEnabled(true);
    }
}

void BillWindow::tips() {
    const msg::Message first{module1().tips_text + t::kNextMessage, t::kTitleSoftwares,
                             msg::Buttons::YesNo, msg::Icon::None, std::nullopt};
    if (msg::show(first) != msg::Answer::No)
        msg::show({t::kNoMoreMessages, t::kTitleSoftwares, msg::Buttons::Ok, msg::Icon::None,
                   std::nullopt});
}

void BillWindow::closeEvent(QCloseEvent* event) {
    if (!state_->lines.is_empty()) {
        const msg::Message q{t::kQuitUnsaved, t::kTitleCannotClose, msg::Buttons::YesNo,
                             msg::Icon::Question, msg::Answer::No};
        if (!ask_yes(q)) {
            event->ignore();
            focus_entry();
            return;
        }
    }
    timer1_->stop();
    check_timer_->stop();
    event->accept();
}

}  // namespace qb::billing
