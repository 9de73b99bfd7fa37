#pragma once
// The only writer of date polls, their proposed dates and the members' votes.
// Creating and deleting a poll are single transactions; a vote reads and then
// writes. The store checks nothing, neither the poll's status nor its closing
// time.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/event_polls.h"

namespace kx {

class EventPollsRepository {
 public:
  template <class T>
  using WatchPtr = std::shared_ptr<db::Watch<std::vector<T>>>;

  explicit EventPollsRepository(db::AppDatabase& db) : db_(db) {}
  virtual ~EventPollsRepository() = default;

  // The dates become options in ascending order (stored in UTC); equal dates
  // stay separate options.
  QString createPoll(const std::optional<Timestamp>& closesAt, const std::optional<QString>& createdBy,
                     const std::optional<QString>& description, const std::vector<Timestamp>& dates,
                     const QString& organizationId, const QString& title);
  // Inserts the member's vote on the option or changes its code.
  void setVote(const QString& optionId, const QString& organizationId, const QString& playerId, const QString& pollId,
               int64_t vote);
  void setStatus(const QString& pollId, int64_t status);
  // The poll with its votes and options, whether or not foreign keys are enforced.
  void deletePoll(const QString& pollId);

  // Newest first.
  virtual WatchPtr<db::EventPoll> watchPolls(const QString& organizationId);
  // By sort order, then start.
  virtual WatchPtr<db::EventPollOption> watchOptions(const QString& pollId);
  virtual WatchPtr<db::EventPollVote> watchVotes(const QString& pollId);

 private:
  db::AppDatabase& db_;
};

}  // namespace kx
