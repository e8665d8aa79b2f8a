#pragma once
// The criteria windows of the journal registers (sal_list, pur_reg,
// sal_tax_list, pur_tax_reg, sal_rtn_list) and of the delivery-note listing
// (del_lis). They share the period boxes, the account list ("   ALL  " first,
// every account as name and city in capitals, its code as the item's data),
// the display modes, the keys (Enter moves on, Esc closes) and Show.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "core/report/report_control.h"
#include "reports/sales/delivery_notes.h"
#include "reports/sales/registers.h"
#include "ui/window_kit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace qb::ui {
class DateBox;
}

namespace qb::sales_reports {

// The open window of each name: a second opening brings it to the front
// instead of making another.
template <typename W>
W* reopen(const QString& name, QWidget* main, const std::function<W*()>& make,
          bool maximised = false) {
    static std::map<QString, QPointer<W>> open;
    QPointer<W>& w = open[name];
    if (w && !w->closing()) {
        ui::bring_to_front(w);
        return w;
    }
    w = make();
    ui::show_in_main(w, main, maximised);
    return w;
}

// What the six windows have in common.
class RegisterCriteria : public QWidget {
    Q_OBJECT
  public:
    // The control of the window (tests read what a run left in it).
    report::ReportControl& report_control() { return crpt_; }

  protected:
    RegisterCriteria(const QString& name, const QString& caption, QWidget* parent);
    // The period boxes, "From" and "To".
    void build_dates(QVBoxLayout* lay);
    // The account list with its "Select ( &5 )" button, or a label whose
    // access key moves the focus to it.
    void build_accounts(QVBoxLayout* lay, bool select_label);
    void build_modes(QVBoxLayout* lay, DisplayMode start);
    void build_show(QVBoxLayout* lay);
    // Enter moves on and Esc closes, from every control made so far (build_show
    // calls it).
    void watch_keys();
    // Fills the account list from the company file.
    void load_accounts();
    // The list's chosen entry; text typed into the box is no choice.
    std::optional<AccountChoice> account_choice() const;
    DisplayMode mode() const;
    void focus(Field f);
    // Shows a refusal and puts the focus back.
    void refuse(const RegisterOutcome& o);
    virtual void show_report() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    ui::DateBox* mtext1_ = nullptr;
    ui::DateBox* mtext2_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QRadioButton* Option1_ = nullptr;  // Screen
    QRadioButton* Option2_ = nullptr;  // Print Preview
    QRadioButton* Option3_ = nullptr;  // Printer
    QPushButton* Command1_ = nullptr;  // Show
    report::ReportControl crpt_;

  public:
    bool closing() const { return closing_; }

  private:
    bool closing_ = false;
};

// The five registers, by their kind.
class RegisterWindow : public RegisterCriteria {
    Q_OBJECT
  public:
    explicit RegisterWindow(Register kind, QWidget* parent = nullptr);
    // Opens the window of the kind, or brings the open one to the front.
    static void open(Register kind, QWidget* main);

  protected:
    void show_report() override;

  private:
    Register kind_;
    QRadioButton* Option7_ = nullptr;  // Cash Sales
    QRadioButton* Option8_ = nullptr;  // Credit Sales
    QRadioButton* Option6_ = nullptr;  // Monthly
    QRadioButton* Option5_ = nullptr;  // Partywise
    QCheckBox* chk1_ = nullptr;        // Print on 80 Column
};

// The delivery-note listing.
class del_lis : public RegisterCriteria {
    Q_OBJECT
  public:
    explicit del_lis(QWidget* parent = nullptr);
    static void open(QWidget* main);

  protected:
    void show_report() override;

  private:
    QRadioButton* Option8_ = nullptr;  // Detail
    QRadioButton* Option7_ = nullptr;  // Summary
    QRadioButton* Option4_ = nullptr;  // Not Converted
    QRadioButton* Option6_ = nullptr;  // Both
    QRadioButton* Option5_ = nullptr;  // Converted
};

}  // namespace qb::sales_reports
