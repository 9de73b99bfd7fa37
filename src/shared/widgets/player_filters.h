#pragma once
// The filter controls of player lists and pickers: gender and guest/member
// chips, a small drop-down box, and the guest/member and group drop-downs.
// The screens keep the filter values and apply them.
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/design/theme_data.h"
#include "core/repositories/player_groups_repository.h"

class QLabel;
class QMenu;

namespace kx {

class AppLocalizations;

// Male/female and guest/member chips; each pair excludes itself. Compact
// (icon only, text as tooltip) when asked or on windows below 520.
class PlayerFilterChips : public QWidget {
  Q_OBJECT
 public:
  PlayerFilterChips(std::optional<QString> gender, std::optional<bool> guest,
                    std::function<void(std::optional<QString>)> onGender,
                    std::function<void(std::optional<bool>)> onGuest, bool compact, const AppThemeData& theme,
                    const AppLocalizations& l10n, QWidget* parent = nullptr);
  // 0 male, 1 female, 2 guest, 3 member.
  QPushButton* chip(int index) const { return chips_[index]; }
  bool isCompact() const { return shownCompact_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent*) override;

 private:
  void updateForm();
  bool compact_;
  bool shownCompact_ = false;
  QPushButton* chips_[4];
  QString texts_[4];
  AppThemeData theme_;
  QPointer<QWidget> window_;
};

// A rounded box (radius 8) that opens a menu of entries; the current value is
// marked. Values are carried as QVariant.
class PlayerFilterDropdown : public QWidget {
  Q_OBJECT
 public:
  struct Entry {
    QVariant value;
    QString text;
    bool divider = false;
  };
  PlayerFilterDropdown(char32_t icon, const QString& tooltip, QVariant current, const std::optional<QString>& label,
                       bool active, std::vector<Entry> entries, std::function<void(const QVariant&)> onSelect,
                       const AppThemeData& theme, QWidget* parent = nullptr);
  bool isActive() const { return active_; }
  // The label as shown (empty when none).
  QString shownLabel() const;
  // The menu as it opens; choosing an action calls the selection action.
  QMenu* buildMenu();
  void choose(const QVariant& value);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  char32_t icon_;
  QVariant current_;
  std::optional<QString> label_;
  bool active_;
  std::vector<Entry> entries_;
  std::function<void(const QVariant&)> onSelect_;
  AppThemeData theme_;
};

// "Typ": All (0), Member (2), Guest player (1).
PlayerFilterDropdown* makeGuestMemberFilterChip(std::optional<bool> guest,
                                                std::function<void(std::optional<bool>)> onChanged,
                                                const AppThemeData& theme, const AppLocalizations& l10n,
                                                QWidget* parent = nullptr);
// "Spielergruppen": All groups, a divider, one entry per group; null without groups.
PlayerFilterDropdown* makeGroupFilterChip(const std::vector<PlayerGroupWithMembers>& groups,
                                          std::optional<QString> selected,
                                          std::function<void(std::optional<QString>)> onChanged,
                                          const AppThemeData& theme, const AppLocalizations& l10n,
                                          QWidget* parent = nullptr);

}  // namespace kx
