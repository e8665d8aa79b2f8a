/*
 * Puts up the splash window and then waits for whichever comes first: the timer, the end of the
 * sound or Esc. All three lead to close_step, where done_ lets just the first one open the company
 * chooser.
 */
#include "shell/ui/start.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/module1.h"
#include "shell/ui/Company.h"

namespace qb::shell {

start::start(QWidget* parent) : QWidget(parent) {
    // The working directory is the program directory, fixed before anything else.
    module1().program_dir = QDir::currentPath();
    setObjectName(QStringLiteral("start"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    auto add = [&](const QString& t, int size, bool bold) {
        auto* l = new QLabel(t, this);
        QFont f = l->font();
        f.setPointSize(size);
        f.setBold(bold);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        lay->addWidget(l);
    };
    add(QStringLiteral("Quorbel"), 36, true);
    add(QStringLiteral("Zandrik"), 14, true);
    add(QStringLiteral("Software for retail pharmacies"), 11, false);
    add(QStringLiteral("2005"), 11, false);
    add(QStringLiteral("Y O U R  W A Y   T O   S U C C E S S"), 12, true);
    resize(560, 340);
    // On a free area of 1920 by 1040 at the origin the two centres are (959, 519) and (279, 169),
    // so the window moves to (680, 350).
    if (QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(6000);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &start::close_step);
    timer_->start();

    // The sound is a nicety: no file or no device and the splash shows on.
    const QString wave = module1().program_file(QStringLiteral("com.mus"));
    if (QFileInfo::exists(wave)) {
        sound_ = new QSoundEffect(this);
        sound_->setObjectName(QStringLiteral("MMControl1"));
        sound_->setSource(QUrl::fromLocalFile(wave));
        connect(sound_, &QSoundEffect::playingChanged, this, [this] {
            // The signal also comes when playing begins, hence the isPlaying test; the Ready test
            // keeps a sound that failed to load from ending the splash early.
            if (sound_ && !sound_->isPlaying() && sound_->status() == QSoundEffect::Ready)
                close_step();
        });
        sound_->play();
    }
}

void start::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close_step();
        return;
    }
    QWidget::keyPressEvent(e);
}

void start::close_step() {
    if (done_) return;
    // Set before the sound is stopped: stopping can emit playingChanged, which calls back into
    // this method.
    done_ = true;
    timer_->stop();
    if (sound_) sound_->stop();
    // The chooser gets no parent, because this window deletes itself on closing. It is shown
    // first, since Qt by default quits when the last visible window closes.
    auto* chooser = new Company();
    chooser->show();
    close();
}

}  // namespace qb::shell
