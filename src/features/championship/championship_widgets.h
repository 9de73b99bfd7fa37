#pragma once
// Pieces the championship screens share: a view that rebuilds when what it
// watches changes, the period label of a phase, rounded cards, the loading
// and error states of a watched list, and the rank badge colours.
#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/providers/observable.h"
#include "core/providers/provider_container.h"
#include "core/db/tables/tournament_matches.h"
#include "core/repositories/championship_repository.h"
#include "shared/widgets/match_tile.h"
#include "l10n/text.h"

class QVBoxLayout;

namespace kx::championship {

// A view that watches providers and rebuilds once per event-loop turn after
// any of them changed.
class WatchingView : public QWidget {
  Q_OBJECT
 public:
  explicit WatchingView(providers::ProviderContainer& c, QWidget* parent = nullptr);
  ~WatchingView() override;
  // Runs the pending rebuild now (tests, benchmarks).
  void rebuildNow();

 protected:
  template <class P>
  P hold(P ptr) {
    held_.push_back(ptr);
    watch(*ptr);
    return ptr;
  }
  void watch(providers::Observable& o);
  void scheduleRebuild();
  virtual void rebuild() = 0;
  // Replaces the body (the one child of the view's column).
  void setBody(QWidget* body);
  QWidget* body() const { return body_; }

  providers::ProviderContainer& c_;

 private:
  std::vector<std::shared_ptr<void>> held_;
  std::vector<QMetaObject::Connection> connections_;
  QVBoxLayout* column_;
  QPointer<QWidget> body_;
  bool scheduled_ = false;
};

using PhasePeriod = std::pair<std::optional<Timestamp>, std::optional<Timestamp>>;
// "yMMMd" dates in local time: one date alone, or start " – " end; none
// without a date.
std::optional<QString> formatChampionshipPeriod(const std::optional<PhasePeriod>& p, Language lang);
// "Zeitraum: …" in small muted text, or null when there is no period.
QWidget* makePeriodLabel(const std::optional<PhasePeriod>& p, QWidget* parent = nullptr);
std::optional<PhasePeriod> periodOf(const PhaseDates& dates, int64_t phase);

// A rounded card with an optional border and a left-to-right gradient fill.
class RoundedCard : public QFrame {
  Q_OBJECT
 public:
  RoundedCard(double radius, QWidget* parent = nullptr);
  void setBorder(const QColor& c, double width);
  void setGradient(const QColor& from, const QColor& to);
  void setFill(const QColor& c);
  double borderWidth() const { return borderWidth_; }
  QColor borderColor() const { return border_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double radius_;
  QColor border_;
  double borderWidth_ = 0;
  QColor from_, to_;
};

// The tile of a championship match: names ("—" when missing), scores, winner,
// the current player highlighted, the lane's label, boxed scores.
MatchTileData matchTileData(const db::TournamentMatch& m, const QHash<QString, QString>& names,
                            const QHash<QString, QString>& laneLabels, const std::optional<QString>& me);

// A centred spinner or the shared error state for a watched list.
QWidget* makeLoading(QWidget* parent = nullptr);
QWidget* makeError(QWidget* parent = nullptr);
// A centred text in the outline colour.
QWidget* makeCentredNote(const QString& text, QWidget* parent = nullptr);

}  // namespace kx::championship
