#pragma once
// Draws the program's message and input boxes with Qt. Installed once at
// start-up; everything else calls qb::msg.

class QMessageBox;
class QWidget;

namespace qb::msg {
struct Message;
}

namespace qb::ui {
void install_message_presenters();
// The box a message is shown in, wide enough for its title.
QMessageBox* make_message_box(const msg::Message& m, QWidget* parent);
}  // namespace qb::ui
