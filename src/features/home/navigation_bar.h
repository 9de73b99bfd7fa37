#pragma once
// The home shell's bottom bar: one destination per shown tab with its icon, a
// count badge above 0 and, from 520 logical pixels wide, its label.
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "features/home/home_tabs.h"
#include "shared/widgets/label_fit.h"

namespace kx::home {

struct Destination {
  ShellTab tab;
  QString label;
  int badge = 0;
  QString shortLabel;  // taken by every destination when one label does not fit
};

class NavigationBar : public QWidget, public kit::DrawsLabels {
  Q_OBJECT
 public:
  explicit NavigationBar(QWidget* parent = nullptr);

  void setDestinations(std::vector<Destination> d);
  const std::vector<Destination>& destinations() const { return dest_; }
  void setSelectedIndex(int i);
  int selectedIndex() const { return selected_; }
  bool labelsShown() const;
  QRect destinationRect(int i) const;
  // Where the label of destination `i` is drawn (none without labels).
  QRect labelRect(int i) const;
  // What destination `i` shows under its icon: its label, its short form, or
  // nothing (then the label is its tooltip), the same choice for all.
  QString shownLabel(int i) const;
  std::vector<kit::PlacedLabel> placedLabels() const override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void destinationSelected(int index);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  int destinationAt(const QPoint& pos) const;
  std::vector<Destination> dest_;
  std::optional<ShellTab> pressed_;
  int selected_ = 0;
};

// The games tab's icon: two boules and the jack.
void paintBouleBallsIcon(class QPainter& p, const QRectF& box, const QColor& color, bool filled);

}  // namespace kx::home
