// Building the stock-input window: the banner, the supplier frame, the entry
// line, the buttons, the grid, the foot, the panels and the accounts section.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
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
#include <algorithm>

#include "core/module1.h"
#include "core/platform/drives.h"
#include "core/text_rules.h"
#include "masters/ledger_codes.h"
#include "purchases/note_register.h"
#include "purchases/purchases_text.h"
#include "purchases/supplier_bill.h"
#include "purchases/ui/frmshort_sup.h"
#include "purchases/ui/stock_input_kit.h"
#include "purchases/ui/stock_input_window.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"

namespace qb::purchases {

using namespace input_kit;

// ---------------------------------------------------------------- building

void StockInputWindow::build() {
    // The order of the steps matters. build_panels tests Command10_ and connects Command15_, both
    // made by build_buttons, and set_starting_values writes to boxes made by the header, the entry
    // line and the panels, so it comes after them.
    auto* outer = new QVBoxLayout(this);
    Label16_ = new QLabel(cfg_.banner, this);
    Label16_->setObjectName(s("Label16"));
    Label16_->setAlignment(Qt::AlignCenter);
    outer->addWidget(Label16_);

    build_header(outer);

    // The entry line gets a widget of its own, which is the parent of its visible boxes and
    // labels.
    entry_frame_ = new QWidget(this);
    auto* grid = new QGridLayout(entry_frame_);
    grid->setContentsMargins(0, 0, 0, 0);
    build_entry_line(grid);
    outer->addWidget(entry_frame_);

    build_buttons(outer);
    // build_grid creates the table but puts it in no layout. It is placed here with stretch 1, so
    // it takes the spare height between the buttons and the foot.
    build_grid();
    outer->addWidget(G1_, 1);
    build_foot(outer);
    build_panels();
    set_starting_values();

    // Created after the child widgets, because the loop below covers just those that exist at that
    // moment. A widget added to the window later needs its own installEventFilter call.
    auto* conventions = new ui::EntryConventions(this, nullptr);
    conventions->set_focus_colours(kStockFocus, Qt::black);
    // This window's own keys come before the conventions' (installed last, called first).
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    // Mouse events on a table go to its viewport, not to the view itself, so the filter has to sit
    // there.
    G1_->viewport()->installEventFilter(this);
    // Without tracking, Qt sends mouse moves only while a button is held down.
    G1_->viewport()->setMouseTracking(true);
    // The drop-down list of a combo box is a separate widget that gets its own keys while open, so
    // filtering the combo alone would miss them.
    Combo1_->view()->installEventFilter(this);
}

// Creates the button row, with captions, object names and extra buttons chosen by window. Several
// members are set only for some windows: add_ needs cfg_.has_add, Command11_ and Command15_ belong
// to the purchase, and Command14_ to the purchase and the conversion. Code shared by the windows
// must allow for that.
void StockInputWindow::build_buttons(QVBoxLayout* outer) {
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
    // The object name differs by window because the purchase already uses Command11 for its print
    // button and so calls this one Command6. The conversion calls it Command1.
    summary_ =
        ui::make_button(this,
                        window_ == Window::Purchase
                            ? s("Command6")
                            : (window_ == Window::Conversion ? s("Command1") : s("Command11")),
                        s("Summar&y"));
    // Opening stock gets no summary pane from build_panels, so the button has nothing to open
    // there.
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
    // The click is connected in build_panels, once the import panel it opens has been made.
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
    // Same member and same slot as the button in the supplier frame, with a caption of its own.
    if (window_ == Window::OpeningStock) {
        Command8_ = ui::make_button(this, s("Command8"), s("Modify ( &5 )"));
        connect(Command8_, &QPushButton::clicked, this, &StockInputWindow::press_previous);
        buttons->addWidget(Command8_);
    }
    // The conversion leaves Command10_, Combo4_ and Command12_ unmade. build_panels tests
    // Command10_ to decide whether the G3_ table is needed.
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
    // Reaches the buttons that exist by now, which are those of this row and of the supplier frame
    // built before it. The panels' buttons are made afterwards and are not included.
    for (QPushButton* b : findChildren<QPushButton*>()) ui::enter_presses(b);
}

void StockInputWindow::build_foot(QVBoxLayout* outer) {
    auto* foot = new QHBoxLayout;
    // the entry number, the margin and the unit price with VAT, each in a box
    // of its own so that they never read as one figure
    const auto value = [this, foot](const char* name, const QString& widest) {
        // The box is sized from a sample of the widest text, so it keeps its width while the
        // figures change. The sample itself is not put in the box here.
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
    // only the purchase works out a margin (and a conversion when a line is
    // changed) and a unit price with VAT on sale; elsewhere the boxes would
    // stay empty
    Label13_->setVisible(window_ == Window::Purchase || window_ == Window::Conversion);
    // The label is hidden rather than left out, so Label18_ can be written to in any window
    // without a null check. The same goes for Label13_ above.
    Label18_->setVisible(window_ == Window::Purchase);
    foot->addStretch();
    foot->addWidget(
        new QLabel(window_ == Window::OpeningStock ? s("Stk Value") : s("Total"), this));
    total_ = ui::make_box(this, s("Text14(6)"), 12);
    total_->setReadOnly(true);
    foot->addWidget(total_);
    Text4_ = ui::make_box(this, s("Text4"), 0);
    // Read-only and without focus, since this box just mirrors total_ in a fixed two-decimal form.
    Text4_->setReadOnly(true);
    Text4_->setFocusPolicy(Qt::NoFocus);
    foot->addWidget(Text4_);
    outer->addLayout(foot);
    // textChanged also fires when code sets the text, which is needed here because total_ is
    // read-only and nobody types in it. A total of 1234.5 shows as 1234.50.
    connect(total_, &QLineEdit::textChanged, this,
            [this](const QString& t) { Text4_->setText(format_mask(val(t), s("#######0.00"))); });
}

// The VAT box's tab stop, the rate caption and the dates each window starts with.
void StockInputWindow::set_starting_values() {
    const Module1& m = module1();
    const bool credit = window_ == Window::CreditNote;
    // Tab then passes over the VAT box, though a mouse click still reaches it. In the purchase the
    // same setting also stops the copying from Text10_ in link_entry_boxes.
    if (is_set(m.no_tax_on) && (window_ == Window::Purchase || window_ == Window::OpeningStock))
        set_box_tab_stop(sale_vat_, false);
    // In tax mode 3 the caption keeps the text given by build_entry_line.
    if (m.tax_mode != 3) rate_label_->setText(credit ? s("VAT") : s("VAT %"));
    const QDate today = QDate::currentDate();
    // Each case touches just the date boxes its window has. tex3_ and tex4_ come from the accounts
    // section, so they exist for the purchase and the conversion alone, and tex2_ is not made for
    // the conversion or the credit note. Setting a box in the wrong case would use a pointer that
    // was never filled.
    switch (window_) {
        case Window::Purchase:
            tex3_->set_date(today);
            tex4_->set_date(today);
            // build_entry_line leaves the tax type unchosen; the purchase alone starts with the
            // first one.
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
}

// Builds the supplier frame and the bill type box as one row. A window without a supplier returns
// at once, so Combo2_, bill_no_, tex1_, Combo3_ and chk1_ are not made for it.
void StockInputWindow::build_header(QVBoxLayout* outer) {
    // the supplier frame
    if (!cfg_.has_supplier) return;
    auto* sup = new QHBoxLayout;
    Combo2_ = ui::make_list(this, s("Combo2"), true);
    bill_no_ = ui::make_box(this, s("Text5"), window_ == Window::Purchase ? 15 : 0);
    tex1_ = ui::make_date_box(this, s("tex1"));
    Combo3_ = ui::make_list(this, s("Combo3"), false);
    // Both windows with and without the drop-down behaviour share this call; the condition holds
    // for the conversion alone.
    ui::drop_open_on_focus(Combo3_, [this] { return window_ == Window::Conversion; });
    Command8_ = ui::make_button(this, s("Command8"),
                                window_ == Window::Purchase       ? s("Get Pre Bills ( &5 )")
                                : window_ == Window::DeliveryNote ? s("Get  Pre Notes ( &5 )")
                                                                  : s("Get D. Notes ( &5 )"));
    connect(Command8_, &QPushButton::clicked, this, &StockInputWindow::press_previous);
    // The buddy makes Alt+2 jump to the supplier list, so the list has to exist before its label.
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
    // toggled fires when code changes the box as well as on a click, so on_mrp_clicked also runs
    // when the state is set by the program.
    connect(chk1_, &QCheckBox::toggled, this, &StockInputWindow::on_mrp_clicked);
    (new QHBoxLayout(bill_type))->addWidget(chk1_);
    sup->addWidget(bill_type);
    outer->addLayout(sup);
}

// Lays out the boxes of one stock line. The local column counter numbers the fields in order of
// creation, and put turns that number into a grid place, so a window that leaves a field out
// closes the gap by itself. Adding a box in the middle shifts the later ones and also changes the
// tab order.
void StockInputWindow::build_entry_line(QGridLayout* lay) {
    const bool opening = window_ == Window::OpeningStock;
    const bool credit = window_ == Window::CreditNote;
    int column = 0;
    // The line runs over two rows, its boxes wide enough for what they hold:
    // in one row it would be wider than the screen. The tab order stays the
    // order in which the boxes are made.
    constexpr int kFirstRow = 9;
    // Labels go in grid rows 0 and 2, with the boxes directly below in rows 1 and 3. Field 4 has
    // its label at row 0, column 4; field 10 has its label at row 2, column 1, and its box at row
    // 3, column 1.
    const auto row_of = [](int c) { return c < kFirstRow ? 0 : 2; };
    const auto column_of = [](int c) { return c < kFirstRow ? c : c - kFirstRow; };
    const auto put = [&](const QString& label, QWidget* w, int stretch = 1) {
        auto* l = new QLabel(label, entry_frame_);
        l->setBuddy(w);
        lay->addWidget(l, row_of(column), column_of(column));
        lay->addWidget(w, row_of(column) + 1, column_of(column));
        // The second line shares its grid columns with the first. Stretch is taken from the first
        // line alone, or the tenth field would overwrite the wide setting of the product column.
        if (column < kFirstRow) lay->setColumnStretch(column, stretch);
        ++column;
        return l;
    };
    Combo1_ = ui::make_list(entry_frame_, s("Combo1"), true);
    Combo1_->setMinimumWidth(px(3000));
    ui::drop_open_on_focus(Combo1_);
    put(s("Product"), Combo1_, 4);
    // Where the rack box is missing the later fields move up by one: Batch is field 2 in the
    // purchase and field 1 in the conversion.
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
    // The label is kept because the credit note hides it along with its box further down.
    QLabel* free_label = put(s("F.Qty"), MaskEdBox3_);
    Text2_ = ui::make_box(entry_frame_, s("Text2"), 0);
    put(credit ? s("Rate") : s("P T R"), Text2_);
    Text10_ = ui::make_box(entry_frame_, s("Text10"), 0);
    // Kept as a member because set_starting_values changes this caption according to the tax mode.
    rate_label_ = put(s("Rate"), Text10_);
    rate_label_->setObjectName(s("Label10"));
    Text11_ = ui::make_box(entry_frame_, s("Text11"), 0);
    put(s("M.R.P."), Text11_);
    // Stays null in the conversion, which has no short supply box. It is used below for the credit
    // note only, where the label has been made.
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
    // Both widgets are made even though the credit note never shows them. link_entry_boxes writes
    // to sale_vat_ in this window too: a 5 typed in Text10_ is copied there as the rate of the
    // sale.
    if (credit) {
        // One VAT % serves the line and the sale; there are no tax types.
        sale_vat_ = new QLineEdit(this);
        sale_vat_->hide();
        Combo14_ = new QComboBox(this);
        Combo14_->hide();
    } else {
        // The VAT box goes by the object name Text12 in the delivery note and opening stock, and
        // Text17 in the purchase and conversion.
        const bool text12 = window_ == Window::DeliveryNote || opening;
        sale_vat_ = ui::make_box(entry_frame_, text12 ? s("Text12") : s("Text17"), text12 ? 0 : 50);
        put(s("Vat Rate"), sale_vat_);
        Combo14_ = ui::make_list(entry_frame_, s("Combo14"), false);
        Combo14_->addItems(text::kTaxType1);
        // Qt selects the first item when an empty combo box is filled. Going back to -1 leaves the
        // tax type unchosen; the same is done for the two lists below.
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
        // The check box carries its own caption, so it is placed without put and leaves the label
        // row above it empty. In opening stock it is field 15, which falls at row 3, column 6.
        lay->addWidget(Check1_, row_of(column) + 1, column_of(column));
        ++column;
        // Skipping takes the P T R, rate and discount boxes out of the tab order without disabling
        // them, so a click still allows an entry. Clearing the box restores the tab stops.
        connect(Check1_, &QCheckBox::toggled, this, [this](bool skip) {
            for (QWidget* b : {static_cast<QWidget*>(Text2_), static_cast<QWidget*>(Text10_),
                               static_cast<QWidget*>(Text13_)})
                set_box_tab_stop(b, !skip);
        });
        Label9_ = new QLabel(entry_frame_);
        Label9_->setObjectName(s("Label9"));
        // Row 4 lies below both lines of boxes, and the label spans the nine columns.
        lay->addWidget(Label9_, 4, 0, 1, kFirstRow);
    }

    // Called last because the connections need both ends to exist: sale_vat_ and Text15_ are made
    // after the boxes they are linked with.
    link_entry_boxes();
}

// What one entry box passes on to another as it is typed in, and the U Price
// notice of the purchase.
void StockInputWindow::link_entry_boxes() {
    // The VAT boxes copy one into the other.
    if (window_ == Window::OpeningStock) {
        // Opening stock copies the other way round from the remaining windows: the VAT rate on
        // sale fills the purchase rate, and the U Price fills P T R. In each window a pair is
        // linked in one direction only, so a change cannot bounce back.
        connect(sale_vat_, &QLineEdit::textChanged, Text10_, &QLineEdit::setText);
        connect(Text15_, &QLineEdit::textChanged, Text2_, &QLineEdit::setText);
    } else {
        // The copied rate can be changed by hand in sale_vat_ without touching Text10_, but the
        // next change in Text10_ overwrites it. The setting is read at each change, not once when
        // the window is built.
        connect(Text10_, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (window_ == Window::Purchase && is_set(module1().no_tax_on)) return;
            sale_vat_->setText(t);
        });
    }
    if (window_ == Window::Purchase) {
        connect(Text15_, &QLineEdit::textChanged, this, [this] { show_unit_price_with_vat(); });
        // The notice is in no layout, so it takes no room in the window and has to be placed and
        // shown by code.
        Picture2_ = new QFrame(this);
        Picture2_->setObjectName(s("Picture2"));
        auto* l = new QHBoxLayout(Picture2_);
        l->addWidget(new QLabel(s(" PRESS F12"), Picture2_));
        Picture2_->hide();
    }
}

// Creates the table and its model. Both are children of the window; setModel does not take
// ownership, so the model's parent is what gets it deleted.
void StockInputWindow::build_grid() {
    grid_ = new StockGrid(window_, this);
    G1_ = new QTableView(this);
    G1_->setObjectName(s("G1"));
    // The model must be set before the widths are applied, because a view without a model has no
    // columns to hide or size.
    G1_->setModel(grid_);
    G1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    G1_->verticalHeader()->hide();
    const std::vector<int> widths = grid_widths(window_);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        // A width of 0 hides the column, a positive one is converted to pixels, and a negative one
        // leaves the default width. A hidden column still holds its data in the model.
        if (widths[static_cast<size_t>(c)] == 0)
            G1_->setColumnHidden(c, true);
        else if (widths[static_cast<size_t>(c)] > 0)
            G1_->setColumnWidth(c, px(widths[static_cast<size_t>(c)]));
    }
    ui::fit_columns(G1_);
}

// Builds the frames that lie over the window instead of in its layout. They are made once and
// hidden, then shown when needed. Which of them exist depends on the window, so shared code must
// not count on p3_, P4_, p5_ or G3_.
void StockInputWindow::build_panels() {
    // The pop-up panel: N.P. batches during ADD, or the product's earlier inputs.
    Picture1_ = new QFrame(this);
    Picture1_->setObjectName(s("Picture1"));
    Picture1_->setFrameShape(QFrame::Box);
    // A child widget normally lets its parent's background show through. Filling it keeps the
    // panel readable on top of the grid.
    Picture1_->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(Picture1_);
    Label3_ = new QLabel(Picture1_);
    Label3_->setObjectName(s("Label3"));
    v->addWidget(Label3_);
    g2_ = new QTableWidget(0, 0, Picture1_);
    g2_->setObjectName(s("g2"));
    g2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g2_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The headings differ by window and set the column count, so the labels and the columns cannot
    // get out of step.
    const QStringList headings = history_headings(window_);
    g2_->setColumnCount(static_cast<int>(headings.size()));
    g2_->setHorizontalHeaderLabels(headings);
    v->addWidget(g2_);
    auto* h = new QHBoxLayout;
    Text7_ = ui::make_box(Picture1_, s("Text7"), 10);
    Text8_ = ui::make_box(Picture1_, s("Text8"), 10);
    Text9_ = ui::make_box(Picture1_, s("Text9"), 0);
    // These three boxes only display a batch, its expiry and its quantity; nothing can be typed in
    // them.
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
    // A child widget appears together with its window unless it has been hidden explicitly, so the
    // panels end their building with hide().
    Picture1_->hide();
    // Both buttons lead to np_choose: true adjusts the batch in this entry, false cancels the
    // adjustment.
    connect(Command7_, &QPushButton::clicked, this, [this] { np_choose(true); });
    connect(Command9_, &QPushButton::clicked, this, [this] { np_choose(false); });
    connect(g2_, &QTableWidget::cellClicked, this, [this](int row, int) { g2_clicked(row); });
    // Command10_ is set by build_buttons in the windows other than the conversion, so G3_ exists
    // in exactly those.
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
    // The timer is connected here but not started, so blink does not run until a start call is
    // made.
    connect(Timer1_, &QTimer::timeout, this, &StockInputWindow::blink);

    // The accounts section and the summary pane hold the purchase's money side.
    if (window_ == Window::Purchase || window_ == Window::Conversion) build_accounts_section();
    // Leaves the pane to the purchase, the delivery note and the conversion. This matches
    // build_buttons, which disables the summary button for opening stock and hides it for the
    // credit note.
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
        // The two tables span rows 0 and 1, beside the drive list and the file list, and the three
        // buttons share row 2 below them.
        l->addWidget(g5_, 0, 1, 2, 1);
        l->addWidget(g6_, 0, 2, 2, 1);
        l->addWidget(get, 2, 0);
        l->addWidget(Command17_, 2, 1);
        l->addWidget(close, 2, 2);
        p5_->hide();
        // Choosing another drive lists its files. The signal also fires when code changes the
        // current drive, as can happen while list_drives refills the list.
        connect(Drive1_, &QComboBox::currentIndexChanged, this,
                &StockInputWindow::list_drive_files);
        connect(Command15_, &QPushButton::clicked, this, [this] {
            // The drives are read again at each opening, so one plugged in since the last time can
            // be offered.
            list_drives();
            // Worked out from the window's present size, so the panel fits after a resize. In a
            // window 900 high it starts at 300 and is 450 high, over the full width.
            p5_->setGeometry(0, height() / 3, width(), height() / 2);
            p5_->show();
            // Raised above its siblings, or widgets higher in the stacking order could cover it.
            p5_->raise();
            Drive1_->setFocus();
        });
        connect(get, &QPushButton::clicked, this, &StockInputWindow::press_get_data);
        connect(Command17_, &QPushButton::clicked, this, &StockInputWindow::press_copy);
        connect(close, &QPushButton::clicked, this, [this] {
            p5_->hide();
            // Closing the panel also ends the copy mode, so it does not carry over to the next
            // opening.
            import_copy_mode_ = 0;
        });
    }
}

// ClickFocus takes the box out of the tab order but still lets the mouse reach it, while
// StrongFocus allows both. A null box is ignored, so callers may pass one their window does not
// have.
void StockInputWindow::set_box_tab_stop(QWidget* box, bool on) {
    if (box) box->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---------------------------------------------------------------- accounts section

void StockInputWindow::build_accounts_section() {
    // Fills one grid from top to bottom: first a row for each posting box, then the fixed fields.
    // The row counter runs on from the loop into labelled, which is why the lambda takes it by
    // reference.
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
    // The index i ties a posting box to its account list and its amount box, so account_lists_ and
    // amount_boxes_ must keep the order of posting_boxes(). An entry without a list leaves its
    // place in account_lists_ unset.
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PostingBox& b = boxes[i];
        // The conversion window keeps the other charges' list empty.
        if (b.list) {
            account_lists_[i] = ui::make_list(p3_, QLatin1String(b.list), false);
            a->addWidget(account_lists_[i], row, 0);
        } else {
            // An entry without a list posts to a fixed account, named by a label instead. Just two
            // captions are known here, so a further fixed account would be shown as input VAT
            // until it gets a case of its own.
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
    // Adds a caption and its box as the next row and moves the counter on, so the order of the
    // calls is the order on screen.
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
    // Made here and not in the entry line, so the window's starting dates can be set only after
    // the panels are built.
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

// Builds the table of the summary with a line for other rates below it. The table has no headers,
// so any captions have to stand in its cells.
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
    // The last column has width 0 and is hidden, though its cells can still hold data. If
    // kSummaryColumns grows without a new entry here, the missing width becomes 0 and the added
    // column is hidden too.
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
    // Copying the summary into the accounts section is offered in the purchase alone, although the
    // conversion has both panels.
    if (window_ == Window::Purchase) {
        auto* copy = ui::make_button(P4_, s("Label21"), text::kCopyToAccounts);
        copy->setFlat(true);
        connect(copy, &QPushButton::clicked, this, &StockInputWindow::copy_to_accounts);
        v->addWidget(copy);
    }
    P4_->hide();
}

}  // namespace qb::purchases
