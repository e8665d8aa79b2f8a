#pragma once
// What the administration windows share: how they are shown from the main
// window, how they close, and the manners of their fields and buttons on top
// of the entry conventions (whole text selected on entry, hint line emptied on
// leaving, a button's hint while it has the focus, Enter presses a push
// button and moves on from a check box).

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace qb::shell {

// An MDI child of the main window when there is one, else a window of its own.
void present_window(QWidget* window, QWidget* main);
// Closes the window, or the MDI frame that holds it.
void close_window_frame(QWidget* window);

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
