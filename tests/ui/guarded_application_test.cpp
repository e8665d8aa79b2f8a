// An exception that escapes an event's handler ends that event, not the
// program: it is reported, and what the event had written is rolled back.
#include "ui/guarded_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/db/event.h"
#include "core/messages.h"

using namespace qb;

namespace {

// Writes a row in one event of the data file, then fails before the commit.
class Failing : public QObject {
  public:
    explicit Failing(QString file) : file_(std::move(file)) {}
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        db::Event event(file_);
        event.db().exec(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {42});
        throw std::overflow_error("amount out of the range of money");
    }

  private:
    QString file_;
};

}  // namespace

TEST(GuardedApplication, AnEventEndedByAnExceptionIsReportedAndLeavesNothingWritten) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("data.qdt"));
    db::Database::create(file)->exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    msg::Script script;
    Failing target(file);
    QEvent e(QEvent::User);
    // As the application delivers every event.
    EXPECT_FALSE(
        ui::deliver_guarded([&] { return QApplication::instance()->notify(&target, &e); }));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().icon, msg::Icon::Critical);
    EXPECT_EQ(db::Database::open(file, db::OpenMode::SharedReadOnly)
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM t"))
                  .toInt(),
              0);
    // The next event is delivered as usual.
    QEvent next(QEvent::None);
    EXPECT_NO_THROW(
        ui::deliver_guarded([&] { return QApplication::instance()->notify(&target, &next); }));
}
