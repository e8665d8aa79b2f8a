/*
 * Carries closing balances or racks from last year's file into the current one, matching records
 * through the old_code of the current file. The chosen name is checked first, then the old file's
 * figures are read whole into memory, and only then does one event on the current file match and
 * write them. A problem with the old file is therefore found before the current file is touched.
 */
#include "ledgers/carry.h"

#include <QFileInfo>
#include <map>

#include "core/db/event.h"
#include "ledgers/balances_store.h"
#include "ledgers/balances_text.h"
#include "ledgers/statement.h"

namespace qb::ledgers {

namespace t = text;

namespace {

// Every message of the carry is a plain box under the program's name.
msg::Message plain(const QString& text) {
    return {text, QString(), msg::Buttons::Ok, msg::Icon::None, std::nullopt};
}

// Canonical paths resolve links and relative parts, so the same file reached by another path is
// still recognised. The path is empty for a file that does not exist, hence the first test: two
// missing files must not count as equal.
bool is_current_file(const QFileInfo& old_file, const QString& data_file) {
    const QString a = old_file.canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(data_file).canonicalFilePath();
}

// Only the map for the requested kind is filled; the other stays empty.
struct OldFigures {
    std::map<qint64, Currency> balances;  // by old account code
    std::map<qint64, QString> racks;      // by old product code
};

// Reads what the carry needs of the old file, which is opened read-only and
// once; nullopt when it cannot be read as a company file.
std::optional<OldFigures> read_old_file(CarryKind kind, const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    try {
        auto old = db::Database::open(path, db::OpenMode::SharedReadOnly);
        if (!store::is_company_file(*old)) return std::nullopt;
        OldFigures f;
        // The null date sets no end day, as in journal_effects, so the year's closing figure is
        // wanted and not a balance on some date.
        if (kind == CarryKind::ClosingBalances)
            f.balances = balances_by_code(*old, QDate());
        else
            f.racks = store::racks(*old);
        return f;
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

}  // namespace

Outcome carry_from_old_file(CarryKind kind, const QString& old_file, const QString& data_file) {
    const QFileInfo chosen(old_file);
    // ".qdt" alone is 4 characters and is refused, while "a.qdt" with 5 passes; upper case is
    // accepted too.
    if (old_file.isEmpty() ||
        !chosen.fileName().endsWith(QStringLiteral(".qdt"), Qt::CaseInsensitive) ||
        chosen.fileName().size() <= 4 || is_current_file(chosen, data_file))
        return Outcome::refuse(plain(t::kInvalidFileName));
    const std::optional<OldFigures> old = read_old_file(kind, old_file);
    if (!old) return Outcome::refuse(plain(t::kUnableToContinue));

    const Outcome written = db::write_event(data_file, [&](db::Database& db) {
        if (kind == CarryKind::ClosingBalances) {
            const auto related = store::accounts_with_old_code(db);
            if (related.empty()) return Outcome::refuse(plain(t::kNoRelated));
            std::vector<std::pair<qint64, Currency>> writes;
            // If account 12 has old_code 5 and the old file's account 5 closed at 110, account 12
            // opens at 110. An account whose old code is not found there is skipped and keeps its
            // opening balance.
            for (const auto& [code, old_code] : related) {
                const auto it = old->balances.find(old_code);
                if (it != old->balances.end()) writes.emplace_back(code, it->second);
            }
            store::write_opening_balances(db, writes);
        } else {
            const auto related = store::products_with_old_code(db);
            if (related.empty()) return Outcome::refuse(plain(t::kNoRelatedRacks));
            std::vector<std::pair<qint64, QString>> writes;
            // Matched as the accounts are: a product without a counterpart keeps its rack.
            for (const auto& [mcode, old_code] : related) {
                const auto it = old->racks.find(old_code);
                if (it != old->racks.end()) writes.emplace_back(mcode, it->second);
            }
            store::write_racks(db, writes);
        }
        return Outcome::done();
    });
    if (!written.ok) return written;
    return Outcome::done_saying(plain(t::kRecordsUpdated));
}

}  // namespace qb::ledgers
