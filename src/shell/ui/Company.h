#pragma once
// The company chooser: lists the company data files of the program directory,
// or makes a new one from the template, then opens the login.

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qb::shell {

class Company : public QWidget {
    Q_OBJECT
  public:
    explicit Company(QWidget* parent = nullptr);
    bool company_taken() const { return company_taken_; }
    // Closes the chooser after a successful login without ending the program.
    void unload_after_login();

    void select();      // but1
    void create_new();  // but2

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void fill_list();
    // The list and Select when there is a company to choose; Create New always.
    void enable_choices();
    QListWidget* Combo1_;
    QLineEdit* Text1_;
    QPushButton* but1_;
    QPushButton* but2_;
    QLabel* Label1_;
    bool company_taken_ = false;
};

}  // namespace qb::shell
