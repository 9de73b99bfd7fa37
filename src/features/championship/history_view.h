#pragma once
// The decided matches of a championship, newest first, each under a line of
// when, the weather and the phase or group; only one's own matches at first,
// and a search by name.
#include "features/championship/championship_rules.h"
#include "features/championship/championship_widgets.h"

namespace kx::championship {

// Decided matches by time (played, else created), newest first, filtered by
// the current player (when `onlyMine` and known) and the name query.
Matches historyMatches(const Matches& matches, const QHash<QString, QString>& names, bool onlyMine,
                       const std::optional<QString>& me, const QString& query);
QString historyPhaseLabel(const db::TournamentMatch& m, Language lang);
QString historyHeader(const db::TournamentMatch& m, bool weatherOn, Language lang);

class ChampionshipHistoryView : public WatchingView {
  Q_OBJECT
 public:
  ChampionshipHistoryView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  void setOnlyMine(bool on);
  void setQuery(const QString& q);
  int shownCount() const { return shown_; }

 protected:
  void rebuild() override;

 private:
  void rebuildList();
  QString tid_;
  bool onlyMine_ = true;
  QString query_;
  int shown_ = 0;
  QWidget* listHost_ = nullptr;
  QPointer<QWidget> list_;
};

}  // namespace kx::championship
