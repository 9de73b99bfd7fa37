/*
 * Keeps the list of open routes and shows what lies on top of it. Pages of the stack live in a
 * stacked layout, while dialogs and the pages over them float above it. Pushing, replacing and
 * opening go through addRoute, which tags the widget with its route and tells the observers; pops
 * and finished dialogs leave through removeRoute. An animated page change switches the real pages
 * at once and plays two grabbed pictures over them, so the list and the layout are already in
 * their new state while the animation runs.
 */
#include "shared/navigation/navigator.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QVariantAnimation>

#include "shared/navigation/transitions.h"
#include "shared/style/app_style.h"

namespace kx::nav {

namespace {
// Holds the Route pointer on a route's own widget; of() and routeOf() find it by climbing the
// parents.
const char* const kRouteProperty = "kx_nav_route";
const char* const kOverLayerProperty = "kx_nav_over_layer";
// A guarded pointer, so root() answers none once the navigator is gone.
QPointer<Navigator> gRoot;
bool gTransitions = true;
}  // namespace

// Two Bézier segments that meet at (1/6, 0.4): of a 350 ms transition the first 58 ms cover 40 %
// of the way, the rest eases out slowly. The last segment has to end at (1, 1).
QEasingCurve emphasizedCurve() {
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(0.05, 0), QPointF(0.133333, 0.06), QPointF(0.166666, 0.4));
  c.addCubicBezierSegment(QPointF(0.208333, 0.82), QPointF(0.25, 1), QPointF(1, 1));
  return c;
}

// Reads the curve backwards from its end: with the emphasized curve, t = 5/6 gives 1 − curve(1/6)
// = 0.6.
double flippedValue(const QEasingCurve& curve, double t) { return 1.0 - curve.valueForProgress(1.0 - t); }

// Paints the page transition over the navigator from two grabbed pictures;
// the real pages sit below it and take over when it ends.
class TransitionLayer : public QWidget {
 public:
  explicit TransitionLayer(QWidget* parent) : QWidget(parent) {
    hide();
    anim_.setStartValue(0.0);
    anim_.setEndValue(1.0);
    QObject::connect(&anim_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    QObject::connect(&anim_, &QVariantAnimation::finished, this, [this] {
      hide();
      // Lets go of both page-sized pictures; between transitions the layer holds none.
      below_ = {};
      moving_ = {};
    });
  }

  // forward: `moving` comes in over `below`; back: `moving` leaves, revealing `below`.
  void run(QPixmap below, QPixmap moving, bool forward) {
    below_ = std::move(below);
    moving_ = std::move(moving);
    forward_ = forward;
    // Stopping a run midway does not emit finished, so the handler that hides the layer and clears
    // the pictures does not touch the ones just stored.
    anim_.stop();
    anim_.setDuration(forward ? kPageForwardMs : kPageBackMs);
    // The layer is in no layout, so it takes the navigator's size at each start, and it is raised
    // because pages added since lie above it.
    setGeometry(parentWidget()->rect());
    raise();
    show();
    anim_.start();
  }
  bool running() const { return anim_.state() == QAbstractAnimation::Running; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const double t = anim_.currentValue().toDouble();
    static const QEasingCurve curve = emphasizedCurve();
    // Going back, the two subtractions cancel out to curve(1 − t): v falls from 1 to 0 along the
    // forward path, so one set of drawing formulas serves both directions.
    const double v = forward_ ? curve.valueForProgress(t) : 1.0 - flippedValue(curve, t);
    if (currentAppTheme().platform == UiPlatform::ios) {
      // The iOS-like look: the page slides in from the right over the one
      // below, which moves a third of the way left.
      const double w = width();
      // With a width of 900 and v = 0.4 the lower page stands at −120 and the moving one at 540.
      if (!below_.isNull()) p.drawPixmap(QPointF(-w / 3.0 * v, 0), below_);
      if (!moving_.isNull()) p.drawPixmap(QPointF(w * (1.0 - v), 0), moving_);
      return;
    }
    if (!below_.isNull()) p.drawPixmap(rect(), below_);
    if (moving_.isNull()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(pageOpacity(v));
    const double s = pageScale(v);
    const QSizeF sz(width() * s, height() * s);
    // Keeps the scaled page centred: at s = 0.9 a width of 1000 becomes 900, with 50 left free on
    // either side.
    const QRectF target(QPointF((width() - sz.width()) / 2, (height() - sz.height()) / 2), sz);
    p.drawPixmap(target, moving_, QRectF(moving_.rect()));
  }

 private:
  QVariantAnimation anim_;
  QPixmap below_, moving_;
  bool forward_ = true;
};

Route::Route(Navigator* nav, QWidget* w, QString name, RouteKind kind)
    : QObject(nav), navigator_(nav), widget_(w), name_(std::move(name)), kind_(kind) {}

// False as well once the navigator is gone, since the pointer to it is guarded.
bool Route::isCurrent() const { return navigator_ && navigator_->topRoute() == this; }

Navigator::Navigator(QWidget* parent) : QWidget(parent), stack_(new QStackedLayout(this)) {
  stack_->setContentsMargins(0, 0, 0, 0);
  layer_ = new TransitionLayer(this);
}

Navigator::~Navigator() {
  for (Route* r : routes_) {
    if (!r->widget()) continue;
    // Pages die with us below; their routes must not hear of it any more.
    disconnect(r->widget(), nullptr, r, nullptr);
    // Dialogs and pages over them are parented to the window, not to us; they
    // go with their routes.
    if (r->kind() == RouteKind::dialog || isOverLayerPage(r->widget())) r->widget()->deleteLater();
  }
  // Just empties the list; the routes are children of the navigator and are deleted with it.
  routes_.clear();
  if (gRoot == this) gRoot = nullptr;
}

// Asks for the route tag before the navigator type at each step, so a widget in a dialog that is
// parented to the window still finds the navigator that opened the dialog.
Navigator* Navigator::of(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    if (auto* r = p->property(kRouteProperty).value<Route*>(); r && r->navigator()) return r->navigator();
    if (auto* n = qobject_cast<const Navigator*>(p)) return const_cast<Navigator*>(n);
  }
  return nullptr;
}

// The nearest tagged ancestor wins: a widget in a dialog whose parent sits in a page gets the
// dialog's route, not the page's.
Route* Navigator::routeOf(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (auto* r = p->property(kRouteProperty).value<Route*>()) return r;
  return nullptr;
}

bool Navigator::isInTopRoute(const QWidget* w) {
  Route* r = routeOf(w);
  return !r || r->isCurrent();
}

Navigator* Navigator::root() { return gRoot; }
void Navigator::setRoot(Navigator* nav) { gRoot = nav; }
void Navigator::setTransitionsEnabled(bool on) { gTransitions = on; }
bool Navigator::transitionsEnabled() { return gTransitions; }

// Reads the previous top before appending, and tells the observers after it, so topRoute() already
// answers the new route when they run.
Route* Navigator::addRoute(QWidget* w, const QString& name, RouteKind kind) {
  Route* previous = topRoute();
  auto* r = new Route(this, w, name, kind);
  w->setProperty(kRouteProperty, QVariant::fromValue(r));
  routes_.append(r);
  // A route whose widget goes away on its own (a dialog deleted by its owner) leaves the stack.
  connect(w, &QObject::destroyed, r, [this, r] {
    // After a normal pop the route is off the list while its widget still waits for deletion; the
    // check keeps that later destruction from popping it twice.
    if (routes_.contains(r)) {
      r->widget_ = nullptr;
      removeRoute(r);
    }
  });
  for (NavigatorObserver* o : observers_) o->didPush(r, previous);
  emit routePushed(r);
  emit topRouteChanged();
  return r;
}

// A route that is not in the list is ignored. The route leaves the list before anyone is told, so
// for [page, dialog] the observers get didPop(dialog, page) and topRoute() is the page. Deletion
// is deferred because observers and slots still use the route during this call.
void Navigator::removeRoute(Route* r) {
  const qsizetype i = routes_.indexOf(r);
  if (i < 0) return;
  routes_.removeAt(i);
  Route* previous = topRoute();
  for (NavigatorObserver* o : observers_) o->didPop(r, previous);
  emit routePopped(r);
  emit topRouteChanged();
  r->deleteLater();
}

// Searches from the top down: [A, B, dialog] gives B. Pages over a layer count too, though they
// are not in the stacked layout.
QWidget* Navigator::topPage() const {
  for (qsizetype i = routes_.size() - 1; i >= 0; --i)
    if (routes_[i]->kind() == RouteKind::page) return routes_[i]->widget();
  return nullptr;
}

bool Navigator::transitioning() const { return layer_->running(); }

// Without an old page, with transitions off or while the navigator is not visible, the page is
// just made current. Otherwise the order matters: the old page is grabbed before the switch hides
// it, and the new one gets its full size before it is grabbed. Going forward the new page is the
// moving picture, going back the old one is.
void Navigator::showPage(QWidget* page, bool forward, QWidget* from) {
  if (!from || !gTransitions || !isVisible() || !page) {
    if (page) stack_->setCurrentWidget(page);
    return;
  }
  QPixmap fromPix = from->grab();
  stack_->setCurrentWidget(page);
  page->setGeometry(rect());
  QPixmap pagePix = page->grab();
  if (forward) layer_->run(fromPix, pagePix, true);
  else layer_->run(pagePix, fromPix, false);
}

bool Navigator::isOverLayerPage(const QWidget* w) { return w && w->property(kOverLayerProperty).toBool(); }

// Makes the page a child of the window instead of the stack. The layer mark lets the next push see
// that it has to go above this page as well, and the filled background keeps the dialog below from
// showing through.
Route* Navigator::pushOverLayer(QWidget* page, const QString& name) {
  QWidget* win = window();
  page->setParent(win, Qt::Widget);
  page->setProperty(kOverLayerProperty, true);
  page->setProperty(kLayerProperty, true);
  page->setAutoFillBackground(true);
  page->setGeometry(win->rect());
  // Taken off first, so that the filter sits on the window once however many pages are pushed this
  // way.
  win->removeEventFilter(this);
  win->installEventFilter(this);
  Route* r = addRoute(page, name, RouteKind::page);
  page->show();
  page->raise();
  page->setFocus(Qt::OtherFocusReason);
  return r;
}

// Pages over a layer are in no layout, so they follow the window's size here. The event itself
// goes on to the window.
bool Navigator::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == window())
    for (Route* r : routes_)
      if (isOverLayerPage(r->widget())) r->widget()->setGeometry(window()->rect());
  return QWidget::eventFilter(watched, event);
}

Route* Navigator::push(QWidget* page, const QString& name) {
  // Above a page over a layer dialog too: in the stack it would lie below that page, unseen.
  if (Route* top = topRoute();
      (top && top->isPopup() && top->widget() && top->widget()->property(kLayerProperty).toBool()) ||
      isOverLayerPage(topPage()))
    return pushOverLayer(page, name);
  // Looked up before addRoute, after which topPage() would answer the new page itself.
  QWidget* from = topPage();
  stack_->addWidget(page);
  Route* r = addRoute(page, name, RouteKind::page);
  showPage(page, true, from);
  return r;
}

// The old page and its route are looked up before addRoute for the same reason as in push. With no
// page there yet, this just shows the new one.
Route* Navigator::replaceTop(QWidget* page, const QString& name) {
  QWidget* old = topPage();
  Route* oldRoute = old ? routeOf(old) : nullptr;
  stack_->addWidget(page);
  stack_->setCurrentWidget(page);
  Route* r = addRoute(page, name, RouteKind::page);
  if (oldRoute) {
    routes_.removeOne(oldRoute);
    oldRoute->deleteLater();
    stack_->removeWidget(old);
    // Deferred, so a page may replace itself from one of its own slots.
    old->deleteLater();
  }
  return r;
}

Route* Navigator::trackDialog(QDialog* dialog, const QString& name) {
  // Tracking a dialog twice gives the same route. The widget is compared because routeOf also
  // finds the route of a page around the dialog, which is not the dialog's own.
  if (Route* existing = routeOf(dialog); existing && existing->widget() == dialog) return existing;
  Route* r = addRoute(dialog, name, RouteKind::dialog);
  connect(dialog, &QDialog::finished, this, [this, r] {
    if (routes_.contains(r)) removeRoute(r);
  });
  return r;
}

Route* Navigator::showDialog(QDialog* dialog, std::function<void(int)> done, const QString& name) {
  if (dialog->property(kLayerProperty).toBool()) {
    // Inside the window, over everything in it.
    if (!dialog->parentWidget() || dialog->isWindow()) dialog->setParent(window(), Qt::Widget);
  } else {
    if (!dialog->parentWidget()) dialog->setParent(window(), dialog->windowFlags() | Qt::Dialog);
    dialog->setWindowModality(Qt::WindowModal);
  }
  Route* r = addRoute(dialog, name, RouteKind::dialog);
  // The route goes before `done` runs, so the answer sees the stack without this dialog and can
  // push or pop at once. The dialog itself is deleted later and still exists during `done`.
  connect(dialog, &QDialog::finished, this, [this, r, dialog, done](int result) {
    if (!routes_.contains(r)) return;
    removeRoute(r);
    dialog->deleteLater();
    if (done) done(result);
  });
  dialog->open();
  return r;
}

bool Navigator::pop() {
  // A dialog whose answer runs now has closed already: a pop from that
  // answer is meant for the page under it.
  while (routes_.size() > 1 && routes_.last()->kind() == RouteKind::dialog) {
    auto* d = qobject_cast<QDialog*>(routes_.last()->widget());
    if (!d || !d->isHidden()) break;
    removeRoute(routes_.last());
  }
  if (routes_.size() <= 1) return false;
  Route* r = routes_.last();
  if (r->kind() == RouteKind::dialog) {
    // Rejecting emits finished, and the handler connected when the route was made takes the route
    // off the list.
    if (auto* d = qobject_cast<QDialog*>(r->widget())) d->reject();
    else removeRoute(r);
    return true;
  }
  QWidget* page = r->widget();
  if (isOverLayerPage(page)) {
    removeRoute(r);
    page->hide();
    page->deleteLater();
    return true;
  }
  removeRoute(r);
  // Asked after removeRoute, so this is the page underneath and not the one leaving.
  QWidget* below = topPage();
  if (page) {
    // A page over a layer shows by itself; only a page of the stack is made current.
    if (below && stack_->indexOf(below) >= 0) showPage(below, false, page);
    // Comes after showPage, which still needs the leaving page to grab its picture.
    stack_->removeWidget(page);
    page->deleteLater();
  }
  return true;
}

// Each pop restarts the transition layer, so from [A, B, C] just the last step, B to A, plays to
// its end.
void Navigator::popToFirst() {
  while (canPop()) pop();
}

// Adding an observer twice has no further effect. The list holds plain pointers and does not own
// them, so an observer has to be removed before it is deleted.
void Navigator::addObserver(NavigatorObserver* o) {
  if (!observers_.contains(o)) observers_.append(o);
}
void Navigator::removeObserver(NavigatorObserver* o) { observers_.removeAll(o); }

}  // namespace kx::nav

#include "moc_navigator.cpp"
