#pragma once
// The regions a widget is asked to paint, in order: where a looping motion
// repaints shows there.
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <vector>

namespace kx::test {

class PaintLog : public QObject {
 public:
  explicit PaintLog(QWidget* w) { w->installEventFilter(this); }
  std::vector<QRegion> regions;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(e)->region());
    return false;
  }
};

}  // namespace kx::test
