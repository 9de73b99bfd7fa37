#pragma once
// Registering club players at the desk: a list of the candidates with a name
// search and the gender, guest, group and home-town filters (kept for the next
// opening); a tap takes one player, a long press starts choosing several.
// "Neuer Spieler" creates a player on the spot. Writes only that new player.
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "core/repositories/player_groups_repository.h"
#include "core/repositories/players_repository.h"

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace kx {

class AppDialog;
class FlowLayout;
class SearchField;
class PlayerPickModel;

struct AddParticipantFilter {
  QString query;
  std::optional<QString> gender;  // "m", "f"
  std::optional<bool> guest;
  std::optional<QString> group;
  std::optional<QString> town;  // trimmed
};
using PlayerGroupsByPlayer = QHash<QString, std::vector<db::PlayerGroup>>;

// The candidates that pass every filter, in their order.
std::vector<db::Player> addParticipantMatches(const std::vector<db::Player>& candidates, const AddParticipantFilter& f,
                                              const PlayerGroupsByPlayer& groupsByPlayer);
// The row title: the formal name with a differing nickname in brackets, else
// the nickname, else the display name.
QString addParticipantTitle(const db::Player& p);
// The player a "Neuer Spieler" form creates (none while it may not be created):
// a nickname alone stands in as first name.
std::optional<NewPlayer> newPlayerFromForm(const QString& first, const QString& last, const QString& nick,
                                           const std::optional<QString>& gender, const QString& town,
                                           const QString& organizationId);

class AddParticipantDialog : public QWidget {
  Q_OBJECT
 public:
  AddParticipantDialog(AppDialog& dialog, providers::ProviderContainer& c, std::vector<db::Player> candidates);

  SearchField* searchField() const { return search_; }
  QListView* list() const { return list_; }
  QLabel* title() const { return title_; }
  QLabel* emptyLabel() const { return empty_; }
  const std::vector<db::Player>& shown() const { return shown_; }
  const QStringList& selection() const { return selection_; }
  bool selecting() const { return !selection_.isEmpty(); }
  const AddParticipantFilter& filter() const { return filter_; }
  // A tap on a listed row, a long press on it, the select-all button.
  void tap(int row);
  void longPress(int row);
  void toggleAllShown();
  // Sets a filter as its control does, and keeps it.
  void setGender(std::optional<QString> g);
  void setGuest(std::optional<bool> g);
  void setGroup(std::optional<QString> g);
  void setTown(std::optional<QString> t);
  void fitTo(const QSize& window);

 private:
  void toggle(const QString& id);
  void refresh();
  void rebuildFilters();
  void rebuildActions();
  void createPlayer();

  AppDialog& dialog_;
  providers::ProviderContainer& c_;
  std::vector<db::Player> candidates_;
  std::vector<PlayerGroupWithMembers> groups_;
  PlayerGroupsByPlayer byPlayer_;
  QStringList towns_;
  AddParticipantFilter filter_;
  QStringList selection_;
  std::vector<db::Player> shown_;
  QLabel* title_;
  SearchField* search_;
  QWidget* filtersBox_;
  FlowLayout* filters_;
  QStackedWidget* body_;
  QListView* list_;
  kx::PlayerPickModel* model_ = nullptr;
  QLabel* empty_;
  QPushButton* newPlayer_;
  QPushButton* toggleAll_;
  QPushButton* add_;
  QTimer hold_;
  int pressedRow_ = -1;
  bool held_ = false;
};

// Shows the dialog and waits: the chosen ids in the order chosen, none when
// cancelled (never an empty list).
std::optional<QStringList> showAddParticipantDialog(QWidget* from, providers::ProviderContainer& c,
                                                    std::vector<db::Player> candidates);
// The "Neuer Spieler" form; the new player's id, none when cancelled or
// without a current club.
std::optional<QString> showCreatePlayerDialog(QWidget* from, providers::ProviderContainer& c);

}  // namespace kx
