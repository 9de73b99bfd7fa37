#pragma once
// The knock-out trees of a team tournament, chosen by its system: one tree, the
// final stage and one per poule, winners/losers/grand final, or one per final
// bracket (A-, B-, … tournament). A round still being drawn stays out for
// those who may not manage the tournament.
#include <QWidget>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/providers/provider_container.h"
#include "shared/widgets/tournament_bracket.h"

class QVBoxLayout;

namespace kx::turnierresults {

class ResultsWatch;

// The rounds of one tree of `bracket`, in round order, matches by draw order,
// each titled as the system calls it.
std::vector<BracketRound> buildBracketRounds(const std::vector<db::TournamentRoundMatch>& matches,
                                             const QHash<QString, QString>& names, int64_t system, int64_t bracket);

class TurnierBracketView : public QWidget {
  Q_OBJECT
 public:
  TurnierBracketView(providers::ProviderContainer& c, QString tournamentId, bool compact = false,
                     QWidget* parent = nullptr);
  // The headings above the trees, in order (empty for a single tree).
  QStringList headings() const { return headings_; }
  // The round titles of every tree, in order.
  std::vector<QStringList> roundTitles() const { return titles_; }
  QString message() const { return message_; }

 private:
  void rebuild();
  ResultsWatch* watch_ = nullptr;
  bool compact_ = false;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  QStringList headings_;
  std::vector<QStringList> titles_;
  QString message_;
  QString shownKey_;
};

}  // namespace kx::turnierresults
