/*
 * Declares the widget for one challenge, found by the id given at construction. It keeps the
 * challenge's stream and the active tournament together with the state its actions work on: the
 * picked slot, a busy flag and three permissions that callers can read but not set.
 */
#pragma once
// One match-date challenge: its slots; the opponent accepts one or declines
// them all, the challenger withdraws, a player or a manager deletes it.
#include <QWidget>
#include <optional>

#include "shared/widgets/kit_fwd.h"
#include "core/providers/provider_container.h"
#include "core/db/tables/tournaments.h"

namespace kx::challenges {

class ChallengeDetailScreen : public QWidget {
  Q_OBJECT
 public:
  ChallengeDetailScreen(providers::ProviderContainer& c, QString challengeId, QWidget* parent = nullptr);
  ~ChallengeDetailScreen() override;

  // Returns a reference into the widget, so copy the value if it has to outlive the screen.
  const std::optional<QString>& selectedSlot() const { return selected_; }
  void selectSlot(const QString& slotId);
  bool mayAnswer() const { return mayAnswer_; }
  bool mayWithdraw() const { return mayWithdraw_; }
  bool mayDelete() const { return mayDelete_; }
  void accept();
  void decline();
  void withdraw();
  void deleteChallenge();
  void rebuildNow();

 private:
  void rebuild();
  void run(const std::function<void()>& action);
  // Held by reference: the container has to outlive the screen.
  providers::ProviderContainer& c_;
  QString id_;
  std::shared_ptr<providers::StreamValue<std::optional<ChallengeBundle>>> challenge_;
  providers::DerivedPtr<std::optional<db::Tournament>> active_;
  kit::RebuildScheduler* rebuilds_;
  kit::Page* page_;
  QWidget* body_ = nullptr;
  std::optional<QString> selected_;
  bool busy_ = false;
  bool mayAnswer_ = false, mayWithdraw_ = false, mayDelete_ = false;
};

}  // namespace kx::challenges
