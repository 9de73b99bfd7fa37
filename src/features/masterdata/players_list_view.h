#pragma once
// The players tab's list: painted rows (avatar or check box, number badge,
// name, markers, subtitle, send-message button), section headers, and the
// header of the section under the top edge pinned above the rows.
#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"
#include "core/design/theme_data.h"
#include "shared/masterdata/player_pick_list.h"
#include "features/masterdata/players_list_rules.h"
#include "shared/widgets/motion.h"

class QLabel;
class QLineEdit;

namespace kx::masterdata {

// What a row shows, worked out once per rebuild.
struct PlayerRowView {
  db::Player player;
  QString title;
  QString subtitle;
  bool trophy = false;
  bool passive = false;  // only once the active ids are known
  std::optional<QString> classLabel;
  // The title's width in the delegate's title font, measured once: every
  // layout of the list asks every row for its height.
  mutable int titleWidth = -1;
};

struct PlayerListItem {
  bool header = false;
  QString title;  // header
  int row = -1;   // index into the rows
};

class PlayersListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;
  void setItems(std::vector<PlayerRowView> rows, std::vector<PlayerListItem> items);
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(items_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  // Section headers are not chosen: keys pass them by.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  const PlayerListItem& item(int i) const { return items_[size_t(i)]; }
  const PlayerRowView& rowView(int r) const { return rows_[size_t(r)]; }
  const std::vector<PlayerRowView>& rows() const { return rows_; }
  // The header title of the section holding item `i` (empty without sections).
  QString sectionAt(int i) const;
  void touchAll();

 private:
  std::vector<PlayerRowView> rows_;
  std::vector<PlayerListItem> items_;
  std::vector<int> sectionOfItem_;  // index of the header item, or -1
};

// How the list's rows behave at the moment.
struct PlayersListMode {
  bool selection = false;
  bool manager = false;  // the send-message button
  std::function<bool(const QString&)> isSelected;
};

class PlayersListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kHeaderHeight = 30;
  static constexpr int kRowMinHeight = 72;
  static constexpr double kAvatarRadius = 20;
  static constexpr int kEntranceMs = 250;

  struct Marker {
    QRect rect;
    QString tooltip;
  };
  struct RowLayout {
    QRect lead;
    QRect badge;
    QRect title;
    std::vector<Marker> markers;
    std::vector<char32_t> icons;
    std::vector<QColor> colors;
    QRect classBadge;
    QRect subtitle;
    QRect mail;
  };

  PlayersListDelegate(const PlayersListModel* model, const AppThemeData& theme, QObject* parent = nullptr);
  void setMode(PlayersListMode mode) { mode_ = std::move(mode); }
  const PlayersListMode& mode() const { return mode_; }
  RowLayout layoutRow(const QRect& r, const PlayerRowView& v) const;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  void paintHeader(QPainter& p, const QRect& r, const QString& title) const;
  // The rows' staggered entrance, which the view plays: how far row `row` has come (1: at rest).
  void setEntrance(const RowEntrance* entrance) { entrance_ = entrance; }
  bool entering() const { return entrance_ && entrance_->running(); }
  double entranceValue(int row) const { return entrance_ ? entrance_->progress(row) : 1.0; }

 private:
  int titleLines(const PlayerRowView& v, int width) const;
  void setTheme(const AppThemeData& theme);
  const RowEntrance* entrance_ = nullptr;
  const PlayersListModel* model_;
  AppThemeData theme_;
  PlayersListMode mode_;
  QFont titleFont_, badgeFont_, subtitleFont_, headerFont_, classFont_;
  int titleLineSpacing_, subtitleHeight_;
  // Title widths by text: regrouping or filtering makes the rows anew, but
  // their titles stay, and every layout asks every row for its height.
  mutable QHash<QString, int> titleWidths_;
  mutable PhotoImageCache photos_;
};

class PlayersListView : public QListView {
  Q_OBJECT
 public:
  PlayersListView(PlayersListModel* model, PlayersListDelegate* delegate, QWidget* parent = nullptr);
  PlayersListDelegate* delegate() const { return delegate_; }
  // The pinned header's title (empty while none shows).
  QString pinnedTitle() const;
  void updatePinned();
  // Up and Down in `field` move the current row too, Enter opens it.
  void setSearchField(QLineEdit* field);
  // The rows in view enter one after the other (not with reduced motion).
  void playEntrance();
  bool entering() const { return delegate_->entering(); }

 signals:
  void rowActivated(int row);
  void mailClicked(int row);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;

 private:
  PlayersListModel* model_;
  PlayersListDelegate* delegate_;
  QWidget* pinned_;
  QString pinnedTitle_;
  RowEntrance* entrance_;
};

}  // namespace kx::masterdata
