#pragma once
// The computed honours of a team tournament (never stored): champion, most
// wins, most points, biggest win, closest game and the three weather awards;
// the card that shows one and the trophies page.
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/providers/provider_container.h"
#include "features/turnier_results/turnier_ranking.h"
#include "l10n/text.h"

class QVBoxLayout;

namespace kx::turnierresults {

struct TurnierAward {
  QString title;
  QString subtitle;
  char32_t icon = 0;
  QColor color;
  QString winner;
  QString value;
  bool operator==(const TurnierAward&) const = default;
};

std::vector<TurnierAward> computeTurnierAwards(Language lang, const std::vector<TurnierRankEntry>& ranking,
                                               const std::vector<db::TournamentRoundMatch>& matches,
                                               const QHash<QString, QString>& teamNames, bool weatherUsed,
                                               bool complete = true);

// One award: its icon on a circle in the award colour, title, subtitle,
// winner and the value at the right.
class TurnierAwardCard : public QWidget {
  Q_OBJECT
 public:
  explicit TurnierAwardCard(const TurnierAward& award, QWidget* parent = nullptr);
  const TurnierAward& award() const { return award_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  TurnierAward award_;
};

// The awards as a scrolling list of cards; the champion only once play is over.
class TurnierTrophiesView : public QWidget {
  Q_OBJECT
 public:
  TurnierTrophiesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  std::vector<TurnierAward> awards() const { return awards_; }

 private:
  void rebuild();
  class ResultsWatch* watch_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* cardsLayout_ = nullptr;
  std::vector<QWidget*> cardWidgets_;  // in the order of awards_
  std::vector<TurnierAward> awards_;
};

// Whether every planned round is drawn and decided (the champion may be named).
bool turnierComplete(const ResultsData& d);

}  // namespace kx::turnierresults
