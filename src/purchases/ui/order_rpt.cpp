/*
 * Lets the user pick a maker and a display mode, then rebuilds a scratch order list and runs a
 * report over it. The constructor fills the list with maker codes as item data, which press_show
 * reads back. press_show works in a fixed sequence: check the choice, find the scratch database,
 * refill it, then set up and start the report control. A failure in one of the first three steps
 * shows a message and leaves the report unrun. The two windows registered at the end share this
 * one class.
 */
#include "purchases/ui/order_rpt.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/formula.h"
#include "purchases/order_list.h"
#include "purchases/purchases_text.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::purchases {

order_rpt::order_rpt(bool quick, QWidget* parent) : QWidget(parent) {
    setObjectName(quick ? QStringLiteral("order_quick") : QStringLiteral("order_rpt"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(quick ? text::kOrderQuickCaption : text::kOrderRptCaption);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    auto* select =
        ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Select ( &5 )"));
    top->addWidget(Combo1_, 1);
    top->addWidget(select);
    root->addLayout(top);
    auto* mode = new QGroupBox(QStringLiteral("Display Mode ( &2 )"), this);
    auto* modes = new QHBoxLayout(mode);
    Option1_ = new QRadioButton(QStringLiteral("&Screen"), mode);
    Option1_->setObjectName(QStringLiteral("Option1"));
    // The preview button stays a local because press_show tests just the other two: neither of
    // them checked means preview with orders.rpt.
    auto* preview = new QRadioButton(QStringLiteral("Print Pre&view"), mode);
    preview->setObjectName(QStringLiteral("Option7"));
    Option6_ = new QRadioButton(QStringLiteral("&Printer"), mode);
    Option6_->setObjectName(QStringLiteral("Option6"));
    for (QRadioButton* o : {Option1_, preview, Option6_}) modes->addWidget(o);
    Option1_->setChecked(true);
    root->addWidget(mode);
    auto* show = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    root->addWidget(show);
    auto* note = new QLabel(quick ? text::kOrderQuickNote : text::kOrderRptNote, this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    root->addWidget(note);
    connect(select, &QPushButton::clicked, this, [this] { Combo1_->setFocus(); });
    connect(show, &QPushButton::clicked, this, &order_rpt::press_show);

    // Load: "ALL" and the manufacturers, "ALL" chosen.
    for (const Choice& c : order_list_makers(module1().data_file_path))
        Combo1_->addItem(c.text, c.code);
    // On an empty list Qt keeps the index at -1, which press_show turns away.
    Combo1_->setCurrentIndex(0);
    (new ui::EntryConventions(this, nullptr))->enter_moves_on_everywhere();
}

void order_rpt::press_show() {
    const Module1& m = module1();
    if (Combo1_->currentIndex() < 0) {
        msg::show(text::kInvalidSelectionDot, text::data_invalid_title(), msg::Buttons::Ok,
                  msg::Icon::Critical);
        Combo1_->setFocus();
        return;
    }
    QString orders_file;
    try {
        orders_file = scratch_db_path(m.program_dir, ScratchDb::Orders);
    } catch (const db::DbError& e) {
        msg::show(Outcome::write_failed(e.message()).message);
        return;
    }
    // The refill must be complete before the report starts, since the report reads this same file.
    // The maker code does its filtering here, so the selection formula below can stay empty.
    const OrderListResult r = refill_order_list(
        m.data_file_path, orders_file, Combo1_->currentData().toLongLong(), QDate::currentDate());
    if (!r.outcome.ok) {
        msg::show(r.outcome.message);
        return;
    }
    crpt1_.data_files.clear();
    crpt1_.data_files[1] = orders_file;
    crpt1_.data_files[2] = m.data_file_path;
    crpt1_.data_files[0] = m.data_file_path;
    // Screen gives orders_v.rpt in preview, Print Preview gives orders.rpt in preview, and Printer
    // gives orders.rpt on the printer.
    crpt1_.report_file_name = m.program_file(Option1_->isChecked() ? QStringLiteral("orders_v.rpt")
                                                                   : QStringLiteral("orders.rpt"));
    // The control is a member and lives on between presses, so old formulas are cleared first.
    // Done after the next line, this would wipe the heading.
    crpt1_.clear_formulas(0, 10);
    crpt1_.formulas[0] = QStringLiteral("hd=") + report::quote_text(text::kOrderReportHeading);
    crpt1_.selection_formula.clear();
    crpt1_.destination = Option6_->isChecked() ? report::kToPrinter : report::kToPreview;
    crpt1_.set_action(1);
}

}  // namespace qb::purchases

QB_REGISTER_WINDOW(order_rpt, [](QWidget* main) {
    qb::ui::show_in_main(new qb::purchases::order_rpt(false), main);
})
QB_REGISTER_WINDOW(order_quick, [](QWidget* main) {
    qb::ui::show_in_main(new qb::purchases::order_rpt(true), main);
})
