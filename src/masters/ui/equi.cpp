/*
 * Lets the user pick two products with their compositions, see the equivalents of the first and
 * link the second to it. The constructor fills both lists from one read. Show brings the group of
 * the Combo1_ product into Text2_ and ListView1_; SAVE runs Show first, then passes both codes and
 * both compositions on. Key presses of the child widgets go through eventFilter, which is
 * installed after they have all been made, since a widget added later would be missed.
 */
#include "masters/ui/equi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "masters/equivalents.h"
#include "masters/products_text.h"
#include "masters/ui/product_windows_kit.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::masters {

namespace t = products_text;
using namespace product_ui;

equi::equi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("equi"));
    // Qt deletes the window once a close is accepted, so nothing may use it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kEquivalentsCaption);
    auto* lay = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    lay->addLayout(left);
    auto* form = new QFormLayout;
    left->addLayout(form);
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    Text2_ = ui::make_box(this, QStringLiteral("Text2"), 0);
    Combo2_ = ui::make_list(this, QStringLiteral("Combo2"), false);
    Text1_ = ui::make_box(this, QStringLiteral("Text1"), 0);
    form->addRow(QStringLiteral("Medicine"), Combo1_);
    form->addRow(QStringLiteral("Composition"), Text2_);
    form->addRow(QStringLiteral("Equi. Medicine"), Combo2_);
    form->addRow(QStringLiteral("Equi. Composition"), Text1_);
    auto* row = new QHBoxLayout;
    Command2_ = make_button(this, QStringLiteral("Command2"), QStringLiteral("&SAVE"));
    Command1_ = make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    row->addWidget(Command2_);
    row->addWidget(Command1_);
    left->addLayout(row);
    ListView1_ = new QTreeWidget(this);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setRootIsDecorated(false);
    ListView1_->setHeaderLabels({QStringLiteral("PRODUCT AND PACKING"),
                                 QStringLiteral("MANUFACTURER"), QStringLiteral("CONTENTS")});
    ui::fit_columns(ListView1_);
    // These triggers open an editor only on an entry that has ItemIsEditable, which
    // show_equivalents sets from the second entry on.
    ListView1_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    lay->addWidget(ListView1_);

    // Esc closes (after the question in closeEvent); Enter moves on.
    new ui::EntryConventions(this, nullptr);
    // F8 anywhere moves to the list view.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // Leaving Composition copies it into Equi. Composition.
    connect(Text2_, &QLineEdit::editingFinished, this, [this] { Text1_->setText(Text2_->text()); });
    // Editing an entry in place changes only the screen; the first entry cannot be edited.
    connect(ListView1_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { refuse_first_entry_edit(item); });
    connect(Command1_, &QPushButton::clicked, this, &equi::show_equivalents);
    connect(Command2_, &QPushButton::clicked, this, &equi::link_equivalents);

    read_or_say([this] {
        fill_shared({Combo1_, Combo2_}, equivalents_products(module1().data_file_path));
    });
    // After a failed read, or with no products, the list is empty and nothing is selected.
    if (Combo1_->count() > 0) Combo1_->setCurrentIndex(0);
}

// Answering true consumes the key, so F8 moves the focus and the widget that had it never sees the
// press. Events other than key presses pass untouched.
bool equi::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_F8) {
        ListView1_->setFocus();
        return true;
    }
    // F2 asks for the same in-place edit as a double click, with the same refusal.
    if (key == Qt::Key_F2 && watched == ListView1_)
        return refuse_first_entry_edit(ListView1_->currentItem());
    return false;
}

// On F2 the answer is also eventFilter's: true swallows the key, false lets the view go on to its
// editor. On a double click only the message matters, as the first entry lacks the editable flag.
// A null item, as in an empty view, answers false.
bool equi::refuse_first_entry_edit(QTreeWidgetItem* item) {
    if (!item || ListView1_->indexOfTopLevelItem(item) != 0) return false;
    msg::show(t::kCantEdit + item->text(0), QString());
    return true;
}

void equi::closeEvent(QCloseEvent* e) {
    if (!msg::ask_yes(t::kCloseEquivalents, t::kTitleConfirmation)) {
        // Ignoring the event cancels the close, and with it the deletion that WA_DeleteOnClose
        // would bring.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void equi::show_equivalents() {
    // Cleared before the code is looked up, so with nothing chosen the view ends up empty.
    ListView1_->clear();
    const auto code = chosen_code(Combo1_);
    if (!code) return;
    // The masters:: prefix is needed: without it the name would find this member function, which
    // hides the free one.
    const EquivalentsShown s = masters::show_equivalents(module1().data_file_path, *code);
    // With no composition to show, Text2_ keeps its text. setText does not fire editingFinished,
    // so Text1_ is not changed from here.
    if (s.composition) Text2_->setText(*s.composition);
    for (const EquivalentEntry& m : s.members) {
        // Must be read before the item is made, since giving it the view as parent appends it at
        // once. For three members first is true, false, false, so the second and third become
        // editable.
        const bool first = ListView1_->topLevelItemCount() == 0;
        auto* item = new QTreeWidgetItem(ListView1_, {m.product, m.manufacturer, m.composition});
        if (!first) item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    show_outcome(s.message);
}

void equi::link_equivalents() {
    show_equivalents();
    const Outcome o =
        masters::link_equivalents(module1().data_file_path, chosen_code(Combo1_), Text2_->text(),
                                  chosen_code(Combo2_), Text1_->text());
    if (show_outcome(o)) return;
    // A refusal that names neither list leaves the focus where it was.
    if (o.focus == Field::Medicine) Combo1_->setFocus();
    if (o.focus == Field::EquiMedicine) Combo2_->setFocus();
}

}  // namespace qb::masters

QB_REGISTER_WINDOW(equi, [](QWidget* main) { qb::ui::show_in_main(new qb::masters::equi, main); })
