// The journal after a seeded random mix of every voucher operation in the
// receipt, payment and contra windows: it balances, the account balances
// agree with the rows, each window's grid holds exactly its voucher's rows
// and total, and only saved vouchers are released.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <map>
#include <memory>
#include <set>

#include "voucher_shop.h"
#include "vouchers/journal_store.h"

using namespace qb::vouchers;
using qb::testing::VoucherShop;

namespace {

// A voucher window reduced to its state, so the test drives the voucher functions directly, with
// no widgets involved.
struct Window {
    explicit Window(const VoucherKind& k) : state(k) {}
    VoucherState state;
    VoucherInputs in;
};

// The grid against the journal: the same rows, the same total.
void expect_grid_is_voucher(VoucherShop& shop, const Window& w) {
    const VoucherState& s = w.state;
    std::set<qint64> grid;
    for (qint64 r : s.lines.rec_counters()) grid.insert(r);
    // With no lines on the grid there is no voucher to compare, so neither the journal nor the
    // total label is looked at.
    if (s.lines.empty()) return;
    std::set<qint64> stored;
    qb::Currency total;
    auto db = shop.open();
    // Rows are fetched by type and number, not by the grid's counters, so a row left behind under
    // this number shows up as well as one that went missing.
    for (const qb::db::Row& r : journal::voucher_rows(*db, s.kind->type, s.current_vno)) {
        stored.insert(r.integer(QStringLiteral("rec_counter")));
        EXPECT_TRUE(r.yes(QStringLiteral("modify")));
        total += r.currency(QStringLiteral("amount"));
    }
    EXPECT_EQ(grid, stored) << qPrintable(s.kind->window);
    // The total is summed from the stored amounts and put through a fixed mask, so 1500 has to
    // read "1500.00" on the label.
    EXPECT_EQ(s.total_label, qb::format_mask(total, QStringLiteral("##########0.00")));
}

}  // namespace

TEST(JournalInvariant, HoldsAfterASeededMixOfAddsTakeBacksSavesPrintsAndDeletes) {
    VoucherShop shop;
    const qint64 cash2 = shop.add_account(QStringLiteral("Petty Cash"), 25);
    const std::vector<qint64> all{shop.cash, shop.bank, shop.party, shop.supplier, cash2, 24, 25};
    const std::vector<qint64> cash_bank{shop.cash, shop.bank, cash2};
    std::vector<std::unique_ptr<Window>> windows;
    // rec_couch and rec_couch_mod both write RV vouchers, so two of the four windows compete for
    // the same run of numbers.
    for (const char* name : {"rec_couch", "pay_couch", "contra_couch", "rec_couch_mod"})
        windows.push_back(std::make_unique<Window>(*voucher_kind(QString::fromLatin1(name))));
    std::set<std::pair<QString, qint64>> saved;
    // The bill the lines offer to settle: open for the customer only.
    shop.post({"SR", 9, shop.party, 3, "100000", "9", QDate(2026, 6, 1)});
    // The bill posted above counts as released from the start, so the closing query expects modify
    // 0 on it.
    saved.insert({QStringLiteral("SR"), 9});
    // A fixed seed replays the same sequence of operations on each run, so a failing step can be
    // reproduced.
    QRandomGenerator rng(20261213);
    int added = 0, refused = 0, finished = 0;
    for (int step = 0; step < 300; ++step) {
        Window& w = *windows[rng.bounded(static_cast<int>(windows.size()))];
        VoucherState& s = w.state;
        const auto& accounts = s.kind->accounts == AccountList::CashAndBank ? cash_bank : all;
        // Out of 100 draws, 0-54 add a line, 55-69 take one back, 70-81 save, 82-91 save and
        // print, and 92-99 delete. Over 300 steps that is about 165 attempted adds.
        const int op = rng.bounded(100);
        if (op < 55) {
            // Both accounts come from the same list in separate draws, so now and then they are
            // equal and the line is refused.
            const qint64 cr = accounts[rng.bounded(static_cast<int>(accounts.size()))];
            const qint64 dr = accounts[rng.bounded(static_cast<int>(accounts.size()))];
            VoucherInputs in =
                shop.line(cr, dr,
                          QString::number(rng.bounded(-50, 5000)) + QStringLiteral(".") +
                              QString::number(rng.bounded(100)));
            // The offset runs from 0 to 399 days, which reaches 5 May 2027. The span is wider than
            // twelve months so that dates outside the year can turn up too.
            in.date =
                QDate(2026, 4, 1).addDays(rng.bounded(400)).toString(QStringLiteral("dd/MM/yy"));
            // One line in four carries a cheque number, and about a third of those get no cheque
            // date, which Add refuses.
            if (rng.bounded(4) == 0) {
                in.cheque_no = QString::number(rng.bounded(1000));
                if (rng.bounded(3)) in.cheque_date = QStringLiteral("01/12/26");
            }
            if (rng.bounded(5) == 0 && s.kind->bills == BillSet::Receivable && cr == shop.party)
                in.bill = BillChoice{QStringLiteral("SR=9"), 9};
            const Step st = add_line(s, in, shop.context());
            st.outcome.ok ? ++added : ++refused;
        } else if (op < 70) {
            VoucherInputs back;
            // On an empty grid row 0 is still passed, to exercise that case; the test also keeps
            // bounded() from being asked for a range of 0.
            const int row = s.lines.empty() ? 0 : rng.bounded(s.lines.count());
            take_back_line(s, row, back, shop.context());
        } else if (op < 82) {
            // The number is read before the call because a successful save may move the state on
            // from this voucher.
            const qint64 vno = s.current_vno;
            if (save_voucher(s, shop.context()).outcome.ok) {
                saved.insert({s.kind->type, vno});
                ++finished;
            }
        } else if (op < 92) {
            const qint64 vno = s.current_vno;
            // A voucher whose lines were all taken back has no rows to release.
            const bool had_lines = !s.lines.empty();
            if (save_and_print_voucher(s, QStringLiteral("20/12/26"), shop.context()).outcome.ok) {
                if (had_lines) saved.insert({s.kind->type, vno});
                ++finished;
            }
        } else {
            const qint64 vno = s.current_vno;
            // About half the deletions are answered with No, so declined deletions are part of the
            // mix.
            const bool yes = rng.bounded(2) == 0;
            if (delete_voucher(s, shop.context(), [yes](const qb::msg::Message&) {
                    return yes;
                }).outcome.ok) {
                // Numbering takes the highest plus one, so a deleted number can be handed out
                // again to a voucher not yet released. Erasing a pair that is not in the set does
                // nothing.
                saved.erase({s.kind->type, vno});
                ++finished;
            }
        }
        expect_grid_is_voucher(shop, w);
        // Stopping at the first failing step keeps its report from being buried under the steps
        // that follow from it.
        if (::testing::Test::HasFailure()) break;
    }
    // These floors keep the test from passing on a mix in which hardly anything was accepted,
    // refused or finished.
    EXPECT_GT(added, 100);
    EXPECT_GT(refused, 20);
    EXPECT_GT(finished, 20);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
    // modify is 0 exactly on the saved vouchers.
    auto db = shop.open();
    // Each comparison gives 1 or 0 per row. A released voucher must give 0 for both columns and an
    // open one 1 for both; a voucher with mixed rows gives MIN 0 and MAX 1 and fails one of the
    // two checks.
    for (const qb::db::Row& r : db->query(QStringLiteral(
             "SELECT vouctype, vno, MIN(modify <> 0) AS all_open, MAX(modify <> 0) AS any_open "
             "FROM daybok GROUP BY vouctype, vno"))) {
        const auto key =
            std::make_pair(r.text(QStringLiteral("vouctype")), r.integer(QStringLiteral("vno")));
        const bool is_saved = saved.count(key) > 0;
        EXPECT_EQ(r.integer(QStringLiteral("any_open")), is_saved ? 0 : 1)
            << qPrintable(key.first) << ' ' << key.second;
        EXPECT_EQ(r.integer(QStringLiteral("all_open")), is_saved ? 0 : 1)
            << qPrintable(key.first) << ' ' << key.second;
    }
}
