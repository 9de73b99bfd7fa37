#pragma once
// The current player's friends among the club's players: incoming requests
// to answer, the friends, own pending requests to withdraw, and sending a
// new request; the answers and requests only at write level, as the store
// takes them.
#include <QFrame>
#include <QWidget>
#include <optional>
#include <vector>

#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

namespace kx::clubchallenges {

// Sends a friend request: picks a player not yet linked with `me` in any
// status, stores the pending link and tells the addressee (kind 18). Reports
// in the snack bar of `from`; never throws.
void addChallengeFriend(QWidget* from, providers::ProviderContainer& c, const std::optional<QString>& me,
                        const std::vector<db::PlayerFriend>& links);

// The players `me` is linked with in any status: never offered again.
QSet<QString> linkedPlayerIds(const std::vector<db::PlayerFriend>& links, const QString& me);

class ChallengeFriendsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ChallengeFriendsScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow();
  // Section headings as shown, and the names of their rows.
  QStringList headings() const;
  QStringList names(const QString& section) const;
  void addFriend();

 private:
  void rebuild();
  void act(const std::function<void(FriendsRepository&, const QString& me)>& write);

  ChallengeSession s_;
  kit::Page* page_ = nullptr;
  QWidget* add_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* body_ = nullptr;
  providers::DerivedPtr<std::vector<db::PlayerFriend>> links_;
  providers::StreamPtr<std::vector<db::Player>> players_;
};

}  // namespace kx::clubchallenges
