#pragma once
// Small read-only pieces of player, group, venue and club rows.
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/db/tables/organizations.h"
#include "core/db/tables/player_groups.h"
#include "core/db/tables/players.h"
#include "core/db/tables/venues.h"
#include "core/repositories/player_groups_repository.h"
#include "core/design/theme_color.h"
#include "core/design/theme_data.h"

class QLabel;
class QPainter;
class QLineEdit;

namespace kx {

class AppLocalizations;

// A group's stored ARGB colour; none means the theme's primary colour.
QColor groupColor(const std::optional<int64_t>& stored, const AppThemeData& theme);
// "Keine Mitglieder", "1 Mitglied", "n Mitglieder" (plural by the language).
QString groupMemberCountText(const AppLocalizations& l10n, int count);

// A text on its colour at 14 % (label-small, weight 600, radius 8).
class StatusPill : public QWidget {
  Q_OBJECT
 public:
  StatusPill(const QString& text, const QColor& color, const AppThemeData& theme, QWidget* parent = nullptr);
  // The pill in the role `color` of `theme`, as it is after every switch.
  StatusPill(const QString& text, const ThemeColor& color, const AppThemeData& theme, QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  // The colour it paints in now.
  QColor color() const { return color_.of(theme_); }
  QSize sizeHint() const override;
  // The same pill painted by lists' delegates.
  static QFont pillFont(const AppThemeData& theme);
  static QSize measure(const QString& text, const QFont& font);
  static void paint(QPainter& p, const QRectF& r, const QString& text, const QColor& color, const QFont& font);
  // The colour of the "Aktiv" pill.
  static QColor activeColor(const AppThemeData& theme);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  ThemeColor color_;
  AppThemeData theme_;
  QFont font_;
};

// The line under a player's name in pickers: note, gender icon, active pill.
class PlayerStatusBadges : public QWidget {
  Q_OBJECT
 public:
  PlayerStatusBadges(const db::Player& player, bool active, const std::optional<QString>& note,
                     const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent = nullptr);
  // Null when the gender is neither "m" nor "f".
  QLabel* genderIcon() const { return gender_; }
  QLabel* noteLabel() const { return note_; }
  StatusPill* pill() const { return pill_; }

 private:
  QLabel* gender_ = nullptr;
  QLabel* note_ = nullptr;
  StatusPill* pill_ = nullptr;
};

// Coloured dots of a player's groups (10 × 10, 3 apart, 6 from what
// precedes); the screen hands in the player's groups from the groups-by-player
// provider and again whenever they change.
class PlayerGroupDots : public QWidget {
  Q_OBJECT
 public:
  PlayerGroupDots(std::vector<db::PlayerGroup> groups, const AppThemeData& theme, QWidget* parent = nullptr);
  void setGroups(std::vector<db::PlayerGroup> groups);
  const std::vector<QColor>& dotColors() const { return colors_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int perLine(int width) const;
  AppThemeData theme_;
  std::vector<QColor> colors_;
};

// "Gruppe wählen": one option per group; none when dismissed.
std::optional<PlayerGroupWithMembers> showPickPlayerGroupDialog(QWidget* parent,
                                                                const std::vector<PlayerGroupWithMembers>& groups,
                                                                const AppThemeData& theme,
                                                                const AppLocalizations& l10n);
// The dialog's content (for tests and the gallery); `onPick` gets the index.
QWidget* buildPickPlayerGroupList(const std::vector<PlayerGroupWithMembers>& groups, const AppThemeData& theme,
                                  const AppLocalizations& l10n, std::function<void(int)> onPick);

// The row of one venue in venue drop-downs: photo or place icon, name, and
// the weather label when known.
class VenueDropdownItem : public QWidget {
  Q_OBJECT
 public:
  VenueDropdownItem(const db::Venue& venue, const std::optional<QString>& weatherLabel, const AppThemeData& theme,
                    QWidget* parent = nullptr);
  void setWeatherLabel(const std::optional<QString>& label);
  bool showsPhoto() const { return hasPhoto_; }
  QLabel* weatherLabel() const { return weather_; }

 private:
  AppThemeData theme_;
  QLabel* weather_;
  bool hasPhoto_ = false;
};

// The club row above player and user forms: "Verein" with the club's name
// ("—" without one) and its logo in a 56 × 56 box.
class OrgHeaderRow : public QWidget {
  Q_OBJECT
 public:
  OrgHeaderRow(const std::optional<db::Organization>& org, const AppThemeData& theme, const AppLocalizations& l10n,
               QWidget* parent = nullptr);
  void setOrganization(const std::optional<db::Organization>& org);
  QLineEdit* nameField() const { return name_; }
  bool showsLogo() const { return !logo_.isNull(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AppThemeData theme_;
  QLineEdit* name_;
  QWidget* logoBox_;
  QPixmap logo_;
};

}  // namespace kx
