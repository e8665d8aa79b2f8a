/*
 * Adds customers through the shared CustomerForm. add_names supplies the hints, object names and
 * box numbers that shape the form, and the constructor connects the buttons and loads the pick
 * lists. A save collects the boxes, writes the customer, then clears the form and reads the lists
 * again for the next entry.
 */
#include "masters/ui/cust.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/module1.h"
#include "masters/customers_text.h"
#include "masters/ui/people_ui.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/window_registry.h"

namespace qb::masters::people {

namespace {
// The hints are matched to the Text1 boxes by position. The empty fourth entry stands for element
// 3, which the form does not create, and must stay so that the later hints keep their places.
CustomerForm::Names add_names() {
    CustomerForm::Names n;
    n.hints = {QStringLiteral("Type name of the Member. Max Len - 50."),
               QStringLiteral("Type first line of address of Member. Max Len - 50."),
               QStringLiteral("Type second line of address of Member . Max Len - 50."),
               QString(),
               QStringLiteral("Type Pin Code. Max Len - 15."),
               QStringLiteral("Type Phone No.s of the Member. Max Len - 50."),
               QStringLiteral("Type E- Mail of Member. Max Len - 50."),
               QStringLiteral("Type Tag . 1 of Member. Max Len - 25."),
               QStringLiteral("Type Tag 2. of Member. Max Len - 25.")};
    n.type_hint = QStringLiteral("Select Type of Customer . Use F4 to Open/Close list.");
    n.city_hint = QStringLiteral("Select / Type city. Max Len - 50");
    n.state_hint = QStringLiteral("Select / Type state. Max Len - 50");
    n.city_list = QStringLiteral("Combo2");
    n.date_box = QStringLiteral("med2");
    // These numbers place the e-mail and tag boxes; they must differ from 0, 1, 2, 4 and 5, which
    // the form uses itself.
    n.e_mail_index = 6;
    n.tag1_index = 7;
    n.tag2_index = 8;
    n.refresh_button = QStringLiteral("Command2");
    n.refresh_hint = QStringLiteral("Press 'Enter' / 'Space Bar' to refresh all lists.");
    n.save_hint = QStringLiteral("Press 'Enter' / 'Space Bar' to SAVE.");
    return n;
}
}  // namespace

cust::cust(QWidget* parent)
    : CustomerForm(QStringLiteral("cust"), QStringLiteral("Customer - Add New"), add_names()) {
    // The base constructor takes no parent, so it is set here.
    setParent(parent);
    conventions_ = new ui::EntryConventions(this, hint_);
    track_hints(this, hint_, true);
    connect(save_, &QPushButton::clicked, this, &cust::save);
    connect(refresh_, &QPushButton::clicked, this, &cust::refresh_list);
    refresh_list();
}

void cust::refresh_list() {
    CustomerPickLists lists;
    const bool read = read_or_say([&] {
        lists = customer_pick_lists(module1().data_file_path,
                                    ui::status_line_retry(hint_, {ctext::kNetworkBusy, QString()}));
    });
    // After a failed read the old lists and the typed text stay.
    if (!read) return;
    fill_pick_lists(lists);
}

void cust::save() {
    const Outcome o = add_customer(module1().data_file_path, boxes(),
                                   ui::status_line_retry(hint_, {ctext::kNetworkBusy, QString()}));
    // A refusal leaves all boxes filled and moves the focus to the field named in the outcome.
    if (!show_outcome(o)) {
        focus_field(o.focus);
        return;
    }
    clear_boxes();
    // Needed after clear_boxes, which does not touch the type: refilling the lists is what removes
    // the old type choice.
    refresh_list();
    box(0)->setFocus();
}

}  // namespace qb::masters::people

QB_REGISTER_WINDOW(cust, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::people::cust, main);
});
