/*
 * Builds the windows for adding and modifying employees on one shared form and passes its contents
 * to the employee functions. EmployeeForm starts with an empty form_; a derived constructor may
 * put rows in it before add_boxes appends the shared ones and hangs it in lay_. boxes() and
 * show_employee() carry the data in the two directions between widgets and Employee, so a new
 * field belongs in both, and in clear_boxes. In emp_mod the code that typed_or_chosen_code gets
 * from the list, not the name in Text1_, tells which record to load, save or remove.
 */
#include "masters/ui/emp_add.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/module1.h"
#include "masters/customers_text.h"
#include "masters/ui/people_ui.h"
#include "ui/date_box.h"
#include "ui/network_status.h"
#include "ui/window_registry.h"

namespace qb::masters::people {

EmployeeForm::EmployeeForm(const QString& name, const QString& title)
    : PersonForm(name, title, QStringLiteral("Label12")) {
    // Made here and not in add_boxes because emp_mod adds its Select row first. The layout has no
    // parent until add_boxes gives it to lay_.
    form_ = new QFormLayout;
}

void EmployeeForm::add_boxes() {
    // Makes a box and appends its row, so the order of the calls below is the order on screen. The
    // texts pass through fromLatin1 and must stay within Latin-1.
    auto box = [&](const char* name, const char* label, const char* hint) {
        QLineEdit* b = make_box(this, QString::fromLatin1(name), 0, QString::fromLatin1(hint));
        form_->addRow(QString::fromLatin1(label), b);
        return b;
    };
    Text1_ = box("Text1", "Name", "Type Employee's name. Max Len - 50");
    ui::fit_to_name(Text1_);
    Text2_ = box("Text2", "Address", "Type Employee's Address Line 1. Max Len - 50");
    Text3_ = box("Text3", "Address", "Type Employee's Address Line -2. Max Len - 50");
    Text10_ = box("Text10", "City", "Type Employee's City. Max Len - 50");
    Text11_ = box("Text11", "Pin", "Type Employee's Pin Code. Max Len - 50");
    Text4_ = box("Text4", "Phone", "Type Employee's Phone No. Max Len - 50");
    Text5_ = box("Text5", "Qualification", "Type Employee's Qualification. Max Len - 50");
    Text6_ = box("Text6", "Exp", "Type Employee's Experience. Max Len - 50");
    Text7_ = box("Text7", "Salary", "Type Employee's Salary. Max Len - 50");
    Text8_ = box("Text8", "Emp ID", "");
    // Disabled, so nothing can be typed here. show_employee fills it; in emp_add, which never
    // calls that, it stays empty.
    Text8_->setEnabled(false);
    Text9_ = box("Text9", "Ref", "Type Employee's Reference. Max Len - 50");
    Med1_ = ui::make_date_box(this, QStringLiteral("Med1"));
    form_->addRow(QStringLiteral("J.Date"), Med1_);
    med2_ = ui::make_date_box(this, QStringLiteral("med2"));
    // Kept as a member because emp_add has to hide the label along with its box.
    med2_label_ = new QLabel(QStringLiteral("L.Date"), this);
    form_->addRow(med2_label_, med2_);
    lay_->addLayout(form_);
    for (ui::DateBox* d : {Med1_, med2_}) d->installEventFilter(this);
}

// A date box starts at its first character with its whole text selected.
bool EmployeeForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Med1_ || watched == med2_) && event->type() == QEvent::FocusIn) {
        auto* d = static_cast<ui::DateBox*>(watched);
        // The zero timer runs the lambda once control is back in the event loop, after the box has
        // done its own focus handling, which could otherwise undo the selection. With d as context
        // the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, d, [d] {
            d->setCursorPosition(0);
            d->selectAll();
        });
    }
    // QWidget's filter answers false, so the date box still receives the event.
    return QWidget::eventFilter(watched, event);
}

// Nothing is checked or converted here: the salary, for one, goes on as the text typed.
Employee EmployeeForm::boxes() const {
    Employee e;
    e.name = Text1_->text();
    e.add1 = Text2_->text();
    e.add2 = Text3_->text();
    e.city = Text10_->text();
    e.pin = Text11_->text();
    e.ph = Text4_->text();
    e.qulif = Text5_->text();
    e.exp = Text6_->text();
    e.salary = Text7_->text();
    e.e_id = Text8_->text();
    e.ref = Text9_->text();
    e.jdate = Med1_->date();
    e.ldate = med2_->date();
    return e;
}

void EmployeeForm::show_employee(const Employee& e, qint64 code) {
    Text1_->setText(e.name);
    Text2_->setText(e.add1);
    Text3_->setText(e.add2);
    Text10_->setText(e.city);
    Text11_->setText(e.pin);
    Text4_->setText(e.ph);
    Text5_->setText(e.qulif);
    Text6_->setText(e.exp);
    Text7_->setText(e.salary);
    // Shows the code the record was looked up by, not e.e_id. Code 17 gives the text "17", which
    // boxes() later reads back as e_id.
    Text8_->setText(QString::number(code));
    Text9_->setText(e.ref);
    Med1_->set_date(e.jdate);
    med2_->set_date(e.ldate);
    // An invalid ldate means there is no leaving date to show, so the box is emptied whatever
    // set_date left in it.
    if (!e.ldate.isValid()) med2_->clear();
}

void EmployeeForm::clear_boxes() {
    for (QLineEdit* b :
         {Text1_, Text2_, Text3_, Text10_, Text11_, Text4_, Text5_, Text6_, Text7_, Text8_, Text9_})
        b->clear();
    Med1_->clear();
    med2_->clear();
}

// Fields without a case here leave the focus alone; emp_mod handles Field::List itself before
// calling this.
void EmployeeForm::focus_field(Field f) {
    switch (f) {
        case Field::Name:
            Text1_->setFocus();
            break;
        case Field::Salary:
            Text7_->setFocus();
            break;
        case Field::Date:
            Med1_->setFocus();
            break;
        default:
            break;
    }
}

// ------------------------------------------------------------------ emp_add

emp_add::emp_add(QWidget* parent)
    : EmployeeForm(QStringLiteral("emp_add"), QStringLiteral("Employee - Add New")) {
    setParent(parent);
    add_boxes();
    // Hidden, not left out: boxes() and clear_boxes() use med2_ in both windows and need it to
    // exist.
    med2_->hide();
    med2_label_->hide();
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("&SAVE"));
    lay_->addWidget(Command1_);
    finish();
    connect(Command1_, &QPushButton::clicked, this, &emp_add::save);
}

void emp_add::save() {
    const Outcome o =
        add_employee(module1().data_file_path, boxes(),
                     ui::status_line_retry(hint_line_, {ctext::kNetworkBusy, QString()}));
    if (!show_outcome(o)) {
        focus_field(o.focus);
        return;
    }
    // The new employee's code is told in a box of its own, since Text8_ is not filled in this
    // window.
    msg::show(ctext::kSalesManId + QString::number(o.code), ctext::kTitleInformation,
              msg::Buttons::Ok, msg::Icon::Information);
    clear_boxes();
    Text1_->setFocus();
}

// ------------------------------------------------------------------ emp_mod

emp_mod::emp_mod(QWidget* parent)
    : EmployeeForm(QStringLiteral("emp_mod"), QStringLiteral("Employee - Modify")) {
    setParent(parent);
    Combo1_ =
        ui::make_list(this, QStringLiteral("Combo1"), true,
                      QStringLiteral("Type / Select  Employee's name. Use F4 to Open / Close ."));
    auto* select = new QLabel(QStringLiteral("Select ( &5 )"), this);
    // Lets the &5 shortcut in the label move the focus to Combo1_. The addRow that takes a label
    // widget does not set the buddy, unlike the one that takes a text.
    select->setBuddy(Combo1_);
    form_->addRow(select, Combo1_);
    // Comes after the Select row so that the row stands first in form_.
    add_boxes();
    auto* buttons = new QHBoxLayout;
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("&SAVE"));
    Command2_ = ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("&DELETE"),
                                QStringLiteral("DELETE name of Employee ."));
    Command3_ = ui::make_button(this, QStringLiteral("Command3"), QStringLiteral("&Refresh Lists"),
                                QStringLiteral(" Refresh / Reload all the Employee's ."));
    for (QPushButton* b : {Command1_, Command2_, Command3_}) buttons->addWidget(b);
    lay_->addLayout(buttons);
    finish();
    ui::enter_loads(Combo1_, [this] { load(); });
    connect(Command1_, &QPushButton::clicked, this, &emp_mod::save);
    connect(Command2_, &QPushButton::clicked, this, &emp_mod::remove);
    connect(Command3_, &QPushButton::clicked, this, &emp_mod::refresh_lists);
    refresh_lists();
}

void emp_mod::focus_field(Field f) {
    if (f == Field::List) Combo1_->setFocus();
    EmployeeForm::focus_field(f);
}

void emp_mod::refresh_lists() {
    Choices names;
    if (!read_or_say([&] { names = employee_names(module1().data_file_path); })) return;
    Combo1_->clear();
    // The code travels with the entry as its user data, so two employees of the same name can
    // still be told apart.
    for (const Choice& n : names) Combo1_->addItem(n.text, n.code);
    Combo1_->setCurrentIndex(-1);
    // The list can be typed in, so its text is emptied too.
    Combo1_->setEditText(QString());
}

void emp_mod::load() {
    // With no code, a failed read or no such record, load stops early and the boxes keep what they
    // held.
    const auto code = typed_or_chosen_code(Combo1_);
    if (!code) return;
    std::optional<Employee> e;
    if (!read_or_say([&] { e = load_employee(module1().data_file_path, *code); })) return;
    if (!e) return;
    show_employee(*e, *code);
    Text1_->setFocus();
}

void emp_mod::save() {
    // The code is taken from the list afresh, not remembered from load(). When there is none, the
    // empty value is passed on for modify_employee to judge.
    const Outcome o =
        modify_employee(module1().data_file_path, typed_or_chosen_code(Combo1_), boxes());
    if (!show_outcome(o)) {
        focus_field(o.focus);
        return;
    }
    // The list is not reloaded: a changed name shows after Refresh Lists.
    clear_boxes();
    Text1_->setFocus();
}

void emp_mod::remove() {
    const Outcome o = delete_employee(module1().data_file_path, typed_or_chosen_code(Combo1_), [] {
        return msg::ask_yes(ctext::kDeleteEmployee, ctext::kTitleConfirmation, msg::Answer::No,
                            msg::Icon::None);
    });
    // ok is false both for a refusal and for the answer No; the text tells them apart. A refusal
    // has text, is shown and keeps the boxes; a No has none and falls through to the same clearing
    // as a deletion.
    if (!o.ok && !o.message.text.isEmpty()) {
        // Refused: nothing chosen, or the employee stands on bill lines.
        show_outcome(o);
        focus_field(o.focus);
        return;
    }
    // Deleted, or answered No.
    clear_boxes();
    // refresh_lists resets this as well, but not when its read fails; set here, no entry stays
    // chosen even then.
    Combo1_->setCurrentIndex(-1);
    refresh_lists();
    Combo1_->setFocus();
}

}  // namespace qb::masters::people

QB_REGISTER_WINDOW(emp_add, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::people::emp_add, main);
});
QB_REGISTER_WINDOW(emp_mod, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::people::emp_mod, main);
});
