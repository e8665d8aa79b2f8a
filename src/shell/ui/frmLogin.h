#pragma once
// The login window.

#include <QWidget>

#include "shell/login.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qb::shell {

class MDIForm1;

class frmLogin : public QWidget {
    Q_OBJECT
  public:
    explicit frmLogin(QWidget* parent = nullptr);
    bool open_failed() const { return open_failed_; }
    void ok();  // cmdOK
    // The main window the login opened (null until then).
    MDIForm1* main_window() const { return main_; }

  signals:
    // Emitted once the main window is up, before this window closes: the
    // chooser that opened the login closes then.
    void logged_in();
    // Emitted when a login has completed or ended (for tests and the start-up).
    void finished();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;

  private:
    void finish(const CheckedUser& user);
    // Shows a refusal's box and goes where it sends the window.
    void refused(const LoginOutcome& o);
    // Shows the repair window and closes this one (once).
    void hand_over_to_repair();
    QListWidget* List1_;
    QLineEdit* txtPassword_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QLabel* Label1_;
    MDIForm1* main_ = nullptr;
    bool open_failed_ = false;
    bool handed_over_ = false;
};

// Shows the login window (not modal); the chooser stays open behind it.
frmLogin* show_login();

}  // namespace qb::shell
