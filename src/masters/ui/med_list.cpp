/*
 * Collects the choices for a printed product list and runs the report.
 * refresh_product_list_choices() loads the manufacturer and category lists with "ALL" on top,
 * request() turns the state of the boxes into a ProductListRequest, and run_product_list() has
 * that request planned before it copies the plan into crpt1_ and starts it. A refusal at either
 * the reading or the planning step is shown, and the step ends there.
 */
#include "masters/ui/med_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "masters/products_text.h"
#include "masters/ui/product_windows_kit.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/window_registry.h"

namespace qb::masters {

namespace t = products_text;
using namespace product_ui;

namespace {
// Qt makes radio buttons with the same parent exclude one another. Passing the group box as parent
// therefore keeps the report format pair independent of the display mode pair.
QRadioButton* make_option(QWidget* parent, const QString& name, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

// The pick of a list whose first entry is "ALL".
ListPick pick_of(const QComboBox* list) {
    const int i = list->currentIndex();
    // No selection gives a default ListPick, which is kept apart from the explicit "ALL" at index
    // 0. With ALL, Abc, Xyz in the list, index 2 gives the text Xyz and the code stored with it.
    if (i < 0) return {};
    if (i == 0) return ListPick::all();
    return ListPick::one(list->itemText(i), list->itemData(i).toLongLong());
}
}  // namespace

med_list::med_list(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("med_list"));
    // Qt deletes the window once it is closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kProductListCaption);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false, t::kHintListManufacturer);
    Combo2_ = ui::make_list(this, QStringLiteral("Combo2"), false);
    Combo2_->addItem(t::kAll);
    // The discount list holds the single entry "ALL" and stays disabled; request() does not read
    // it.
    Combo2_->setEnabled(false);
    Combo3_ = ui::make_list(this, QStringLiteral("Combo3"), false);
    form->addRow(QStringLiteral("Manufacturer"), Combo1_);
    form->addRow(QStringLiteral("Discount"), Combo2_);
    form->addRow(QStringLiteral("Category"), Combo3_);

    auto* format = new QGroupBox(QStringLiteral("Report Format ( &4 )"), this);
    auto* fl = new QHBoxLayout(format);
    Option1_ = make_option(format, QStringLiteral("Option1"), QStringLiteral("Alphabetical"));
    Option2_ = make_option(format, QStringLiteral("Option2"), QStringLiteral("Group By Manufacturer"));
    fl->addWidget(Option1_);
    fl->addWidget(Option2_);
    Option1_->setChecked(true);
    lay->addWidget(format);

    Check1_ = new QCheckBox(QStringLiteral("&Product Creation Date"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    lay->addWidget(Check1_);
    date_range_ = new QGroupBox(QStringLiteral("Date Range"), this);
    auto* dl = new QFormLayout(date_range_);
    tex_ = ui::make_date_box(date_range_, QStringLiteral("tex"));
    tex1_ = ui::make_date_box(date_range_, QStringLiteral("tex1"));
    dl->addRow(QStringLiteral("From"), tex_);
    dl->addRow(QStringLiteral("To"), tex1_);
    // Starts disabled to match the unticked Check1_. The connection below reacts to changes only,
    // so the two starting states have to agree.
    date_range_->setEnabled(false);
    lay->addWidget(date_range_);
    connect(Check1_, &QCheckBox::toggled, date_range_, &QWidget::setEnabled);

    auto* mode = new QGroupBox(QStringLiteral("Display Mode ( &2 )"), this);
    auto* ml = new QHBoxLayout(mode);
    Option50_ = make_option(mode, QStringLiteral("Option50"), QStringLiteral("Print"));
    Option40_ = make_option(mode, QStringLiteral("Option40"), QStringLiteral("Print Preview"));
    ml->addWidget(Option50_);
    ml->addWidget(Option40_);
    Option40_->setChecked(true);
    lay->addWidget(mode);

    auto* row = new QHBoxLayout;
    Command1_ = make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"),
                            t::kHintListShow);
    Command2_ = make_button(this, QStringLiteral("Command2"), QStringLiteral("&Refresh Lists"),
                            t::kHintListRefresh);
    row->addWidget(Command1_);
    row->addWidget(Command2_);
    lay->addLayout(row);
    Label2_ = make_hint_line(this);
    lay->addWidget(Label2_);
    new ui::EntryConventions(this, Label2_);
    connect(Command1_, &QPushButton::clicked, this, &med_list::run_product_list);
    connect(Command2_, &QPushButton::clicked, this, &med_list::refresh_product_list_choices);

    refresh_product_list_choices();
    tex1_->set_date(QDate::currentDate());
}

void med_list::refresh_product_list_choices() {
    Outcome refusal;
    // Both lists come from one call, so a refusal returns before either combo box is touched and
    // the old choices remain.
    const auto c = product_list_choices(module1().data_file_path, &refusal);
    if (!c) {
        show_outcome(refusal);
        return;
    }
    fill(Combo1_, c->manufacturers);
    // Added after fill() so that it lands at index 0, where pick_of() expects it; the first
    // manufacturer moves to index 1.
    Combo1_->insertItem(0, t::kAll);
    fill(Combo3_, c->categories);
    Combo3_->insertItem(0, t::kAll);
    // Inserting above the current entry shifts the current index along with it, so the lists are
    // put back on "ALL" explicitly. A refresh therefore drops the earlier picks.
    Combo1_->setCurrentIndex(0);
    Combo2_->setCurrentIndex(0);
    Combo3_->setCurrentIndex(0);
}

ProductListRequest med_list::request() const {
    ProductListRequest r;
    r.manufacturer = pick_of(Combo1_);
    r.category = pick_of(Combo3_);
    r.alphabetical = Option1_->isChecked();
    r.by_creation_date = Check1_->isChecked();
    // The dates are copied even when the range is disabled; by_creation_date tells the planner
    // whether the box was ticked.
    r.from = tex_->date();
    r.to = tex1_->date();
    return r;
}

void med_list::run_product_list() {
    Outcome refusal;
    const auto run = plan_product_list(request(), &refusal);
    if (!run) {
        show_outcome(refusal);
        // Moves the focus to the box the refusal names. A field without a box in this window
        // leaves the focus alone.
        switch (refusal.focus) {
            case Field::Manufacturer: Combo1_->setFocus(); break;
            case Field::Category: Combo3_->setFocus(); break;
            case Field::From: tex_->setFocus(); break;
            case Field::To: tex1_->setFocus(); break;
            default: break;
        }
        return;
    }
    const Module1& m = module1();
    crpt1_.report_file_name = m.program_file(run->layout);
    crpt1_.data_files[0] = m.data_file_path;
    crpt1_.selection_formula.clear();
    // crpt1_ is a member and keeps its settings between runs, so old formulas are cleared before
    // the new title goes into slot 0.
    crpt1_.clear_formulas(0, 2);
    crpt1_.formulas[0] = run->title;
    crpt1_.selection_formula = run->selection;
    crpt1_.destination = Option50_->isChecked() ? report::kToPrinter : report::kToPreview;
    // Comes last because the layout, data file, formulas and destination must be in place when the
    // report starts.
    crpt1_.set_action(1);
}

}  // namespace qb::masters

QB_REGISTER_WINDOW(med_list, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::med_list, main);
})
