#pragma once
// The windows of the excess, not-sold, sales-with-stock, expiry and purchase
// lists and of the stock statements. Each reads its controls into a request,
// asks the logic for the run (or the refusal, or the fill of its scratch
// file) and runs it on its own report control.

#include <QWidget>

#include "core/report/report_control.h"
#include "reports/stock/lot_statements.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace qb::ui {
class DateBox;
}

namespace qb::stock_reports {

// What the windows share: keys seen first (Enter moves on, Esc closes), the
// display options and the run of a plan on the window's report control.
class LotWindow : public QWidget {
  public:
    LotWindow(const QString& name, const QString& caption);
    report::ReportControl& report_control() { return crpt_; }
    virtual void show_report() = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Installs the key handling on every control made so far.
    void keys_first();
    // A key the window handles itself before the common keys; true: taken.
    virtual bool own_key(QObject*, int) { return false; }
    // Three display options in a frame; the first chosen unless `none`.
    void display_frame(const QString& caption, const char* const names[3],
                       const QStringList& captions, bool none = false);
    Display display() const;
    // The list's entry, none when an editable list's text names no entry.
    static ListChoice chosen(const QComboBox* list);
    // Sets the run on the report control (the company file as data file 0,
    // or the scratch file where the run reads one) and runs it.
    void run(const StockRun& run, const QString& scratch = {});
    // Shows a refusal and puts the focus on the field it names.
    void refuse(const Outcome& o);
    virtual QWidget* field(Field) { return nullptr; }

    QVBoxLayout* root_ = nullptr;
    QRadioButton* screen_ = nullptr;
    QRadioButton* preview_ = nullptr;
    QRadioButton* printer_ = nullptr;
    report::ReportControl crpt_;
};

// excess: products holding more than 75 days of sales.
class excess : public LotWindow {
  public:
    excess();
    void show_report() override;

  private:
    QWidget* field(Field) override;
    QComboBox* Combo1_ = nullptr;
};

// prod_not_sold: the lots of products with no sale since a day.
class prod_not_sold : public LotWindow {
  public:
    prod_not_sold();
    void show_report() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* field(Field) override;
    ui::DateBox* tex1_ = nullptr;
    QRadioButton* opt2_ = nullptr;
    QRadioButton* opt3_ = nullptr;
    QRadioButton* opt9_ = nullptr;
    QComboBox* Combo1_ = nullptr;  // suppliers
    QComboBox* Combo2_ = nullptr;  // manufacturers
};

// prd_sal_stk: the period's sales by product and kind of bill, with stock now.
class prd_sal_stk : public LotWindow {
  public:
    prd_sal_stk();
    void show_report() override;
    void maker_entered();  // Enter in Combo1

  private:
    bool own_key(QObject* watched, int key) override;
    QWidget* field(Field) override;
    QComboBox* Combo1_ = nullptr;  // manufacturers
    QComboBox* Combo2_ = nullptr;  // products
    ui::DateBox* tex_ = nullptr;
    ui::DateBox* tex1_ = nullptr;
};

// exp_rpt (by supplier) and exp_man_rpt (by manufacturer).
class exp_rpt : public LotWindow {
  public:
    explicit exp_rpt(bool by_maker);
    void show_report() override;

  private:
    QWidget* field(Field) override;
    bool by_maker_;
    QComboBox* Combo1_ = nullptr;
    QRadioButton* Option5_ = nullptr;  // equal to
    QRadioButton* Option4_ = nullptr;  // less than
    QRadioButton* Option3_ = nullptr;  // greater than
    ui::DateBox* tex1_ = nullptr;
};

// pur: the lots of supplier bills dated in a period.
class pur : public LotWindow {
  public:
    pur();
    void show_report() override;

  private:
    QWidget* field(Field) override;
    ui::DateBox* meb1_ = nullptr;
    ui::DateBox* meb2_ = nullptr;
    QComboBox* Combo1_ = nullptr;
};

// Stk_bank: the stock valued for the bank.
class Stk_bank : public LotWindow {
  public:
    Stk_bank();
    void show_report() override;

  private:
    QLineEdit* Text1_ = nullptr;
};

// stk_VAT: five statements, one per button.
class stk_VAT : public LotWindow {
  public:
    stk_VAT();
    void show_report() override {}
    void show_statement(VatStatement s);
};

// stkop: the opening stock, with or without what was sold since.
class stkop : public LotWindow {
  public:
    stkop();
    void show_report() override;

  private:
    QWidget* field(Field) override;
    QComboBox* Combo1_ = nullptr;
    QRadioButton* Option2_ = nullptr;  // with the sold quantity
};

}  // namespace qb::stock_reports
