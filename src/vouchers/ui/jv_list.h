#pragma once
// The voucher listing window: journal vouchers, credit notes or debit notes
// over a range of days, for every account or one.

#include <QWidget>

#include "core/report/report_control.h"
#include "vouchers/voucher_listing.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace qb::ui {
class DateBox;
}

namespace qb::vouchers {

class jv_list : public QWidget {
    Q_OBJECT
  public:
    explicit jv_list(QWidget* parent = nullptr);
    const report::ReportControl& report() const { return crystal_report1_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void load_accounts();
    void show_listing();

    report::ReportControl crystal_report1_;
    QComboBox* combo1_ = nullptr;
    QRadioButton* option3_ = nullptr;  // Journal Vouchers
    QRadioButton* option4_ = nullptr;  // Credit Notes
    QRadioButton* option5_ = nullptr;  // Debit Notes
    ui::DateBox* tex1_ = nullptr;
    ui::DateBox* tex2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

}  // namespace qb::vouchers
