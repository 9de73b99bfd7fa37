/*
 * Draws the screens the gate shows by itself while it waits or cannot go on. They take texts,
 * fonts and theme values at construction and report back through what they were given:
 * SyncingScreen calls GateAuth, and BackendUnreachableScreen calls its retry function.
 * LoadingScreen animates its column through FadeScaleEffect, while the two message screens share
 * centredColumn for their layout.
 */
#include "features/shell/gate_views.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "features/shell/shell_context.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/shell_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::shell {

namespace {
using kit::l10n;

QLabel* label(const QString& text, const TextStyle& style, QWidget* parent) {
  const AppThemeData& theme = currentAppTheme();
  auto* l = new QLabel(text, parent);
  l->setFont(style.toFont(theme.fontFamily));
  l->setWordWrap(true);
  return l;
}

// The column of a gate screen: a box at most 520 wide with 24 around,
// centred, as tall as its wrapped texts need.
QVBoxLayout* centredColumn(QWidget* screen) {
  // The screen paints its own background, so whatever lies behind it does not show through.
  screen->setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(screen);
  auto* box = new QWidget(screen);
  box->setMaximumWidth(520);
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(24, 24, 24, 24);
  col->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // The factor 100 against 1 and 1 gives the box nearly all the width until it reaches its
  // maximum. In a row 1000 wide it stops at 520 and the two stretches share the other 480; in a
  // row 400 wide it gets about 392.
  row->addWidget(box, 100);
  row->addStretch(1);
  outer->addStretch(1);
  outer->addLayout(row);
  outer->addStretch(1);
  return col;
}

QFont monospace(int pixelSize) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A size of 0 keeps the system's own size for its fixed-width font; the list of missing keys
  // uses this.
  if (pixelSize > 0) f.setPixelSize(pixelSize);
  return f;
}
}  // namespace

void FadeScaleEffect::set(double opacity, double scale) {
  opacity_ = opacity;
  scale_ = scale;
  update();
}

void FadeScaleEffect::draw(QPainter* painter) {
  // At full opacity and size the widget is drawn directly, without the detour through a pixmap.
  // The effect can therefore stay installed after the entrance has ended.
  if (opacity_ >= 1 && scale_ >= 1) {
    drawSource(painter);
    return;
  }
  QPoint offset;
  const QPixmap pix = sourcePixmap(Qt::LogicalCoordinates, &offset);
  // The pixmap may hold more pixels than logical units: 400 pixels at a device ratio of 2 are 200
  // units. Using the raw pixel size would put the centre in the wrong place.
  const QRectF box(offset, pix.deviceIndependentSize());
  painter->save();
  painter->setOpacity(opacity_);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // Moving the centre to the origin, scaling and moving back keeps the centre fixed. For a box
  // from 0 to 200 at scale 0.92, the edges land on 8 and 192.
  painter->translate(box.center());
  painter->scale(scale_, scale_);
  painter->translate(-box.center());
  painter->drawPixmap(offset, pix);
  painter->restore();
}

double LoadingScreen::opacityAt(double progress) { return std::clamp(progress, 0.0, 1.0); }
// Progress 0, 0.5 and 1 give 0.92, 0.96 and 1. Unlike the opacity, the scale is not clamped, so
// callers keep progress within 0 to 1.
double LoadingScreen::scaleAt(double progress) { return 0.92 + 0.08 * progress; }

LoadingScreen::LoadingScreen(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(this);
  auto* column = new QWidget(this);
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  col->addWidget(new KugelixLogo(200, currentAppTheme(), column), 0, Qt::AlignHCenter);
  col->addSpacing(32);
  col->addWidget(new ProgressCircle(26, 3, std::nullopt, column), 0, Qt::AlignHCenter);
  outer->addStretch(1);
  outer->addWidget(column, 0, Qt::AlignCenter);
  outer->addStretch(1);

  auto* effect = new FadeScaleEffect(column);
  // The column takes ownership of the effect. Because it sits on the column and not on the screen,
  // the background is solid from the first frame while the logo and spinner fade in.
  column->setGraphicsEffect(effect);
  // Sets the starting look before the first paint; the effect's own defaults would show the column
  // at full opacity and size.
  effect->set(0, scaleAt(0));
  enter_.setStartValue(0.0);
  enter_.setEndValue(1.0);
  enter_.setDuration(400);
  enter_.setEasingCurve(QEasingCurve::OutCubic);
  // The eased value drives both opacity and scale. Halfway through the time, OutCubic gives 0.875,
  // so the opacity is 0.875 and the scale 0.99.
  connect(&enter_, &QVariantAnimation::valueChanged, effect, [effect](const QVariant& v) {
    const double t = v.toDouble();
    effect->set(opacityAt(t), scaleAt(t));
  });
  enter_.start();
}

SyncingScreen::SyncingScreen(GateAuth& auth, providers::Observable* syncStatus, QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  const AppThemeData& theme = currentAppTheme();
  auto* outer = new QVBoxLayout(this);
  outer->addStretch(1);
  outer->addWidget(new KugelixLogo(140, theme, this), 0, Qt::AlignHCenter);
  outer->addSpacing(28);
  auto* spinner = new ProgressCircle(26, 3, std::nullopt, this);
  outer->addWidget(spinner, 0, Qt::AlignHCenter);
  outer->addSpacing(20);
  auto* text = label(l10n()(texts::shell::syncingText), theme.text.bodyMedium, this);
  text->setObjectName(QStringLiteral("syncingText"));
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  text->setMaximumWidth(480);
  // Centred between stretches rather than by the layout's alignment, so that
  // it takes the width it may and the height its words need at it: the
  // longer text after giving up is whole, not cut at the first one's size.
  text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* textRow = new QHBoxLayout;
  textRow->setContentsMargins(24, 0, 24, 0);
  textRow->addStretch(0);
  textRow->addWidget(text, 1);
  textRow->addStretch(0);
  outer->addLayout(textRow);
  outer->addSpacing(24);
  auto* signOut = kit::makeButton(kit::ButtonKind::text, l10n()(texts::shell::signOut),
                                  {.parent = this, .look = kit::ButtonLook::toolkit, .pointer = false});
  signOut->setObjectName(QStringLiteral("signOutButton"));
  outer->addWidget(signOut, 0, Qt::AlignHCenter);
  outer->addStretch(1);

  // The callbacks below keep this plain pointer, so the GateAuth object must outlive the screen.
  GateAuth* a = &auth;
  connect(signOut, &QPushButton::clicked, this, [a] { a->logout(); });
  // Only beats of the timer count towards giving up, not the first reload or those caused by the
  // sync status. The fifteenth beat comes after about 30 s of running time. Testing for equality
  // changes the text and hides the spinner once, while reloading continues on later beats.
  connect(&timer_, &Cadence::beat, this, [this, a, text, spinner] {
    if (++reloads_ == kGiveUpReloads) {
      spinner->hide();
      text->setText(l10n()(texts::shell::noUserRowText));
    }
    a->reloadProfile();
  });
  // The status is optional; without it the timer alone keeps looking. Hiding the screen stops the
  // timer but not this connection, hence the visibility test inside.
  if (syncStatus)
    connect(syncStatus, &providers::Observable::changed, this, [this, a] {
      if (isVisible()) a->reloadProfile();
    });
  // From the event loop: a profile found at once changes the gate, which must
  // not happen while the gate is still putting this screen up.
  QTimer::singleShot(0, this, [a] { a->reloadProfile(); });
  timer_.start();
}

CloudConfigMissingScreen::CloudConfigMissingScreen(const QStringList& missingKeys, QWidget* parent) : QWidget(parent) {
  const AppThemeData& theme = currentAppTheme();
  QVBoxLayout* col = centredColumn(this);
  // The column's layout is installed on the inner box, so its parent widget is that box. Labels
  // made here get it as their parent from the start.
  QWidget* box = col->parentWidget();

  auto* head = new QHBoxLayout;
  auto* icon = new QLabel(materialIconText(kit::icons::cloudOff), box);
  icon->setFont(materialIconFont(28));
  head->addWidget(icon);
  head->addSpacing(12);
  auto* title = label(l10n()(texts::shell::configMissingTitle), theme.text.headlineSmall, box);
  title->setObjectName(QStringLiteral("configMissingTitle"));
  head->addWidget(title, 1);
  col->addLayout(head);
  col->addSpacing(16);
  col->addWidget(label(l10n()(texts::shell::configMissingText), theme.text.bodyMedium, box));
  col->addSpacing(12);
  // Each missing key gets its own line under the same object name, so finding them all means
  // searching for several children. An empty list adds nothing.
  for (const QString& key : missingKeys) {
    auto* line = new QLabel(QStringLiteral("• ") + key, box);
    line->setObjectName(QStringLiteral("missingKey"));
    line->setFont(monospace(0));
    line->setContentsMargins(0, 2, 0, 2);
    col->addWidget(line);
  }
  col->addSpacing(16);
  // The trailing backslashes make this one shell command that sets the variables for a single run.
  // The text can be selected, so it can be copied and filled in.
  auto* example = new QLabel(QStringLiteral("SUPABASE_URL=https://<projekt>.supabase.co \\\n"
                                            "SUPABASE_PUBLISHABLE_KEY=<publishable-key> \\\n"
                                            "POWERSYNC_URL=https://<instanz>.powersync.journeyapps.com \\\n"
                                            "scripts/run"),
                             box);
  example->setFont(monospace(12));
  example->setTextInteractionFlags(Qt::TextSelectableByMouse);
  col->addWidget(example);
}

BackendUnreachableScreen::BackendUnreachableScreen(std::function<void()> retry, QWidget* parent) : QWidget(parent) {
  const AppThemeData& theme = currentAppTheme();
  QVBoxLayout* col = centredColumn(this);
  QWidget* box = col->parentWidget();
  auto* icon = new QLabel(materialIconText(kit::icons::cloudOff), box);
  icon->setFont(materialIconFont(40));
  icon->setAlignment(Qt::AlignCenter);
  col->addWidget(icon);
  col->addSpacing(12);
  auto* title = label(l10n()(texts::shell::unreachableTitle), theme.text.headlineSmall, box);
  title->setAlignment(Qt::AlignCenter);
  col->addWidget(title);
  col->addSpacing(12);
  auto* text = label(l10n()(texts::shell::unreachableText), theme.text.bodyMedium, box);
  text->setAlignment(Qt::AlignCenter);
  col->addWidget(text);
  col->addSpacing(20);
  auto* again = kit::makeButton(kit::ButtonKind::outlined, l10n()(texts::shell::retry),
                                {.parent = box, .look = kit::ButtonLook::toolkit, .pointer = false});
  again->setObjectName(QStringLiteral("retryButton"));
  // The button keeps its own copy of the function, and an empty one makes the click do nothing.
  connect(again, &QPushButton::clicked, this, [retry] {
    if (retry) retry();
  });
  col->addWidget(again, 0, Qt::AlignHCenter);
}

}  // namespace kx::shell

#include "moc_gate_views.cpp"
