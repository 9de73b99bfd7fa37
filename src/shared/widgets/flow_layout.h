#pragma once
// A layout that places its items left to right and wraps them onto new lines,
// as chip rows and dot rows need.
#include <QLayout>
#include <QList>

namespace kx {

class FlowLayout : public QLayout {
 public:
  FlowLayout(int hSpacing, int vSpacing, QWidget* parent = nullptr);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;
  // Items lower than their line stand in its middle rather than at its top
  // (controls of different heights on one toolbar line).
  void setLinesCentred(bool centred) { centred_ = centred; }

 private:
  int doLayout(const QRect& rect, bool testOnly) const;
  QList<QLayoutItem*> items_;
  int h_, v_;
  bool centred_ = false;
};

}  // namespace kx
