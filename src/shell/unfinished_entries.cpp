#include "shell/unfinished_entries.h"

#include "core/messages.h"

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
            const char* sql;
            bool stock;
            QString (*kind)(qint64);
        };
        const Part parts[] = {
            {"SELECT e.srno, e.op, u.\"user\" AS user_name FROM "
             "(SELECT DISTINCT srno, userid, op FROM bills WHERE srno > 0) e "
             "LEFT JOIN users u ON u.userid = e.userid ORDER BY e.userid, e.srno, e.op",
             false, &bill_kind},
            {"SELECT e.srno, e.op, u.\"user\" AS user_name FROM "
             "(SELECT DISTINCT srno, usercode, op FROM inventory WHERE srno > 0) e "
             "LEFT JOIN users u ON u.userid = e.usercode ORDER BY e.usercode, e.srno, e.op",
             true, &stock_kind},
        };
        for (const Part& p : parts) {
            int serial = 0;
            for (const db::Row& r : db->query(QString::fromLatin1(p.sql))) {
                UnfinishedEntry e;
                e.serial = ++serial;
                e.user_name = r.is_null(QStringLiteral("user_name"))
                                  ? QString()
                                  : r.text(QStringLiteral("user_name"));
                e.kind = p.kind(r.integer(QStringLiteral("op")));
                e.srno = r.integer(QStringLiteral("srno"));
                e.stock = p.stock;
                out.rows.push_back(std::move(e));
            }
        }
        db->close();
    } catch (const db::DbError& e) {
        out.failed = true;
        out.message = e.message();
        out.title = msg::title(QStringLiteral("REGRET"));
    }
    return out;
}

}  // namespace qb::shell
