/*
 * Builds a small fixed-size tool window of three centred lines, and a guard object that keeps it
 * on screen for a scope. The guard's constructor creates, places, shows and paints the window
 * before it returns, because the work that follows may not go back to the event loop. Its
 * destructor closes the window, and closing also deletes it.
 */
#include "ui/frm_wait.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace qb::ui {

frm_wait::frm_wait(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frm_wait"));
    setWindowTitle(QStringLiteral("Form1"));
    auto* lay = new QVBoxLayout(this);
    label1_ = new QLabel(QStringLiteral("Please wait"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont f = label1_->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    label1_->setFont(f);
    label2_ = new QLabel(QStringLiteral("When nothing works Patience does."), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label3_ = new QLabel(QStringLiteral("Experience the best. Experience Quorbel!"), this);
    label3_->setObjectName(QStringLiteral("Label3"));
    for (QLabel* l : {label1_, label2_, label3_}) {
        l->setAlignment(Qt::AlignCenter);
        lay->addWidget(l);
    }
    // At least 360 by 140, and larger when the fonts in use need more room.
    setFixedSize(sizeHint().expandedTo(QSize(360, 140)));
}

bool frm_wait::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) label2_->setText(QStringLiteral("L"));
    return QWidget::event(e);
}

WaitNotice::WaitNotice(QWidget* owner) : window_(new frm_wait(owner)) {
    window_->setAttribute(Qt::WA_DeleteOnClose);
    if (QScreen* s = QApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        window_->move(r.center() - QPoint(window_->width() / 2, window_->height() / 2));
    }
    window_->show();
    window_->repaint();
    // Lets the pending show and paint events through; clicks and keys stay queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WaitNotice::~WaitNotice() {
    if (window_) window_->close();
}

}  // namespace qb::ui
