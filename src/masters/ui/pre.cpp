/*
 * Shows a window that takes a customer type with its notes and adds it to the data file. The
 * constructor lays out two boxes, a SAVE button and a hint line, and ties the button to save().
 * That method passes both texts on and lets the outcome decide whether the boxes are emptied. The
 * registration at the end creates the window and shows it in the main window.
 */
#include "masters/ui/pre.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "masters/customers.h"
#include "masters/ui/people_ui.h"
#include "ui/entry_conventions.h"
#include "ui/window_registry.h"

namespace qb::masters::people {

pre::pre(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pre"));
    setWindowTitle(QStringLiteral("Customer  Type- Addnew"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Text1_ = make_box(this, QStringLiteral("Text1"), 25,
                      QStringLiteral("Type Customer Type . Max Len - 5"));
    Text2_ = make_box(this, QStringLiteral("Text2"), 50,
                      QStringLiteral("Type in anything to be noted.  Max Len - 255"));
    form->addRow(QStringLiteral("Customer Type"), Text1_);
    form->addRow(QStringLiteral("Notes"), Text2_);
    lay->addLayout(form);
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("&SAVE"),
                            QStringLiteral("Press 'Enter' / 'Space Bar' to SAVE"));
    lay->addWidget(Command1_);
    Label2_ = make_hint_line(this, QStringLiteral("Label2"));
    lay->addWidget(Label2_);
    new ui::EntryConventions(this, Label2_);
    track_hints(this, Label2_, false);
    ui::enter_presses(Command1_);
    connect(Command1_, &QPushButton::clicked, this, &pre::save);
}

void pre::save() {
    const Outcome o = add_customer_type(module1().data_file_path, Text1_->text(), Text2_->text());
    // After a refusal both texts stay for correction, and the focus moves only when the outcome
    // names the name field.
    if (!show_outcome(o)) {
        if (o.focus == Field::Name) Text1_->setFocus();
        return;
    }
    Text1_->clear();
    Text2_->clear();
    // The window stays open, ready for the next type.
    Text1_->setFocus();
}

}  // namespace qb::masters::people

QB_REGISTER_WINDOW(pre, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::people::pre, main);
});
