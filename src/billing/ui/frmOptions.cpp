/*
 * Searches a company file for bills by name, date, address or product, shows a found bill's lines,
 * and passes the chosen number to the window that opened it. The bill kind is read once, at
 * construction, from bill_no_column, so find_for sets that before it builds the dialog. find()
 * fills g1_ and notes the file in searched_file_; show_bill() and hand_over() then work from the
 * current row and that file, not from the company now picked. load_list() must run before a
 * product search, and its codes count only for the file in products_file_.
 */
#include "billing/ui/frmOptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "billing/billing_text.h"
#include "core/module1.h"
#include "ui/date_box.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::billing {

namespace t = text;

namespace {

constexpr int kTwips = 15;  // twips per pixel
const QColor kHeadingColour(126, 134, 201);

// The row must exist before the call, so callers set the row count first. The table owns the item
// and deletes the one it replaces.
void put(QTableWidget* g, int row, int column, const QString& text,
         Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    g->setItem(row, column, item);
}

// A cell that was not filled has no item; it reads as an empty string.
QString cell(const QTableWidget* g, int row, int column) {
    const QTableWidgetItem* it = g->item(row, column);
    return it ? it->text() : QString();
}

}  // namespace

// If bill_no_column gives no kind of bill, column_ stays empty: the buttons except Cancel are
// disabled, and find, show_bill and hand_over return at once.
frmOptions::frmOptions(QWidget* opener, QWidget* parent)
    : QDialog(parent), opener_(opener), column_(bill_column_of(module1().bill_no_column)) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(t::kFindBillCaption);
    // The dialog is created on the stack by find_for and by the window registration below, so Qt
    // must not delete it on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* root = new QVBoxLayout(this);

    combo3_ = ui::make_list(this, QStringLiteral("Combo3"), false);
    root->addWidget(combo3_);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tbsOptions"));
    // Pages must be added in the order of their index, because the code below fetches them with
    // tabs_->widget(index).
    const auto page = [this](int index, const QString& caption) {
        auto* p = new QWidget(tabs_);
        p->setObjectName(QStringLiteral("picOptions(%1)").arg(index));
        tabs_->addTab(p, caption);
        return new QGridLayout(p);
    };
    // The kind of search is captured by value because the connection outlives this constructor.
    const auto find_button = [this](QWidget* on, const char* name, FindBy by) {
        QPushButton* b = ui::make_button(on, QString::fromLatin1(name), QStringLiteral("Find"));
        ui::enter_presses(b);
        connect(b, &QPushButton::clicked, this, [this, by] { find(by); });
        return b;
    };
    QGridLayout* byname = page(0, QStringLiteral("Find By Name"));
    text1_ = ui::make_box(tabs_->widget(0), QStringLiteral("Text1"), 0);
    byname->addWidget(ui::make_buddy_label(tabs_->widget(0), QStringLiteral("Name :"), text1_), 0,
                      0);
    byname->addWidget(text1_, 0, 1);
    byname->addWidget(find_button(tabs_->widget(0), "cmdfind", FindBy::Name), 0, 2);

    QGridLayout* bydate = page(1, QStringLiteral("Find By Date"));
    dt1_ = ui::make_date_picker(tabs_->widget(1), QStringLiteral("dt1"));
    dt2_ = ui::make_date_picker(tabs_->widget(1), QStringLiteral("dt2"));
    bydate->addWidget(ui::make_buddy_label(tabs_->widget(1), QStringLiteral("From"), dt1_), 0, 0);
    bydate->addWidget(dt1_, 0, 1);
    bydate->addWidget(ui::make_buddy_label(tabs_->widget(1), QStringLiteral("To"), dt2_), 0, 2);
    bydate->addWidget(dt2_, 0, 3);
    bydate->addWidget(find_button(tabs_->widget(1), "cmdfind2", FindBy::Date), 0, 4);

    QGridLayout* byaddr = page(2, QStringLiteral("Find By Addr"));
    text2_ = ui::make_box(tabs_->widget(2), QStringLiteral("Text2"), 0);
    byaddr->addWidget(
        ui::make_buddy_label(tabs_->widget(2),
                             QStringLiteral("Addr Name (Few Characters OR Full Name)"), text2_),
        0, 0);
    byaddr->addWidget(text2_, 0, 1);
    byaddr->addWidget(find_button(tabs_->widget(2), "Command3", FindBy::Address), 0, 2);

    QGridLayout* byproduct = page(3, QStringLiteral("Find By Product"));
    QWidget* p3 = tabs_->widget(3);
    combo4_ = ui::make_list(p3, QStringLiteral("Combo4"), false);
    QPushButton* load = ui::make_button(p3, QStringLiteral("Load"), QStringLiteral("Load List"));
    ui::enter_presses(load);
    connect(load, &QPushButton::clicked, this, &frmOptions::load_list);
    dt3_ = ui::make_date_picker(p3, QStringLiteral("dt3"));
    dt4_ = ui::make_date_picker(p3, QStringLiteral("dt4"));
    byproduct->addWidget(ui::make_buddy_label(p3, QStringLiteral("Product"), combo4_), 0, 0);
    byproduct->addWidget(combo4_, 0, 1, 1, 3);
    byproduct->addWidget(load, 0, 4);
    byproduct->addWidget(ui::make_buddy_label(p3, QStringLiteral("From"), dt3_), 1, 0);
    byproduct->addWidget(dt3_, 1, 1);
    byproduct->addWidget(ui::make_buddy_label(p3, QStringLiteral("To"), dt4_), 1, 2);
    byproduct->addWidget(dt4_, 1, 3);
    byproduct->addWidget(find_button(p3, "Command1", FindBy::Product), 1, 4);
    root->addWidget(tabs_);

    spot_ = new QLabel(QStringLiteral("SEARCHING ..."), this);
    spot_->setObjectName(QStringLiteral("spot"));
    spot_->setAlignment(Qt::AlignCenter);
    spot_->hide();
    root->addWidget(spot_);

    stack_ = new QStackedWidget(this);
    g1_ = new QTableWidget(1, 7, stack_);
    g1_->setObjectName(QStringLiteral("G1"));
    g1_->setHorizontalHeaderLabels({QStringLiteral("S.No.:"), QStringLiteral("Name"),
                                    QStringLiteral("Bill no"), QStringLiteral("Date"),
                                    QStringLiteral("Amount"), QStringLiteral("Doctor"),
                                    QStringLiteral("Phone")});
    // Twips to pixels with the fraction dropped: 300 / 15 = 20 and 1900 / 15 = 126.
    g1_->setColumnWidth(0, 300 / kTwips);
    g1_->setColumnWidth(1, 1900 / kTwips);
    g2_ = new QTableWidget(2, 6, stack_);
    g2_->setObjectName(QStringLiteral("g2"));
    g2_->setHorizontalHeaderLabels({QStringLiteral("S.NO."), QStringLiteral("PRODUCT"),
                                    QStringLiteral("QTY"), QStringLiteral("RATE"),
                                    QStringLiteral("AMOUNT"), QStringLiteral("BATCH")});
    g2_->setColumnWidth(0, 350 / kTwips);
    g2_->setColumnWidth(1, 1900 / kTwips);
    for (QTableWidget* g : {g1_, g2_}) {
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        ui::fit_columns(g);
        stack_->addWidget(g);
    }
    // A click on a cell of the bill's lines leads back to the results, which were kept in g1_
    // meanwhile.
    connect(g2_, &QTableWidget::cellClicked, this, [this](int, int) { back_to_results(); });
    root->addWidget(stack_);

    auto* buttons = new QHBoxLayout;
    QPushButton* show =
        ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Show Bill"));
    cmd_ok_ = ui::make_button(this, QStringLiteral("cmdOK"), QStringLiteral("Modify Bill"));
    cmd_apply_ = ui::make_button(this, QStringLiteral("cmdApply"), QStringLiteral("Copy Bill"));
    QPushButton* cancel =
        ui::make_button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    for (QPushButton* b : {show, cmd_ok_, cmd_apply_, cancel}) {
        ui::enter_presses(b);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(show, &QPushButton::clicked, this, &frmOptions::show_bill);
    connect(cmd_ok_, &QPushButton::clicked, this, &frmOptions::modify_bill);
    connect(cmd_apply_, &QPushButton::clicked, this, &frmOptions::copy_bill);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load: the companies, the dates.
    const Module1& m = module1();
    combo3_->addItems(find_bill_companies(m.program_dir));
    combo3_->setCurrentIndex(combo3_->count() > 0 ? 0 : -1);
    combo3_->setEnabled(combo3_->count() > 0);
    // After a company change a product search has no product until Load List is pressed again.
    connect(combo3_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        combo4_->clear();  // product codes belong to the file they came from
        products_file_.clear();
    });
    for (ui::DateBox* d : {dt1_, dt3_}) d->set_date(m.fy_start);
    for (ui::DateBox* d : {dt2_, dt4_}) d->set_date(QDate::currentDate());
    // Without a kind of bill to look for, nothing can be found or handed back.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b != cancel) b->setEnabled(column_.has_value());
    adjustSize();
    // Needs the final size, so it follows adjustSize(). For a dialog of 800 x 600 on a free area
    // of 1920 x 1080 at the origin, (959, 539) - (399, 299) puts the top left corner at (560,
    // 240).
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// The column name must be stored before the dialog is built, since the constructor reads it. The
// opener is both the parent and the receiver of the number. exec() blocks, so by the time this
// returns the number has been written and the opener's button pressed, if a bill was chosen. The
// stored name stays set afterwards.
void frmOptions::find_for(QWidget* opener, db::Numbered column) {
    module1().bill_no_column = QString::fromLatin1(db::numbered_column(column).column);
    frmOptions dialog(opener, opener);
    dialog.exec();
}

QString frmOptions::chosen_file() const {
    if (combo3_->currentIndex() < 0) return {};
    return find_bill_file(module1().program_dir, combo3_->currentText());
}

void frmOptions::find(FindBy by) {
    if (!column_) return;
    FindRequest r;
    r.by = by;
    r.text = by == FindBy::Address ? text2_->text() : text1_->text();
    r.from = by == FindBy::Product ? dt3_->date() : dt1_->date();
    r.to = by == FindBy::Product ? dt4_->date() : dt2_->date();
    const QString file = chosen_file();
    // A product code is used only if its list was loaded from the file about to be searched; the
    // same code in another company's file could mean another product.
    if (by == FindBy::Product && combo4_->currentIndex() >= 0 && products_file_ == file)
        r.product = combo4_->currentData().toLongLong();
    // Returns before the grid is cleared, so the earlier results and searched_file_ stay as they
    // were.
    if (by == FindBy::Product && !r.product) {
        ui::show_outcome(find_bills(file, *column_, r).outcome);  // the missing product's message
        return;
    }
    spot_->show();
    // The search runs on this thread and holds up the event loop, so the label is painted now; a
    // normal update would wait until the search is over.
    spot_->repaint();
    // The old rows go before the search starts, leaving one blank row. If the search fails, that
    // row remains, and no bill of the previous file can be picked under the new file name.
    g1_->setRowCount(1);
    for (int c = 0; c < g1_->columnCount(); ++c) put(g1_, 0, c, QString());
    const FindResult result = find_bills(file, *column_, r, find_bill_retry());
    // Set even when the search fails, so that the grid and the file name change together.
    searched_file_ = file;
    // A bill of another file is shown, never reopened or copied here.
    const bool ours = same_file(file, module1().data_file_path);
    cmd_ok_->setEnabled(ours);
    cmd_apply_->setEnabled(ours);
    spot_->hide();
    if (!ui::show_outcome(result.outcome)) return;
    // A bill's lines may still be showing from before, with g1_ disabled; this brings the results
    // forward and enables them.
    back_to_results();
    g1_->setRowCount(static_cast<int>(result.rows.size()));
    for (int i = 0; i < static_cast<int>(result.rows.size()); ++i) {
        const FoundBill& b = result.rows[static_cast<size_t>(i)];
        put(g1_, i, 0, QString::number(i + 1));
        put(g1_, i, 1, b.name);
        // show_bill and hand_over read the bill number from column 2, so moving this column means
        // changing them as well.
        put(g1_, i, 2, QString::number(b.bill_no));
        put(g1_, i, 3, b.date);
        put(g1_, i, 4, b.amount, Qt::AlignRight | Qt::AlignVCenter);
        put(g1_, i, 5, b.doctor);
        put(g1_, i, 6, b.phone);
    }
    // Makes the first result current, so Show Bill works without a click in the grid first.
    g1_->setCurrentCell(0, 0);
}

// The old list and its file name are dropped before the outcome is tested, so a failed load leaves
// no products to choose. products_file_ is set last, once the list is filled.
void frmOptions::load_list() {
    const QString file = chosen_file();
    const ProductList l = find_bill_products(file, find_bill_retry());
    combo4_->clear();
    products_file_.clear();
    if (!ui::show_outcome(l.outcome)) return;
    // The code travels as the item's data; find() reads it back with currentData().
    for (const Choice& c : l.products) combo4_->addItem(c.text, c.code);
    products_file_ = file;
    combo4_->setFocus();
}

void frmOptions::show_bill() {
    if (!column_) return;
    const int row = g1_->currentRow();
    // The rows belong to the file that was searched, even if another company has been picked
    // since. The picked file is used only before the first search.
    const QString file = searched_file_.isEmpty() ? chosen_file() : searched_file_;
    // The qualifier is needed: inside this member function the plain name would find the member
    // itself. With no current row an empty number is passed, and the outcome decides what is
    // shown.
    const ShownBill b = billing::show_bill(file, *column_, row >= 0 ? cell(g1_, row, 2) : QString(),
                                           find_bill_retry());
    if (!ui::show_outcome(b.outcome)) return;
    // Removes the heading span left by the bill shown before.
    g2_->clearSpans();
    // One heading row plus one row for each line: a bill with 3 lines takes 4 rows.
    g2_->setRowCount(1 + static_cast<int>(b.lines.size()));
    for (int c = 0; c < g2_->columnCount(); ++c) put(g2_, 0, c, QString());
    for (int c = 1; c <= 5; ++c) {
        put(g2_, 0, c, b.heading, Qt::AlignCenter);
        g2_->item(0, c)->setBackground(kHeadingColour);
    }
    // Joins columns 1 to 5 of the heading row, so the text of column 1 is shown across them and
    // column 0 stays blank.
    g2_->setSpan(0, 1, 1, 5);
    for (int i = 0; i < static_cast<int>(b.lines.size()); ++i) {
        const ShownLine& l = b.lines[static_cast<size_t>(i)];
        const int r = i + 1;
        put(g2_, r, 0, QString::number(i + 1));
        put(g2_, r, 1, l.product);
        put(g2_, r, 2, l.quantity, Qt::AlignRight | Qt::AlignVCenter);
        put(g2_, r, 3, l.rate, Qt::AlignRight | Qt::AlignVCenter);
        put(g2_, r, 4, l.amount, Qt::AlignRight | Qt::AlignVCenter);
        put(g2_, r, 5, l.batch);
    }
    // The results keep their current row while disabled, so Modify Bill and Copy Bill still act on
    // the bill being shown.
    g1_->setEnabled(false);
    stack_->setCurrentWidget(g2_);
}

void frmOptions::back_to_results() {
    g1_->setEnabled(true);
    stack_->setCurrentWidget(g1_);
}

void frmOptions::modify_bill() { hand_over(false); }

void frmOptions::copy_bill() { hand_over(true); }

// Checks the choice, writes the number into the opener's Text13 and presses the button that
// hand_over_of names for this kind of bill and for modify or copy. An invalid choice gives a
// message and leaves the dialog open.
void frmOptions::hand_over(bool copy) {
    if (!column_) return;
    const int row = g1_->currentRow();
    // chosen_bill gets the text of the current cell as well as the bill number of its row, so the
    // column the user clicked counts too. No current row means no number.
    const auto number = row >= 0
                            ? chosen_bill(cell(g1_, row, g1_->currentColumn()), cell(g1_, row, 2))
                            : std::nullopt;
    // Bill numbers repeat between company files, so a number found in another file could open an
    // unrelated bill here. The file is compared again although find() has already set the buttons
    // by the same test.
    if (!number || !same_file(searched_file_, module1().data_file_path)) {
        msg::show(t::kInvalidSelection, QString(), msg::Buttons::Ok, msg::Icon::None);
        return;
    }
    // Hidden first, so the dialog is off the screen while the opener's handler runs. exec()
    // returns only after this function has ended.
    hide();
    g1_->setCurrentCell(row, 2);
    if (opener_) {
        // The number has to be in the box before the press, because click() runs the opener's
        // handler at once.
        if (auto* box = opener_->findChild<QLineEdit*>(QStringLiteral("Text13")))
            box->setText(QString::number(*number));
        const HandOver h = hand_over_of(*column_, copy);
        // An empty button name means the number is written but nothing is pressed.
        if (!h.press.isEmpty())
            if (auto* b = opener_->findChild<QPushButton*>(h.press); b && b->isEnabled())
                b->click();
    }
    accept();
}

}  // namespace qb::billing

// On its own the search looks for the kind the last opener named.
QB_REGISTER_WINDOW(frmOptions, [](QWidget* main) {
    // There is no opener, so picking a bill just closes the dialog.
    qb::billing::frmOptions dialog(nullptr, main);
    dialog.exec();
})
