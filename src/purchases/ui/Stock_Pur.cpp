/*
 * Lists the batches of one product that came in through one kind of input, on screen or as a
 * report. The constructor fills the product list and ties the buttons to press_show and
 * press_modify. press_show reads the chosen product, kind and display mode, then either runs the
 * report or fills the grid. Each grid row carries its batch's key in a last column of no width,
 * and press_modify reads that key from the current row to open the edit dialog. F8 goes to the
 * grid and Enter there asks for the edit, so both can be done from the keyboard.
 */
#include "purchases/ui/Stock_Pur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "billing/batch_edit.h"
#include "billing/billing_text.h"
#include "billing/ui/express_inv.h"
#include "core/module1.h"
#include "purchases/product_inputs.h"
#include "purchases/purchases_text.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::purchases {

namespace {
// Turns twips into pixels at 96 dots per inch, where 1440 twips to the inch make 15 to a pixel.
// The division drops the remainder: 4500 gives 300, 100 gives 6.
int px(int twips) { return twips / 15; }
// The last of the grid's 11 columns, counted from 0. It has to stay in step with the order of the
// cells that product_inputs returns, as press_modify takes the text found here for the batch's
// key.
constexpr int kKeyColumn = 10;
}  // namespace

Stock_Pur::Stock_Pur(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Stock_Pur"));
    // The window frees itself when closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text::kInputViewCaption);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), true);
    Combo1_->setMinimumWidth(px(4500));
    auto* label2 = ui::make_buddy_label(this, QStringLiteral("Select ( &5 )"), Combo1_);
    label2->setObjectName(QStringLiteral("Label2"));
    top->addWidget(label2);
    top->addWidget(Combo1_, 1);
    root->addLayout(top);

    auto* frames = new QHBoxLayout;
    QGroupBox* kinds = ui::option_frame(this, QStringLiteral("Options ( &4 )"), frames);
    Option1_ = ui::add_option(kinds, QStringLiteral("Option1"), QStringLiteral("Purchases"));
    Option2_ = ui::add_option(kinds, QStringLiteral("Option2"), QStringLiteral("Delivery Notes"));
    Option3_ = ui::add_option(kinds, QStringLiteral("Option3"), QStringLiteral("Opening Stock"));
    Option4_ = ui::add_option(kinds, QStringLiteral("Option4"), QStringLiteral("Credit Note"));
    Option1_->setChecked(true);
    QGroupBox* modes = ui::option_frame(this, QStringLiteral("Display Mode ( &2 )"), frames);
    Option6_ = ui::add_option(modes, QStringLiteral("Option6"), QStringLiteral("Screen"));
    // No pointer to this button is kept: press_show takes the preview whenever neither Screen nor
    // Printer is checked.
    ui::add_option(modes, QStringLiteral("Option7"), QStringLiteral("Print Preview"));
    Option8_ = ui::add_option(modes, QStringLiteral("Option8"), QStringLiteral("Printer"));
    Option6_->setChecked(true);
    root->addLayout(frames);

    auto* row = new QHBoxLayout;
    Check1_ = new QCheckBox(QStringLiteral("&Available Quantity <> 0"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Check1_->setChecked(true);
    Label1_ = new QLabel(text::kStockOnlyNote, this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    auto* show = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    Command2_ =
        ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("&Modify Source Record"));
    row->addWidget(Check1_);
    row->addWidget(Label1_, 1);
    row->addWidget(show);
    row->addWidget(Command2_);
    root->addLayout(row);

    // The grid starts with one blank row, and press_show goes back to that state before each
    // listing.
    G1_ = new QTableWidget(1, 11, this);
    G1_->setObjectName(QStringLiteral("G1"));
    G1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    G1_->verticalHeader()->hide();
    G1_->setHorizontalHeaderLabels({QStringLiteral("S.No"), QStringLiteral("Supplier"),
                                    QStringLiteral("B.No."), QStringLiteral("Date"),
                                    QStringLiteral("P.Qty"), QStringLiteral("F.Qty"),
                                    QStringLiteral("Batch"), QStringLiteral("Exp"),
                                    QStringLiteral("Stock"), QStringLiteral("U.Rate"), QString()});
    // Widths in twips, one per heading. The final 0 keeps the key column out of sight while its
    // cells can still be read.
    const int widths[] = {450, 2050, 1000, 1000, 600, 600, 1200, 1000, 1000, 600, 0};
    for (int c = 0; c < 11; ++c) G1_->setColumnWidth(c, px(widths[c]));
    ui::fit_columns(G1_);
    root->addWidget(G1_, 1);

    connect(show, &QPushButton::clicked, this, &Stock_Pur::press_show);
    connect(Command2_, &QPushButton::clicked, this, &Stock_Pur::press_modify);
    // clicked, unlike toggled, does not fire for setChecked, so the note changes only when the
    // user works the box; the text set at the start stays until then.
    connect(Check1_, &QCheckBox::clicked, this, [this](bool ticked) {
        Label1_->setText(ticked ? text::kStockOnlyNoteClicked : text::kAllRecordsNote);
    });
    G1_->installEventFilter(this);

    // Enter and Esc work even when the products cannot be read.
    (new ui::EntryConventions(this, nullptr))->enter_moves_on_everywhere();
    // Load: the products, the edit's button for the super user only.
    const InputProducts list = input_products(module1().data_file_path);
    if (!ui::show_outcome(list.outcome)) return;
    // The product's code travels with its text as item data, so a choice gives the code without a
    // search by name.
    for (const Choice& c : list.products) Combo1_->addItem(c.text, c.code);
    Command2_->setEnabled(module1().is_super_user());
    Combo1_->setCurrentIndex(0);
}

// Works in a fixed order: empty the grid, check the product, then print or list. As the grid is
// emptied first, a refused or failed request never leaves an earlier product's batches beside the
// new choice.
void Stock_Pur::press_show() {
    // 0 stands for no product chosen and is refused below.
    const qint64 product = ui::chosen_code(Combo1_).value_or(0);
    G1_->clearContents();
    G1_->setRowCount(1);
    // Purchases is the fallback of the chain, so its own button need not be asked.
    const InputKind kind = Option4_->isChecked()   ? InputKind::CreditNote
                           : Option3_->isChecked() ? InputKind::OpeningStock
                           : Option2_->isChecked() ? InputKind::DeliveryNotes
                                                   : InputKind::Purchases;
    if (product == 0) {
        // the bare kind as its title, without the program's name
        msg::show(text::kInvalidSelection, text::kInvalidDataBare, msg::Buttons::Ok,
                  msg::Icon::Information);
        Combo1_->setFocus();
        return;
    }
    const Module1& m = module1();
    // Printer and preview both leave here without filling the grid. The report is selected by
    // product and kind alone; the Available Quantity box acts on the screen listing only.
    if (!Option6_->isChecked()) {
        // The report control is a member and keeps its settings between presses, so files and
        // formulas of the last run are cleared before new ones are set.
        crpt1_.data_files.clear();
        crpt1_.data_files[0] = m.data_file_path;
        crpt1_.report_file_name = m.program_file(text::kProdPurLayout);
        crpt1_.destination = Option8_->isChecked() ? report::kToPrinter : report::kToPreview;
        crpt1_.selection_formula = input_selection(product, kind);
        crpt1_.clear_formulas(0, 10);
        crpt1_.formulas[0] = input_supplier_formula(kind);
        // Starts the report with the settings made above, so it has to come last.
        crpt1_.set_action(1);
        return;
    }
    const ProductInputs found =
        product_inputs(m.data_file_path, product, kind, Check1_->isChecked());
    // After a failure the grid keeps its single blank row and the user is back at the product
    // list.
    if (!ui::show_outcome(found.outcome)) {
        Combo1_->setFocus();
        return;
    }
    G1_->setRowCount(static_cast<int>(found.rows.size()));
    for (int r = 0; r < G1_->rowCount(); ++r) {
        const QStringList& cells = found.rows[static_cast<size_t>(r)];
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Supplier (1) and Batch (6) are text and stand on the left; numbers and dates are set
            // to the right.
            item->setTextAlignment(c == 1 || c == 6 ? Qt::AlignLeft | Qt::AlignVCenter
                                                    : Qt::AlignRight | Qt::AlignVCenter);
            G1_->setItem(r, c, item);
        }
    }
    select_first_row();
}

// Moves the focus as well as the selection, since Enter opens the edit only while the grid itself
// receives the keys.
void Stock_Pur::select_first_row() {
    G1_->setFocus();
    G1_->setCurrentCell(0, 0);
    G1_->selectRow(0);
}

void Stock_Pur::press_modify() {
    const Module1& m = module1();
    const int row = G1_->currentRow();
    // The key is missing when no row is current, or when the row is the blank one left by
    // clearContents, which holds no item. Both cases send an empty key on, and the outcome that
    // comes back decides whether the edit opens.
    const QTableWidgetItem* key = row < 0 ? nullptr : G1_->item(row, kKeyColumn);
    const InputBatchEdit e =
        input_batch_for_edit(m.data_file_path, key ? key->text() : QString(), m.user_id);
    if (!ui::show_outcome(e.outcome)) return;
    module1().express_caller = billing::caller::kProductInput;
    // The caller is told twice, in the shared module state and in this argument; the two must
    // agree. The dialog is a child of this window and is destroyed with it at the latest.
    auto* edit = new billing::express_inv(e.fields, billing::caller::kProductInput, this);
    // The label is found by its object name; if the dialog has none of that name, its note simply
    // stays as it was.
    if (auto* note = edit->findChild<QLabel*>(QStringLiteral("Label4")))
        note->setText(billing::text::kEditNoteBills);
    // Flags and modality are set before show(), because Qt hides a widget whose flags change and
    // applies a new modality only when it is shown.
    edit->setWindowFlags(Qt::Dialog);
    edit->setWindowModality(Qt::ApplicationModal);
    // Placed 66 pixels right of and 6 below this window's top left corner, in screen coordinates.
    edit->move(mapToGlobal(QPoint(px(1000), px(100))));
    edit->show();
}

void Stock_Pur::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_F8:
            select_first_row();
            return;
        default:
            QWidget::keyPressEvent(e);
    }
}

bool Stock_Pur::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the list presses "&Modify Source Record", its default button there.
    if (watched == G1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the number pad. Both are swallowed even when
        // the button is disabled, so Enter in the grid has no other effect.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (Command2_->isEnabled()) press_modify();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qb::purchases

QB_REGISTER_WINDOW(Stock_Pur,
                   [](QWidget* main) { qb::ui::show_in_main(new qb::purchases::Stock_Pur, main); })
