#pragma once
// Another station holding a data file: the lock-holder program, started on the
// file and waited for until it holds its lock; it lets go when this ends.

#include <QProcess>
#include <QString>

namespace qb::testing {

class HeldFile {
  public:
    explicit HeldFile(const QString& file, const QString& mode = QStringLiteral("exclusive")) {
        holder_.start(QStringLiteral(QB_LOCK_HOLDER), {file, mode, QStringLiteral("-1")});
        if (!holder_.waitForStarted(5000)) return;
        QByteArray out;
        for (int i = 0; i < 100 && !out.contains("LOCKED"); ++i) {
            holder_.waitForReadyRead(100);
            out += holder_.readAllStandardOutput();
        }
        held_ = out.contains("LOCKED");
    }
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool held() const { return held_; }
    void release() {
        if (holder_.state() == QProcess::NotRunning) return;
        holder_.kill();
        holder_.waitForFinished(5000);
    }

  private:
    QProcess holder_;
    bool held_ = false;
};

}  // namespace qb::testing
