#pragma once
// One duel: both sides with their points, a row per challenge with the two
// values, and what the viewer can do now (answer, withdraw, enter a value,
// watch the clash again, announce the result).
#include <QFrame>
#include <QHash>
#include <functional>
#include <optional>
#include <vector>

#include "core/challenges/duel_rules.h"
#include "core/db/tables/club_challenge_duels.h"
#include "core/db/tables/club_challenges.h"
#include "core/db/tables/players.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kx::providers {
class ProviderContainer;
}

namespace kx::clubchallenges {

class DuelCard : public QFrame {
  Q_OBJECT
 public:
  using ShareAction = std::function<void(const DuelOutcome&)>;
  DuelCard(providers::ProviderContainer& c, db::ClubChallengeDuel duel, std::optional<QString> myPlayerId, bool canAct,
           QHash<QString, db::Player> playersById, QHash<QString, db::ClubChallenge> challengesById,
           ShareAction onShare, QWidget* parent = nullptr);

  const db::ClubChallengeDuel& duel() const { return duel_; }
  const DuelOutcome& outcome() const { return outcome_; }
  bool viewerMayAct() const;

  // The value dialog for the challenge at `index` of the duel.
  void enter(int index);
  void playClash(const DuelOutcome& outcome);

 private:
  QWidget* side(bool challenger);
  QWidget* challengeRow(int index);
  QWidget* footer();
  void accept(bool yes);
  void withdraw();
  // The viewer's own values: the challenger's side when the viewer is the challenger.
  const DuelValues& ownValues() const;

  providers::ProviderContainer& c_;
  db::ClubChallengeDuel duel_;
  std::optional<QString> me_;
  bool canAct_;
  QHash<QString, db::Player> players_;
  QHash<QString, db::ClubChallenge> challenges_;
  ShareAction onShare_;
  QStringList ids_;
  DuelValues challengerValues_, opponentValues_;
  DuelOutcome outcome_;
};

// One card per duel into `col`; each card's share action announces its duel
// from `host` while that is still shown.
void addDuelCards(QVBoxLayout* col, QWidget* parent, QWidget* host, providers::ProviderContainer& c,
                  const std::vector<db::ClubChallengeDuel>& duels, const std::optional<QString>& me, bool canAct,
                  const std::vector<db::Player>& players, const std::vector<db::ClubChallenge>& challenges);

// The name of a side as the card shows it: "Du" for the viewer, else the
// display name, "—" for a player not in the list.
QString duelSideName(const QString& playerId, const std::optional<QString>& me,
                     const QHash<QString, db::Player>& players);
// A value as the card shows it: "–" when missing, else the number and the
// challenge's unit.
QString duelValueText(const std::optional<double>& value, const std::optional<db::ClubChallenge>& challenge);

}  // namespace kx::clubchallenges
