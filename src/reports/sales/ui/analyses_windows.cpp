/*
 * Builds the criteria windows of the sales analyses, the revenue report, the batch-wise sales and
 * the table of cash sales against credit notes. A constructor lays out the widgets and fills the
 * lists from the data file; the show button then gathers the entries into a request. For the
 * printed reports a planning function answers with a plan, which is run on the window's report
 * control, or with a refusal, which is shown before the focus moves to the field at fault. The
 * cash and notes window checks its period the same way but fills a grid itself.
 */
#include "reports/sales/ui/analyses_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "reports/sales/analyses_text.h"
#include "ui/date_box.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::sales_reports {

namespace t = analyses_text;

namespace {

using ui::add_option;
using ui::option_frame;

// A column of the sales and credit notes grid: 1000 twips.
constexpr int kGridColumn = 1000 / 15;

// The list's chosen entry; typed text that is no entry chooses nothing. The
// leading "ALL" carries no data.
std::optional<ListPick> pick_of(const QComboBox* list) {
    // A kind without a third list passes null here, which counts as nothing chosen.
    if (!list) return std::nullopt;
    const int i = list->currentIndex();
    // The index stays on the last chosen entry while the user types over it, so the text must
    // still match that entry. Pick "ABC", then type "ABCD": the index is unchanged, but the result
    // is no choice.
    if (i < 0 || list->currentText() != list->itemText(i)) return std::nullopt;
    const QVariant data = list->itemData(i);
    // The last member is true just for an entry added without data, which is how "ALL" is known. A
    // name stored as its own data normally converts to 0 as a number, so for doctors, invoice
    // types and batches the text is what identifies the choice.
    return ListPick{list->itemText(i), data.toLongLong(), !data.isValid()};
}

// Must stay without item data: pick_of tells "ALL" from a real entry by that alone, so giving it a
// code such as 0 would turn it into an ordinary choice.
void add_all(QComboBox* list) { list->addItem(t::kAll); }

void add_coded(QComboBox* list, const Choices& choices) {
    for (const Choice& c : choices) list->addItem(c.text, c.code);
}

// A list with its label in front, added as a row.
QComboBox* labelled_list(QWidget* parent, QVBoxLayout* lay, const QString& name,
                         const QString& label) {
    auto* row = new QHBoxLayout;
    QComboBox* list = ui::make_list(parent, name, true);
    list->setMinimumContentsLength(30);
    row->addWidget(ui::make_buddy_label(parent, label, list));
    row->addWidget(list, 1);
    lay->addLayout(row);
    return list;
}

// The From and To boxes in a row.
void date_row(QWidget* parent, QVBoxLayout* lay, ui::DateBox* from, ui::DateBox* to) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(t::kFrom, parent));
    row->addWidget(from);
    row->addWidget(new QLabel(t::kTo, parent));
    row->addWidget(to);
    row->addStretch();
    lay->addLayout(row);
}

// The display-mode frame: Option5 "Screen" (chosen), Option6, Option7.
void mode_frame(QWidget* parent, QVBoxLayout* lay, const QString& caption, QRadioButton** screen,
                QRadioButton** preview, QRadioButton** printer) {
    QGroupBox* frame = option_frame(parent, caption, lay);
    frame->setObjectName(QStringLiteral("Frame2"));
    *screen = add_option(frame, QStringLiteral("Option5"), t::kScreen);
    *preview = add_option(frame, QStringLiteral("Option6"), t::kPreview);
    *printer = add_option(frame, QStringLiteral("Option7"), t::kPrinter);
    (*screen)->setChecked(true);
}

// Screen is the fallback, so its button need not be passed in.
DisplayMode mode_of(const QRadioButton* preview, const QRadioButton* printer) {
    if (preview->isChecked()) return DisplayMode::Preview;
    if (printer->isChecked()) return DisplayMode::Printer;
    return DisplayMode::Screen;
}

}  // namespace

// ---------------------------------------------------------------- the four analyses

SalesAnalysis::SalesAnalysis(Analysis kind, QWidget* parent)
    : RegisterCriteria(QString::fromLatin1(analysis_kind(kind).name),
                       QString::fromLatin1(analysis_kind(kind).caption), parent),
      kind_(kind) {
    const AnalysisKind& k = analysis_kind(kind);
    // Relies on the base class having installed a QVBoxLayout; the cast does not check it.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    tex_ = ui::make_date_box(this, QStringLiteral("tex"));
    tex1_ = ui::make_date_box(this, QStringLiteral("tex1"));
    date_row(this, lay, tex_, tex1_);
    Combo1_ = labelled_list(this, lay, QStringLiteral("Combo1"), QString::fromLatin1(k.combo1));
    Combo2_ = labelled_list(this, lay, QStringLiteral("Combo2"), QString::fromLatin1(k.combo2));
    // Only kinds with a third caption get this list, so the other methods must allow for a null
    // Combo3_.
    if (k.combo3)
        Combo3_ = labelled_list(this, lay, QStringLiteral("Combo3"), QString::fromLatin1(k.combo3));
    QGroupBox* formats = option_frame(this, QString::fromLatin1(k.format_frame), lay);
    formats->setObjectName(QStringLiteral("Frame1"));
    for (int i = 0; i < 4; ++i) {
        // The slot number is also the AnalysisFormat value and gives the button its name. A slot
        // without a caption is skipped, not closed up: with slot 1 empty the buttons are Option1,
        // Option3 and Option4, and formats_[1] stays without a button.
        if (!k.formats[i]) continue;
        formats_[i] = add_option(formats, QStringLiteral("Option%1").arg(i + 1),
                                 QString::fromLatin1(k.formats[i]));
        // A format with a caption but no layout is shown greyed, so it cannot be chosen.
        formats_[i]->setEnabled(k.layouts[i] != nullptr);
    }
    // The start format must have a caption in the kinds' table, since its button is used here
    // without a test.
    formats_[static_cast<int>(k.start_format)]->setChecked(true);
    mode_frame(this, lay, QString::fromLatin1(k.mode_frame), &Option5_, &Option6_, &Option7_);
    build_show(lay);
    // Set after build_show, so that the kind's own caption is the one that stays.
    Command1_->setText(QString::fromLatin1(k.show));
    load_lists();
}

void SalesAnalysis::load_lists() {
    // A kind either has fixed invoice types, which then fill Combo2 without an "ALL", or gets
    // "ALL" and the doctors' names there.
    const QStringList types = invoice_types(kind_);
    // The lists that start with "ALL".
    std::vector<QComboBox*> with_all{Combo1_};
    if (types.isEmpty()) with_all.push_back(Combo2_);
    if (Combo3_) with_all.push_back(Combo3_);
    // Cleared on its own because Combo2 is missing from with_all when the invoice types are fixed.
    Combo2_->clear();
    for (QComboBox* l : with_all) {
        l->clear();
        // "ALL" goes in before the loaded entries, which puts it at index 0, the index chosen
        // further down.
        add_all(l);
    }
    // The invoice types are fixed; the first is chosen.
    for (const QString& type : types) Combo2_->addItem(type, type);
    const Loaded<AnalysisLists> lists = load_analysis_lists(kind_, module1().data_file_path);
    if (lists.outcome.ok) {
        add_coded(Combo1_, lists.value.combo1);
        // The name is stored as its own data so that pick_of does not take the entry for "ALL".
        for (const QString& d : lists.value.doctors) Combo2_->addItem(d, d);
        if (Combo3_) add_coded(Combo3_, lists.value.combo3);
    } else {
        ui::show_outcome(lists.outcome);
    }
    // A load that stopped leaves "ALL" listed but unchosen.
    for (QComboBox* l : with_all) {
        // At -1 with the text blanked, pick_of returns no choice, so a partly filled list does not
        // pass for a deliberate "ALL".
        l->setCurrentIndex(lists.value.complete ? 0 : -1);
        if (!lists.value.complete) l->setEditText(QString());
    }
    // The fixed types do not come from the data file, so the first is chosen even after a load
    // that stopped.
    if (!types.isEmpty()) Combo2_->setCurrentIndex(0);
    ui::show_outcome(lists.value.stop);
}

void SalesAnalysis::focus_on(AnalysisField f) {
    switch (f) {
        case AnalysisField::From:
            tex_->setFocus();
            break;
        case AnalysisField::To:
            tex1_->setFocus();
            break;
        case AnalysisField::Combo1:
            Combo1_->setFocus();
            break;
        case AnalysisField::Combo2:
            Combo2_->setFocus();
            break;
        case AnalysisField::Combo3:
            if (Combo3_) Combo3_->setFocus();
            break;
        case AnalysisField::None:
            break;
    }
}

void SalesAnalysis::show_report() {
    AnalysisRequest r;
    r.from_text = tex_->text();
    r.to_text = tex1_->text();
    // The position of the checked button is the format: Option3 gives i = 2 and so the value 2.
    // Missing slots are passed over, and with no button checked the request keeps its default.
    for (int i = 0; i < 4; ++i)
        if (formats_[i] && formats_[i]->isChecked()) r.format = static_cast<AnalysisFormat>(i);
    r.mode = mode_of(Option6_, Option7_);
    r.combo1 = pick_of(Combo1_);
    r.combo2 = pick_of(Combo2_);
    r.combo3 = pick_of(Combo3_);
    AnalysisOutcome refusal;
    // The dates go over as typed; plan_analysis checks them and either returns a plan or fills in
    // the refusal with its message and field.
    const auto plan = plan_analysis(kind_, r, &refusal);
    if (!plan) {
        ui::show_outcome(refusal);
        focus_on(refusal.focus);
        return;
    }
    run_sales_plan(*plan, crpt_, module1().data_file_path, module1().program_dir, this);
}

void SalesAnalysis::open(Analysis kind, QWidget* main) {
    // The kinds share this class, so the window is looked up by the kind's own name, the same one
    // the constructor gives the base class. One name for them all would no longer tell the kinds
    // apart.
    reopen<SalesAnalysis>(QString::fromLatin1(analysis_kind(kind).name), main,
                          [kind] { return new SalesAnalysis(kind); });
}

// ---------------------------------------------------------------- revenue

revenue::revenue(QWidget* parent)
    : RegisterCriteria(QStringLiteral("revenue"), t::kRevenueCaption, parent) {
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* row = new QHBoxLayout;
    outer->addLayout(row, 1);
    // The options panel; a docked preview stands to its right.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setFixedWidth(215);
    auto* lay = new QVBoxLayout(panel);
    auto* head = new QLabel(t::kOptionsForReport, panel);
    head->setObjectName(QStringLiteral("Label3"));
    lay->addWidget(head);
    tex_ = ui::make_date_box(panel, QStringLiteral("tex"));
    tex1_ = ui::make_date_box(panel, QStringLiteral("tex1"));
    for (auto [box, label, name] :
         {std::tuple{tex_, t::kFrom, "Label1"}, std::tuple{tex1_, t::kTo, "Label2"}}) {
        auto* line = new QHBoxLayout;
        auto* l = new QLabel(label, panel);
        l->setObjectName(QString::fromLatin1(name));
        line->addWidget(l);
        line->addWidget(box);
        lay->addLayout(line);
    }
    Check1_ = new QCheckBox(t::kSelectedMaker, panel);
    Check1_->setObjectName(QStringLiteral("Check1"));
    lay->addWidget(Check1_);
    Combo1_ = ui::make_list(panel, QStringLiteral("Combo1"), true);
    lay->addWidget(Combo1_);
    QGroupBox* format = option_frame(panel, t::kFormat, lay);
    format->setObjectName(QStringLiteral("Frame1"));
    // Qt does not replace the layout of a widget that already has one, so the frame's layout is
    // removed before the vertical one is made. This comes before the buttons are added.
    delete format->layout();
    new QVBoxLayout(format);
    Option1_ = add_option(format, QStringLiteral("Option1"), t::kDaywiseReport);
    Option3_ = add_option(format, QStringLiteral("Option3"), t::kManufacturerwise);
    Option1_->setChecked(true);
    mode_frame(panel, lay, t::kModeFrame, &Option5_, &Option6_, &Option7_);
    // Here the buttons are already in place. Deleting a layout leaves its widgets alive, as the
    // frame owns them, but they are no longer arranged, so the three are added again to the new
    // layout.
    delete Option5_->parentWidget()->layout();
    auto* modes = new QVBoxLayout(Option5_->parentWidget());
    for (QRadioButton* o : {Option5_, Option6_, Option7_}) modes->addWidget(o);
    Command1_ = ui::make_button(panel, QStringLiteral("Command1"), t::kShowCaps);
    connect(Command1_, &QPushButton::clicked, this, [this] { show_report(); });
    lay->addWidget(Command1_);
    lay->addStretch();
    row->addWidget(panel);
    auto* note = new QLabel(t::kRevenueNote, this);
    note->setObjectName(QStringLiteral("Label4"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    row->addWidget(note, 1);
    // Two further formats that are not offered, below the panel (their
    // captions are wider than it).
    auto* more = new QWidget(this);
    auto* more_lay = new QHBoxLayout(more);
    more_lay->setContentsMargins(0, 0, 0, 0);
    // These buttons are not kept in members and stay disabled, so they play no part in the
    // request. Their separate parent also keeps them out of the exclusive group of Option1 and
    // Option3.
    add_option(more, QStringLiteral("Option2"), t::kDateByMaker)->setEnabled(false);
    add_option(more, QStringLiteral("Option4"), t::kMakerByDate)->setEnabled(false);
    more_lay->addStretch();
    outer->addWidget(more);
    watch_keys();

    const Loaded<Choices> makers = revenue_makers(module1().data_file_path);
    ui::show_outcome(makers.outcome);
    add_coded(Combo1_, makers.value);
    // Qt makes the first item added to an empty list current, so the choice is taken back and the
    // text blanked; otherwise the first maker would look chosen.
    Combo1_->setCurrentIndex(-1);
    Combo1_->setEditText(QString());
}

void revenue::show_report() {
    RevenueRequest r;
    r.from_text = tex_->text();
    r.to_text = tex1_->text();
    r.selected_maker = Check1_->isChecked();
    // The maker is read whether or not the box is checked; both go into the request and
    // plan_revenue weighs them.
    r.maker = pick_of(Combo1_);
    // Daywise is the fallback: only Option3 is asked.
    r.format = Option3_->isChecked() ? RevenueFormat::Manufacturerwise : RevenueFormat::Daywise;
    r.mode = mode_of(Option6_, Option7_);
    AnalysisOutcome refusal;
    const auto plan = plan_revenue(r, &refusal);
    if (!plan) {
        // A refusal that names neither From nor To sends the focus to the maker list. The casts
        // give the differing widget types one common type for the choice.
        ui::show_outcome(refusal);
        (refusal.focus == AnalysisField::From ? static_cast<QWidget*>(tex_)
         : refusal.focus == AnalysisField::To ? static_cast<QWidget*>(tex1_)
                                              : static_cast<QWidget*>(Combo1_))
            ->setFocus();
        return;
    }
    run_sales_plan(*plan, crpt_, module1().data_file_path, module1().program_dir, this);
}

void revenue::open(QWidget* main) {
    reopen<revenue>(
        QStringLiteral("revenue"), main, [] { return new revenue; }, true);
}

// ---------------------------------------------------------------- batch-wise sales

batch_sales::batch_sales(QWidget* parent)
    : RegisterCriteria(QStringLiteral("batch_sales"), t::kBatchCaption, parent) {
    auto* lay = static_cast<QVBoxLayout*>(layout());
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), true);
    Combo1_->setMinimumContentsLength(36);
    lay->addWidget(Combo1_);
    QPushButton* get = ui::make_button(this, QStringLiteral("Command1"), t::kGetBatches);
    lay->addWidget(get);
    Combo2_ = ui::make_list(this, QStringLiteral("Combo2"), true);
    lay->addWidget(Combo2_);
    auto* buttons = new QHBoxLayout;
    QPushButton* select = ui::make_button(this, QStringLiteral("Command3"), t::kSelect);
    QPushButton* show = ui::make_button(this, QStringLiteral("Command2"), t::kShow);
    buttons->addWidget(select);
    buttons->addWidget(show);
    lay->addLayout(buttons);
    connect(get, &QPushButton::clicked, this, [this] { get_batches(); });
    connect(select, &QPushButton::clicked, this, [this] {
        // Undoes the lock that get_batches puts on the product list, so that another product can
        // be chosen.
        Combo1_->setEnabled(true);
        Combo1_->setFocus();
    });
    connect(show, &QPushButton::clicked, this, [this] { show_report(); });
    // Another product's batches never stay listed under a new product.
    connect(Combo1_, &QComboBox::currentIndexChanged, this, [this] {
        // The connection is made before the products are loaded, so filling the list runs this
        // too, harmlessly, as Combo2 is still empty. Typing alone does not change the index and
        // leaves the batches listed, but pick_of then finds no product unless the text matches the
        // current entry.
        Combo2_->clear();
        Combo2_->setEditText(QString());
    });
    watch_keys();

    const Loaded<ProductList> loaded = load_batch_products(module1().data_file_path);
    // Two outcomes are involved: this one tells whether the read worked at all, and the one inside
    // the value, shown at the end, belongs to the list that was read. After a failed read the
    // window stays open with an empty list.
    if (!loaded.outcome.ok) {
        ui::show_outcome(loaded.outcome);
        return;
    }
    const ProductList& products = loaded.value;
    add_coded(Combo1_, products.products);
    Combo1_->setCurrentIndex(-1);
    Combo1_->setEditText(QString());
    ui::show_outcome(products.outcome);
}

void batch_sales::get_batches() {
    const auto product = pick_of(Combo1_);
    // Old batches go before new ones are added, so pressing the button twice does not list them
    // double.
    if (product) Combo2_->clear();
    // Called even when no product is chosen, so the answer to that case is left to product_batches
    // and not given here.
    const BatchList found = product_batches(module1().data_file_path, product);
    // With a message the method ends before the lock below, so the product can be changed at once.
    if (found.outcome.has_message()) {
        ui::show_outcome(found.outcome);
        Combo1_->setFocus();
        return;
    }
    for (const QString& b : found.batches) Combo2_->addItem(b, b);
    Combo2_->setCurrentIndex(-1);
    Combo2_->setEditText(QString());
    Combo2_->setFocus();
    // Locking the product keeps the listed batches tied to it until Command3 frees it. The focus
    // has moved to Combo2 first, so it is not left on a list that is being disabled.
    Combo1_->setEnabled(false);
}

void batch_sales::show_report() {
    BatchSalesRequest r;
    // A disabled list can still be read, so the locked product is found here as usual.
    r.product = pick_of(Combo1_);
    // Text that is no listed batch leaves r.batch at its default, and plan_batch_sales decides
    // what that means.
    if (const auto b = pick_of(Combo2_)) r.batch = b->text;
    AnalysisOutcome refusal;
    const auto plan = plan_batch_sales(r, &refusal);
    if (!plan) {
        ui::show_outcome(refusal);
        (refusal.focus == AnalysisField::Combo1 ? Combo1_ : Combo2_)->setFocus();
        return;
    }
    run_sales_plan(*plan, crpt_, module1().data_file_path, module1().program_dir, this);
}

void batch_sales::open(QWidget* main) {
    reopen<batch_sales>(QStringLiteral("batch_sales"), main, [] { return new batch_sales; });
}

// ---------------------------------------------------------------- sales and credit notes

sal_cr::sal_cr(QWidget* parent)
    : RegisterCriteria(QStringLiteral("sal_cr"), t::kSalCrCaption, parent) {
    auto* lay = static_cast<QVBoxLayout*>(layout());
    meb1_ = ui::make_date_box(this, QStringLiteral("meb1"));
    meb2_ = ui::make_date_box(this, QStringLiteral("meb2"));
    for (ui::DateBox* box : {meb1_, meb2_}) {
        // Plain masked boxes: the whole text is selected on entry.
        box->set_moves_on(false);
        box->set_caret_step(false);
        ui::select_all_on_focus(box);
        // Both boxes start on the current date, so Show without any typing covers today alone.
        box->setText(format_dmy(QDate::currentDate()));
    }
    date_row(this, lay, meb1_, meb2_);
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), t::kShowPlain);
    connect(Command1_, &QPushButton::clicked, this, [this] { show_report(); });
    lay->addWidget(Command1_);
    g1_ = new QTableWidget(0, 4, this);
    g1_->setObjectName(QStringLiteral("g1"));
    // The order of the headings must match the order of the texts in show_report, as both go by
    // column position.
    g1_->setHorizontalHeaderLabels({t::kDate, t::kCashSales, t::kCreditNotes, t::kNetBalance});
    g1_->verticalHeader()->hide();
    g1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // 1000 / 15 is a whole-number division, so each column starts at 66 pixels, not 66.67.
    for (int c = 0; c < 4; ++c) g1_->setColumnWidth(c, kGridColumn);
    ui::fit_columns(g1_);
    lay->addWidget(g1_, 1);
    watch_keys();
}

void sal_cr::show_report() {
    AnalysisOutcome refusal;
    const auto period = check_cash_notes_period(meb1_->text(), meb2_->text(), &refusal);
    if (!period) {
        // A refusal that does not name To puts the focus on From. The grid is untouched up to
        // here, so the rows of the last run stay visible.
        ui::show_outcome(refusal);
        (refusal.focus == AnalysisField::To ? meb2_ : meb1_)->setFocus();
        return;
    }
    // Emptied before the read, so that a read that fails leaves an empty grid and not the figures
    // of an earlier period under the new dates.
    g1_->setRowCount(0);
    const Loaded<std::vector<CashNotesRow>> read =
        cash_against_notes(module1().data_file_path, period->from, period->to);
    if (!read.outcome.ok) {
        ui::show_outcome(read.outcome);
        return;
    }
    const std::vector<CashNotesRow>& rows = read.value;
    // The rows must exist before the items are set, because the table does not take an item for a
    // row beyond its count.
    g1_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const CashNotesRow& r = rows[static_cast<size_t>(i)];
        int c = 0;
        for (const QString& text : {r.date, r.cash, r.notes, r.net}) {
            auto* item = new QTableWidgetItem(text);
            // Column 0 is the date and keeps the default alignment; the three amounts are set to
            // the right.
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item, so it is not deleted here. The column number
            // moves on only after it has been used.
            g1_->setItem(i, c++, item);
        }
    }
}

void sal_cr::open(QWidget* main) {
    reopen<sal_cr>(QStringLiteral("sal_cr"), main, [] { return new sal_cr; });
}

}  // namespace qb::sales_reports

namespace {
using qb::sales_reports::Analysis;
using qb::sales_reports::SalesAnalysis;
}  // namespace

// Four window names lead to the one SalesAnalysis class and differ only in the kind passed to
// open, while the last three have a class each. The pairing of name and kind is fixed here, so a
// swapped value would open the wrong analysis.
QB_REGISTER_WINDOW(saldocwise, [](QWidget* main) { SalesAnalysis::open(Analysis::Doctor, main); })
QB_REGISTER_WINDOW(salmanfwise,
                   [](QWidget* main) { SalesAnalysis::open(Analysis::Manufacturer, main); })
QB_REGISTER_WINDOW(salempwise, [](QWidget* main) { SalesAnalysis::open(Analysis::SalesMan, main); })
QB_REGISTER_WINDOW(saltypewise,
                   [](QWidget* main) { SalesAnalysis::open(Analysis::Category, main); })
QB_REGISTER_WINDOW(revenue, [](QWidget* main) { qb::sales_reports::revenue::open(main); })
QB_REGISTER_WINDOW(batch_sales, [](QWidget* main) { qb::sales_reports::batch_sales::open(main); })
QB_REGISTER_WINDOW(sal_cr, [](QWidget* main) { qb::sales_reports::sal_cr::open(main); })
