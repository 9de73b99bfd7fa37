#pragma once
// Pieces every club challenge screen shares: the branded dark theme around
// the area, what the screens read from the provider graph, status colours
// and labels, and the reward rank badge with its progress card.
#include <QFrame>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/challenges/reward_ranks.h"
#include "core/db/tables/club_challenges.h"
#include "core/design/theme_data.h"
#include "core/providers/club_challenge_providers.h"
#include "core/providers/masterdata_providers.h"
#include "shared/widgets/kit_fwd.h"
#include "shared/widgets/motion.h"

class QTabBar;
class QLabel;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

namespace kx {
class AppDialog;
class AppLocalizations;
}  // namespace kx

namespace kx::clubchallenges {

const AppLocalizations& ccL10n();

// The branded dark theme with the application's text styles.
AppThemeData kugelixThemeData();

// Shows its child under the branded dark theme, so the area is dark in a
// light application too.
class KugelixTheme : public QWidget {
  Q_OBJECT
 public:
  explicit KugelixTheme(QWidget* child, QWidget* parent = nullptr);
  QWidget* child() const { return child_; }
  const AppThemeData& theme() const { return theme_; }

 private:
  AppThemeData theme_;
  QWidget* child_;
};

// Gives a widget built outside the themed subtree (a scroll area's content)
// the branded palette.
void applyKugelixPalette(QWidget* w);

// Gives the inputs and the page title below `root` the branded colours; the
// application's light colours otherwise reach them in a light app.
void applyKugelixInputs(QWidget* root);

// The page frame of a challenge screen: the branded theme around an app bar
// with a back button and the title.
kit::Page* themedPage(QWidget* screen, const QString& objectName, const QString& title);
// Tabs across a themed page, in the branded theme's colours (the
// application's tab colours are made for its own surfaces), one per label.
QTabBar* themedTabs(QWidget* parent, const QString& objectName, const QStringList& labels);
// A scrolling column in `into` under the branded palette; answers its layout.
QVBoxLayout* themedScrollColumn(QWidget* host, QVBoxLayout* into, QMargins margins, int spacing);
// A column in `into` under the branded palette that builds its rows as they
// scroll near; its content is at most `maxWidth` wide (0: any).
kit::LazyColumn* themedLazyColumn(QWidget* host, QVBoxLayout* into, QMargins margins, int spacing, int maxWidth = 0);
// Puts `footer` below the rows of `column`; rows built later go above it.
void setLazyFooter(kit::LazyColumn* column, QWidget* footer);
// Scrolls a column whose rows were just replaced back to `value`, building
// the rows down there first (`viewportHeight`: the old column's).
void restoreLazyScroll(kit::LazyColumn* column, int value, int viewportHeight);
// A centred icon over a muted text, filling `col`.
QLabel* emptyState(QVBoxLayout* col, QWidget* parent, char32_t icon, int iconSize, const QColor& iconColor,
                   const QString& text, const QString& objectName);
// The content of a dialog under the branded theme: at least `minWidth` wide,
// a column that `fill` fills; its inputs then take the branded colours.
QWidget* themedDialogBody(AppDialog& d, const QString& objectName, int minWidth, QMargins margins, int spacing,
                          const std::function<void(KugelixTheme* body, QVBoxLayout* col)>& fill);
// A small dialog under the branded theme, filled by `fill`, closed by "Schließen".
void infoDialog(QWidget* from, const QString& objectName, const std::function<void(QWidget*, QVBoxLayout*)>& fill);

// What the challenge screens read of the session, in one place.
class ChallengeSession {
 public:
  explicit ChallengeSession(providers::ProviderContainer& c) : c_(c) {}
  providers::ProviderContainer& container() { return c_; }
  providers::ClubChallengeProviders& area() { return providers::clubChallengeProviders(c_); }
  ClubChallengesRepository& store() { return area().clubChallengesRepositoryProvider(); }

  std::optional<QString> organizationId();
  QString organizationIdOrDefault();
  std::optional<QString> playerId();
  bool readOnly();
  // Module level 3 for challenges (the read-only mode aside).
  bool managesArea();
  // Manage level and not read-only.
  bool canEdit();
  // A current player with write level.
  bool recordsForHimself();

 private:
  providers::ProviderContainer& c_;
};

// Status 1 primary, 2 tertiary, anything else the outline colour.
QColor statusColor(int64_t status, const AppThemeData& theme);
QString statusLabel(int64_t status);
// 1 green, 2 amber, 3 orange, 4 and 5 red (clamped to 1..5).
QColor difficultyColor(int64_t difficulty);
QColor rankColor(RewardRank rank);
QString rankBadgeAsset(RewardRank rank);

// The badge picture of a reward rank as a square.
class RewardBadgeWidget : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kEntryMs = 600;
  static constexpr int kPulseMs = 1800;
  RewardBadgeWidget(RewardRank rank, int size, bool animate, QWidget* parent = nullptr);
  RewardRank rank() const { return rank_; }
  bool entering() const;
  bool pulsing() const;
  // The entry's share shown (1 at rest) and the glow's swell (0..1).
  double entryValue() const { return opacity_; }
  double glowValue() const;
  // The picture's scale at an entry value: 0.82 rising on out-back to 1.
  static double entryScale(double value);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const QPixmap& picture();
  RewardRank rank_;
  int size_;
  double opacity_ = 1;
  QVariantAnimation* entry_ = nullptr;
  CachedPicture picture_;
  PulsingGlow* glow_ = nullptr;
};

// The rank's badge and name, a bar towards the next rank (or prestige level
// when the total points are given at the top rank) and the sentence under it.
class RankProgressCard : public QFrame {
  Q_OBJECT
 public:
  RankProgressCard(const RankProgress& progress, const std::optional<QString>& title,
                   std::optional<int64_t> totalPoints, const AppThemeData& theme, QWidget* parent = nullptr);
  QString rankText() const;
  QString sentence() const;
  double barValue() const { return bar_; }

 private:
  QLabel* rank_ = nullptr;
  QLabel* sentence_ = nullptr;
  double bar_ = 0;
};

// Runs an action of a screen; a failure is logged and shown, never passed on.
// Answers whether it ran through.
bool runGuarded(const QString& origin, const std::function<void()>& action);

// The kit's question ("Abbrechen" and the action) in the branded colours.
kit::ConfirmSpec brandedQuestion(const QString& objectName, const QString& title, const QString& text,
                                 const QString& confirmLabel, bool destructive);
// A sheet of entries under the branded theme; `fill` adds them to the column.
void sheetDialog(QWidget* from, const QString& objectName, const std::function<void(AppDialog&, QVBoxLayout*)>& fill);
// One tappable entry of a sheet: icon, title and an optional subtitle.
QPushButton* sheetEntry(const QString& title, const QString& subtitle, char32_t icon, QWidget* parent);
// A question for one line of text of at most `most` characters; `done`
// hears the text, none when cancelled.
void askText(QWidget* from, const QString& objectName, const QString& title, const QString& label,
             const QString& initial, const QString& confirmLabel, int most,
             std::function<void(std::optional<QString>)> done);
// A form under the branded theme with its title, the fields `fill` adds,
// then "Löschen" (when offered), "Abbrechen" and "Speichern". `fill` answers
// what "Speichern" hands back, read while the fields still exist.
enum class FormChoice { save, remove };
struct FormAnswer {
  FormChoice choice;
  QVariant value;
};
void formDialog(QWidget* from, const QString& objectName, const QString& title, bool offerDelete,
                const std::function<std::function<QVariant()>(QWidget* body, QVBoxLayout* col)>& fill,
                std::function<void(std::optional<FormAnswer>)> done);
// Tells the club that a challenge is now active (message kind 17): every
// active player who has not opted out of challenges, read at this moment;
// the inbox leaves out those who muted the kind. Answers how many were addressed.
int notifyChallengeActive(providers::ProviderContainer& c, const db::ClubChallenge& challenge);
// Success feedback in the snack bar.
void showSuccess(QWidget* from, const QString& text);

// The sentence of a rank progress card.
QString rankProgressSentence(const RankProgress& progress, std::optional<int64_t> totalPoints);

}  // namespace kx::clubchallenges
