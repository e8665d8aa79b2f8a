/*
 * Builds a small company on disk for the report tests and runs reports against it. The ReportShop
 * constructor fills one directory with copies of the layouts and a new database of fixed rows;
 * control() then hands out a report control pointed at that database, and write_layout() adds or
 * replaces layouts beside it. run_captured() runs such a control and keeps the delivered document
 * in memory, and expect_golden() compares a text with a stored file. Building a shop also sets the
 * print date and module1()'s data path, which live outside the object, so a later shop replaces
 * them.
 */
#include "report_fixture.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDirIterator>

#include "core/report/formula.h"
#include "support/golden.h"

namespace qb::testing {

namespace {
using db::Params;
// Amounts are written as text, not as C++ doubles, and travel as a Currency inside the QVariant.
// The text must parse, or there is no value to dereference.
QVariant money(const char* text) {
    return QVariant::fromValue(*Currency::parse(QString::fromUtf8(text)));
}
QVariant day(int y, int m, int d) { return QDate(y, m, d); }
}  // namespace

ReportShop::ReportShop() {
    // Printed lists carry the day they were printed; the expected texts carry this one.
    report::set_print_date(QDate(2006, 4, 5));
    QDirIterator it(QStringLiteral(QB_LAYOUTS_DIR), QDir::Files);
    while (it.hasNext()) {
        it.next();
        // Tests work on copies, so write_layout() can overwrite a layout without changing the
        // source directory.
        QFile::copy(it.filePath(), dir_.file(it.fileName()));
    }
    company_ = dir_.file(QStringLiteral("shop.qdt"));
    // control() puts the same path in data_files[0], so code reading either place reaches one
    // database.
    module1().data_file_path = company_;
    auto db = db::Database::create(company_);
    // Where an insert below leaves out an AUTOINCREMENT key, the new table numbers its rows from 1
    // in insert order. Other rows refer to those numbers (medicine 2 names manufacturer 2, alpha
    // pharma), so add new rows after the old ones. ledger_acts.code is a plain column and takes
    // the code each insert gives.
    db->exec_script(QStringLiteral(R"(
CREATE TABLE manufacturers (man_code INTEGER PRIMARY KEY AUTOINCREMENT, man_name TEXT, shortname TEXT,
  man_city TEXT, man_phone TEXT, sup1 INTEGER, sup2 INTEGER, sup3 INTEGER);
CREATE TABLE ledger_grps (code INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, d_type TEXT, p_type TEXT, Parent INTEGER);
CREATE TABLE ledger_acts (code INTEGER, Name TEXT, Type INTEGER, opbal CURRENCY, addr1 TEXT, city TEXT,
  ph TEXT, fax TEXT, e_mail TEXT);
CREATE TABLE doctors (doctors TEXT PRIMARY KEY, address TEXT, phone TEXT, speciality TEXT);
CREATE TABLE employee (code INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, city TEXT, ph TEXT, jdate DATE, ldate DATE);
CREATE TABLE medicines (mcode INTEGER PRIMARY KEY AUTOINCREMENT, mname TEXT, packing TEXT, manufacturer INTEGER,
  discontinue YESNO);
CREATE TABLE inventory (counter INTEGER PRIMARY KEY AUTOINCREMENT, mcode INTEGER, batch TEXT, exp_dt DATE,
  a_sqty REAL, a_fqty REAL, mrp CURRENCY, unit_rate CURRENCY, op INTEGER, pur_bill_no TEXT);
CREATE TABLE bills (count INTEGER PRIMARY KEY AUTOINCREMENT, op INTEGER, inv_no_cash INTEGER, inv_no_credit INTEGER,
  inv_date DATE, srno INTEGER, cuscode TEXT, doctor TEXT, medcode INTEGER, batch TEXT, exp_dt DATE, sqty REAL,
  rate CURRENCY, mrp TEXT, vat_tax REAL, tax_rate INTEGER, vat_amt CURRENCY, packing INTEGER);
CREATE TABLE daybok (rec_counter INTEGER PRIMARY KEY AUTOINCREMENT, vouctype TEXT, vno INTEGER, Date DATE,
  amount CURRENCY, recact INTEGER, payact INTEGER);
CREATE TABLE super (co_name TEXT, addr1 TEXT, addr2 TEXT, city TEXT, sales_tax INTEGER);
)"));
    db->exec(QStringLiteral(
        "INSERT INTO super VALUES ('SRI RAM MEDICALS','12 Main Road','Fort','SALEM',0)"));
    const char* acts =
        "INSERT INTO ledger_acts (code, Name, Type, opbal, addr1, city, ph, fax, e_mail) VALUES "
        "(?,?,?,?,?,?,?,?,?)";
    db->exec(QString::fromUtf8(acts), {1, "Cash", 25, money("0"), "-", "-", "-", "-", "-"});
    db->exec(QString::fromUtf8(acts), {52, "Kumar Agencies", 23, money("-1500.50"), "4 Bazaar St",
                                       "Salem", "0427-22331", "-", "kumar@example.org"});
    // The apostrophe needs no doubling because the name is bound as a parameter. The city differs
    // from Kumar's only in case.
    db->exec(QString::fromUtf8(acts),
             {53, "O'Neil Pharma", 23, money("250"), "7 Hill Rd", "salem", "-", "0427-9", "-"});
    db->exec(QString::fromUtf8(acts),
             {54, "Apex Distributors", 23, money("0"), "1 Ring Rd", "Erode", "0424-1111", "", ""});
    const char* grp =
        "INSERT INTO ledger_grps (code, Name, d_type, p_type, Parent) VALUES (?,?,?,?,?)";
    // Groups 23 and 25 are their own parents, so a walk up the Parent column must stop there. The
    // accounts' Type holds these codes.
    db->exec(QString::fromUtf8(grp), {23, "Sundry Creditors", "Liabilities", "Liabilities", 23});
    db->exec(QString::fromUtf8(grp), {25, "Cash-in-hand", "Asset", "Asset", 25});
    db->exec(QString::fromUtf8(grp),
             {89, "Local Suppliers", "Sundry Creditors", "Liabilities", 23});
    const char* man =
        "INSERT INTO manufacturers (man_name, shortname, man_city, man_phone, sup1, sup2, sup3) "
        "VALUES (?,?,?,?,?,?,?)";
    // Insert order is not name order: a case-blind sort puts alpha pharma first, while a plain
    // byte comparison keeps Zenith Labs ahead.
    db->exec(QString::fromUtf8(man), {"Zenith Labs", "ZEN", "Mumbai", "022-1234", 52, 0, 0});
    db->exec(QString::fromUtf8(man), {"alpha pharma", "ALP", "Chennai", "-", 53, 54, 52});
    db->exec(QStringLiteral("INSERT INTO doctors VALUES (?,?,?,?)"),
             {"DR. RAO", "Fort", "2233", "Child"});
    db->exec(QStringLiteral("INSERT INTO doctors VALUES (?,?,?,?)"),
             {"DR. ANAND", "-", "-", "General"});
    const char* emp = "INSERT INTO employee (Name, city, ph, jdate, ldate) VALUES (?,?,?,?,?)";
    db->exec(QString::fromUtf8(emp), {"Ravi", "Salem", "9000", day(2004, 6, 1), QVariant()});
    db->exec(QString::fromUtf8(emp), {"Mani", "Attur", "-", day(2005, 1, 15), day(2006, 2, 28)});
    const char* med =
        "INSERT INTO medicines (mname, packing, manufacturer, discontinue) VALUES (?,?,?,?)";
    db->exec(QString::fromUtf8(med), {"PARACET 500", "10 TAB", 1, false});  // 1
    db->exec(QString::fromUtf8(med), {"COLDREX", "15 CAP", 2, true});       // 2
    db->exec(QString::fromUtf8(med), {"BANNOL", "100ML", 2, true});         // 3
    const char* inv =
        "INSERT INTO inventory (mcode, batch, exp_dt, a_sqty, a_fqty, mrp, unit_rate, op, "
        "pur_bill_no) "
        "VALUES (?,?,?,?,?,?,?,?,?)";
    // Against the print date of 5 April 2006, batches P1, C2 and B1 are past their exp_dt, and P2
    // and C1 are not. C2 has zero in both quantities.
    db->exec(QString::fromUtf8(inv),
             {1, "P1", day(2006, 3, 1), 40, 0, money("12.50"), money("0.9"), 0, "A-1"});
    db->exec(QString::fromUtf8(inv),
             {1, "P2", day(2007, 5, 1), 8, 2, money("13"), money("1.1"), 0, "A-7"});
    db->exec(QString::fromUtf8(inv),
             {2, "C1", day(2006, 9, 1), 6, 0, money("30"), money("1.7333"), 4, "B-2"});
    db->exec(QString::fromUtf8(inv),
             {2, "C2", day(2005, 12, 1), 0, 0, money("30"), money("1.8"), 0, "B-3"});
    db->exec(QString::fromUtf8(inv),
             {3, "B1", day(2006, 4, 1), 3, 1, money("45"), money("38.1"), 1, "-"});
    const char* bill =
        "INSERT INTO bills (op, inv_no_cash, inv_no_credit, inv_date, srno, cuscode, doctor, "
        "medcode, "
        "batch, exp_dt, sqty, rate, mrp, vat_tax, tax_rate, vat_amt, packing) VALUES "
        "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    // The bill rows repeat the medicine code, batch and expiry of an inventory row, so change both
    // together. This row and the next share cash number 12 and make a bill of two lines.
    db->exec(QString::fromUtf8(bill),
             {1, 12, 0, day(2006, 3, 10), 0, "CASH", "DR. RAO", 1, "P1", day(2006, 3, 1), 10,
              money("1.25"), "0", 12.5, 0, money("12.50"), 10});
    db->exec(QString::fromUtf8(bill), {1, 12, 0, day(2006, 3, 10), 0, "CASH", "DR. RAO", 2, "C1",
                                       day(2006, 9, 1), 3, money("2"), "5", 4, 1, money("30"), 15});
    db->exec(QString::fromUtf8(bill), {1, 13, 0, day(2006, 3, 11), 0, "CASH", "-", 3, "B1",
                                       day(2006, 4, 1), 1, money("45"), "0", 4, 0, money("0"), 100});
    // The only row whose inv_no_cash is 0. A preview test divides by that column and expects the
    // failure at the fourth line, so this row must stay fourth by count. The text "52" in cuscode
    // is Kumar Agencies' code in ledger_acts.
    db->exec(QString::fromUtf8(bill),
             {3, 0, 3, day(2006, 3, 12), 0, "52", "-", 1, "P2", day(2007, 5, 1), 20, money("1.30"),
              "10", 12.5, 0, money("13"), 10});
    const char* dbk =
        "INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact) VALUES (?,?,?,?,?,?)";
    // The dates sit on both sides of a year end: 1 April 2005 to 31 March 2006 takes in JV 1, JV 2
    // and RV 1 but not JV 3. RV 1 goes in last though dated before JV 2, and vno 1 occurs under
    // both types.
    db->exec(QString::fromUtf8(dbk), {"JV", 1, day(2005, 4, 1), money("100.10"), 52, 1});
    db->exec(QString::fromUtf8(dbk), {"JV", 2, day(2006, 3, 31), money("0.20"), 53, 1});
    db->exec(QString::fromUtf8(dbk), {"JV", 3, day(2006, 4, 1), money("5"), 53, 1});
    db->exec(QString::fromUtf8(dbk), {"RV", 1, day(2005, 6, 1), money("7"), 1, 52});
}

void ReportShop::write_layout(const QString& name, const QString& text) const {
    QFile f(dir_.file(name));
    // A failed ASSERT leaves only this function, so the calling test carries on unless it checks
    // for the failure. Truncating lets a test write the same name twice with a shorter text.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

report::ReportControl ReportShop::control(const QString& layout) const {
    report::ReportControl c;
    c.report_file_name = layout;
    c.data_files[0] = company_;
    return c;
}

Captured run_captured(report::ReportControl& c) {
    Captured cap;
    // The handler stands in for the preview or printer while dest lives. A run that fails before
    // delivering never calls it, leaving doc and destination as they were, so check ok first.
    report::ScopedDestination dest([&](const report::Delivery& d, QString*) {
        cap.doc = d.document;
        cap.destination = d.destination;
        return true;
    });
    cap.ok = c.run();
    return cap;
}

void expect_golden(const QString& name, const QString& actual) {
    expect_golden_file(QDir(QStringLiteral(QB_GOLDEN_DIR)).filePath(name), actual);
}

}  // namespace qb::testing
