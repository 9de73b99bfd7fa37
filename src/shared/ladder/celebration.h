#pragma once
// What follows a recorded ladder game: the awards one of its players newly
// won (trophy celebration), otherwise the member's climb into a higher row
// (ascent celebration). Both screens are dark, with falling confetti and one
// button that closes them.
#include <QFrame>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "core/design/theme_data.h"
#include "core/pyramid/award.h"
#include "core/providers/provider_container.h"
#include "core/repositories/award_games.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "shared/widgets/motion.h"

namespace kx {

class KeptPicture;

// What the award rules read of a tournament. Read once before a game is
// recorded; the recorded game is then added in place instead of reading
// every game of a long ladder a second time.
struct AwardInputs {
  QString tournamentId;
  bool weather = false;
  std::vector<TournamentWithPlayer> participants;
  StatsMap stats;
  std::vector<AwardGame> games;
  std::vector<int64_t> writeStamp;  // of the file when read or last brought up to date
};
AwardInputs readAwardInputs(providers::ProviderContainer& c, const QString& tournamentId, bool weather);
std::vector<Award> awardsOf(const AwardInputs& inputs);
// Adds a game recorded since the inputs were read: the game in its place in
// the list, its players' statistics and the seats it moved.
void addRecordedGame(providers::ProviderContainer& c, AwardInputs& inputs, const QString& gameId);
// The inputs for saving a game: those the last save left while nothing was
// written to the file since, else read afresh.
std::shared_ptr<AwardInputs> awardInputsForSave(providers::ProviderContainer& c, const QString& tournamentId,
                                                bool weather);
// Whether nothing was written to the file since the inputs were read or last
// brought up to date.
bool awardInputsCurrent(providers::ProviderContainer& c, const AwardInputs& inputs);
// Right after the game was recorded: adds it to the inputs, keeps them for
// the next save and gives the awards after the game.
std::vector<Award> awardsAfterSave(providers::ProviderContainer& c, const std::shared_ptr<AwardInputs>& inputs,
                                   const QString& gameId);

struct CelebrationSetup {
  QString tournamentId;
  QString challengerId;
  QString opponentId;
  std::optional<QString> currentPlayerId;
  bool weather = false;
  std::vector<Award> awardsBefore;
  // Worked out when the game was saved (none: read when celebrating).
  std::optional<std::vector<Award>> awardsAfter;
  std::optional<int64_t> challengerRowBefore;
  std::optional<int64_t> opponentRowBefore;
};

// The awards of a tournament as the store holds it now.
std::vector<Award> awardsOf(providers::ProviderContainer& c, const QString& tournamentId, bool weather);
// Awards after the game that one of the two players won anew: the kind had a
// winner before, and the player was not among them.
std::vector<Award> newlyWonAwards(const std::vector<Award>& before, const std::vector<Award>& after,
                                  const QString& challengerId, const QString& opponentId);

// Opens the trophy or the ascent celebration over `host`, or nothing.
void celebrate(QWidget* host, providers::ProviderContainer& c, const CelebrationSetup& setup);
// Right after game `gameId` was recorded: attaches the venue's weather to it
// when it comes, and celebrates over `host` the ladder's delay later, but not
// before that weather has come or stayed away, so that the weather awards
// see it. `inputs` (when any) are those the awards after were worked out from.
void celebrateAfterSave(QWidget* host, providers::ProviderContainer& c, CelebrationSetup setup,
                        std::shared_ptr<AwardInputs> inputs, const QString& gameId,
                        const std::optional<QString>& venueId);

struct CelebrationConfetti {
  double x, size;
  QColor color;
  double phase, speed, sway, spin;
  bool circle;
};
std::vector<CelebrationConfetti> makeConfetti(int count, bool ascent);

// An award as a card: badge, title, subtitle, winners and the value.
class AwardCard : public QFrame {
  Q_OBJECT
 public:
  AwardCard(const Award& award, const AppThemeData& theme, QWidget* parent = nullptr);
  QString valueText() const;

 private:
  QString value_;
};

class CelebrationScreen : public QWidget {
  Q_OBJECT
 public:
  double confettiProgress() const;
  // Shows the end of the entry (pictures of the screen).
  virtual void finishEntry();

 protected:
  CelebrationScreen(bool ascent, QWidget* parent);
  void paintEvent(QPaintEvent*) override;
  void close();
  // Whether what stands over the confetti has come to rest.
  virtual bool settled() const;
  QVBoxLayout* column_;
  LoopMotion* confetti_ = nullptr;
  QWidget* standing_ = nullptr;   // what stands over the confetti
  KeptPicture* still_ = nullptr;  // drawing it as one picture
  bool stillTried_ = false;
  CachedPicture ground_;
  std::vector<QRect> lastPieces_;                     // where each piece was drawn last
  static constexpr int kTurns = 24;                   // turns a strip is drawn at, over half a round
  std::vector<std::array<QPixmap, kTurns>> sprites_;  // each piece at each turn, drawn once
  qreal spritesDpr_ = 0;
  QVariantAnimation entry_;
  std::vector<CelebrationConfetti> pieces_;
  bool ascent_;
};

class TrophyCelebrationScreen : public CelebrationScreen {
  Q_OBJECT
 public:
  explicit TrophyCelebrationScreen(std::vector<Award> awards, QWidget* parent = nullptr);
  const std::vector<Award>& awards() const { return awards_; }

 private:
  std::vector<Award> awards_;
};

class SlideHolder;

class AscentCelebrationScreen : public CelebrationScreen {
  Q_OBJECT
 public:
  AscentCelebrationScreen(int newRow, std::vector<db::Player> opponents, QWidget* parent = nullptr);
  int newRow() const { return row_; }
  const std::vector<db::Player>& opponents() const { return opponents_; }
  QString subtitle() const { return subtitle_; }
  int revealDurationMs() const { return reveal_.duration(); }
  bool revealing() const { return reveal_.state() == QAbstractAnimation::Running; }
  void finishEntry() override;
  // Card `index`'s share of its entry at a reveal value (0..1).
  static double revealShare(int index, double value);
  QPoint cardOffset(int index) const;
  double cardOpacity(int index) const;

 private:
  bool settled() const override;
  void showReveal(double value);
  int row_;
  bool revealed_ = false;
  std::vector<db::Player> opponents_;
  QString subtitle_;
  QVariantAnimation reveal_;
  std::vector<KeptPicture*> revealFades_;
  std::vector<SlideHolder*> revealHolders_;
};

}  // namespace kx
