/*
 * Turns a supplier's bill file into texts for the import grid and later splits one grid row into
 * entry-line values. get_data has the helper process write a private SQLite copy, read_copy fills
 * a SupplierBill from it, and the copy is deleted whether or not the reading succeeded. The chosen
 * file itself is opened here only for its first bytes; SQL runs against the copy. Fields become
 * display text on the way in, so copy_import_row works from strings and has to parse dates back
 * out of them.
 */
#include "purchases/supplier_bill.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/text_rules.h"
#include "purchases/purchases_text.h"
#include "purchases/supplier_bill_store.h"

namespace qb::purchases {

namespace {

// The `bill` field shown in each column of the import grid ("" for none).
const std::array<const char*, kImportColumns> kBillFields = {
    "prod",     "PACK",     "Count",   "dn_no",   "dn_date",    "inv_no_CASH", "inv_no_credit",
    "inv_date", "cuscode",  "medcode", "batch",   "exp_dt",     "sqty",        "fqty",
    "rate",     "disc",     "mrp",     "octroi",  "net_octroi", "dbref",       "",
    "",         "invt_ref", "db_act3", "db_amt3", "db_act4",    "db_amt4",     "tax_rate",
    "tax_act",  "sale_act", "op",      "modify",  "packing",    "srno",        "inv_no_debit",
    "dn_cat",   "pc",       "rate2",   "rcst1",   "userid",     "del_boy",     "btime",
    "CONVERT",  "mrp_bill"};

constexpr int kBatchLength = 10;
constexpr int kBillNoLength = 15;

// The eight selections of the sender's journal rows, in the order they run:
// a later one that finds a row overwrites an earlier one's g6 row.
struct JournalPick {
    bool debit;  // recact (the account debited), else payact
    int account;
    int row;  // g6 row, 1 to 7
    // Held by reference, so the text named in the table must live as long as the table does.
    const QString& label;
    bool negated;
};
// Row 6 is named twice: when both an account 8 payact row and an account 8 recact row exist, the
// negated recact amount replaces the other and the two are not netted.
const std::array<JournalPick, 8> kJournalPicks = {{
    {false, 2, 1, text::kTaxPaidSales, false},
    {false, 3, 2, text::kVatSales, false},
    {false, 4, 3, text::kTaxExempt, false},
    {false, 5, 4, text::kVatRow, false},
    {false, 51, 5, text::kPcBc, false},
    {false, 8, 6, text::kRoundPlus, false},
    {true, 8, 6, text::kRoundMinus, true},
    {true, 9, 7, text::kDiscountMinus, true},
}};
constexpr int kLessCrNotesRow = 8;
constexpr int kBillAmountRow = 9;
constexpr int kPayableRow = 10;

QString amount_text(Currency c) { return format_mask(c, QStringLiteral("#########0.00")); }

// An amount of the file as money; nullopt when it is beyond what money holds.
std::optional<Currency> money_of(const QVariant& v) {
    // A Null amount counts as zero, so it does not make the bill fail.
    if (v.isNull()) return Currency{};
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>();
    if (v.userType() == QMetaType::LongLong) return Currency::from_units(v.toLongLong());
    if (v.userType() == QMetaType::Double) return Currency::from_double_checked(v.toDouble());
    const QString text = v.toString().trimmed();
    // The exact parse comes first because a detour through double can lose decimals; only text it
    // does not accept goes through val and the range check.
    if (const auto exact = Currency::parse(text)) return *exact;
    return Currency::from_double_checked(val(text));
}

double number_of(const QVariant& v) {
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>().to_double();
    if (v.userType() == QMetaType::QString) return val(v.toString());
    return v.toDouble();
}

QDate date_of(const QVariant& v) {
    if (v.userType() == QMetaType::QDate) return v.toDate();
    if (v.userType() == QMetaType::QDateTime) return v.toDateTime().date();
    return import_cell_date(v.toString());
}

// Clears the copy, its unfinished ".part" form and SQLite's side files. A journal or WAL left
// beside a new database of the same name could be taken by SQLite as belonging to it.
void remove_copy(const QString& copy) {
    for (const char* end : {"", ".part", ".part-journal", "-journal", "-wal", "-shm"})
        QFile::remove(copy + QLatin1String(end));
}

enum class Read { Done, Unreadable, OutOfRange };

// A number of a `bill` field that money could not hold: the grid would show
// hundreds of digits and ADD could not take it.
bool out_of_range(const QVariant& v) {
    return v.userType() == QMetaType::Double && !Currency::from_double_checked(v.toDouble());
}

// Reads the private copy into `bill`.
Read read_copy(const QString& copy, SupplierBill& bill) {
    try {
        const auto db = db::Database::open(copy, db::OpenMode::SharedReadOnly);
        // A missing `bill` table throws here and ends as Unreadable, the same result as a table
        // without rows.
        const db::Rows lines = store::supplier_bill_lines(*db);
        if (lines.empty()) return Read::Unreadable;
        for (const db::Row& line : lines) {
            QStringList cells;
            for (const char* field : kBillFields) {
                // An unnamed column still adds an empty cell, which keeps each later field at its
                // grid column number.
                const QVariant v = *field ? line.value(QLatin1String(field)) : QVariant();
                // Leaves `bill` partly filled; get_data discards it for any result but Done.
                if (out_of_range(v)) return Read::OutOfRange;
                cells << import_cell_text(v);
            }
            bill.lines.push_back(cells);
        }
        // The heading from the first row.
        const db::Row& first = lines.front();
        const QVariant cash = first.value(QStringLiteral("inv_no_CASH"));
        // The cash number counts only when above zero: inv_no_CASH 0 with inv_no_credit 118 gives
        // "118".
        const QString number = !cash.isNull() && number_of(cash) > 0
                                   ? import_cell_text(cash)
                                   : import_cell_text(first.value(QStringLiteral("inv_no_credit")));
        if (!number.isEmpty()) bill.bill_no = number.left(kBillNoLength);
        if (const QDate d = date_of(first.value(QStringLiteral("inv_date"))); d.isValid())
            bill.bill_date = d;
        if (const QVariant mrp = first.value(QStringLiteral("mrp_bill")); !mrp.isNull())
            bill.on_mrp = number_of(mrp) != 0;

        // The sender's journal rows.
        std::array<Currency, kImportAccountRows + 1> amounts{};
        // `amounts` is indexed by g6 row, with element 0 unused, while bill.accounts starts at 0;
        // hence the "- 1" on each store into it.
        for (const JournalPick& pick : kJournalPicks) {
            const auto row = store::supplier_journal_row(*db, pick.debit, pick.account);
            if (!row) continue;
            const auto amount = money_of(row->value(QStringLiteral("amount")));
            const auto less = money_of(row->value(QStringLiteral("less1_amt")));
            if (!amount || !less) return Read::OutOfRange;
            amounts[pick.row] = pick.negated ? -*amount : *amount;
            bill.accounts[pick.row - 1] = {pick.label, amount_text(amounts[pick.row])};
            // Every journal row found writes this again, so the less1_amt of the last one found
            // stands; the values are not added up. The due date below works alike, except that an
            // invalid date leaves the earlier one.
            amounts[kLessCrNotesRow] = -*less;
            bill.accounts[kLessCrNotesRow - 1] = {text::kLessCrNotes,
                                                  amount_text(amounts[kLessCrNotesRow])};
            if (const QDate due = date_of(row->value(QStringLiteral("due_dt"))); due.isValid())
                bill.due_date = due;
        }
        Currency total;
        // Sums rows 1 to 7, whose minus rows are already negated. With 1000 in row 1, a discount
        // of 50 and a last less1_amt of 100, the total is 1000 - 50 = 950 and the payable amount
        // 950 - 100 = 850.
        for (int i = 1; i < kLessCrNotesRow; ++i) total += amounts[i];
        // Rows 9 and 10 are filled even when no journal row was found, then from a zero total.
        bill.accounts[kBillAmountRow - 1] = {text::kBillAmount, amount_text(total)};
        bill.accounts[kPayableRow - 1] = {text::kPayableAmount,
                                          amount_text(total + amounts[kLessCrNotesRow])};
    } catch (const CurrencyOverflow&) {
        // the totals of amounts that each fit
        return Read::OutOfRange;
    } catch (const db::DbError& e) {
        return e.code() == SQLITE_RANGE ? Read::OutOfRange : Read::Unreadable;
    }
    return Read::Done;
}

}  // namespace

SupplierFormat supplier_file_format(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return SupplierFormat::Unknown;
    const QByteArray head = f.read(20);
    // The literal's explicit zero byte is part of the comparison, so all 16 bytes of the SQLite
    // header string must match.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return SupplierFormat::Sqlite;
    // Bytes 4 to 18 hold the engine name, 15 characters long, which is why at least 19 bytes are
    // required below.
    const QByteArray engine = head.mid(4, 15);
    if (head.size() >= 19 && head.startsWith(QByteArrayLiteral("\x00\x01\x00\x00")) &&
        (engine == "Standard Jet DB" || engine == "Standard ACE DB"))
        return SupplierFormat::Access;
    return SupplierFormat::Unknown;
}

QString mdb_copy_program() {
    const QString name = QStringLiteral("quorbel-mdb-copy");
    // applicationDirPath needs an application object; without one the search beside the program is
    // skipped.
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        if (QFileInfo(beside).isExecutable()) return beside;
    }
#ifdef QUORBEL_MDB_COPY_BUILT
    return QStringLiteral(QUORBEL_MDB_COPY_BUILT);
#else
    // A bare name leaves it to QProcess to find the program on the PATH.
    return name;
#endif
}

bool copy_supplier_file(const QString& file, const QString& copy, const ImportSource& src) {
    // Old copies go first, so that the existence test after the run can only be met by a file this
    // run made.
    remove_copy(copy);
    switch (supplier_file_format(file)) {
        case SupplierFormat::Sqlite:
        case SupplierFormat::Access: {
            QProcess helper;
            // Both outputs are discarded; otherwise QProcess would gather whatever the helper
            // prints in memory.
            helper.setStandardOutputFile(QProcess::nullDevice());
            helper.setStandardErrorFile(QProcess::nullDevice());
            // The arguments go as a list without a shell, so blanks in paths need no quoting. The
            // table names come last, after the two paths.
            helper.start(src.helper,
                         QStringList{QStringLiteral("--max-rows"), QString::number(src.max_rows),
                                     QStringLiteral("--max-bytes"), QString::number(src.max_bytes),
                                     file, copy} +
                             src.tables);
            // Each wait has the full timeout_ms: with 5000 the helper gets up to 5 seconds to
            // start and another 5 to finish.
            const bool finished =
                helper.waitForStarted(src.timeout_ms) && helper.waitForFinished(src.timeout_ms);
            if (!finished) {
                helper.kill();
                // Gives the killed process up to a second to end, so that it no longer holds or
                // writes the files removed below.
                helper.waitForFinished(1000);
            }
            // The exit code means something only after a normal exit, so the exit status is tested
            // before it.
            const bool ok = finished && helper.exitStatus() == QProcess::NormalExit &&
                            helper.exitCode() == 0 && QFileInfo::exists(copy);
            if (!ok) remove_copy(copy);
            return ok;
        }
        case SupplierFormat::Unknown:
            break;
    }
    return false;
}

QString import_cell_text(const QVariant& v) {
    if (v.isNull()) return {};
    const int type = v.userType();
    // Currency's type id is assigned at run time and cannot be a case label, so it is tested ahead
    // of the switch.
    if (type == qMetaTypeId<Currency>()) return currency_text(v.value<Currency>());
    switch (type) {
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            // A time of exactly midnight is taken as a plain date and not shown.
            return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                        : QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        }
        case QMetaType::Double:
            return number_text(v.toDouble());
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QByteArray:
            return {};  // a binary field does not read as text
        default:
            return v.toString();
    }
}

QDate import_cell_date(const QString& cell) {
    // Ten characters cover either date form, so the time that import_cell_text may append is cut
    // off before parsing.
    const QString day = cell.trimmed().left(10);
    const QDate shown = QDate::fromString(day, QStringLiteral("dd/MM/yyyy"));
    return shown.isValid() ? shown : QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
}

GetDataResult get_data(const QString& file, const ImportSource& src) {
    GetDataResult r;
    if (file.isEmpty()) {
        r.outcome =
            Outcome::refuse(text::kInvalidSelectionImport, msg::kProduct, msg::Icon::Critical);
        return r;
    }
    const Outcome nothing =
        Outcome::refuse(text::kNoProductRecords, msg::kProduct, msg::Icon::Critical);
    QDir().mkpath(src.scratch_dir);
    // The name is fixed, so two imports sharing one scratch folder at the same time would
    // overwrite each other's copy.
    const QString copy = QDir(src.scratch_dir).filePath(QStringLiteral("supplier_bill.db"));
    if (!copy_supplier_file(file, copy, src)) {
        // Nothing to clean up here: copy_supplier_file removes its leftovers when it fails.
        r.outcome = nothing;
        return r;
    }
    if (const Read read = read_copy(copy, r.bill); read != Read::Done) {
        // never half a bill: the window stays as it was
        r.bill = SupplierBill{};
        r.outcome = read == Read::OutOfRange
                        ? Outcome::refuse(text::kInvalidData, msg::kProduct, msg::Icon::Critical)
                        : nothing;
    }
    // Runs after read_copy has returned and its database object is gone, for a refused bill as
    // well as a good one.
    remove_copy(copy);
    return r;
}

// "CRO-SIN 5" gives "CRO-SIN", then "CRO". "CRO-SIN" gives only "CRO", since the second try would
// repeat the first. "A-B 10" gives only "A-B", because its dash is the second character. A name
// that starts with a blank gives an empty first try.
NameCut cut_import_name(const QString& name) {
    NameCut c;
    const qsizetype blank = name.indexOf(u' ');
    const qsizetype dash = name.indexOf(u'-');
    c.first = blank >= 0 ? name.left(blank) : dash >= 0 ? name.left(dash) : name;
    if (dash >= 2 && name.left(dash) != c.first) c.second = name.left(dash);
    return c;
}

CopiedLine copy_import_row(const QStringList& row, const QDate& today) {
    // A row shorter than the grid reads as empty cells instead of indexing past its end.
    const auto cell = [&row](int c) { return c < row.size() ? row[c] : QString(); };
    CopiedLine l;
    l.name = cut_import_name(cell(0));
    l.batch = cell(10).left(kBatchLength);
    // The day is dropped, as the box holds month and year only.
    if (const QDate exp = import_cell_date(cell(11)); exp.isValid())
        l.expiry = exp.toString(QStringLiteral("MM/yyyy"));
    l.paid = cell(12);
    l.free = cell(13);
    l.rate = cell(14);
    l.discount = cell(15);
    l.mrp = cell(16);
    // Column 27 is tax_rate in kBillFields; these numbers must follow any change to that table's
    // order.
    l.vat = cell(27);
    l.input_date = today.toString(QStringLiteral("dd/MM/yy"));
    return l;
}

}  // namespace qb::purchases
