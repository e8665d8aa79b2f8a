/*
 * Shows a fixed page of instructions as a column of labels: two bold lines on top, then one plain
 * label for each entry of the instruction text. When the window is opened it takes the keyboard
 * focus itself, so that Esc reaches its key handler, which closes the surrounding frame.
 */
#include "shell/ui/s_users.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/exit_text.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::shell {

namespace t = exit_text;

s_users::s_users(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("s_users"));
    setWindowTitle(t::kInstructionsCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    // A plain QWidget gets no focus from a click or Tab; with this policy either can bring it
    // back, and Esc with it.
    setFocusPolicy(Qt::StrongFocus);
    auto* lay = new QVBoxLayout(this);
    auto add = [&](const QString& text, const QString& name, bool bold) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setWordWrap(true);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        lay->addWidget(l);
    };
    add(t::kInstructionsHeading, QStringLiteral("Label1"), true);
    add(t::kInstructionsRestricted, QStringLiteral("Label2"), true);
    // The names run on from the two labels above: entry 0 becomes Label3, entry 1 Label4.
    for (int i = 0; i < t::kInstructions.size(); ++i)
        add(t::kInstructions[i], QStringLiteral("Label%1").arg(i + 3), false);
    lay->addStretch(1);
    resize(600, 420);
}

void s_users::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        ui::close_window_frame(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace qb::shell

QB_REGISTER_WINDOW(s_users, [](QWidget* main) {
    auto* w = new qb::shell::s_users;
    qb::ui::show_in_main(w, main);
    w->setFocus();
});
