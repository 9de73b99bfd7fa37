#include "shared/widgets/keyed_section_list.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "shared/widgets/discard_later.h"

namespace kx {

namespace {
// Built ahead of the visible part, so a slow scroll never shows a gap.
constexpr int kReach = 240;
constexpr int kFallbackHeight = 56;
}  // namespace

KeyedSectionList::KeyedSectionList(QScrollArea* area, QWidget* parent) : QWidget(parent), area_(area) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  if (area) {
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fillVisible(); });
    area->viewport()->installEventFilter(this);
  }
}

// The viewport's filter goes with this object (the viewport holds it by a
// weak pointer). Nothing of the area is touched here: as the area's content
// this is destroyed while the area itself is half torn down.
KeyedSectionList::~KeyedSectionList() = default;

int KeyedSectionList::builtCount() const {
  return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return bool(s.content); }));
}

QWidget* KeyedSectionList::sectionWidget(int index) const {
  return index >= 0 && index < int(slots_.size()) ? slots_[size_t(index)].content.data() : nullptr;
}

QWidget* KeyedSectionList::ensureBuilt(int index) {
  if (index < 0 || index >= int(slots_.size())) return nullptr;
  build(slots_[size_t(index)]);
  return slots_[size_t(index)].content.data();
}

int KeyedSectionList::indexOf(const QString& key) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].key == key) return int(i);
  return -1;
}

int KeyedSectionList::estimate(int shape) const {
  if (auto it = heights_.constFind(shape); it != heights_.constEnd()) return *it;
  return lastHeight_ > 0 ? lastHeight_ : kFallbackHeight;
}

void KeyedSectionList::clear(Slot& s) {
  if (!s.content) return;
  const int h = s.content->height() > 0 ? s.content->height() : s.content->sizeHint().height();
  QWidget* old = s.content;
  s.content = nullptr;
  discardLater(old);
  s.holder->setMinimumHeight(h > 0 ? h : estimate(s.shape));
}

void KeyedSectionList::build(Slot& s) {
  if (s.content || !s.build) return;
  QWidget* w = s.build(s.holder);
  if (!w) return;
  s.holder->setMinimumHeight(0);
  s.holder->layout()->addWidget(w);
  s.content = w;
  // Polished now rather than when shown, so the height it gives is the one
  // it will have.
  w->ensurePolished();
  const int h = w->sizeHint().height();
  if (h > 0) {
    heights_.insert(s.shape, h);
    lastHeight_ = h;
  }
}

KeyedSectionList::FocusSpot KeyedSectionList::focusSpot() const {
  QWidget* f = QApplication::focusWidget();
  if (!f || !isAncestorOf(f)) return {};
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].holder->isAncestorOf(f)) continue;
    FocusSpot spot{slots_[i].key, int(i), f->objectName(), 0, f};
    for (QWidget* w : slots_[i].holder->findChildren<QWidget*>(f->objectName())) {
      if (w == f) break;
      ++spot.ordinal;
    }
    return spot;
  }
  return {};
}

void KeyedSectionList::restoreFocus() {
  const FocusSpot spot = std::exchange(pendingFocus_, FocusSpot{});
  if (spot.index < 0 || slots_.empty()) return;
  // A control that stayed keeps the focus; one built anew hands it on.
  if (spot.was && spot.was == QApplication::focusWidget()) return;
  int index = indexOf(spot.key);
  if (index < 0) index = std::min(spot.index, int(slots_.size()) - 1);
  QWidget* section = ensureBuilt(index);
  if (!section) return;
  QWidget* target = nullptr;
  const auto named = section->findChildren<QWidget*>(spot.control);
  if (!spot.control.isEmpty() && !named.isEmpty()) target = named.value(spot.ordinal, named.last());
  if (!target || !target->isEnabled() || !(target->focusPolicy() & Qt::TabFocus))
    for (QWidget* w : section->findChildren<QWidget*>())
      if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
        target = w;
        break;
      }
  if (!target) return;
  // A section just built shows once its layout puts it in: focused then.
  if (target->isVisible()) target->setFocus(Qt::OtherFocusReason);
  else
    QTimer::singleShot(0, target, [target] {
      if (target->isVisible()) target->setFocus(Qt::OtherFocusReason);
    });
}

void KeyedSectionList::setSections(std::vector<KeyedSection> sections) {
  if (const FocusSpot spot = focusSpot(); spot.index >= 0) pendingFocus_ = spot;
  QHash<QString, int> old;
  for (size_t i = 0; i < slots_.size(); ++i) old.insert(slots_[i].key, int(i));
  std::vector<Slot> next;
  next.reserve(sections.size());
  std::vector<bool> taken(slots_.size(), false);
  bool sameOrder = sections.size() == slots_.size();
  for (size_t i = 0; i < sections.size(); ++i) {
    auto& in = sections[i];
    const auto it = old.constFind(in.key);
    if (it != old.constEnd() && !taken[size_t(*it)]) {
      taken[size_t(*it)] = true;
      if (*it != int(i)) sameOrder = false;
      Slot s = std::move(slots_[size_t(*it)]);
      if (s.signature != in.signature || s.shape != in.shape) {
        clear(s);
        if (s.shape != in.shape) s.holder->setMinimumHeight(estimate(in.shape));
        s.signature = in.signature;
        s.shape = in.shape;
      }
      s.build = std::move(in.build);
      next.push_back(std::move(s));
      continue;
    }
    sameOrder = false;
    Slot s;
    s.key = in.key;
    s.signature = in.signature;
    s.shape = in.shape;
    s.build = std::move(in.build);
    s.holder = new QWidget(this);
    auto* l = new QVBoxLayout(s.holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    s.holder->setMinimumHeight(estimate(s.shape));
    next.push_back(std::move(s));
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (taken[i]) continue;
    column_->removeWidget(slots_[i].holder);
    discardLater(slots_[i].holder);
  }
  slots_ = std::move(next);
  if (!sameOrder) {
    // Taken out of the layout only, never out of this widget: a new parent
    // would restyle every child.
    for (const Slot& s : slots_) column_->removeWidget(s.holder);
    for (const Slot& s : slots_) column_->addWidget(s.holder);
  }
  fillVisible();
  if (!frozen_) restoreFocus();
}

void KeyedSectionList::setSpacing(int px) { column_->setSpacing(px); }

void KeyedSectionList::setFrozen(bool on) {
  frozen_ = on;
  if (on) return;
  fillVisible();
  restoreFocus();
}

QScrollArea* KeyedSectionList::area() const { return qobject_cast<QScrollArea*>(area_.data()); }

int KeyedSectionList::offsetInArea() const {
  auto* area = this->area();
  if (!area || !area->widget() || !area->widget()->isAncestorOf(this)) return 0;
  return mapTo(area->widget(), QPoint(0, 0)).y();
}

void KeyedSectionList::fillVisible() {
  fillScheduled_ = false;
  if (frozen_ || slots_.empty()) return;
  int top = 0, height = window() ? window()->height() : 720;
  if (auto* area = this->area()) {
    top = area->verticalScrollBar()->value();
    height = std::max(height, area->viewport()->height());
  }
  const int lo = top - kReach, hi = top + height + kReach;
  // From the heights the sections have or will have, not from their current
  // geometry: a list just updated has not been laid out yet.
  int y = offsetInArea();
  for (Slot& s : slots_) {
    // The content's own hint: one just added waits to be shown, and its
    // holder's layout leaves it out until then.
    int h = s.content ? s.content->sizeHint().height() : estimate(s.shape);
    if (!s.content && y <= hi && y + h >= lo) {
      build(s);
      if (s.content) h = s.content->sizeHint().height();
    }
    // Placeholders follow the heights measured since they were made, so the
    // scroll range matches the list once built.
    if (!s.content && s.holder->minimumHeight() != h) s.holder->setMinimumHeight(h);
    y += h + column_->spacing();
  }
}

void KeyedSectionList::buildAll() {
  for (Slot& s : slots_) build(s);
}

void KeyedSectionList::scheduleFill() {
  if (fillScheduled_) return;
  fillScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    if (fillScheduled_) fillVisible();
  });
}

bool KeyedSectionList::eventFilter(QObject* watched, QEvent* event) {
  auto* area = this->area();
  if (area && watched == area->viewport() && event->type() == QEvent::Resize) scheduleFill();
  return QWidget::eventFilter(watched, event);
}

void KeyedSectionList::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  scheduleFill();
}

}  // namespace kx

#include "moc_keyed_section_list.cpp"
