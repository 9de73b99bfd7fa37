#pragma once
// The painted list of the player pickers: avatar, list name and the status
// line (note, gender, active or passive pill), optionally a check box per
// row. Rows are painted, not built as widgets, so a club of thousands opens
// at once.
#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"
#include "core/design/theme_data.h"
#include "shared/widgets/player_avatar.h"

namespace kx {

struct PickRow {
  db::Player player;
  bool active = false;
  std::optional<QString> note;
  std::optional<QString> title;  // none: the list name
  bool statusLine = true;
};

class PlayerPickModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;
  void setRows(std::vector<PickRow> rows);
  const std::vector<PickRow>& rows() const { return rows_; }
  const PickRow& row(int i) const { return rows_[size_t(i)]; }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  // Tells the view a row's look changed (its check box).
  void touch(int row);

 private:
  std::vector<PickRow> rows_;
};

// Decoded photos of painted rows, kept by the text they came from. A stored
// photo not at hand yet is loaded; `repaint` is updated once it arrived.
class PhotoImageCache {
 public:
  explicit PhotoImageCache(PlayerPhotoSource source = PlayerPhotoSource::standard()) : source_(std::move(source)) {}
  QImage imageFor(const db::Player& p, QWidget* repaint = nullptr);

 private:
  PlayerPhotoSource source_;
  std::shared_ptr<QHash<QString, QImage>> images_ = std::make_shared<QHash<QString, QImage>>();
};

class PlayerPickDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 64;
  static constexpr double kAvatarRadius = 20;
  PlayerPickDelegate(const PlayerPickModel* model, const AppThemeData& theme, QObject* parent = nullptr);
  // With a check box at the end and every second row tinted.
  void setCheckable(std::function<bool(const QString& playerId)> isChecked);
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const PlayerPickModel* model_;
  AppThemeData theme_;
  std::function<bool(const QString&)> isChecked_;
  mutable PhotoImageCache photos_;
};

// A list view over a new model with the painted rows; `isChecked` gives the
// rows check boxes. The model belongs to the view.
QListView* makePickList(QWidget* parent, const QString& objectName, const AppThemeData& theme, PlayerPickModel** model,
                        std::function<bool(const QString&)> isChecked = {});

}  // namespace kx
