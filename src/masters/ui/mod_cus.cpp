/*
 * Adapts the shared customer form to changing a customer who already exists. The constructor adds
 * a customer list above the inherited boxes and fills it. Enter in that list runs load(), which
 * copies the stored customer into the boxes, and save() writes the boxes back under the code
 * chosen in the list. That list choice is what links the two steps, so it has to stay in place
 * between them.
 */
#include "masters/ui/mod_cus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/module1.h"
#include "masters/customers_text.h"
#include "masters/ui/people_ui.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::masters::people {

namespace {
CustomerForm::Names modify_names() {
    CustomerForm::Names n;
    // The order matters: the index fields below count positions in this list from 0. Index 6 is
    // the Tag.1 text, 7 is Tag.2 and 8 is E-Mail. The empty fourth entry holds its place, and
    // removing it would shift the later ones by one.
    n.hints = {QStringLiteral("Type name of the Customer to be modified. Max Len - 50."),
               QStringLiteral("Type Address of Customer to be modified . Max Len - 50."),
               QStringLiteral("Type II line of address of Customer to be modified. Max Len -50."),
               QString(),
               QStringLiteral("Type Pin Code. Max Len - 15."),
               QStringLiteral("Type Phone No.s of the Customer to be modified. Max Len - 50."),
               QStringLiteral("Type Tag.1 of Customer to be modified. Max Len - 25."),
               QStringLiteral("Type Tag.2 of Customer to be modified. Max length of data is 25."),
               QStringLiteral("Type E-Mail of Customer to be modified. Max length - 50 .")};
    n.type_hint = QStringLiteral("Select Type of Customer to be modified. ");
    n.city_hint = QStringLiteral("Select / Type name of city.  Max Len - 50");
    n.state_hint = QStringLiteral("Select / Type name of state. Max Len - 50");
    n.city_list = QStringLiteral("Combo6");
    n.date_box = QStringLiteral("med1");
    n.e_mail_index = 8;
    n.tag1_index = 6;
    n.tag2_index = 7;
    n.refresh_button = QStringLiteral("Command3");
    n.refresh_hint = QStringLiteral("Press Enter / ' Space Bar ' to Reload  all lists in window .");
    n.save_hint = QStringLiteral("Press 'Type' / 'Space Bar' to SAVE modifications.");
    return n;
}
}  // namespace

mod_cus::mod_cus(QWidget* parent)
    : CustomerForm(QStringLiteral("mod_cus"), QStringLiteral("Customer - Modify / Delete"),
                   modify_names()) {
    // The base constructor is given no parent, so it is set here.
    setParent(parent);
    list_ = ui::make_list(this, QStringLiteral("Combo2"), false,
                          QStringLiteral("Select name of Customer to be modified. "));
    grid_->addWidget(ui::make_buddy_label(this, QStringLiteral("Select ( &5 )"), list_), 0, 0);
    grid_->addWidget(list_, 0, 1);
    // The list is created after the base class has made its boxes and would come behind them in
    // the tab order; this puts it directly before the first box.
    QWidget::setTabOrder(list_, box(0));
    conventions_ = new ui::EntryConventions(this, hint_);
    track_hints(this, hint_, false);
    // In the customer list Enter loads the chosen customer; Esc closes (the
    // window's own rule).
    ui::enter_loads(list_, [this] { load(); });
    connect(save_, &QPushButton::clicked, this, &mod_cus::save);
    connect(refresh_, &QPushButton::clicked, this, &mod_cus::refresh_list);
    refresh_list();
}

void mod_cus::focus_list() { list_->setFocus(); }

void mod_cus::refresh_list() {
    Choices names;
    CustomerPickLists lists;
    // Both reads go into local variables first, so a failure returns with the customer list still
    // as it was.
    const bool read = read_or_say([&] {
        names = customer_names(module1().data_file_path);
        lists = customer_pick_lists(module1().data_file_path);
    });
    if (!read) return;
    list_->clear();
    for (const Choice& n : names) list_->addItem(n.text, n.code);
    // Qt selects the first item added to an empty combo box. Resetting to -1 keeps that customer
    // from counting as chosen before the user picks one.
    list_->setCurrentIndex(-1);
    if (!fill_pick_lists(lists)) return;
    list_->setFocus();
}

void mod_cus::load() {
    const auto code = chosen_code(list_);
    if (!code) return;
    std::optional<Customer> c;
    if (!read_or_say([&] { c = load_customer(module1().data_file_path, *code); })) return;
    // The read can succeed and still find no customer for the code; the boxes then keep what they
    // show.
    if (!c) return;
    show_customer(*c);
    box(0)->setFocus();
}

void mod_cus::save() {
    // The code may be empty here, unlike in load(): it is passed on as it is, and
    // modify_customer() answers with the outcome. A refusal keeps the typed text and moves the
    // focus to the field it names.
    const Outcome o = modify_customer(module1().data_file_path, chosen_code(list_), boxes());
    if (!show_outcome(o)) {
        focus_field(o.focus);
        return;
    }
    // The list keeps the old name until the next Refresh List.
    clear_boxes();
    // Without a choice in the list, the emptied boxes no longer belong to a customer.
    list_->setCurrentIndex(-1);
    type_->setCurrentIndex(-1);
    list_->setFocus();
}

}  // namespace qb::masters::people

QB_REGISTER_WINDOW(mod_cus, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::people::mod_cus, main);
});
