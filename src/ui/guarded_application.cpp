/*
 * Sends each event delivery through one try block: Application::notify hands it over as a lambda,
 * and deliver_guarded turns an escaping exception into a log line, a message box and the answer
 * false.
 */
#include "ui/guarded_application.h"

#include <QDebug>
#include <exception>

#include "core/messages.h"

namespace qb::ui {

namespace {

const QString kStepFailed =
    QStringLiteral("THE LAST STEP FAILED AND NOTHING OF IT WAS SAVED. PLEASE RETRY.");

bool report(const char* what) {
    qCritical("Quorbel: an event ended by an exception: %s", what);
    // A box shown while this one is being reported waits for it.
    static bool reporting = false;
    // While the box is open, further events are delivered through notify; an exception in one of
    // them is logged but opens no second box.
    if (reporting) return false;
    reporting = true;
    msg::show(kStepFailed, msg::title(QStringLiteral("UNEXPECTED ERROR")), msg::Buttons::Ok,
              msg::Icon::Critical);
    reporting = false;
    return false;
}

}  // namespace

bool deliver_guarded(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const std::exception& e) {
        return report(e.what());
    } catch (...) {
        return report("an exception of an unknown type");
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    return deliver_guarded([&] { return QApplication::notify(receiver, event); });
}

}  // namespace qb::ui
