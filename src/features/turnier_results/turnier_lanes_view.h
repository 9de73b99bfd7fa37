#pragma once
// The courts of the current round as a grid of cards: lane, both teams, the
// live state and the score, counting up once decided. The presentation's
// lanes page, where players find their lane and follow the results.
#include <QWidget>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/providers/provider_container.h"

class QGridLayout;
class QScrollArea;
class QVBoxLayout;

namespace kx::turnierresults {

class ResultsWatch;
class AnimatedScore;

// The first round with an undecided match, else the last; none without matches.
std::optional<int64_t> lanesCurrentRound(const std::vector<db::TournamentRoundMatch>& matches);
// Lane labels compare as lower-case text; a match without label goes last.
bool laneLabelLess(const std::optional<QString>& a, const std::optional<QString>& b);
// Columns and card width for an available width and a number of courts.
std::pair<int, double> lanesGrid(double width, int courts);
QColor laneCardColor(int position);

class TurnierLanesView : public QWidget {
  Q_OBJECT
 public:
  TurnierLanesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  struct Card {
    QString lane;
    QString nameA, nameB;
    std::optional<int> scoreA, scoreB;
    bool decided = false;
    bool over = false;  // the tournament has ended without this result
    bool aWon = false;
    QColor color;
  };
  const std::vector<Card>& cards() const { return cards_; }
  QWidget* cardWidget(size_t i) const { return i < cardWidgets_.size() ? cardWidgets_[i] : nullptr; }
  bool emptyShown() const { return emptyShown_; }
  int columns() const { return columns_; }
  void rebuildNow() { rebuild(); }

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void rebuild();
  void layoutCards();
  providers::ProviderContainer& c_;
  ResultsWatch* watch_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* grid_ = nullptr;
  std::vector<QWidget*> cardWidgets_;
  std::vector<Card> cards_;
  QString shownKey_;
  bool emptyShown_ = false;
  bool countUp_ = true;
  bool shownCountUp_ = true;
  int columns_ = 0;
};

}  // namespace kx::turnierresults
