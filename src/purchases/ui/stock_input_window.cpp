#include "purchases/ui/stock_input_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/dates.h"
#include "core/module1.h"
#include "core/platform/drives.h"
#include "core/program_dir.h"
#include "core/text_rules.h"
#include "masters/ledger_codes.h"
#include "purchases/note_register.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_documents.h"
#include "purchases/supplier_bill.h"
#include "purchases/ui/frmshort_sup.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::purchases {

namespace {

const QColor kStockFocus(192, 192, 255);
const QColor kBillBoxFocus(180, 170, 219);
const QColor kMarkedRow(145, 0, 0);

int px(int twips) { return twips / 15; }

QString s(const char* t) { return QString::fromLatin1(t); }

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

QTableWidgetItem* item(const QString& t) { return new QTableWidgetItem(t); }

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

StockInputWindow::StockInputWindow(Window w, QWidget* parent)
    : StockInputWindow(w, parent, Deferred{}) {
    build();
    refresh_lists();
}

StockInputWindow::StockInputWindow(Window w, QWidget* parent, Deferred)
    : QWidget(parent), window_(w), cfg_(config(w)) {
    setObjectName(cfg_.name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(cfg_.caption);
}

// ---------------------------------------------------------------- building

void StockInputWindow::build() {
    auto* outer = new QVBoxLayout(this);
    Label16_ = new QLabel(cfg_.banner, this);
    Label16_->setObjectName(s("Label16"));
    Label16_->setAlignment(Qt::AlignCenter);
    outer->addWidget(Label16_);

    const Module1& m = module1();
    build_header(outer);

    entry_frame_ = new QWidget(this);
    auto* grid = new QGridLayout(entry_frame_);
    grid->setContentsMargins(0, 0, 0, 0);
    build_entry_line(grid);
    outer->addWidget(entry_frame_);

    // buttons
    auto* buttons = new QHBoxLayout;
    const bool credit = window_ == Window::CreditNote;
    if (cfg_.has_add) {
        add_ = ui::make_button(this, s("Command1(0)"), credit ? s("&A D D") : s("&ADD"));
        buttons->addWidget(add_);
        connect(add_, &QPushButton::clicked, this, &StockInputWindow::press_add);
    }
    Command5_ = ui::make_button(this, s("Command5"), credit ? s("&M O D I F Y") : s("&MODIFY"));
    connect(Command5_, &QPushButton::clicked, this, &StockInputWindow::press_modify);
    Command2_ = ui::make_button(this, s("Command2"), credit ? s("&S A V E") : s("&SAVE"));
    summary_ =
        ui::make_button(this,
                        window_ == Window::Purchase
                            ? s("Command6")
                            : (window_ == Window::Conversion ? s("Command1") : s("Command11")),
                        s("Summar&y"));
    summary_->setEnabled(window_ != Window::OpeningStock);
    summary_->setVisible(!credit);  // a return has no VAT statement
    connect(summary_, &QPushButton::clicked, this, &StockInputWindow::press_summary);
    connect(Command2_, &QPushButton::clicked, this, &StockInputWindow::press_save);
    Command4_ = ui::make_button(
        this, s("Command4"),
        window_ == Window::Purchase || window_ == Window::Conversion ? s("F12") : s("Batch - F12"));
    connect(Command4_, &QPushButton::clicked, this, &StockInputWindow::show_history);
    Command3_ =
        ui::make_button(this, s("Command3"),
                        window_ == Window::Purchase ? s("&Refresh Lists") : s("&Refresh List"));
    connect(Command3_, &QPushButton::clicked, this, &StockInputWindow::refresh_lists);
    for (QPushButton* b : {Command5_, Command2_, summary_, Command4_, Command3_})
        buttons->addWidget(b);
    if (window_ == Window::Purchase) {
        Command11_ = ui::make_button(this, s("Command11"), s("&PRINT"));
        connect(Command11_, &QPushButton::clicked, this, &StockInputWindow::press_print);
        buttons->addWidget(Command11_);
    }
    if (window_ == Window::Purchase || window_ == Window::Conversion) {
        Command14_ = ui::make_button(this, s("Command14"), s("A&ccounts"));
        connect(Command14_, &QPushButton::clicked, this, &StockInputWindow::press_accounts);
        buttons->addWidget(Command14_);
    }
    if (window_ == Window::Purchase) {
        Command15_ = ui::make_button(this, s("Command15"), s("IMPORT BILL"));
        buttons->addWidget(Command15_);
    }
    if (window_ == Window::Purchase || window_ == Window::DeliveryNote || credit) {
        // the short-supplied items of the supplier chosen here; the credit
        // note's button is hidden and disabled, it never opens them
        auto* shortages =
            ui::make_button(this, s("Command13"),
                            window_ == Window::Purchase ? s("S. Supplies") : s("Short Supplies"));
        if (credit) {
            shortages->setEnabled(false);
            shortages->hide();
        } else {
            connect(shortages, &QPushButton::clicked, this,
                    [this] { frmshort_sup::open_for(this, Combo2_->currentText()); });
        }
        buttons->addWidget(shortages);
    }
    if (window_ == Window::DeliveryNote)
        buttons->addWidget(ui::make_button(this, s("Command19"), s("Check B Qty")));  // no action
    if (window_ == Window::OpeningStock) {
        Command8_ = ui::make_button(this, s("Command8"), s("Modify ( &5 )"));
        connect(Command8_, &QPushButton::clicked, this, &StockInputWindow::press_previous);
        buttons->addWidget(Command8_);
    }
    if (window_ != Window::Conversion) {
        // the "Utility ( &3 )" frame: N.P. batches and unsaved entries
        Command10_ = ui::make_button(this, s("Command10"), text::kShowNpb);
        connect(Command10_, &QPushButton::clicked, this, &StockInputWindow::toggle_np_list);
        buttons->addWidget(Command10_);
        Combo4_ = ui::make_list(this, s("Combo4"), false);
        Command12_ = ui::make_button(this, s("Command12"),
                                     window_ == Window::Purchase       ? s("&Get UnSaved Bills")
                                     : window_ == Window::DeliveryNote ? s("&Get UnSaved Note")
                                     : credit                          ? s("&Get UnSaved Notes")
                                                                       : s("&Get UnSaved Stock"));
        connect(Command12_, &QPushButton::clicked, this, &StockInputWindow::list_unsaved);
        buttons->addWidget(Command12_);
        buttons->addWidget(Combo4_);
    }
    Label14_ = new QLabel(this);
    Label14_->setObjectName(s("Label14"));
    buttons->addWidget(Label14_);
    outer->addLayout(buttons);
    for (QPushButton* b : findChildren<QPushButton*>()) ui::enter_presses(b);

    build_grid();
    outer->addWidget(G1_, 1);

    auto* foot = new QHBoxLayout;
    // the entry number, the margin and the unit price with VAT, each in a box
    // of its own so that they never read as one figure
    const auto value = [this, foot](const char* name, const QString& widest) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        ui::show_as_value(l);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::fit_to_text(l, widest);
        foot->addWidget(l);
        return l;
    };
    foot->addWidget(new QLabel(s("ID NO ."), this));
    Label7_ = value("Label7", s("99999999"));
    Label13_ = value("Label13", s("-9999.99 %"));
    Label18_ = value("Label18", s("999999999.99"));
    foot->addStretch();
    foot->addWidget(
        new QLabel(window_ == Window::OpeningStock ? s("Stk Value") : s("Total"), this));
    total_ = ui::make_box(this, s("Text14(6)"), 12);
    total_->setReadOnly(true);
    foot->addWidget(total_);
    Text4_ = ui::make_box(this, s("Text4"), 0);
    Text4_->setReadOnly(true);
    Text4_->setFocusPolicy(Qt::NoFocus);
    foot->addWidget(Text4_);
    outer->addLayout(foot);
    connect(total_, &QLineEdit::textChanged, this,
            [this](const QString& t) { Text4_->setText(format_mask(val(t), s("#######0.00"))); });

    build_panels();

    if (is_set(m.no_tax_on) && (window_ == Window::Purchase || window_ == Window::OpeningStock))
        set_box_tab_stop(sale_vat_, false);
    if (m.tax_mode != 3) rate_label_->setText(credit ? s("VAT") : s("VAT %"));
    const QDate today = QDate::currentDate();
    switch (window_) {
        case Window::Purchase:
            tex3_->set_date(today);
            tex4_->set_date(today);
            Combo14_->setCurrentIndex(0);
            break;
        case Window::DeliveryNote:
            tex1_->set_date(today);
            tex2_->set_date(today);
            break;
        case Window::Conversion:
            tex1_->set_date(today);
            tex3_->set_date(today);
            tex4_->set_date(today);
            break;
        case Window::OpeningStock:
            tex2_->set_date(today);
            break;
        case Window::CreditNote:
            tex1_->set_date(today);  // the input date stays empty
            break;
    }

    auto* conventions = new ui::EntryConventions(this, nullptr);
    conventions->set_focus_colours(kStockFocus, Qt::black);
    // This window's own keys come before the conventions' (installed last, called first).
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    G1_->viewport()->installEventFilter(this);
    G1_->viewport()->setMouseTracking(true);
    Combo1_->view()->installEventFilter(this);
}

void StockInputWindow::build_header(QVBoxLayout* outer) {
    // the supplier frame
    if (!cfg_.has_supplier) return;
    auto* sup = new QHBoxLayout;
    Combo2_ = ui::make_list(this, s("Combo2"), true);
    bill_no_ = ui::make_box(this, s("Text5"), window_ == Window::Purchase ? 15 : 0);
    tex1_ = ui::make_date_box(this, s("tex1"));
    Combo3_ = ui::make_list(this, s("Combo3"), false);
    ui::drop_open_on_focus(Combo3_, [this] { return window_ == Window::Conversion; });
    Command8_ = ui::make_button(this, s("Command8"),
                                window_ == Window::Purchase       ? s("Get Pre Bills ( &5 )")
                                : window_ == Window::DeliveryNote ? s("Get  Pre Notes ( &5 )")
                                                                  : s("Get D. Notes ( &5 )"));
    connect(Command8_, &QPushButton::clicked, this, &StockInputWindow::press_previous);
    sup->addWidget(ui::make_buddy_label(
        this, window_ == Window::Purchase ? s("Supplier ( &2 )") : s("Supplier Details ( &2 )"),
        Combo2_));
    sup->addWidget(Combo2_, 2);
    sup->addWidget(new QLabel(window_ == Window::Purchase ? s("B.No") : s(" No"), this));
    sup->addWidget(bill_no_);
    sup->addWidget(new QLabel(window_ == Window::Purchase ? s("B.Dt") : s("Date"), this));
    sup->addWidget(tex1_);
    sup->addWidget(Combo3_, 1);
    sup->addWidget(Command8_);
    // the bill type
    auto* bill_type = new QGroupBox(s("Bill Type"), this);
    chk1_ = new QCheckBox(window_ == Window::Purchase ? s("On MRP ( Use Space Bar To &On / Off )")
                                                      : s("On MRP ( USE SPACE BAR TO &ON/OFF )"),
                          bill_type);
    chk1_->setObjectName(s("chk1"));
    connect(chk1_, &QCheckBox::toggled, this, &StockInputWindow::on_mrp_clicked);
    (new QHBoxLayout(bill_type))->addWidget(chk1_);
    sup->addWidget(bill_type);
    outer->addLayout(sup);
}

void StockInputWindow::build_entry_line(QGridLayout* lay) {
    const bool opening = window_ == Window::OpeningStock;
    const bool credit = window_ == Window::CreditNote;
    int column = 0;
    // The line runs over two rows, its boxes wide enough for what they hold:
    // in one row it would be wider than the screen. The tab order stays the
    // order in which the boxes are made.
    constexpr int kFirstRow = 9;
    const auto row_of = [](int c) { return c < kFirstRow ? 0 : 2; };
    const auto column_of = [](int c) { return c < kFirstRow ? c : c - kFirstRow; };
    const auto put = [&](const QString& label, QWidget* w, int stretch = 1) {
        auto* l = new QLabel(label, entry_frame_);
        l->setBuddy(w);
        lay->addWidget(l, row_of(column), column_of(column));
        lay->addWidget(w, row_of(column) + 1, column_of(column));
        if (column < kFirstRow) lay->setColumnStretch(column, stretch);
        ++column;
        return l;
    };
    Combo1_ = ui::make_list(entry_frame_, s("Combo1"), true);
    Combo1_->setMinimumWidth(px(3000));
    ui::drop_open_on_focus(Combo1_);
    put(s("Product"), Combo1_, 4);
    if (window_ != Window::Conversion && !credit) {
        rack_ = ui::make_box(entry_frame_, opening ? s("Text5") : s("Text16"), 50);
        put(opening ? s("Rack Id") : s("Rack ID"), rack_);
    }
    Text1_ = ui::make_box(entry_frame_, s("Text1"), 10);
    put(s("Batch"), Text1_);
    MaskEdBox1_ = new ui::DateBox(entry_frame_, ui::DateBox::Kind::Expiry);
    MaskEdBox1_->setObjectName(s("MaskEdBox1"));
    // Entered like the quantities beside it: the whole expiry selected, and no
    // arrow-key selection of a date box.
    MaskEdBox1_->set_caret_step(false);
    ui::select_all_on_focus(MaskEdBox1_);
    put(s("Exp Dt"), MaskEdBox1_);
    // the widest texts the boxes hold: a long product name, a batch and an
    // expiry
    ui::fit_to_text(Combo1_, s("AMOXYCILLIN + CLAVULANIC ACID 625 MG TAB"));
    ui::fit_to_text(Text1_, s("MBX2K90871"));
    ui::fit_to_text(MaskEdBox1_, s("00/0000"));
    MaskEdBox2_ = ui::make_box(entry_frame_, s("MaskEdBox2"), 0);
    put(s("P.Qty"), MaskEdBox2_);
    MaskEdBox3_ = ui::make_box(entry_frame_, s("MaskEdBox3"), 0);
    QLabel* free_label = put(s("F.Qty"), MaskEdBox3_);
    Text2_ = ui::make_box(entry_frame_, s("Text2"), 0);
    put(credit ? s("Rate") : s("P T R"), Text2_);
    Text10_ = ui::make_box(entry_frame_, s("Text10"), 0);
    rate_label_ = put(s("Rate"), Text10_);
    rate_label_->setObjectName(s("Label10"));
    Text11_ = ui::make_box(entry_frame_, s("Text11"), 0);
    put(s("M.R.P."), Text11_);
    QLabel* short_label = nullptr;
    if (window_ != Window::Conversion) {
        Text3_ = ui::make_box(entry_frame_, s("Text3"), 50);
        short_label = put(s("Short Sup"), Text3_);
    }
    if (credit) {
        // a return has no free quantity and no short supply: hidden, so they stay empty
        for (QWidget* hidden :
             std::initializer_list<QWidget*>{free_label, MaskEdBox3_, short_label, Text3_})
            hidden->hide();
    }
    Text13_ = ui::make_box(entry_frame_, s("Text13"), 50);
    put(opening || window_ == Window::DeliveryNote ? s("% Discount")
        : credit                                   ? s("% Dis")
                                                   : s("% Disc"),
        Text13_);
    if (window_ != Window::Conversion && !credit) {
        tex2_ = ui::make_date_box(entry_frame_, s("tex2"));
        put(opening ? s("Date") : s("Input Dt"), tex2_);
    }
    Text15_ = ui::make_box(entry_frame_, s("Text15"), 50);
    put(s("U Price"), Text15_);
    if (credit) {
        // One VAT % serves the line and the sale; there are no tax types.
        sale_vat_ = new QLineEdit(this);
        sale_vat_->hide();
        Combo14_ = new QComboBox(this);
        Combo14_->hide();
    } else {
        const bool text12 = window_ == Window::DeliveryNote || opening;
        sale_vat_ = ui::make_box(entry_frame_, text12 ? s("Text12") : s("Text17"), text12 ? 0 : 50);
        put(s("Vat Rate"), sale_vat_);
        Combo14_ = ui::make_list(entry_frame_, s("Combo14"), false);
        Combo14_->addItems(text::kTaxType1);
        Combo14_->setCurrentIndex(-1);
        put(QString(), Combo14_);
    }
    if (credit) {
        // no tax types
    } else if (!opening) {
        Combo15_ = ui::make_list(entry_frame_, s("Combo15"), false);
        Combo15_->addItems(text::kTaxType2);
        Combo15_->setCurrentIndex(-1);
        put(QString(), Combo15_);
        Combo16_ = ui::make_list(entry_frame_, s("Combo16"), false);
        Combo16_->addItems(text::kTaxType3);
        Combo16_->setCurrentIndex(-1);
        put(QString(), Combo16_);
    } else {
        Check1_ = new QCheckBox(s("Skip Rate Entries"), entry_frame_);
        Check1_->setObjectName(s("Check1"));
        lay->addWidget(Check1_, row_of(column) + 1, column_of(column));
        ++column;
        connect(Check1_, &QCheckBox::toggled, this, [this](bool skip) {
            for (QWidget* b : {static_cast<QWidget*>(Text2_), static_cast<QWidget*>(Text10_),
                               static_cast<QWidget*>(Text13_)})
                set_box_tab_stop(b, !skip);
        });
        Label9_ = new QLabel(entry_frame_);
        Label9_->setObjectName(s("Label9"));
        lay->addWidget(Label9_, 4, 0, 1, kFirstRow);
    }

    // VAT boxes copy one into the other.
    if (window_ == Window::OpeningStock) {
        connect(sale_vat_, &QLineEdit::textChanged, Text10_, &QLineEdit::setText);
        connect(Text15_, &QLineEdit::textChanged, Text2_, &QLineEdit::setText);
    } else {
        connect(Text10_, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (window_ == Window::Purchase && is_set(module1().no_tax_on)) return;
            sale_vat_->setText(t);
        });
    }
    if (window_ == Window::Purchase) {
        connect(Text15_, &QLineEdit::textChanged, this, [this] { show_unit_price_with_vat(); });
        Picture2_ = new QFrame(this);
        Picture2_->setObjectName(s("Picture2"));
        auto* l = new QHBoxLayout(Picture2_);
        l->addWidget(new QLabel(s(" PRESS F12"), Picture2_));
        Picture2_->hide();
    }
}

void StockInputWindow::build_grid() {
    grid_ = new StockGrid(window_, this);
    G1_ = new QTableView(this);
    G1_->setObjectName(s("G1"));
    G1_->setModel(grid_);
    G1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    G1_->verticalHeader()->hide();
    const std::vector<int> widths = grid_widths(window_);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        if (widths[static_cast<size_t>(c)] == 0)
            G1_->setColumnHidden(c, true);
        else if (widths[static_cast<size_t>(c)] > 0)
            G1_->setColumnWidth(c, px(widths[static_cast<size_t>(c)]));
    }
    ui::fit_columns(G1_);
}

void StockInputWindow::build_panels() {
    // The pop-up panel: N.P. batches during ADD, or the product's earlier inputs.
    Picture1_ = new QFrame(this);
    Picture1_->setObjectName(s("Picture1"));
    Picture1_->setFrameShape(QFrame::Box);
    Picture1_->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(Picture1_);
    Label3_ = new QLabel(Picture1_);
    Label3_->setObjectName(s("Label3"));
    v->addWidget(Label3_);
    g2_ = new QTableWidget(0, 0, Picture1_);
    g2_->setObjectName(s("g2"));
    g2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g2_->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QStringList headings = history_headings(window_);
    g2_->setColumnCount(static_cast<int>(headings.size()));
    g2_->setHorizontalHeaderLabels(headings);
    v->addWidget(g2_);
    auto* h = new QHBoxLayout;
    Text7_ = ui::make_box(Picture1_, s("Text7"), 10);
    Text8_ = ui::make_box(Picture1_, s("Text8"), 10);
    Text9_ = ui::make_box(Picture1_, s("Text9"), 0);
    for (QLineEdit* b : {Text7_, Text8_, Text9_}) b->setReadOnly(true);
    h->addWidget(new QLabel(s("Batch"), Picture1_));
    h->addWidget(Text7_);
    h->addWidget(new QLabel(s("Exp Dt"), Picture1_));
    h->addWidget(Text8_);
    h->addWidget(new QLabel(s("Qty"), Picture1_));
    h->addWidget(Text9_);
    const bool credit = window_ == Window::CreditNote;
    Command7_ =
        ui::make_button(Picture1_, s("Command7"),
                        credit ? s("Adjust  In This Purchase") : s("Adjust in this Purchase"));
    Command9_ = ui::make_button(
        Picture1_, s("Command9"),
        window_ == Window::Purchase || credit ? s("Cancel Adjustment") : s("Cancel Adjustement"));
    h->addWidget(Command7_);
    h->addWidget(Command9_);
    v->addLayout(h);
    Picture1_->hide();
    connect(Command7_, &QPushButton::clicked, this, [this] { np_choose(true); });
    connect(Command9_, &QPushButton::clicked, this, [this] { np_choose(false); });
    connect(g2_, &QTableWidget::cellClicked, this, [this](int row, int) { g2_clicked(row); });
    if (Command10_) {
        G3_ = new QTableWidget(1, 2, this);
        G3_->setObjectName(s("G3"));
        G3_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        G3_->setHorizontalHeaderLabels({s("Product"), s("Qty Sold")});
        G3_->verticalHeader()->hide();
        G3_->setColumnWidth(0, px(3500));
        G3_->setColumnWidth(1, px(1200));
        G3_->hide();
    }
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(s("Timer1"));
    connect(Timer1_, &QTimer::timeout, this, &StockInputWindow::blink);

    // The accounts section and the summary pane hold the purchase's money side.
    if (window_ == Window::Purchase || window_ == Window::Conversion) build_accounts_section();
    if (window_ != Window::OpeningStock && !credit) build_summary_pane();
    if (window_ == Window::Purchase) {
        // The supplier-bill import panel: a drive, its files, the bill's lines.
        p5_ = new QFrame(this);
        p5_->setObjectName(s("p5"));
        p5_->setFrameShape(QFrame::Box);
        p5_->setAutoFillBackground(true);
        auto* l = new QGridLayout(p5_);
        Drive1_ = ui::make_list(p5_, s("Drive1"), false);
        File1_ = new QListWidget(p5_);
        File1_->setObjectName(s("File1"));
        g5_ = new QTableWidget(0, kImportColumns, p5_);
        g5_->setObjectName(s("g5"));
        g5_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g5_->setColumnWidth(0, px(2500));
        g5_->setColumnWidth(1, px(900));
        g6_ = new QTableWidget(kImportAccountRows, 2, p5_);
        g6_->setObjectName(s("g6"));
        g6_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g6_->verticalHeader()->hide();
        g6_->setColumnWidth(0, px(1700));
        g6_->setColumnWidth(1, px(1500));
        ui::fit_columns(g5_);
        ui::fit_columns(g6_);
        auto* get = ui::make_button(p5_, s("Command16"), s("Get Data"));
        Command17_ = ui::make_button(p5_, s("Command17"), s("Copy"));
        auto* close = ui::make_button(p5_, s("Label22"), s("Close"));
        close->setFlat(true);
        l->addWidget(Drive1_, 0, 0);
        l->addWidget(File1_, 1, 0);
        l->addWidget(g5_, 0, 1, 2, 1);
        l->addWidget(g6_, 0, 2, 2, 1);
        l->addWidget(get, 2, 0);
        l->addWidget(Command17_, 2, 1);
        l->addWidget(close, 2, 2);
        p5_->hide();
        connect(Drive1_, &QComboBox::currentIndexChanged, this,
                &StockInputWindow::list_drive_files);
        connect(Command15_, &QPushButton::clicked, this, [this] {
            list_drives();
            p5_->setGeometry(0, height() / 3, width(), height() / 2);
            p5_->show();
            p5_->raise();
            Drive1_->setFocus();
        });
        connect(get, &QPushButton::clicked, this, &StockInputWindow::press_get_data);
        connect(Command17_, &QPushButton::clicked, this, &StockInputWindow::press_copy);
        connect(close, &QPushButton::clicked, this, [this] {
            p5_->hide();
            import_copy_mode_ = 0;
        });
    }
}

void StockInputWindow::set_box_tab_stop(QWidget* box, bool on) {
    if (box) box->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---------------------------------------------------------------- reading

qint64 StockInputWindow::chosen_product() const {
    const int i = Combo1_->findText(Combo1_->currentText(), Qt::MatchFixedString);
    return i < 0 ? 0 : Combo1_->itemData(i).toLongLong();
}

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

void StockInputWindow::show_outcome(const Outcome& o) {
    if (o.has_message()) msg::show(o.message);
    focus(o.focus);
}

// ---------------------------------------------------------------- lists

void StockInputWindow::refresh_lists() {
    const Lists lists =
        load_lists(module1().data_file_path, window_, ui::status_line_retry(Label14_));
    Combo1_->clear();
    if (!lists.outcome.ok) {
        show_outcome(lists.outcome);
        return;
    }
    for (const Choice& c : lists.products) Combo1_->addItem(c.text, c.code);
    Combo1_->setCurrentIndex(-1);
    Combo1_->clearEditText();
    if (Combo2_ && cfg_.has_supplier) {
        Combo2_->clear();
        for (const Choice& c : lists.suppliers) Combo2_->addItem(c.text, c.code);
        Combo2_->setCurrentIndex(-1);
        // chosen again by code, whatever its name now
        if (window_ != Window::Conversion && chosen_supplier_code_ != 0)
            Combo2_->setCurrentIndex(Combo2_->findData(chosen_supplier_code_));
    }
    // Each list holds its one default account, chosen.
    for (const auto& [code, account] : lists.accounts) {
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

void StockInputWindow::product_enter() {
    const qint64 product = chosen_product();
    if (product != 0)
        if (const auto rack = product_rack(module1().data_file_path, product))
            rack_->setText(*rack);
    (import_copy_mode_ == -1 ? static_cast<QWidget*>(Text15_) : Text1_)->setFocus();
}

// ---------------------------------------------------------------- ADD

void StockInputWindow::press_add() {
    if (waiting_np_ || !cfg_.has_add) return;
    const Settings settings = session_settings();
    const Ask ask = [](const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; };
    const QString file = module1().data_file_path;
    // The N.P. choice is made on the panel, with the rest of the window held.
    const ChooseNp choose = [this](const std::vector<NpBatch>& b) { return wait_for_np_choice(b); };
    const EntryLine line = entry_line();
    const AddResult r = purchases::press_add(file, window_, doc_, line, settings, ask, choose,
                                             ui::status_line_retry(Label14_));
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        return;
    }
    after_line_added(r);
}

qint64 StockInputWindow::wait_for_np_choice(const std::vector<NpBatch>& batches) {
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
    for (QWidget* w : {static_cast<QWidget*>(Command7_), static_cast<QWidget*>(Command9_),
                       static_cast<QWidget*>(Text7_), static_cast<QWidget*>(Text8_),
                       static_cast<QWidget*>(Text9_)})
        w->show();
    g2_->setFixedHeight(px(1788));
    Picture1_->setGeometry(px(2500), height() / 4, width() - px(2500), px(1788) + 120);
    Picture1_->show();
    Picture1_->raise();
    g2_->setFocus();
    np_choice_made_ = 0;
    np_adjust_counter_ = 0;
    np_blink_count_ = 0;
    Timer1_->start(400);
    // Modal: nothing else of the window is pressed until a button is chosen.
    waiting_np_ = true;
    entry_frame_->setEnabled(false);
    if (add_) add_->setEnabled(false);
    QEventLoop loop;
    QPointer<StockInputWindow> self(this);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!self || np_choice_made_ != 0) loop.quit();
    });
    poll.start(20);
    loop.exec();
    if (!self) return 0;
    waiting_np_ = false;
    entry_frame_->setEnabled(true);
    if (add_) add_->setEnabled(true);
    return np_adjust_counter_;
}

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
    if (window_ == Window::Purchase && import_copy_mode_ == -1 && g5_ &&
        g5_->currentRow() < g5_->rowCount() - 1) {
        // The next imported line is copied into the entry line.
        const int next = g5_->currentRow() + 1;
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
    const QSignalBlocker quiet(Drive1_);
    Drive1_->clear();
    for (const platform::Drive& d : platform::mounted_drives()) Drive1_->addItem(d.label, d.root);
    Drive1_->setCurrentIndex(chosen.isValid() ? Drive1_->findData(chosen) : -1);
}

void StockInputWindow::list_drive_files(int drive) {
    const QDir folder(Drive1_->itemData(drive).toString());
    // a drive that cannot be read leaves the list as it was
    if (drive < 0 || !folder.exists() || !folder.isReadable()) return;
    File1_->clear();
    // the supplier files of the folder, whatever the letter case of their names
    const QFileInfoList files = folder.entryInfoList(
        {s("*.mdb"), s("*.db")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files) {
        auto* entry = new QListWidgetItem(f.fileName(), File1_);
        entry->setData(Qt::UserRole, f.absoluteFilePath());  // opened by its full path
    }
}

void StockInputWindow::mark_import_row(int row, bool bold) {
    if (QTableWidgetItem* it = g5_->item(row, 0)) {
        QFont f = it->font();
        f.setBold(bold);
        it->setFont(f);
    }
}

void StockInputWindow::press_get_data() {
    const QListWidgetItem* chosen = File1_->currentItem();
    ImportSource src;
    src.scratch_dir = scratch_dir(module1().program_dir);
    const QString file =
        chosen && chosen->isSelected() ? chosen->data(Qt::UserRole).toString() : QString();
    const GetDataResult r = get_data(file, src);
    if (!r.outcome.ok) {
        msg::show(r.outcome.message);
        if (file.isEmpty()) File1_->setFocus();
        return;
    }
    const SupplierBill& bill = r.bill;
    g5_->setRowCount(0);
    g6_->clearContents();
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
    import_copy_mode_ = -1;
    if (g5_->currentRow() < 0) g5_->setCurrentCell(0, 0);
    const int row = g5_->currentRow();
    mark_import_row(row, true);
    QStringList cells;
    for (int c = 0; c < g5_->columnCount(); ++c)
        cells << (g5_->item(row, c) ? g5_->item(row, c)->text() : QString());
    const CopiedLine line = copy_import_row(cells, QDate::currentDate());

    // The name is typed into the product list, which drops open near it.
    Combo1_->setFocus();
    const auto type_name = [this](const QString& name) {
        Combo1_->setCurrentIndex(-1);
        Combo1_->setEditText(name);
        if (!Combo1_->isVisible() || Combo1_->count() == 0) return;
        Combo1_->showPopup();
        const int near = Combo1_->findText(name, Qt::MatchStartsWith);
        if (near >= 0) Combo1_->view()->setCurrentIndex(Combo1_->model()->index(near, 0));
    };
    type_name(line.name.first);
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
    sale_vat_->setText(line.vat);
    tex2_->setText(line.input_date);
}

// ---------------------------------------------------------------- F12

void StockInputWindow::show_history() {
    const HistoryList h = history(module1().data_file_path, window_, chosen_product());
    if (!h.outcome.ok) {
        Picture1_->hide();
        show_outcome(h.outcome);
        return;
    }
    if (h.rows.empty()) return;
    if (h.unit_rate_heading) g2_->setHorizontalHeaderItem(7, item(text::kUnitRate));
    for (QWidget* w : {static_cast<QWidget*>(Command7_), static_cast<QWidget*>(Command9_),
                       static_cast<QWidget*>(Text7_), static_cast<QWidget*>(Text8_),
                       static_cast<QWidget*>(Text9_)})
        w->hide();
    Label3_->setText(h.caption);
    g2_->setRowCount(0);
    for (const QStringList& cells : h.rows) {
        const int r = g2_->rowCount();
        g2_->insertRow(r);
        for (int c = 0; c < cells.size() && c < g2_->columnCount(); ++c) {
            QTableWidgetItem* it = item(cells[c]);
            if (r == h.marked_row) {
                it->setBackground(kMarkedRow);
                it->setForeground(Qt::white);
            }
            g2_->setItem(r, c, it);
        }
    }
    const int tall = px(window_ == Window::Purchase ? 1950 : 2500);
    g2_->setFixedHeight(tall);
    Picture1_->setGeometry(px(2500), height() / 4, width() - px(2500), tall + 60);
    Picture1_->show();
    Picture1_->raise();
}

void StockInputWindow::unit_price_key(bool) { compute_unit_price(); }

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

void StockInputWindow::take_row_back() {
    const int r = G1_->currentIndex().isValid() ? G1_->currentIndex().row() : 0;
    const auto cell = [this, r](int c) { return grid_->cell(r, c); };
    // MODIFY rewrites this batch, wherever the grid's current row moves meanwhile
    taken_back_counter_ =
        cell(col::kMedicine).isEmpty() ? 0 : static_cast<qint64>(val(cell(col::kCounter)));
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
    auto* w = qobject_cast<QWidget*>(watched);
    const Module1& m = module1();
    if (watched == G1_->viewport()) {
        if (event->type() == QEvent::MouseMove && window_ == Window::Purchase) {
            const QModelIndex at = G1_->indexAt(static_cast<QMouseEvent*>(event)->pos());
            if (at.isValid()) show_unit_price_with_vat(at.row());
        }
        return false;
    }
    if (watched == Combo1_->view() && window_ != Window::CreditNote) {
        // Enter in the dropped list chooses the product and is the list's
        // Enter as well: the list closes and the entry line goes on (the
        // credit note's Enter only chooses).
        const auto* k = static_cast<QKeyEvent*>(event);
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
    // The editable product list reports through its own line edit too, and
    // through its drop-down where Enter there also goes on (not in the credit
    // note, whose drop-down keys only choose an entry).
    const bool product =
        watched == Combo1_ ||
        (w && (window_ == Window::CreditNote ? w == Combo1_->lineEdit()
                                             : w->parentWidget() == Combo1_));
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            // an open drop-down list keeps its keys: Esc closes only the list
            if (window_ == Window::CreditNote && w && w->window() != window()) return false;
            if (watched == G1_) return grid_key(k->key());
            if (product) {
                if (product_key(k->key())) return true;
                if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                    ui::focus_next(Combo1_);
                    return true;
                }
                // the list handles its own keys; Esc only closes its drop-down
                return k->key() == Qt::Key_Escape && !Combo1_->view()->isVisible();
            }
            if (watched == Text15_) {
                const bool minus = is_keypad_minus(k) &&
                                   (window_ == Window::Purchase || window_ == Window::CreditNote);
                if (k->key() == Qt::Key_F12 || minus) {
                    unit_price_key(minus);
                    return true;
                }
                if (refuses(KeyClass::UnsignedNumber, Text15_, k)) return true;
                if (window_ != Window::Purchase) return preview_key(k->key());
                return k->key() == Qt::Key_Escape;  // the box handles its own keys
            }
            if (watched == Combo3_ || watched == Combo4_) {
                if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
                if (watched == Combo3_)
                    load_document();
                else
                    take_over_entry();
                return true;
            }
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
            if (watched == Text10_ && is_keypad_minus(k) &&
                (window_ == Window::Purchase || window_ == Window::CreditNote))
                return true;
            if ((watched == Text2_ || watched == Text10_ || watched == Text11_) &&
                refuses(KeyClass::Number, static_cast<QLineEdit*>(watched), k))
                return true;
            if (watched == Text3_ && window_ == Window::Purchase &&
                refuses(KeyClass::Digits, Text3_, k))
                return true;
            if (watched == g2_ && Picture1_->isVisible() && k->key() != Qt::Key_Escape)
                return false;
            // Enter on a button of the credit note moves on as it does from a
            // box; Space presses the button.
            if (window_ == Window::CreditNote && qobject_cast<QAbstractButton*>(watched) &&
                (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                ui::focus_next(w);
                return true;
            }
            return preview_key(k->key());
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(event);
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
                (window_ == Window::Purchase || window_ == Window::CreditNote) &&
                val(Text2_->text()) != 0) {
                // the rate with its tax added
                const double ptr = val(Text2_->text());
                Text10_->setText(
                    format_mask(ptr + ptr * val(Text10_->text()) / 100, s("#######0.00")));
                ui::focus_next(Text10_);
                return true;
            }
            return false;
        }
        case QEvent::FocusIn: {
            if (auto* box = qobject_cast<QLineEdit*>(watched);
                box && !qobject_cast<ui::DateBox*>(watched)) {
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
            }
            if (p3_ && w && w->parentWidget() == p3_ && !uncoloured_box(w, window_).isEmpty())
                QTimer::singleShot(0, w, [w] { set_back(w, Qt::white, Qt::black); });
            if (window_ == Window::Purchase &&
                (watched == bill_no_ || watched == tex1_ || watched == tex2_ || watched == tex3_ ||
                 watched == tex4_)) {
                QTimer::singleShot(0, w, [w] { set_back(w, kBillBoxFocus, Qt::black); });
            }
            if (L1_ && (watched == tex3_ || watched == tex4_)) L1_->setText(text::kTodayHint);
            if (watched == sale_vat_ &&
                (window_ == Window::DeliveryNote || window_ == Window::OpeningStock))
                QTimer::singleShot(0, w,
                                   [w] { set_back(w, Qt::white, Qt::black); });  // no colour here
            if (watched == Text1_ && window_ == Window::Purchase && is_set(m.batch_list_on))
                Command4_->click();
            if (watched == Text15_ && Picture2_) Picture2_->show();
            if (watched == Text15_ && Label9_)
                Label9_->setText(s(" Type % of Tax . And  Press ' - '. To get Unit Price. "));
            return false;
        }
        case QEvent::FocusOut: {
            if (product) chosen_product_code_ = chosen_product();
            for (int i = 0; i < kPostingBoxes; ++i)
                if (watched == amount_boxes_[static_cast<size_t>(i)]) amount_box_left(i);
            if (window_ == Window::Purchase && (watched == Text10_ || watched == sale_vat_)) {
                // judged once the focus has settled, so the message never
                // interrupts the move itself
                auto* box = static_cast<QLineEdit*>(watched);
                QTimer::singleShot(0, box, [this, box] { vat_box_left(box); });
            }
            if (watched == Combo2_ && window_ != Window::Conversion)
                chosen_supplier_code_ =
                    Combo2_->currentIndex() < 0 ? 0 : Combo2_->currentData().toLongLong();
            if (watched == Text15_ && Picture2_) Picture2_->hide();
            if (watched == Text15_ && Label9_) Label9_->clear();
            if (watched == total_)
                total_->setText(format_mask(val(total_->text()), s("########0.00")));
            if (watched == Text10_ && window_ == Window::CreditNote)
                Text10_->setText(format_mask(val(Text10_->text()), s("#########0.00")));
            if (watched == sale_vat_ &&
                (window_ == Window::Purchase || window_ == Window::OpeningStock))
                sale_vat_->setText(format_mask(val(sale_vat_->text()), s("#########0.00")));
            if (window_ == Window::Conversion &&
                (watched == Text2_ || watched == Text10_ || watched == Text11_ ||
                 watched == Text13_ || watched == Text15_ || watched == sale_vat_)) {
                auto* box = static_cast<QLineEdit*>(watched);
                box->setText(format_mask(val(box->text()), s("######0.00")));
            }
            return false;
        }
        default:
            return false;
    }
}

void StockInputWindow::closeEvent(QCloseEvent* event) {
    if (waiting_np_) {
        event->ignore();
        return;
    }
    G1_->setCurrentIndex(grid_->index(0, 0));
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
    if (freed.has_message()) msg::show(freed.message);
    doc_.locked.clear();
    event->accept();
}

// ---------------------------------------------------------------- accounts section

void StockInputWindow::build_accounts_section() {
    p3_ = new QFrame(this);
    p3_->setObjectName(s("p3"));
    p3_->setFrameShape(QFrame::Box);
    p3_->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(p3_);
    outer->addWidget(new QLabel(s("Accounts ( &6 )"), p3_));
    auto* a = new QGridLayout;
    outer->addLayout(a);
    const auto& boxes = posting_boxes();
    int row = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PostingBox& b = boxes[i];
        // The conversion window keeps the other charges' list empty.
        if (b.list) {
            account_lists_[i] = ui::make_list(p3_, QLatin1String(b.list), false);
            a->addWidget(account_lists_[i], row, 0);
        } else {
            a->addWidget(
                new QLabel(b.account == masters::acct_vat_purchases_4pct ? s("VAT 4 % Purchases")
                                                                         : s("INPUT VAT 4 % "),
                           p3_),
                row, 0);
        }
        amount_boxes_[i] = ui::make_box(p3_, QLatin1String(b.box), 0);
        amount_boxes_[i]->setAlignment(Qt::AlignRight);
        // The conversion posts no other charges: the box only shows what counted.
        if (window_ == Window::Conversion && b.account == masters::acct_purchase_other_charges)
            amount_boxes_[i]->setReadOnly(true);
        a->addWidget(amount_boxes_[i], row, 1);
        ++row;
    }
    const auto labelled = [&](const QString& label, QWidget* w) {
        a->addWidget(new QLabel(label, p3_), row, 0);
        a->addWidget(w, row, 1);
        ++row;
    };
    Text28_ = ui::make_box(p3_, s("Text28"), 0);
    labelled(s("MRP TOTAL FOR 5% "), Text28_);
    Text31_ = ui::make_box(p3_, s("Text31"), 0);
    labelled(s("MRP TOTAL FOR 4% "), Text31_);
    Text25_ = ui::make_box(p3_, s("Text25"), 0);
    Text25_->setAlignment(Qt::AlignRight);
    labelled(s("A/c Value"), Text25_);
    tex4_ = ui::make_date_box(p3_, s("tex4"));
    labelled(s("V. Dt"), tex4_);
    tex3_ = ui::make_date_box(p3_, s("tex3"));
    labelled(s("Due Date"), tex3_);
    if (window_ == Window::Conversion) {
        // The conversion's voucher and due dates have no keys of their own:
        // the whole date is selected on entry and stays put when completed.
        for (ui::DateBox* d : {tex4_, tex3_}) {
            d->set_moves_on(false);
            d->set_caret_step(false);
            ui::select_all_on_focus(d);
        }
    }
    if (window_ == Window::Purchase) {
        L1_ = new QLabel(p3_);
        L1_->setObjectName(s("L1"));
        ui::fit_to_text(L1_, text::kTodayHint);
        a->addWidget(L1_, a->rowCount(), 0, 1, -1);
    }
    Text26_ = ui::make_box(p3_, s("Text26"), 0);
    labelled(s("LR. No."), Text26_);
    Text1000_ = ui::make_box(p3_, s("Text1000"), 0);
    labelled(s("Narration"), Text1000_);
    p3_->hide();
}

void StockInputWindow::build_summary_pane() {
    P4_ = new QFrame(this);
    P4_->setObjectName(s("P4"));
    P4_->setFrameShape(QFrame::Box);
    P4_->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(P4_);
    g4_ = new QTableWidget(kSummaryRows, kSummaryColumns, P4_);
    g4_->setObjectName(s("g4"));
    g4_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g4_->horizontalHeader()->hide();
    g4_->verticalHeader()->hide();
    const int widths[kSummaryColumns] = {1500, 1200, 1200, 1500, 1000, 0};
    for (int c = 0; c < kSummaryColumns; ++c) {
        if (widths[c] == 0)
            g4_->setColumnHidden(c, true);
        else
            g4_->setColumnWidth(c, px(widths[c]));
    }
    v->addWidget(g4_);
    other_rates_ = new QLabel(P4_);
    other_rates_->setObjectName(s("Label23"));
    v->addWidget(other_rates_);
    if (window_ == Window::Purchase) {
        auto* copy = ui::make_button(P4_, s("Label21"), text::kCopyToAccounts);
        copy->setFlat(true);
        connect(copy, &QPushButton::clicked, this, &StockInputWindow::copy_to_accounts);
        v->addWidget(copy);
    }
    P4_->hide();
}

void StockInputWindow::press_summary() {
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
            g4_->setItem(r, c, it);
        }
    }
    other_rates_->setText(sum.other_rates_note());
    other_rates_->setVisible(sum.other_rate_lines > 0);
    if (p3_) p3_->hide();
    P4_->setGeometry(width() - px(6800) - 8, height() / 4, px(6800), px(3400));
    P4_->setVisible(!P4_->isVisible());
    P4_->raise();
}

void StockInputWindow::on_mrp_clicked() {
    if (window_ == Window::Purchase && p5_ && p5_->isVisible()) return;
    press_summary();
    P4_->setGeometry(width() - px(6800) - 8, height() / 4, px(6800), px(3400));
    P4_->show();
}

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

void StockInputWindow::copy_to_accounts() {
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

void StockInputWindow::press_accounts() {
    if (!p3_) return;
    const int wide = px(window_ == Window::Purchase ? 8500 : 8550);
    if (window_ == Window::Purchase && P4_) P4_->hide();
    p3_->setGeometry(width() - wide - 8, height() / 6, wide, height() * 2 / 3);
    p3_->setVisible(!p3_->isVisible());
    if (window_ == Window::Purchase) p3_->raise();
    if (p3_->isVisible()) amount_boxes_[0]->setFocus();
}

void StockInputWindow::amount_box_left(int box) {
    QLineEdit* b = amount_boxes_[static_cast<size_t>(box)];
    if (!money_box_value(b->text())) {
        // judged once the focus has settled, as the VAT boxes are
        QTimer::singleShot(0, b, [this, b] { amount_box_refused(b); });
        return;
    }
    const QString mask = leaving_mask(window_, box);
    if (const auto amount = money_box_value(b->text()); amount && !mask.isEmpty())
        b->setText(format_mask(*amount, mask));
    if (leaving_recomputes_net(window_, box)) Text25_->setText(net_amount_text(accounts_section()));
}

void StockInputWindow::amount_box_refused(QLineEdit* box) {
    if (!isActiveWindow() || money_box_value(box->text())) return;
    msg::show(text::kInvalidData, msg::kProduct, msg::Buttons::Ok, msg::Icon::Critical);
    box->setFocus();
    box->selectAll();
}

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
    if (o.focus == Field::VoucherDate || o.focus == Field::DueDate ||
        o.focus == Field::AmountBox) {
        p3_->hide();
        press_accounts();
    }
    show_outcome(o);
}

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
    Command8_->setEnabled(true);
    show_outcome(r.outcome);
}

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
    int row = -1;
    for (int r = 0; taken_back_counter_ != 0 && r < grid_->rowCount(); ++r)
        if (static_cast<qint64>(val(grid_->cell(r, col::kCounter))) == taken_back_counter_) row = r;
    const Ask ask = [](const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; };
    const ModifyResult res = modify_line(module1().data_file_path, window_, doc_, entry_line(),
                                         row < 0 ? 0 : taken_back_counter_,
                                         row < 0 ? QStringList() : grid_->row_cells(row),
                                         session_settings(), ask, ui::status_line_retry(Label14_));
    if (!res.outcome.ok) {
        show_outcome(res.outcome);
        return;
    }
    taken_back_counter_ = 0;
    grid_->set_row(row, res.cells);
    G1_->setCurrentIndex(grid_->index(row, 0));
    if (window_ == Window::Purchase || window_ == Window::Conversion) Label13_->setText(res.margin);
    Combo1_->setCurrentIndex(-1);
    Combo1_->clearEditText();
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

void StockInputWindow::append_rows(const std::vector<QStringList>& rows) {
    for (const QStringList& cells : rows) {
        const int row = grid_->place_line();
        grid_->set_row(row, cells);
        G1_->setCurrentIndex(grid_->index(row, 0));
    }
}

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
    if (list.outcome.ok && list.items.empty()) Combo3_->setEnabled(false);
    if (!list.items.empty()) {
        Combo3_->setEnabled(true);
        Combo3_->clear();
        for (const Choice& c : list.items) Combo3_->addItem(c.text, c.code);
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
        Combo3_->removeItem(index);
        Combo3_->setCurrentIndex(-1);
    } else {
        bill_no_->setText(n.note_no);
        tex1_->set_date(n.note_dt);
        tex2_->set_date(n.input_dt);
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
    const qint64 serial = doc_.entry_srno;
    doc_ = b.doc;
    doc_.entry_srno = serial;
    bill_no_->setText(b.bill_no);
    tex1_->set_date(b.bill_dt);
    for (size_t i = 0; i < amount_boxes_.size(); ++i)
        if (b.amounts[i]) amount_boxes_[i]->setText(*b.amounts[i]);
    remember_rows(b.remembered);
    if (b.due_dt) tex3_->set_date(*b.due_dt);
    if (b.voucher_dt) tex4_->set_date(*b.voucher_dt);
    if (b.narration) Text1000_->setText(*b.narration);
    if (b.mrp_total_5) Text28_->setText(*b.mrp_total_5);
    if (b.mrp_total_4) Text31_->setText(*b.mrp_total_4);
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

// ---------------------------------------------------------------- N.P. batches, unsaved entries

void StockInputWindow::toggle_np_list() {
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
    Combo4_->setCurrentIndex(-1);
    show_outcome(l.outcome);
}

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
    Combo4_->removeItem(chosen);
    Combo4_->setCurrentIndex(-1);
    show_outcome(t.outcome);
}

void StockInputWindow::press_print() {
    const AskAnswer ask = [](const msg::Message& m) { return msg::show(m); };
    Crpt1_.retry = ui::status_line_retry(Label14_);
    const Outcome o =
        print_bill(Crpt1_, last_registered_, Combo2_->currentIndex() >= 0, module1().data_file_path,
                   module1().program_dir, ask, ui::status_line_retry(Label14_));
    show_outcome(o);
}

}  // namespace qb::purchases

namespace {
void open_stock_window(qb::purchases::Window w, QWidget* main) {
    // Every window but the conversion fills the document area.
    qb::ui::show_in_main(new qb::purchases::StockInputWindow(w), main,
                         w != qb::purchases::Window::Conversion);
}
}  // namespace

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
