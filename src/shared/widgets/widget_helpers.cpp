#include "shared/widgets/widget_helpers.h"

#include <QHash>
#include <functional>
#include <memory>

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>

#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"

namespace kx {

QColor onSurfaceVariantOf(const AppThemeData& t) {
  return t.scheme.onSurfaceVariant.isValid() ? t.scheme.onSurfaceVariant : t.scheme.onSurface;
}

QColor surfaceHighestOf(const AppThemeData& t) {
  return t.scheme.surfaceContainerHighest.isValid() ? t.scheme.surfaceContainerHighest : t.scheme.surface;
}

namespace {

constexpr char kLabelRoleSlot[] = "kxLabelRole";

// A label's ink kept over every switch: a role taken anew from the theme of
// the moment, or a finished colour brought over as its palette would be.
// Kept here, not in the palette: a style sheet style puts back the palette a
// widget had when it was polished, so a colour set later would be lost.
class LabelInk : public QObject {
 public:
  LabelInk(QLabel* label, const ThemeColor& role, const AppThemeData& theme)
      : QObject(label), label_(label), role_(role), theme_(theme) {
    init();
  }
  LabelInk(QLabel* label, const QColor& colour) : QObject(label), label_(label), colour_(colour) { init(); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (released_) return false;
    if (e->type() == QEvent::PaletteChange) {
      // A colour the screen wrote into the palette itself is its own.
      if (!writing_ && !kitRestyling() && label_->palette().color(QPalette::WindowText).rgba() != shown_.rgba())
        released_ = true;
    } else if (e->type() == appearanceChangeEvent()) {
      if (role_) {
        if (!keepsOwnColours(label_)) theme_ = followedColours(theme_);
      } else {
        colour_ = followedColourOf(label_, colour_);
      }
      paint();
    }
    return false;
  }

 private:
  void init() {
    setObjectName(QLatin1String(kLabelRoleSlot));
    label_->installEventFilter(this);
    paint();
  }
  void paint() {
    shown_ = role_ ? role_.of(theme_) : colour_;
    writing_ = true;
    QPalette p = label_->palette();
    p.setColor(QPalette::WindowText, shown_);
    p.setColor(QPalette::Text, shown_);
    label_->setPalette(p);
    writing_ = false;
  }

  QLabel* label_;
  ThemeColor role_;
  AppThemeData theme_;
  QColor colour_;
  QColor shown_;
  bool writing_ = false;
  bool released_ = false;
};

void paintLabelText(QLabel* label, const QColor& color) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  p.setColor(QPalette::Text, color);
  label->setPalette(p);
}

void dropLabelRole(QLabel* label) {
  const QObjectList kids = label->children();
  for (QObject* o : kids)
    if (o->objectName() == QLatin1String(kLabelRoleSlot)) delete o;
}

void setIconLabelGlyph(QLabel* label, char32_t icon, int size) {
  label->setFont(materialIconFont(size));
  label->setText(materialIconText(icon));
  label->setAlignment(Qt::AlignCenter);
  label->setFixedSize(size, size);
}

}  // namespace

void setLabelColor(QLabel* label, const QColor& color) {
  dropLabelRole(label);
  // Written before the label is polished, the colour is the one a style
  // sheet keeps and the switch brings over; written later, it is kept here.
  if (label->testAttribute(Qt::WA_WState_Polished)) new LabelInk(label, color);
  else paintLabelText(label, color);
}

void setLabelColor(QLabel* label, const ThemeColor& color, const AppThemeData& theme) {
  dropLabelRole(label);
  // The role, not the colour it had: the palette's map of old colours to new
  // cannot tell two roles that shared one colour in the old theme apart.
  if (color) new LabelInk(label, color, theme);
}

void setIconLabel(QLabel* label, char32_t icon, int size, const QColor& color) {
  setIconLabelGlyph(label, icon, size);
  setLabelColor(label, color);
}

void setIconLabel(QLabel* label, char32_t icon, int size, const ThemeColor& color, const AppThemeData& theme) {
  setIconLabelGlyph(label, icon, size);
  setLabelColor(label, color, theme);
}

namespace {

// Drawn icons by glyph, colour and size: long lists ask for the same few
// thousands of times. Screens build on the UI thread only.
QIcon cachedGlyph(char32_t icon, const QColor& color, int size, const std::function<QIcon()>& draw) {
  static QHash<QString, QIcon> cache;
  const QString key = QString::number(uint(icon), 16) + QLatin1Char(':') + QString::number(color.rgba(), 16) +
                      QLatin1Char(':') + QString::number(size);
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  if (cache.size() > 1024) cache.clear();
  const QIcon made = draw();
  cache.insert(key, made);
  return made;
}

}  // namespace

QIcon glyphIcon(char32_t icon, const QColor& color, int size) {
  return cachedGlyph(icon, color, size, [&] {
    QPixmap pm(size * 2, size * 2);
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setFont(materialIconFont(size));
    p.setPen(color);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, materialIconText(icon));
    p.end();
    return QIcon(pm);
  });
}

QLabel* iconLabel(char32_t icon, int size, const QColor& color, QWidget* parent) {
  auto* l = new QLabel(parent);
  setIconLabel(l, icon, size, color);
  return l;
}

QLabel* iconLabel(char32_t icon, int size, const ThemeColor& color, const AppThemeData& theme, QWidget* parent) {
  auto* l = new QLabel(parent);
  setIconLabel(l, icon, size, color, theme);
  return l;
}

QIcon glyphIcon(char32_t icon, const ThemeColor& color, const AppThemeData& theme, int size) {
  const QColor c = color.of(theme);
  return size > 0 ? glyphIcon(icon, c, size) : glyphIcon(icon, c);
}

QIcon glyphIcon(char32_t icon, const QColor& color) {
  // Size 0 in the key: the fixed 40-pixel form.
  return cachedGlyph(icon, color, 0, [&] {
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setFont(materialIconFont(40));
    p.setPen(color);
    p.drawText(pm.rect(), Qt::AlignCenter, materialIconText(icon));
    p.end();
    return QIcon(pm);
  });
}

QLabel* styledLabel(const QString& text, const TextStyle& style, const AppThemeData& theme, const QColor& color,
                    QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(style.toFont(theme.fontFamily));
  l->setTextFormat(Qt::PlainText);
  paintLabelText(l, color);
  return l;
}

QLabel* styledLabel(const QString& text, const TextStyle& style, const AppThemeData& theme, const ThemeColor& color,
                    QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(style.toFont(theme.fontFamily));
  l->setTextFormat(Qt::PlainText);
  setLabelColor(l, color, theme);
  return l;
}

QLabel* wrappedLabel(const QString& text, const TextStyle& style, const QColor& color, QWidget* parent) {
  auto* l = styledLabel(text, style, currentAppTheme(), color, parent);
  l->setWordWrap(true);
  return l;
}

QLabel* wrappedLabel(const QString& text, const TextStyle& style, const ThemeColor& color, QWidget* parent) {
  auto* l = styledLabel(text, style, currentAppTheme(), color, parent);
  l->setWordWrap(true);
  return l;
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ElidedLabel::minimumSizeHint() const {
  return {fontMetrics().horizontalAdvance(QStringLiteral("…")), sizeHint().height()};
}

QString ElidedLabel::shownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

ColorDot::ColorDot(QColor fill, int diameter, QWidget* parent) : QWidget(parent), fill_(fill) {
  setFixedSize(diameter, diameter);
}

void ColorDot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill_);
  p.drawEllipse(rect());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(contentsRect(), static_cast<int>(alignment() | Qt::TextSingleLine), shownText());
}

namespace {
// Lives on the scroll area's content while one widget in it has the focus.
class FocusKeeper : public QObject {
 public:
  static constexpr const char* kName = "kx_focus_keeper";
  FocusKeeper(QScrollArea* area, QWidget* w, int xm, int ym)
      : QObject(area->widget()), area_(area), w_(w), xm_(xm), ym_(ym) {
    setObjectName(kName);
    area->widget()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now != w_) deleteLater();
    });
    connect(w, &QObject::destroyed, this, &QObject::deleteLater);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    // The layout acts on the request after this filter: look once it has.
    if ((e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize) && !queued_) {
      queued_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            queued_ = false;
            show();
          },
          Qt::QueuedConnection);
    }
    return false;
  }
  void show() {
    if (area_ && w_ && w_->hasFocus() && w_->isVisible()) area_->ensureWidgetVisible(w_, xm_, ym_);
  }

 private:
  QPointer<QScrollArea> area_;
  QPointer<QWidget> w_;
  int xm_, ym_;
  bool queued_ = false;
};
}  // namespace

void keepInViewWhileFocused(QWidget* w, int xMargin, int yMargin) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) {
      if (!area->widget()) return;
      area->ensureWidgetVisible(w, xMargin, yMargin);
      // (No meta-object of its own: found by its name, not its class.)
      for (auto* k :
           area->widget()->findChildren<QObject*>(QLatin1String(FocusKeeper::kName), Qt::FindDirectChildrenOnly))
        delete k;
      new FocusKeeper(area, w, xMargin, yMargin);
      return;
    }
}

}  // namespace kx

#include "moc_widget_helpers.cpp"
