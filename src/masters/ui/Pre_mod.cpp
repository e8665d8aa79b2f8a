/*
 * Runs the window that changes a customer type. refresh_lists() fills the list with nothing
 * chosen, Enter in the list calls load() to bring the chosen type into the two boxes, and save()
 * writes the boxes back under the number chosen in the list, then starts over with a fresh list.
 * The list's current choice is the only record of which type is being changed. Each read or write
 * opens the data file by the path held in module1().
 */
#include "masters/ui/Pre_mod.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "masters/customers.h"
#include "masters/customers_text.h"
#include "masters/ui/people_ui.h"
#include "ui/entry_conventions.h"
#include "ui/window_registry.h"

namespace qb::masters::people {

Pre_mod::Pre_mod(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pre_mod"));
    setWindowTitle(QStringLiteral("Customer Type - Modify"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Combo1_ = ui::make_list(
        this, QStringLiteral("Combo1"), false,
        QStringLiteral("Select Customer Type to be modified. Use F4 to Open / Close list."));
    Text1_ = make_box(this, QStringLiteral("Text1"), 50,
                      QStringLiteral("Type Customer Type to be modified . Max Len - 5"));
    Text2_ = make_box(this, QStringLiteral("Text2"), 50,
                      QStringLiteral("Type anything to be noted about the CustomerType. "));
    form->addRow(QStringLiteral("Select( &5 )"), Combo1_);
    form->addRow(QStringLiteral("Customer Type"), Text1_);
    form->addRow(QStringLiteral("Notes"), Text2_);
    lay->addLayout(form);
    auto* buttons = new QHBoxLayout;
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("&SAVE"),
                            QStringLiteral(" Press Enter / Space Bar to Save."));
    Command4_ =
        ui::make_button(this, QStringLiteral("Command4"), QStringLiteral("&Refresh Lists"),
                    QStringLiteral("Press Enter / Space Bar to record all list in the window."));
    Command2_ = ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("&DELETE"));
    Command2_->setEnabled(false);  // types are never deleted
    for (QPushButton* b : {Command1_, Command4_, Command2_}) buttons->addWidget(b);
    lay->addLayout(buttons);
    Label2_ = make_hint_line(this, QStringLiteral("Label2"));
    lay->addWidget(Label2_);
    auto* conventions = new ui::EntryConventions(this, Label2_);
    track_hints(this, Label2_, false);
    // The type list keeps its own colours and handles its own keys.
    Combo1_->removeEventFilter(conventions);
    // True means the key is dealt with, false lets the list have it. Escape is tested first so the
    // window can be closed with nothing chosen. Enter carries text too, so pressing it without a
    // choice brings the message and does not reach load().
    ui::on_key(Combo1_, [this](int key, const QString& text) {
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (Combo1_->currentIndex() < 0) {
            if (text.isEmpty()) return false;  // keys that type nothing (arrows, F4) pass
            msg::show(ctext::kInvalidSelection, ctext::kTitleInvalidData, msg::Buttons::Ok,
                      msg::Icon::Information);
            Combo1_->setFocus();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            load();
            return true;
        }
        return false;
    });
    // Command2 is left out here and gets no click handler, as it stays disabled.
    for (QPushButton* b : {Command1_, Command4_}) ui::enter_presses(b);
    connect(Command1_, &QPushButton::clicked, this, &Pre_mod::save);
    connect(Command4_, &QPushButton::clicked, this, &Pre_mod::refresh_lists);
    // Comes last, since it uses the list built above and may show a message.
    refresh_lists();
}

void Pre_mod::refresh_lists() {
    // Cleared before the read, so a failed read leaves an empty list and not outdated types.
    Combo1_->clear();
    Choices types;
    if (!read_or_say([&] { types = customer_types(module1().data_file_path); })) return;
    if (types.empty()) {
        msg::show(ctext::kNothingToModify, ctext::kTitleNotFound, msg::Buttons::Ok,
                  msg::Icon::Information);
        Combo1_->setFocus();
        return;
    }
    for (const Choice& t : types) Combo1_->addItem(t.text, t.code);
    // A combo box selects its first item by itself when filled from empty. Without this line Enter
    // or SAVE could act on a type nobody chose.
    Combo1_->setCurrentIndex(-1);
    Combo1_->setFocus();
}

// Does nothing without a choice. The boxes change only once the type has been found, so a failed
// read or a type deleted since the list was filled leaves their text alone.
void Pre_mod::load() {
    const auto code = chosen_code(Combo1_);
    if (!code) return;
    std::optional<CustomerType> t;
    if (!read_or_say([&] { t = load_customer_type(module1().data_file_path, *code); })) return;
    if (!t) {
        msg::show(ctext::kCategoryNotFound, ctext::kTitleNotTraced, msg::Buttons::Ok,
                  msg::Icon::Information);
        Combo1_->setFocus();
        return;
    }
    Text1_->setText(t->name);
    Text2_->setText(t->tag);
    Text1_->setFocus();
}

// The number comes from the list's present choice and may be missing; modify_customer_type gets it
// as it is and judges it. After a refusal the boxes keep their text and the focus goes to the
// field the outcome names.
void Pre_mod::save() {
    const Outcome o = modify_customer_type(module1().data_file_path, chosen_code(Combo1_),
                                           Text1_->text(), Text2_->text());
    if (!show_outcome(o)) {
        if (o.focus == Field::Name) Text1_->setFocus();
        if (o.focus == Field::List) Combo1_->setFocus();
        return;
    }
    Text1_->clear();
    Text2_->clear();
    // Read again so that the list shows the new name; this also drops the choice, and the next
    // change needs a new one.
    refresh_lists();
    Combo1_->setEnabled(true);
    Combo1_->setFocus();
}

}  // namespace qb::masters::people

// The window is built only when the lambda is called, so its first read of the types happens at
// opening.
QB_REGISTER_WINDOW(Pre_mod, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::people::Pre_mod, main);
});
