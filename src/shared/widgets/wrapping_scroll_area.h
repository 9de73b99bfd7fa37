#pragma once
// A vertically scrolling area for content whose height follows its width
// (tiles that wrap their names). Qt decides the bar by the content's height
// at the width the viewport has now, so that "wrapped, taller, bar, narrower"
// and "whole, lower, no bar, wider" are both stable and the order of the first
// measures picks one. Here the bar shows exactly when the content does not
// fit at the whole width, and the hint is the same with the bar as without:
// the layout follows from the content and the size alone.
#include <QScrollArea>

namespace kx {

class WrappingScrollArea : public QScrollArea {
  Q_OBJECT
 public:
  explicit WrappingScrollArea(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void decideBar();
  bool deciding_ = false;
};

}  // namespace kx
