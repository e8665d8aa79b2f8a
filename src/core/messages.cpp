/*
 * Routes each message or input request to the active Script if there is one, else to the installed
 * presenter, else to a fixed fallback. The presenters and the current script are process-wide
 * function-local statics, built on first use, so installing one works even during static
 * initialisation.
 */
#include "core/messages.h"

namespace qb::msg {

namespace {
Presenter& presenter() {
    static Presenter p;
    return p;
}
InputPresenter& input_presenter() {
    static InputPresenter p;
    return p;
}
// Returns a reference to the pointer itself, so that Script can replace and restore it.
Script*& current_script() {
    static Script* s = nullptr;
    return s;
}
}  // namespace

QString title(const QString& kind) { return QStringLiteral("Quorbel : ") + kind; }

Answer default_of(const Message& m) {
    // An explicit default wins over the button set and is not checked against it.
    if (m.default_answer) return *m.default_answer;
    switch (m.buttons) {
        case Buttons::Ok:
        case Buttons::OkCancel:
            return Answer::Ok;
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::Yes;
        case Buttons::RetryCancel:
            return Answer::Retry;
        case Buttons::AbortRetryIgnore:
            return Answer::Abort;
    }
    return Answer::Ok;
}

Answer show(const Message& m) {
    if (Script* s = current_script()) {
        // Recorded before an answer is picked, so boxes that fall back on their default appear in
        // shown() too.
        s->shown_.push_back(m);
        if (s->answers_.empty()) return default_of(m);
        const Answer a = s->answers_.front();
        s->answers_.pop_front();
        return a;
    }
    if (presenter()) return presenter()(m);
    return default_of(m);
}

Answer show(const QString& text, const QString& t, Buttons buttons, Icon icon,
            std::optional<Answer> default_answer) {
    return show(Message{text, t, buttons, icon, default_answer});
}

bool ask_yes(const QString& text, const QString& t, Answer default_answer, Icon icon) {
    // Any answer other than Yes counts as no.
    return show(Message{text, t, Buttons::YesNo, icon, default_answer}) == Answer::Yes;
}

std::optional<QString> input(const InputRequest& r) {
    if (Script* s = current_script()) {
        s->asked_.push_back(r);
        // With no scripted text left, the input box counts as cancelled; the request's
        // default_text is not used.
        if (s->inputs_.empty()) return std::nullopt;
        std::optional<QString> a = std::move(s->inputs_.front());
        s->inputs_.pop_front();
        return a;
    }
    if (input_presenter()) return input_presenter()(r);
    return std::nullopt;
}

void set_presenter(Presenter p) { presenter() = std::move(p); }
void set_input_presenter(InputPresenter p) { input_presenter() = std::move(p); }

// Scripts nest: an inner one takes over all boxes and its destructor hands them back to the outer
// one. They must therefore end in reverse order of creation.
Script::Script() : previous_(current_script()) { current_script() = this; }
Script::~Script() { current_script() = previous_; }

Script& Script::answer(Answer a) {
    answers_.push_back(a);
    return *this;
}

Script& Script::type(std::optional<QString> text) {
    inputs_.push_back(std::move(text));
    return *this;
}

Message Script::last() const { return shown_.empty() ? Message{} : shown_.back(); }

// Empties the queues and the records, but the script stays in charge of the boxes.
void Script::clear() {
    answers_.clear();
    inputs_.clear();
    shown_.clear();
    asked_.clear();
}

}  // namespace qb::msg
