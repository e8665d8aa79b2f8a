#include "ui/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "core/messages.h"
#include "ui/window_title.h"

namespace qb::ui {

namespace {

QMessageBox::StandardButton standard(msg::Answer a) {
    switch (a) {
        case msg::Answer::Ok: return QMessageBox::Ok;
        case msg::Answer::Cancel: return QMessageBox::Cancel;
        case msg::Answer::Yes: return QMessageBox::Yes;
        case msg::Answer::No: return QMessageBox::No;
        case msg::Answer::Retry: return QMessageBox::Retry;
        case msg::Answer::Abort: return QMessageBox::Abort;
        case msg::Answer::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

msg::Answer answer_of(int button) {
    switch (button) {
        case QMessageBox::Cancel: return msg::Answer::Cancel;
        case QMessageBox::Yes: return msg::Answer::Yes;
        case QMessageBox::No: return msg::Answer::No;
        case QMessageBox::Retry: return msg::Answer::Retry;
        case QMessageBox::Abort: return msg::Answer::Abort;
        case QMessageBox::Ignore: return msg::Answer::Ignore;
        default: return msg::Answer::Ok;
    }
}

QMessageBox::StandardButtons buttons_of(msg::Buttons b) {
    switch (b) {
        case msg::Buttons::Ok: return QMessageBox::Ok;
        case msg::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case msg::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case msg::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case msg::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        case msg::Buttons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon icon_of(msg::Icon i) {
    switch (i) {
        case msg::Icon::None: return QMessageBox::NoIcon;
        case msg::Icon::Information: return QMessageBox::Information;
        case msg::Icon::Warning: return QMessageBox::Warning;
        case msg::Icon::Critical: return QMessageBox::Critical;
        case msg::Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Gives a field the focus as the window coming back does, its document frame
// first made the active one.
void give_focus(QWidget* field) {
    for (QWidget* p = field->parentWidget(); p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
            if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
                sub->mdiArea()->setActiveSubWindow(sub);
            break;
        }
    if (QApplication::focusWidget() != field) field->setFocus(Qt::ActiveWindowFocusReason);
}

// The window comes back after the box once the event loop runs: whatever its
// windows do on that activation, the focus ends where the window had it when
// it was left (where the box was raised, or where the caller has put it since).
class FocusOnReturn : public QObject {
  public:
    explicit FocusOnReturn(QWidget* window) : QObject(window) { window->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* window = static_cast<QWidget*>(watched);
        if (e->type() == QEvent::WindowActivate) {
            field_ = window->focusWidget();  // before the windows inside see it
        } else if (e->type() == QEvent::ActivationChange && window->isActiveWindow()) {
            // after they have: last in line
            QTimer::singleShot(0, window, [field = field_] {
                if (field && field->isVisible() && field->isEnabled()) give_focus(field);
            });
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

  private:
    QPointer<QWidget> field_;
};

// Where the user was when a box opened. A modal box hands the activation back
// when it closes, and the main window's document area may then bring another
// of its windows to the front; the user goes on where he was, so the window
// (its document frame) and the field that had the focus get it back as soon
// as the box closes. That happens before the caller sees the answer: a caller
// that moves the focus while handling it still has the last word.
class FocusReturn {
  public:
    FocusReturn() : field_(QApplication::focusWidget()) {}
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    ~FocusReturn() {
        // a field that went away or can no longer take the focus is left alone
        if (!field_ || !field_->isVisible() || !field_->isEnabled()) return;
        give_focus(field_);
        QWidget* window = field_->window();
        if (!window->isActiveWindow()) {
            new FocusOnReturn(window);
            window->activateWindow();
        }
    }

  private:
    QPointer<QWidget> field_;
};

msg::Answer present(const msg::Message& m) {
    const FocusReturn back;
    const std::unique_ptr<QMessageBox> box(make_message_box(m, QApplication::activeWindow()));
    return answer_of(box->exec());
}

}  // namespace

QMessageBox* make_message_box(const msg::Message& m, QWidget* parent) {
    auto* box = new QMessageBox(icon_of(m.icon), m.title.isEmpty() ? msg::kProduct : m.title,
                                m.text, buttons_of(m.buttons), parent);
    box->setDefaultButton(standard(msg::default_of(m)));
    // A short text would leave the box too narrow for its title: the box
    // sizes itself by its layout, so the room goes into the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(title_width(box->windowTitle()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

namespace {

std::optional<QString> present_input(const msg::InputRequest& r) {
    const FocusReturn back;
    bool ok = false;
    const QString text = QInputDialog::getText(
        QApplication::activeWindow(), r.title.isEmpty() ? msg::kProduct : r.title, r.prompt,
        r.password ? QLineEdit::Password : QLineEdit::Normal, r.default_text, &ok);
    if (!ok) return std::nullopt;
    return text;
}

}  // namespace

void install_message_presenters() {
    msg::set_presenter(present);
    msg::set_input_presenter(present_input);
}

}  // namespace qb::ui
