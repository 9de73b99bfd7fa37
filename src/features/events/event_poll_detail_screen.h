#pragma once
// One date poll: its description, whether it is closed, and a card per
// proposed date with the tallies, the member's own vote and the front-runner.
#include <QWidget>

#include "core/providers/club_life_providers.h"
#include "core/events/event_rules.h"
#include "features/events/events_providers.h"
#include "shared/widgets/kit.h"
#include "features/events/events_looks.h"

class QPushButton;

namespace kx::events {

class EventPollDetailScreen : public QWidget {
  Q_OBJECT
 public:
  EventPollDetailScreen(providers::ProviderContainer& c, QString pollId, QWidget* parent = nullptr);
  void rebuildNow() { rebuilds_->rebuildNow(); }
  bool resolved() const { return poll_.has_value(); }
  bool mayVote() const { return mayVote_; }
  std::optional<size_t> frontRunnerIndex() const { return front_; }
  const std::vector<OptionTally>& optionTallies() const { return tallies_; }
  QStringList menuValues() const { return menuValues_; }
  void runMenu(const QString& value);
  void vote(const QString& optionId, int64_t code);

 private:
  void rebuild();
  EventsProviders p_;
  QString pollId_;
  providers::DerivedPtr<std::vector<db::EventPoll>> polls_;
  providers::StreamPtr<std::vector<db::EventPollOption>> options_;
  providers::StreamPtr<std::vector<db::EventPollVote>> votes_;
  std::optional<db::EventPoll> poll_;
  std::vector<OptionTally> tallies_;
  std::optional<size_t> front_;
  bool mayVote_ = false;
  QStringList menuValues_;
  kit::Page* page_;
  kit::LazyColumn* column_;
  QWidget* empty_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
};

}  // namespace kx::events
