#pragma once
// The print button of a tournament's toolbar with its menu of documents, for
// those who manage the tournament: on the games tab, over a championship and
// over a tournament run in teams. It takes no space for anybody else.
#include <QToolButton>

#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"

namespace kx::games {

struct PrintMenuEntry {
  QString value;  // "attendance", "docs", "pyramid", "history", "tips"
  bool dividerBefore = false;
};
// The entries for a tournament, in order: the ladder exports only where the
// type is none of championship, mini tournament and tournament.
std::vector<PrintMenuEntry> printMenuEntries(const db::Tournament& t);

class TournamentPrintMenu : public QToolButton {
  Q_OBJECT
 public:
  TournamentPrintMenu(providers::ProviderContainer& c, db::Tournament t, QWidget* parent = nullptr);
  // The entries' values in menu order ("" for the divider).
  QStringList entryValues();
  void choose(const QString& value);

 private:
  void refresh();
  providers::ProviderContainer& c_;
  db::Tournament t_;
  providers::DerivedPtr<bool> canManage_;
  bool hiddenForRights_ = false;
};

}  // namespace kx::games
