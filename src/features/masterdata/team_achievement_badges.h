#pragma once
// The club-challenge team achievements one player group has earned, as small
// coloured pills (newest first); a tap explains the achievement. Takes no
// room while the group has none.
#include <QMargins>
#include <QWidget>
#include <vector>

#include "core/design/theme_data.h"
#include "core/providers/provider_container.h"
#include "core/providers/club_challenge_providers.h"

namespace kx {
class AppLocalizations;
class FlowLayout;
class ProviderWatch;
}  // namespace kx

namespace kx::masterdata {

// Name and description of an achievement key; an unknown key is its own
// name with an empty description.
QString teamAchievementName(const AppLocalizations& l10n, const QString& key);
QString teamAchievementDesc(const AppLocalizations& l10n, const QString& key);
// The key's colour (the theme's primary colour for an unknown key).
QColor teamAchievementColor(const QString& key, const AppThemeData& theme);

class TeamAchievementBadges : public QWidget {
  Q_OBJECT
 public:
  // Insets default to 16 at the sides and 10 below.
  TeamAchievementBadges(providers::ProviderContainer& c, QString groupId, QMargins insets = QMargins(16, 0, 16, 10),
                        QWidget* parent = nullptr);
  // The keys shown, newest first.
  const QStringList& keys() const { return keys_; }
  // Opens the explanation of a shown key.
  void showInfo(const QString& key);
  QSize sizeHint() const override;

 private:
  void rebuild();
  QString groupId_;
  QMargins insets_;
  ProviderWatch* watch_;
  providers::DerivedPtr<std::vector<db::ClubChallengeTeamAchievement>> rows_;
  QStringList keys_;
  FlowLayout* flow_;
};

}  // namespace kx::masterdata
