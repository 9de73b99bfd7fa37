#pragma once
// A page's refresh that waits while the page is hidden: once it has been
// shown, a change that comes while another tab or screen hides it only marks
// it stale, and it refreshes once when shown again. Before its first showing
// (while it is being built) it refreshes at once.
#include <QObject>
#include <functional>

class QWidget;

namespace kx {

class RefreshWhenShown : public QObject {
 public:
  RefreshWhenShown(QWidget* page, std::function<void()> refresh);
  // Refreshes now when the page is shown (or not yet shown once), else later.
  void request();
  bool stale() const { return stale_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWidget* page_;
  std::function<void()> refresh_;
  bool shownOnce_ = false;
  bool stale_ = false;
};

}  // namespace kx
