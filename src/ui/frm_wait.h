#pragma once
// The wait notice long reports show while they work.

#include <QWidget>

class QLabel;

namespace qb::ui {

class frm_wait : public QWidget {
    Q_OBJECT
public:
    explicit frm_wait(QWidget* owner = nullptr);

protected:
    bool event(QEvent* e) override;

private:
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
};

// Shows the notice (not modal, owned by the given window, centred), paints it
// at once, and unloads it when the scope ends, early exits included.
class WaitNotice {
public:
    explicit WaitNotice(QWidget* owner = nullptr);
    ~WaitNotice();
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;
    frm_wait* window() const { return window_; }

private:
    frm_wait* window_;
};

}  // namespace qb::ui
