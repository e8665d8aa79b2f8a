#pragma once
// frmshort_sup: a supplier's short-supplied batches. Modal for every opener.
// A caller that hands over its supplier's name has the list shown at once;
// from the menu the user chooses the supplier.

#include <QDialog>
#include <optional>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace qb::purchases {

class frmshort_sup : public QDialog {
    Q_OBJECT
  public:
    // `supplier`: the caller's supplier text; the list is then shown on entry.
    explicit frmshort_sup(const std::optional<QString>& supplier, QWidget* parent = nullptr);
    // Shows it modal; returns when it is closed.
    static void open_for(QWidget* parent, const std::optional<QString>& supplier);

    // The supplier list of the short-supply windows: called for a supplier
    // (short_sup_mode 1) its Show button is pressed on entry; else the list
    // drops open.
    static void enter_supplier_list(QComboBox* list, QPushButton* show);

    void press_show();       // Command1, "Show ( &1 )"
    void reject() override;  // Esc closes through the closing question

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool may_close();  // the closing question, asked once
    bool approved_ = false;
    QComboBox* Combo1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QTableWidget* G1_ = nullptr;
};

}  // namespace qb::purchases
