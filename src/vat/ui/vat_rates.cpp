/*
 * Lets the user choose a kind of entry, lists the distinct VAT rates found in it and prints the
 * entries at one of them. Enter in the list runs list_rates, which fills the grid from
 * rates_entered; the button runs details, which takes the grid's current row and hands a layout
 * and a selection formula to the report control. The grid is the state the two share, so a listing
 * has to come before a print.
 */
#include "vat/ui/vat_rates.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "core/module1.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"
#include "vat/vat_text.h"
#include "vat/vat_tools.h"

namespace qb::vat {

vat_rates::vat_rates(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("vat_rates"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text::kVatRatesCaption);
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    Combo1_->addItems(entry_kind_names());
    Combo1_->setCurrentIndex(0);
    g1_ = new QTableWidget(0, 1, this);
    g1_->setObjectName(QStringLiteral("g1"));
    g1_->setHorizontalHeaderLabels({text::kVatColumn});
    g1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    g1_->setSelectionMode(QAbstractItemView::SingleSelection);
    g1_->horizontalHeader()->setStretchLastSection(true);
    auto* Command2 = ui::make_button(this, QStringLiteral("Command2"), text::kDisplayDetails);

    auto* lay = new QGridLayout(this);
    lay->addWidget(ui::make_buddy_label(this, text::kDisplayList, Combo1_), 0, 0);
    lay->addWidget(Combo1_, 1, 0);
    lay->addWidget(g1_, 2, 0);
    lay->addWidget(Command2, 3, 0);

    // The rows belong to the kind they were read for. If they stayed, details would pair a rate of
    // the old kind with the layout of the new one.
    connect(Combo1_, &QComboBox::currentIndexChanged, this, [this] { g1_->setRowCount(0); });
    // Esc closes the window from any field; Enter in the kind list is the
    // list's own (its hook, installed later, sees the key first).
    new ui::EntryConventions(this, nullptr);
    ui::enter_loads(Combo1_, [this] { list_rates(); });
    ui::on_key(g1_, [this](int key, const QString&) {
        if (key == Qt::Key_Escape) {
            ui::close_window_frame(this);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // Other keys, such as the arrows, stay with the table.
        return false;
    });
    connect(Command2, &QPushButton::clicked, this, &vat_rates::details);
    ui::enter_presses(Command2);
}

void vat_rates::list_rates() {
    const auto kind = entry_kind(Combo1_->currentIndex());
    // With no kind, rates_entered refuses before it opens a file, so the empty path is never used
    // and only its "INVALID DATA" box is wanted.
    if (!kind) {
        ui::show_outcome(rates_entered(QString(), kind).outcome);
        Combo1_->setFocus();
        return;
    }
    // Emptied before the read, so that a failed or empty read leaves no rates of an earlier
    // listing on view.
    g1_->setRowCount(0);
    const RateList r = rates_entered(module1().data_file_path, kind, ui::painting_retry());
    if (!ui::show_outcome(r.outcome)) return;
    g1_->setRowCount(int(r.rates.size()));
    for (int i = 0; i < int(r.rates.size()); ++i) {
        auto* cell = new QTableWidgetItem(rate_text(r.rates[size_t(i)]));
        // The number travels beside the formatted text, so details need not parse the text back.
        cell->setData(Qt::UserRole, r.rates[size_t(i)]);
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g1_->setItem(i, 0, cell);
    }
    // An ok outcome of rates_entered holds at least one rate, so row 0 exists here. Making it
    // current lets the button work at once.
    g1_->setCurrentCell(0, 0);
    g1_->setFocus();
}

void vat_rates::details() {
    const auto kind = entry_kind(Combo1_->currentIndex());
    const QTableWidgetItem* cell =
        g1_->currentRow() >= 0 ? g1_->item(g1_->currentRow(), 0) : nullptr;
    if (!kind || !cell) {
        // no rate row is current: nothing to select
        msg::show(text::plain_box(text::kInvalidData));
        return;
    }
    const Module1& m = module1();
    // crpt1_ lives as long as the window and keeps its last settings, so the layout, data file and
    // formula are all set anew before set_action.
    crpt1_.report_file_name = QDir(m.program_dir).filePath(details_layout(*kind));
    crpt1_.data_files[0] = m.data_file_path;
    crpt1_.selection_formula = details_selection(*kind, cell->data(Qt::UserRole).toDouble());
    crpt1_.retry = ui::painting_retry();
    crpt1_.set_action(1);
}

void vat_rates::open(QWidget* main) {
    // Closing destroys the window (WA_DeleteOnClose) and the QPointer then turns null, so the next
    // call builds a new one instead of touching a deleted widget.
    static QPointer<vat_rates> w;
    if (w) {
        ui::bring_to_front(w);
        return;
    }
    w = new vat_rates;
    ui::show_in_main(w, main);
}

}  // namespace qb::vat

QB_REGISTER_WINDOW(vat_rates, [](QWidget* main) { qb::vat::vat_rates::open(main); })
