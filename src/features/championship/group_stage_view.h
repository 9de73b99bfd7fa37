#pragma once
// The group stage of a championship: per group a card with its table and its
// matches, as a grid on wide views and as pages with chips and dots on narrow
// ones. Results open the result dialog; managers move players between groups
// before the first result; admins fill test groups with random results.
#include <QSet>
#include <QString>
#include <optional>

#include "features/championship/championship_rules.h"
#include "features/championship/championship_widgets.h"

class QStackedWidget;

namespace kx::championship {

class GroupStageView : public WatchingView {
  Q_OBJECT
 public:
  static constexpr int kBadgePopMs = 400;
  static constexpr int kPageSlideMs = 250;
  GroupStageView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);

  // ---- for tests ----
  int columns() const { return columns_; }
  bool wide() const { return wide_; }
  std::optional<int64_t> shownGroup() const { return shownGroup_; }
  // How many completion badges have been shown (each popping in once).
  int poppedBadges() const { return int(badgeShown_.size()); }
  void jumpTo(int64_t group);
  void moveDialog(const QString& playerId);
  void fillRandom(int64_t group);
  void moveTo(const QString& playerId, int64_t group);

 protected:
  void rebuild() override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* groupCard(int64_t group, QWidget* parent);
  QWidget* standingsTable(int64_t group, bool movable);

  QString tid_;
  int columns_ = 0;
  bool wide_ = true;
  std::optional<int64_t> selected_;
  std::optional<int64_t> shownGroup_;
  std::vector<int64_t> groups_;
  QStackedWidget* pages_ = nullptr;
  QPoint pressAt_;
  // Groups whose completion badge has popped in.
  QSet<int64_t> badgeShown_;
  // Facts of the current build.
  Matches matches_;
  QHash<QString, QString> names_;
  std::map<int64_t, std::vector<PlayerStats>> standings_;
  QHash<QString, QString> lanes_;
  bool readOnly_ = false, canManage_ = false, moves_ = false, fill_ = false, playersEnter_ = false;
  std::optional<QString> me_;
  // What the body was built from: a result of a later stage leaves it standing.
  struct Shown {
    Matches groupMatches;
    QHash<QString, QString> names;
    std::map<int64_t, std::vector<PlayerStats>> standings;
    QHash<QString, QString> lanes;
    bool readOnly, canManage, moves, fill, wide, playersEnter;
    std::optional<QString> me;
    std::optional<PhasePeriod> period;
    int columns;
    std::optional<int64_t> selected;
    QRgb themeKey;
    int language;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
};

}  // namespace kx::championship
