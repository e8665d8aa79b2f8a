// A saved counter or credit bill sent as stock into another station's company
// file: every line arrives as an opening-stock batch with its product and
// manufacturer created or refreshed, or nothing arrives and the bill stays
// unmarked; each bill goes once; a path that is missing, not a company file
// or this company's own file is refused with nothing created; and stations
// saving bills on either file meanwhile never interleave with the transfer.
#include "billing/stock_transfer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "bill_shop.h"
#include "billing/billing_text.h"
#include "support/stations.h"

using namespace qb;
using namespace qb::billing;
using qb::testing::BatchSpec;
using qb::testing::BillShop;
using qb::testing::key_line;
using qb::testing::yes;
namespace t = qb::billing::text;

namespace {

// The station's file first, then this company's (the shared state ends on it).
struct TwoFiles {
    BillShop station;
    BillShop shop;
    // Makers come before products and products before batches, as each needs the ids of the one
    // before. They are created in this company's file alone, so what turns up at the station was
    // either sent or put there by a test.
    qint64 cipla = shop.add_maker(QStringLiteral("Cipla"));
    qint64 sun = shop.add_maker(QStringLiteral("Sun Pharma"));
    qint64 lupin = shop.add_maker(QStringLiteral("Lupin"));
    qint64 amoxil = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"), 7, cipla);
    qint64 benadryl = shop.add_product(QStringLiteral("Benadryl"), QStringLiteral("1"), 0, sun);
    qint64 crocin = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("15"), 0, lupin);
    // 10 + 2 packs of 10 at 100.00 less 10 %: 7.50 a unit.
    qint64 amoxil_batch = [this] {
        // Ten packs at 100 less 10 % cost 900, spread over the 120 units of twelve packs, free
        // ones included: 7.50. The money column holds ten-thousandths, so the station's batch
        // shows this cost as pur_rate 75000.
        BatchSpec b;
        b.paid = 10;
        b.free = 2;
        b.pur_rate = 100;
        b.discount = QStringLiteral("10");
        return shop.add_batch(amoxil, b);
    }();
    // Opening stock, 40 units at 0.85.
    qint64 benadryl_batch = [this] {
        BatchSpec b;
        b.batch = QStringLiteral("OB");
        b.op = 1;
        b.paid = 40;
        b.packing = QStringLiteral("1");
        b.pur_rate = 0.85;
        return shop.add_batch(benadryl, b);
    }();
    // 3 packs of 15 at 45.00: 3.00 a unit.
    qint64 crocin_batch = [this] {
        BatchSpec b;
        b.batch = QStringLiteral("C9");
        b.paid = 3;
        b.packing = QStringLiteral("15");
        b.pur_rate = 45;
        return shop.add_batch(crocin, b);
    }();

    // The body runs after all the members are built, so the product and batch it updates exist. It
    // gives fields that are merely copied values of their own, so that a field lost on the way
    // shows up in the comparisons.
    TwoFiles() {
        shop.exec(
            QStringLiteral("UPDATE medicines SET order_Level = 5, ext1 = 'Y' WHERE mcode = ?"),
            {amoxil});
        shop.exec(QStringLiteral("UPDATE inventory SET bar_pre = 'BP', med_pak = 10, ex_long = 77, "
                                 "prno = 9, unit_mrp = 120000 WHERE counter = ?"),
                  {amoxil_batch});
        add_station(QStringLiteral("Branch"), station.file());
    }
    // The station is entered in this company's list only; its own file is not touched. The path is
    // not looked at here, so tests can enter files that are missing or of the wrong sort.
    void add_station(const QString& name, const QString& path) const {
        shop.exec(QStringLiteral("INSERT INTO computers (Description, Path) VALUES (?, ?)"),
                  {name, path});
    }
    // A saved bill of the kind with a line per (product, units); its number.
    qint64 bill(BillKind kind, const std::vector<std::pair<qint64, int>>& lines) {
        BillState s(kind);
        s.current_slot = 1;
        // Each pair becomes a line of its own in the given order, even when a product comes twice.
        // The tests rely on that order when they compare the batches that arrive.
        for (const auto& [product, units] : lines)
            key_line(s, shop, product, QString::number(units));
        BillHeader h;
        h.date = QDate(2026, 12, 13);
        h.customer = QStringLiteral("Anita Rao");
        // A credit bill is saved to an account, so a debtor is added for it; the other kinds go by
        // the customer's name alone. Each credit bill made here adds another debtor.
        if (kind == BillKind::Credit) {
            h.account = shop.add_debtor(QStringLiteral("Ravi Stores"));
            h.account_name = QStringLiteral("Ravi Stores");
        }
        const SaveResult r = save_bill(s, h, shop.documents(kind), yes);
        EXPECT_TRUE(r.saved) << r.outcome.message.text.toStdString();
        return r.bill_no;
    }
    TransferResult transfer(BillKind kind, const QString& station_name, const QString& number,
                            const Ask& ask = yes) const {
        return transfer_bill_stock(kind, {station_name, number}, shop.documents(kind), ask);
    }
    // Counts marked lines, not bills: a bill of four lines that was sent adds 4. A count below the
    // number of lines would mean a bill marked in part.
    qint64 marked() const {
        return shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE transfer"));
    }
    // What the station's file holds of products, makers and batches.
    QString station_rows() const {
        return station
            .value(QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM medicines) || '/' || (SELECT COUNT(*) FROM "
                "manufacturers) || '/' || (SELECT COUNT(*) FROM inventory) || '/' || (SELECT "
                "GROUP_CONCAT(man_name) FROM manufacturers)"))
            .toString();
    }
};

}  // namespace

TEST(StockTransfer, EveryLineArrivesAsAnOpeningBatchWithItsProductAndMaker) {
    TwoFiles f;
    // The station knows Cipla and Sun under older names, and Benadryl with
    // its own minimum stock and order level.
    f.station.exec(QStringLiteral("INSERT INTO manufacturers (man_code, man_name, shortname) "
                                  "VALUES (?, 'Old Cipla', 'OC'), (?, 'Old Sun', 'OS')"),
                   {f.cipla, f.sun});
    // Benadryl is known at the station with levels 99 and 88, unlike any in this company's file.
    // After the transfer these two must stand, while the name, the packing and ext2 are replaced.
    f.station.exec(QStringLiteral("INSERT INTO medicines (mcode, mname, packing, manufacturer, "
                                  "order_Level, stock_Level, ext2) VALUES (?, 'Old Benadryl', "
                                  "'2', ?, 99, 88, 'Z9')"),
                   {f.benadryl, f.sun});
    // Benadryl stands on two lines and must arrive as two batches, not one of 4 units. Units are
    // sent with a packing of 1, so the 5 units of Amoxil arrive as quantity 5 at the price of one
    // unit.
    const qint64 no =
        f.bill(BillKind::Counter, {{f.amoxil, 5}, {f.benadryl, 3}, {f.crocin, 2}, {f.benadryl, 1}});

    const TransferResult r =
        f.transfer(BillKind::Counter, QStringLiteral("Branch"), QString::number(no));
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    EXPECT_EQ(r.outcome.message.text, t::kStockTransferred);
    EXPECT_EQ(r.outcome.message.title, t::kTitleOperatonCompleted);
    EXPECT_EQ(r.lines, 4);
    EXPECT_EQ(f.marked(), 4);

    // One opening-stock batch per line, in the order of the lines.
    EXPECT_EQ(f.station
                  .value(QStringLiteral(
                      "SELECT GROUP_CONCAT(mcode || ':' || batch || ':' || pur_sqty || ':' || "
                      "a_sqty || ':' || packing || ':' || pur_rate || ':' || sale_rate || ':' || "
                      "op || ':' || vdate || ':' || usercode || ':' || tr_no, ' ') FROM (SELECT * "
                      "FROM inventory ORDER BY counter)"))
                  .toString(),
              QStringLiteral("%1:B1:5.0:5.0:1:75000:7.5:1:2026-12-13:1:%4 "
                             "%2:OB:3.0:3.0:1:8500:0.85:1:2026-12-13:1:%4 "
                             "%3:C9:2.0:2.0:1:30000:3.0:1:2026-12-13:1:%4 "
                             "%2:OB:1.0:1.0:1:8500:0.85:1:2026-12-13:1:%4")
                  .arg(f.amoxil)
                  .arg(f.benadryl)
                  .arg(f.crocin)
                  .arg(no));
    // What is copied from the source batch comes across as it is.
    const auto copied = [&](const BillShop& s, const QString& where, const db::Params& p) {
        // The same SELECT is run on both files and the results are compared as text, so the
        // expected values need not be written out. Quantities, packing and rates are left out,
        // because the transfer converts those to single units.
        return s
            .value(QStringLiteral("SELECT exp_dt || mrp || unit_rate || unit_mrp || ch_vat || "
                                  "sup_code || prno || pur_bill_no || pur_bill_dt || ex_long || "
                                  "med_pak || bar_code || bar_pre FROM inventory WHERE ") +
                       where,
                   p)
            .toString();
    };
    // The batch has another counter in the station's file, so it is found by its product. That is
    // enough, as Amoxil is on one line of the bill and has one batch there.
    EXPECT_EQ(copied(f.station, QStringLiteral("mcode = ?"), {f.amoxil}),
              copied(f.shop, QStringLiteral("counter = ?"), {f.amoxil_batch}));

    // Products: Amoxil and Crocin new with all their fields; Benadryl
    // refreshed but keeping its minimum stock and order level.
    EXPECT_EQ(f.station
                  .value(QStringLiteral(
                      "SELECT GROUP_CONCAT(mcode || ':' || mname || ':' || packing || ':' || "
                      "manufacturer || ':' || order_Level || ':' || stock_Level || ':' || ext1 || "
                      "':' || ext2, ' ') FROM (SELECT * FROM medicines ORDER BY mcode)"))
                  .toString(),
              QStringLiteral("%1:Amoxil:10:%4:5.0:7.0:Y:R1 %2:Benadryl:1:%5:99.0:88.0:N:R1 "
                             "%3:Crocin:15:%6:0.0:0.0:N:R1")
                  .arg(f.amoxil)
                  .arg(f.benadryl)
                  .arg(f.crocin)
                  .arg(f.cipla)
                  .arg(f.sun)
                  .arg(f.lupin));
    // Makers: Cipla kept (its product was new there), Sun refreshed (its
    // product was there), Lupin new.
    EXPECT_EQ(f.station
                  .value(QStringLiteral("SELECT GROUP_CONCAT(man_name || ':' || shortname, ' ') "
                                        "FROM (SELECT * FROM manufacturers ORDER BY man_code)"))
                  .toString(),
              QStringLiteral("Old Cipla:OC Sun Pharma:Sun Lupin:Lup"));
    EXPECT_TRUE(qb::testing::stock_agrees(f.shop.file()));
    EXPECT_TRUE(qb::testing::stock_agrees(f.station.file()));

    // Once per bill: refused before the station's file is opened.
    const TransferResult again =
        f.transfer(BillKind::Counter, QStringLiteral("Branch"), QString::number(no));
    EXPECT_EQ(again.outcome.message.text, t::kAlreadyTransferred);
    EXPECT_EQ(again.outcome.message.title, t::kTitleDataNotFound);
    // Once per station's file: a credit bill of the same number finds its batches there.
    const qint64 credit = f.bill(BillKind::Credit, {{f.crocin, 1}});
    // Counter and credit bills are numbered separately, so both can be number 1. The refusal below
    // depends on this clash: the credit bill is not marked as sent, yet batches with its number
    // are already at the station.
    ASSERT_EQ(credit, no);
    const TransferResult here =
        f.transfer(BillKind::Credit, QStringLiteral("Branch"), QString::number(credit));
    EXPECT_EQ(here.outcome.message.text, t::kAlreadyTransferredHere);
    EXPECT_EQ(here.outcome.message.title, t::kTitleRegretRequestedOperaton);
    // The refused credit bill adds no mark to the four of the counter bill, and the station keeps
    // its four batches.
    EXPECT_EQ(f.marked(), 4);
    EXPECT_EQ(f.station.count(QStringLiteral("SELECT COUNT(*) FROM inventory")), 4);
}

// The own-file changes are all aimed at the second line's batch, product or maker. The first line
// can be sent by then, so the case proves that work already done for it is taken back.
TEST(StockTransfer, AFailingLineLeavesNothingInEitherFile) {
    const struct {
        const char* name;
        const char* own_change;      // on this company's file; ? is the second line's batch
        const char* station_change;  // on the station's file
        QString message;
        QString title;
    } cases[] = {
        {"the source batch is gone", "DELETE FROM inventory WHERE counter = ?", nullptr,
         t::kCannotTransfer, t::kTitleDataAccessFailure},
        {"the product is gone",
         "DELETE FROM medicines WHERE mcode = (SELECT mcode FROM inventory WHERE counter = ?)",
         nullptr, t::kMedicineNotTransferred, t::kTitleFailureToTransfer},
        {"the maker is gone",
         "DELETE FROM manufacturers WHERE man_code = (SELECT manufacturer FROM medicines WHERE "
         "mcode = (SELECT mcode FROM inventory WHERE counter = ?))",
         nullptr, t::kManufacturerNotTransferred, t::kTitleFailureToTransfer},
        {"a packing without units", "UPDATE inventory SET packing = '0' WHERE counter = ?", nullptr,
         t::kTransferFailure, t::kTitleFalilureToTransfer},
        {"the station's table lacks a field", nullptr, "ALTER TABLE inventory DROP COLUMN bar_pre",
         t::kTransferFailure, t::kTitleFalilureToTransfer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case damages one of the files, so each gets a new pair. This also gives the bill
        // the same number and the station the same contents each time.
        TwoFiles f;
        const qint64 no = f.bill(BillKind::Counter, {{f.amoxil, 2}, {f.crocin, 1}});
        // The batch id is the one value bound. The product and maker cases find their row from it
        // by subselects, and the bill was saved before, so saving is not affected by what is
        // removed.
        if (c.own_change) f.shop.exec(QString::fromLatin1(c.own_change), {f.crocin_batch});
        if (c.station_change) f.station.exec(QString::fromLatin1(c.station_change));
        const QString before = f.station_rows();
        const TransferResult r =
            f.transfer(BillKind::Counter, QStringLiteral("Branch"), QString::number(no));
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.text, c.message);
        EXPECT_EQ(r.outcome.message.title, c.title);
        EXPECT_EQ(f.station_rows(), before);
        // The marks are in this company's file and the batches in the station's. Both must be
        // undone together, or the bill would count as sent with nothing arrived.
        EXPECT_EQ(f.marked(), 0);
    }
}

TEST(StockTransfer, RefusalsCreateNothing) {
    TwoFiles f;
    const qint64 no = f.bill(BillKind::Counter, {{f.amoxil, 2}});
    // A second counter bill gets number 2, which no credit bill has. Asking for 2 as a credit bill
    // must find nothing, even though a counter bill of that number exists.
    const qint64 counter_only = f.bill(BillKind::Counter, {{f.amoxil, 1}});
    ASSERT_EQ(f.bill(BillKind::Credit, {{f.amoxil, 1}}), no);  // both kinds hold number 1
    const QString missing = f.shop.dir.file(QStringLiteral("branch2.qdt"));
    const QString text_file = f.shop.dir.file(QStringLiteral("notes.qdt"));
    {
        // The inner block closes the file before it is used, so its 2048 bytes are written out by
        // then. The size is checked again at the end, to show that a file which is no database was
        // left as it was.
        QFile text(text_file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(2048, 'x'));
    }
    const QString bare = f.shop.dir.file(QStringLiteral("bare.qdt"));
    // This is a proper database with an inventory table but nothing else of a company file. It
    // opens without error, so the refusal must come from looking at the contents.
    db::Database::create(bare)->exec(QStringLiteral("CREATE TABLE inventory (counter INTEGER)"));
    f.add_station(QStringLiteral("Missing"), missing);
    f.add_station(QStringLiteral("Text"), text_file);
    f.add_station(QStringLiteral("Bare"), bare);
    f.add_station(QStringLiteral("Own"), f.shop.file());
    const QString number = QString::number(no);
    const struct {
        const char* name;
        BillKind kind;
        QString station;
        QString number;
        // Tells whether the case gets as far as the question. On a counter bill a missing station
        // is caught before it; on a credit bill it is asked first and then fails as a path. The
        // number x is refused before the question, 1.5 after it.
        bool asks;
        QString message;
        Field focus;
    } cases[] = {
        {"no station chosen (counter)", BillKind::Counter, QString(), number, false,
         t::kInvalidComputerName, Field::Station},
        {"no number", BillKind::Counter, QStringLiteral("Branch"), QStringLiteral("x"), false,
         t::kInvalidBillNumber, Field::TransferNo},
        {"a number of the other kind", BillKind::Credit, QStringLiteral("Branch"),
         QString::number(counter_only), true, t::kBillNotFound, Field::None},
        {"a broken number", BillKind::Counter, QStringLiteral("Branch"), QStringLiteral("1.5"),
         true, t::kBillNotFound, Field::None},
        {"a missing file", BillKind::Counter, QStringLiteral("Missing"), number, true,
         t::kNetworkPathNotAvailable, Field::None},
        {"no station chosen (credit)", BillKind::Credit, QString(), number, true,
         t::kNetworkPathNotAvailable, Field::None},
        {"an unknown station", BillKind::Counter, QStringLiteral("Nowhere"), number, true,
         t::kNetworkPathNotAvailable, Field::None},
        {"not a data file", BillKind::Counter, QStringLiteral("Text"), number, true,
         t::kNotACompanyFile, Field::None},
        {"not a company file", BillKind::Counter, QStringLiteral("Bare"), number, true,
         t::kNotACompanyFile, Field::None},
        {"this company's own file", BillKind::Counter, QStringLiteral("Own"), number, true,
         t::kOwnCompanyFile, Field::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        const TransferResult r =
            f.transfer(c.kind, c.station, c.number, [&](const msg::Message& m) {
                ++asked;
                // The question must name the station as it was chosen, even where no such station
                // exists or the name is empty.
                EXPECT_EQ(m.text, t::transfer_question(c.station));
                return true;
            });
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.text, c.message);
        EXPECT_EQ(r.outcome.focus, c.focus);
        EXPECT_EQ(asked, c.asks ? 1 : 0);
        // The answer here is Yes whenever the question comes, so a transfer counts as started in
        // just those cases, although each of them is refused afterwards.
        EXPECT_EQ(r.started, c.asks);
    }
    // SQLite by default creates a file that is not there when it is opened. The path must
    // therefore still be missing after the attempt, or a mistyped path would leave an empty file
    // behind.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(QFileInfo(text_file).size(), 2048);
    EXPECT_EQ(f.marked(), 0);
    // A batch that arrives carries the bill's number in tr_no. None may be found in this company's
    // own file, which was itself one of the stations tried.
    EXPECT_EQ(f.shop.count(QStringLiteral("SELECT COUNT(*) FROM inventory WHERE tr_no > 0")), 0);

    // No to the question: the credit window sends the focus to its customer list.
    const TransferResult no_answer =
        f.transfer(BillKind::Credit, QStringLiteral("Branch"), number, qb::testing::no);
    EXPECT_FALSE(no_answer.started);
    EXPECT_FALSE(no_answer.outcome.has_message());
    // With No there is neither a message nor a started transfer, so the focus is the one thing the
    // window is told.
    EXPECT_EQ(no_answer.outcome.focus, Field::Account);
}

TEST(StockTransfer, ALineFromAnNpBatchArrivesAsStockTheStationCanSellAtCostZero) {
    TwoFiles f;
    BatchSpec np;
    np.batch = QStringLiteral("NP1");
    np.supplier = -1;
    np.paid = 0;
    const qint64 np_batch = f.shop.add_batch(f.crocin, np);
    // The bill is put together by hand because the helper keys ordinary lines only. It mixes an
    // ordinary line with the N.P. one, so both are handled in the same transfer.
    BillState s(BillKind::Counter);
    s.current_slot = 1;
    key_line(s, f.shop, f.amoxil, QStringLiteral("2"));
    qb::testing::key_np_line(s, f.shop, np_batch, QStringLiteral("3"));
    BillHeader h;
    h.date = QDate(2026, 12, 13);
    const SaveResult saved = save_bill(s, h, f.shop.documents(BillKind::Counter), yes);
    ASSERT_TRUE(saved.saved);

    const TransferResult r =
        f.transfer(BillKind::Counter, QStringLiteral("Branch"), QString::number(saved.bill_no));
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    // The Amoxil line keeps its cost and supplier. The N.P. line arrives at cost 0 with supplier 0
    // in place of -1, and its 3 units stand in a_sqty, so at the station it is ordinary stock.
    EXPECT_EQ(f.station
                  .value(QStringLiteral("SELECT GROUP_CONCAT(batch || ':' || pur_rate || ':' || "
                                        "sup_code || ':' || a_sqty, ' ') FROM inventory"))
                  .toString(),
              QStringLiteral("B1:75000:1:2.0 NP1:0:0:3.0"));
    EXPECT_EQ(f.marked(), 2);
    // The N.P. line arrives as opening stock of no supplier, which the
    // station's bill windows list and the stock rule counts as units on hand.
    EXPECT_TRUE(qb::testing::stock_agrees(f.station.file()));
    EXPECT_TRUE(qb::testing::stock_agrees(f.shop.file()));
}

// Two stations save cash bills, one on each file, while four bills are sent. The test shows that
// both savers and all transfers finish, with each bill number given once and in order.
TEST(StockTransfer, StationsSavingOnEitherFileNeverInterleaveWithATransfer) {
    TwoFiles f;
    BatchSpec plenty;
    plenty.paid = 1000;
    const qint64 theirs = f.station.add_batch(
        f.station.add_product(QStringLiteral("Zinc"), QStringLiteral("10")), plenty);
    // The savers sell from batches of their own, and the bills to be sent take Crocin. The
    // stations thus compete for the files and not for units, and no bill can fail for want of
    // stock.
    const qint64 ours = f.shop.add_batch(f.amoxil, plenty);
    std::vector<qint64> bills;
    // The four bills are saved before the stations start, so their numbers are settled and just
    // the transfers run alongside the savers.
    for (int i = 0; i < 4; ++i) bills.push_back(f.bill(BillKind::Counter, {{f.crocin, 1}}));

    const auto saver = [](const QString& file, qint64 batch) {
        return qb::testing::start_station(
            QStringLiteral("bill_saver"),
            {file, QStringLiteral("cash"), QString::number(batch), QStringLiteral("0"),
             QStringLiteral("2"), QStringLiteral("15")});
    };
    // Both stations are started before the first transfer, so that their saving can overlap with
    // it. How the steps fall is left to chance, so the checks below hold for any order.
    auto on_station = saver(f.station.file(), theirs);
    auto on_own = saver(f.shop.file(), ours);
    for (const qint64 no : bills) {
        const TransferResult r =
            f.transfer(BillKind::Counter, QStringLiteral("Branch"), QString::number(no));
        EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    }
    for (auto* p : {on_station.get(), on_own.get()}) {
        const QList<QByteArray> lines = qb::testing::station_lines(*p);
        // The count is asserted first, because the loop reads 15 entries by index. An unbroken
        // SAVED 1 to 15 means that no save failed or was repeated; the counter bills do not
        // disturb the numbers, as cash bills have their own series.
        ASSERT_EQ(lines.size(), 15);
        for (int i = 0; i < 15; ++i) EXPECT_EQ(lines[i], "SAVED " + QByteArray::number(i + 1));
    }
    // One batch for each of the four single-line bills. The stock the station was given at the
    // start has no tr_no above 0 and is not counted.
    EXPECT_EQ(f.station.count(QStringLiteral("SELECT COUNT(*) FROM inventory WHERE tr_no > 0")), 4);
    EXPECT_EQ(f.marked(), 4);
    EXPECT_TRUE(qb::testing::stock_agrees(f.shop.file()));
    EXPECT_TRUE(qb::testing::stock_agrees(f.station.file()));
}
