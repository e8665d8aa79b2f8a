/*
 * Builds and runs one entry window that serves eight kinds of voucher, with a VoucherKind
 * supplying captions, visible fields and rules. The boxes hold only the line being typed:
 * read_inputs() gathers them, free functions such as add_line() and save_voucher() work on state_,
 * and write_inputs() and show_state() bring the result back to the screen. The line grid views
 * state_.lines directly. Accounts count only through credit_pick_ and debit_pick_, which must be
 * kept in step with their combo boxes. An event filter handles the window's keys, and
 * registrations at the end tie window names to kinds.
 */
#include "vouchers/ui/VoucherWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

#include "core/messages.h"
#include "core/text_rules.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"
#include "vouchers/ui/open_once.h"
#include "vouchers/voucher_print.h"
#include "vouchers/vouchers_text.h"

namespace qb::vouchers {

namespace {

namespace t = text;

constexpr int kTwips = 15;  // twips per pixel
// One count for the whole process, shared by all open voucher windows. It goes up with each call
// of beep() and nothing here sets it back, so a caller of beeps() has to compare two readings.
int beep_count = 0;

bool is_enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

void colour_button(QPushButton* b, const QColor& c) {
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(c.name()));
}

QLabel* make_label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Off still allows ClickFocus, so the widget leaves the Tab chain but can be clicked or focused
// from code.
void tab_stop(QWidget* w, bool on) { w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

// The item of a list that carries the code; -1 when none does.
int index_of_code(const QComboBox* list, qint64 code) {
    // The first match wins. An item without data reads as code 0, so a search for 0 would stop at
    // it.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toLongLong() == code) return i;
    return -1;
}

}  // namespace

int VoucherWindow::beeps() { return beep_count; }

void VoucherWindow::beep() {
    ++beep_count;
    QApplication::beep();
}

// build() has to run before refresh(), which fills the combo boxes that build() makes. With
// WA_DeleteOnClose an accepted close also destroys the object, so pointers to the window must not
// be kept past it.
VoucherWindow::VoucherWindow(const VoucherKind& kind, QWidget* parent)
    : QWidget(parent), kind_(kind), state_(kind) {
    setObjectName(kind.window);
    setWindowTitle(kind.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    refresh();
}

VoucherWindow::~VoucherWindow() = default;

// The order inside matters: widgets are made first, then shown or hidden by kind, then given tab
// stops, then filtered and connected. Later blocks deliberately override earlier ones, as noted
// where they do.
void VoucherWindow::build() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kind_.back);
    setPalette(pal);
    auto* root = new QVBoxLayout(this);

    // The line grid, with the open-bills grid lying over it.
    auto* grids = new QGridLayout;
    g1_ = new QTableView(this);
    g1_->setObjectName(QStringLiteral("G1"));
    // The view reads the lines held in state_, so no method here copies rows into the grid.
    g1_->setModel(&state_.lines);
    g1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    g1_->setSelectionMode(QAbstractItemView::SingleSelection);
    g1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g1_->verticalHeader()->hide();
    g1_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: silver; color: navy; }"));
    for (int c = 0; c < col::kCount; ++c) {
        const int w = line_columns().at(static_cast<size_t>(c)).width;
        // Widths are listed in twips and a negative one counts as zero. The division drops the
        // fraction: 1150 twips give 76 pixels.
        g1_->setColumnWidth(c, std::max(0, w) / kTwips);
    }
    ui::fit_columns(g1_);
    g2_ = new QTableWidget(0, 12, this);
    g2_->setObjectName(QStringLiteral("g2"));
    g2_->setHorizontalHeaderLabels(
        {QStringLiteral("Bill/Note  No"), QStringLiteral("Bill date"), QStringLiteral("Due Date"),
         QStringLiteral("Bill Amount"), QStringLiteral("Net Payable"),
         QStringLiteral("Amount Recd"), QStringLiteral("Balalnce"), QStringLiteral("Type"),
         QStringLiteral("Net Balance"), QString(), QString(), QString()});
    // Nine widths for twelve columns: the last three have no heading and get no width here. 950
    // twips become 63 pixels and 450 become 30.
    const int g2_widths[] = {1150, 950, 950, 1150, 1150, 1150, 1150, 450, 1150};
    for (int c = 0; c < 9; ++c) g2_->setColumnWidth(c, g2_widths[c] / kTwips);
    ui::fit_columns(g2_);
    g2_->setStyleSheet(
        QStringLiteral("QTableWidget { background-color: rgb(64, 64, 64); color: "
                       "white; } QHeaderView::section { background-color: silver; "
                       "color: navy; }"));
    g2_->setSelectionBehavior(QAbstractItemView::SelectRows);
    g2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The bill grid never takes the keyboard, so focus stays in the entry boxes while it covers
    // the line grid. Its selection is moved from bill_chosen() instead.
    g2_->setFocusPolicy(Qt::NoFocus);
    g2_->hide();
    // Both grids share one cell, so showing g2_ covers g1_ without shifting the layout.
    // list_bills() also raises it to be sure it lies on top.
    grids->addWidget(g1_, 0, 0);
    grids->addWidget(g2_, 0, 0);
    root->addLayout(grids, 1);

    // Number, date and total.
    auto* number = new QHBoxLayout;
    label9_ = make_label(this, "Label9", kind_.number_caption);
    label10_ = make_label(this, "Label10", QString());
    command9_ = ui::make_button(this, QStringLiteral("Command9"), t::kDateButton);
    meb1_ = ui::make_date_box(this, QStringLiteral("meb1"));
    auto* total_caption = make_label(this, "", kind_.total_caption);
    total_caption->setObjectName(kind_.total_label);
    label3_ = make_label(this, "Label3", QString());
    for (QLabel* l : {label10_, label3_}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    number->addWidget(label9_);
    number->addWidget(label10_);
    number->addWidget(command9_);
    number->addWidget(meb1_);
    number->addStretch();
    number->addWidget(total_caption);
    number->addWidget(label3_);
    root->addLayout(number);

    // The entry frame and the button frame.
    auto* lower = new QHBoxLayout;
    auto* entry = new QFrame(this);
    entry->setObjectName(QStringLiteral("Frame1"));
    auto* e = new QGridLayout(entry);
    combo2_ = ui::make_list(entry, QStringLiteral("Combo2"), true, t::kHintCredit);
    combo3_ = ui::make_list(entry, QStringLiteral("Combo3"), true, kind_.debit_hint);
    command1_ =
        ui::make_button(entry, QStringLiteral("Command1"), t::kAdjBillNo, kind_.bill_button_hint);
    // A bill entry's bill number is a free box whose list stays empty.
    combo1_ = ui::make_list(entry, QStringLiteral("Combo1"), kind_.bill_entry, kind_.bill_hint);
    text1_ = ui::make_box(entry, QStringLiteral("Text1"), 0, kind_.amount_hint);
    text2_ = ui::make_box(entry, QStringLiteral("Text2"), 0, kind_.cheque_no_hint);
    meb2_ = ui::make_date_box(entry, QStringLiteral("meb2"));
    check1_ = new QCheckBox(t::kPostDated, entry);
    check1_->setObjectName(QStringLiteral("Check1"));
    meb3_ = ui::make_date_box(entry, QStringLiteral("meb3"));
    text3_ = ui::make_box(entry, QStringLiteral("Text3"), 0, t::kHintNarration);
    label6_ = make_label(entry, "Label6", t::kChequeDate);
    label8_ = make_label(entry, "Label8", t::kClearingDate);
    e->addWidget(make_label(entry, "Label1", t::kCreditAccount), 0, 0);
    e->addWidget(combo2_, 0, 1, 1, 3);
    e->addWidget(make_label(entry, "Label2", t::kDebitAccount), 1, 0);
    e->addWidget(combo3_, 1, 1, 1, 3);
    auto* bill_caption = make_label(entry, "Label15", t::kBillNo);
    // One cell holds either the plain caption or the button that lists bills. The caption, when
    // not placed here, is still a child of the frame and is hidden further down.
    e->addWidget(kind_.bill_entry ? static_cast<QWidget*>(bill_caption) : command1_, 2, 0);
    e->addWidget(combo1_, 2, 1);
    e->addWidget(make_label(entry, "Label4", t::kAmount), 2, 2);
    e->addWidget(text1_, 2, 3);
    auto* label5 = make_label(entry, "Label5", t::kChequeNo);
    e->addWidget(label5, 3, 0);
    e->addWidget(text2_, 3, 1);
    e->addWidget(label6_, 3, 2);
    e->addWidget(meb2_, 3, 3);
    e->addWidget(check1_, 4, 0);
    e->addWidget(label8_, 4, 2);
    e->addWidget(meb3_, 4, 3);
    e->addWidget(make_label(entry, "Label7", t::kNarration), 5, 0);
    e->addWidget(text3_, 5, 1, 1, 3);

    auto* picture1 = new QFrame(entry);
    picture1->setObjectName(QStringLiteral("Picture1"));
    auto* p = new QVBoxLayout(picture1);
    label11_ = make_label(picture1, "Label11", t::kClosingCr);
    label12_ = make_label(picture1, "Label12", QString());
    label14_ = make_label(picture1, "Label14", t::kClosingDr);
    label13_ = make_label(picture1, "Label13", QString());
    for (QLabel* l : {label11_, label14_}) {
        l->setAutoFillBackground(true);
        l->setStyleSheet(
            QStringLiteral("QLabel { color: white; background-color: rgb(64, 83, 147); }"));
        l->installEventFilter(this);
    }
    for (QLabel* l : {label12_, label13_}) l->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {label11_, label12_, label14_, label13_}) p->addWidget(l);
    // Kinds without button hints get empty text, so the hint line goes blank when such a button
    // takes the focus. The delete button is outside this rule and carries the kind's own hint.
    const auto button_hint = [this](const QString& h) {
        return kind_.button_hints ? h : QString();
    };
    command2_ = ui::make_button(entry, QStringLiteral("Command2"), kind_.add_caption,
                                button_hint(t::kHintAdd));
    command4_ = ui::make_button(entry, QStringLiteral("Command4"), kind_.del_caption);
    colour_button(command2_, QColor(192, 255, 192));
    colour_button(command4_, QColor(255, 128, 128));
    auto* right = new QVBoxLayout;
    right->addWidget(picture1);
    right->addWidget(command2_);
    right->addWidget(command4_);
    e->addLayout(right, 0, 4, 6, 1);
    lower->addWidget(entry, 1);

    auto* buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("Frame2"));
    auto* b = new QVBoxLayout(buttons);
    command5_ =
        ui::make_button(buttons, QStringLiteral("Command5"), t::kSave, button_hint(t::kHintSave));
    command8_ = ui::make_button(buttons, QStringLiteral("Command8"), t::kRefresh,
                                button_hint(t::kHintRefresh));
    command7_ = ui::make_button(buttons, QStringLiteral("Command7"), t::kSaveAndPrint,
                                button_hint(t::kHintSaveAndPrint));
    command6_ =
        ui::make_button(buttons, QStringLiteral("Command6"), t::kDeleteVoucher, kind_.delete_hint);
    colour_button(command5_, QColor(46, 203, 148));
    colour_button(command8_, QColor(255, 255, 192));
    colour_button(command7_, QColor(0, 128, 128));
    colour_button(command6_, QColor(250, 83, 48));
    for (QPushButton* x : {command5_, command8_, command7_, command6_}) b->addWidget(x);
    lower->addWidget(buttons);
    root->addLayout(lower);

    hint_ = make_label(this, "", QString());
    hint_->setObjectName(kind_.hint_label);
    hint_->setAutoFillBackground(true);
    hint_->setStyleSheet(
        QStringLiteral("QLabel { color: white; background-color: rgb(0, 0, 128); }"));
    root->addWidget(hint_);

    // What the kind shows.
    command1_->setVisible(kind_.bills.has_value());
    combo1_->setVisible(kind_.bills.has_value() || kind_.bill_entry);
    bill_caption->setVisible(kind_.bill_entry);
    check1_->setVisible(kind_.post_dated_shown);
    meb3_->setVisible(kind_.post_dated_shown);
    label6_->setVisible(kind_.cheque_captions_shown);
    label8_->setVisible(kind_.cheque_captions_shown);
    // Hides the whole cheque group, whatever the single flags above chose. The bill-entry block
    // has to follow, because it brings meb2_ and label6_ back for the due date.
    if (!kind_.cheque_shown) {
        for (QWidget* w : std::initializer_list<QWidget*>{text2_, meb2_, check1_, meb3_, label5,
                                                          label6_, label8_})
            w->setVisible(false);
    }
    if (kind_.bill_entry) {
        // meb2 is the due date.
        meb2_->setVisible(true);
        label6_->setVisible(true);
        label6_->setText(kind_.due_caption);
    }
    for (int c : kind_.hidden_columns) g1_->setColumnHidden(c, true);

    // The voucher windows' date boxes neither move on nor step the caret.
    for (ui::DateBox* d : {meb1_, meb2_, meb3_}) {
        d->set_moves_on(false);
        d->set_caret_step(false);
        ui::select_all_on_focus(d);
    }
    ui::set_hint(meb1_, t::kHintDate);
    ui::set_hint(meb2_, kind_.bill_entry ? kind_.due_hint : t::kHintChequeDate);
    ui::set_hint(meb3_, kind_.clearing_hint);
    ui::select_all_on_focus(text1_);
    ui::select_all_on_focus(text2_);
    ui::select_all_on_focus(text3_);

    // The Enter and Tab order.
    const QList<QWidget*> order{meb1_,     combo2_,   combo3_,   command1_, combo1_, text1_,
                                text2_,    meb2_,     check1_,   meb3_,     text3_,  command2_,
                                command5_, command8_, command7_, command6_, g1_};
    // Links each neighbour to the next, so the list above is the full chain. command9_ and
    // command4_ are not in it and lose their tab stop just below.
    for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    for (QWidget* w : {static_cast<QWidget*>(command9_), static_cast<QWidget*>(command4_)})
        tab_stop(w, false);
    tab_stop(command6_, kind_.delete_is_tab_stop);
    for (QWidget* w : {static_cast<QWidget*>(meb2_), static_cast<QWidget*>(check1_),
                       static_cast<QWidget*>(meb3_)})
        tab_stop(w, kind_.cheque_tab_stops_at_open);
    // Must come after the loop, which would otherwise leave the due date to the cheque setting.
    // cheque_no_changed() returns early for bill entries so that this choice lasts.
    if (kind_.bill_entry) tab_stop(meb2_, true);

    // Focus colours and hints, then this window's own keys before them.
    conventions_ = new ui::EntryConventions(this, hint_);
    for (QWidget* w : findChildren<QWidget*>()) {
        // The bill grid and its direct children are left out, so the window's key rules are not
        // applied to them.
        if (w == g2_ || w->parentWidget() == g2_) continue;
        w->installEventFilter(this);
    }
    // Keys typed in an editable combo box arrive at its inner line edit, so that needs the filter
    // too. A box that is not editable has none, hence the check. Installing the same filter twice
    // only moves it to the front; it does not run twice.
    for (QComboBox* c : {combo2_, combo3_, combo1_})
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);

    connect(command9_, &QPushButton::clicked, this, [this] { meb1_->setFocus(); });
    connect(command8_, &QPushButton::clicked, this, &VoucherWindow::refresh);
    connect(command2_, &QPushButton::clicked, this, &VoucherWindow::add);
    connect(command4_, &QPushButton::clicked, this, &VoucherWindow::take_back);
    connect(command5_, &QPushButton::clicked, this, &VoucherWindow::save);
    connect(command7_, &QPushButton::clicked, this, &VoucherWindow::save_and_print);
    connect(command6_, &QPushButton::clicked, this, &VoucherWindow::delete_voucher);
    connect(command1_, &QPushButton::clicked, this, &VoucherWindow::list_bills);
    // activated fires only when the user picks an item, not when code sets the index. refresh()
    // and write_inputs() therefore have to set the pick themselves. The balance label is emptied
    // because it belonged to the account chosen before.
    connect(combo2_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        credit_pick_ = i;
        label12_->clear();
    });
    connect(combo3_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        debit_pick_ = i;
        label13_->clear();
    });
    // Typed text alone chooses no account.
    connect(combo2_->lineEdit(), &QLineEdit::textEdited, this, [this] { credit_pick_ = -1; });
    connect(combo3_->lineEdit(), &QLineEdit::textEdited, this, [this] { debit_pick_ = -1; });
    // The bill list belongs to the party it was made for: any change of the
    // party box takes it away.
    if (kind_.bills) {
        QComboBox* party = kind_.party == Field::Debit ? combo3_ : combo2_;
        // Unlike activated, currentIndexChanged also fires when code changes the index. So
        // refresh() and write_inputs() can empty the bill list as well, and write_inputs() relies
        // on this order: accounts first, bill afterwards.
        connect(party, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &VoucherWindow::party_changed);
        connect(party->lineEdit(), &QLineEdit::textEdited, this, &VoucherWindow::party_changed);
    }
    connect(combo1_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VoucherWindow::bill_chosen);
    // textChanged rather than textEdited, so that a cheque number put back by write_inputs() also
    // updates the tab stops.
    connect(text2_, &QLineEdit::textChanged, this, &VoucherWindow::cheque_no_changed);
}

// Reloads both account lists and drops both choices; the voucher lines in state_ are left alone.
// The credit list keeps the order it is given, while the debit list is sorted by text. If there is
// a message it is shown first, and the lists are filled with whatever came back.
void VoucherWindow::refresh() {
    const AccountLists lists = account_lists(kind_, voucher_context());
    if (lists.outcome.has_message()) msg::show(lists.outcome.message);
    combo2_->clear();
    combo3_->clear();
    credit_pick_ = debit_pick_ = -1;
    for (const Choice& c : lists.accounts) combo2_->addItem(c.text, c.code);
    Choices sorted = lists.accounts;
    // QString's < compares character codes, so "Zeta" comes before "alpha". The stable sort keeps
    // accounts of the same name in the order they had.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Choice& a, const Choice& b) { return a.text < b.text; });
    for (const Choice& c : sorted) combo3_->addItem(c.text, c.code);
    // Adding the first item to an empty combo box selects it. Without this reset the boxes would
    // show an account while the picks say that none is chosen.
    combo2_->setCurrentIndex(-1);
    combo3_->setCurrentIndex(-1);
    beep();
    // During construction the window is not visible yet, so the focus is left to whoever opens it.
    if (isVisible()) combo2_->setFocus();
}

// Takes the accounts from the picks, not from the text in the boxes: a name that was only typed
// leaves credit or debit empty. meb2_ serves two fields, the due date for a bill entry and the
// cheque date for the other kinds, and only the matching one is filled.
VoucherInputs VoucherWindow::read_inputs() const {
    VoucherInputs in;
    in.date = meb1_->text();
    const auto pick = [](const QComboBox* c, int i) -> std::optional<Choice> {
        // Guards against -1 and against a pick beyond the end of the list.
        if (i < 0 || i >= c->count()) return std::nullopt;
        return Choice{c->itemText(i), c->itemData(i).toLongLong()};
    };
    in.credit = pick(combo2_, credit_pick_);
    in.debit = pick(combo3_, debit_pick_);
    if (kind_.bill_entry) {
        in.bill_no = combo1_->currentText();
        in.due_date = meb2_->text();
    } else if (kind_.bills) {
        const int b = combo1_->currentIndex();
        if (b >= 0) in.bill = BillChoice{combo1_->itemText(b), combo1_->itemData(b).toLongLong()};
    }
    in.amount = text1_->text();
    in.cheque_no = text2_->text();
    if (!kind_.bill_entry) in.cheque_date = meb2_->text();
    // A tick counts only while the box can be seen. isVisible() is also false when the window
    // itself is not shown, so a read before showing gives false.
    in.post_dated = check1_->isVisible() && check1_->isChecked();
    in.clearing_date = meb3_->text();
    in.narration = text3_->text();
    return in;
}

// The counterpart of read_inputs(). The accounts are set first because a change of the party box
// empties the bill list through party_changed(); a bill put back before that would be lost.
void VoucherWindow::write_inputs(const VoucherInputs& in) {
    const auto choose = [](QComboBox* c, int& picked, const std::optional<Choice>& choice) {
        if (!choice) {
            picked = -1;
            c->setCurrentIndex(-1);
            // An editable box may still hold typed text with no item chosen, so the text is
            // emptied separately. setEditText() does not emit textEdited.
            c->setEditText(QString());
            return;
        }
        const int i = index_of_code(c, choice->code);
        if (i < 0) return;  // no such entry: the box keeps its choice
        picked = i;
        c->setCurrentIndex(i);
    };
    choose(combo2_, credit_pick_, in.credit);
    choose(combo3_, debit_pick_, in.debit);
    if (kind_.bill_entry) {
        combo1_->setEditText(in.bill_no);
    } else {
        // A bill put back leaves the amount as it is.
        const QSignalBlocker quiet(combo1_);
        if (!in.bill) {
            combo1_->clear();
        } else {
            int i = combo1_->findText(in.bill->text);
            if (i < 0) {
                // The bill may be missing because the list was emptied meanwhile. It is then added
                // at the end with its number, so combo1_ can hold an entry that has no row in g2_.
                combo1_->addItem(in.bill->text, in.bill->vno);
                i = combo1_->count() - 1;
            }
            combo1_->setCurrentIndex(i);
        }
    }
    text1_->setText(in.amount);
    text2_->setText(in.cheque_no);
    meb2_->setText(kind_.bill_entry ? in.due_date : in.cheque_date);
    check1_->setChecked(in.post_dated);
    meb3_->setText(in.clearing_date);
    text3_->setText(in.narration);
}

// label10_ is more than display: changeEvent() reads the voucher number back from its text in a
// modification window.
void VoucherWindow::show_state() {
    label10_->setText(state_.number_label);
    label3_->setText(state_.total_label);
}

// ChequeDate and DueDate both lead to meb2_, which plays either part. None leaves the focus where
// it is.
void VoucherWindow::focus(Field f) {
    QWidget* w = nullptr;
    switch (f) {
        case Field::Date:
            w = meb1_;
            break;
        case Field::Credit:
            w = combo2_;
            break;
        case Field::Debit:
            w = combo3_;
            break;
        case Field::Bill:
            w = combo1_;
            break;
        case Field::Amount:
            w = text1_;
            break;
        case Field::ChequeNo:
            w = text2_;
            break;
        case Field::ChequeDate:
            w = meb2_;
            break;
        case Field::PostDated:
            w = check1_;
            break;
        case Field::ClearingDate:
            w = meb3_;
            break;
        case Field::Narration:
            w = text3_;
            break;
        case Field::Grid:
            w = g1_;
            break;
        case Field::DueDate:
            w = meb2_;
            break;
        case Field::None:
            break;
    }
    if (w) w->setFocus();
}

// Common ending of saving, printing and deleting. A failure shows its message, puts the focus on
// the field it names and keeps the window open. Success returns to the credit box and then closes
// the window if the step asks for it, in one case only when voucher_from_list is set. Closing
// comes last and still passes through closeEvent().
void VoucherWindow::finish(const Step& st) {
    if (st.beep) beep();
    if (st.outcome.has_message()) msg::show(st.outcome.message);
    show_state();
    if (!st.outcome.ok) {
        focus(st.outcome.focus);
        return;
    }
    combo2_->setFocus();
    if (st.end == End::Close ||
        (st.end == End::FocusCreditThenCloseIfFromList && is_set(module1().voucher_from_list)))
        ui::close_window_frame(this);
}

// On success the boxes are rewritten from what add_line() left in the inputs and the newest line
// becomes current. If the line is refused, the boxes keep what was typed so it can be corrected.
void VoucherWindow::add() {
    g2_->hide();
    VoucherInputs in = read_inputs();
    const Step st = add_line(state_, in, voucher_context());
    if (st.outcome.ok) {
        write_inputs(in);
        label12_->clear();
        label13_->clear();
        g1_->setCurrentIndex(state_.lines.index(state_.lines.count() - 1, col::kAmount));
    }
    if (st.outcome.has_message()) msg::show(st.outcome.message);
    show_state();
    // With no field named, entry goes on at the credit account.
    focus(st.outcome.focus == Field::None ? Field::Credit : st.outcome.focus);
}

// Moves a line from the grid back into the boxes, where it replaces what they hold. If it is
// refused, the boxes stay as they are. The focus goes to the credit box either way.
void VoucherWindow::take_back() {
    VoucherInputs in = read_inputs();
    const QModelIndex current = g1_->currentIndex();
    // With no current row the last line is meant: of three lines, row 2. An empty grid gives -1,
    // which take_back_line() receives as it is.
    const int row = current.isValid() ? current.row() : state_.lines.count() - 1;
    const Step st = take_back_line(state_, row, in, voucher_context());
    if (st.outcome.ok) {
        write_inputs(in);
        if (!state_.lines.empty())
            g1_->setCurrentIndex(state_.lines.index(state_.lines.count() - 1, col::kAmount));
    }
    if (st.beep) beep();
    if (st.outcome.has_message()) msg::show(st.outcome.message);
    show_state();
    combo2_->setFocus();
}

void VoucherWindow::save() { finish(save_voucher(state_, voucher_context())); }

// The same context serves both the save and the print, so both use one data file. Printing happens
// only after a successful save, with the code it returned, and before finish(), which may close
// the window.
void VoucherWindow::save_and_print() {
    const VoucherContext c = voucher_context();
    const Step st = save_and_print_voucher(state_, meb1_->text(), c);
    if (st.outcome.ok)
        print_voucher(crystal_report1_, kind_.type, st.outcome.code, c.data_file, c.program_dir,
                      kind_.print_destination);
    finish(st);
}

void VoucherWindow::delete_voucher() {
    // The namespace is spelled out because the method of the same name hides the free function.
    // The callback beeps before asking, and an answer other than Yes counts as a refusal.
    finish(vouchers::delete_voucher(state_, voucher_context(), [](const msg::Message& m) {
        beep();
        return msg::show(m) == msg::Answer::Yes;
    }));
}

// The date box is written only on success, while the labels follow state_ in both cases. No
// message is shown here: the caller has to look at the outcome.
Outcome VoucherWindow::load(qint64 vno) {
    QString date;
    const Outcome o = load_voucher(state_, vno, &date, voucher_context());
    if (o.ok) meb1_->setText(date);
    show_state();
    return o;
}

// Inside an MDI area the frame must be closed, or it would be left behind without its content.
// Closing the frame still runs this window's closeEvent(), so false means that the close was
// refused.
bool VoucherWindow::close_frame() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub->close();
    return close();
}

// Works on the picked account, so a typed name without a pick only beeps. An empty result leaves
// the label as it was.
void VoucherWindow::closing_balance(bool credit) {
    const int pick = credit ? credit_pick_ : debit_pick_;
    QComboBox* list = credit ? combo2_ : combo3_;
    if (pick < 0 || pick >= list->count()) {
        beep();
        return;
    }
    const Balance b =
        vouchers::closing_balance(list->itemData(pick).toLongLong(), voucher_context());
    if (b.outcome.has_message()) msg::show(b.outcome.message);
    if (!b.text.isEmpty()) (credit ? label12_ : label13_)->setText(b.text);
}

// Rebuilds the bill grid and the bill box together, in the same order, so that item i of combo1_
// matches row i of g2_; bill_chosen() depends on that. The box is emptied before the inputs are
// read, so no earlier bill is passed along.
void VoucherWindow::list_bills() {
    g2_->setRowCount(0);
    {
        // Without the blocker, emptying the box would reach bill_chosen() with -1 and wipe the
        // amount.
        const QSignalBlocker quiet(combo1_);
        combo1_->clear();
    }
    const BillList list = list_open_bills(kind_, read_inputs(), voucher_context());
    if (list.beep) beep();
    if (list.outcome.has_message()) msg::show(list.outcome.message);
    {
        // The first item added becomes current by itself. Blocked signals keep that from filling
        // in an amount before the user has chosen a bill.
        const QSignalBlocker quiet(combo1_);
        for (const OpenBill& b : list.bills) {
            const int row = g2_->rowCount();
            g2_->insertRow(row);
            const QStringList cells = bill_cells(b);
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                // The money columns, 3 to 6 and 8, are right-aligned; column 7 holds the type and
                // is not.
                if (c >= 3 && c <= 8 && c != 7)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                g2_->setItem(row, c, item);
            }
            const BillChoice choice = bill_choice(b);
            combo1_->addItem(choice.text, choice.vno);
        }
        combo1_->setCurrentIndex(-1);
    }
    focus(list.outcome.focus);
    if (!list.bills.empty()) {
        g2_->show();
        g2_->raise();
    }
}

// Only hides the grid; its rows stay until list_bills() runs again. The box is emptied without
// signals, so the amount already typed survives a change of party.
void VoucherWindow::party_changed() {
    g2_->hide();
    const QSignalBlocker quiet(combo1_);
    combo1_->clear();
}

// Fills the amount from the bill's Net Balance, column 8 of the matching row. Index -1, no bill
// chosen, empties the amount.
void VoucherWindow::bill_chosen(int index) {
    if (!kind_.bill_sets_amount) return;
    if (index < 0) {
        text1_->clear();
        return;
    }
    const QTableWidgetItem* net = g2_->item(index, 8);
    text1_->setText(format_mask(val(net ? net->text() : QString()), QStringLiteral("#######0.00")));
    // A bill added by write_inputs() can lie beyond the rows of the grid. item() is then null and
    // there is no row to scroll to.
    if (index < g2_->rowCount()) {
        g2_->scrollToItem(g2_->item(index, 0), QAbstractItemView::PositionAtTop);
        g2_->selectRow(index);
    }
}

// Cheque date, post-dated box and clearing date are tab stops only while a cheque number is
// present. Blanks alone count as none. The boxes can still be clicked without one.
void VoucherWindow::cheque_no_changed() {
    if (kind_.bill_entry) return;  // the due date is always a tab stop
    const bool cheque = !text2_->text().trimmed().isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(meb2_), static_cast<QWidget*>(check1_),
                       static_cast<QWidget*>(meb3_)})
        tab_stop(w, cheque);
}

void VoucherWindow::focus_grid() {
    g1_->setFocus();
    if (state_.lines.empty()) return;
    const int last = state_.lines.count() - 1;
    g1_->selectRow(last);
    g1_->scrollTo(state_.lines.index(last, 0));
}

// Works in two stages: the first Escape only puts the open bill grid away, the next one closes the
// window.
void VoucherWindow::escape() {
    if (g2_->isVisible()) {
        g2_->hide();
        return;
    }
    ui::close_window_frame(this);
}

// The frame's close, Escape and the closing step of finish() all end here. Unless the answer is
// yes, and No is the default, the event is ignored and the window stays with its lines.
void VoucherWindow::closeEvent(QCloseEvent* e) {
    if (asks_before_closing(state_) &&
        !msg::ask_yes(kind_.partial_job_question, t::kTitleWrongOperation, msg::Answer::No,
                      msg::Icon::Critical)) {
        e->ignore();
        combo2_->setFocus();
        return;
    }
    e->accept();
}

void VoucherWindow::changeEvent(QEvent* e) {
    // A modification window works on the number its label shows.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && kind_.modification)
        state_.current_vno = label10_->text().toLongLong();
    QWidget::changeEvent(e);
}

// True swallows the event; false passes it on to the other filters and to the widget. Focus events
// are always passed on, as they are only watched here. Among the keys, the more particular cases
// come first: the grid, then Delete in the bill box, then the function keys, Enter and typed
// characters.
bool VoucherWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    if (event->type() == QEvent::MouseButtonPress && (w == label11_ || w == label14_)) {
        closing_balance(w == label11_);
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto* b = qobject_cast<QPushButton*>(w)) hint_->setText(b->property("hint").toString());
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // The amount is brought into its standard form on leaving the box, not during typing,
        // where it would disturb the caret.
        if (w == text1_) text1_->setText(formatted_amount(text1_->text()));
        if (w->property("hint").isValid()) hint_->clear();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();

    // The grid has its own keys; the window does not see them first there.
    if (w == g1_) {
        switch (key) {
            case Qt::Key_F8:
                combo2_->setFocus();
                return true;
            case Qt::Key_F11:
                command5_->click();
                return true;
            case Qt::Key_F12:
                command7_->click();
                return true;
            case Qt::Key_Delete:
                // click() goes the same way as the mouse, through take_back(), and does nothing
                // while the button is disabled.
                if (!state_.lines.empty()) command4_->click();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            // Swallowed, so that Escape in the grid does not close the window and Enter does not
            // move on.
            case Qt::Key_Escape:
                return true;
            default:
                return false;
        }
    }
    if ((w == combo1_ || w == combo1_->lineEdit()) && key == Qt::Key_Delete) {
        // Delete empties the bill box whole.
        combo1_->setCurrentIndex(-1);
        if (combo1_->isEditable()) combo1_->setEditText(QString());
        return true;
    }
    switch (key) {
        case Qt::Key_Escape:
            escape();
            return true;
        case Qt::Key_F8:
            focus_grid();
            return true;
        case Qt::Key_F11:
            command5_->click();
            return true;
        case Qt::Key_F12:
            command7_->click();
            return true;
        default:
            break;
    }
    // Enter presses a button and moves on from other widgets. For the line edit inside a combo box
    // the step starts at the combo box, the widget that stands in the tab order.
    if (is_enter(key)) {
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            b->click();
            return true;
        }
        ui::focus_next(qobject_cast<QComboBox*>(w->parentWidget()) ? w->parentWidget() : w);
        return true;
    }
    const QString typed = k->text();
    if (typed.size() == 1) {
        // The rule may keep, replace or refuse a character. A changed one is inserted here in
        // place of the key, overwriting a selection; an empty result drops the key. Keys whose
        // text is not exactly one character skip this.
        const QString becomes = typed_character(TypedRule::Voucher, typed[0]);
        if (becomes != typed) {
            auto* edit = qobject_cast<QLineEdit*>(w);
            if (!edit)
                if (auto* c = qobject_cast<QComboBox*>(w)) edit = c->lineEdit();
            if (edit && !becomes.isEmpty()) edit->insert(becomes);
            return true;
        }
    }
    return false;
}

// Returns null for an unknown name. The factory runs only when a new window is needed, and `made`
// records that: a new window starts in the date box, while one already open keeps its focus.
VoucherWindow* open_voucher_window(const QString& name, QWidget* main) {
    const VoucherKind* kind = voucher_kind(name);
    if (!kind) return nullptr;
    bool made = false;
    VoucherWindow* v = open_once<VoucherWindow>(
        name, main,
        [&] {
            made = true;
            return new VoucherWindow(*kind);
        },
        true);
    if (made) v->findChild<QWidget*>(QStringLiteral("meb1"))->setFocus();
    return v;
}

}  // namespace qb::vouchers

// The registrations differ only in the name, which selects the kind in voucher_kind(). A name
// without a kind would open nothing, since the null result is not looked at here.
QB_REGISTER_WINDOW(rec_couch, [](QWidget* main) {
    qb::vouchers::open_voucher_window(QStringLiteral("rec_couch"), main);
})
QB_REGISTER_WINDOW(pay_couch, [](QWidget* main) {
    qb::vouchers::open_voucher_window(QStringLiteral("pay_couch"), main);
})
QB_REGISTER_WINDOW(contra_couch, [](QWidget* main) {
    qb::vouchers::open_voucher_window(QStringLiteral("contra_couch"), main);
})
QB_REGISTER_WINDOW(jv_couch, [](QWidget* main) {
    qb::vouchers::open_voucher_window(QStringLiteral("jv_couch"), main);
})
QB_REGISTER_WINDOW(cn_couch, [](QWidget* main) {
    qb::vouchers::open_voucher_window(QStringLiteral("cn_couch"), main);
})
QB_REGISTER_WINDOW(dn_couch, [](QWidget* main) {
    qb::vouchers::open_voucher_window(QStringLiteral("dn_couch"), main);
})
QB_REGISTER_WINDOW(pr_couch, [](QWidget* main) {
    qb::vouchers::open_voucher_window(QStringLiteral("pr_couch"), main);
})
QB_REGISTER_WINDOW(sr_couch, [](QWidget* main) {
    qb::vouchers::open_voucher_window(QStringLiteral("sr_couch"), main);
})
