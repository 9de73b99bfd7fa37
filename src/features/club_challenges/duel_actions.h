#pragma once
// What the duel screens share: choosing a duel's challenges, starting a duel
// with its notice to the opponent, and announcing a result to chosen members
// and groups.
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/challenges/duel_rules.h"
#include "core/db/tables/club_challenge_duels.h"
#include "core/db/tables/club_challenges.h"
#include "core/db/tables/players.h"
#include "core/util/random_source.h"

class QCheckBox;
class QVariantAnimation;
class QPushButton;

namespace kx {
class AppLocalizations;
struct PlayerGroupWithMembers;
}  // namespace kx

namespace kx::providers {
class ProviderContainer;
}

namespace kx::clubchallenges {

inline constexpr int kMaxDuelChallenges = 5;

// The sheet's content: one tick row per candidate, at most five ticked.
class DuelChallengePicker : public QWidget {
  Q_OBJECT
 public:
  DuelChallengePicker(std::vector<db::ClubChallenge> candidates, const QStringList& preselected,
                      QWidget* parent = nullptr);
  const std::vector<QCheckBox*>& rows() const { return rows_; }
  QPushButton* confirmButton() const { return confirm_; }
  // The ticked challenges in candidate order.
  std::vector<db::ClubChallenge> chosen() const;

 signals:
  void confirmed();

 private:
  void refresh();
  std::vector<db::ClubChallenge> candidates_;
  QStringList ticked_;  // in ticking order
  std::vector<QCheckBox*> rows_;
  QPushButton* confirm_ = nullptr;
};

// The ticked challenges (never empty), none when dismissed.
void pickDuelChallenges(QWidget* from, const std::vector<db::ClubChallenge>& candidates, const QStringList& preselected,
                        std::function<void(std::optional<std::vector<db::ClubChallenge>>)> done);

// The recipients sheet's content: groups (with their member counts) above
// the active players who are no guests.
class DuelRecipientsPicker : public QWidget {
  Q_OBJECT
 public:
  DuelRecipientsPicker(const std::vector<db::Player>& players, const std::vector<PlayerGroupWithMembers>& groups,
                       QWidget* parent = nullptr);
  const std::vector<QCheckBox*>& groupRows() const { return groupRows_; }
  const std::vector<QCheckBox*>& playerRows() const { return playerRows_; }
  QPushButton* confirmButton() const { return confirm_; }
  // The ticked players, then every member of every ticked group, each once.
  QStringList recipients() const;

 signals:
  void confirmed();

 private:
  void refresh();
  std::vector<QString> playerIds_;
  std::vector<QSet<QString>> groupMembers_;
  std::vector<QCheckBox*> groupRows_;
  std::vector<QCheckBox*> playerRows_;
  QStringList tickedPlayers_, tickedGroups_;
  QPushButton* confirm_ = nullptr;
};

// ---- rules the screens apply ----

// The challenges a duel may be fought over: the active ones, in list order.
std::vector<db::ClubChallenge> duelCandidateChallenges(const std::vector<db::ClubChallenge>& challenges);
// A random active player other than the viewer (guests included).
std::optional<db::Player> randomDuelOpponent(const std::vector<db::Player>& players, const QString& viewerId,
                                             RandomSource& rng);
// Opponents offered by a challenge's duels: active, no guest, not the viewer,
// by display name in plain character order.
std::vector<db::Player> duelOpponentCandidates(const std::vector<db::Player>& players, const QString& viewerId);
// The viewer's duels without declined ones: open, then accepted, then the
// rest, newest created first within each.
std::vector<db::ClubChallengeDuel> viewerDuels(const std::vector<db::ClubChallengeDuel>& all, const QString& viewerId);

// The result notice's body, stored as what it says: each reader sees it in his language.
QString duelResultBody(const QString& winner, const QString& loser, int64_t winnerPoints, int64_t loserPoints);

// ---- actions ----

// Creates the duel (first chosen challenge first) and tells the opponent
// (kind 19, naming the first challenge). Answers the duel's id; store
// failures reach the caller.
QString createDuelWithNotice(providers::ProviderContainer& c, const std::vector<db::ClubChallenge>& chosen,
                             const QString& challengerId, const QString& opponentId);

// Announces a won duel to the members picked in a sheet (kind 20) and
// confirms with "Ergebnis verschickt."; a draw, an open duel or a player
// missing from the list sends nothing. Failures are shown, never passed on.
void shareDuelResult(QWidget* from, providers::ProviderContainer& c, const db::ClubChallengeDuel& duel,
                     const DuelOutcome& outcome);

// Error feedback in the snack bar.
void showDuelError(QWidget* from, const QString& text);

// A full-window layer (the clash, the celebration): covers `window` now and
// fades in over `ms` into `*value`, repainting as it goes. The layer follows
// the window's size by its own event filter on it.
void coverWindow(QWidget* layer, QWidget* window, QVariantAnimation& fadeIn, int ms, double* value);

// The buttons of the duel views under the branded theme.
enum class DuelButtonKind { filled, tonal, outlined, text };
QPushButton* duelButton(const QString& text, char32_t icon, DuelButtonKind kind, QWidget* parent);

}  // namespace kx::clubchallenges
