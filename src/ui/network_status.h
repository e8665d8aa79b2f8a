#pragma once
// The retry of an open as a window shows it: "NETWORK BUSY" on the status line
// while another station holds the file, "NETWORK CLEARED" when the open
// succeeds; the window keeps painting meanwhile.

#include <QString>

#include "core/db/database.h"

class QLabel;

namespace qb::ui {

struct StatusTexts {
    QString busy = QStringLiteral("NETWORK BUSY");
    QString cleared = QStringLiteral("NETWORK CLEARED");
};
// The bill and debit-note windows' wording.
inline StatusTexts bill_window_status_texts() {
    return {QStringLiteral("Network busy"), QStringLiteral("Cleared network")};
}

db::RetryPolicy status_line_retry(QLabel* status, StatusTexts texts = {}, int max_tries = 0);

}  // namespace qb::ui
