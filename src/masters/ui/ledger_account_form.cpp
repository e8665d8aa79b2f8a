/*
 * Builds the ledger account boxes from one table and files them by AccountField, so later code
 * finds a box by field and not by control name. The constructor creates and places the widgets,
 * fill_lists supplies the choices, show_kind decides which filed boxes can be seen, entry reads
 * them out and clear resets them. The window kind given at construction selects names, captions
 * and hints, and decides which field the tick box stands for. Values leave here as the text typed,
 * without being checked.
 */
#include "masters/ui/ledger_account_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/currency.h"
#include "core/text_rules.h"
#include "masters/ledger_codes.h"
#include "masters/ui/ledger_keys.h"
#include "ui/entry_conventions.h"

namespace qb::masters::ledger_ui {

using F = AccountField;
using qb::ui::set_hint;

namespace {

// Line is a plain edit box, List a combo that only allows picking, and Typed an editable combo
// whose text need not be among its items.
enum class Box { Line, List, Typed };

// One account field with the wording of both windows side by side. The limit applies to Line and
// Typed boxes only, so the List rows carry 0.
struct BoxDef {
    AccountField field;
    Box box;
    const char* add_name;
    const char* add_caption;
    const char* add_hint;
    const char* mod_name;
    const char* mod_caption;
    const char* mod_hint;
    int limit;
};

// The order of the rows is the order on screen, two boxes to a grid row, so a row put in the
// middle moves all boxes after it. Control names are not tied to a field across windows: "Combo5"
// is City when adding but Area when modifying, and "Text14" is the credit amount when adding but
// the credit days when modifying. Look boxes up by field, not by name.
const BoxDef kBoxDefs[] = {
    {F::Tin, Box::Line, "Text2", "TIN", "", "Text2", "TIN", "", 25},
    {F::Cst, Box::Line, "Text3", "C.S.T. No.", "Type Tax Registration No. Max Len - 25", "Text3",
     "C.S.T. No.", "Type ' Central Tax Registration No '. Max Len - 25 .", 25},
    {F::Address, Box::Line, "Text5", "Address ",
     "Type Address. 'CapsLock' need not be used. Max Len - 50", "Text5", "Address ",
     "Type Address. 'CapsLock'. Max Len - 50 .", 50},
    {F::Taluka, Box::Line, "Text6", "Taluka",
     "Type Taluka. 'CapsLock' need not be used. Max Len - 50", "Text6", "Taluka",
     "Type Taluka. CapsLock need not be used. Max Len - 50 .", 50},
    {F::City, Box::Typed, "Combo5", "City/Dist",
     "Type / Select city name. 'CapsLock' need not be used. Max  Len - 50", "Combo7", "City",
     "Select / Type City name. Max Length 50. Use F4 to Open / close list.", 50},
    {F::State, Box::Typed, "Combo3", "State",
     " Type/ Select  State. Use F4 to Open / Close list. Max Len - 50 ", "Combo3", "State",
     " Select / Type  State. Max Len - 50. Use F4 to Open / Close list .", 50},
    {F::Pin, Box::Line, "Text9", "Pin", " Type  Pincode. Max Len - 10 ", "Text9", "Pin",
     " Type  Pincode. Max Len - 10 .", 10},
    {F::Phone, Box::Line, "Text10", "Phone", " Type  Phone No.(s). Max Len - 50 ", "Text10",
     "Phone", " Type  Phone No.  Max Len - 50 .", 50},
    {F::Fax, Box::Line, "Text13", "Fax No.", " Type  Fax No. Max Len - 50 ", "Text13", "Fax No.",
     "Type Fax No. Max Len - 50.", 50},
    {F::Email, Box::Line, "Text19", "e - mail", " Type  e - mail address. Max Len - 50 ", "Text19",
     "e - mail", " Type E-Mail ID. Max len-50 ", 50},
    {F::Area, Box::Typed, "Combo4", "Area",
     " Type/Select  Area. Use F4 to Open/ Close list. Max Len - 50 . ", "Combo5", "Area",
     "Type/Select Area. Use F4 to Open / Close list . Max len-50 ", 50},
    {F::Discount, Box::Line, "Text15", "Discount  ( % )",
     "Type Default Discount for the party in %.", "Text15", "Discount %", "Type ' Discount '( % ).",
     25},
    {F::Contact, Box::Line, "Text16", "Contact Per", "Type name of contact person. Max Len - 25 . ",
     "Text16", "Contact Person", " Type  name of contact person. Max Len - 25. ", 25},
    {F::Licence1, Box::Line, "Text18", "Licence 1", " Type  Drug License No 1. Max Len - 20 ",
     "Text18", "Licence 1", " Type  Drug License 1. Max Len - 20 .", 20},
    {F::Licence2, Box::Line, "Text17", "Licence 2", " Type  Drug License No 2. Max Len - 20 ",
     "Text17", "Licence 2", " Type  Drug License 2. Max Len - 20 .", 20},
    {F::CustType, Box::List, "Combo6", "Cust Type",
     "Select Customer Type form list.Use F4 to Open / Close list.", "Combo6", "Cust Type",
     "Select Customer Type from list.Use F4 to Open / Close list.", 0},
    {F::CreditDays, Box::Line, "Text7", "Cr Lmt Days", "Type Credit Limit Days for the party.",
     "Text14", "Credit Lmt Days", "Type 'Credit' limit Days.", 25},
    {F::CreditAmount, Box::Line, "Text14", "Amount", "Type Credit Limit amount for the party.",
     "Text20", "Amount", "Type Amount.", 25},
    {F::SalesRep, Box::List, "Combo7", "Sales Rep",
     "Select Sale Representative. Use F4 to Open/ Close .", "Combo8", "Sale Rep",
     "Select Sale Representative. Use F4 to Open / Close .", 0},
};

QString s(const char* c) { return QString::fromLatin1(c); }

// Replaces the choices of a combo while keeping what the user has typed in it. The text must be
// saved first because clear() empties the edit part as well.
void set_items(QComboBox* c, const QStringList& items) {
    const QString typed = c->isEditable() ? c->currentText() : QString();
    c->clear();
    c->addItems(items);
    // Filling an empty combo selects its first item, so the index is put back to none. The typed
    // text is restored after this, since changing the index rewrites the edit part.
    c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(typed.isEmpty() ? QString() : typed);
}

}  // namespace

// All widgets are created as children of `window`, which deletes them; the form holds bare
// pointers that are of no use once the window is gone. The name, type, opening and side boxes are
// kept as members and not filed in `boxes`, so show_kind and hide_all leave them alone.
AccountForm::AccountForm(QWidget* window, QGridLayout* grid, int row, AccountWindow w) : which(w) {
    const bool add = w == AccountWindow::Add;
    name = new QLineEdit(window);
    name->setObjectName(QStringLiteral("Text1"));
    name->setMaxLength(50);
    set_hint(name,
             add ? s("Type New Account Name. CapsLock need not be used. Max Len - 50")
                 : s("Type New Account Name. ' CapsLock ' need not be  used. Max Len - 50 ."));
    type = new QComboBox(window);
    type->setObjectName(QStringLiteral("Combo1"));
    set_hint(type, add ? s("Select Account Type. Use F4 to Open / Close list.")
                       : s("Select 'Account Type'.Use F4 to Open / Close list. "));
    opening = new QLineEdit(QStringLiteral("0.00"), window);
    opening->setObjectName(QStringLiteral("Text4"));
    opening->setMaxLength(12);
    set_hint(opening, s("Type Opening Balance."));
    side = new QComboBox(window);
    side->setObjectName(QStringLiteral("Combo2"));
    side->addItems({QStringLiteral("CR"), QStringLiteral("DR")});
    set_hint(side, add ? s("Press 'C' for credit Opening Balance / 'D' for Debit Opening Balance.")
                       : s("Press 'C' for credit balance or 'D' fro Debit balance."));

    grid->addWidget(new QLabel(QStringLiteral("Name"), window), row, 0);
    grid->addWidget(name, row, 1, 1, 3);
    type_caption = new QLabel(QStringLiteral("Account Type"), window);
    grid->addWidget(type_caption, ++row, 0);
    grid->addWidget(type, row, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Op. Balance"), window), ++row, 0);
    grid->addWidget(opening, row, 1);
    grid->addWidget(side, row, 2);

    // Each box takes two grid columns, caption then box, at col * 2 and col * 2 + 1. With a first
    // row of 0, TIN lands on row 3 in columns 0 and 1, C.S.T. on row 3 in columns 2 and 3, and
    // Address starts row 4.
    int col = 0;
    ++row;
    for (const BoxDef& sp : kBoxDefs) {
        QWidget* box = nullptr;
        if (sp.box == Box::Line) {
            auto* e = new QLineEdit(window);
            e->setMaxLength(sp.limit);
            box = e;
        } else {
            auto* c = new QComboBox(window);
            if (sp.box == Box::Typed) {
                c->setEditable(true);
                // Typed text must not turn into a new list item when Enter is pressed; the lists
                // come from fill_lists alone.
                c->setInsertPolicy(QComboBox::NoInsert);
                c->lineEdit()->setMaxLength(sp.limit);
            }
            box = c;
        }
        box->setObjectName(s(add ? sp.add_name : sp.mod_name));
        set_hint(box, s(add ? sp.add_hint : sp.mod_hint));
        auto* caption = new QLabel(s(add ? sp.add_caption : sp.mod_caption), window);
        grid->addWidget(caption, row, col * 2);
        grid->addWidget(box, row, col * 2 + 1);
        if (++col == 2) {
            col = 0;
            ++row;
        }
        boxes[sp.field] = box;
        captions[sp.field] = caption;
    }
    // Points to the same label as the map entry, so it can be set only after the loop. show_kind
    // rewords it through this pointer.
    tin_caption = captions[F::Tin];
    // These two choices are fixed here and fill_lists does not touch them. The wording matters,
    // because entry compares the chosen text with "Retailer".
    combo(F::CustType)->addItems({QStringLiteral("Dealer"), QStringLiteral("Retailer")});
    combo(F::CustType)->setCurrentIndex(0);
    edit(F::CreditDays)->setText(QStringLiteral("0"));
    edit(F::CreditAmount)->setText(QStringLiteral("0.00"));

    tick = add ? new QCheckBox(QStringLiteral("To be included in Sales Register ? "), window)
               : new QCheckBox(QStringLiteral("Stop &Billing To This Party"), window);
    tick->setObjectName(add ? QStringLiteral("Check1") : QStringLiteral("Check2"));
    set_hint(tick, add ? s("Use Space Bar to Inlcude / Exclude")
                       : s("'Check' this to stop this A/c from being listed in 'Bills / Delivery "
                           "note' creations. "));
    // The table has 19 rows, so its last grid row is half full and `row` still points at it; the
    // step forward keeps the tick box off that row.
    grid->addWidget(tick, ++row, 1, 1, 3);
    // The tick box is filed under a field too, so show_kind can hide it, but it has no entry in
    // `captions`. That is why the loops over `boxes` look a caption up before using it.
    boxes[add ? F::Register : F::StopBilling] = tick;
}

// Answers null both for a field this window lacks and for one whose box is a combo: edit(F::City)
// is null while combo(F::City) is not. Callers that use the result directly rely on the field's
// kind in the table.
QLineEdit* AccountForm::edit(AccountField f) const {
    auto it = boxes.find(f);
    return it == boxes.end() ? nullptr : qobject_cast<QLineEdit*>(it->second);
}

QComboBox* AccountForm::combo(AccountField f) const {
    auto it = boxes.find(f);
    return it == boxes.end() ? nullptr : qobject_cast<QComboBox*>(it->second);
}

// Sets the typing rules box by box. Only the account name asks for the ampersand replacement, and
// the sales rep combo is left to handle its own keys.
void AccountForm::apply_keys(LedgerKeys& keys) {
    keys.name_box(name, true);
    keys.name_box(edit(F::Address), false);
    keys.name_box(edit(F::Taluka), false);
    keys.number_box(opening);
    keys.number_box(edit(F::Discount));
    keys.pass_through(combo(F::SalesRep));
}

// Changes visibility and wording only. A box that gets hidden keeps its contents, and entry still
// reads them.
void AccountForm::show_kind(FieldKind kind, qint64 parent) {
    const auto& shown = shown_fields(kind, which);
    for (auto& [field, box] : boxes) {
        const bool on = shown.count(field) > 0;
        box->setVisible(on);
        if (auto it = captions.find(field); it != captions.end()) it->second->setVisible(on);
    }
    // Kinds other than these two leave the caption as it last stood.
    if (kind == FieldKind::Bank) tin_caption->setText(QStringLiteral("A/c No."));
    if (kind == FieldKind::Party) tin_caption->setText(QStringLiteral("S.T.  No."));
    const bool add = which == AccountWindow::Add;
    // The hint follows `parent` whereas the caption follows `kind`, so both arguments must
    // describe the same group for the two to agree.
    if (parent == 26)
        set_hint(edit(F::Tin), add ? s("Type Bank Account No. Max Len - 25")
                                   : s("Type 'Bank Account No '. Max Len - 25. "));
    else
        set_hint(edit(F::Tin), add ? s("Type Tax Registration No.  Max Len - 25")
                                   : s("Type 'Tax Registartion No '. Max Len - 25 ."));
}

void AccountForm::hide_all() {
    for (auto& [field, box] : boxes) {
        box->hide();
        if (auto it = captions.find(field); it != captions.end()) it->second->hide();
    }
}

// Reads all fields whether or not their boxes are visible. With no account type selected the group
// code is 0, and a side other than "DR", even an empty one, counts as credit.
AccountEntry AccountForm::entry() const {
    AccountEntry e;
    e.name = name->text();
    e.group_code = type->currentIndex() >= 0 ? type->currentData().toLongLong() : 0;
    e.opening = opening->text();
    e.credit = side->currentText() != QStringLiteral("DR");
    // Tries the edit box first and then the combo, so the caller need not know which kind a field
    // uses. A field without either gives an empty string.
    auto text = [&](AccountField f) {
        if (QLineEdit* l = edit(f)) return l->text();
        if (QComboBox* c = combo(f)) return c->currentText();
        return QString();
    };
    e.tin = text(F::Tin);
    e.cst = text(F::Cst);
    e.address = text(F::Address);
    e.taluka = text(F::Taluka);
    e.city = text(F::City);
    e.state = text(F::State);
    e.pin = text(F::Pin);
    e.phone = text(F::Phone);
    e.fax = text(F::Fax);
    e.email = text(F::Email);
    e.area = text(F::Area);
    e.discount = text(F::Discount);
    e.contact = text(F::Contact);
    e.licence1 = text(F::Licence1);
    e.licence2 = text(F::Licence2);
    e.credit_days = text(F::CreditDays);
    e.credit_amount = text(F::CreditAmount);
    e.retailer = text(F::CustType) == QStringLiteral("Retailer");
    // One tick box serves both windows, so its state goes to the flag of the current window and
    // the other flag stays false.
    e.stop_billing = which == AccountWindow::Modify && tick->isChecked();
    e.register_tick = which == AccountWindow::Add && tick->isChecked();
    return e;
}

// Empties everything first and writes the defaults afterwards, since the loop would wipe them. The
// customer type is left out of the loop: adding returns it to "Dealer", while modifying keeps its
// present choice and leaves the discount empty instead of "0.00".
void AccountForm::clear() {
    name->clear();
    opening->setText(QStringLiteral("0.00"));
    side->setCurrentIndex(0);
    for (auto& [field, box] : boxes) {
        if (auto* l = qobject_cast<QLineEdit*>(box)) l->clear();
        if (auto* c = qobject_cast<QComboBox*>(box); c && field != F::CustType) {
            c->setCurrentIndex(-1);
            if (c->isEditable()) c->setEditText(QString());
        }
    }
    edit(F::CreditDays)->setText(QStringLiteral("0"));
    edit(F::CreditAmount)->setText(QStringLiteral("0.00"));
    if (which == AccountWindow::Add) {
        edit(F::Discount)->setText(QStringLiteral("0.00"));
        combo(F::CustType)->setCurrentIndex(0);
    }
    tick->setChecked(false);
    type->setCurrentIndex(-1);
}

// Loads fresh choices without emptying the form. Typed area, state and city text survives through
// set_items, but the account type and sales rep lose their selection and the side goes back to
// "CR".
void AccountForm::fill_lists(const AccountLists& l) {
    type->clear();
    // The code travels as the item's data, and entry reads it back from there as the group code.
    for (const CodedText& g : l.groups) type->addItem(g.text, g.code);
    type->setCurrentIndex(-1);
    set_items(combo(F::Area), l.areas);
    QStringList states = l.states, cities = l.cities;
    set_items(combo(F::State), states);
    set_items(combo(F::City), cities);
    QComboBox* rep = combo(F::SalesRep);
    rep->clear();
    for (const CodedText& r : l.reps) rep->addItem(r.text, r.code);
    rep->setCurrentIndex(-1);
    side->setCurrentIndex(0);
}

}  // namespace qb::masters::ledger_ui
