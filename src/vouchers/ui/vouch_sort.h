#pragma once
// The sorted voucher list: a type and an account chosen, Enter lists every
// journal row of them in the month lists of the year; Enter or "Open Voucher"
// on a row opens its voucher in the modification window of its type.

#include <QWidget>
#include <array>

#include "vouchers/voucher_sort.h"

class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class QTableWidget;

namespace qb::vouchers {

class vouch_sort : public QWidget {
    Q_OBJECT
  public:
    explicit vouch_sort(QWidget* main, QWidget* parent = nullptr);

    // The month list of a calendar month (1 .. 12).
    QTableWidget* month_list(int month) const { return g1_.at(static_cast<size_t>(month)); }
    const QString& listed_type() const { return listed_type_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void load_accounts();
    void empty_lists();
    void disable_tabs();
    void list();
    void fill(int month);
    void month_chosen(int tab);
    QTableWidget* current_list() const;
    int current_month() const;
    void open_current();
    void sort(bool ascending);
    void focus_list();

    QWidget* main_;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QTabWidget* sstab1_ = nullptr;
    std::array<QTableWidget*, 13> g1_{};  // by calendar month; 0 unused
    QLabel* l_ = nullptr;
    QMenu* nam_ = nullptr;
    MonthLists rows_;
    QString listed_type_;
    int sort_column_ = 0;
};

}  // namespace qb::vouchers
