/*
 * Lists, for one supplier, the products still short after an order. The constructor loads the
 * suppliers and gives the list the focus behaviour of frmshort_sup, so a short_sup_mode of 1
 * presses Show when the list is entered. press_show passes the chosen code to unsupplied_products
 * and copies the rows into the grid. The mode is shared with the other short-supply window, and is
 * set back to 0 after a supplier's listing and on closing.
 */
#include "purchases/ui/frmunsupplied.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/module1.h"
#include "purchases/purchases_text.h"
#include "purchases/trial_orders.h"
#include "purchases/ui/frmshort_sup.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::purchases {

namespace {
// Twips to pixels, 15 to one, remainder dropped: 8500 gives 566.
int px(int twips) { return twips / 15; }
}  // namespace

frmunsupplied::frmunsupplied(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmunsupplied"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text::kUnsuppliedCaption);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), true);
    Combo1_->setMinimumWidth(px(3500));
    Combo1_->setEditText(QStringLiteral("Combo1"));
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    auto* select =
        ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Select ( &5 )"));
    top->addWidget(Combo1_, 1);
    top->addWidget(Command1_);
    top->addWidget(select);
    root->addLayout(top);
    G1_ = new QTableWidget(1, 5, this);
    G1_->setObjectName(QStringLiteral("G1"));
    G1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G1_->verticalHeader()->hide();
    G1_->setHorizontalHeaderLabels({QStringLiteral("Product"), QStringLiteral("Packing"),
                                    QStringLiteral("Qty"), QStringLiteral("P.Bill Dt"),
                                    QStringLiteral("Date")});
    const int widths[] = {3000, 1000, 700, 1100};
    // Only the first four columns get a width here; the fifth is left to the grid.
    for (int c = 0; c < 4; ++c) G1_->setColumnWidth(c, px(widths[c]));
    ui::fit_columns(G1_);
    root->addWidget(G1_, 1);
    connect(Command1_, &QPushButton::clicked, this, &frmunsupplied::press_show);
    connect(select, &QPushButton::clicked, this, [this] { Combo1_->setFocus(); });
    Combo1_->installEventFilter(this);
    if (Combo1_->lineEdit()) Combo1_->lineEdit()->installEventFilter(this);
    // The hook keeps both pointers, and the button it may press is the one connected to press_show
    // above.
    frmshort_sup::enter_supplier_list(Combo1_, Command1_);
    G1_->installEventFilter(this);

    // Load: the suppliers of the older table, none chosen.
    const OldSuppliers list = unsupplied_suppliers(module1().data_file_path);
    // If the suppliers cannot be read, the window still opens, with an empty list.
    if (ui::show_outcome(list.outcome))
        for (const Choice& c : list.suppliers) Combo1_->addItem(c.text, c.code);
    Combo1_->setCurrentIndex(-1);
    // Setting the index to -1 empties the edit field, so the text is put in again afterwards.
    Combo1_->setEditText(QStringLiteral("Combo1"));
    resize(px(8500), px(5000));
    // rect() already has the size set by resize, so the centre of the window meets the centre of
    // the screen's free area.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    (new ui::EntryConventions(this, nullptr))->enter_moves_on_everywhere();
}

// More than a query: for a supplier it also takes the order-placed marks off products that are no
// longer short, so a press can change the data file.
void frmunsupplied::press_show() {
    Module1& m = module1();
    G1_->clearContents();
    G1_->setRowCount(1);
    const qint64 supplier = ui::chosen_code(Combo1_).value_or(0);
    // Called even with supplier 0, so the message for a missing choice comes from the same outcome
    // as the others.
    const Unsupplied found = unsupplied_products(m.data_file_path, supplier);
    if (supplier == 0) {
        ui::show_outcome(found.outcome);
        Combo1_->setFocus();
        return;
    }
    // After a listing the mode has done its work; the next time the list is entered it drops open
    // instead of pressing Show.
    m.short_sup_mode = 0;
    ui::show_outcome(found.outcome);
    // Whether the grid is filled depends on the rows, not on the message. Without rows the one
    // blank row stays.
    if (found.rows.empty()) return;
    G1_->setRowCount(static_cast<int>(found.rows.size()));
    for (int r = 0; r < G1_->rowCount(); ++r) {
        const QStringList& cells = found.rows[static_cast<size_t>(r)];
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it when the cell is cleared or
            // replaced.
            G1_->setItem(r, c, item);
        }
    }
}

void frmunsupplied::select_first_row() {
    G1_->setFocus();
    G1_->setCurrentCell(0, 0);
    G1_->selectRow(0);
}

// F8 goes to and fro: in the grid it leads to the supplier list, elsewhere keyPressEvent leads it
// to the grid. Returning true matters, since the key would otherwise travel up to keyPressEvent
// and send the focus straight back.
bool frmunsupplied::eventFilter(QObject* watched, QEvent* event) {
    if (watched == G1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F8) {
            Combo1_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmunsupplied::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_F8:
            select_first_row();
            return;
        default:
            QWidget::keyPressEvent(e);
    }
}

void frmunsupplied::closeEvent(QCloseEvent* e) {
    // A mode of 1 left behind would make the next short-supply window press Show by itself.
    module1().short_sup_mode = 0;
    QWidget::closeEvent(e);
}

}  // namespace qb::purchases

// Nothing in the program opens it.
QB_REGISTER_WINDOW(frmunsupplied, [](QWidget* main) {
    // Created without an owner kept here; the window deletes itself on closing.
    qb::ui::show_in_main(new qb::purchases::frmunsupplied, main);
})
