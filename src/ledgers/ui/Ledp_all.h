#pragma once
// The ledger prints of many accounts: Ledp_all (every account outside the
// cash and bank groups, less an exclude list) and ledp_grp (the accounts of
// one group). Show writes their ledgers one after another, unless the last
// fill is to be printed again, and runs the index and the ledgers.

#include <QWidget>

#include "core/report/report_control.h"
#include "ledgers/ledger_print.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

namespace qb::ui {
class DateBox;
}

namespace qb::ledgers {

class LedgerManyPrint : public QWidget {
    Q_OBJECT
  public:
    void show_report();  // Command1
    virtual ManyPrintRequest request() const;
    report::ReportControl& report_control() { return crpt_; }

  protected:
    LedgerManyPrint(const QString& name, const QString& caption, const QString& heading,
                    QWidget* parent);
    // The period, start page, tick, formats and Show, under the list rows.
    void finish(const QDate& year_start);

    QVBoxLayout* lay_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    ui::DateBox* tex1_ = nullptr;
    ui::DateBox* tex2_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    report::ReportControl crpt_;
};

class Ledp_all : public LedgerManyPrint {
    Q_OBJECT
  public:
    explicit Ledp_all(QWidget* parent = nullptr);
    ManyPrintRequest request() const override;
    // Del in Combo1; Del or a double-click in List1.
    void exclude_chosen();
    void include(int row);

    static void open(QWidget* main);

  private:
    void show_address();
    QListWidget* List1_ = nullptr;
    QListWidget* List2_ = nullptr;
    std::vector<PrintAccount> accounts_;  // in name order
};

class ledp_grp : public LedgerManyPrint {
    Q_OBJECT
  public:
    explicit ledp_grp(QWidget* parent = nullptr);
    ManyPrintRequest request() const override;

    static void open(QWidget* main);
};

}  // namespace qb::ledgers
