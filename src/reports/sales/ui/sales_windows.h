#pragma once
// The windows of the sales of a period: Sales Reports (salesreports and its
// Reference twin salesreports1), Sales - Billwise (sales_bilwise,
// sales_bilwise1) and Sales Register - VAT (vat_sal, vat_sal1). Each pair is
// one class; the twin never applies the accounted-stock filter and takes the
// Reference back colour. Keys: Enter moves on, Esc closes.

#include <QWidget>

#include "core/report/report_control.h"
#include "reports/sales/sales_of_period.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qb::ui {
class DateBox;
}

namespace qb::sales_reports {

// What the three windows share: the name, caption and colour, the keys, the
// report control and closing.
class SalesCriteria : public QWidget {
    Q_OBJECT
  public:
    report::ReportControl& report_control() { return crpt_; }
    bool closing() const { return closing_; }
    bool twin() const { return twin_; }

  protected:
    SalesCriteria(const QString& name, const QString& caption, const QColor& back, bool twin,
                  QWidget* parent);
    // The window sees every key first (call when the controls are built).
    void take_keys();
    // The display mode of three options.
    static DisplayMode mode_of(const QRadioButton* screen, const QRadioButton* printer);
    void closeEvent(QCloseEvent* event) override;

    report::ReportControl crpt_;
    bool twin_ = false;

  private:
    bool closing_ = false;
};

class SalesReportsWindow : public SalesCriteria {
    Q_OBJECT
  public:
    explicit SalesReportsWindow(bool twin, QWidget* parent = nullptr);
    static void open(bool twin, QWidget* main);
    // One run button's report.
    void run_kind(SalesKind kind);

  private:
    void load();
    void pick();
    void focus(SalesField f);

    ui::DateBox* tex_ = nullptr;
    ui::DateBox* tex1_ = nullptr;
    QPushButton* Command2_ = nullptr;  // Cash Sales
    QPushButton* Command1_ = nullptr;  // Credit Sales
    QPushButton* Command3_ = nullptr;  // Counter Sales
    QPushButton* Command6_ = nullptr;  // Debit Note
    QRadioButton* Option4_ = nullptr;  // Detailed
    QRadioButton* Option5_ = nullptr;  // Summary Billwise
    QRadioButton* Option6_ = nullptr;  // Summary Daywise
    QRadioButton* Option7_ = nullptr;  // Screen
    QRadioButton* Option8_ = nullptr;  // Print Preview
    QRadioButton* Option9_ = nullptr;  // Printer
    QCheckBox* C2_ = nullptr;          // Draft Print
    QCheckBox* Check1_ = nullptr;      // Enable Options
    QGroupBox* Frame1_ = nullptr;
    QRadioButton* Option1_ = nullptr;  // Medicine
    QRadioButton* Option2_ = nullptr;  // Doctor
    QRadioButton* Option3_ = nullptr;  // Patient
    QComboBox* Combo2_ = nullptr;      // products
    QComboBox* Combo3_ = nullptr;      // doctors
    QComboBox* Combo1_ = nullptr;      // patients
    QPushButton* Command4_ = nullptr;  // Pick
};

class BilwiseWindow : public SalesCriteria {
    Q_OBJECT
  public:
    explicit BilwiseWindow(bool twin, QWidget* parent = nullptr);
    static void open(bool twin, QWidget* main);
    void show_report();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QRadioButton* Option4_ = nullptr;  // Cash Sales
    QRadioButton* Option5_ = nullptr;  // Credit Sales
    QRadioButton* Option1_ = nullptr;  // Billwise
    QRadioButton* Option2_ = nullptr;  // Daywise
    QRadioButton* Option3_ = nullptr;  // Summary
    QRadioButton* Option7_ = nullptr;  // Screen
    QRadioButton* Option8_ = nullptr;  // Print Preview
    QRadioButton* Option9_ = nullptr;  // Printer
    QPushButton* Command2_ = nullptr;  // Show
};

class VatSalesWindow : public SalesCriteria {
    Q_OBJECT
  public:
    explicit VatSalesWindow(bool twin, QWidget* parent = nullptr);
    static void open(bool twin, QWidget* main);
    void show_report();

  private:
    ui::DateBox* tex1_ = nullptr;
    ui::DateBox* tex2_ = nullptr;
    QRadioButton* Option1_ = nullptr;  // Billwise
    QRadioButton* Option2_ = nullptr;  // Summary Daywise
    QRadioButton* Optscr_ = nullptr;
    QRadioButton* Optprv_ = nullptr;
    QRadioButton* Optprn_ = nullptr;
    QPushButton* Command1_ = nullptr;  // Show
};

}  // namespace qb::sales_reports
