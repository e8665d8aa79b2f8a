#pragma once
// The retry of an open as a window shows it: "NETWORK BUSY" while another
// station holds the file, "NETWORK CLEARED" on a status line when the open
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

// The one painting retry: while the open waits, a "NETWORK BUSY" notice stands
// over the active window and the windows keep painting; it goes when the
// open succeeds or stops being tried.
db::RetryPolicy painting_retry(int max_tries = 0);

// The same wait told on a window's own status line; without one (null) it is
// the notice of painting_retry().
db::RetryPolicy status_line_retry(QLabel* status, StatusTexts texts = {}, int max_tries = 0);

// Makes painting_retry() the retry of every open whose caller passes none.
// The program calls it once at start.
void install_network_busy_notice();

}  // namespace qb::ui
