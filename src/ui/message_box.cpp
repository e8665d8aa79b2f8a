#include "ui/message_box.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "core/messages.h"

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

msg::Answer present(const msg::Message& m) {
    QMessageBox box(icon_of(m.icon), m.title.isEmpty() ? msg::kProduct : m.title, m.text,
                    buttons_of(m.buttons), QApplication::activeWindow());
    box.setDefaultButton(standard(msg::default_of(m)));
    return answer_of(box.exec());
}

std::optional<QString> present_input(const msg::InputRequest& r) {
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
