/*
 * Lays an icon, a wrapping text and an optional button over a background that it paints itself.
 * setColors fades the background by letting an animation write bg_ step by step, while the
 * foreground goes at once into the children's style sheets through applyForeground. The children
 * are transparent, so the painted band shows through them.
 */
#include "features/home/status_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>

#include "core/design/tokens.h"
#include "shared/style/app_style.h"
#include "shared/style/style_sheet.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::home {

StatusBanner::StatusBanner(char32_t icon, QWidget* parent) : QWidget(parent) {
  const auto& theme = currentAppTheme();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(Spacing::l, Spacing::s + Spacing::xxs, Spacing::l, Spacing::s + Spacing::xxs);
  row->setSpacing(Spacing::m);
  icon_ = new QLabel(materialIconText(icon), this);
  icon_->setFont(materialIconFont(20));
  icon_->setFixedSize(20, 20);
  icon_->setAlignment(Qt::AlignCenter);
  text_ = new QLabel(this);
  text_->setWordWrap(true);
  text_->setFont(theme.text.bodyMedium.toFont(theme.fontFamily));
  text_->setTextFormat(Qt::PlainText);
  row->addWidget(icon_, 0, Qt::AlignVCenter);
  row->addWidget(text_, 1);
  anim_ = new QVariantAnimation(this);
  anim_->setDuration(kColorMs);
  connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    bg_ = v.value<QColor>();
    update();
  });
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void StatusBanner::setColors(const QColor& background, const QColor& foreground) {
  fg_ = foreground;
  // The first colour, and one given while hidden, are set directly, as there is nothing on screen
  // to fade from.
  if (!bg_.isValid() || !isVisible()) {
    bg_ = background;
  } else if (background != bg_) {
    anim_->stop();
    // bg_ holds the colour last painted, so a change in the middle of a fade goes on from there
    // without a jump.
    anim_->setStartValue(bg_);
    anim_->setEndValue(background);
    anim_->start();
  }
  applyForeground();
  update();
}

void StatusBanner::applyForeground() {
  const QString css = QStringLiteral("color: %1; background: transparent;").arg(cssColor(fg_));
  icon_->setStyleSheet(css);
  text_->setStyleSheet(css);
  // Null until setAction first runs, which calls this again to colour the new button.
  if (action_)
    action_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                          "font-weight: 600; padding: 4px 8px; }")
                               .arg(cssColor(fg_)));
}

// With `rich` the string is read as markup, so the caller has to escape names it puts in.
void StatusBanner::setText(const QString& text, bool rich) {
  text_->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
  text_->setText(text);
}

QString StatusBanner::text() const { return text_->text(); }

// The button is made once and then reused; an empty label hides it. The same pointer comes back
// each time, so connecting after every call would stack up connections.
QPushButton* StatusBanner::setAction(const QString& label) {
  if (!action_) {
    action_ = kit::makeButton(kit::ButtonKind::text, QString(), {.parent = this, .look = kit::ButtonLook::form});
    // The cast holds because the constructor installs a QHBoxLayout.
    static_cast<QHBoxLayout*>(layout())->addWidget(action_, 0, Qt::AlignVCenter);
  }
  action_->setText(label);
  action_->setVisible(!label.isEmpty());
  applyForeground();
  return action_;
}

void StatusBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), bg_);
}

}  // namespace kx::home

#include "moc_status_banner.cpp"
