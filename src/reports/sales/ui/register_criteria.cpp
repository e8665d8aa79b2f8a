/*
 * Builds the windows in which the user sets the period, account and display mode of a journal
 * register or a delivery-note listing, and runs the report from them. The base class supplies the
 * build steps, the key handling and the account list; a derived constructor calls the steps from
 * top to bottom of the window, then build_show, then load_accounts. Show gathers the controls into
 * a request, which a planning function turns into a plan or a refusal. A refusal is shown and
 * moves the focus, while a plan runs with the window's own crpt_.
 */
#include "reports/sales/ui/register_criteria.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "core/db/database.h"
#include "core/module1.h"
#include "reports/sales/sales_of_period.h"
#include "reports/sales/sales_text.h"
#include "ui/date_box.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::sales_reports {

namespace t = text;

namespace {

// The account list's colour while it has the focus.
const QColor kListFocusBack(128, 255, 255);

using ui::add_option;
using ui::bring_to_front;
using ui::option_frame;

}  // namespace

// ---------------------------------------------------------------- shared

RegisterCriteria::RegisterCriteria(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    // Closing deletes the window, which clears the QPointer that reopen keeps for it, so nobody
    // else may hold on to the raw pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    // Installed here because the derived constructors fetch it with layout() and cast it to
    // QVBoxLayout; another layout type would break those casts.
    new QVBoxLayout(this);
    crpt_.window_left = 0;
    crpt_.window_top = 0;
    crpt_.window_width = 800;
    crpt_.window_height = 600;
}

void RegisterCriteria::build_dates(QVBoxLayout* lay) {
    auto* row = new QHBoxLayout;
    mtext1_ = ui::make_date_box(this, QStringLiteral("mtext1"));
    mtext2_ = ui::make_date_box(this, QStringLiteral("mtext2"));
    row->addWidget(new QLabel(t::kFrom, this));
    row->addWidget(mtext1_);
    row->addWidget(new QLabel(t::kTo, this));
    row->addWidget(mtext2_);
    row->addStretch();
    lay->addLayout(row);
}

// Both forms lead to the list: the label through its access key, the button through a click that
// sets the focus. Combo1_ must exist before either is made.
void RegisterCriteria::build_accounts(QVBoxLayout* lay, bool select_label) {
    auto* row = new QHBoxLayout;
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), true);
    Combo1_->setMinimumContentsLength(30);
    if (select_label) {
        row->addWidget(ui::make_buddy_label(this, t::kSelect, Combo1_));
    } else {
        QPushButton* select = ui::make_button(this, QStringLiteral("Command2"), t::kSelect);
        connect(select, &QPushButton::clicked, this, [this] { Combo1_->setFocus(); });
        row->addWidget(select);
    }
    row->addWidget(Combo1_, 1);
    lay->addLayout(row);
}

// The options sit in a frame of their own because radio buttons exclude one another among
// siblings; sharing a parent with the format options would let a mode uncheck a format.
void RegisterCriteria::build_modes(QVBoxLayout* lay, DisplayMode start) {
    QGroupBox* frame = option_frame(this, t::kModeFrame, lay);
    Option1_ = add_option(frame, QStringLiteral("Option1"), t::kScreen);
    Option2_ = add_option(frame, QStringLiteral("Option2"), t::kPreview);
    Option3_ = add_option(frame, QStringLiteral("Option3"), t::kPrinter);
    (start == DisplayMode::Preview   ? Option2_
     : start == DisplayMode::Printer ? Option3_
                                     : Option1_)
        ->setChecked(true);
}

void RegisterCriteria::build_show(QVBoxLayout* lay) {
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), t::kShow);
    connect(Command1_, &QPushButton::clicked, this, [this] { show_report(); });
    lay->addWidget(Command1_);
    // Must follow the making of the other controls, since a control added later would not be found
    // by watch_keys and its Enter and Esc would go unhandled.
    watch_keys();
}

void RegisterCriteria::watch_keys() {
    // The window sees every key first.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
    // A window that has no account list leaves this pointer null.
    if (Combo1_) ui::drop_open_on_focus(Combo1_);  // on entry, not again when its list closes
}

void RegisterCriteria::load_accounts() {
    Loaded<Choices> listed = register_account_list(module1().data_file_path);
    ui::show_outcome(listed.outcome);
    Choices& accounts = listed.value;
    // A sorted list: the leading blanks keep "   ALL  " first.
    std::stable_sort(accounts.begin(), accounts.end(), [](const Choice& a, const Choice& b) {
        // Case is ignored, so "apple" comes before "Banana", which a plain comparison would turn
        // round. Entries with equal text keep the order in which they were read.
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    Combo1_->clear();
    // ALL goes in at index 0, which account_choice relies on. With no accounts it is left out too,
    // so an empty list offers nothing to choose.
    if (!accounts.empty()) Combo1_->addItem(t::kAll, 0);
    for (const Choice& c : accounts) Combo1_->addItem(c.text, c.code);
    // Qt selects the first item added to an empty list. Undoing that, and clearing the text, makes
    // the user choose an account instead of getting ALL unasked.
    Combo1_->setCurrentIndex(-1);
    Combo1_->setEditText(QString());
}

std::optional<AccountChoice> RegisterCriteria::account_choice() const {
    const int i = Combo1_->currentIndex();
    // In an editable list the index can stay on the old item while the user types. With item 3
    // chosen and its text then altered, the index is still 3 but the texts differ, so the result
    // is no choice.
    if (i < 0 || Combo1_->currentText() != Combo1_->itemText(i)) return std::nullopt;
    // Index 0 is the ALL entry, given as a default AccountChoice; other entries carry false, their
    // code and their text.
    if (i == 0) return AccountChoice{};
    return AccountChoice{false, Combo1_->itemData(i).toLongLong(), Combo1_->itemText(i)};
}

// Screen is the fallback, so Option1_ needs no test. The options must have been made by
// build_modes before this is called.
DisplayMode RegisterCriteria::mode() const {
    if (Option2_->isChecked()) return DisplayMode::Preview;
    if (Option3_->isChecked()) return DisplayMode::Printer;
    return DisplayMode::Screen;
}

void RegisterCriteria::focus(Field f) {
    switch (f) {
        case Field::From:
            mtext1_->setFocus();
            break;
        case Field::To:
            mtext2_->setFocus();
            break;
        case Field::Accounts:
            Combo1_->setFocus();
            break;
        case Field::None:
            break;
    }
}

// The message comes first and the focus moves after it, so the user lands on the named field once
// the message has been dealt with. Field::None leaves the focus alone.
void RegisterCriteria::refuse(const RegisterOutcome& o) {
    ui::show_outcome(o);
    focus(o.focus);
}

// Sees the events of the window and its controls before they do, as arranged by watch_keys. It
// colours the account list by focus and takes Enter and Esc; other events go on to the base class.
bool RegisterCriteria::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combo1_) {
        if (event->type() == QEvent::FocusIn) {
            QPalette p = Combo1_->palette();
            p.setColor(QPalette::Base, kListFocusBack);
            p.setColor(QPalette::Button, kListFocusBack);
            Combo1_->setPalette(p);
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // Opening the drop-down also takes the focus from the box, with the popup reason; that
            // case is skipped so the colour stays while the list is open. An empty palette drops
            // the override and returns to the inherited colours.
            Combo1_->setPalette(QPalette());
        }
    }
    // While a drop-down is open its keys are left to it, so Enter can pick an item and Esc can
    // shut the list without closing the whole window.
    if (event->type() == QEvent::KeyPress && !ui::in_open_list(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            ui::close_window_frame(this);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // This holds on buttons as well: Enter on Show moves the focus on and does not press
            // it.
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterCriteria::closeEvent(QCloseEvent* event) {
    // Deletion after a close is deferred, so for a moment the QPointer in reopen is still set.
    // This flag lets reopen make a new window instead of raising one about to vanish.
    closing_ = true;
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- registers

RegisterWindow::RegisterWindow(Register kind, QWidget* parent)
    : RegisterCriteria(QString::fromLatin1(register_kind(kind).name),
                       QString::fromLatin1(register_kind(kind).caption), parent),
      kind_(kind) {
    // The kind's entry decides which optional parts exist. Option7_, Option8_ and chk1_ stay null
    // for kinds without them, so later code has to test them before use.
    const RegisterKind& k = register_kind(kind);
    auto* lay = static_cast<QVBoxLayout*>(layout());
    build_dates(lay);
    if (k.invoice_frame) {
        QGroupBox* invoice = option_frame(this, t::kInvoiceFrame, lay);
        Option7_ = add_option(invoice, QStringLiteral("Option7"), t::kCashSales);
        Option8_ = add_option(invoice, QStringLiteral("Option8"), t::kCreditSales);
        Option7_->setChecked(true);
    }
    QGroupBox* format = option_frame(this, t::kFormatFrame, lay);
    Option6_ = add_option(format, QStringLiteral("Option6"), t::kMonthly);
    Option5_ = add_option(format, QStringLiteral("Option5"), t::kPartywise);
    Option6_->setChecked(true);
    if (k.print80_box) {
        chk1_ = new QCheckBox(t::kPrint80, format);
        chk1_->setObjectName(QStringLiteral("chk1"));
        chk1_->setChecked(true);
        format->layout()->addWidget(chk1_);
    }
    build_modes(lay, k.start_mode);
    build_accounts(lay, k.select_label);
    build_show(lay);
    load_accounts();
}

void RegisterWindow::show_report() {
    // The setting is shared through module1(): "80" when ticked, empty when not. A kind without
    // the box leaves it as it was.
    if (chk1_) module1().print80 = chk1_->isChecked() ? QStringLiteral("80") : QString();
    RegisterRequest r;
    r.from_text = mtext1_->text();
    r.to_text = mtext2_->text();
    // Credit and Partywise are set when chosen; otherwise the request keeps its defaults, which
    // also serve the kinds without an invoice frame.
    if (Option8_ && Option8_->isChecked()) r.invoice = InvoiceType::Credit;
    if (Option5_->isChecked()) r.format = ReportFormat::Partywise;
    r.mode = mode();
    r.account = account_choice();
    r.print80 = chk1_ && chk1_->isChecked();
    RegisterOutcome refusal;
    const auto plan = plan_register(kind_, r, &refusal);
    if (!plan) {
        refuse(refusal);
        return;
    }
    // Keeps a second press from starting another run on the same crpt_ should events be handled
    // while this one is under way.
    Command1_->setEnabled(false);
    RegisterOutcome failed;
    run_register(*plan, crpt_, module1().data_file_path, module1().program_file(plan->layout),
                 &failed);
    Command1_->setEnabled(true);
    ui::show_outcome(failed);
}

void RegisterWindow::open(Register kind, QWidget* main) {
    // The five kinds share one map of open windows because they are one class, so the name is what
    // keeps a sales register apart from a purchase register.
    reopen<RegisterWindow>(QString::fromLatin1(register_kind(kind).name), main,
                           [kind] { return new RegisterWindow(kind); });
}

// ---------------------------------------------------------------- delivery notes

del_lis::del_lis(QWidget* parent)
    : RegisterCriteria(QStringLiteral("del_lis"), QStringLiteral("Delivery Note Listing"), parent) {
    // The option numbers do not follow the order on screen, and the same names mean other things
    // than in RegisterWindow. Detail, Both and Screen are the starting choices.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    build_dates(lay);
    QGroupBox* format = option_frame(this, t::kFormatFrame, lay);
    Option8_ = add_option(format, QStringLiteral("Option8"), t::kDetail);
    Option7_ = add_option(format, QStringLiteral("Option7"), t::kSummary);
    Option8_->setChecked(true);
    QGroupBox* criteria = option_frame(this, t::kCriteriaFrame, lay);
    Option4_ = add_option(criteria, QStringLiteral("Option4"), t::kNotConverted);
    Option6_ = add_option(criteria, QStringLiteral("Option6"), t::kBoth);
    Option5_ = add_option(criteria, QStringLiteral("Option5"), t::kConverted);
    Option6_->setChecked(true);
    build_modes(lay, DisplayMode::Screen);
    build_accounts(lay, false);
    auto* note = new QLabel(t::kValueNote, this);
    note->setObjectName(QStringLiteral("Label3"));
    lay->addWidget(note);
    build_show(lay);
    load_accounts();
}

void del_lis::show_report() {
    NoteRequest r;
    r.from_text = mtext1_->text();
    r.to_text = mtext2_->text();
    // Detail and Both have no test here: they are what the request holds when neither Summary nor
    // a conversion state is chosen.
    if (Option7_->isChecked()) r.format = NoteFormat::Summary;
    if (Option4_->isChecked()) r.criteria = NoteCriteria::NotConverted;
    if (Option5_->isChecked()) r.criteria = NoteCriteria::Converted;
    r.mode = mode();
    r.account = account_choice();
    RegisterOutcome refusal;
    const auto plan = plan_delivery_notes(r, &refusal);
    if (!plan) {
        refuse(refusal);
        return;
    }
    Command1_->setEnabled(false);
    run_delivery_notes(*plan, crpt_, module1().data_file_path,
                       module1().program_file(plan->layout));
    Command1_->setEnabled(true);
}

void del_lis::open(QWidget* main) {
    reopen<del_lis>(QStringLiteral("del_lis"), main, [] { return new del_lis; });
}

}  // namespace qb::sales_reports

namespace {
using qb::sales_reports::Register;
using qb::sales_reports::RegisterWindow;
}  // namespace

// Ties each window name to a function that opens it in the given main window; the register entries
// differ just in the kind they pass.
QB_REGISTER_WINDOW(sal_list, [](QWidget* main) { RegisterWindow::open(Register::SalList, main); })
QB_REGISTER_WINDOW(pur_reg, [](QWidget* main) { RegisterWindow::open(Register::PurReg, main); })
QB_REGISTER_WINDOW(sal_tax_list,
                   [](QWidget* main) { RegisterWindow::open(Register::SalTaxList, main); })
QB_REGISTER_WINDOW(pur_tax_reg,
                   [](QWidget* main) { RegisterWindow::open(Register::PurTaxReg, main); })
QB_REGISTER_WINDOW(sal_rtn_list,
                   [](QWidget* main) { RegisterWindow::open(Register::SalRtnList, main); })
QB_REGISTER_WINDOW(del_lis, [](QWidget* main) { qb::sales_reports::del_lis::open(main); })
