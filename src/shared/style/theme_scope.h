#pragma once
// A theme for one widget subtree: a frame that shows the application's theme
// with a text scale of its own (the presentation frame on a projector).
// Widgets that may stand in such a frame read themeOf(this) where they would
// read the application theme: when they paint and when they build pieces.
#include <QEvent>
#include <QObject>
#include <functional>

#include "core/design/theme_data.h"

class QWidget;

namespace kx {

// Every text style of `theme` scaled by `scale`.
AppThemeData scaledTheme(AppThemeData theme, double scale);
// Applies `base` with its texts at `scale` and remembers that scale.
void applyScaledAppTheme(const AppThemeData& base, double scale);
// The text scale of the applied application theme: 1 when the theme last
// applied did not come through applyScaledAppTheme.
double appTextScale();

class ThemeScope;
// The theme of the nearest scope around `w`; for a widget in no scope, the
// scope being built for (see ThemeScope::Building), else the application's.
const AppThemeData& themeOf(const QWidget* w);

class ThemeScope : public QObject {
  Q_OBJECT
 public:
  // `textScale` answers the subtree's text scale (relative to the unscaled
  // theme) for the application's; without it the subtree follows the application.
  ThemeScope(QWidget* root, std::function<double(double appScale)> textScale);
  ~ThemeScope() override;

  // The scope `w` stands in (null outside every scope).
  static ThemeScope* of(const QWidget* w);
  // Sent to every widget of the subtree after its text scale changed.
  static QEvent::Type changedEvent();

  const AppThemeData& theme() const { return theme_; }
  QWidget* root() const { return root_; }
  double textScale() const { return effective_; }
  // Takes the application theme and the wanted scale again. A new scale
  // re-sizes every text of the subtree in place, asks each widget to lay out
  // and paint again, and emits changed().
  void refresh();

  // While one lives, widgets that stand in no scope yet (a view being built
  // before the frame takes it) read this scope's theme.
  class Building {
   public:
    explicit Building(const ThemeScope* scope);
    // For the scope `in` stands in; outside every scope the one being built for stays.
    explicit Building(const QWidget* in);
    ~Building();
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

   private:
    const ThemeScope* previous_;
  };

 signals:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void scaleSubtree(QWidget* top, double from, double to, bool all);

  QWidget* root_;
  std::function<double(double)> textScale_;
  AppThemeData theme_;
  double effective_ = 1.0;
  bool pending_ = false;
};

}  // namespace kx
