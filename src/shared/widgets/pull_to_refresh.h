#pragma once
// Pull to refresh on a desktop: turning the wheel up past the top of a list.
#include <QAbstractScrollArea>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace kx {

class ProgressCircle;

class PullToRefresh : public QObject {
  Q_OBJECT
 public:
  PullToRefresh(QAbstractScrollArea* area, std::function<void()> refresh, std::function<bool()> busy);
  // Whether a pull's refresh is still running; its circle shows at the top meanwhile.
  bool isRefreshing() const { return refreshing_; }
  ProgressCircle* indicator() const { return indicator_; }
  // What a pull does (also for a keyboard or test).
  void pull();

 signals:
  void finished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void checkDone();
  QPointer<QAbstractScrollArea> area_;
  std::function<void()> refresh_;
  std::function<bool()> busy_;
  ProgressCircle* indicator_;
  QTimer poll_;
  int pulled_ = 0;
  bool refreshing_ = false;
};

// Turning the wheel up past the top of `area` (also when it does not scroll)
// runs `refresh`; a further pull while `busy()` does nothing. The circle
// shows until `busy()` turns false, or for one turn of the event loop.
PullToRefresh* installPullToRefresh(QAbstractScrollArea* area, std::function<void()> refresh,
                                    std::function<bool()> busy = {});

}  // namespace kx
