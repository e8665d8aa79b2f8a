#pragma once
// The windows of the sales analyses (saldocwise, salmanfwise, salempwise,
// saltypewise: one class by its kind), the revenue details (revenue), the
// batch-wise sales (batch_sales) and the cash sales against credit notes
// (sal_cr). Each sees every key first: Enter moves on, Esc closes.

#include <optional>

#include "reports/sales/analyses.h"
#include "reports/sales/ui/register_criteria.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace qb::sales_reports {

class SalesAnalysis : public RegisterCriteria {
    Q_OBJECT
  public:
    explicit SalesAnalysis(Analysis kind, QWidget* parent = nullptr);
    static void open(Analysis kind, QWidget* main);

  protected:
    void show_report() override;

  private:
    void load_lists();
    void focus_on(AnalysisField f);
    Analysis kind_;
    ui::DateBox* tex_ = nullptr;
    ui::DateBox* tex1_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QComboBox* Combo2_ = nullptr;
    QComboBox* Combo3_ = nullptr;
    QRadioButton* formats_[4] = {};  // Option1 .. Option4
    QRadioButton* Option5_ = nullptr;
    QRadioButton* Option6_ = nullptr;
    QRadioButton* Option7_ = nullptr;
};

class revenue : public RegisterCriteria {
    Q_OBJECT
  public:
    explicit revenue(QWidget* parent = nullptr);
    static void open(QWidget* main);

  protected:
    void show_report() override;

  private:
    ui::DateBox* tex_ = nullptr;
    ui::DateBox* tex1_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QRadioButton* Option1_ = nullptr;  // Daywise Report
    QRadioButton* Option3_ = nullptr;  // Manufacturerwise
    QRadioButton* Option5_ = nullptr;
    QRadioButton* Option6_ = nullptr;
    QRadioButton* Option7_ = nullptr;
};

class batch_sales : public RegisterCriteria {
    Q_OBJECT
  public:
    explicit batch_sales(QWidget* parent = nullptr);
    static void open(QWidget* main);

  protected:
    void show_report() override;

  private:
    void get_batches();
    QComboBox* Combo1_ = nullptr;  // products
    QComboBox* Combo2_ = nullptr;  // batches
};

class sal_cr : public RegisterCriteria {
    Q_OBJECT
  public:
    explicit sal_cr(QWidget* parent = nullptr);
    static void open(QWidget* main);

  protected:
    void show_report() override;

  private:
    ui::DateBox* meb1_ = nullptr;
    ui::DateBox* meb2_ = nullptr;
    QTableWidget* g1_ = nullptr;
};

}  // namespace qb::sales_reports
