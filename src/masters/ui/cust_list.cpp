/*
 * Offers a choice of list format and display mode and runs the customer report with them. The two
 * frames of radio buttons are the only state for the choice; format and mode translate them into
 * enum values when asked. show_list passes both to prepare_customer_list, which must come before
 * the run, and returns the result of the run.
 */
#include "masters/ui/cust_list.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "masters/ui/people_ui.h"
#include "ui/entry_conventions.h"
#include "ui/window_registry.h"

namespace qb::masters::people {

namespace {
// The frame must already have a layout, as it is used without a check. Adding the button there
// makes the frame its parent, and radio buttons exclude one another among children of the same
// parent, so format and mode are chosen independently.
QRadioButton* option(QWidget* parent, QGroupBox* frame, const char* name, const char* caption) {
    auto* b = new QRadioButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    frame->layout()->addWidget(b);
    return b;
}
}  // namespace

cust_list::cust_list(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cust_list"));
    setWindowTitle(QStringLiteral("Customer Listing"));
    auto* lay = new QVBoxLayout(this);
    auto* formats = new QGroupBox(QStringLiteral("List Format ( &4 )"), this);
    formats->setLayout(new QVBoxLayout);
    Option4_ = option(this, formats, "Option4", "Name");
    Option5_ = option(this, formats, "Option5", "Citywise");
    Option6_ = option(this, formats, "Option6", "Medicinewise");
    Option7_ = option(this, formats, "Option7", "Duration");
    Option8_ = option(this, formats, "Option8", "Type");
    auto* modes = new QGroupBox(QStringLiteral("Display Mode ( &2 )"), this);
    modes->setLayout(new QVBoxLayout);
    Option1_ = option(this, modes, "Option1", "Screen");
    Option2_ = option(this, modes, "Option2", "Print Preview");
    Option3_ = option(this, modes, "Option3", "Printer");
    auto* row = new QHBoxLayout;
    row->addWidget(formats);
    row->addWidget(modes);
    lay->addLayout(row);
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    lay->addWidget(Command1_);
    // A starting choice in each frame: list by name, on the screen.
    Option4_->setChecked(true);
    Option1_->setChecked(true);
    new ui::EntryConventions(this, nullptr);
    ui::enter_presses(Command1_);
    // Enter on an option moves to the next control instead of starting the report, so the window
    // can be worked through by keyboard up to the Show button. Other keys keep their usual effect.
    for (QRadioButton* b : findChildren<QRadioButton*>())
        ui::on_key(b, [b](int key, const QString&) {
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
            ui::focus_next(b);
            return true;
        });
    connect(Command1_, &QPushButton::clicked, this, [this] { show_list(); });
}

// Name is the fallback and has no test of its own, so a new format needs a test here as well as a
// button.
CustomerListFormat cust_list::format() const {
    if (Option5_->isChecked()) return CustomerListFormat::Citywise;
    if (Option6_->isChecked()) return CustomerListFormat::Medicinewise;
    if (Option7_->isChecked()) return CustomerListFormat::Duration;
    if (Option8_->isChecked()) return CustomerListFormat::Type;
    return CustomerListFormat::Name;
}

// Screen is the fallback in the same way, so an unclear choice never sends the list to the
// printer.
DisplayMode cust_list::mode() const {
    if (Option2_->isChecked()) return DisplayMode::PrintPreview;
    if (Option3_->isChecked()) return DisplayMode::Printer;
    return DisplayMode::Screen;
}

bool cust_list::show_list() {
    const Module1& m = module1();
    // The choices and paths are read anew on each call, because the same report control is used
    // for repeated runs.
    prepare_customer_list(Crpt1_, format(), mode(), m.program_dir, m.data_file_path);
    // The run opens the data file shared and read-only, waiting while another
    // station holds it exclusively; a fault is reported by the run itself.
    return Crpt1_.run();
}

}  // namespace qb::masters::people

QB_REGISTER_WINDOW(cust_list, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::people::cust_list, main);
});
