/*
 * Lists one day's counter bills, converts a range of them to cash bills and prints a range of cash
 * bills. The three buttons lead to show_bills(), convert() and print_bills(), which collect the
 * input and leave the work to the billing functions; the outcome that comes back decides the
 * message and where the focus goes. The grid is shared state: show_bills() fills it and convert()
 * reads the bill numbers back from it. A single event filter handles the keys for the window and
 * its widgets.
 */
#include "billing/ui/convertsales.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "billing/bill_conversion.h"
#include "billing/billing_text.h"
#include "core/module1.h"
#include "core/text_rules.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::billing {

namespace t = text;

namespace {

constexpr int kTwips = 15;  // twips per pixel

bool ask_yes(const msg::Message& m) { return msg::show(m) == msg::Answer::Yes; }

// Filled anew for each action; the window keeps no copy between actions.
BillContext context() {
    BillContext c;
    fill_context(c);
    return c;
}

QLineEdit* labelled_box(QWidget* parent, QHBoxLayout* row, const QString& caption,
                        const QString& name) {
    row->addWidget(new QLabel(caption, parent));
    QLineEdit* b = ui::make_box(parent, name, 0);
    row->addWidget(b);
    return b;
}

}  // namespace

convertsales::convertsales(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("convertsales"));
    // An accepted close also deletes the window, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kConvertCaption);
    auto* root = new QVBoxLayout(this);

    auto* day = new QHBoxLayout;
    day->addWidget(new QLabel(QStringLiteral("Counter Sales Of "), this));
    tex_ = ui::make_date_box(this, QStringLiteral("tex"));
    tex_->set_date(QDate::currentDate());
    day->addWidget(tex_);
    command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    day->addWidget(command1_);
    day->addStretch();
    root->addLayout(day);

    // The grid's own headers are hidden and row 0 carries the headings, so bills start at row 1
    // everywhere in this class.
    g1_ = new QTableWidget(1, 3, this);
    g1_->setObjectName(QStringLiteral("G1"));
    g1_->horizontalHeader()->hide();
    g1_->verticalHeader()->hide();
    g1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    const char* headings[] = {"Counter Bill No", "Amount", "Running Sum"};
    // Widths are in twips: 1200 / 15 gives 80 pixels, 1000 / 15 gives 66 and 1250 / 15 gives 83,
    // with fractions dropped.
    const int widths[] = {1200, 1000, 1250};
    for (int c = 0; c < 3; ++c) {
        g1_->setItem(0, c, new QTableWidgetItem(QString::fromLatin1(headings[c])));
        g1_->setColumnWidth(c, widths[c] / kTwips);
    }
    ui::fit_columns(g1_);
    root->addWidget(g1_, 1);

    auto* convert = new QGroupBox(QStringLiteral("Convert to Cash Bill ( &4 )"), this);
    auto* cr = new QHBoxLayout(convert);
    text1_ = labelled_box(convert, cr, QStringLiteral("From"), QStringLiteral("Text1"));
    text2_ = labelled_box(convert, cr, QStringLiteral("To"), QStringLiteral("Text2"));
    command2_ = ui::make_button(convert, QStringLiteral("Command2"), QStringLiteral("Convert"));
    cr->addWidget(command2_);
    cr->addWidget(new QLabel(QStringLiteral("Converted  Cash Bills are "), convert));
    text3_ = labelled_box(convert, cr, QStringLiteral("From"), QStringLiteral("Text3"));
    text4_ = labelled_box(convert, cr, QStringLiteral("To"), QStringLiteral("Text4"));
    root->addWidget(convert);

    auto* print = new QGroupBox(QStringLiteral("Print Cash Bills ( &2 )"), this);
    auto* pr = new QHBoxLayout(print);
    // The numbering runs backwards here: text6_ is the start of the print range and text5_ its
    // end. print_bills() relies on this order.
    text6_ = labelled_box(print, pr, QStringLiteral("From"), QStringLiteral("Text6"));
    text5_ = labelled_box(print, pr, QStringLiteral("To"), QStringLiteral("Text5"));
    command3_ =
        ui::make_button(print, QStringLiteral("Command3"), QStringLiteral("&Print Cash Bills"));
    pr->addWidget(command3_);
    root->addWidget(print);

    connect(command1_, &QPushButton::clicked, this, &convertsales::show_bills);
    connect(command2_, &QPushButton::clicked, this, &convertsales::convert);
    connect(command3_, &QPushButton::clicked, this, &convertsales::print_bills);

    new ui::EntryConventions(this, nullptr);
    // Installed after the conventions, so this window's keys come first.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // The window filters its own events too, for keys that arrive at it directly. The loop above
    // reaches only widgets that exist by now, so a widget created later needs its own
    // installEventFilter() call.
    installEventFilter(this);
}

void convertsales::show_bills() {
    const CounterDay day = counter_bills_of(tex_->date(), context());
    // Drops the bills of an earlier search but keeps the heading row.
    g1_->setRowCount(1);
    for (const CounterBill& b : day.bills) {
        const int r = g1_->rowCount();
        g1_->insertRow(r);
        g1_->setItem(r, 0, new QTableWidgetItem(QString::number(b.number)));
        g1_->setItem(r, 1,
                     new QTableWidgetItem(format_mask(b.amount, QStringLiteral("########00.00"))));
        g1_->setItem(r, 2,
                     new QTableWidgetItem(format_mask(b.running, QStringLiteral("########00.00"))));
    }
    // The rows are filled in before the message appears, so the user sees the list behind it.
    ui::show_outcome(day.outcome);
    if (!day.outcome.ok) {
        tex_->setFocus();
        return;
    }
    // The grid does not have the focus after a click on the button, so this moves to it and
    // selects the first bill.
    f8();
}

// Switches between the grid and the start of the conversion range. With only the heading row
// present, the grid gets the focus but no row is selected.
void convertsales::f8() {
    if (!g1_->hasFocus()) {
        g1_->setFocus();
        if (g1_->rowCount() > 1) {
            g1_->setCurrentCell(1, 0);
            g1_->selectRow(1);
        }
        return;
    }
    text1_->setFocus();
}

void convertsales::convert() {
    ConvertInput in;
    in.from = text1_->text();
    in.to = text2_->text();
    in.date = tex_->date();
    // Passes on the numbers shown in the grid, skipping the heading, along with the typed range
    // and the date.
    for (int r = 1; r < g1_->rowCount(); ++r)
        if (const QTableWidgetItem* it = g1_->item(r, 0)) in.listed.push_back(val(it->text()));
    // ask_yes can open a message box during the conversion, so the button is disabled until the
    // call returns to keep a second run from starting.
    command2_->setEnabled(false);
    const ConvertResult r = convert_counter_bills(in, context(), ask_yes);
    command2_->setEnabled(true);
    // Without new numbers the two result boxes keep what they held before.
    if (r.numbered) {
        text3_->setText(QString::number(r.first));
        text4_->setText(QString::number(r.last));
    }
    ui::show_outcome(r.outcome);
    // The focus is set after the message has been closed, so the user lands in the box that needs
    // correcting.
    if (r.outcome.focus == ConvertField::From) text1_->setFocus();
    if (r.outcome.focus == ConvertField::To) text2_->setFocus();
}

void convertsales::print_bills() {
    const ConvertOutcome o = check_cash_print(text6_->text(), text5_->text(), ask_yes);
    ui::show_outcome(o);
    // When the check fails or the user declines, nothing is printed; the focus moves only if the
    // outcome names one of the two boxes.
    if (!o.ok) {
        if (o.focus == ConvertField::PrintFrom) text6_->setFocus();
        if (o.focus == ConvertField::PrintTo) text5_->setFocus();
        return;
    }
    command3_->setEnabled(false);
    print_cash_bills(text6_->text(), text5_->text(), context(), crpt1_);
    command3_->setEnabled(true);
}

bool convertsales::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_F8:
            f8();
            return true;
        case Qt::Key_Escape:
            ui::close_window_frame(this);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter presses a button but only moves on from other widgets, so the range boxes can
            // be filled in one after another.
            if (auto* b = qobject_cast<QPushButton*>(watched)) {
                b->click();
            } else if (auto* w = qobject_cast<QWidget*>(watched)) {
                ui::focus_next(w);
            }
            return true;
        default:
            break;
    }
    // Only a key that yields exactly one character can be replaced; arrows and other keys without
    // text go through.
    if (key->text().size() != 1) return false;
    const QString typed = typed_character(TypedRule::BackQuoteAll, key->text().at(0));
    if (typed == key->text()) return false;
    // The replacement has key code 0, so it matches no case above when it comes back through this
    // filter. It then gets through only because the rule leaves its own result unchanged; a rule
    // that kept changing it would loop here. sendEvent() finishes before returning, so the event
    // can live on the stack.
    QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers(), typed);
    QCoreApplication::sendEvent(watched, &replaced);
    return true;
}

void convertsales::closeEvent(QCloseEvent* event) {
    // Any answer but Yes keeps the window open, with its lists and ranges intact.
    if (!ask_yes({t::kCloseConvert, t::kTitleConfirmation, msg::Buttons::YesNo, msg::Icon::Question,
                  msg::Answer::No})) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace qb::billing

// The window is created without a parent here; it frees itself on closing through the attribute
// set in its constructor.
QB_REGISTER_WINDOW(convertsales,
                   [](QWidget* main) { qb::ui::show_in_main(new qb::billing::convertsales, main); })
