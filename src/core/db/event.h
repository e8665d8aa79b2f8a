#pragma once
// One event of the program (a SAVE, a delete, a line, a registration): one
// exclusive open of the data file, retried while another station holds it,
// and one transaction over everything the event writes. commit() makes the
// event whole and closes the file; an event left without commit (a refusal
// under the lock, a failed statement) leaves nothing of itself behind.
//
// Questions to the user are asked before the event starts, never while it
// holds the file. Stores take the event's Database& and never open the file.

#include <QString>
#include <memory>
#include <type_traits>

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::db {

class Event {
  public:
    // Throws DbError when the file cannot be opened (is_busy() when a limited
    // retry gave up while another station held it).
    explicit Event(const QString& path, const RetryPolicy& policy = {});
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Database& db() { return *db_; }
    // Attaches another data file to the event as schema `alias`
    // (Database::attach_exclusive), so that its one transaction spans both
    // files: both are written, or neither. Only before the event writes
    // anything: afterwards it throws DbError. False when the other file stayed
    // held through every try of `policy`.
    bool attach_exclusive(const QString& path, const QString& alias, const RetryPolicy& policy);
    // Writes the event and closes the file. Throws DbError when the commit fails.
    void commit();

  private:
    std::unique_ptr<Database> db_;
    std::unique_ptr<Transaction> txn_;
    qint64 changes_at_start_ = 0;
};

// What an event's work answers: it takes the event's Database&, or the Event&
// itself when it attaches a second file.
template <typename Work>
using EventResult = typename std::conditional_t<std::is_invocable_v<Work&, Event&>,
                                                std::invoke_result<Work&, Event&>,
                                                std::invoke_result<Work&, Database&>>::type;

// What a refusal answered under the lock does with what the work wrote before
// it: by rule nothing of the event stays; Keep writes it all the same (a record
// the refusal does not undo, such as a rack typed before the line was refused).
enum class OnRefusal { RollBack, Keep };

namespace detail {
template <typename Result, typename Work, typename OnError>
Result run_event(const QString& path, Work& work, const RetryPolicy& policy, OnError& on_error,
                 OnRefusal refusal) {
    try {
        Event event(path, policy);
        Result r = [&] {
            if constexpr (std::is_invocable_v<Work&, Event&>)
                return work(event);
            else
                return work(event.db());
        }();
        if (r.ok || refusal == OnRefusal::Keep) event.commit();
        return r;
    } catch (const DbError& e) {
        return on_error(e);
    }
}
}  // namespace detail

// Runs `work` on the handle of one event and commits when it answers done. A
// refusal it answers under the lock, or a DbError anywhere, leaves nothing of
// the event; the error answers the outcome's write_failed with its reason.
// `work` takes a Database& (or the Event&) and answers a qb::BasicOutcome;
// `on_failure` is the field that failure hands the focus to.
template <typename Work, typename Result = EventResult<Work>>
Result write_event(const QString& path, Work&& work, const RetryPolicy& policy = {},
                   decltype(Result::focus) on_failure = {},
                   OnRefusal refusal = OnRefusal::RollBack) {
    const auto failed = [&](const DbError& e) {
        return Result::write_failed(e.message(), on_failure);
    };
    return detail::run_event<Result>(path, work, policy, failed, refusal);
}

// The same event, for a caller whose window words a failure its own way:
// `on_error` turns the DbError into the outcome.
template <typename Work, typename OnError, typename Result = EventResult<Work>>
requires std::is_invocable_r_v<Result, OnError&, const DbError&> Result
write_event(const QString& path, Work&& work, const RetryPolicy& policy, OnError&& on_error,
            OnRefusal refusal = OnRefusal::RollBack) {
    return detail::run_event<Result>(path, work, policy, on_error, refusal);
}

// Reads with `read` from the file opened shared and read-only, retried while
// another station holds it. A file that cannot be opened or read answers
// read_failed with its reason, and the value empty.
template <typename Read, typename T = std::invoke_result_t<Read, Database&>>
Loaded<T> read_shared(const QString& path, Read&& read, const RetryPolicy& policy = {}) {
    Loaded<T> out;
    try {
        auto db = open_with_retry(path, OpenMode::SharedReadOnly, policy);
        out.value = read(*db);
    } catch (const DbError& e) {
        out.value = T{};
        out.outcome = Outcome::read_failed(e.message());
    }
    return out;
}

}  // namespace qb::db
