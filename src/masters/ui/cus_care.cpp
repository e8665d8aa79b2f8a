/*
 * Shows a customer's details and care rows and adds or removes rows in the data file. The
 * constructor fills the customer and product lists; get_details then loads a customer and locks
 * Combo1, add and remove_row change the file before the grid, and reset unlocks the window for
 * another customer. Whether Combo1 is enabled serves as the record of a loaded customer, which Esc
 * depends on. The hidden last grid column carries the number by which a row is deleted.
 */
#include "masters/ui/cus_care.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/module1.h"
#include "masters/customers.h"
#include "masters/customers_text.h"
#include "masters/ui/people_ui.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::masters::people {

namespace {
// Twips to pixels at the usual 15 twips a pixel.
constexpr int px(int twips) { return twips / 15; }

// Up to 15 significant digits without trailing zeros, so 10.0 is shown as 10 and 2.5 as 2.5.
QString number_text(double v) { return QString::number(v, 'g', 15); }
}  // namespace

// The main window is kept apart from the parent because the customer windows are opened in it
// later, from the button handlers.
cus_care::cus_care(QWidget* main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName(QStringLiteral("cus_care"));
    setWindowTitle(QStringLiteral("Customer Care"));
    auto* lay = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Customer"), this));
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), true, QString());
    top->addWidget(Combo1_, 1);
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("&Get Details"));
    top->addWidget(Command1_);
    lay->addLayout(top);

    auto* detail = new QGroupBox(QStringLiteral("Customer Detail"), this);
    auto* dform = new QFormLayout(detail);
    auto detail_box = [&](const char* name, const char* label) {
        QLineEdit* b = make_box(this, QString::fromLatin1(name), 0, QString());
        dform->addRow(QString::fromLatin1(label), b);
        return b;
    };
    Text2_ = detail_box("Text2", "Name");
    Text3_ = detail_box("Text3", "Type");
    Text4_ = detail_box("Text4", "Address");
    Text5_ = detail_box("Text5", "Address");
    Text6_ = detail_box("Text6", "City");
    Text7_ = detail_box("Text7", "Phone");
    lay->addWidget(detail);

    auto* products = new QGroupBox(QStringLiteral("Add Products ( &1 )"), this);
    auto* pform = new QFormLayout(products);
    Combo2_ = ui::make_list(this, QStringLiteral("Combo2"), false, QString());
    Text1_ = make_box(this, QStringLiteral("Text1"), 0, QString());
    Text8_ = make_box(this, QStringLiteral("Text8"), 0, QString());
    Command2_ = ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("&ADD"));
    pform->addRow(QStringLiteral("Product"), Combo2_);
    pform->addRow(QStringLiteral("Qty"), Text1_);
    pform->addRow(QStringLiteral("Date"), Text8_);
    pform->addRow(QString(), Command2_);
    lay->addWidget(products);

    g1_ = new QTableWidget(0, 4, this);
    g1_->setObjectName(QStringLiteral("g1"));
    g1_->setHorizontalHeaderLabels(
        {QStringLiteral("Product"), QStringLiteral("Qty"), QStringLiteral("Date"), QString()});
    // With 15 twips a pixel the three widths come to 160, 53 and 33 pixels, the division dropping
    // the fraction.
    g1_->setColumnWidth(0, px(2400));
    g1_->setColumnWidth(1, px(800));
    g1_->setColumnWidth(2, px(500));
    // Column 3 holds the row's count from the data file. It is hidden from the user but must stay
    // filled, since remove_row reads it to know which row to delete.
    g1_->setColumnHidden(3, true);
    ui::fit_columns(g1_);
    g1_->verticalHeader()->hide();
    g1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lay->addWidget(g1_, 1);

    auto* customers = new QGroupBox(QStringLiteral("Add/Mod Customer(&2)"), this);
    auto* crow = new QHBoxLayout(customers);
    Command5_ =
        ui::make_button(this, QStringLiteral("Command5"), QStringLiteral("Add New Customer"));
    Command6_ =
        ui::make_button(this, QStringLiteral("Command6"), QStringLiteral("Modify Customer"));
    Command7_ = ui::make_button(this, QStringLiteral("Command7"), QStringLiteral("&Refresh Lists"));
    for (QPushButton* b : {Command5_, Command6_, Command7_}) crow->addWidget(b);
    lay->addWidget(customers);

    // Esc resets the window while a customer is loaded and closes it otherwise.
    new ui::EntryConventions(this, nullptr, [this] {
        // Combo1 is disabled by get_details once a customer is loaded and enabled again by reset,
        // so its state tells the two meanings of Esc apart.
        if (Combo1_->isEnabled()) return true;
        reset();
        return false;
    });
    // Runs after the last button is created, because findChildren finds just the buttons that
    // exist at this moment.
    for (QPushButton* b : findChildren<QPushButton*>()) ui::enter_presses(b);
    // The grid takes its own keys: F8 goes back to the product list, Del removes the row.
    g1_->removeEventFilter(this);
    ui::on_key(g1_, [this](int key, const QString&) {
        if (key == Qt::Key_F8) {
            Combo2_->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            remove_row();
            return true;
        }
        return false;
    });
    // Lets eventFilter see when the name box loses the focus.
    Text2_->installEventFilter(this);

    connect(Command1_, &QPushButton::clicked, this, &cus_care::get_details);
    connect(Command2_, &QPushButton::clicked, this, &cus_care::add);
    // The customer windows open by the rights of their menu items.
    connect(Command5_, &QPushButton::clicked, this,
            [this] { ui::open_window(QStringLiteral("cust"), main_); });
    connect(Command6_, &QPushButton::clicked, this,
            [this] { ui::open_window(QStringLiteral("mod_cus"), main_); });
    // The rights are looked up once, when the window is built; the buttons keep that state while
    // it is open.
    Command5_->setEnabled(ui::may_open_window(QStringLiteral("cust")));
    Command6_->setEnabled(ui::may_open_window(QStringLiteral("mod_cus")));

    Choices names;
    Choices list;
    // Both reads fill local lists first, so a failure in either leaves both boxes empty rather
    // than one filled and one not.
    if (!read_or_say([&] {
            names = customer_names(module1().data_file_path);
            list = care_products(module1().data_file_path);
        }))
        return;
    for (const Choice& n : names) Combo1_->addItem(n.text, n.code);
    // Adding items to an empty combo box selects the first one. Removing that choice keeps a
    // customer from being taken without the user picking one.
    Combo1_->setCurrentIndex(-1);
    Combo1_->setEditText(QString());
    // The customers are already in Combo1 here, so details can still be looked up when there are
    // no products to add.
    if (list.empty()) {
        msg::show(ctext::kNoMedicines, ctext::kTitleNotFoundBlankStop, msg::Buttons::Ok,
                  msg::Icon::Critical);
        return;
    }
    for (const Choice& p : list) Combo2_->addItem(p.text, p.code);
    Combo2_->setCurrentIndex(-1);
}

// Leaving the name box recolours the text and background of the quantity box. The event is then
// passed on, so the name box still handles its own loss of focus.
bool cus_care::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text2_ && event->type() == QEvent::FocusOut) {
        QPalette p = Text1_->palette();
        p.setColor(QPalette::Text, QColor(192, 192, 255));
        p.setColor(QPalette::Base, Qt::white);
        Text1_->setPalette(p);
    }
    return QWidget::eventFilter(watched, event);
}

// F8 moves from the entry boxes to the first grid row, and F8 in the grid goes back to the product
// list. With no rows the key falls through to the base class, as there is no cell to select.
void cus_care::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F8 && g1_->rowCount() > 0) {
        g1_->setFocus();
        g1_->setCurrentCell(0, 0);
        g1_->selectRow(0);
        return;
    }
    QWidget::keyPressEvent(e);
}

// Turns the field named by a refused outcome into a box to correct. Fields this window does not
// have leave the focus where it is.
void cus_care::focus_field(Field f) {
    switch (f) {
        case Field::List:
            Combo1_->setFocus();
            break;
        case Field::Product:
            Combo2_->setFocus();
            break;
        case Field::Quantity:
            Text1_->setFocus();
            break;
        case Field::Day:
            Text8_->setFocus();
            break;
        default:
            break;
    }
}

// Adds a row at the end and fills all four cells, which remove_row relies on when it reads column
// 3 without a null check. Quantity and day are aligned right; the count is stored as text in the
// hidden column.
void cus_care::append_row(const QString& product, const QString& qty, const QString& day,
                          qint64 count) {
    const int r = g1_->rowCount();
    g1_->insertRow(r);
    g1_->setItem(r, 0, new QTableWidgetItem(product));
    for (int c = 1; c <= 3; ++c) {
        auto* item = new QTableWidgetItem(c == 1 ? qty : c == 2 ? day : QString::number(count));
        if (c < 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g1_->setItem(r, c, item);
    }
}

void cus_care::get_details() {
    // Gives no code when neither the typed text nor the choice names a customer. Code 0 would
    // still pass, since the test is for a missing value.
    const auto code = typed_or_chosen_code(Combo1_);
    if (!code) {
        msg::show(ctext::kSelectCustomer, ctext::kTitleInvalidDataStop, msg::Buttons::Ok,
                  msg::Icon::Critical);
        Combo1_->setFocus();
        return;
    }
    CareDetails d;
    // Read into a local first, so a failed read leaves the boxes and the grid as they were.
    if (!read_or_say([&] { d = care_details(module1().data_file_path, *code); })) return;
    Text2_->setText(d.name);
    Text3_->setText(d.type);
    Text4_->setText(d.addr1);
    Text5_->setText(d.addr2);
    Text6_->setText(d.city);
    Text7_->setText(d.phone);
    // Old rows are dropped before the new ones are appended; otherwise a second load after a
    // missing product would show the rows twice.
    g1_->setRowCount(0);
    for (const CareRow& r : d.rows)
        append_row(r.product, number_text(r.qty), QString::number(r.pick_day), r.count);
    if (d.missing_product) {
        // The rows before the missing product stay shown; the customer is not loaded.
        msg::show(ctext::kDataNotFoundRetry, ctext::kTitleNotFoundStop, msg::Buttons::Ok,
                  msg::Icon::Critical);
        return;
    }
    // Locks the choice so that the rows added next go to the customer on show. Esc is the way
    // back, through reset.
    Combo1_->setEnabled(false);
    Combo2_->setFocus();
}

void cus_care::add() {
    // The file is written first and the grid follows on success, so a refused row never appears.
    // The outcome names the box to correct.
    const Outcome o = add_care_row(module1().data_file_path, typed_or_chosen_code(Combo1_),
                                   chosen_code(Combo2_), Text1_->text(), Text8_->text());
    if (!show_outcome(o)) {
        focus_field(o.focus);
        return;
    }
    // On success the outcome's code is taken as the count of the new row, so the row can be
    // deleted at once without reloading the customer.
    append_row(Combo2_->currentText(), Text1_->text(), Text8_->text(), o.code);
    Combo2_->setFocus();
}

void cus_care::remove_row() {
    // currentRow is -1 when no cell is current, which the next line turns into a silent return.
    const int r = g1_->currentRow();
    if (g1_->rowCount() == 0 || r < 0) return;
    const qint64 count = g1_->item(r, 3)->text().toLongLong();
    const Outcome o = remove_care_row(module1().data_file_path, count);
    // When the deletion is refused the row stays in the grid, which keeps showing what the file
    // holds.
    if (!show_outcome(o)) return;
    g1_->removeRow(r);
    Combo2_->setFocus();
}

// Undoes get_details: details and rows are emptied and Combo1 is unlocked before it gets the
// focus, since a disabled box cannot take it. The product, quantity and day boxes keep their
// contents.
void cus_care::reset() {
    Combo1_->setCurrentIndex(-1);
    Combo1_->setEditText(QString());
    Combo1_->setEnabled(true);
    for (QLineEdit* b : {Text2_, Text3_, Text4_, Text5_, Text6_, Text7_}) b->clear();
    g1_->setRowCount(0);
    Combo1_->setFocus();
}

}  // namespace qb::masters::people

QB_REGISTER_WINDOW(cus_care, [](QWidget* main) {
    auto* w = new qb::masters::people::cus_care(main);
    qb::ui::show_in_main(w, main);
    // Inside an MDI area the frame around the window is what must be maximized. The cast gives
    // null when the window stands alone, and then the window itself is maximized.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->showMaximized();
    else
        w->showMaximized();
});
