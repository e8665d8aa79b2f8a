#pragma once
// The window vat_ready ("PREPARE FOR VAT"): the current company file made
// ready for VAT from an old edition's data file.

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace qb::vat {

class vat_ready : public QWidget {
    Q_OBJECT
  public:
    explicit vat_ready(QWidget* parent = nullptr);
    void make_file();  // Command1
    // The menu item: asks the access code and opens the window when it matches.
    static void open(QWidget* main);

  private:
    QLineEdit* Text1_ = nullptr;
    QCheckBox* c1_ = nullptr;
    QCheckBox* C3_ = nullptr;
    QCheckBox* Check1_ = nullptr;
};

}  // namespace qb::vat
