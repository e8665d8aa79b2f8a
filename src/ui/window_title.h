#pragma once
// Window titles shown whole: a frame (of the document area, of the desktop's
// window manager, of a message box) is at least as wide as its title needs.

#include <QString>

class QWidget;

namespace qb::ui {

// The width a window's frame needs to show its title whole, beside the
// frame's icon and buttons.
int title_width(const QString& title);
// Makes the window at least that wide for its title.
void fit_title(QWidget* window);

}  // namespace qb::ui
