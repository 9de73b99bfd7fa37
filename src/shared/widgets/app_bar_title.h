#pragma once
// The top bar's title (logo, product name, low-battery chip, sync button) and
// the active tournament's title content: switcher, status, editor entry, new
// tournament menu and the next-deadline indicator.
#include <QDateTime>
#include <QFrame>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "l10n/live_localizations.h"
#include "core/db/tables/tournament_deadlines.h"
#include "core/db/tables/tournament_phase_dates.h"
#include "core/db/tables/tournaments.h"
#include "core/design/theme_data.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QToolButton;

namespace kx {

class AppLocalizations;
class SearchField;
class SupabaseSyncButton;
class TournamentSwitcherPopup;

class AppBarTitle : public QWidget {
  Q_OBJECT
 public:
  // The sync button is taken over (null: none).
  AppBarTitle(SupabaseSyncButton* syncButton, std::optional<int> batteryLevel, const AppThemeData& theme,
              const AppLocalizations& l10n, QWidget* parent = nullptr);
  void setBatteryLevel(std::optional<int> level);
  // The low-battery chip, shown at 15 % and below.
  QWidget* batteryChip() const { return battery_; }

 private:
  LiveLocalizations l10n_;
  QWidget* battery_;
  QLabel* batteryText_;
};

// What the title content reads from the providers.
struct TournamentTitleInput {
  std::optional<db::Tournament> active;
  std::vector<db::TournamentDeadline> deadlines;    // earliest first
  std::vector<db::TournamentPhaseDate> phaseDates;  // read for club championships (type 1)
  std::vector<std::optional<Timestamp>> gamesPlayedAt;
  std::vector<db::Tournament> switchable;  // newest start first
  int role = 0;
  bool canManage = false;
  bool canCreate = false;
  QSet<QString> managedIds;
  bool onlyDirector = false;
  QDateTime now;  // local
  bool narrow = false;
};

struct TournamentTitleModel {
  std::optional<QDateTime> nextDate;
  std::optional<QDateTime> tournamentEnd;
  std::vector<QDateTime> upcoming;
  std::optional<int> daysLeft;
  bool urgent = false;
  std::optional<QString> dayText;
  std::vector<db::Tournament> switcherList;
  bool showSwitcher = false;
  bool statusButton = false;  // else the status icon
  bool editButton = false;
  bool newMenu = false;
  bool directorFilterItem = false;
  bool editItem = false;
  bool realBadges = false;  // "ECHT" before real tournaments
};

// The rules of the title content, without any widgets.
TournamentTitleModel computeTournamentTitle(const TournamentTitleInput& in, const AppLocalizations& l10n);
// "heute", "morgen", "in n Tagen" ("in n Tg." when short) for a day count.
QString relativeDayText(const AppLocalizations& l10n, int days, bool shortForm);
// The indicator's rich-text tooltip.
QString deadlineTooltipHtml(const TournamentTitleModel& m, const QDate& today, const AppLocalizations& l10n);

// What the title content does; each may be left empty.
struct TournamentTitleActions {
  std::function<void(const QString& tournamentId)> select;  // another tournament chosen
  std::function<void()> edit;                               // open the tournament editor
  std::function<void(bool)> setOnlyDirector;                // flip and store the filter
  std::function<void(int type)> create;                     // new tournament of a type (2 mini, else full)
  std::function<void(int status)> setStatus;                // a test tournament's status (may throw StateError)
  std::function<QString(int status, int roundPhase)> statusLabel;
};

// Whether a tournament's name fits the switcher's search text: case, accents
// and punctuation ignored; a blank text fits every name.
bool switcherNameFits(const QString& name, const QString& query);

// Switcher menu item values.
inline const QString kEditTournamentItem = QStringLiteral("__edit_tournament__");
inline const QString kOnlyDirectorItem = QStringLiteral("__only_director__");

class TournamentTitleContent : public QWidget {
  Q_OBJECT
 public:
  TournamentTitleContent(TournamentTitleInput input, TournamentTitleActions actions, const AppThemeData& theme,
                         const AppLocalizations& l10n, QWidget* parent = nullptr);
  void setInput(TournamentTitleInput input);
  const TournamentTitleModel& model() const { return model_; }
  bool hasTournament() const { return in_.active.has_value(); }
  // The switcher's entries as a menu (null without switcher).
  QMenu* buildSwitcherMenu();
  // Opens the switcher as it opens on a click: a search field over a bounded
  // list walked by keys (null without switcher). It is deleted once closed.
  TournamentSwitcherPopup* openSwitcher();
  QMenu* buildStatusMenu();
  // Runs a switcher choice by its item value.
  void choose(const QString& value);
  // Runs a status choice: writes, and on a state error shows the snack bar.
  void chooseStatus(int status);
  QWidget* deadlineIndicator() const { return indicator_; }
  QToolButton* switcherButton() const { return switcher_; }
  QToolButton* editButton() const { return edit_; }
  // The switcher, or the status and name when there is none.
  QWidget* titlePart() const { return titlePart_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  QWidget* statusElement(QWidget* parent);
  TournamentTitleInput in_;
  TournamentTitleActions actions_;
  AppThemeData theme_;
  LiveLocalizations l10n_;
  TournamentTitleModel model_;
  QWidget* body_ = nullptr;
  QWidget* indicator_ = nullptr;
  QToolButton* switcher_ = nullptr;
  QToolButton* edit_ = nullptr;
  QWidget* titlePart_ = nullptr;
  friend class TournamentSwitcherPopup;
};

// The switcher of a long list: typing filters the tournaments, Up and Down
// walk them from the field, Enter takes the walked one (or the first that
// fits), Escape closes. At most ten rows show, the rest scroll.
class TournamentSwitcherPopup : public QFrame {
  Q_OBJECT
 public:
  explicit TournamentSwitcherPopup(TournamentTitleContent* content);
  SearchField* search() const { return search_; }
  QListWidget* list() const { return list_; }
  QCheckBox* directorFilter() const { return director_; }
  // The ids of the rows shown, in order.
  QStringList shownIds() const;
  void refill();
  // Below `anchor`, inside the screen's free area.
  void place(QWidget* anchor);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void take(const QString& value);
  void fitHeight();
  int rowHeight() const;
  TournamentTitleContent* content_;
  QCheckBox* director_ = nullptr;
  SearchField* search_;
  QListWidget* list_;
  QLabel* empty_;
  QWidget* edit_ = nullptr;
};

// The centred title band of wide windows (nothing below 520 or without an
// active tournament): 56 high, side insets 24 % of the width within 64..168,
// wider where the bar's own title or actions reach further in; the content
// narrows (its name elided) or, without room for it, gives way.
class AppBarTournamentTitle : public QWidget {
  Q_OBJECT
 public:
  AppBarTournamentTitle(TournamentTitleContent* content, QWidget* parent = nullptr);
  static int sideInset(int width);
  // The band's free span between what lies beside it in the bar: `left` is
  // the rightmost edge reached from the left, `right` the leftmost from the
  // right. Null when the content does not fit in.
  static QRect placeContent(int width, int left, int right, QSize hint, int minimumWidth);
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* e) override;

 private:
  void relayout();
  void watchSiblings();
  TournamentTitleContent* content_;
  bool rewatchPending_ = false;
};

// The narrow windows' band of its own (44 high) above an optional tab bar.
class AppBarTournamentBottom : public QWidget {
  Q_OBJECT
 public:
  AppBarTournamentBottom(TournamentTitleContent* content, QWidget* tabBar = nullptr, QWidget* parent = nullptr);
  int preferredHeight() const;

 private:
  QWidget* tabBar_;
};

}  // namespace kx
