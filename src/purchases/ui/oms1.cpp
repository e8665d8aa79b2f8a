/*
 * Offers two separate steps: run the trial orders over the data file, and preview the report on
 * what the file then holds. Printing does not start a run, so it shows the result of the last one.
 * The outcome of a run is shown to the user whether it was done or refused.
 */
#include "purchases/ui/oms1.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "core/module1.h"
#include "purchases/purchases_text.h"
#include "purchases/trial_orders.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::purchases {

oms1::oms1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("oms1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text::kTrialOrdersCaption);
    auto* root = new QHBoxLayout(this);
    auto* process =
        ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Process Order"));
    auto* print = ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Print Order"));
    root->addWidget(process);
    root->addWidget(print);
    connect(process, &QPushButton::clicked, this, &oms1::press_process);
    connect(print, &QPushButton::clicked, this, &oms1::press_print);
    (new ui::EntryConventions(this, nullptr))->enter_moves_on_everywhere();
    // Wide enough for its caption to show whole in the title bar.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
}

void oms1::press_process() {
    const Module1& m = module1();
    // The run rewrites the order fields of every product: the super user's alone.
    if (!m.is_super_user()) {
        // No question is asked here, because run_trial_orders refuses by the user's number; the
        // call only fetches that refusal for display.
        ui::show_outcome(
            run_trial_orders(m.data_file_path, m.user_id, QDate::currentDate()).outcome);
        return;
    }
    // Yes is the answer offered first; anything else leaves the order fields as they are.
    if (!msg::ask_yes(text::kStartOrderQuestion, msg::kProduct, msg::Answer::Yes)) return;
    // The day is handed in, and the run counts its month of sales back from it.
    ui::show_outcome(run_trial_orders(m.data_file_path, m.user_id, QDate::currentDate()).outcome);
}

void oms1::press_print() {
    const Module1& m = module1();
    // The control outlives the press, so earlier files, formulas and selection are cleared. With
    // an empty selection the report is not narrowed to certain records.
    crystal_report1_.data_files.clear();
    crystal_report1_.data_files[0] = m.data_file_path;
    crystal_report1_.report_file_name = m.program_file(text::kOmsLayout);
    crystal_report1_.clear_formulas(0, 10);
    crystal_report1_.selection_formula.clear();
    crystal_report1_.destination = report::kToPreview;
    // Starts the report and so follows all the settings.
    crystal_report1_.set_action(1);
}

}  // namespace qb::purchases

QB_REGISTER_WINDOW(oms1, [](QWidget* main) { qb::ui::show_in_main(new qb::purchases::oms1, main); })
