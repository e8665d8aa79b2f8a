#pragma once
// The splash window: fixes the program directory, plays the splash sound, and
// after 6 seconds, on Esc or when the sound ends opens the company chooser.

#include <QWidget>

class QTimer;
class QSoundEffect;

namespace qb::shell {

class start : public QWidget {
    Q_OBJECT
public:
    explicit start(QWidget* parent = nullptr);
    // Runs the close step once: stop the sound, show the chooser, unload.
    void close_step();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QTimer* timer_;
    QSoundEffect* sound_ = nullptr;
    bool done_ = false;
};

}  // namespace qb::shell
