#pragma once
// Where a member enters one attempt at a club challenge: the value (free or
// by tier), a witness and a proof photo, his best result and his attempts,
// each removable with undo. Shown inline on the detail page and as a sheet.
#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "core/db/tables/club_challenge_attempts.h"
#include "core/db/tables/club_challenges.h"
#include "core/challenges/challenge_reward.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/confetti_emitter.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/kit_fwd.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx::clubchallenges {

// A square thumbnail of a stored picture; nothing for text that does not decode.
QWidget* proofThumb(const std::optional<QString>& image, int size, QWidget* parent);
// Shows a stored picture whole, in a viewer that pans and zooms.
void showProofImage(QWidget* from, const QByteArray& bytes);

class MyAttemptsPanel : public QFrame {
  Q_OBJECT
 public:
  MyAttemptsPanel(providers::ProviderContainer& c, const db::ClubChallenge& challenge, const QString& playerId,
                  QWidget* parent = nullptr);
  ~MyAttemptsPanel() override;

  void rebuildNow();
  const QString& playerId() const { return playerId_; }
  // Follows a change of the challenge's settings; the entries stay.
  void setChallenge(const db::ClubChallenge& challenge);
  // The steps −1, +1, +5, +10 on the entered value.
  void bump(double step);
  void setEntry(const QString& text);
  QString entry() const;
  void chooseTier(std::optional<double> value);
  void setWitness(std::optional<QString> playerId);
  void setProof(std::optional<QString> image);
  // "Versuch eintragen".
  void save();
  QStringList recentValues() const;
  bool tiered() const { return tiered_; }
  // The last feedback shown.
  const QString& lastMessage() const { return lastMessage_; }
  // Called after an own attempt was recorded, with its number, value and rewards.
  std::function<void(int attemptNumber, double value, const std::vector<ChallengeReward>& rewards)> onRecorded;

 private:
  void rebuild();
  void notify(const QString& text, KugelixSnackBarKind kind);
  void deleteWithUndo(const db::ClubChallengeAttempt& a);
  void pickWitness();
  void pickProof();

  ChallengeSession s_;
  db::ClubChallenge challenge_;
  QString playerId_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  providers::StreamPtr<std::vector<db::ClubChallengeAttempt>> attempts_;  // the panel player's
  providers::StreamPtr<std::vector<db::ClubChallengeScore>> scores_;      // the challenge's
  providers::StreamPtr<std::vector<db::Player>> players_;

  QVBoxLayout* col_ = nullptr;
  QWidget* content_ = nullptr;
  QString entered_;
  std::optional<double> tier_;
  std::optional<QString> witness_;
  std::optional<QString> proof_;
  bool busy_ = false;
  bool tiered_ = false;
  QString lastMessage_;
  QLineEdit* edit_ = nullptr;
};

// Opens the attempts panel as a sheet over `from`.
void showChallengeRecordSheet(QWidget* from, providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                              const QString& playerId);
// The confirmation after an own attempt: result, attempt number, fixed points;
// `done` runs when it is closed.
void showChallengeCompletion(QWidget* from, int attemptNumber, const db::ClubChallenge& challenge,
                             std::optional<int64_t> points, double value, std::function<void()> done);
// A whole value without decimals, any other with one decimal place.
QString completionValueText(double v);
// The completion's burst: from the top centre straight down, for 1200 ms.
constexpr int kCompletionConfettiMs = 1200;
ConfettiSource completionConfetti();

}  // namespace kx::clubchallenges
