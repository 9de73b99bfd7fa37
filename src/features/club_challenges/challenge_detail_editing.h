#pragma once
// What a manager edits on a challenge's page: the awards (dialog, order, the
// points scale under them), any player's result, and the picture strip.
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/club_challenge_awards.h"
#include "core/db/tables/club_challenge_images.h"
#include "core/db/tables/club_challenge_scores.h"
#include "core/db/tables/club_challenges.h"
#include "features/club_challenges/challenge_widgets.h"

class QHBoxLayout;

namespace kx::clubchallenges {

// Tier 0 gold, 1 silver, 2 bronze, any other the theme's tertiary colour.
QColor awardTierColor(int64_t tier, const AppThemeData& theme);

// Moves the award at `index` by `step` and renumbers every award to its
// position, in one transaction: no two awards are left on one tier. Outside
// the list nothing happens. Answers whether anything was written.
bool moveAward(ClubChallengesRepository& store, std::vector<db::ClubChallengeAward> sorted, int index, int step);

// The award dialog: a new award without one. Blank titles store nothing.
void editAward(QWidget* from, providers::ProviderContainer& c, const db::ClubChallenge& challenge,
               const std::optional<db::ClubChallengeAward>& award);

// The score dialog for an existing score or a new one of `playerId`; `done`
// hears whether a result was stored.
void editScore(QWidget* from, providers::ProviderContainer& c, const db::ClubChallenge& challenge,
               const std::optional<db::ClubChallengeScore>& score, const QString& title,
               const std::optional<QString>& playerId, std::function<void(bool)> done = {});

// Picker, then score dialog, again and again: each player once, none of
// `have`. Only cancelling the picker ends it.
void addScoresFor(QWidget* from, providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                  QSet<QString> have);

// The awards' points on a track, with a marker at the member's points.
class AwardScale : public QWidget {
  Q_OBJECT
 public:
  AwardScale(std::vector<db::ClubChallengeAward> awards, std::optional<int64_t> myPoints, const AppThemeData& theme,
             QWidget* parent = nullptr);
  // The largest award points, raised to mine, at least 1.
  static double maximum(const std::vector<db::ClubChallengeAward>& awards, std::optional<int64_t> myPoints);
  // Left edges of a dot (14 wide) and of the marker (2 wide) across `width`.
  static double dotLeft(double points, double max, double width);
  static double markerLeft(double points, double max, double width);

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* e) override;

 private:
  std::vector<db::ClubChallengeAward> awards_;
  std::optional<int64_t> mine_;
  AppThemeData theme_;
};

// The challenge's pictures: thumbnails that enlarge, and for a manager the
// remove buttons (with undo) and "Bild hinzufügen".
class ChallengeGallery : public QWidget {
  Q_OBJECT
 public:
  ChallengeGallery(providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                   std::vector<db::ClubChallengeImage> images, bool manages, QWidget* parent = nullptr);
  void pick();
  void removeWithUndo(const db::ClubChallengeImage& image);

 private:
  providers::ProviderContainer& c_;
  db::ClubChallenge challenge_;
};

}  // namespace kx::clubchallenges
