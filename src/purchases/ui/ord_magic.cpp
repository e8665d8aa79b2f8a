/*
 * Shows, per product, the sales on each of the ten days before a date the user enters.
 * press_create reads the date, compares it with the last bill's date, asks before going past that,
 * and then fills the grid from ten_day_sales. The columns are fixed in the constructor and follow
 * the order of the cells in those rows, so the two must change together.
 */
#include "purchases/ui/ord_magic.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/module1.h"
#include "purchases/purchases_text.h"
#include "purchases/trial_orders.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::purchases {

namespace {
// Twips to pixels, 15 to one, remainder dropped: 400 gives 26.
int px(int twips) { return twips / 15; }
}  // namespace

ord_magic::ord_magic(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ord_magic"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text::kSalesOrderCaption);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Text1_ = ui::make_box(this, QStringLiteral("Text1"), 8);
    // Written with format_dmy and read back with parse_dmy in press_create, so today's date works
    // without typing.
    Text1_->setText(format_dmy(QDate::currentDate()));
    ui::select_all_on_focus(Text1_);
    auto* create =
        ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Create Report"));
    top->addWidget(Text1_);
    top->addWidget(create);
    top->addStretch(1);
    root->addLayout(top);
    G1_ = new QTableWidget(1, 18, this);
    G1_->setObjectName(QStringLiteral("G1"));
    G1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G1_->verticalHeader()->hide();
    QStringList heads = {QStringLiteral("Product Name"), QStringLiteral("Pkg"),
                         QStringLiteral("Manf")};
    // D1 is the tenth day before the date and D10 the day before it: for the 20th they are the
    // 10th and the 19th. The date's own sales have no column.
    for (int d = 1; d <= 10; ++d) heads << QStringLiteral("D%1").arg(d);
    heads << QStringLiteral("TSqty") << QStringLiteral("MSqty") << QStringLiteral("Occ")
          << QStringLiteral("Rq") << QStringLiteral("OP");
    G1_->setHorizontalHeaderLabels(heads);
    // One width for each of the 18 columns: 3 for the product, 10 for the days, 5 for the totals.
    // The loop below runs to 18, so a shorter array would be read past its end.
    const int widths[] = {2000, 600, 450, 400, 400, 400, 400, 400, 400,
                          400,  400, 400, 400, 525, 540, 400, 450, 475};
    for (int c = 0; c < 18; ++c) G1_->setColumnWidth(c, px(widths[c]));
    ui::fit_columns(G1_);
    root->addWidget(G1_, 1);
    auto* g2 = new QTableWidget(this);  // kept on the window; no operation uses it
    g2->setObjectName(QStringLiteral("g2"));
    g2->hide();
    connect(create, &QPushButton::clicked, this, &ord_magic::press_create);
    resize(px(10500), px(6000));
    (new ui::EntryConventions(this, nullptr))->enter_moves_on_everywhere();
}

void ord_magic::press_create() {
    const QDate day = parse_dmy(Text1_->text());
    // Text that is no date stops here, with the earlier listing still in the grid.
    if (!day.isValid()) {
        msg::show(text::kInvalidDateNoDot, QString());
        Text1_->setFocus();
        return;
    }
    const QString file = module1().data_file_path;
    const auto latest = last_bill_date(file);
    // Asks only when the date lies after the last bill: with a last bill on the 10th, the 12th
    // asks and the 10th does not. If there is no bill date, the question is skipped.
    if (latest && *latest < day &&
        !msg::ask_yes(text::kCrossCheckDate, text::warning_title(), msg::Answer::Yes)) {
        Text1_->setFocus();
        return;
    }
    // Emptied only after the date is accepted, so a refused date costs nothing, while a failed
    // read leaves one blank row.
    G1_->clearContents();
    G1_->setRowCount(1);
    const TenDaySales s = ten_day_sales(file, day);
    if (!ui::show_outcome(s.outcome)) return;
    G1_->setRowCount(static_cast<int>(s.rows.size()));
    for (int r = 0; r < G1_->rowCount(); ++r) {
        const QStringList& cells = s.rows[static_cast<size_t>(r)];
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Name, packing and maker are text and stand on the left; the figures from D1 on are
            // set to the right.
            item->setTextAlignment(c < 3 ? Qt::AlignLeft | Qt::AlignVCenter
                                         : Qt::AlignRight | Qt::AlignVCenter);
            G1_->setItem(r, c, item);
        }
    }
}

}  // namespace qb::purchases

// No menu item that users see opens it.
QB_REGISTER_WINDOW(ord_magic,
                   [](QWidget* main) { qb::ui::show_in_main(new qb::purchases::ord_magic, main); })
