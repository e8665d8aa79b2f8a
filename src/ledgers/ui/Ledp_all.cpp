/*
 * Builds the two windows that print many ledgers at once, on a shared base that lays out the
 * period, start page and Show. A derived constructor places Combo1 and its own rows first and then
 * calls finish(), so the common rows fall below them. Show takes its choices from the virtual
 * request(), where the derived window adds its account codes or its group to the common fields.
 * fill_many then prepares the control, which is run twice with set_up_ledgers_run in between.
 */
#include "ledgers/ui/Ledp_all.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "ledgers/ledgers_text.h"
#include "ledgers/ui/print_window_kit.h"
#include "ui/date_box.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::ledgers {

namespace t = text;

namespace {

// The window deletes itself on close, and a QPointer then turns null by itself, so open() is not
// left with a dangling pointer.
QPointer<Ledp_all>& open_all() {
    static QPointer<Ledp_all> w;
    return w;
}
QPointer<ledp_grp>& open_grp() {
    static QPointer<ledp_grp> w;
    return w;
}

}  // namespace

LedgerManyPrint::LedgerManyPrint(const QString& name, const QString& caption,
                                 const QString& heading, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    lay_ = new QVBoxLayout(this);
    lay_->addWidget(new QLabel(heading, this));
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    print_ui::focus_colours(Combo1_);
}

// Makes the boxes that request() reads without a null test, so a derived constructor must call it
// before the window can be used.
void LedgerManyPrint::finish(const QDate& year_start) {
    auto* form = new QFormLayout;
    lay_->addLayout(form);
    tex1_ = ui::make_date_box(this, QStringLiteral("tex1"));
    tex2_ = ui::make_date_box(this, QStringLiteral("tex2"));
    tex1_->set_date(year_start);
    tex2_->set_date(QDate::currentDate());
    form->addRow(QStringLiteral("From"), tex1_);
    form->addRow(QStringLiteral("To"), tex2_);
    Text1_ = ui::make_box(this, QStringLiteral("Text1"), 0);
    form->addRow(QStringLiteral("Start Page No"), Text1_);
    Check1_ = new QCheckBox(QStringLiteral("Use Last &Update"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    lay_->addWidget(Check1_);
    auto* frame = new QGroupBox(QStringLiteral("Report Format ( &4 )"), this);
    auto* fl = new QVBoxLayout(frame);
    const char* captions[3] = {"Summary", "Detail With Narration", "Detail Without Narration"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        o->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // Only the first format, Summary, is ticked and enabled; the other two are greyed. The
        // choice cannot change, so no pointer to the buttons is kept.
        o->setChecked(i == 0);
        o->setEnabled(i == 0);
        fl->addWidget(o);
    }
    lay_->addWidget(frame);
    auto* show = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    lay_->addWidget(show);
    connect(show, &QPushButton::clicked, this, &LedgerManyPrint::show_report);
}

ManyPrintRequest LedgerManyPrint::request() const {
    ManyPrintRequest r;
    r.from_text = tex1_->text();
    r.to_text = tex2_->text();
    r.start_text = Text1_->text();
    r.use_last = Check1_->isChecked();
    return r;
}

void LedgerManyPrint::show_report() {
    const Module1& m = module1();
    const ManyPrintRequest r = request();
    const PrintOutcome o = fill_many(r, m.data_file_path, m.program_dir, crpt_);
    if (!o.ok) {
        // The fields stand in the order account, from, to, start page. The account slot is null
        // because this window has no single account to send the user back to.
        print_ui::refuse(o, {nullptr, tex1_, tex2_, Text1_});
        return;
    }
    // Order matters: this runs the control as fill_many left it, before set_up_ledgers_run changes
    // it for the second run.
    crpt_.set_action(1);
    set_up_ledgers_run(r, m.program_dir, crpt_);
    crpt_.set_action(1);
}

// ---------------------------------------------------------------- all accounts

Ledp_all::Ledp_all(QWidget* parent)
    : LedgerManyPrint(QStringLiteral("Ledp_all"), t::kAllPrintCaption, t::kAllPrintHeading,
                      parent) {
    auto* form = new QFormLayout;
    lay_->addLayout(form);
    form->addRow(QStringLiteral("Ledger A/c"), Combo1_);
    List2_ = print_ui::make_address_line(this, QStringLiteral("List2"));
    form->addRow(QString(), List2_);
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setFixedHeight(List1_->fontMetrics().height() * 5);
    form->addRow(QStringLiteral("Exclude List"), List1_);

    PrintLists lists;
    const Outcome read = read_print_lists(module1().data_file_path, &lists);
    ui::show_outcome(read);
    accounts_ = lists.accounts;
    // Both lists are filled in the order of accounts_. List2 keeps that order, while Combo1 loses
    // and regains rows as accounts are excluded and included.
    for (const PrintAccount& a : accounts_) {
        Combo1_->addItem(a.name + u' ' + a.city.toUpper(), a.code);
        List2_->addItem(a.address);
    }
    Combo1_->setCurrentIndex(Combo1_->count() > 0 ? 0 : -1);
    print_ui::fit_address_line(List2_);
    finish(lists.year_start);
    Text1_->setText(QStringLiteral("1"));
    connect(Combo1_, &QComboBox::currentIndexChanged, this, &Ledp_all::show_address);
    connect(List1_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { include(List1_->row(it)); });
    ui::on_key(Combo1_, [this](int key, const QString&) {
        if (key != Qt::Key_Delete) return false;
        exclude_chosen();
        return true;
    });
    ui::on_key(List1_, [this](int key, const QString&) {
        if (key != Qt::Key_Delete) return false;
        include(List1_->currentRow());
        return true;
    });
    // The signal was connected after the list was filled, so the first address has to be shown by
    // hand.
    show_address();
    print_ui::install_keys(this);
}

// Finds the address by account code, not by Combo1's index: with the first account excluded,
// Combo1's row 0 is accounts_[1], whose address is row 1 of List2.
void Ledp_all::show_address() {
    const auto code = ui::chosen_code(Combo1_);
    for (size_t i = 0; i < accounts_.size(); ++i)
        if (code && accounts_[i].code == *code) List2_->setCurrentRow(static_cast<int>(i));
}

void Ledp_all::exclude_chosen() {
    const int i = Combo1_->currentIndex();
    if (i < 0) return;
    auto* item = new QListWidgetItem(Combo1_->itemText(i));
    item->setData(Qt::UserRole, Combo1_->itemData(i));
    List1_->addItem(item);
    Combo1_->removeItem(i);
}

// A row outside the list is ignored, such as the -1 that List1 gives when it has no current row.
void Ledp_all::include(int row) {
    if (row < 0 || row >= List1_->count()) return;
    QListWidgetItem* item = List1_->takeItem(row);
    const qint64 code = item->data(Qt::UserRole).toLongLong();
    // Back into its alphabetical place: before the first account that comes
    // after it in the list's order.
    const auto place = [this](qint64 c) {
        for (size_t i = 0; i < accounts_.size(); ++i)
            if (accounts_[i].code == c) return static_cast<int>(i);
        return static_cast<int>(accounts_.size());
    };
    // With accounts A, B, C, D and B excluded, Combo1 holds A, C, D. B's place is 1: A at 0 is
    // passed, C at 2 stops the walk, and B goes in at index 1.
    int at = 0;
    while (at < Combo1_->count() && place(Combo1_->itemData(at).toLongLong()) < place(code)) ++at;
    Combo1_->insertItem(at, item->text(), code);
    // takeItem() hands the item to the caller, so it is deleted here, once its text and code have
    // been used.
    delete item;
}

// Excluded accounts have left Combo1, so its remaining rows, in their order, are the accounts to
// print.
ManyPrintRequest Ledp_all::request() const {
    ManyPrintRequest r = LedgerManyPrint::request();
    for (int i = 0; i < Combo1_->count(); ++i)
        r.accounts.push_back(Combo1_->itemData(i).toLongLong());
    return r;
}

void Ledp_all::open(QWidget* main) {
    print_ui::open_once<Ledp_all>(open_all(), main, [] { return new Ledp_all; });
}

// ---------------------------------------------------------------- a group

ledp_grp::ledp_grp(QWidget* parent)
    : LedgerManyPrint(QStringLiteral("ledp_grp"), t::kGroupPrintCaption, t::kGroupPrintHeading,
                      parent) {
    auto* form = new QFormLayout;
    lay_->addLayout(form);
    form->addRow(QStringLiteral("Select Group"), Combo1_);
    PrintLists lists;
    ui::show_outcome(read_print_lists(module1().data_file_path, &lists));
    for (const Choice& g : lists.groups) Combo1_->addItem(g.text, g.code);
    Combo1_->setCurrentIndex(Combo1_->count() > 0 ? 0 : -1);
    finish(lists.year_start);
    // Esc in the group list does nothing.
    print_ui::install_keys(this, [this](QObject* w) { return w == Combo1_; });
}

ManyPrintRequest ledp_grp::request() const {
    ManyPrintRequest r = LedgerManyPrint::request();
    // With no group chosen, as when the list is empty, the code sent is 0.
    r.group = ui::chosen_code(Combo1_).value_or(0);
    return r;
}

void ledp_grp::open(QWidget* main) {
    print_ui::open_once<ledp_grp>(open_grp(), main, [] { return new ledp_grp; });
}

}  // namespace qb::ledgers

QB_REGISTER_WINDOW(Ledp_all, [](QWidget* main) { qb::ledgers::Ledp_all::open(main); })
QB_REGISTER_WINDOW(ledp_grp, [](QWidget* main) { qb::ledgers::ledp_grp::open(main); })
