#pragma once
// The statement window Breports: the balance sheet or the profit-and-loss
// account (its caption, which the main menu sets, says which) as on a date,
// with Explore and Hide on a group's accounts and the print of what it shows.

#include <QWidget>

#include "core/report/report_control.h"
#include "ledgers/statement.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace qb::ui {
class DateBox;
}

namespace qb::ledgers {

class Breports : public QWidget {
    Q_OBJECT
  public:
    explicit Breports(QWidget* parent = nullptr);

    void show_statement();  // Command1
    void explore_group();   // Command3
    void hide_group();      // Command4
    void print();           // Command2
    int clicked_grid() const { return clicked_grid_; }
    report::ReportControl& report_control() { return crpt_; }

    static void open(QWidget* main);

  private:
    StatementKind kind() const;
    void show_grid(QTableWidget* view, const Grid& rows);
    void show_summary();
    // The grid Explore and Hide work on, and its rows.
    QTableWidget* chosen_view() const;
    Grid& chosen_rows();

    ui::DateBox* tex_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QTableWidget* Grid1_ = nullptr;
    QTableWidget* Grid2_ = nullptr;
    QTableWidget* Grid3_ = nullptr;
    int clicked_grid_ = 0;
    std::optional<StatementRun> run_;
    Grid upper_;
    Grid lower_;
    report::ReportControl crpt_;
};

}  // namespace qb::ledgers
