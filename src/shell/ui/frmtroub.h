#pragma once
// The repair window, shown when the login cannot open the company data file.

#include <QWidget>

class QPushButton;

namespace qb::shell {

class frmtroub : public QWidget {
    Q_OBJECT
public:
    explicit frmtroub(QWidget* parent = nullptr);
    void rectify();  // Command1

private:
    QPushButton* Command1_;
};

}  // namespace qb::shell
