#pragma once
// A panel that slides in at the right edge of the window over the dimmed
// screen: full height, 460 wide (the whole width in windows under 600), a
// title with a close button, a divider and the content. A click on the dimmed
// area closes it. Its width is fixed by the caller; windows under 600 get the
// whole width.
#include <QString>

#include "shared/widgets/app_dialog.h"

class QToolButton;

namespace kx {

// A thin line between the rows of a sheet, in the theme's outline colour.
QWidget* sheetDivider(QWidget* parent = nullptr);

class SideSheet : public AppDialog {
  Q_OBJECT
 public:
  static constexpr int kFullWidthBelow = 600;

  SideSheet(QWidget* opener, const QString& title, QWidget* content, const QString& closeTooltip, int width);
  // A line under the title (none when empty).
  void setSubtitle(const QString& subtitle);
  QToolButton* closeButton() const { return close_; }
  QWidget* sheetContent() const { return content_; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Right edge, full height, after the dialog has covered the window.
  void placeSurface();
  int width_;
  class QLabel* subtitle_ = nullptr;
  QToolButton* close_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace kx
