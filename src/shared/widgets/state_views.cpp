/*
 * Two centred placeholders are assembled here from word-wrapped labels and a hand-painted icon
 * circle. Each constructor does the whole job: it stacks its children in vertical layouts between
 * two stretches, which keep the block in the middle at whatever height the widget gets. Labels
 * receive their colour as a function of the theme, whereas the circle stores plain colours and
 * maps them anew when its keepApplied callback runs.
 */
#include "shared/widgets/state_views.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/live_text.h"

namespace kx {

namespace {

// An unset scheme colour is an invalid QColor, so the plain surface text colour stands in for it.
QColor variantOf(const AppThemeData& t) {
  return t.scheme.onSurfaceVariant.isValid() ? t.scheme.onSurfaceVariant : t.scheme.onSurface;
}

QColor onSurfaceOf(const AppThemeData& t) { return t.scheme.onSurface; }

QLabel* textLabel(const QString& text, const TextStyle& style, const AppThemeData& theme, kit::ThemeRole color,
                  QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(style.toFont(theme.fontFamily));
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  kit::bindColour(l, QPalette::WindowText, std::move(color), theme);
  return l;
}

class IconCircle : public QWidget {
 public:
  IconCircle(char32_t icon, QColor fill, QColor color, int diameter, int iconSize, QWidget* parent)
      : QWidget(parent), icon_(icon), fill_(fill), color_(color), iconSize_(iconSize) {
    setFixedSize(diameter, diameter);
    keepApplied(this, [this] {
      // Each run maps the stored colours and stores the result, so the next run starts from there
      // and not from the constructor's arguments.
      fill_ = followedColour(fill_);
      color_ = followedColour(color_);
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // ErrorState passes QColor() as the fill and gets the bare glyph; without this test an invalid
    // colour would serve as the brush and paint a black disc.
    if (fill_.isValid()) {
      p.setPen(Qt::NoPen);
      p.setBrush(fill_);
      p.drawEllipse(rect());
    }
    p.setFont(materialIconFont(iconSize_));
    p.setPen(color_);
    p.drawText(rect(), Qt::AlignCenter, materialIconText(icon_));
  }

 private:
  char32_t icon_;
  QColor fill_, color_;
  int iconSize_;
};

}  // namespace

ErrorState::ErrorState(const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent) : QWidget(parent) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(24, 24, 24, 24);
  col->setSpacing(0);
  col->addStretch(1);
  col->addWidget(new IconCircle(kit::icons::cloudOff, QColor(), variantOf(theme), 40, 40, this), 0, Qt::AlignHCenter);
  col->addSpacing(12);
  col->addWidget(textLabel(l10n(texts::shared::errorStateText), theme.text.bodyMedium, theme, variantOf, this));
  col->addStretch(1);
}

EmptyState::EmptyState(char32_t icon, const QString& title, const std::optional<QString>& message, QWidget* action,
                       const AppThemeData& theme, QWidget* parent)
    : QWidget(parent) {
  auto* inner = new QWidget;
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(40, 24, 40, 24);
  col->setSpacing(0);
  const QColor fill =
      theme.scheme.surfaceContainerHighest.isValid() ? theme.scheme.surfaceContainerHighest : theme.scheme.surface;
  col->addWidget(new IconCircle(icon, fill, variantOf(theme), 112, 56, inner), 0, Qt::AlignHCenter);
  col->addSpacing(24);
  col->addWidget(textLabel(title, theme.text.titleMedium, theme, onSurfaceOf, inner));
  // The gap belongs to the branch, so a missing message leaves no hole; a present but empty string
  // still gets its 8 px and a label.
  if (message) {
    col->addSpacing(8);
    col->addWidget(textLabel(*message, theme.text.bodyMedium, theme, variantOf, inner));
  }
  if (action) {
    col->addSpacing(24);
    // From here the caller's widget belongs to inner and is destroyed with it; null simply means
    // no action.
    action->setParent(inner);
    col->addWidget(action, 0, Qt::AlignHCenter);
  }
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addStretch(1);
  outer->addWidget(new FadeSlideIn(inner, 0, 14, this), 0, Qt::AlignHCenter);
  outer->addStretch(1);
}

}  // namespace kx

#include "moc_state_views.cpp"
