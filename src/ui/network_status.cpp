/*
 * Builds the retry policies that tell the user a file is busy while its open is tried again. Each
 * policy holds a try limit, a pause and two callbacks: on_busy puts up the text and lets the
 * windows paint, on_cleared takes it down or replaces it. The painting policies share one notice
 * label, made on first use; the status-line policy writes to the label it was given.
 */
#include "ui/network_status.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace qb::ui {

namespace {

constexpr int kPauseMs = 20;
// The notice goes this long after the last failed try, whatever ended the wait.
constexpr int kNoticeLingerMs = 250;

// User input stays queued, so no click or key can start another command inside the waiting open.
void let_windows_paint() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

class BusyNotice {
  public:
    void show(const QString& text) {
        if (!label_) {
            label_ = new QLabel;
            label_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
            label_->setObjectName(QStringLiteral("network_busy_notice"));
            label_->setMargin(12);
            label_->setStyleSheet(
                QStringLiteral("background: white; color: black; "
                               "border: 2px solid black; font-weight: bold;"));
            // A child of the label, remade together with it, so the plain pointer is valid
            // whenever label_ is.
            timer_ = new QTimer(label_);
            timer_->setSingleShot(true);
            QObject::connect(timer_, &QTimer::timeout, label_, &QWidget::hide);
        }
        label_->setText(text);
        if (!label_->isVisible()) {
            label_->adjustSize();
            QRect over;
            if (QWidget* w = QApplication::activeWindow())
                over = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
            else if (QScreen* s = QApplication::primaryScreen())
                over = s->availableGeometry();
            QRect r = label_->rect();
            r.moveCenter(over.center());
            label_->move(r.topLeft());
            label_->show();
        }
        // Each busy call restarts the count, so the notice stays while calls come less than 250 ms
        // apart and hides by itself when they stop.
        timer_->start(kNoticeLingerMs);
    }
    void hide() {
        if (label_) label_->hide();
    }

  private:
    QPointer<QLabel> label_;
    QTimer* timer_ = nullptr;
};

BusyNotice& busy_notice() {
    static BusyNotice notice;
    return notice;
}

}  // namespace

db::RetryPolicy painting_retry(int max_tries) {
    db::RetryPolicy p;
    p.max_tries = max_tries;
    p.pause_ms = kPauseMs;
    p.on_busy = [busy = StatusTexts{}.busy](int) {
        busy_notice().show(busy);
        let_windows_paint();
    };
    p.on_cleared = [] { busy_notice().hide(); };
    return p;
}

db::RetryPolicy status_line_retry(QLabel* status, StatusTexts texts, int max_tries) {
    if (!status) return painting_retry(max_tries);
    // The policy may outlive the window, so its callbacks check a guarded pointer.
    QPointer<QLabel> line(status);
    db::RetryPolicy p;
    p.max_tries = max_tries;
    p.pause_ms = kPauseMs;
    p.on_busy = [line, busy = texts.busy](int attempt) {
        if (line && attempt == 1) line->setText(busy);
        let_windows_paint();
    };
    p.on_cleared = [line, cleared = texts.cleared] {
        if (line) line->setText(cleared);
    };
    return p;
}

void install_network_busy_notice() { db::set_default_retry(painting_retry()); }

}  // namespace qb::ui
