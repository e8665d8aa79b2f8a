#pragma once
// The one way the program speaks to the user in a box: message boxes and input
// boxes. The window layer installs the presenter that draws the box; tests
// script the answers, so nothing ever waits on a modal box in a test.

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace qb::msg {

inline const QString kProduct = QStringLiteral("Quorbel");

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message {
    QString text;
    QString title;  // shown as given; empty shows the product's name
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    std::optional<Answer> default_answer;  // none: the first button
};

struct InputRequest {
    QString prompt;
    QString title;
    QString default_text;
    bool password = false;  // typed characters are masked
};

// "Quorbel : " + kind, e.g. title("INVALID DATA") -> "Quorbel : INVALID DATA".
QString title(const QString& kind);

// Shows the box and returns the answer.
Answer show(const Message& m);
// Shorthands for the common shapes.
Answer show(const QString& text, const QString& title, Buttons buttons = Buttons::Ok,
            Icon icon = Icon::None, std::optional<Answer> default_answer = std::nullopt);
// Yes/No question; No is the default unless stated.
bool ask_yes(const QString& text, const QString& title, Answer default_answer = Answer::No,
             Icon icon = Icon::Question);
// The input box: the typed text, or nullopt when cancelled.
std::optional<QString> input(const InputRequest& r);

// The answer a box gives when nobody presses anything: its default button.
Answer default_of(const Message& m);

using Presenter = std::function<Answer(const Message&)>;
using InputPresenter = std::function<std::optional<QString>(const InputRequest&)>;
// Installed by the window layer at start-up.
void set_presenter(Presenter p);
void set_input_presenter(InputPresenter p);

// While alive, boxes are not drawn: each message takes the next scripted answer
// (its default when the script has run out) and every box shown is recorded.
class Script {
public:
    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    Script& answer(Answer a);
    Script& type(std::optional<QString> text);  // the next input box's answer

    const std::vector<Message>& shown() const { return shown_; }
    const std::vector<InputRequest>& asked() const { return asked_; }
    // The last message shown (an empty message when none).
    Message last() const;
    void clear();

private:
    friend Answer show(const Message& m);
    friend std::optional<QString> input(const InputRequest& r);
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::vector<Message> shown_;
    std::vector<InputRequest> asked_;
    Script* previous_ = nullptr;
};

}  // namespace qb::msg
