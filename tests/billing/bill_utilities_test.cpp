// The bill windows' utilities: Copy from this year's or the old records' file,
// Pick of earlier customers (from z1 when it is there), and Change of a
// product's minimum stock and rack.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "bill_shop.h"
#include "billing/billing_text.h"

using namespace qb;
using namespace qb::billing;
using qb::testing::BatchSpec;
using qb::testing::BillShop;
using qb::testing::key_line;
using qb::testing::yes;
namespace t = qb::billing::text;

namespace {

// The members are initialised in this order and each uses the ones above it: the batch needs the
// product's code, and the product needs the shop.
struct Utilities : ::testing::Test {
    BillShop shop;
    qint64 product = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    // Ten packs of ten give 100 units, far more than the few bills of 4 units that a test saves.
    qint64 batch = [this] {
        BatchSpec b;
        b.paid = 10;
        return shop.add_batch(product, b);
    }();

    // Saves a bill of two lines with different quantities, 3 and 1, so that a test can tell the
    // lines apart and check their order. The result is the number SAVE gave.
    qint64 saved_cash_bill(const QString& customer, const QString& doctor) {
        BillState s(BillKind::Cash);
        s.current_slot = 1;
        key_line(s, shop, product, QStringLiteral("3"));
        key_line(s, shop, product, QStringLiteral("1"));
        BillHeader h;
        h.date = QDate(2026, 12, 13);
        h.customer = customer;
        h.ad1 = QStringLiteral("MG Road");
        h.doctor = doctor;
        return save_bill(s, h, shop.documents(BillKind::Cash), yes).bill_no;
    }
    QString in_dir(const char* name) const { return QDir(shop.dir.path()).filePath(name); }
};

// Answers the two questions of Copy: proceed, and whether from the old records.
Ask copy_answers(bool old_records) {
    // Only the old records question gets the chosen answer; anything else Copy asks is answered
    // Yes. The flag is captured by value because the lambda outlives this call.
    return [old_records](const msg::Message& m) {
        return m.text == t::kCopyFromOld ? old_records : true;
    };
}

}  // namespace

TEST_F(Utilities, CopyReplaysASavedBillsProducts) {
    const qint64 number = saved_cash_bill(QStringLiteral("Anita Rao"), QStringLiteral("Dr. Rao"));
    BillState s(BillKind::Cash);
    const CopyResult r =
        copy_bill(s, QString::number(number), shop.documents(BillKind::Cash), copy_answers(false));
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.header.customer, QStringLiteral("Anita Rao"));
    EXPECT_EQ(r.header.doctor, QStringLiteral("Dr. Rao"));
    EXPECT_EQ(r.outcome.focus, Field::ProductList);
    // copy_bill fills the header and starts the copying; the lines are then handed out one at a
    // time, in the order saved. The call after the last line returns nothing, and by then
    // copy_in_progress is off.
    const auto first = next_copy_row(s);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->product, QStringLiteral("Amoxil >> 10"));
    EXPECT_EQ(first->quantity, QStringLiteral("3"));
    EXPECT_EQ(next_copy_row(s)->quantity, QStringLiteral("1"));
    EXPECT_FALSE(next_copy_row(s));
    EXPECT_FALSE(s.copy_in_progress);
}

TEST_F(Utilities, CopyRefusesWithoutWaiting) {
    const qint64 number = saved_cash_bill(QStringLiteral("Anita Rao"), QString());
    // An empty number and 0 are refused with no message, only the focus going back to the bill
    // number. The last case uses a number that does exist in this year's file, so it also shows
    // that Copy does not fall back to that file when the old records are missing.
    const struct {
        const char* name;
        QString number;
        bool old_records;
        QString message;
        Field focus;
    } cases[] = {
        {"no number", QStringLiteral(""), false, QString(), Field::BillNo},
        {"zero", QStringLiteral("0"), false, QString(), Field::BillNo},
        {"no such bill", QStringLiteral("77"), false, t::kNoBillFound, Field::None},
        {"no old records' file", QString::number(number), true, t::kOldRecordsMissing,
         Field::BillNo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BillState s(BillKind::Cash);
        QElapsedTimer timer;
        timer.start();
        const CopyResult r =
            copy_bill(s, c.number, shop.documents(BillKind::Cash), copy_answers(c.old_records));
        // The bound catches a missing file being retried for long before Copy gives up.
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_FALSE(r.started);
        EXPECT_EQ(r.outcome.message.text, c.message);
        EXPECT_EQ(r.outcome.focus, c.focus);
        EXPECT_FALSE(s.copy_in_progress);
    }
    // Once the old records are there, Copy reads them.
    ASSERT_TRUE(QFile::copy(shop.file(), in_dir("z")));
    // The bills are deleted after the file was copied to z, so a copy that starts can only have
    // read z.
    shop.exec(QStringLiteral("DELETE FROM bills"));
    BillState s(BillKind::Cash);
    EXPECT_TRUE(
        copy_bill(s, QString::number(number), shop.documents(BillKind::Cash), copy_answers(true))
            .started);
}

TEST_F(Utilities, PickListsEarlierCustomersByTheTypedBeginning) {
    saved_cash_bill(QStringLiteral("Anita Rao"), QStringLiteral("Dr. Rao"));
    // The same customer, address and doctor a second time: the cases below expect a single row for
    // both bills.
    saved_cash_bill(QStringLiteral("Anita Rao"), QStringLiteral("Dr. Rao"));
    saved_cash_bill(QStringLiteral("Anil 50%_off"), QString());
    saved_cash_bill(QStringLiteral("Ravi"), QString());
    const DocumentContext c = shop.documents(BillKind::Cash);
    // The match is on the beginning and ignores case. "A%a" must find nothing, although with a
    // wildcard it would match Anita Rao.
    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"Ani", {QStringLiteral("Anil 50%_off"), QStringLiteral("Anita Rao")}},
        {"anita", {QStringLiteral("Anita Rao")}},
        {"Anil 50%", {QStringLiteral("Anil 50%_off")}},
        {"Ani_", {}},  // the typed '_' is a letter, not a wildcard
        {"A%a", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        const PickResult r = pick_customers(QString::fromLatin1(k.typed), c);
        ASSERT_TRUE(r.outcome.ok);
        QStringList names;
        for (const PickRow& row : r.rows) names << row.name;
        // Sorted here, so the order in which Pick returns the rows is not tested.
        names.sort();
        EXPECT_EQ(names, k.names);
    }
    // The blanks around the text do not count: " An " has four characters but only two letters,
    // which is below the three required.
    const PickResult short_name = pick_customers(QStringLiteral(" An "), c);
    EXPECT_EQ(short_name.outcome.message.text, t::kThreeKeyWords);
    EXPECT_EQ(short_name.outcome.focus, Field::CustomerName);

    // z1 beside the program stands in for the company file.
    ASSERT_TRUE(QFile::copy(shop.file(), in_dir("z1")));
    // Renaming after z1 was copied makes the two files differ: Anand is now only in the company
    // file and Anita only in z1. Finding Anita and not Anand shows which file was read.
    shop.exec(QStringLiteral("UPDATE bills SET cuscode = 'Anand'"));
    const PickResult from_z1 = pick_customers(QStringLiteral("Anand"), c);
    EXPECT_TRUE(from_z1.rows.empty());
    EXPECT_EQ(pick_customers(QStringLiteral("Anita"), c).rows.front().text(),
              QStringLiteral("Anita Rao > MG Road > - > Dr. Rao"));
}

TEST_F(Utilities, ChangeWritesTheProductOnlyWithTheRight) {
    DocumentContext c = shop.documents(BillKind::Cash);
    // Queries the file again on each call, so it shows what was really written.
    const auto stored = [&] {
        const auto r = shop.open()->query_one(
            QStringLiteral("SELECT stock_Level, ext2 FROM medicines WHERE mcode = ?"), {product});
        return QStringLiteral("%1 %2")
            .arg(r->real(QStringLiteral("stock_Level")))
            .arg(r->text(QStringLiteral("ext2")));
    };
    c.may_change_product = false;
    const billing::Outcome denied =
        change_product(QString::number(product), QStringLiteral("30"), QStringLiteral("R9"), c);
    EXPECT_EQ(denied.message.text, t::kPermissionDenied);
    // These are the values add_product wrote, so the refused change touched neither column.
    EXPECT_EQ(stored(), QStringLiteral("0 R1"));
    c.may_change_product = true;
    EXPECT_TRUE(
        change_product(QString::number(product), QStringLiteral("30"), QStringLiteral("  "), c).ok);
    // A rack of blanks only is stored as "-".
    EXPECT_EQ(stored(), QStringLiteral("30 -"));
}
