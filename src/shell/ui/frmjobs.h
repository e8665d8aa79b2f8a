#pragma once
// List of Unregistered Entries: who left which bill or stock document unfinished.

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace qb::shell {

class frmjobs : public QWidget {
    Q_OBJECT
  public:
    explicit frmjobs(QWidget* parent = nullptr);
    void show_entries();  // Command1

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void sort_and_merge(int column);
    QTableWidget* g1_;
    QPushButton* Command1_;
};

}  // namespace qb::shell
