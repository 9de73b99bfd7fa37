#pragma once
// One line of controls that scrolls across where the room is narrower than
// the controls: each keeps the width it asks for, the strip is as high as
// the line (and the scroll bar while one shows), the wheel scrolls it and a
// control the keyboard reaches comes into view.
#include <QScrollArea>

class QHBoxLayout;

namespace kx::kit {

class ScrollStrip : public QScrollArea {
  Q_OBJECT
 public:
  explicit ScrollStrip(QWidget* parent = nullptr);
  // The line the controls go on; its parent widget is `line()`.
  QHBoxLayout* row() const { return row_; }
  QWidget* line() const { return line_; }
  // Keeps the scroll bar's room whether it shows or not, so that controls
  // growing wider do not make the strip taller.
  void setBarRoomKept(bool kept);
  // Takes every control off the line (deleted later). The line stays where
  // it is scrolled to, so controls made anew stand where the old ones stood.
  void clear();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  QWidget* line_;
  QHBoxLayout* row_;
  bool barRoomKept_ = false;
  int held_ = -1;  // where the line stood when it was cleared, until the member scrolls it
};

}  // namespace kx::kit
