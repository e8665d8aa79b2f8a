#include "lots_shop.h"

#include "core/module1.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"

namespace qb::testing {

namespace {
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }
}  // namespace

// Lots (units now; landed cost, MRP and sales price of one unit):
//  L1 purchase of Crocin from Medi, accounted: 10 + 2 packs of 10 at 12.00 less
//     10 %, VAT 5 %; 5 units went into a kit: 115 units at 0.945 / 2.00 / 1.575
//  L2 opening stock of Crocin: 40 units at 0.85 + 5 %: 0.8925 / 2.00 / 1.575
//  L3 credit note of Dolo (accounted): 6 units at 3.00 a unit + 5 %: 3.15 / 3.00 / 2.625
//  L4 delivery note of Dolo from D'Souza: 4 packs of 15 at 30.00 + 12 %: 2.24 / 3.00 / 2.80
//  L5 unsaved purchase of Dolo: 2 packs of 15 at 30.00 + 5 %: 2.10 / 3.00 / 2.625
//  L6 N.P. batch of Crocin adjusted by a purchase from Medi (accounted): 2
//     packs of 10 at 10.00, 6 units sold before: 14 units at 1.00 / 2.00 / 1.50
//  L7 N.P. batch of Dolo, 2 units sold, not adjusted: no units
//  L8 purchase of O'Brien Syrup (product packing "0") from Medi, accounted: 3
//     packs of 10 at 50.00: 30 units at 0 / 0 / 6.30
//  L9 opening stock of Crocin with no quantity: no units
LotsShop::LotsShop() {
    module1().program_dir = shop.dir.path();
    // The lists print the day they are printed on; the expected texts hold this one.
    report::set_print_date(QDate(2026, 12, 14));
    shop.copy_layouts();
    cipla = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
    micro = shop.add_maker(QStringLiteral("Micro Labs"), QStringLiteral("MIC"));
    tablets = shop.add_category(QStringLiteral("Tablets"));
    syrups = shop.add_category(QStringLiteral("Syrup's"));
    medi = shop.add_supplier(QStringLiteral("Medi Distributors"));
    dsouza = shop.add_supplier(QStringLiteral("D'Souza Pharma"));
    crocin = shop.add_product(QStringLiteral("Crocin 500"), QStringLiteral("10"), cipla, tablets);
    dolo = shop.add_product(QStringLiteral("Dolo 650"), QStringLiteral("15"), micro, 0);
    obrien = shop.add_product(QStringLiteral("O'Brien Syrup"), QStringLiteral("0"), 0, syrups);
    zincovit = shop.add_product(QStringLiteral("Zincovit"), QStringLiteral("15"), cipla, tablets);
    auto db = shop.open();
    const auto product = [&](qint64 code, const char* rack, double minimum) {
        db->exec(QStringLiteral("UPDATE medicines SET ext2 = ?, stock_Level = ? WHERE mcode = ?"),
                 {QString::fromUtf8(rack), minimum, code});
    };
    product(crocin, "R1", 0);
    product(dolo, "-", 500);
    product(obrien, "A'1", 0);
    product(zincovit, "R1", 20);

    const auto lot = [&](qint64 p, const char* batch, int op, qint64 supplier, double paid,
                         double free, const char* packing, const char* rate, const char* discount,
                         double vat, const char* mrp, const char* unit_rate, QDate bill_date,
                         double units = -1) {
        BatchRow b;
        b.product = p;
        b.batch = QString::fromLatin1(batch);
        b.op = op;
        b.supplier = supplier;
        b.paid = paid;
        b.free = free;
        b.packing = QString::fromLatin1(packing);
        b.pur_rate = money(rate);
        b.discount = QString::fromLatin1(discount);
        b.purchase_vat = vat;
        b.mrp = money(mrp);
        b.unit_rate = money(unit_rate);
        b.input_date = bill_date;
        b.units_on_hand = units;
        return shop.add_batch(b);
    };
    const qint64 l1 = lot(crocin, "C1", 0, medi, 10, 2, "10", "12.00", "10", 5, "20.00", "1.50",
                          QDate(2026, 4, 5), 115);
    lot(crocin, "OP1", 1, 0, 40, 0, "1", "0.85", "10", 5, "20.00", "1.50", QDate(2026, 4, 1));
    const qint64 l3 =
        lot(dolo, "CN1", 3, 0, 6, 0, "1", "3.00", "0", 5, "45.00", "2.50", QDate(2026, 5, 20));
    lot(dolo, "DN1", 4, dsouza, 4, 0, "15", "30.00", "0", 12, "45.00", "2.50", QDate(2026, 5, 1));
    const qint64 l5 =
        lot(dolo, "U1", 0, 0, 2, 0, "15", "30.00", "0", 5, "45.00", "2.50", QDate(2026, 4, 10));
    const qint64 l6 = lot(crocin, "NP1", 0, medi, 2, 0, "10", "10.00", "0", 0, "20.00", "1.50",
                          QDate(2026, 4, 15), 14);
    const qint64 l7 =
        lot(dolo, "NP2", 3, -1, 0, 0, "1", "0", "0", 0, "45.00", "2.50", QDate(2026, 4, 2));
    lot(obrien, "S1", 0, medi, 3, 0, "10", "50.00", "0", 5, "90.00", "6.00", QDate(2026, 4, 20));
    lot(crocin, "OP0", 1, 0, 0, 0, "1", "0.50", "0", 5, "20.00", "1.50", QDate(2026, 4, 1));

    db->exec(QStringLiteral("UPDATE inventory SET ex_long = 1 WHERE counter = ?"), {l3});
    db->exec(QStringLiteral("UPDATE inventory SET srno = 7 WHERE counter = ?"), {l5});
    db->exec(QStringLiteral("UPDATE inventory SET t_sqty = 2 WHERE counter = ?"), {l7});
    const auto line = [&](qint64 batch, qint64 p, double units, int kit_no, const char* kit) {
        db->exec(QStringLiteral("INSERT INTO bills (invt_ref, medcode, sqty, inv_no_kit, cuscode, "
                                "batch) VALUES (?,?,?,?,?, (SELECT batch FROM inventory "
                                "WHERE counter = ?))"),
                 {batch, p, units, kit_no, QString::fromLatin1(kit), batch});
    };
    line(l1, crocin, 5, 1, "FIRST AID");
    line(l6, crocin, 6, 0, "-");
    line(l7, dolo, 2, 0, "-");
}

std::optional<report::Document> LotsShop::render(const stock_reports::StockRun& run,
                                                 QString* error) const {
    report::ReportControl c;
    stock_reports::load_run(run, c, shop.file(), module1().program_file(run.layout));
    QString e;
    auto doc = report::render(c, &e);
    if (error) *error = e;
    return doc;
}

std::vector<double> numbers(const report::Line& line) {
    std::vector<double> out;
    for (size_t i = 1; i < line.cells.size(); ++i) out.push_back(line.cells[i].text.toDouble());
    return out;
}

std::vector<double> grand_total(const report::Document& doc) {
    for (const auto& p : doc.pages)
        for (const auto& l : p.lines)
            if (l.kind == report::Line::Kind::Total) return numbers(l);
    return {};
}

std::vector<std::pair<QString, std::vector<double>>> footers(const report::Document& doc) {
    std::vector<std::pair<QString, std::vector<double>>> out;
    for (const auto& p : doc.pages)
        for (const auto& l : p.lines)
            if (l.kind == report::Line::Kind::GroupFooter)
                out.emplace_back(l.cells.at(0).text.trimmed(), numbers(l));
    return out;
}

}  // namespace qb::testing
