#pragma once
// The main window: one multiple-document window that holds every other window.

#include <QMainWindow>

class QMdiArea;

namespace qb::shell {

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    QMdiArea* area() const { return area_; }

private:
    QMdiArea* area_;
};

}  // namespace qb::shell
