/*
 * Shows one account's ledger for a period in a grid, or sends it to a report control for preview
 * or printing. show_ledger checks the input, reads the ledger and fills the model, the title and
 * the closing balance; zoom and jump then work on the grid's rows. Row 0 is the opening line, so
 * choosing a voucher starts at row 1. A shared flag in module1() tells activated() to read the
 * ledger again when the window regains activity. One eventFilter serves the grid, the jump labels
 * and the other controls, each with its own rules.
 */
#include "ledgers/ui/ledger_sum.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/module1.h"
#include "ledgers/ledgers_text.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"
#include "vouchers/ui/open_voucher.h"

namespace qb::ledgers {

namespace t = text;

namespace {

// Becomes null when the window is deleted on closing, which is how open() tells a live window from
// none.
QPointer<ledger_sum>& open_window() {
    static QPointer<ledger_sum> w;
    return w;
}

// A jump label under the mouse.
const QColor kJumpLit(255, 255, 128);

// Twips to pixels at the usual 15 twips a pixel.
int px(int twips) { return twips / 15; }

// Starts from the sorted list's texts and replaces two of them, the sale invoice and the not-found
// message; the rest stay as they came.
vouchers::OpenTexts zoom_texts() {
    vouchers::OpenTexts texts = vouchers::sorted_list_texts();
    texts.sale_invoice = {t::kSaleInvoice, t::kPermissionDenied, msg::Buttons::Ok,
                          msg::Icon::Critical, std::nullopt};
    texts.not_found = {t::kNotTraced, msg::title(t::kFailureToRead), msg::Buttons::Ok,
                       msg::Icon::Critical, std::nullopt};
    return texts;
}

}  // namespace

// `main` is not the Qt parent: it is kept only to be passed on when a voucher is opened. open()
// gives no parent and leaves the placing to show_in_main.
ledger_sum::ledger_sum(QWidget* main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName(QStringLiteral("ledger_sum"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kLedgerCaption);
    const Module1& m = module1();
    auto* lay = new QVBoxLayout(this);
    Lab_ = new QLabel(t::kLedgerTitle, this);
    Lab_->setObjectName(QStringLiteral("Lab"));
    lay->addWidget(Lab_);

    auto* form = new QFormLayout;
    lay->addLayout(form);
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    form->addRow(QStringLiteral("Account"), Combo1_);
    Combo2_ = ui::make_list(this, QStringLiteral("Combo2"), false);
    for (const char* v : {"ALL", "RV", "CE", "PV", "JV", "CN", "DN", "SR", "PR"})
        Combo2_->addItem(QString::fromLatin1(v));
    Combo2_->setCurrentIndex(0);
    // The list is fixed at ALL, and show_ledger does not pass a voucher type to the read or the
    // print.
    Combo2_->setEnabled(false);
    form->addRow(QStringLiteral("Voucher Type"), Combo2_);
    meb1_ = ui::make_date_box(this, QStringLiteral("meb1"));
    meb2_ = ui::make_date_box(this, QStringLiteral("meb2"));
    meb1_->set_date(m.fy_start);
    meb2_->set_date(m.fy_end);
    form->addRow(QStringLiteral("From"), meb1_);
    form->addRow(QStringLiteral("To"), meb2_);

    auto* modes = new QGroupBox(this);
    auto* ml = new QHBoxLayout(modes);
    Option1_ = new QRadioButton(QStringLiteral("Scree&n"), modes);
    Option2_ = new QRadioButton(QStringLiteral("Print Pre&view"), modes);
    Option3_ = new QRadioButton(QStringLiteral("&Print"), modes);
    int i = 1;
    for (QRadioButton* o : {Option1_, Option2_, Option3_}) {
        o->setObjectName(QStringLiteral("Option%1").arg(i++));
        ml->addWidget(o);
        // clicked comes from the user's action and not from setChecked, so activated() can switch
        // these buttons without the focus jumping to Command1_.
        connect(o, &QRadioButton::clicked, this, [this] { Command1_->setFocus(); });
    }
    Option1_->setChecked(true);
    lay->addWidget(modes);

    auto* buttons = new QHBoxLayout;
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    auto* select =
        ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Select ( &5 )"));
    buttons->addWidget(Command1_);
    buttons->addWidget(select);
    lay->addLayout(buttons);
    connect(Command1_, &QPushButton::clicked, this, &ledger_sum::show_ledger);
    connect(select, &QPushButton::clicked, this, [this] { Combo1_->setFocus(); });

    auto* jumps = new QHBoxLayout;
    for (int j = 0; j <= 12; ++j) {
        auto* l = new QLabel(QString::fromLatin1(t::kJumpLabels[j]), this);
        l->setObjectName(QStringLiteral("Label4_%1").arg(j));
        // The property marks a label as a jump label for eventFilter and carries its number: 0 for
        // the top of the ledger, 1 to 12 for a month.
        l->setProperty("jump", j);
        l->installEventFilter(this);
        jumps->addWidget(l);
        jump_labels_.push_back(l);
    }
    lay->addLayout(jumps);

    model_ = new LedgerModel(this);
    G1_ = new QTableView(this);
    G1_->setObjectName(QStringLiteral("G1"));
    G1_->setModel(model_);
    G1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    G1_->setSelectionMode(QAbstractItemView::SingleSelection);
    G1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G1_->verticalHeader()->hide();
    // Widths are in twips and px() divides in whole numbers: 1200 gives 80 pixels, 1000 gives 66
    // and 800 gives 53.
    const int widths[LedgerModel::kColumns] = {800, 800, 1200, 1200, 1200, 1000, 1000, 800};
    for (int c = 0; c < LedgerModel::kColumns; ++c) G1_->setColumnWidth(c, px(widths[c]));
    ui::fit_columns(G1_);
    G1_->installEventFilter(this);
    lay->addWidget(G1_, 1);
    Label3_ = new QLabel(this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    lay->addWidget(Label3_);

    const Loaded<Choices> accounts = ledgers::account_list(m.data_file_path);
    for (const Choice& c : accounts.value) Combo1_->addItem(c.text, c.code);
    ui::show_outcome(accounts.outcome);
    Combo1_->setCurrentIndex(-1);
    // Connected after the list is filled and reset to -1, so that neither step runs
    // account_changed.
    connect(Combo1_, &QComboBox::currentIndexChanged, this, &ledger_sum::account_changed);

    // Runs once all controls exist, since later ones would get no key handling. The grid already
    // has the filter. The jump labels get it a second time, but Qt keeps one installation per
    // filter object, so their events are not handled twice.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != G1_) w->installEventFilter(this);
    QApplication::beep();
    Combo1_->setFocus();
}

// Empties the grid, the balance and the title at once, so one account's lines do not stand under
// another's name. The new ledger appears only when Show is pressed.
void ledger_sum::account_changed() {
    model_->clear();
    Label3_->clear();
    Lab_->setText(t::kLedgerTitle);
}

// Checks the account first, then both dates, and stops at the first failure with the focus on the
// control to correct. Both the print and the screen path rely on these checks.
void ledger_sum::show_ledger() {
    if (Combo1_->currentIndex() < 0) {
        msg::show({t::kSelectAccount, msg::title(t::kInvalidSelectionKind), msg::Buttons::Ok,
                   msg::Icon::Question, std::nullopt});
        Combo1_->setFocus();
        return;
    }
    for (ui::DateBox* box : {meb1_, meb2_})
        if (!box->date().isValid()) {
            msg::show({t::kInvalidDate, msg::title(t::kInvalidDataKind), msg::Buttons::Ok,
                       msg::Icon::Critical, std::nullopt});
            box->setFocus();
            return;
        }
    const Module1& m = module1();
    const qint64 code = Combo1_->currentData().toLongLong();
    const QDate from = meb1_->date();
    const QDate to = meb2_->date();
    // The print path returns before the model is touched, so a ledger already in the grid stays
    // there.
    if (!Option1_->isChecked()) {
        const Outcome o = prepare_ledger_print(
            m.data_file_path, m.program_dir, code, from, to,
            Option3_->isChecked() ? report::kToPrinter : report::kToPreview, crpt1_);
        if (!o.ok) {
            ui::show_outcome(o);
            return;
        }
        crpt1_.set_action(1);
        return;
    }
    model_->clear();
    Label3_->clear();
    Ledger l;
    const Outcome o = read_ledger(m.data_file_path, code, from, to, &l);
    if (!o.ok) {
        // A failed read shows nothing rather than a ledger that looks empty.
        ui::show_outcome(o);
        return;
    }
    // The closing balance has to be taken before the ledger is moved into the model, after which
    // `l` can no longer be relied on.
    Label3_->setText(closing_balance_text(l.closing()));
    model_->set_ledger(std::move(l));
    G1_->setFocus();
    const int last = model_->rowCount() - 1;
    // Row positions are measured relative to the viewport, so the grid must be at the top before
    // the last row is tested for visibility.
    G1_->scrollToTop();
    const bool last_visible =
        G1_->rowViewportPosition(last) >= 0 &&
        G1_->rowViewportPosition(last) + G1_->rowHeight(last) <= G1_->viewport()->height();
    // A ledger that fits is entered at its last line, a longer one at the first line after the
    // opening. With 6 visible rows row 5 is selected; with 200 rows that overflow the grid, row 1.
    // With the opening line alone, last is 0 and row 0 is taken; with no rows, -1 is passed and
    // select_row ignores it.
    select_row(last_visible || last < 1 ? last : 1);
    Lab_->setText(t::kLedgerTitleOf + Combo1_->currentText() + t::kUpto + meb2_->text());
}

// Rows outside the model are ignored, so callers may pass 1 or -1 without looking at the row
// count. The current index is set too because zoom() and eventFilter read that, not the selection.
void ledger_sum::select_row(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    G1_->setCurrentIndex(model_->index(row, 0));
    G1_->selectRow(row);
}

void ledger_sum::zoom() {
    const int row = G1_->currentIndex().row();
    // Covers both the opening line, row 0, and a grid without a current row, which gives -1.
    if (row < 1) return;
    bool ok = false;
    const qint64 vno = model_->cell(row, 7).toLongLong(&ok);
    // Column 7 must hold a positive whole number; a line with blank or other text there only
    // beeps.
    if (!ok || vno <= 0) {
        QApplication::beep();
        return;
    }
    vouchers::open_voucher_for_modify(vno, model_->cell(row, 1), G1_, zoom_texts(), main_);
}

// Needs at least one line after the opening one. Label 0 sets row to -1 on purpose and goes to the
// top silently; a month without lines also gives a negative row, so it beeps and then goes to the
// top as well.
void ledger_sum::jump(int label) {
    if (model_->rowCount() < 2) return;
    int row = label == 0 ? -1 : model_->first_row_in_month(label);
    if (label != 0 && row < 0) QApplication::beep();
    if (row < 0) {
        G1_->scrollToTop();
        select_row(1);
        return;
    }
    G1_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtTop);
    select_row(row);
}

// Runs each time the window becomes active. A flag of -1 asks for a fresh read; otherwise the
// account list gets the focus and row 1 is selected if there is one.
void ledger_sum::activated() {
    Combo1_->setFocus();
    Module1& m = module1();
    if (m.voucher_from_list == -1) {
        // Reset before show_ledger runs, so an activation arriving during the refresh does not
        // start another one.
        m.voucher_from_list = 0;
        // The refresh fills the grid whatever display option is chosen; it
        // never prints unasked.
        QRadioButton* chosen = Option2_->isChecked()   ? Option2_
                               : Option3_->isChecked() ? Option3_
                                                       : Option1_;
        Option1_->setChecked(true);
        show_ledger();
        chosen->setChecked(true);
        return;
    }
    select_row(1);
}

// The way back from the other controls to the grid, landing on the last line. In an empty grid
// last is -1: select_row(0) does nothing and scrollTo ignores the invalid index.
void ledger_sum::focus_grid_line() {
    G1_->setFocus();
    const int last = model_->rowCount() - 1;
    select_row(last >= 1 ? last : 0);
    G1_->scrollTo(model_->index(last, 0));
}

void ledger_sum::changeEvent(QEvent* e) {
    // ActivationChange arrives on losing activity as well as on gaining it, hence the second test.
    if (e->type() == QEvent::ActivationChange && ui::is_active_window(this)) activated();
    QWidget::changeEvent(e);
}

void ledger_sum::light_jump_label(QObject* over) {
    // Recolours the whole row of labels, so lighting one also puts out the one lit before.
    for (QLabel* l : jump_labels_) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, l == over ? kJumpLit : QColor(Qt::black));
        l->setPalette(p);
    }
}

// Returning true swallows the event and false passes it on to the control. Focus and hover events
// are passed on after the colours are changed, so the controls still react to them.
bool ledger_sum::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (watched == meb1_ || watched == meb2_)
            ui::paint_focus(static_cast<QWidget*>(watched), event->type() == QEvent::FocusIn);
        return false;
    }
    // The mouse over a jump label lights it; anywhere else none is lit.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        if (watched->property("jump").isValid())
            light_jump_label(event->type() == QEvent::Enter ? watched : nullptr);
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const QVariant j = watched->property("jump");
        // Tests that the property exists, not its value, because label 0 carries a valid 0.
        if (j.isValid()) {
            jump(j.toInt());
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == G1_) {
        // The grid keeps its own keys: Enter zooms, Esc does nothing, F8 goes
        // back to the account list; the opening line swallows every key.
        if (key == Qt::Key_F8) {
            Combo1_->setFocus();
            return true;
        }
        // Stands after the F8 test, so F8 still leads back to the account list from the opening
        // line.
        if (G1_->currentIndex().row() == 0) return true;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            zoom();
            return true;
        }
        // Escape is swallowed here, while arrows and other keys go on to the table for its own
        // navigation.
        return key == Qt::Key_Escape;
    }
    switch (key) {
        case Qt::Key_F10:
            return true;
        case Qt::Key_F8:
            focus_grid_line();
            return true;
        case Qt::Key_Escape:
            ui::close_window_frame(this);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // from a button too: Space presses it
            if (auto* w = qobject_cast<QWidget*>(watched)) ui::focus_next(w);
            return true;
        default:
            return false;
    }
}

void ledger_sum::open(QWidget* main) {
    QPointer<ledger_sum>& w = open_window();
    if (w) {
        w->show();
        w->raise();
        w->activateWindow();
        return;
    }
    // show_in_main must come before the frame lookup below, as the parent is a QMdiSubWindow only
    // once the window has been placed in a document area.
    w = new ledger_sum(main);
    ui::show_in_main(w, main);
    // In the main window's document area the frame carries the activation.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        QObject::connect(
            frame, &QMdiSubWindow::windowStateChanged, w,
            [p = QPointer<ledger_sum>(w)](Qt::WindowStates before, Qt::WindowStates now) {
                // Reacts only to the step from inactive to active, so maximising or restoring a
                // window that stays active does not count as a return.
                if (p && !(before & Qt::WindowActive) && (now & Qt::WindowActive)) p->activated();
            });
}

}  // namespace qb::ledgers

QB_REGISTER_WINDOW(ledger_sum, [](QWidget* main) { qb::ledgers::ledger_sum::open(main); })
