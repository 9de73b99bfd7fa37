#pragma once
// The emoji under one player's result in a challenge: counts per emoji, the
// member's own ones marked; a member who may write toggles them and picks
// new ones from six.
#include <QWidget>
#include <vector>

#include "core/db/tables/club_challenge_reactions.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

namespace kx::clubchallenges {

// The six emoji on offer, in their order.
const QStringList& reactionEmoji();

struct ReactionCount {
  QString emoji;
  int count = 0;
  bool mine = false;
};

// The target's reactions counted per emoji, most first; equal counts in the
// order the emoji first occur.
std::vector<ReactionCount> countReactions(const std::vector<db::ClubChallengeReaction>& reactions,
                                          const QString& targetPlayerId, const std::optional<QString>& me);

class ChallengeReactionBar : public QWidget {
  Q_OBJECT
 public:
  ChallengeReactionBar(providers::ProviderContainer& c, const QString& challengeId, const QString& targetPlayerId,
                       QWidget* parent = nullptr);
  void rebuildNow();
  // The chips' labels as shown ("🔥 3", "＋", "—").
  QStringList chipLabels() const;
  bool active() const { return active_; }
  // Gives or takes back one emoji of the current member.
  void toggle(const QString& emoji);
  // The sheet of the six emoji.
  void pick();

 private:
  void rebuild();
  ChallengeSession s_;
  QString challengeId_;
  QString target_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  providers::StreamPtr<std::vector<db::ClubChallengeReaction>> reactions_;
  providers::DerivedPtr<bool> writable_;
  QWidget* content_ = nullptr;
  bool active_ = false;
};

}  // namespace kx::clubchallenges
