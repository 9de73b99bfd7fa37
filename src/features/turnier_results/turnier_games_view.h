#pragma once
// Every game of a team tournament round by round, byes included, with
// scores, lanes and members; the current player's teams are marked. The
// presentation's history page and the evaluation's game history show it.
#include <QWidget>

#include "core/providers/provider_container.h"

class QScrollArea;
class QVBoxLayout;

namespace kx {
class KeyedSectionList;
}

namespace kx::turnierresults {

class ResultsWatch;
struct ResultsData;

class TurnierGamesView : public QWidget {
  Q_OBJECT
 public:
  TurnierGamesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  static QString nameOf(const ResultsData& d, const std::optional<QString>& teamId);
  static QString membersOf(const ResultsData& d, const std::optional<QString>& teamId);
  // What the list shows, top to bottom: "Runde 1", "A : B", "Freilos: A (13:7)", …
  QStringList lines() const { return lines_; }
  KeyedSectionList* sections() const { return list_; }
  void rebuildNow() { rebuild(); }

 private:
  void rebuild();
  ResultsWatch* watch_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  KeyedSectionList* list_ = nullptr;  // the rounds' headings and games, built as they come into view
  QWidget* empty_ = nullptr;
  QStringList lines_;
};

}  // namespace kx::turnierresults
