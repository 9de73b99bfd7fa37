#include "shared/style/theme_scope.h"

#include <QApplication>
#include <QChildEvent>
#include <QHash>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <cmath>

#include "shared/style/app_style.h"

namespace kx {

namespace {

// The size a widget's text has without any scale, and the pixel size the
// scope gave it (a font set since then by the widget itself no longer matches).
constexpr char kTextMark[] = "kxScopeTextBase";

struct AppScaleRecord {
  double scale = 1.0;
  double bodySize = -1;
};
AppScaleRecord& appScaleRecord() {
  static AppScaleRecord r;
  return r;
}

QHash<const QWidget*, ThemeScope*>& scopes() {
  static QHash<const QWidget*, ThemeScope*> s;
  return s;
}

const ThemeScope*& buildingScope() {
  static const ThemeScope* s = nullptr;
  return s;
}

bool isGlyphFont(const QFont& f) {
  const QString family = f.family();
  return family.contains(QLatin1String("Icons")) || family.contains(QLatin1String("Emoji"));
}

// With an application style sheet a widget's font does not follow its
// parent's: every widget of the subtree gets its size set on its own.
bool fontsStayPerWidget() { return qApp && !qApp->styleSheet().isEmpty(); }

}  // namespace

AppThemeData scaledTheme(AppThemeData theme, double scale) {
  if (scale == 1.0) return theme;
  for (TextStyle* s :
       {&theme.text.displayLarge, &theme.text.displayMedium, &theme.text.displaySmall, &theme.text.headlineLarge,
        &theme.text.headlineMedium, &theme.text.headlineSmall, &theme.text.titleLarge, &theme.text.titleMedium,
        &theme.text.titleSmall, &theme.text.bodyLarge, &theme.text.bodyMedium, &theme.text.bodySmall,
        &theme.text.labelLarge, &theme.text.labelMedium, &theme.text.labelSmall}) {
    s->size *= scale;
    s->lineHeight *= scale;
  }
  return theme;
}

void applyScaledAppTheme(const AppThemeData& base, double scale) {
  const AppThemeData theme = scaledTheme(base, scale);
  appScaleRecord() = {scale, theme.text.bodyMedium.size};
  applyAppTheme(theme);
}

double appTextScale() {
  const AppScaleRecord& r = appScaleRecord();
  return currentAppTheme().text.bodyMedium.size == r.bodySize ? r.scale : 1.0;
}

const AppThemeData& themeOf(const QWidget* w) {
  if (scopes().isEmpty()) return currentAppTheme();
  if (ThemeScope* s = ThemeScope::of(w)) return s->theme();
  if (const ThemeScope* b = buildingScope()) return b->theme();
  return currentAppTheme();
}

ThemeScope* ThemeScope::of(const QWidget* w) {
  const auto& all = scopes();
  if (all.isEmpty()) return nullptr;
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (ThemeScope* s = all.value(p)) return s;
  return nullptr;
}

QEvent::Type ThemeScope::changedEvent() {
  static const auto type = QEvent::Type(QEvent::registerEventType());
  return type;
}

ThemeScope::ThemeScope(QWidget* root, std::function<double(double)> textScale)
    : QObject(root),
      root_(root),
      textScale_(std::move(textScale)),
      theme_(currentAppTheme()),
      effective_(appTextScale()) {
  scopes().insert(root_, this);
  // A re-applied application style sheet would give the subtree's widgets
  // back the fonts they were first polished with unless the root has a sheet.
  if (root_->styleSheet().isEmpty()) root_->setStyleSheet(QStringLiteral("#kxThemeScopeNone {}"));
  if (qApp) qApp->installEventFilter(this);
  refresh();
}

ThemeScope::~ThemeScope() {
  scopes().remove(root_);
  if (buildingScope() == this) buildingScope() = nullptr;
}

void ThemeScope::refresh() {
  pending_ = false;
  const double app = appTextScale();
  const double wanted = textScale_ ? textScale_(app) : app;
  theme_ = scaledTheme(currentAppTheme(), wanted / app);
  if (wanted == effective_) return;
  const double from = effective_;
  effective_ = wanted;
  scaleSubtree(root_, from, wanted, true);
  emit changed();
}

void ThemeScope::scaleSubtree(QWidget* top, double from, double to, bool all) {
  const bool perWidget = fontsStayPerWidget();
  const double app = appTextScale();
  QList<QWidget*> widgets = top->findChildren<QWidget*>();
  widgets.prepend(top);
  // New sizes from the old fonts first: a parent's new font may pass on to
  // children that have none of their own.
  std::vector<std::pair<QWidget*, int>> sizes;
  sizes.reserve(size_t(widgets.size()));
  for (QWidget* w : widgets) {
    if (of(w) != this) continue;
    const QVariant mark = w->property(kTextMark);
    const bool own = w->testAttribute(Qt::WA_SetFont);
    if (!all && (own || mark.isValid())) continue;
    if (!own && !mark.isValid() && !perWidget) continue;  // it follows its parent
    const QFont f = w->font();
    const int px = f.pixelSize();
    if (px <= 0 || isGlyphFont(f)) continue;
    double base;
    if (mark.isValid() && qRound(mark.toPointF().y()) == px) {
      base = mark.toPointF().x();
    } else {
      // Without a font of its own a widget has the application's, or the one
      // its parent passed on before the style sheet took it over (already
      // in this scope's size). The theme's sizes are whole pixels before any scale.
      const double at = own || mark.isValid() || f != QApplication::font() ? from : app;
      base = px / at;
      if (qRound(std::round(base) * at) == px) base = std::round(base);
    }
    const int want = std::max(1, int(std::lround(base * to)));
    w->setProperty(kTextMark, QPointF(base, want));
    if (want != px) sizes.emplace_back(w, want);
  }
  for (const auto& [w, px] : sizes) {
    QFont f = w->font();
    f.setPixelSize(px);
    w->setFont(f);
  }
  if (!all) return;
  for (QWidget* w : widgets) {
    QEvent e(changedEvent());
    QCoreApplication::sendEvent(w, &e);
    w->updateGeometry();
    w->update();
  }
}

bool ThemeScope::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::ChildPolished: {
      // A widget that came into the subtree without a font of its own.
      QObject* child = static_cast<QChildEvent*>(e)->child();
      if (child && child->isWidgetType()) {
        auto* w = static_cast<QWidget*>(child);
        if (!w->testAttribute(Qt::WA_SetFont) && of(w) == this) scaleSubtree(w, effective_, effective_, false);
      }
      break;
    }
    case QEvent::ParentChange:
      // A subtree polished elsewhere and moved in.
      if (watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w != root_ && w->testAttribute(Qt::WA_WState_Polished) && of(w) == this)
          scaleSubtree(w, effective_, effective_, false);
      }
      break;
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
      if (watched == root_ && !pending_) {
        // The application theme changed; its style sheet follows at once.
        pending_ = true;
        QTimer::singleShot(0, this, &ThemeScope::refresh);
      }
      break;
    default: break;
  }
  return false;
}

ThemeScope::Building::Building(const ThemeScope* scope) : previous_(buildingScope()) { buildingScope() = scope; }

ThemeScope::Building::Building(const QWidget* in) : previous_(buildingScope()) {
  if (const ThemeScope* s = of(in)) buildingScope() = s;
}

ThemeScope::Building::~Building() { buildingScope() = previous_; }

}  // namespace kx

#include "moc_theme_scope.cpp"
