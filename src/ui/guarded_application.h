#pragma once
// The application object of the program. An exception that escapes the
// handler of an event (a conversion nobody caught, a fault) would otherwise
// end the program with every window open; here it ends only that event. The
// data file is safe either way: an open event that dies by an exception rolls
// back on the way out, so nothing of it stays.

#include <QApplication>
#include <functional>

namespace qb::ui {

// Runs the delivery of one event. An exception that escapes it is logged and
// reported in a message box, and the answer is false (the event counts as not
// handled); otherwise the delivery's own answer.
bool deliver_guarded(const std::function<bool()>& deliver);

class Application : public QApplication {
  public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qb::ui
