/*
 * Declares two widgets that take their data from a provider container: one lists the polls and
 * redraws itself through a rebuild scheduler, the other collects a title, a description, candidate
 * times and an optional closing time until save(). Both keep their state in plain members, so an
 * accessor shows the form as it stands, saved or not.
 */
#pragma once
// The date finder: the club's date polls, and the form that proposes a new one.
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/providers/club_life_providers.h"
#include "features/events/events_providers.h"
#include "shared/widgets/kit.h"
#include "features/events/events_looks.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kx {
class ScrollAwareFabController;
}

namespace kx::events {

class EventPollsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit EventPollsScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  // Follows the scheduler pointer without a check, and that pointer starts out null, so call this
  // once the scheduler exists.
  void rebuildNow() { rebuilds_->rebuildNow(); }
  // The status line of a poll card.
  static QString statusLine(const db::EventPoll& poll);
  void openPoll(const QString& pollId);
  void openNewPoll();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();
  EventsProviders p_;
  providers::DerivedPtr<std::vector<db::EventPoll>> polls_;
  kit::Page* page_;
  kit::LazyColumn* list_;
  QWidget* empty_;
  ScrollAwareFabController* fabController_;
  // Starts out null, as does the scheduler below, so code that can run early has to test them
  // before use.
  QWidget* fab_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
};

class EventPollEditScreen : public QWidget {
  Q_OBJECT
 public:
  explicit EventPollEditScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  QLineEdit* titleField() const { return title_; }
  QPlainTextEdit* descriptionField() const { return description_; }
  const std::vector<Timestamp>& options() const { return options_; }
  const std::optional<Timestamp>& closesAt() const { return closesAt_; }
  bool saving() const { return saving_; }
  void addOption();
  // Indexes shift when an option goes, so take a fresh one from options() afterwards.
  void removeOption(size_t index);
  void pickCloses();
  void clearCloses();
  void save();

 private:
  void refresh();
  // A day, then a time; none when either picker is cancelled.
  void pickDateTime(const Timestamp& initial, std::function<void(Timestamp)> done);
  EventsProviders p_;
  kit::Page* page_;
  QLineEdit* title_;
  QPlainTextEdit* description_;
  QVBoxLayout* optionsColumn_;
  QPushButton* add_;
  QWidget* closesRow_;
  QPushButton* create_;
  std::vector<Timestamp> options_;
  std::optional<Timestamp> closesAt_;
  bool saving_ = false;
};

}  // namespace kx::events
