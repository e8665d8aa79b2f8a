/*
 * Gathers unfinished bills and stock documents into one list and turns their op numbers into
 * readable kinds. A small table pairs each store reader with its kind function and stock flag, so
 * one loop serves both parts within a single open of the file.
 */
#include "shell/unfinished_entries.h"

#include "core/messages.h"
#include "shell/admin_text.h"
#include "shell/unfinished_store.h"

namespace qb::shell {

QString bill_kind(qint64 op) {
    switch (op) {
        case 1:
            return QStringLiteral("Cash Bill");
        case 2:
            return QStringLiteral("Counter Sales");
        case 3:
            return QStringLiteral("Credit Sales");
        case 4:
            return QStringLiteral("Debit Note");
        case 5:
            return QStringLiteral("Kit Bill");
        default:
            return QString();
    }
}

// Everything above 3 is a delivery note, so 4 and 9 give the same text, while 2 and negative
// values give an empty one.
QString stock_kind(qint64 op) {
    switch (op) {
        case 0:
            return QStringLiteral("Purchase");
        case 1:
            return QStringLiteral("Opening Stock");
        case 3:
            return QStringLiteral("Credit Note");
        default:
            return op > 3 ? QStringLiteral("Delivery Note") : QString();
    }
}

UnfinishedEntries list_unfinished_entries(const QString& data_file, const db::RetryPolicy& policy) {
    UnfinishedEntries out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        struct Part {
            std::vector<store::OpenEntry> (*read)(db::Database&);
            bool stock;
            QString (*kind)(qint64);
        };
        const Part parts[] = {{&store::open_bills, false, &bill_kind},
                              {&store::open_stock_documents, true, &stock_kind}};
        for (const Part& p : parts) {
            // Starts again for each part: three bills and two stock documents are numbered 1, 2,
            // 3, 1, 2.
            int serial = 0;
            for (const store::OpenEntry& r : p.read(*db))
                out.rows.push_back({++serial, r.user_name, p.kind(r.op), r.srno, p.stock});
        }
        db->close();
    } catch (const db::DbError& e) {
        // Rows read before the error stay in the result, so the caller has to look at the outcome
        // first.
        out.outcome =
            Outcome::refuse(e.message(), msg::title(QStringLiteral("REGRET")), msg::Icon::Critical);
        return out;
    }
    if (out.rows.empty())
        out.outcome = Outcome::refuse(admin_text::kNoUnfinished, admin_text::kDataNotFoundTitle);
    return out;
}

}  // namespace qb::shell
