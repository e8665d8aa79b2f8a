/*
 * Gathers an account, a voucher type and two date texts, passes them to voucher_listing and runs
 * an ok answer through the window's own report control. The account box is filled once, in the
 * constructor, and show_listing reads it back by position, so the order of its entries matters.
 * Nothing is checked here: a missing account or odd date text goes on as it stands, and a refusal
 * comes back with its message and the field to focus. One event filter on the child widgets gives
 * them the report windows' keys.
 */
#include "vouchers/ui/jv_list.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "ui/date_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"
#include "vouchers/ui/open_once.h"

namespace qb::vouchers {

jv_list::jv_list(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("jv_list"));
    setWindowTitle(QStringLiteral("Voucher Listings"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    auto* frame3 = new QGroupBox(QStringLiteral("Voucher Type ( &4 )"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    option3_ = new QRadioButton(QStringLiteral("Journal Vouchers"), frame3);
    option4_ = new QRadioButton(QStringLiteral("Credit Notes"), frame3);
    option5_ = new QRadioButton(QStringLiteral("Debit Notes"), frame3);
    option3_->setObjectName(QStringLiteral("Option3"));
    option4_->setObjectName(QStringLiteral("Option4"));
    option5_->setObjectName(QStringLiteral("Option5"));
    auto* fl = new QVBoxLayout(frame3);
    for (QRadioButton* o : {option3_, option4_, option5_}) fl->addWidget(o);
    option3_->setChecked(true);
    tex1_ = ui::make_date_box(this, QStringLiteral("tex1"));
    tex2_ = ui::make_date_box(this, QStringLiteral("tex2"));
    command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    command2_ = ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Select ( &5 )"));
    // ClickFocus keeps this button out of the Tab chain; its click only moves the focus to the
    // account box.
    command2_->setFocusPolicy(Qt::ClickFocus);

    auto* grid = new QGridLayout(this);
    grid->addWidget(command2_, 0, 0);
    grid->addWidget(combo1_, 0, 1, 1, 3);
    grid->addWidget(frame3, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("From "), this), 2, 0);
    grid->addWidget(tex1_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), 2, 2);
    grid->addWidget(tex2_, 2, 3);
    grid->addWidget(command1_, 3, 0, 1, 4);
    const QList<QWidget*> order{combo1_, option3_, option4_, option5_, tex1_, tex2_, command1_};
    for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    // Runs after the controls are made, because findChildren sees only widgets that exist by then.
    // It searches the whole tree, so the radio buttons inside the frame are covered too.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, &jv_list::show_listing);
    connect(command2_, &QPushButton::clicked, this, [this] { combo1_->setFocus(); });
    load_accounts();
}

void jv_list::load_accounts() {
    combo1_->clear();
    const ListingAccounts accounts = listing_accounts(module1().data_file_path);
    if (accounts.outcome.has_message()) msg::show(accounts.outcome.message);
    for (const Choice& c : accounts.entries) combo1_->addItem(c.text, c.code);
    // Qt selects the first item added to an empty box, so the choice is undone here; otherwise
    // position 0, which show_listing reads as every account, would be preselected.
    combo1_->setCurrentIndex(-1);
}

void jv_list::show_listing() {
    ListingRequest r;
    const int i = combo1_->currentIndex();
    if (i >= 0) r.account = Choice{combo1_->itemText(i), combo1_->itemData(i).toLongLong()};
    // Position 0 stands for every account. With i = 0 both account and all are set, with i = 3
    // only the account is, and with i = -1 the account stays unset and all is false.
    r.all = i == 0;
    r.type = option4_->isChecked()   ? QStringLiteral("CN")
             : option5_->isChecked() ? QStringLiteral("DN")
                                     : QStringLiteral("JV");
    r.from_text = tex1_->text();
    r.to_text = tex2_->text();
    const ListingRun run = voucher_listing(r);
    if (!run.outcome.ok) {
        msg::show(run.outcome.message);
        switch (run.outcome.focus) {
            case ListingField::Account:
                combo1_->setFocus();
                break;
            case ListingField::From:
                tex1_->setFocus();
                break;
            case ListingField::To:
                tex2_->setFocus();
                break;
            case ListingField::None:
                break;
        }
        return;
    }
    // Disabled while the report runs, so a click handled during set_action cannot start a second
    // one on the same control.
    command1_->setEnabled(false);
    prepare_listing(crystal_report1_, run, module1().data_file_path);
    crystal_report1_.set_action(1);
    command1_->setEnabled(true);
}

bool jv_list::eventFilter(QObject* watched, QEvent* event) {
    if (report_window_key(this, event)) return true;
    if (event->type() == QEvent::KeyPress && watched == combo1_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Delete puts the account box back to no choice, the state it has after loading.
        combo1_->setCurrentIndex(-1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qb::vouchers

QB_REGISTER_WINDOW(jv_list, [](QWidget* main) {
    // The name must equal the object name set in the constructor: open_once finds an open window
    // by it, and a mismatch would open a second one.
    qb::vouchers::open_once<qb::vouchers::jv_list>(QStringLiteral("jv_list"), main,
                                                   [] { return new qb::vouchers::jv_list; });
})
