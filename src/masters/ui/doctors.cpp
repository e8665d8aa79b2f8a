/*
 * Builds the two doctor windows on one shared set of four text boxes and moves their contents to
 * and from the data file. DoctorForm makes, reads and empties the boxes; each window adds its own
 * buttons, and doctors_mod a pick list as well. Saving hands the boxes' text to a function that
 * answers an Outcome: show_outcome presents it, and after a refusal its focus field picks the box
 * to return to. The constructors must call add_boxes before anything touches the boxes, and the
 * order in which they add to lay_ is the order on screen.
 */
#include "masters/ui/doctors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "masters/customers_text.h"
#include "masters/ui/people_ui.h"
#include "ui/window_registry.h"

namespace qb::masters::people {

DoctorForm::DoctorForm(const QString& name, const QString& title)
    : PersonForm(name, title, QStringLiteral("Label2")) {}

// Left to the derived constructors to call: doctors_mod first puts its pick list into lay_, which
// places it above these boxes. Until this has run the four pointers are null.
void DoctorForm::add_boxes() {
    auto* form = new QFormLayout;
    Text1_ = make_box(this, QStringLiteral("Text1"), 50,
                      QStringLiteral("Type Doctor's name. Max Len - 50"));
    Text2_ = make_box(this, QStringLiteral("Text2"), 50,
                      QStringLiteral("Type address of the Doctor. Max Len - 50"));
    Text3_ = make_box(this, QStringLiteral("Text3"), 50,
                      QStringLiteral("Type Phone No.s of Doctor. Max Len - 50"));
    Text4_ = make_box(this, QStringLiteral("Text4"), 50,
                      QStringLiteral("Type speciality of Doctor. Max Len - 50"));
    ui::fit_to_name(Text1_);
    form->addRow(QStringLiteral("Name"), Text1_);
    form->addRow(QStringLiteral("Address"), Text2_);
    form->addRow(QStringLiteral("Phone"), Text3_);
    form->addRow(QStringLiteral("Speciality"), Text4_);
    lay_->addLayout(form);
}

// The braces fill Doctor by position, so this order must match the one Doctor declares.
Doctor DoctorForm::boxes() const {
    return {Text1_->text(), Text2_->text(), Text3_->text(), Text4_->text()};
}

void DoctorForm::clear_boxes() {
    for (QLineEdit* b : {Text1_, Text2_, Text3_, Text4_}) b->clear();
}

// A field other than Name leaves the focus where it is; doctors_mod adds the case of Field::List.
void DoctorForm::focus_field(Field f) {
    if (f == Field::Name) Text1_->setFocus();
}

// ------------------------------------------------------------------ doctors

doctors::doctors(QWidget* parent)
    : DoctorForm(QStringLiteral("doctors"), QStringLiteral("Doctor - Addnew")) {
    setParent(parent);
    add_boxes();
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("&SAVE"),
                                QStringLiteral("Press 'Enter' / 'Space Bar' to SAVE"));
    lay_->addWidget(Command1_);
    finish();
    connect(Command1_, &QPushButton::clicked, this, &doctors::save);
}

void doctors::save() {
    // The button is off while add_doctor runs and on again before the outcome is tested, so a
    // refusal leaves it usable too.
    Command1_->setEnabled(false);
    const Outcome o = add_doctor(module1().data_file_path, boxes());
    Command1_->setEnabled(true);
    // After a refusal the boxes keep their text for correction; they are emptied once the doctor
    // is saved.
    if (!show_outcome(o)) {
        focus_field(o.focus);
        return;
    }
    clear_boxes();
    Text1_->setFocus();
}

// -------------------------------------------------------------- doctors_mod

doctors_mod::doctors_mod(QWidget* parent)
    : DoctorForm(QStringLiteral("doctors_mod"), QStringLiteral("Doctor - Modify")) {
    setParent(parent);
    auto* top = new QFormLayout;
    Combo1_ = ui::make_list(
        this, QStringLiteral("Combo1"), false,
        QStringLiteral("Select Doctor name to be modified. Use F4 to Open/Close list."));
    top->addRow(QStringLiteral("Select( &5 )"), Combo1_);
    lay_->addLayout(top);
    add_boxes();
    auto* buttons = new QHBoxLayout;
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("&SAVE"));
    Command2_ = ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("&DELETE"));
    Command4_ = ui::make_button(this, QStringLiteral("Command4"), QStringLiteral("&Refresh Lists"));
    for (QPushButton* b : {Command1_, Command2_, Command4_}) buttons->addWidget(b);
    lay_->addLayout(buttons);
    finish();
    ui::enter_loads(Combo1_, [this] { load(); });
    connect(Command1_, &QPushButton::clicked, this, &doctors_mod::save);
    connect(Command2_, &QPushButton::clicked, this, &doctors_mod::remove);
    connect(Command4_, &QPushButton::clicked, this, &doctors_mod::refresh_lists);
    // Needs Combo1_ to exist, and may put up a message box while the constructor is still running.
    refresh_lists();
}

void doctors_mod::focus_field(Field f) {
    if (f == Field::List) Combo1_->setFocus();
    DoctorForm::focus_field(f);
}

void doctors_mod::refresh_lists() {
    QStringList names;
    // The names go into a local first, so a failed read, already announced by read_or_say, leaves
    // the list untouched.
    if (!read_or_say([&] { names = doctor_names(module1().data_file_path); })) return;
    if (names.isEmpty()) {
        // The list keeps what it held.
        msg::show(ctext::kNothingToModify, ctext::kTitleNotTraced, msg::Buttons::Ok,
                  msg::Icon::Information);
        return;
    }
    Combo1_->clear();
    Combo1_->addItems(names);
    // Adding to an empty combo box makes the first entry current. Setting -1 undoes that, so
    // currentText is empty until a doctor is picked and remove() then does nothing.
    Combo1_->setCurrentIndex(-1);
    Combo1_->setFocus();
}

void doctors_mod::load() {
    const QString name = Combo1_->currentText();
    std::optional<Doctor> d;
    // Two cases are kept apart: false means the file could not be read and the user has been told;
    // true with an empty d means the read worked but found no doctor of that name.
    if (!read_or_say([&] { d = load_doctor(module1().data_file_path, name); })) return;
    if (!d) {
        msg::show(ctext::kNoSuchRecord, ctext::kTitleNotTraced, msg::Buttons::Ok,
                  msg::Icon::Information);
        return;
    }
    Text1_->setText(d->name);
    Text2_->setText(d->address);
    Text3_->setText(d->phone);
    Text4_->setText(d->speciality);
    Text1_->setFocus();
}

void doctors_mod::save() {
    // The list's text says which record to change and the boxes hold its new values. With "A"
    // chosen and "B" typed in Text1_, modify_doctor gets "A" as the key and a Doctor named "B".
    const Outcome o = modify_doctor(module1().data_file_path, Combo1_->currentText(), boxes());
    if (!show_outcome(o)) {
        focus_field(o.focus);
        return;
    }
    clear_boxes();
    refresh_lists();
    Combo1_->setEnabled(true);
    Combo1_->setFocus();
}

void doctors_mod::remove() {
    const QString name = Combo1_->currentText();
    if (name.isEmpty()) return;
    // The question is passed as a callback, so delete_doctor decides when to ask it. Any answer
    // but Yes comes back as false.
    const Outcome o = delete_doctor(module1().data_file_path, name, [] {
        return msg::show(ctext::kDeleteDoctor, ctext::kTitleConfirmation, msg::Buttons::YesNo,
                         msg::Icon::None, msg::Answer::Yes) == msg::Answer::Yes;
    });
    // When the doctor is not deleted the boxes keep their text and only the focus moves, back to
    // the list.
    if (!show_outcome(o)) {
        Combo1_->setEnabled(true);
        Combo1_->setFocus();
        return;
    }
    clear_boxes();
    refresh_lists();
    Combo1_->setFocus();
}

}  // namespace qb::masters::people

QB_REGISTER_WINDOW(doctors, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::people::doctors, main);
});
QB_REGISTER_WINDOW(doctors_mod, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::people::doctors_mod, main);
});
