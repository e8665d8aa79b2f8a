#pragma once
// The manners the administration windows share for their fields and buttons
// on top of the entry conventions (whole text selected on entry, hint line
// emptied on leaving, a button's hint while it has the focus, Enter presses a
// push button and moves on from a check box).

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace qb::shell {

class FieldManners : public QObject {
  public:
    // Takes in every line edit and button of the window; call after the
    // window's entry conventions are installed.
    FieldManners(QWidget* window, QLabel* hint_line);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* hint_line_;
};

}  // namespace qb::shell
