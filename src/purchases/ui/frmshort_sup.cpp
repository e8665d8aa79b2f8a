/*
 * Shows a supplier's short supplies in a modal dialog, for a supplier named by the caller or
 * chosen by the user. The shared short_sup_mode steers the start: with a named supplier the
 * constructor sets it to 1, showEvent then puts the focus on the list, and the hook from
 * enter_supplier_list presses Show instead of dropping the list open. press_show and may_close set
 * the mode back to 0, so it serves one listing only. Both ways of closing go through may_close.
 */
#include "purchases/ui/frmshort_sup.h"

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
#include "purchases/short_supplies.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"
#include "ui/window_title.h"

namespace qb::purchases {

namespace {
// Twips to pixels, 15 to one, remainder dropped: 3500 gives 233.
int px(int twips) { return twips / 15; }
}  // namespace

frmshort_sup::frmshort_sup(const std::optional<QString>& supplier, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmshort_sup"));
    setWindowTitle(text::kShortSupCaption);
    ui::fit_title(this);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), true);
    Combo1_->setMinimumWidth(px(3500));
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    auto* select =
        ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Select ( &5 )"));
    top->addWidget(Combo1_);
    top->addWidget(Command1_);
    top->addWidget(select);
    root->addLayout(top);
    G1_ = new QTableWidget(0, 5, this);
    G1_->setObjectName(QStringLiteral("G1"));
    G1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G1_->setHorizontalHeaderLabels({QStringLiteral("Product"), QStringLiteral("Packing"),
                                    QStringLiteral("Qty"), QStringLiteral("P.Bill No"),
                                    QStringLiteral("Date")});
    G1_->verticalHeader()->hide();
    const int widths[] = {3000, 1000, 750, 1100};
    for (int c = 0; c < 4; ++c) G1_->setColumnWidth(c, px(widths[c]));
    ui::fit_columns(G1_);
    root->addWidget(G1_);
    connect(Command1_, &QPushButton::clicked, this, &frmshort_sup::press_show);
    connect(select, &QPushButton::clicked, this, [this] { Combo1_->setFocus(); });
    for (QWidget* w : {static_cast<QWidget*>(Combo1_), static_cast<QWidget*>(Command1_),
                       static_cast<QWidget*>(select)})
        w->installEventFilter(this);
    // The edit field inside the list is a widget of its own and needs its own filter; eventFilter
    // treats the two as one.
    if (Combo1_->lineEdit()) Combo1_->lineEdit()->installEventFilter(this);
    enter_supplier_list(Combo1_, Command1_);

    // Load: the supplier accounts, none chosen.
    const SupplierChoices list = short_supply_suppliers(module1().data_file_path);
    if (list.outcome.has_message()) msg::show(list.outcome.message);
    for (const Choice& c : list.suppliers) Combo1_->addItem(c.text, c.code);
    // Qt makes the first item added to an empty list current, so the choice is taken back here;
    // otherwise Show would use a supplier nobody picked.
    Combo1_->setCurrentIndex(-1);
    if (supplier) {
        // a name the list holds (any letter case) chooses that supplier
        Combo1_->setCurrentIndex(Combo1_->findText(*supplier, Qt::MatchFixedString));
        // Comes after the index, because an index of -1 empties the edit field. A name the list
        // lacks thus stays readable, though press_show finds no code for it and uses 0.
        Combo1_->setEditText(*supplier);
        // Has to be set before the dialog is shown, since the first focus on the list reads it.
        module1().short_sup_mode = 1;
    }
    adjustSize();
    resize(px(8500), px(5000));
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// Static and without a dialog of its own, so other windows can give their list the same behaviour.
// The answer true lets the list drop open, false keeps it shut.
void frmshort_sup::enter_supplier_list(QComboBox* list, QPushButton* show) {
    ui::drop_open_on_focus(list, [show] {
        if (module1().short_sup_mode != 1) return true;
        // Put off until the current focus event is done, as moving the focus from inside it would
        // upset the change under way. With the button as context, the call is dropped if the
        // button is destroyed first.
        QTimer::singleShot(0, show, [show] {
            show->setFocus();
            show->click();
        });
        return false;
    });
}

void frmshort_sup::open_for(QWidget* parent, const std::optional<QString>& supplier) {
    // The dialog lives on the stack, so it must not be given WA_DeleteOnClose.
    frmshort_sup dialog(supplier, parent);
    dialog.exec();
}

void frmshort_sup::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Waits for the event loop, so that the list gets the focus, and perhaps presses Show, after
    // the show event has ended.
    QTimer::singleShot(0, this, [this] { Combo1_->setFocus(); });
}

void frmshort_sup::press_show() {
    Module1& m = module1();
    G1_->setRowCount(0);
    // Looks the text up as typed, the whole name in any letter case. Text that matches nothing
    // gives supplier 0, which still goes to short_supplies so that its outcome supplies the
    // message.
    const int i = Combo1_->findText(Combo1_->currentText(), Qt::MatchFixedString);
    const qint64 supplier = i < 0 ? 0 : Combo1_->itemData(i).toLongLong();
    const ShortSupplies found = short_supplies(m.data_file_path, supplier);
    // Cleared before the focus can return to the list below; left at 1, that focus would press
    // Show again.
    m.short_sup_mode = 0;
    for (const QStringList& cells : found.rows) {
        const int r = G1_->rowCount();
        G1_->insertRow(r);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            G1_->setItem(r, c, item);
        }
    }
    if (found.outcome.has_message()) msg::show(found.outcome.message);
    if (supplier == 0) Combo1_->setFocus();
}

bool frmshort_sup::eventFilter(QObject* watched, QEvent* event) {
    const bool combo = watched == Combo1_ || watched == Combo1_->lineEdit();
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !Combo1_->view()->isVisible()) {
            // From the edit field the move starts at the list that holds it. Swallowing the key
            // also keeps QDialog from pressing its default button.
            ui::focus_next(static_cast<QWidget*>(combo ? Combo1_ : watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmshort_sup::may_close() {
    module1().short_sup_mode = 0;
    // One yes is remembered because a single close passes here more than once: QDialog::closeEvent
    // calls reject(), which asks again. After a no, approved_ stays false and the next attempt
    // repeats the question.
    approved_ = approved_ || msg::ask_yes(text::kCloseShortSupplies, text::confirmation_title());
    return approved_;
}

void frmshort_sup::reject() {
    if (may_close()) QDialog::reject();
}

void frmshort_sup::closeEvent(QCloseEvent* e) {
    if (!may_close()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

}  // namespace qb::purchases

// Without a supplier the constructor leaves short_sup_mode alone. The call returns only when the
// dialog is closed.
QB_REGISTER_WINDOW(frmshort_sup,
                   [](QWidget* main) { qb::purchases::frmshort_sup::open_for(main, std::nullopt); })
