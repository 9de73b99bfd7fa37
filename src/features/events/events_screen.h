#pragma once
// The events tab: the club's dates as a list by week, a week or a month, with
// search and filters, quick replies on each date's tile, the date polls, the
// templates and the calendar export of every upcoming date.
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/events/event_rules.h"
#include "features/events/events_providers.h"
#include "shared/widgets/kit.h"
#include "features/events/events_looks.h"

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace kx {
class SearchField;
class ScrollAwareFab;
class ScrollAwareFabController;
}  // namespace kx

namespace kx::events {

// What a date's tile shows; the screen works it out on every build.
struct TileData {
  const db::ClubEventOccurrence* occurrence = nullptr;
  const db::ClubEvent* event = nullptr;  // none when the event is missing
  ResponseCounts counts;
  std::optional<QString> organizationName;
  const QHash<QString, const PlayerGroupWithMembers*>* groups = nullptr;
  std::optional<int64_t> myResponse;
  std::function<void(int64_t)> quickReply;  // none: no reply buttons
};

// One date as a card: accent bar, date block, title, times and place,
// audience, description, answers, reply-by line and the quick reply.
class OccurrenceTile : public QFrame {
  Q_OBJECT
 public:
  OccurrenceTile(const TileData& data, const AppThemeData& theme, QWidget* parent = nullptr);
  const QString& occurrenceId() const { return occurrenceId_; }
  // The yes count as shown, e.g. "7/12".
  QString yesText() const;
  QColor yesColor() const { return yesColor_; }
  QPushButton* replyButton(int64_t response) const;
  bool replyFilled(int64_t response) const;
  QString infoLine() const;
  std::optional<QString> respondByLine() const;

 signals:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  // Background and accent bar are painted: style sheets on every tile made a
  // week of dates take several times longer to build.
  void paintEvent(QPaintEvent* e) override;

 private:
  QColor background_;
  QColor accent_;
  QString occurrenceId_;
  QLabel* yes_ = nullptr;
  QColor yesColor_;
  QLabel* info_ = nullptr;
  QLabel* respondBy_ = nullptr;
  QPushButton* replyYes_ = nullptr;
  QPushButton* replyNo_ = nullptr;
  std::optional<int64_t> my_;
};

class EventsScreen : public QWidget {
  Q_OBJECT
 public:
  enum class ViewMode { list, week, month };
  static QString modeName(ViewMode m);

  EventsScreen(providers::ProviderContainer& c, QWidget* accountButton = nullptr, QWidget* parent = nullptr);
  ~EventsScreen() override;

  // ---- state, for tests and the shortcuts ----
  ViewMode viewMode() const { return mode_; }
  QDate focused();
  QDate selectedDay();
  std::optional<int64_t> kindFilter() const { return kindFilter_; }
  bool showPast() const { return showPast_; }
  bool weekHideEmpty() const { return weekHideEmpty_; }
  bool openOnly() const { return openOnly_; }
  bool manages();
  void setViewMode(ViewMode m);
  void setQuery(const QString& q);
  void setKindChip(int64_t kind, bool selected);
  void setOpenOnly(bool on);
  void setShowPast(bool on);
  void setWeekHideEmpty(bool on);
  void setMineOnly(bool on);
  void previous();
  void next();
  void goToday();
  void selectDay(const QDate& d);
  // The week or month title ("" in list mode).
  QString periodTitle();
  // Rebuilds at once instead of on the event loop.
  void rebuildNow();
  const VisibleDates& visible() const { return visible_; }
  // Whether the navigation sits in the view bar (week and month at 600 px and wider).
  bool navigationInBar() const;
  QWidget* body() const { return body_; }
  SearchField* searchField() const { return search_; }
  // Opens the templates sheet (manage flag only).
  void openTemplates();
  void exportAll();
  void openNewEvent(std::optional<QDate> day = std::nullopt);
  void openPolls();
  // The list's tiles in their columns (list mode), builds every row first.
  std::vector<std::vector<OccurrenceTile*>> listColumns(int weekIndex);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void rebuild();
  void buildViewBar();
  QWidget* buildNavigation(bool header, QWidget* parent);
  QWidget* buildList();
  QWidget* buildWeek();
  QWidget* buildMonth();
  QWidget* tileFor(const db::ClubEventOccurrence* o, QWidget* parent);
  void openDate(const QString& occurrenceId);
  QWidget* dayHint(QWidget* parent);
  std::optional<QDate> addDayCallbackDay() const;

  EventsProviders p_;
  QWidget* accountButton_;
  ViewMode mode_ = ViewMode::list;
  std::optional<QDate> focused_;
  std::optional<QDate> selectedDay_;
  QString query_;
  std::optional<int64_t> kindFilter_;
  bool showPast_ = false;
  bool weekHideEmpty_ = false;
  bool openOnly_ = false;

  providers::DerivedPtr<std::vector<db::ClubEvent>> events_;
  providers::DerivedPtr<std::vector<db::ClubEventOccurrence>> occurrences_;
  providers::DerivedPtr<std::vector<db::ClubEventSignup>> signups_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  providers::DerivedPtr<std::optional<db::Organization>> organization_;
  providers::DerivedPtr<QSet<QString>> mine_;

  // Worked out on every build.
  QHash<QString, const db::ClubEvent*> eventsById_;
  QHash<QString, ResponseCounts> counts_;
  QHash<QString, int64_t> myResponses_;
  QHash<QString, const PlayerGroupWithMembers*> groupsById_;
  VisibleDates visible_;
  bool manages_ = false;

  kit::Page* page_;
  QWidget* viewBar_;
  QButtonGroup* modes_;
  SearchField* search_;
  QHBoxLayout* searchRow_;
  QWidget* barNav_ = nullptr;
  QWidget* filters_ = nullptr;
  QVBoxLayout* barColumn_;
  QWidget* bodyHost_;
  QVBoxLayout* bodyLayout_;
  QWidget* body_ = nullptr;
  QWidget* takePart_ = nullptr;  // what a member lacks to answer, over the body
  QPointer<kit::LazyColumn> list_;
  ScrollAwareFabController* fabController_;
  ScrollAwareFab* fab_ = nullptr;
  QPointer<QWidget> templatesSheet_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  bool lastNavInBar_ = false;
};

// The week view's and month view's day hint.
QWidget* emptyDayHint(const AppThemeData& theme, QWidget* parent);

}  // namespace kx::events
