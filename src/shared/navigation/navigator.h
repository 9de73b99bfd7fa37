#pragma once
// A stack of routes: pages shown one at a time inside the navigator, and
// dialogs opened above them. The last route is the top route. Code outside
// any screen reaches the root navigator through Navigator::root().
//
//   auto* nav = kx::nav::Navigator::of(this);
//   nav->push(new DetailScreen(...), "detail");       // fades and grows in
//   nav->pop();                                         // back
//   nav->showDialog(dialog, [](int result) { ... });   // modal, non-blocking
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QStackedLayout;

namespace kx::nav {

class Navigator;

enum class RouteKind { page, dialog };

// Marks a layer of a window: a dialog drawn inside the window, or a page
// pushed over such a dialog. Widgets below the top layer get no keys, focus
// or shortcuts.
inline constexpr const char* kLayerProperty = "kx_layer";

class Route : public QObject {
  Q_OBJECT
 public:
  QWidget* widget() const { return widget_; }
  const QString& name() const { return name_; }
  RouteKind kind() const { return kind_; }
  // Dialogs, sheets and popup menus: routes that float above the page below.
  bool isPopup() const { return kind_ == RouteKind::dialog; }
  Navigator* navigator() const { return navigator_; }
  // This route is the top route of its navigator.
  bool isCurrent() const;

 private:
  friend class Navigator;
  Route(Navigator* nav, QWidget* w, QString name, RouteKind kind);
  QPointer<Navigator> navigator_;
  QPointer<QWidget> widget_;
  QString name_;
  RouteKind kind_;
};

// Told of every route pushed on or popped off a navigator it is added to.
class NavigatorObserver {
 public:
  virtual ~NavigatorObserver() = default;
  virtual void didPush(Route* route, Route* previous) {
    (void)route;
    (void)previous;
  }
  virtual void didPop(Route* route, Route* previous) {
    (void)route;
    (void)previous;
  }
};

class Navigator : public QWidget {
  Q_OBJECT
 public:
  explicit Navigator(QWidget* parent = nullptr);
  ~Navigator() override;

  // The navigator `w` lives in (through dialogs too); none when outside any.
  static Navigator* of(const QWidget* w);
  // The route `w` belongs to; none when outside any route.
  static Route* routeOf(const QWidget* w);
  // `w` lies in no route, or in the route on top of its navigator.
  static bool isInTopRoute(const QWidget* w);

  // The application's root navigator (none before the root view exists).
  static Navigator* root();
  static void setRoot(Navigator* nav);

  // Transitions are skipped while off (tests, benchmarks).
  static void setTransitionsEnabled(bool on);
  static bool transitionsEnabled();

  // Pushes a page (the navigator takes it). The first page is shown at once;
  // later pages come in with the page transition (350 ms). Over a layer
  // dialog the page opens above that dialog, covering the window, and the
  // dialog waits below it.
  Route* push(QWidget* page, const QString& name = {});
  // Replaces the top page by `page` without a transition.
  Route* replaceTop(QWidget* page, const QString& name = {});
  // Opens `dialog` window-modal above the top route and takes it; the route
  // goes when the dialog finishes, then `done` hears the result code.
  // A layer dialog (kLayerProperty) opens inside the window, covering it.
  Route* showDialog(QDialog* dialog, std::function<void(int)> done = {}, const QString& name = {});
  // Keeps a dialog that opens itself as a route until it finishes (the
  // dialog stays its owner's).
  Route* trackDialog(QDialog* dialog, const QString& name = {});
  // Removes the top route: a dialog is rejected, a page slides back (250 ms).
  // The first page is never popped; answers whether anything was removed.
  bool pop();
  bool canPop() const { return routes_.size() > 1; }
  // Pops until only the first page is left.
  void popToFirst();

  Route* topRoute() const { return routes_.isEmpty() ? nullptr : routes_.last(); }
  // The top page (dialogs aside).
  QWidget* topPage() const;
  const QList<Route*>& routes() const { return routes_; }
  int depth() const { return int(routes_.size()); }
  // A page transition is running.
  bool transitioning() const;

  void addObserver(NavigatorObserver* o);
  void removeObserver(NavigatorObserver* o);

 signals:
  void routePushed(kx::nav::Route* route);
  void routePopped(kx::nav::Route* route);
  void topRouteChanged();

 private:
  Route* addRoute(QWidget* w, const QString& name, RouteKind kind);
  void removeRoute(Route* r);
  void showPage(QWidget* page, bool forward, QWidget* from);
  Route* pushOverLayer(QWidget* page, const QString& name);
  static bool isOverLayerPage(const QWidget* w);
  bool eventFilter(QObject* watched, QEvent* event) override;

  QStackedLayout* stack_;
  QList<Route*> routes_;
  QList<NavigatorObserver*> observers_;
  class TransitionLayer* layer_ = nullptr;
};

}  // namespace kx::nav
