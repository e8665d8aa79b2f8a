#pragma once
// The main window's ticker lists: batches in stock expiring within a month,
// products whose stock will not last 30 days at their rate of sale, and
// products holding more than 75 days of sales.

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/db/database.h"

namespace qb::shell {

enum class TickerKind { Expiry, Short, Excess };

// The ticker's back colour for a list.
QColor ticker_colour(TickerKind kind);

struct TickerList {
    QStringList lines;
    bool empty_notice = false;  // the only line is the "NO ... FOUND." notice
    bool failed = false;        // the query failed: the ticker stays empty
};

inline const QString kNoExpiryItems = QStringLiteral("NO EXPIRY ITEMS FOUND.");
inline const QString kNoInventoryRecords = QStringLiteral("NO INVENTORY RECORDS FOUND.");

// Each list read from the company file on `today`, under a shared read-only
// open that waits while another station holds the file.
TickerList expiry_list(const QString& data_file, const QDate& today,
                       const db::RetryPolicy& policy = {});
TickerList short_list(const QString& data_file, const QDate& today,
                      const db::RetryPolicy& policy = {});
TickerList excess_list(const QString& data_file, const QDate& today,
                       const db::RetryPolicy& policy = {});
TickerList ticker_list(TickerKind kind, const QString& data_file, const QDate& today,
                       const db::RetryPolicy& policy = {});

// The same list read on a worker thread; `wait_step` runs on the caller's
// thread until it is read (a window lets itself paint there).
TickerList ticker_list_while(TickerKind kind, const QString& data_file, const QDate& today,
                             const std::function<void()>& wait_step);

}  // namespace qb::shell
