/*
 * Drives looping and one-shot motions and keeps the pictures they repaint. One shared timer, the
 * beat, serves the loops: a LoopMotion joins it when its owner paints or shows, is called once per
 * frame, and leaves when the owner cannot be seen, until the next paint brings it back. Shapes and
 * glyphs are rendered once, cached under a key and copied from then on; the shadow and glow
 * effects draw from that cache. The row and child entrances run on animations of their own with a
 * common staggered delay. Beat, loop set and caches are static and unlocked, so everything here
 * belongs to the GUI thread.
 */
#include "shared/widgets/motion.h"

#include <QCache>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QResizeEvent>
#include <QSet>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#ifdef KX_HAVE_XCB
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

#include "shared/widgets/platform_layers.h"
#include "shared/widgets/soft_shadow.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace kx {

namespace {
// Whether a widget shows costs a walk over its ancestors and their children:
// a loop asks it a few times a second, not on every frame.
constexpr int kLookEveryMs = 250;

struct Beat;
Beat& beat();

// Wakes the members resting with a widget when it or its window shows again.
class Waker : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The one timer and its members. It runs at the shortest period among the members that are awake
// and stands still when there are none; a slower member skips beats.
struct Beat {
  struct Member {
    QPointer<QObject> receiver;
    std::function<void()> onFrame;
    int everyMs;
    // Invalid means due at the next tick, whatever the period.
    QElapsedTimer last;
    // A member that is a widget rests while it cannot be seen.
    QPointer<QWidget> widget;
    bool resting = false;
    QElapsedTimer lookedAt;  // when it was last asked whether it shows
  };
  std::vector<Member> members;
  QTimer timer;
  Waker waker;
  Beat() {
    QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
  }
  // Drops members whose receiver is gone, then finds the shortest period awake; 0 stands for none.
  // Periods of 16, 33 and 100 ms give a beat of 16 ms.
  void retime() {
    std::erase_if(members, [](const Member& m) { return !m.receiver; });
    int every = 0;
    for (const auto& m : members)
      if (!m.resting) every = every ? std::min(every, m.everyMs) : m.everyMs;
    if (!every) return timer.stop();
    // Starting a running timer begins its interval again, so members joining in quick succession
    // would keep putting off the tick.
    if (timer.isActive() && timer.interval() == every) return;
    timer.start(every);
  }
  // A resting member stays in the list but no longer counts for the timer. The filters on the
  // widget and its window stay installed after waking; wake() then simply finds nobody resting.
  void rest(Member& m) {
    m.resting = true;
    m.widget->installEventFilter(&waker);
    m.widget->window()->installEventFilter(&waker);
  }
  // A paint of the widget wakes it; of its window only a change of state
  // (restored) or a show does, the window paints under every frame.
  void wake(const QObject* watched, QEvent::Type type) {
    bool woke = false;
    for (auto& m : members)
      if (m.resting && m.widget && (m.widget == watched || (m.widget->window() == watched && type != QEvent::Paint))) {
        m.resting = false;
        m.last.invalidate();
        woke = true;
      }
    if (woke) retime();
  }
  // Sorts out who is due first and calls afterwards. With a beat of 16 ms the slack is 8: a member
  // of 33 ms is due at about 32 ms, on the second beat, since 32 + 8 reaches 33.
  void tick() {
    retime();
    // A member is due once its period has nearly passed: the beat's own
    // lateness does not push it to the beat after.
    const int slack = timer.interval() / 2;
    // Holds copies, since a callback that joins or leaves changes the member list and would
    // invalidate references into it.
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> due;
    bool rested = false;
    for (auto& m : members) {
      if (m.resting) continue;
      // Only a member that is itself a widget can rest here; others are called until they leave.
      if (m.widget && (!m.lookedAt.isValid() || m.lookedAt.elapsed() >= kLookEveryMs)) {
        if (!LoopMotion::seen(m.widget)) {
          // Forgetting the last look makes the first tick after waking ask again.
          m.lookedAt.invalidate();
          rest(m);
          rested = true;
          continue;
        }
        m.lookedAt.start();
      }
      if (!m.last.isValid() || m.last.elapsed() + slack >= m.everyMs) {
        m.last.start();
        due.emplace_back(m.receiver, m.onFrame);
      }
    }
    // Not inside the loop above, because retime() erases from the list being walked. When the last
    // member has gone to rest, this stops the timer.
    if (rested) retime();
    // A call may join or leave.
    for (const auto& [receiver, onFrame] : due)
      if (receiver && FrameBeat::joined(receiver)) onFrame();
  }
};

bool Waker::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Paint:
    case QEvent::Show:
    case QEvent::WindowStateChange: beat().wake(watched, event->type()); break;
    default: break;
  }
  // The events are only observed; the widget still gets them.
  return false;
}

Beat& beat() {
  static Beat* b = new Beat;  // lives as long as the program's timers
  return *b;
}

// The loops that run, so that a window shown again can wake its own.
QSet<LoopMotion*>& runningLoops() {
  static QSet<LoopMotion*> loops;
  return loops;
}

#ifdef KX_HAVE_XCB
// A window that other windows cover wholly is still exposed as far as the
// toolkit knows: only the X server knows, and it tells a window that asks
// for visibility events. The windows a motion plays in are asked for them;
// a covered one rests its motions, and once uncovered it paints anew, which
// wakes them.
class CoverWatch : public QAbstractNativeEventFilter {
 public:
  // Set up once, on the first call. Without an X11 connection the result is null, and stays null
  // for later calls.
  static CoverWatch* instance() {
    static CoverWatch* w = [] {
      auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
      if (!x11 || !x11->connection()) return static_cast<CoverWatch*>(nullptr);
      auto* watch = new CoverWatch(x11->connection());
      qGuiApp->installNativeEventFilter(watch);
      return watch;
    }();
    return w;
  }

  bool covered(const QWindow* window) {
    // The handle is checked first because winId() would create the native window. The first
    // question about a window also subscribes to its events, so it is answered "not covered" until
    // the server reports otherwise.
    if (!window || !window->handle()) return false;
    const auto id = xcb_window_t(window->winId());
    if (!asked_.contains(id)) ask(id);
    return covered_.contains(id);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != QByteArrayLiteral("xcb_generic_event_t")) return false;
    const auto* ev = static_cast<const xcb_generic_event_t*>(message);
    // The mask strips the bit that marks an event sent by another client. A destroyed window's id
    // is forgotten, as the server may give it to a new window, which must be asked for afresh.
    if ((ev->response_type & 0x7f) == XCB_DESTROY_NOTIFY) {
      const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(ev);
      asked_.remove(d->window);
      covered_.remove(d->window);
      return false;
    }
    if ((ev->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY) return false;
    const auto* v = reinterpret_cast<const xcb_visibility_notify_event_t*>(ev);
    // Only full cover counts; a partly covered window still plays its motions.
    if (v->state == XCB_VISIBILITY_FULLY_OBSCURED) {
      covered_.insert(v->window);
    } else if (covered_.remove(v->window)) {
      // Reached only if the window was covered before, so other visibility changes wake nobody.
      // internalWinId() reads the id without creating a native window.
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->testAttribute(Qt::WA_WState_Created) && xcb_window_t(top->internalWinId()) == v->window) {
          // Shown again: the window's resting motions go on, also those under
          // a picture that no paint of theirs reaches.
          beat().wake(top, QEvent::Show);
          LoopMotion::wakeWithin(top);
          top->update();
        }
    }
    return false;
  }

 private:
  explicit CoverWatch(xcb_connection_t* connection) : connection_(connection) {}

  // Adds visibility events to what the window already asks for.
  void ask(xcb_window_t id) {
    // Noted before the request, so that a failed reply is not followed by another blocking round
    // trip at every look.
    asked_.insert(id);
    const auto cookie = xcb_get_window_attributes(connection_, id);
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(connection_, cookie, nullptr);
    if (!reply) return;
    // Setting the event mask replaces this client's whole selection. Without the old mask merged
    // in, the toolkit would lose the events it relies on for this window.
    const uint32_t mask = reply->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    free(reply);
    xcb_change_window_attributes(connection_, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_;
  QSet<xcb_window_t> asked_;
  QSet<xcb_window_t> covered_;
};
#endif

// Whether other windows wholly cover `window` (known on X only).
bool coveredByOthers(const QWindow* window) {
#ifdef KX_HAVE_XCB
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  if (CoverWatch* watch = CoverWatch::instance()) return watch->covered(window);
#else
  (void)window;
#endif
  return false;
}
}  // namespace

// A receiver is a member once at most: joining again swaps the callback and the period, and keeps
// its last call time and its resting state.
void FrameBeat::join(QObject* receiver, std::function<void()> onFrame, int everyMs) {
  auto& b = beat();
  const auto it =
      std::find_if(b.members.begin(), b.members.end(), [&](const auto& m) { return m.receiver == receiver; });
  if (it != b.members.end()) {
    it->onFrame = std::move(onFrame);
    it->everyMs = everyMs;
  } else {
    // The cast is null for a receiver that is no widget, such as a LoopMotion, which looks after
    // its own visibility in frame().
    b.members.push_back({receiver, std::move(onFrame), everyMs, {}, qobject_cast<QWidget*>(receiver)});
    // The first call thus comes after about one period, not at the next tick.
    b.members.back().last.start();
  }
  b.retime();
}

void FrameBeat::leave(const QObject* receiver) {
  auto& b = beat();
  std::erase_if(b.members, [&](const Beat::Member& m) { return m.receiver == receiver; });
  b.retime();
}

bool FrameBeat::joined(const QObject* receiver) {
  const auto& m = beat().members;
  return std::any_of(m.begin(), m.end(), [&](const Beat::Member& x) { return x.receiver == receiver; });
}

bool FrameBeat::resting(const QObject* receiver) {
  const auto& m = beat().members;
  return std::any_of(m.begin(), m.end(), [&](const Beat::Member& x) { return x.receiver == receiver && x.resting; });
}

// Retiming first keeps receivers already gone from counting. 0 means that the beat stands still.
int FrameBeat::intervalMs() {
  auto& b = beat();
  b.retime();
  return b.timer.isActive() ? b.timer.interval() : 0;
}

// Both bounds keep the period at 1 ms or more: 60 fps gives 16 ms, 0 fps counts as 1 and gives
// 1000 ms. A loop that rests for reduced motion, or has no owner, never sets running_ here, and
// wake() then does nothing.
LoopMotion::LoopMotion(QWidget* owner, int fps, Reduced reduced)
    : QObject(owner), owner_(owner), frameMs_(std::max(1, 1000 / std::max(1, fps))) {
  if ((reduced == Reduced::rests && MotionPreference::reducedMotion()) || !owner) return;
  running_ = true;
  clock_.start();
  runningLoops().insert(this);
  // It joins the beat once the widget paints, not before.
  owner->installEventFilter(this);
}

LoopMotion::~LoopMotion() {
  // The set holds plain pointers, so a loop has to take itself out before it is gone.
  runningLoops().remove(this);
  FrameBeat::leave(this);
}

void LoopMotion::wakeWithin(const QWidget* window) {
  // Walks a copy, so the set may change meanwhile.
  const QSet<LoopMotion*> loops = runningLoops();
  for (LoopMotion* loop : loops)
    if (loop->owner_ && loop->owner_->window() == window) loop->wake();
}

bool LoopMotion::awake() const { return FrameBeat::joined(this); }

// The part of the period that has passed, from 0 up to but not including 1: 4500 ms into a period
// of 2000 gives 0.25. A period of 0 or less gives 0 instead of a division by zero.
double LoopMotion::phase(int periodMs, qint64 offsetMs) const {
  if (periodMs <= 0) return 0;
  return double((elapsedMs() + offsetMs) % periodMs) / periodMs;
}

// Up and down again within one period: a phase of 0.25 gives 0.5, 0.5 gives the peak of 1, and
// 0.75 gives 0.5 again.
double LoopMotion::swing(int periodMs) const {
  const double x = 2 * phase(periodMs);
  return x <= 1 ? x : 2 - x;
}

// Goes from cheap to costly. isVisible() alone is not enough: it stays true in a minimized or
// covered window and for a widget scrolled out of view, which only the empty visible region tells.
bool LoopMotion::seen(const QWidget* w) {
  if (!w || !w->isVisible()) return false;
  const QWidget* top = w->window();
  if (top->isMinimized()) return false;
  if (const QWindow* h = top->windowHandle(); h && (!h->isExposed() || coveredByOthers(h))) return false;
  return !w->visibleRegion().isEmpty();
}

bool LoopMotion::eventFilter(QObject* watched, QEvent* event) {
  if (watched == owner_ && (event->type() == QEvent::Paint || event->type() == QEvent::Show)) wake();
  return false;
}

// Called on every paint of the owner, also on those that frame() itself causes, so a loop that has
// joined must return early.
void LoopMotion::wake() {
  if (!running_ || FrameBeat::joined(this)) return;
  FrameBeat::join(
      this, [this] { frame(); }, frameMs_);
}

// Leaving the beat is how a loop rests. The event filter stays on the owner, and its next paint or
// show joins again; clock_ is not touched by this.
void LoopMotion::frame() {
  if (!owner_) return FrameBeat::leave(this);
  if (!lookedAt_.isValid() || lookedAt_.elapsed() >= kLookEveryMs) {
    if (!seen(owner_)) {
      lookedAt_.invalidate();
      return FrameBeat::leave(this);
    }
    lookedAt_.start();
  }
  // The callback comes before the update, so the repaint shows the state of this frame. An area
  // that returns an empty region repaints nothing, for owners that repaint by other means.
  if (onFrame_) onFrame_();
  if (area_) owner_->update(area_());
  else owner_->update();
}

// Keeps one picture and paints it anew when size, ratio or key differs. The key has to cover
// everything else the painting depends on, or an outdated picture is returned. The reference shows
// the new picture after the next change.
const QPixmap& CachedPicture::get(const QSize& size, qreal dpr, quint64 key,
                                  const std::function<void(QPainter&)>& paint, bool opaque) {
  if (!pixmap_.isNull() && size_ == size && dpr_ == dpr && key_ == key) return pixmap_;
  size_ = size;
  dpr_ = dpr;
  key_ = key;
  // The pixmap is sized in device pixels while painting stays in logical ones: 100 × 40 at a ratio
  // of 1.5 makes 150 × 60.
  pixmap_ = QPixmap((QSizeF(size) * dpr).toSize());
  pixmap_.setDevicePixelRatio(dpr);
  // Filled with transparency the picture takes an alpha channel, and every
  // copy of it blends.
  pixmap_.fill(opaque ? Qt::black : Qt::transparent);
  QPainter p(&pixmap_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  paint(p);
  return pixmap_;
}

namespace {
int framesDrawn = 0;
}

QPixmap sharedFrame(const QString& key, const QSize& size, qreal dpr, const std::function<void(QPainter&)>& paint) {
  // Costs in kilobytes: a loop's frames stay while the screens showing them do.
  static QCache<QString, QPixmap> frames(64 * 1024);
  // Size and ratio are added here, so the caller's key need only name the look.
  const QString full = QStringLiteral("%1|%2x%3|%4").arg(key).arg(size.width()).arg(size.height()).arg(dpr);
  if (const QPixmap* pm = frames.object(full)) return *pm;
  ++framesDrawn;
  auto* pm = new QPixmap((QSizeF(size) * dpr).toSize().expandedTo(QSize(1, 1)));
  pm->setDevicePixelRatio(dpr);
  pm->fill(Qt::transparent);
  {
    QPainter p(pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paint(p);
  }
  // The cache owns what is inserted and deletes it at once if it costs more than the whole limit,
  // so the copy is taken before. The painter's block has ended by then, since a pixmap should not
  // be copied while it is painted on.
  const QPixmap out = *pm;
  // Four bytes a pixel: 200 × 100 device pixels cost 78. Tiny pictures cost 1, so that they count
  // too.
  frames.insert(full, pm, std::max<qsizetype>(1, qsizetype(pm->width()) * pm->height() * 4 / 1024));
  return out;
}

int sharedFramesDrawn() { return framesDrawn; }

// The result is larger than the shape by `room` on each side, so the caller draws it that much
// further up and left. The key must name the shape; colour and blur are added to it here.
QPixmap blurredShape(const QString& key, const QSize& size, qreal dpr, int room, double blur, const QColor& color,
                     const std::function<void(QPainter&)>& shape) {
  const QSize outer = size + QSize(2 * room, 2 * room);
  return sharedFrame(QStringLiteral("%1|%2|%3").arg(key).arg(color.rgba()).arg(blur), outer, dpr, [&](QPainter& q) {
    // The shape in the colour, blurred once by the scene's own filter.
    QImage silhouette((QSizeF(size) * dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    silhouette.fill(Qt::transparent);
    {
      QPainter s(&silhouette);
      s.setRenderHint(QPainter::Antialiasing);
      s.setRenderHint(QPainter::SmoothPixmapTransform);
      // The image carries no pixel ratio of its own, so the painter is scaled by hand.
      s.scale(dpr, dpr);
      shape(s);
      // Keeps the coverage the shape has painted and replaces its colour, so the shape may be
      // drawn in any opaque colour.
      s.setCompositionMode(QPainter::CompositionMode_SourceIn);
      s.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), color);
    }
    QGraphicsScene scene;
    auto* item = scene.addPixmap(QPixmap::fromImage(silhouette));
    // The scene works in device pixels, hence the ratio on position and blur radius.
    item->setPos(room * dpr, room * dpr);
    auto* filter = new QGraphicsBlurEffect;
    filter->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
    filter->setBlurRadius(blur * dpr);
    item->setGraphicsEffect(filter);
    const QRectF all(QPointF(0, 0), QSizeF(outer) * dpr);
    scene.setSceneRect(all);
    q.save();
    // Undoes the target's pixel ratio, so that the scene lands on it pixel for pixel.
    q.scale(1 / dpr, 1 / dpr);
    scene.render(&q, all, all);
    q.restore();
  });
}

// `region` and `at` are logical, the source rectangle is in the picture's device pixels. With a
// ratio of 2 and the picture at (10, 10), the rectangle (20, 30, 40 × 10) is taken from (20, 40,
// 80 × 20).
void copyEachRect(QPainter& p, const QRegion& region, const QPointF& at, const QPixmap& picture,
                  const PictureInk* ink) {
  const qreal dpr = picture.devicePixelRatio();
  const QRectF whole(at, QSizeF(picture.size()) / dpr);
  for (const QRect& r : region) {
    const QRectF part = QRectF(r) & whole;
    if (part.isEmpty()) continue;
    const QRectF source((part.topLeft() - at) * dpr, part.size() * dpr);
    // Aligning grows the rectangle outwards, so ink at a fractional edge is not missed.
    if (!ink || ink->inked(source.toAlignedRect())) p.drawPixmap(part, picture, source);
  }
}

// Divides the picture into square tiles and notes for each whether it is clear, holds ink or is
// fully opaque. The opaque ones also form the solid region, in device pixels.
PictureInk::PictureInk(const QPixmap& picture) {
  const QImage image = picture.toImage();
  // The tile list stays empty here, which inked() takes as ink everywhere.
  if (!image.hasAlphaChannel()) {  // every tile holds something, and covers
    solid_ = QRegion(image.rect());
    return;
  }
  // Rounded up, so a remainder at the right or bottom edge gets a tile of its own.
  columns_ = (image.width() + kTile - 1) / kTile;
  rows_ = (image.height() + kTile - 1) / kTile;
  tiles_.assign(size_t(columns_) * size_t(rows_), clearTile);
  const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32
                          ? image
                          : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // A tile is solid until a pixel of it is not opaque.
  std::vector<bool> holey(tiles_.size(), false);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    const size_t row = size_t(y / kTile) * size_t(columns_);
    for (int x = 0; x < argb.width(); ++x) {
      const int a = qAlpha(line[x]);
      if (a) tiles_[row + size_t(x / kTile)] = inkedTile;
      if (a != 255) holey[row + size_t(x / kTile)] = true;
    }
  }
  for (int r = 0; r < rows_; ++r) {
    // Runs of solid tiles along a row, as one rectangle each.
    for (int c = 0; c < columns_;) {
      const size_t i = size_t(r) * size_t(columns_) + size_t(c);
      if (tiles_[i] == clearTile || holey[i]) {
        ++c;
        continue;
      }
      int end = c;
      // Joining neighbours keeps the region to few rectangles: solid tiles in columns 2 to 4
      // become one rectangle three tiles wide.
      while (end < columns_ && tiles_[size_t(r) * size_t(columns_) + size_t(end)] != clearTile &&
             !holey[size_t(r) * size_t(columns_) + size_t(end)])
        tiles_[size_t(r) * size_t(columns_) + size_t(end++)] = solidTile;
      // The last tile may reach past the picture, so it is cut to the image.
      solid_ += QRect(c * kTile, r * kTile, (end - c) * kTile, kTile) & argb.rect();
      c = end;
    }
  }
}

bool PictureInk::inked(const QRect& part) const {
  if (tiles_.empty()) return true;
  // The range is cut to the grid; a part beyond the right or bottom edge leaves it empty, and the
  // answer is no.
  const int c0 = std::max(0, part.left() / kTile), c1 = std::min(columns_ - 1, part.right() / kTile);
  const int r0 = std::max(0, part.top() / kTile), r1 = std::min(rows_ - 1, part.bottom() / kTile);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (tiles_[size_t(r) * size_t(columns_) + size_t(c)] != clearTile) return true;
  return false;
}

KeptPicture::KeptPicture(QWidget* owner, bool keep) : QGraphicsEffect(owner), owner_(owner), keep_(keep) {}

// The system clip is what the window repaints, in device coordinates; the inverse transform brings
// it into the painter's own. An empty result means that it is not known, and copyRepainted() then
// draws the whole picture.
QRegion KeptPicture::repainted(QPainter* painter) {
  QRegion r;
  if (auto* engine = painter->paintEngine()) r = engine->systemClip();
  if (r.isEmpty() || !painter->deviceTransform().isInvertible()) return {};
  return painter->deviceTransform().inverted().map(r);
}

void KeptPicture::copyRepainted(QPainter* painter, const QPointF& at, const QPixmap& picture, const PictureInk* ink) {
  // Copied rectangle by rectangle of what is repainted: under a clip of
  // several the raster engine blends a picture this tall over its thread
  // pool, waking every thread on each frame a motion repaints over it.
  const QRegion r = repainted(painter);
  if (r.isEmpty()) painter->drawPixmap(at, picture);
  else copyEachRect(*painter, r, at, picture, ink);
}

// A pixmap is detached when nothing else shares its data, that is, once the cache has dropped the
// source's picture. Another lasting copy of still_ would defeat this test and keep an outdated
// picture in use.
bool KeptPicture::drawsKeptPicture() const { return keep_ && !still_.isNull() && !still_.isDetached(); }

// Names only what the effect covers completely; disabled, translucent or without a current
// picture, it promises nothing.
QRegion KeptPicture::solidRegion() const {
  if (!isEnabled() || !drawsKeptPicture() || opacity_ < 1) return {};
  return solid_;
}

// From the first change on the picture is kept, so the steps of a fade blend one pixmap instead of
// painting the widget and its children each time.
void KeptPicture::setOpacity(double opacity) {
  if (opacity == opacity_) return;
  opacity_ = opacity;
  keep_ = true;
  update();
}

void KeptPicture::draw(QPainter* painter) {
  if (opacity_ <= 0) return;
  if (!keep_ || !owner_) return drawSource(painter);
  // The source's picture stays in the pixmap cache until the widget or a
  // child of it is marked for repainting; then the copy held here is the
  // only one left and is made anew.
  const qreal dpr = owner_->devicePixelRatioF();
  if (!drawsKeptPicture() || still_.devicePixelRatio() != dpr ||
      QSizeF(still_.size()) / dpr != QSizeF(owner_->size())) {
    // Also fills stillAt_ with the place of the picture, which the drawing and the solid region
    // below both need.
    still_ = sourcePixmap(Qt::LogicalCoordinates, &stillAt_, QGraphicsEffect::NoPad);
    ink_ = PictureInk(still_);
    // In whole logical pixels, shrunk to those covered when the ratio is not whole.
    solid_ = {};
    for (const QRect& r : ink_.solid()) {
      // Rounds inwards: at a ratio of 1.5, ten solid device pixels from 0 cover logical 0 to 6,
      // and the seventh, covered only in part, is left out.
      const QPoint from(int(std::ceil(r.left() / dpr)), int(std::ceil(r.top() / dpr)));
      const QPoint to(int(std::floor((r.right() + 1) / dpr)), int(std::floor((r.bottom() + 1) / dpr)));
      if (to.x() > from.x() && to.y() > from.y()) solid_ += QRect(from, QSize(to.x() - from.x(), to.y() - from.y()));
    }
    solid_.translate(stillAt_);
  }
  painter->save();
  // Multiplied, so an opacity already set on the painter stays in force.
  painter->setOpacity(painter->opacity() * opacity_);
  // A widget with clear room (a column of cards over a ground) copies only
  // where it holds something.
  copyRepainted(painter, QPointF(stillAt_), still_, &ink_);
  painter->restore();
}

SoftShadow::SoftShadow(QWidget* owner, const Look& look, const QString& key, std::function<void(QPainter&)> shape)
    : KeptPicture(owner, look.keepPicture), look_(look), key_(key), shape_(std::move(shape)) {}

// Blur plus the larger shift, on all sides alike: a blur of 12 with an offset of (0, 4) needs 16.
int SoftShadow::room() const {
  return int(std::ceil(look_.blur + std::max(std::abs(look_.offset.x()), std::abs(look_.offset.y()))));
}

// Tells Qt that the effect paints outside the widget; with a smaller rectangle the shadow would be
// cut off or left behind on repaints.
QRectF SoftShadow::boundingRectFor(const QRectF& rect) const {
  const int r = room();
  return rect.adjusted(-r, -r, r, r);
}

void SoftShadow::drawBeneath(QPainter* painter, const QRectF& box) const {
  if (!owner_) return;
  const int r = room();
  const QPixmap f = blurredShape(QStringLiteral("kx-shadow|") + key_, box.size().toSize(), owner_->devicePixelRatioF(),
                                 r, look_.blur, look_.color, shape_);
  // Moves back by the room around the shape first, then by the shadow's own offset.
  copyRepainted(painter, box.topLeft() - QPointF(r, r) + look_.offset, f);
}

void SoftShadow::draw(QPainter* painter) {
  // First, so that the widget's picture covers the shadow.
  drawBeneath(painter, sourceBoundingRect(Qt::LogicalCoordinates));
  KeptPicture::draw(painter);
}

PulsingGlow::PulsingGlow(QWidget* owner, const Look& look, const QString& key, std::function<void(QPainter&)> shape)
    : QGraphicsEffect(owner), owner_(owner), look_(look), key_(key), shape_(std::move(shape)) {
  // frame() divides by the number of steps.
  look_.steps = std::max(1, look_.steps);
  loop_ = new LoopMotion(owner, look_.fps);
  // The glow repaints through the effect, only when it steps.
  loop_->setArea([] { return QRegion(); });
  // The swell is rounded to whole steps, and a frame that stays on the same step repaints nothing.
  // With 12 steps a swell of 0.5 is level 6, and one look needs at most 13 pictures for a size and
  // ratio.
  loop_->setOnFrame([this] {
    const int level = int(std::lround(swell() * look_.steps));
    if (level == level_) return;
    level_ = level;
    update();
  });
}

double PulsingGlow::swell() const { return loop_->swing(look_.periodMs); }

void PulsingGlow::setPresence(double opacity, double scale) {
  if (opacity == opacity_ && scale == scale_) return;
  opacity_ = opacity;
  scale_ = scale;
  update();
}

namespace {
// The larger of the two blurs for every level, so that the bounding rectangle and the picture's
// place do not change as the glow swells.
int glowRoom(const PulsingGlow::Look& look) { return int(std::ceil(std::max(look.blur[0], look.blur[1]))); }
}  // namespace

QRectF PulsingGlow::boundingRectFor(const QRectF& rect) const {
  const int room = glowRoom(look_);
  return rect.adjusted(-room, -room, room, room);
}

QPixmap PulsingGlow::frame(int level, const QSize& size, qreal dpr) const {
  const double t = double(level) / look_.steps;
  QColor c = look_.color;
  c.setAlphaF(std::clamp(look_.opacity[0] + (look_.opacity[1] - look_.opacity[0]) * t, 0.0, 1.0));
  return blurredShape(QStringLiteral("kx-glow|%1|%2|%3").arg(key_).arg(look_.color.rgba()).arg(level), size, dpr,
                      glowRoom(look_), look_.blur[0] + (look_.blur[1] - look_.blur[0]) * t, c, shape_);
}

// Presence and scale apply to the glow alone; the widget is drawn over it unchanged, even when the
// glow is gone.
void PulsingGlow::draw(QPainter* painter) {
  if (owner_ && opacity_ > 0) {
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
    const int room = glowRoom(look_);
    const QPixmap f = frame(level_, box.size().toSize(), owner_->devicePixelRatioF());
    painter->save();
    painter->setOpacity(painter->opacity() * opacity_);
    // Scales about the centre of the box, as scaling alone would also move the glow away from the
    // origin.
    if (scale_ != 1) {
      painter->translate(box.center());
      painter->scale(scale_, scale_);
      painter->translate(-box.center());
    }
    painter->drawPixmap(box.topLeft() - QPointF(room, room), f);
    painter->restore();
  }
  drawSource(painter);
}

// `paint` runs once per rectangle, so it must draw the same each time and not count its calls.
void paintEachRect(QPainter& p, const QRegion& region, const std::function<void()>& paint) {
  for (const QRect& r : region) {
    p.save();
    p.setClipRect(r);
    paint();
    p.restore();
  }
}

QPixmap glyphSprite(const QString& text, const QFont& font, const QColor& color, qreal dpr) {
  const QString key = QStringLiteral("kx-glyph|%1|%2|%3|%4").arg(text, font.key()).arg(color.rgba()).arg(dpr);
  QPixmap pm;
  if (QPixmapCache::find(key, &pm)) return pm;
  const QFontMetricsF fm(font);
  // At least 1 × 1, so that an empty text still gives a valid pixmap.
  const QSizeF size(std::max(1.0, fm.horizontalAdvance(text)), std::max(1.0, fm.height()));
  // The extra pixel each way takes in the fraction lost by rounding.
  pm = QPixmap((size * dpr).toSize() + QSize(1, 1));
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  {
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
  }
  QPixmapCache::insert(key, pm);
  return pm;
}

QEasingCurve elasticOutCurve(double period) {
  QEasingCurve c(QEasingCurve::OutElastic);
  c.setAmplitude(1.0);
  c.setPeriod(period);
  return c;
}

// The quarter period `s` starts the sine at −1, so the curve begins at 0. It first reaches 1 at t
// = s (0.1 for a period of 0.4), then overshoots and settles. The ends are returned exactly, as
// the formula only comes close to 1.
double elasticOutFormula(double t, double period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double s = period / 4;
  return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * M_PI / period) + 1;
}

// The end points are fixed at (0, 0) and (1, 1); the arguments are the two control points.
QEasingCurve cubicBezierCurve(double x1, double y1, double x2, double y2) {
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
  return c;
}

QEasingCurve easeOutCubicCurve() { return cubicBezierCurve(0.215, 0.61, 0.355, 1.0); }
QEasingCurve easeInCurve() { return cubicBezierCurve(0.42, 0.0, 1.0, 1.0); }
QEasingCurve fastOutSlowInCurve() { return cubicBezierCurve(0.4, 0.0, 0.2, 1.0); }

// Index 3 waits 120 ms; from index 10 on all wait 400 ms, so a long list does not keep its last
// rows back. A negative index waits 0.
int staggeredDelayMs(int index) { return 40 * std::clamp(index, 0, 10); }

RowEntrance::RowEntrance(QWidget* viewport, int durationMs, QEasingCurve curve, QObject* parent)
    : QObject(parent), viewport_(viewport), durationMs_(durationMs), curve_(std::move(curve)) {
  anim_.setStartValue(0);
  // Long enough for the latest row: a duration of 300 ms runs for 700. The animated value itself
  // is not used, progress() reads the current time.
  anim_.setEndValue(staggeredDelayMs(10) + durationMs_);
  anim_.setDuration(staggeredDelayMs(10) + durationMs_);
  const auto repaint = [this] {
    if (viewport_) viewport_->update();
  };
  connect(&anim_, &QVariantAnimation::valueChanged, this, repaint);
  connect(&anim_, &QAbstractAnimation::finished, this, repaint);
}

void RowEntrance::play() {
  anim_.stop();
  anim_.start();
  if (viewport_) viewport_->update();
}

// A row counts as fully in whenever nothing runs. With a duration of 300 ms, row 2 starts at 80
// ms, so at 230 ms it is halfway before the curve is applied.
double RowEntrance::progress(int row) const {
  if (!running()) return 1;
  const double t = std::clamp(double(anim_.currentTime() - staggeredDelayMs(row)) / durationMs_, 0.0, 1.0);
  return curve_.valueForProgress(t);
}

// Takes the child over as its own and gives it an opacity effect, which replaces any effect the
// child had.
FadeSlideIn::FadeSlideIn(QWidget* child, int delayMs, double distance, QWidget* parent)
    : QWidget(parent), child_(child), delayMs_(std::max(0, delayMs)), distance_(distance) {
  child->setParent(this);
  auto* effect = new QGraphicsOpacityEffect(child);
  child->setGraphicsEffect(effect);
  anim_.setStartValue(0);
  anim_.setEndValue(totalMs());
  anim_.setDuration(totalMs());
  connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { apply(valueAt(v.toInt())); });
  // Sets the hidden, shifted start before anything can be painted.
  apply(0);
  anim_.start();
}

FadeSlideIn* FadeSlideIn::staggered(QWidget* child, int index, QWidget* parent) {
  return new FadeSlideIn(child, staggeredDelayMs(index), 14, parent);
}

// The delay is part of the animation's run and is cut out here: with a delay of 120 in a total of
// 520, 320 ms is halfway through the visible part, before easing.
double FadeSlideIn::valueAt(int elapsedMs) const {
  const double total = totalMs();
  const double start = total > 0 ? delayMs_ / total : 0;
  const double x = std::clamp(elapsedMs / total, 0.0, 1.0);
  if (x <= start) return 0;
  const double local = (x - start) / (1 - start);
  static const QEasingCurve curve = easeOutCubicCurve();
  return curve.valueForProgress(local);
}

// Opacity and shift follow the same value: with a distance of 14, a value of 0.5 puts the child 7
// pixels below its final place. The cast leaves the child alone if its effect has been exchanged
// for another kind.
void FadeSlideIn::apply(double v) {
  value_ = std::clamp(v, 0.0, 1.0);
  if (!child_) return;
  if (auto* e = qobject_cast<QGraphicsOpacityEffect*>(child_->graphicsEffect())) e->setOpacity(value_);
  child_->move(0, int(std::lround((1 - value_) * distance_)));
}

QSize FadeSlideIn::sizeHint() const { return child_ ? child_->sizeHint() : QSize(); }
QSize FadeSlideIn::minimumSizeHint() const { return child_ ? child_->minimumSizeHint() : QSize(); }

// No layout holds the child, so it is sized by hand; applying the present value again keeps its
// shift in the middle of a run.
void FadeSlideIn::resizeEvent(QResizeEvent* e) {
  if (child_) child_->resize(e->size());
  apply(value_);
}

}  // namespace kx

#include "moc_motion.cpp"
