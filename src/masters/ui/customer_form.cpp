/*
 * Builds the customer entry form shared by the customer windows and moves data between its boxes
 * and a Customer. The Names given by the derived window decide hints, object names and the places
 * of the e-mail and tag boxes. Typed text passes through two rules: a key filter replaces
 * quote-like characters, and capitalise rewrites the name, address and tag boxes after a change.
 * boxes and show_customer are counterparts and must cover the same fields. fill_pick_lists has to
 * run before a type can be chosen or shown.
 */
#include "masters/ui/customer_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/messages.h"
#include "core/text_rules.h"
#include "masters/customers_text.h"
#include "masters/ui/people_ui.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"

namespace qb::masters::people {

namespace {
// Typed at most, per element of Text1 (element 3 does not exist).
constexpr std::array<int, 9> kMaxLength{50, 25, 25, 0, 25, 50, 25, 25, 25};

// A typed ' " : or ; becomes a back-quote.
void back_quote_rule(QObject* target) {
    // Replaces the key press by a new one carrying the other character. A typed ' is swallowed and
    // a back-quote is sent to the same widget; that event passes this filter again, but needs no
    // change and goes through, which ends the loop. Keys without exactly one character, such as
    // the arrows, are left alone.
    ui::on_key(target, [target](int key, const QString& text) {
        if (text.size() != 1) return false;
        const QString replaced = typed_character(TypedRule::BackQuoteAll, text.at(0));
        if (replaced == text) return false;
        QKeyEvent other(QEvent::KeyPress, key, Qt::NoModifier, replaced);
        QCoreApplication::sendEvent(target, &other);
        return true;
    });
}
}  // namespace

CustomerForm::CustomerForm(const QString& window_name, const QString& title, const Names& names)
    : names_(names) {
    setObjectName(window_name);
    setWindowTitle(title);
    grid_ = new QGridLayout;
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid_);

    int row = 1;
    auto add_row = [&](const QString& label, QWidget* w) {
        grid_->addWidget(new QLabel(label, this), row, 0);
        grid_->addWidget(w, row, 1);
        ++row;
    };
    // Box number i picks the length limit, the hint and the slot in text1_, so the three arrays
    // must stay in step. A number outside 0 to 8 would read past their ends.
    auto text_box = [&](int i) {
        auto* b = make_box(this, QStringLiteral("Text1(%1)").arg(i),
                           kMaxLength[static_cast<size_t>(i)], names.hints[static_cast<size_t>(i)]);
        text1_[static_cast<size_t>(i)] = b;
        return b;
    };
    // Created in the order of entry.
    add_row(QStringLiteral("Name"), text_box(0));
    ui::fit_to_name(text1_[0]);
    type_ = ui::make_list(this, QStringLiteral("Combo3"), false, names.type_hint);
    add_row(QStringLiteral("Type"), type_);
    add_row(QStringLiteral("Address"), text_box(1));
    add_row(QString(), text_box(2));
    city_ = ui::make_list(this, names.city_list, true, names.city_hint);
    add_row(QStringLiteral("City"), city_);
    state_ = ui::make_list(this, QStringLiteral("Combo1"), true, names.state_hint);
    add_row(QStringLiteral("State"), state_);
    add_row(QStringLiteral("Pin"), text_box(4));
    add_row(QStringLiteral("Phone"), text_box(5));
    add_row(QStringLiteral("E-Mail"), text_box(names.e_mail_index));
    add_row(QStringLiteral("Tag 1"), text_box(names.tag1_index));
    add_row(QStringLiteral("Tag 2"), text_box(names.tag2_index));
    date_ = ui::make_date_box(this, names.date_box);
    add_row(QStringLiteral("Date"), date_);

    auto* buttons = new QHBoxLayout;
    save_ =
        ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("&SAVE"), names.save_hint);
    refresh_ = ui::make_button(this, names.refresh_button, QStringLiteral("&Refresh List"),
                               names.refresh_hint);
    buttons->addWidget(save_);
    buttons->addWidget(refresh_);
    lay->addLayout(buttons);
    hint_ = make_hint_line(this, QStringLiteral("Label2"));
    lay->addWidget(hint_);

    // Slot 3 is never filled, hence the null test.
    for (QLineEdit* b : text1_)
        if (b) back_quote_rule(b);
    back_quote_rule(city_);
    back_quote_rule(state_);
    // Names are written with capital initials as they are typed; the e-mail,
    // pin and phone boxes keep their text as typed.
    for (int i : {0, 1, 2, names.tag1_index, names.tag2_index}) {
        // The pointer is captured by value because b ends with the loop pass while the connection
        // lives on.
        QLineEdit* b = box(i);
        connect(b, &QLineEdit::textChanged, this, [this, b] { capitalise(b); });
    }
    for (QPushButton* b : {save_, refresh_}) ui::enter_presses(b);
}

// Runs on textChanged and itself changes the text, so setText calls it again from within. busy_
// makes that inner call return at once.
void CustomerForm::capitalise(QLineEdit* b) {
    if (busy_) return;
    const QString text = b->text();
    const QString out = capitalise_words(text, QStringLiteral(" "), QStringLiteral("."), text);
    if (out == text) return;
    busy_ = true;
    // setText puts the caret at the end. Restoring it lets the user go on typing in the middle of
    // a word: with the caret at 1 in a longer name, it is still at 1 after the first letter is
    // raised.
    const int caret = b->cursorPosition();
    b->setText(out);
    b->setCursorPosition(caret);
    busy_ = false;
}

Customer CustomerForm::boxes() const {
    Customer c;
    c.name = box(0)->text();
    // With no type chosen an empty string is handed on, so the save can tell that it is missing.
    // City and state are taken as typed, whether or not they are in the lists.
    c.type = type_->currentIndex() >= 0 ? type_->currentText() : QString();
    c.addr1 = box(1)->text();
    c.addr2 = box(2)->text();
    c.city = city_->currentText();
    c.state = state_->currentText();
    c.pin = box(4)->text();
    c.phone = box(5)->text();
    c.e_mail = box(names_.e_mail_index)->text();
    c.tag1 = box(names_.tag1_index)->text();
    c.tag2 = box(names_.tag2_index)->text();
    c.dt2 = date_->date();
    return c;
}

void CustomerForm::show_customer(const Customer& c) {
    box(0)->setText(c.name);
    // The match ignores case. A type not in the list gives -1, which shows no choice, and boxes
    // would then return an empty type.
    type_->setCurrentIndex(type_->findText(c.type, Qt::MatchFixedString));
    box(1)->setText(c.addr1);
    box(2)->setText(c.addr2);
    city_->setEditText(c.city);
    state_->setEditText(c.state);
    box(4)->setText(c.pin);
    box(5)->setText(c.phone);
    box(names_.e_mail_index)->setText(c.e_mail);
    box(names_.tag1_index)->setText(c.tag1);
    box(names_.tag2_index)->setText(c.tag2);
    date_->set_date(c.dt2);
}

// Leaves the type choice as it is; fill_pick_lists is what resets it.
void CustomerForm::clear_boxes() {
    for (QLineEdit* b : text1_)
        if (b) b->clear();
    city_->setEditText(QString());
    state_->setEditText(QString());
    date_->clear();
}

// Refills the three lists and returns false, with a message, when there are no customer types.
// States and cities are filled even then.
bool CustomerForm::fill_pick_lists(const CustomerPickLists& lists) {
    state_->clear();
    city_->clear();
    type_->clear();
    state_->addItems(lists.states);
    city_->addItems(lists.cities);
    // Adding to an empty combo box selects its first item, so the choice is removed again. This
    // also empties the text, and a city or state typed before a refresh is lost.
    state_->setCurrentIndex(-1);
    city_->setCurrentIndex(-1);
    for (const Choice& t : lists.types) type_->addItem(t.text, t.code);
    type_->setCurrentIndex(-1);
    if (!lists.types.empty()) return true;
    msg::show(ctext::kNoCustomerTypes, ctext::kTitleNotFoundBlankStop, msg::Buttons::Ok,
              msg::Icon::Critical);
    return false;
}

void CustomerForm::focus_field(Field f) {
    switch (f) {
        case Field::Name:
            box(0)->setFocus();
            break;
        case Field::Type:
            type_->setFocus();
            break;
        case Field::Date:
            date_->setFocus();
            break;
        // The form has no box of its own for this field and leaves it to focus_list.
        case Field::List:
            focus_list();
            break;
        default:
            break;
    }
}

}  // namespace qb::masters::people
