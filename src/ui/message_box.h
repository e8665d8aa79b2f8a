#pragma once
// Draws the program's message and input boxes with Qt. Installed once at
// start-up; everything else calls qb::msg.

namespace qb::ui {
void install_message_presenters();
}
