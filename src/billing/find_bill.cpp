/*
 * Searches a company's .qdt file for saved bills and turns the rows into formatted text for
 * display. The search, the bill view and the product list each open the file through
 * open_searched, query it, and report a failed open or query in the result's outcome. The
 * connection lasts for one call, so showing a found bill means passing the same file and column
 * again. The last functions decide whether and how a found bill goes back to the window that asked
 * for it.
 */
#include "billing/find_bill.h"

#include <QDir>
#include <QFileInfo>

#include "billing/batch_list.h"
#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "core/currency.h"
#include "core/dates.h"
#include "core/text_rules.h"

namespace qb::billing {

namespace t = text;

// The caller's text only selects an enum value and is not passed on itself; INV_NO_CASH and
// inv_no_cash both give CashBillNo.
std::optional<db::Numbered> bill_column_of(const QString& name) {
    static const struct {
        const char* name;
        db::Numbered column;
    } columns[] = {{"inv_no_cash", db::Numbered::CashBillNo},
                   {"inv_no_counter", db::Numbered::CounterBillNo},
                   {"inv_no_credit", db::Numbered::CreditBillNo},
                   {"inv_no_debit", db::Numbered::DebitNoteNo},
                   {"inv_no_kit", db::Numbered::KitBillNo}};
    for (const auto& c : columns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return c.column;
    return std::nullopt;
}

QStringList find_bill_companies(const QString& program_dir) {
    QStringList out;
    const QStringList files =
        QDir(program_dir).entryList({QStringLiteral("*.qdt")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        // The suffix test guarantees that cutting four characters below removes just the
        // extension: Main.QDT becomes Main.
        if (f.toLower() == QStringLiteral("qorb.qdt") ||
            !f.endsWith(QStringLiteral(".qdt"), Qt::CaseInsensitive))
            continue;
        out << f.left(f.size() - 4);
    }
    return out;
}

QString find_bill_file(const QString& program_dir, const QString& company) {
    return QDir(program_dir).filePath(company + QStringLiteral(".qdt"));
}

db::RetryPolicy find_bill_retry(db::RetryPolicy base) {
    // About ten seconds of tries while another station holds the file.
    base.max_tries = 2000;
    // 2000 pauses of 5 ms make 10,000 ms, so changing either number changes the wait. The other
    // settings of base are kept.
    base.pause_ms = 5;
    return base;
}

namespace {

// A typed text matched anywhere in the field, every character literal.
QString contains_pattern(const QString& typed) {
    // Typing 50%_a gives %50\%\_a%. The query has to name the backslash as its ESCAPE character,
    // because SQLite's LIKE has none by default. An empty text gives %%, which matches any text.
    QString p = QStringLiteral("%");
    for (const QChar c : typed) {
        if (c == u'%' || c == u'_' || c == u'\\') p += u'\\';
        p += c;
    }
    return p + u'%';
}

Outcome not_opened() {
    return Outcome::refuse(t::kCompanyFileNotOpened, t::kTitleNotFound, msg::Icon::Critical);
}

// The file to search, opened shared and read-only; nullptr when it cannot be.
std::unique_ptr<db::Database> open_searched(const QString& file, const db::RetryPolicy& retry) {
    // A missing file or a folder is turned away at once, without going through the retries.
    if (!QFileInfo(file).isFile()) return nullptr;
    try {
        return db::open_with_retry(file, db::OpenMode::SharedReadOnly, retry);
    } catch (const db::DbError&) {
        // The error's own text is dropped here; callers see only nullptr and answer with
        // not_opened.
        return nullptr;
    }
}

QString amount_text(const db::Row& r, const QString& column, const QString& mask) {
    return format_mask(r.currency(column), mask);
}

}  // namespace

FindResult find_bills(const QString& file, db::Numbered column, const FindRequest& request,
                      const db::RetryPolicy& retry) {
    FindResult out;
    // Checked before the open, so a missing choice costs no wait on a busy file.
    if (request.by == FindBy::Product && !request.product) {
        out.outcome = Outcome::refuse(t::kSelectProductFromTheList, t::kTitleMissingData,
                                      msg::Icon::Critical, Field::ProductList);
        return out;
    }
    store::BillSearch s;
    s.column = column;
    s.by_address = request.by == FindBy::Address;
    s.pattern = contains_pattern(request.text);
    // Name and Address searches leave the request's dates behind, so values still standing in the
    // date fields cannot narrow them.
    if (request.by == FindBy::Date || request.by == FindBy::Product) {
        s.from = request.from;
        s.to = request.to;
    }
    // Set for Date and not for Name: it goes with the order by customer name that Date results
    // have.
    s.by_name = request.by == FindBy::Date;
    // A product left over from an earlier search is not applied to the other kinds.
    s.product = request.by == FindBy::Product ? request.product : std::nullopt;
    const auto db = open_searched(file, retry);
    if (!db) {
        out.outcome = not_opened();
        return out;
    }
    try {
        const db::Rows found = store::search_bills(*db, s);
        out.rows.reserve(found.size());
        for (const db::Row& r : found)
            out.rows.push_back(
                {r.text(QStringLiteral("fcus")).toUpper(), r.integer(QStringLiteral("fbn")),
                 format_dmy(r.date(QStringLiteral("fdt"))),
                 amount_text(r, QStringLiteral("amt"), QStringLiteral("########0.00")),
                 r.text(QStringLiteral("fdc")).toUpper(), r.text(QStringLiteral("fph"))});
    } catch (const db::DbError& e) {
        // An error can come after some rows were added; clearing them keeps a partial list from
        // passing as the full result.
        out.rows.clear();
        out.outcome = Outcome::read_failed(e.message());
        return out;
    } catch (const CurrencyOverflow&) {
        // An amount too large for Currency fails the whole search in the same way, with no message
        // text to pass on.
        out.rows.clear();
        out.outcome = Outcome::read_failed(QString());
        return out;
    }
    if (out.rows.empty()) {
        out.outcome = Outcome::refuse(t::kNoMatchFound, t::kTitleNotFound, msg::Icon::Warning);
        return out;
    }
    out.outcome = Outcome::done();
    return out;
}

ShownBill show_bill(const QString& file, db::Numbered column, const QString& number,
                    const db::RetryPolicy& retry) {
    ShownBill out;
    const Outcome missing =
        Outcome::refuse(t::kBillNotTraced, t::kTitleRequiredMissingBlank, msg::Icon::Critical);
    // The cell's text is cut to a whole number, and 0 or less is refused before the file is
    // opened.
    const qint64 n = static_cast<qint64>(val(number));
    if (n <= 0) {
        out.outcome = missing;
        return out;
    }
    const auto db = open_searched(file, retry);
    if (!db) {
        out.outcome = not_opened();
        return out;
    }
    db::Rows lines;
    QString user;
    try {
        lines = store::lines_to_show(*db, column, n);
        // The user is taken from the first line and stands for the whole bill. The test is needed
        // because front() on an empty list is undefined.
        if (!lines.empty())
            user = store::user_name(*db, lines.front().integer(QStringLiteral("userid")));
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message());
        return out;
    }
    // A bill gone since the search gets the same answer as an unusable number.
    if (lines.empty()) {
        out.outcome = missing;
        return out;
    }
    const db::Row& first = lines.front();
    // A stored time that does not convert to a date and time is shown in the heading as its raw
    // text.
    const QDateTime time = first.value(QStringLiteral("time")).toDateTime();
    out.heading = QStringLiteral("BILLED TO ") + first.text(QStringLiteral("cuscode")).toUpper() +
                  QStringLiteral("  by  ") + user.toUpper() + QStringLiteral("  On/At :  ") +
                  (time.isValid() ? time.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                  : first.text(QStringLiteral("time")));
    for (const db::Row& l : lines) {
        // A line whose product has gone from the master still shows.
        const QString product = l.is_null(QStringLiteral("prod"))
                                    ? t::product_gone(l.integer(QStringLiteral("medcode")))
                                    : l.text(QStringLiteral("prod")).toUpper();
        out.lines.push_back({product, QString::number(l.real(QStringLiteral("qty"))),
                             amount_text(l, QStringLiteral("rate"), QStringLiteral("#######0.00")),
                             amount_text(l, QStringLiteral("amt"), QStringLiteral("#######0.00")),
                             l.text(QStringLiteral("fbt"))});
    }
    out.outcome = Outcome::done();
    return out;
}

ProductList find_bill_products(const QString& file, const db::RetryPolicy& retry) {
    ProductList out;
    const auto db = open_searched(file, retry);
    if (!db) {
        out.outcome = not_opened();
        return out;
    }
    try {
        for (const db::Row& r : store::all_products(*db))
            out.products.push_back({product_item_text(r.text(QStringLiteral("mname")),
                                                      r.text(QStringLiteral("packing"))),
                                    r.integer(QStringLiteral("mcode"))});
    } catch (const db::DbError& e) {
        // As in find_bills, a failure part way leaves no half-filled list.
        out.products.clear();
        out.outcome = Outcome::read_failed(e.message());
        return out;
    }
    out.outcome = Outcome::done();
    out.outcome.focus = Field::ProductList;
    return out;
}

bool same_file(const QString& searched, const QString& data_file) {
    // Canonical paths resolve links and relative parts, so two spellings of one file compare
    // equal. The path is empty for a file that does not exist, and without the isEmpty test two
    // missing files would count as the same.
    const QString a = QFileInfo(searched).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(data_file).canonicalFilePath();
}

HandOver hand_over_of(db::Numbered column, bool copy) {
    // Modify presses the same button for all bill kinds; only a copy depends on the column.
    if (!copy) return {QStringLiteral("Command12")};
    // The debit note's copy takes only the number.
    if (column == db::Numbered::DebitNoteNo) return {};
    return {QStringLiteral("Command13")};
}

std::optional<qint64> chosen_bill(const QString& current_cell, const QString& bill_no_cell) {
    // The current cell only has to read as non-zero; the number returned comes from the bill
    // number cell. With the current cell on an amount of 250.00 in the row of bill 15, the result
    // is 15.
    if (val(current_cell) == 0) return std::nullopt;
    const qint64 n = static_cast<qint64>(val(bill_no_cell));
    if (n <= 0) return std::nullopt;
    return n;
}

}  // namespace qb::billing
