#pragma once
// The list of the participant picker: every player that passes the filters,
// with a check box, and for team tournaments the registration line, the
// present toggle and the edit button of selected players. Painted rows, so
// that two thousand players filter at typing speed.
#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

#include "core/db/tables/player_groups.h"
#include "core/db/tables/players.h"
#include "core/design/theme_data.h"
#include "features/tournaments/create_form.h"

namespace kx {

class PlayerPickerModel : public QAbstractListModel {
  Q_OBJECT
 public:
  struct RowInfo {
    bool selected = false;
    bool teamTournament = false;
    bool present = false;
    QString subtitle;
  };
  using RowInfoFn = std::function<RowInfo(const db::Player&)>;

  explicit PlayerPickerModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
  void setPlayers(std::vector<db::Player> players);
  void setGroups(QHash<QString, std::vector<db::PlayerGroup>> byPlayer) { groups_ = std::move(byPlayer); }
  // Re-runs the filter over the players.
  void setFilter(std::function<bool(const db::Player&)> keep);
  void setRowInfo(RowInfoFn fn) { info_ = std::move(fn); }
  // Repaints every row (selection or drafts changed).
  void refreshRows();

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  const db::Player& playerAt(int row) const { return players_[rows_[size_t(row)]]; }
  const std::vector<db::Player>& players() const { return players_; }
  int rowOf(const QString& playerId) const;
  RowInfo info(int row) const { return info_ ? info_(playerAt(row)) : RowInfo{}; }
  const std::vector<db::PlayerGroup>& groupsOf(const QString& id) const;

 private:
  std::vector<db::Player> players_;
  std::vector<size_t> rows_;
  std::function<bool(const db::Player&)> keep_;
  RowInfoFn info_;
  QHash<QString, std::vector<db::PlayerGroup>> groups_;
};

// Where a tap on a row lands.
enum class PickerZone { row, checkbox, present, edit };

class PlayerPickerView : public QListView {
  Q_OBJECT
 public:
  PlayerPickerView(PlayerPickerModel* model, const AppThemeData& theme, QWidget* parent = nullptr);
  PlayerPickerModel* pickerModel() const { return model_; }
  // The rectangle of a zone of a player's row (empty when not shown).
  QRect zoneRect(const QString& playerId, PickerZone zone) const;
  static PickerZone zoneAt(const QRect& rowRect, const QPoint& pos, bool withDraftButtons);
  // Grows with its rows up to `maxRows`, then scrolls.
  void fitHeight(int maxRows = 8);
  int rowHeight() const;

 signals:
  void tapped(const QString& playerId, kx::PickerZone zone);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  PlayerPickerModel* model_;
  AppThemeData theme_;
};

}  // namespace kx
