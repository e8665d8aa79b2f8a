#pragma once
// The conventions of every entry window: the field with the focus turns
// RGB(67, 151, 197) with white text and the hint line says what to type;
// leaving restores white and black; Enter moves to the next field; Esc closes
// an open list, else the window (after asking, when the window asks).
//
// A field's hint is its "hint" property (a QString).

#include <QColor>
#include <QObject>
#include <functional>

class QKeyEvent;
class QLabel;
class QWidget;

namespace qb::ui {

inline const QColor kFocusBack(67, 151, 197);

class EntryConventions : public QObject {
    Q_OBJECT
  public:
    // confirm_close: asked before Esc closes the window; empty closes at once.
    EntryConventions(QWidget* window, QLabel* hint_line, std::function<bool()> confirm_close = {});
    // Takes in fields created after construction.
    void apply_to(QWidget* field);
    void set_focus_colours(const QColor& back, const QColor& text);
    // Enter moves to the next field as Tab does from buttons and options too,
    // and from lists and grids that leave the key to the window (otherwise
    // those leave Enter alone).
    void enter_moves_on_everywhere() { enter_everywhere_ = true; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QLabel* hint_line_;
    std::function<bool()> confirm_close_;
    QColor back_ = kFocusBack;
    QColor text_ = Qt::white;
    bool enter_everywhere_ = false;
};

// A field's colours with the focus (back and text) and without it (white
// and black).
void paint_focus(QWidget* field, bool focused, const QColor& back = kFocusBack,
                 const QColor& text = Qt::white);

// Moves the focus to the next field of the tab order.
void focus_next(QWidget* from);
// Enter as the older windows take it: on a button it presses the button,
// elsewhere it moves to the next field. True when the key was Enter and handled.
bool enter_moves_on(QObject* watched, const QKeyEvent* key);
// Sets a field's hint text.
void set_hint(QWidget* field, const QString& hint);
// Makes the hint line wide enough for the longest hint of the window's fields,
// so that the window is sized for it from the start.
void fit_hint_line(QLabel* line, const QWidget* window);

}  // namespace qb::ui
