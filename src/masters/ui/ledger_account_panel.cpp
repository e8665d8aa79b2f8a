/*
 * Creates the widgets around the account boxes, places them and fills the similar-accounts grid.
 * The window first builds its AccountForm in the same grid, then calls place, which appends below
 * the rows in use, and apply_keys, which needs the boxes to exist. show_similar runs later, on
 * demand, from the name typed.
 */
#include "masters/ui/ledger_account_panel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>

#include "masters/ledger_accounts.h"
#include "masters/ui/ledger_account_form.h"
#include "masters/ui/ledger_keys.h"
#include "masters/ui/ledger_window_support.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"

namespace qb::masters::ledger_ui {

namespace {

QTableWidget* make_similar_grid(QWidget* parent) {
    auto* g = new QTableWidget(0, 1, parent);
    g->setObjectName(QStringLiteral("Grid1"));
    g->setHorizontalHeaderLabels({QStringLiteral("Name and City")});
    // Whole-number division, so the starting width is 318 pixels.
    g->setColumnWidth(0, 4775 / 15);  // twips to pixels
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->setFocusPolicy(Qt::NoFocus);
    ui::fit_columns(g);
    return g;
}

void fill_similar_grid(QTableWidget* grid, const QStringList& lines) {
    grid->setRowCount(0);
    for (const QString& line : lines) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        grid->setItem(r, 0, new QTableWidgetItem(line));
    }
}

QLabel* named_label(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

AccountPanel::AccountPanel(QWidget* window)
    : Label15(named_label(window, QStringLiteral("Label15"))),
      Label18(named_label(window, QStringLiteral("Label18"))),
      Grid1(make_similar_grid(window)),
      Command1(new QPushButton(QStringLiteral("Show Similar Accounts ( &1 )"), window)) {
    Command1->setObjectName(QStringLiteral("Command1"));
}

void AccountPanel::place(QGridLayout* grid, std::initializer_list<QPushButton*> buttons) const {
    const int row = grid->rowCount();
    grid->addWidget(Label15, row, 0, 1, 4);
    grid->addWidget(Command1, row + 1, 0);
    int column = 1;
    for (QPushButton* b : buttons) grid->addWidget(b, row + 1, column++);
    grid->addWidget(Label18, row + 2, 0, 1, 4);
    // Covers all rows from the top through Label18: with 14 rows in use before, it spans 17. It
    // sits in column 4, so `buttons` can hold at most three before they run into it.
    grid->addWidget(Grid1, 0, 4, row + 3, 1);
}

LedgerKeys* AccountPanel::apply_keys(QWidget* window, AccountForm& form) const {
    new qb::ui::EntryConventions(window, Label18);
    // LedgerKeys watches only the children present when it is built. Qt calls the filter installed
    // last first, so its key rules run ahead of filters already on a box. The window owns the
    // object.
    auto* keys = new LedgerKeys(window, Label18, TypedRule::LedgerAccount,
                                window->palette().color(QPalette::Window));
    form.apply_keys(*keys);
    return keys;
}

// A blank name leaves the grid as it is. Otherwise the rows are replaced before the outcome is
// shown, so an earlier search's rows never remain beside a new result.
void AccountPanel::show_similar(const AccountForm& form) const {
    if (form.name->text().trimmed().isEmpty()) return;
    const SimilarAccounts s = similar_accounts(data_file(), form.name->text());
    fill_similar_grid(Grid1, s.lines);
    if (!show_outcome(s.outcome) || s.lines.isEmpty()) form.name->setFocus();
}

}  // namespace qb::masters::ledger_ui
