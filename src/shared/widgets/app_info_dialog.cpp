/*
 * Builds and shows the app's info dialog: a painted header with logo and version pill, three tiles
 * that open web pages, a footer line with a beating heart, and a button row. showAppInfoDialog
 * reads the version, puts an AppInfoDialogContent into an AppDialog, sizes it to the window and
 * opens it; the first show event then starts the entry and the light sweep. The content owns the
 * animated values glow_, shine_ and intro_. The header, heart and entry layer read them back
 * through pointers when they paint, so whoever changes a value must also ask for the repaint.
 */
#include "shared/widgets/app_info_dialog.h"

#include "shared/style/appearance_change.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "shared/style/app_style.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/effects.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/soft_shadow.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/live_text.h"

namespace kx {

// Empty text means no version is known; the content then builds no pill and copies nothing.
// Version 1.4.0 with build number 27 gives "1.4.0 (27)", and without a build number just "1.4.0".
QString appInfoVersionText(const std::optional<AppPackageInfo>& info) {
  if (!info || info->version.isEmpty()) return {};
  if (info->buildNumber.isEmpty()) return info->version;
  return info->version + QStringLiteral(" (") + info->buildNumber + QLatin1Char(')');
}

std::optional<AppPackageInfo> currentAppPackageInfo() {
  const QString v = QCoreApplication::applicationVersion();
  if (v.isEmpty()) return std::nullopt;
  // A property that was never set on the application reads as an empty string, which the version
  // text treats as no build number.
  return AppPackageInfo{v, QCoreApplication::instance()->property("buildNumber").toString()};
}

// Left edge of the light band at progress t, or nothing at either end, so both the resting value 0
// and the finished value 1 draw no sweep. The band is b = 0.28 of the width and travels from -2b
// to width + b, fully outside on both sides. At width 380, b is 106.4 and the offset runs from
// -212.8 through 136.8 at t = 0.5 towards 486.4.
std::optional<double> shineOffset(double t, double width) {
  if (t <= 0 || t >= 1) return std::nullopt;
  const double b = 0.28 * width;
  return -2 * b + t * (width + 3 * b);
}

namespace {

constexpr QRgb kAboutGold = 0xFFFFC83D;

// The partner club's emblem: a boule ball with the club's letters, cut to a circle.
void paintClubLogo(QPainter& p, const QRectF& r) {
  QPainterPath clip;
  clip.addEllipse(r);
  // The clip, font and pen set here must not leak: the header draws its gold ring right after this
  // call, outside the circle, and the clip would cut it away.
  p.save();
  p.setClipPath(clip);
  QRadialGradient g(r.center() + QPointF(-r.width() * 0.2, -r.height() * 0.25), r.width() * 0.75);
  g.setColorAt(0, QColor(0xFFE9E4F5));
  g.setColorAt(1, QColor(0xFF6D5FA0));
  p.fillRect(r, g);
  QFont f;
  f.setBold(true);
  f.setPixelSize(int(r.height() * 0.28));
  p.setFont(f);
  p.setPen(QColor(0xFF1C1730));
  p.drawText(r, Qt::AlignCenter, QStringLiteral("VMC"));
  p.restore();
}

// The light centre sits up and to the left of the middle, which makes the flat disc read as a
// ball. Brush and pen stay changed afterwards, so a caller that draws on must set its own.
void paintBouleBall(QPainter& p, const QRectF& r) {
  QRadialGradient g(r.center() + QPointF(-0.4 * r.width() / 2, -0.5 * r.height() / 2), 0.95 * r.width() / 2);
  g.setColorAt(0, QColor(255, 255, 255, int(0.12 * 255)));
  g.setColorAt(1, QColor(255, 255, 255, int(0.015 * 255)));
  p.setBrush(g);
  p.setPen(QPen(QColor(255, 255, 255, int(0.05 * 255)), 1));
  p.drawEllipse(r);
}

}  // namespace

// The dark header: gradient, decorative balls, the glowing logo ring, the
// name, the version pill and the light sweep. The ring's glow swells without
// end in a child of its own that paints what the header shows there and
// covers it fully: a frame repaints that square alone, not the dialog and
// the screen beneath it.
class AppInfoHeader : public QWidget {
 public:
  explicit AppInfoHeader(AppInfoDialogContent* owner);
  // The logo's place is the base for the rest of the header: the glow area and the tap target are
  // computed from it, while the layout's top margin repeats 26 and 78 as plain numbers. Moving or
  // resizing the logo means changing that margin too.
  QRectF logoRect() const { return {(width() - 78) / 2.0, 26, 78, 78}; }
  // Where the glow reaches at its full swell, in the header's coordinates.
  QRect glowArea() const {
    const QRectF logo = logoRect();
    // The halo's largest radius plus one pixel for its soft edge: 39 for the logo, 3 for the dark
    // rim, 3 spread and 32 blur at glow 1, plus 1, makes 78. The last three terms must follow the
    // blur and spread formulas in paintLayer, or the halo is cut off at the square's edge. The
    // square would start at y = 65 - 78 = -13, so it is cut to the header.
    const double reach = logo.width() / 2 + 3 + 3 + 32 + 1;
    return QRectF(logo.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).toAlignedRect() & rect();
  }
  QWidget* ring() const { return ring_; }
  // While no sweep passes, the glow's square shows one of a few levels of
  // the swell, each drawn once: the key of the level shown now.
  std::optional<QString> stillGlowKey() const {
    // During the sweep the square looks different in each frame, so a stored picture would be of
    // no use and the caller paints directly.
    if (shineOffset(owner_->shine_, width())) return std::nullopt;
    // The key has to name whatever changes the picture: header size, the square's position, corner
    // radius and glow. The header's colours are constants and need no place here. A new input to
    // paintLayer, such as a theme colour, must be added, or stale pictures are shown.
    return QStringLiteral("about-glow|%1x%2|%3,%4|%5|%6")
        .arg(width())
        .arg(height())
        .arg(ring_->x())
        .arg(ring_->y())
        .arg(owner_->theme_.dialogRadius)
        .arg(owner_->glow_);
  }

  // Everything the header paints, in its own coordinates.
  void paintLayer(QPainter& p, const QRegion& region) {
    const QRectF r(rect());
    // The gradient and the balls stay: drawn once.
    const QPixmap& ground = ground_.get(size(), devicePixelRatioF(), 0, [&](QPainter& q) {
      // The path runs a pixel past the bottom, so only the top corners are rounded and the lower
      // edge meets the body straight.
      QPainterPath shape;  // rounded top corners as the dialog's
      const double rad = owner_->theme_.dialogRadius;
      shape.moveTo(0, r.bottom() + 1);
      shape.lineTo(0, rad);
      shape.arcTo(QRectF(0, 0, 2 * rad, 2 * rad), 180, -90);
      shape.lineTo(r.width() - rad, 0);
      shape.arcTo(QRectF(r.width() - 2 * rad, 0, 2 * rad, 2 * rad), 90, -90);
      shape.lineTo(r.width(), r.bottom() + 1);
      shape.closeSubpath();
      q.setClipPath(shape);
      QLinearGradient bg(r.topLeft(), r.bottomRight());
      bg.setColorAt(0, QColor(0xFF4A3B73));
      bg.setColorAt(0.5, QColor(0xFF2A2142));
      bg.setColorAt(1, QColor(0xFF1C1730));
      q.fillRect(r, bg);
      // Both balls stick out of the header and are cut by its edges. At width 380 the large one
      // spans x = 298 to 402, 22 pixels past the right edge, and reaches 26 pixels below the
      // bottom.
      paintBouleBall(q, QRectF(r.width() + 22 - 104, r.height() + 26 - 104, 104, 104));
      paintBouleBall(q, QRectF(r.width() - 58 - 62, r.height() + 40 - 62, 62, 62));
    });
    // The region limits this copy alone. The halo, logo and sweep below are drawn whole each time
    // and rely on the painter's own clip to drop what lies outside.
    copyEachRect(p, region, QPointF(0, 0), ground);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring's glow: a soft halo whose strength follows the glow value.
    const double glow = owner_->glow_;
    const QRectF logo = logoRect();
    // At glow 0 the halo ends 57 pixels from the centre (39 + 3 + 1 + 14), at glow 1 at 77 (39 + 3
    // + 3 + 32).
    const double blur = 14 + 18 * glow, spread = 1 + 2 * glow;
    QRadialGradient halo(logo.center(), logo.width() / 2 + 3 + spread + blur);
    // The gradient position where the dark rim ends, 42 / 57 = 0.74 at rest and 42 / 77 = 0.55 at
    // full swell. Gold keeps its full strength up to there and fades out beyond, so the fade
    // begins right at the ring at any swell.
    const double inner = (logo.width() / 2 + 3) / (logo.width() / 2 + 3 + spread + blur);
    QColor gold(kAboutGold);
    gold.setAlphaF(0.25 + 0.45 * glow);
    halo.setColorAt(0, gold);
    halo.setColorAt(inner, gold);
    gold.setAlphaF(0);
    halo.setColorAt(1, gold);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(logo.center(), logo.width() / 2 + 3 + spread + blur, logo.width() / 2 + 3 + spread + blur);
    // The dark disc, 42 pixels in radius, hides the middle of the halo and has to come before the
    // logo. The gold ring is centred at 40.8 with a width of 2.4, so it covers 39.6 to 42: it ends
    // flush with the disc and leaves a thin dark gap around the logo.
    p.setBrush(QColor(0xFF1C1730));
    p.drawEllipse(logo.adjusted(-3, -3, 3, 3));
    paintClubLogo(p, logo);
    p.setPen(QPen(QColor(kAboutGold), 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(logo.adjusted(-1.8, -1.8, 1.8, 1.8));
    // The sweep over everything.
    if (const auto off = shineOffset(owner_->shine_, r.width())) {
      const double b = 0.28 * r.width();
      p.save();
      // Moving before shearing keeps the offset in plain header pixels. The shear then shifts each
      // row left by 0.3 of its y, so at y = 200 the band lies 60 pixels further left than at the
      // top and slants like a slash.
      p.translate(*off, 0);
      p.shear(-0.3, 0);
      QLinearGradient sweep(0, 0, b, 0);
      sweep.setColorAt(0, QColor(255, 255, 255, 0));
      sweep.setColorAt(0.5, QColor(255, 255, 255, 0x33));
      sweep.setColorAt(1, QColor(255, 255, 255, 0));
      p.fillRect(QRectF(0, -r.height(), b, 3 * r.height()), sweep);
      p.restore();
    }
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    paintLayer(p, e->region());
  }
  // The logo is centred, so a new width moves the glow's square too.
  void resizeEvent(QResizeEvent*) override { ring_->setGeometry(glowArea()); }

 private:
  AppInfoDialogContent* owner_;
  QWidget* ring_;
  CachedPicture ground_;
};

namespace {
// The square of the header the glow swells in: it paints the header's layer
// there, so it is opaque, and lies under the header's other children.
class GlowSquare : public QWidget {
 public:
  explicit GlowSquare(AppInfoHeader* header) : QWidget(header), header_(header) {
    // Promises Qt that each paint fills the whole square, which lets Qt leave out the header
    // behind it. This holds because paintLayer starts with the header's ground; a paint path that
    // skips it would leave old pixels standing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    if (const auto key = header_->stillGlowKey()) {
      const QPixmap level = sharedFrame(*key, size(), devicePixelRatioF(), [this](QPainter& q) {
        // The header's layer is painted in header coordinates, so the origin is shifted back by
        // the square's position to make the picture line up with its surroundings.
        q.translate(-pos());
        // The whole square, not the event's region: the picture is stored and used again for later
        // paints, and a partial one would leave holes there.
        header_->paintLayer(q, QRegion(geometry()));
      });
      copyEachRect(p, e->region(), QPointF(0, 0), level);
      return;
    }
    p.translate(-pos());
    // The event's region is in the square's coordinates, while paintLayer expects the header's.
    header_->paintLayer(p, e->region().translated(pos()));
  }

 private:
  AppInfoHeader* header_;
};
}  // namespace

// Defined down here because creating a GlowSquare needs its full definition. The owner is kept
// apart from the widget parent, since the header is moved to another parent later and still reads
// the owner's glow, sweep and theme.
AppInfoHeader::AppInfoHeader(AppInfoDialogContent* owner) : QWidget(owner), owner_(owner), ring_(new GlowSquare(this)) {
  ring_->lower();
}

namespace {

// The translucent white pill (radius 20) with the version and a copy icon.
class VersionPill : public QAbstractButton {
 public:
  VersionPill(QString text, QFont font, QWidget* parent) : QAbstractButton(parent), font_(std::move(font)) {
    setText(std::move(text));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  // Padding 12, text, gap 6, icon 14, padding 12: a text 80 pixels wide gives 124 by 28.
  // paintEvent places text and icon with the same numbers, so change both together.
  QSize sizeHint() const override { return {QFontMetrics(font_).horizontalAdvance(text()) + 12 + 6 + 14 + 12, 28}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, isDown() ? 56 : 38));
    // The radius is held to half the height, so at the hinted height of 28 it is 14 and the ends
    // are full half circles.
    p.drawRoundedRect(QRectF(rect()), std::min(20.0, height() / 2.0), std::min(20.0, height() / 2.0));
    p.setPen(Qt::white);
    p.setFont(font_);
    const int tw = QFontMetrics(font_).horizontalAdvance(text());
    p.drawText(QRect(12, 0, tw, height()), Qt::AlignVCenter, text());
    p.setFont(materialIconFont(14));
    p.drawText(QRect(12 + tw + 6, 0, 14, height()), Qt::AlignCenter, materialIconText(kit::icons::copy));
  }

 private:
  QFont font_;
};

// One of the three information tiles.
class InfoTile : public QWidget {
 public:
  InfoTile(char32_t icon, ThemeColor accent, const QString& caption, const QString& value, std::function<void()> onTap,
           const AppThemeData& theme, QWidget* parent)
      : QWidget(parent), accent_(accent), theme_(theme), onTap_(std::move(onTap)) {
    followTheme(this, theme_);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(0);
    auto* badge = new QLabel(this);
    badge->setFixedSize(38, 38);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFont(materialIconFont(20));
    badge->setText(materialIconText(icon));
    // The colour is worked out from the theme handed to the function rather than fixed once, so
    // the badge can be restyled for another theme.
    kit::bindStyleSheet(
        badge,
        [accent](const AppThemeData& t) {
          return QStringLiteral("background: %1; color: white; border-radius: 10px;").arg(accent.of(t).name());
        },
        theme);
    row->addWidget(badge);
    row->addSpacing(12);
    auto* col = new QVBoxLayout;
    col->setSpacing(1);
    col->addWidget(styledLabel(caption, theme.text.labelSmall, theme, &ColorScheme::outline, this));
    auto* v = new ElidedLabel(value, this);
    QFont vf = theme.text.bodyMedium.withWeight(600).toFont(theme.fontFamily);
    vf.setUnderline(true);
    v->setFont(vf);
    setLabelColor(v, accent, theme);
    // Kept apart from the label, so value() gives the full string however much of it the label has
    // room to draw.
    value_ = value;
    col->addWidget(v);
    row->addLayout(col, 1);
    row->addSpacing(8);
    row->addWidget(iconLabel(kit::icons::openInNew, 16, accent, theme, this));
  }
  const QString& value() const { return value_; }
  // The common end of a mouse tap and of openTile, so both give the same haptic click and run the
  // same action. An empty action is allowed and does nothing more.
  void tap() {
    Haptics::selectionClick();
    if (onTap_) onTap_();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pressed: drawn at 0.97 around the centre.
    if (pressed_) {
      // Moving the centre to the origin, scaling and moving back shrinks towards the middle
      // instead of the top left corner. This affects the fill and border drawn here; badge, labels
      // and icon are child widgets that paint themselves.
      p.translate(width() / 2.0, height() / 2.0);
      p.scale(0.97, 0.97);
      p.translate(-width() / 2.0, -height() / 2.0);
    }
    p.setPen(QPen(accent_.withOpacity(0.25).of(theme_), 1));
    p.setBrush(accent_.withOpacity(0.08).of(theme_));
    // Half a pixel inwards puts the one-pixel border on pixel centres, so it stays crisp and
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
  void mousePressEvent(QMouseEvent*) override { setPressed(true); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    setPressed(false);
    // After a press Qt sends the release here even when the pointer has left the tile, so dragging
    // off before letting go cancels the tap.
    if (rect().contains(e->position().toPoint())) tap();
  }

 private:
  void setPressed(bool on) {
    if (on == pressed_) return;
    pressed_ = on;
    update();
  }
  ThemeColor accent_;
  AppThemeData theme_;
  std::function<void()> onTap_;
  QString value_;
  bool pressed_ = false;
};

// "Mit ♥ in …": the heart beats with the glow.
class MadeWithLove : public QWidget {
 public:
  // Takes the address of the glow value, not a copy: the heart reads the current swell at each
  // paint. The value must live as long as this widget paints, and a change shows once updateHeart
  // is called.
  MadeWithLove(QString lead, QString trail, const double* glow, const AppThemeData& theme, QWidget* parent)
      : QWidget(parent),
        lead_(std::move(lead)),
        trail_(std::move(trail)),
        glow_(glow),
        font_(theme.text.bodySmall.toFont(theme.fontFamily)),
        color_(theme.scheme.outline),
        ground_(theme.scheme.surfaceContainerHigh.isValid() ? theme.scheme.surfaceContainerHigh : theme.scheme.surface),
        heart_(new Heart(this)) {}
  QSize sizeHint() const override {
    const QFontMetrics fm(font_);
    // Text, gap 5, a 16-pixel slot for the heart, gap 5, text. paintEvent and resizeEvent count
    // with the same numbers to leave the slot free and to centre the heart in it.
    return {fm.horizontalAdvance(lead_) + 5 + 16 + 5 + fm.horizontalAdvance(trail_), std::max(fm.height(), 16)};
  }
  // Repaints the beating heart alone, at its largest.
  void updateHeart() { heart_->update(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font_);
    p.setFont(font_);
    p.setPen(color_);
    p.drawText(QRect(0, 0, fm.horizontalAdvance(lead_), height()), Qt::AlignVCenter, lead_);
    const int x = fm.horizontalAdvance(lead_) + 5 + 16 + 5;
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter, trail_);
  }
  void resizeEvent(QResizeEvent*) override {
    const int x = QFontMetrics(font_).horizontalAdvance(lead_) + 5 + 8;
    // The square is 20 wide although the slot is 16, because the heart's box grows to 16 * 1.18 =
    // 18.88 at full glow. The extra 2 pixels on each side lie in the 5-pixel gaps and cover no
    // text.
    heart_->setGeometry(x - 10, height() / 2 - 10, 20, 20);
  }

 private:
  // The heart beats in a square of its own that paints the dialog's surface
  // beneath it, so it is opaque: a beat repaints that square alone, not the
  // dimmed screen under the dialog.
  class Heart : public QWidget {
   public:
    explicit Heart(MadeWithLove* owner) : QWidget(owner), owner_(owner) {
      setAttribute(Qt::WA_OpaquePaintEvent);
      setAttribute(Qt::WA_TransparentForMouseEvents);
    }

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      // The widget is marked opaque, so it must fill itself first; otherwise the larger heart of
      // an earlier beat would remain around a smaller one.
      p.fillRect(rect(), owner_->ground_);
      p.setRenderHint(QPainter::Antialiasing);
      const double s = 1 + 0.18 * *owner_->glow_;
      p.translate(width() / 2.0, height() / 2.0);
      p.scale(s, s);
      p.setFont(materialIconFont(13));
      p.setPen(QColor(0xFFE5484D));
      p.drawText(QRectF(-8, -8, 16, 16), Qt::AlignCenter, materialIconText(kit::icons::favorite));
    }

   private:
    MadeWithLove* owner_;
  };

  QString lead_, trail_;
  const double* glow_;
  QFont font_;
  QColor color_, ground_;
  Heart* heart_;
};

void showAboutQt(QWidget* from, const AppThemeData& theme, const AppLocalizations& l10n) {
  showAppDialogAsync<int>(from,
                          [&](AppDialog& d) -> QWidget* {
                            d.setObjectName(QStringLiteral("AboutQtDialog"));
                            auto* box = new QWidget;
                            box->setMaximumWidth(440);
                            auto* col = new QVBoxLayout(box);
                            // qVersion() reports the Qt library loaded at run time, which can
                            // differ from the one the program was built with.
                            col->addWidget(styledLabel(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
                                                       theme.text.headlineSmall, theme, &ColorScheme::onSurface, box));
                            auto* text =
                                styledLabel(QStringLiteral("GNU LGPL v3 · The Qt Company Ltd. · https://www.qt.io"),
                                            theme.text.bodyMedium, theme, &ColorScheme::onSurface, box);
                            text->setWordWrap(true);
                            text->setTextInteractionFlags(Qt::TextSelectableByMouse);
                            col->addWidget(text);
                            d.addButton(l10n(texts::widgets::close), AppDialog::Button::plain)
                                ->setObjectName(QStringLiteral("closeAboutQt"));
                            return box;
                          },
                          {});
}

void defaultLicenses(QWidget* parent, const QString& version, const AppThemeData& theme, const AppLocalizations& l10n) {
  showAppDialogAsync<int>(
      parent,
      [&](AppDialog& d) -> QWidget* {
        auto* box = new QWidget;
        box->setMaximumWidth(440);
        auto* col = new QVBoxLayout(box);
        col->addWidget(styledLabel(l10n(texts::widgets::licensesTitle), theme.text.headlineSmall, theme,
                                   &ColorScheme::onSurface, box));
        col->addWidget(styledLabel(
            l10n(texts::shared::productName) + (version.isEmpty() ? QString() : QStringLiteral(" ") + version),
            theme.text.titleSmall, theme, onSurfaceVariantOf, box));
        auto* list = styledLabel(QString(), theme.text.bodyMedium, theme, &ColorScheme::onSurface, box);
        // The format is set explicitly because the label starts empty and its text is markup.
        list->setTextFormat(Qt::RichText);
        list->setWordWrap(true);
        list->setText(
            QStringLiteral(
                "<b>Qt %1</b> — GNU LGPL v3<br><b>SQLite</b> — Public Domain<br><b>nlohmann/json</b> — MIT<br>"
                "<b>QuaZip</b> — GNU LGPL v2.1<br><b>zlib</b> — zlib License<br><b>QtKeychain</b> — BSD 3-Clause<br>"
                "<b>libpq</b> — PostgreSQL License<br><b>Material Icons</b> — Apache 2.0")
                .arg(QString::fromLatin1(qVersion())));
        col->addWidget(list);
        // Qt's own box would be a native window: the same facts as a layer of ours.
        d.addButton(QStringLiteral("Qt"), AppDialog::Button::plain, [box, theme, l = &l10n] {
           showAboutQt(box, theme, *l);
         })->setObjectName(QStringLiteral("aboutQtButton"));
        d.addButton(l10n(texts::widgets::close), AppDialog::Button::plain);
        return box;
      },
      {});
}

}  // namespace

AppInfoDialogContent::AppInfoDialogContent(QString version, AppInfoSettings settings, const AppThemeData& theme,
                                           const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent), version_(std::move(version)), settings_(std::move(settings)), theme_(theme), l10n_(l10n) {
  followTheme(this, theme_);
  using namespace texts::widgets;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // Header and body scroll together, while the divider and the button row are added to the outer
  // layout. In a low window the buttons thus stay in reach.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto* column = new QWidget;
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  header_ = new AppInfoHeader(this);
  // The header is created with the content as its owner, which is also its first parent, and is
  // then moved into the scrolled column. Its owner pointer keeps pointing to the content.
  header_->setParent(column);
  auto* h = new QVBoxLayout(header_);
  // The top margin steps over the painted logo, which no layout knows of: 26 above it, 78 for its
  // height and 14 of space put the name at y = 118.
  h->setContentsMargins(16, 26 + 78 + 14, 16, 22);
  h->setSpacing(0);
  auto* name = styledLabel(l10n(texts::shared::productName), theme.text.headlineSmall.withWeight(700), theme,
                           ThemeColor::fixed(Qt::white), header_);
  QFont nf = name->font();
  nf.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
  name->setFont(nf);
  name->setAlignment(Qt::AlignCenter);
  h->addWidget(name);
  if (!version_.isEmpty()) {
    h->addSpacing(8);
    auto* pill =
        new VersionPill(l10n(versionPrefix) + version_, theme.text.labelMedium.toFont(theme.fontFamily), header_);
    connect(pill, &QAbstractButton::clicked, this, &AppInfoDialogContent::copyVersion);
    pill_ = pill;
    h->addWidget(pill, 0, Qt::AlignHCenter);
  }
  // The logo's tap target over the painted logo.
  auto* logo = new QPushButton(header_);
  logo->setFlat(true);
  logo->setCursor(Qt::PointingHandCursor);
  logo->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
  // Three pixels larger than the logo on each side, so the ring takes taps as well. The button is
  // in no layout; resizeEvent puts it in place.
  logo->setFixedSize(84, 84);
  connect(logo, &QPushButton::clicked, this, &AppInfoDialogContent::celebrate);
  logo_ = logo;
  col->addWidget(header_);

  auto* body = new QWidget(column);
  auto* b = new QVBoxLayout(body);
  b->setContentsMargins(20, 18, 20, 4);
  b->setSpacing(0);
  auto* desc = styledLabel(l10n(appDescription), theme.text.bodyMedium, theme, &ColorScheme::onSurface, body);
  desc->setWordWrap(true);
  desc->setAlignment(Qt::AlignCenter);
  b->addWidget(desc);
  b->addSpacing(16);
  const ThemeColor tertiary = ThemeColor(roles::tertiary);
  // Makes one click handler per tile. The address is copied into it, while the settings are looked
  // up at the click: a given openUrl handler takes precedence, otherwise the system's default
  // handler opens the page.
  const auto open = [this](const QUrl& url) {
    return [this, url] {
      if (settings_.openUrl) settings_.openUrl(url);
      else QDesktopServices::openUrl(url);
    };
  };
  const struct {
    char32_t icon;
    ThemeColor accent;
    QString caption, value;
    QUrl url;
  } tiles[] = {{kit::icons::code, &ColorScheme::primary, l10n(developer),
                settings_.developerName + QStringLiteral(" · Orvanta Software"), settings_.makerSite},
               {kit::icons::handshake, tertiary, l10n(cooperationPartner), QStringLiteral("Velmora (VMC)"),
                settings_.partnerSite},
               {kit::icons::globe, &ColorScheme::primary, l10n(website), settings_.productSite.toString(),
                settings_.productSite}};
  for (int i = 0; i < 3; ++i) {
    if (i) b->addSpacing(10);
    auto* tile =
        new InfoTile(tiles[i].icon, tiles[i].accent, tiles[i].caption, tiles[i].value, open(tiles[i].url), theme, body);
    // The order of this list is the index that openTile and tileValues work with.
    tiles_.push_back(tile);
    b->addWidget(tile);
  }
  b->addSpacing(14);
  auto* foot = new QHBoxLayout;
  foot->addWidget(styledLabel(settings_.footerCaption, theme.text.bodySmall, theme, &ColorScheme::outline, body));
  foot->addStretch(1);
  foot->addSpacing(12);
  auto* love = new MadeWithLove(l10n(madeWith), l10n(inTownPrefix) + settings_.partnerTown, &glow_, theme, body);
  heart_ = love;
  foot->addWidget(love);
  b->addLayout(foot);
  b->addSpacing(4);
  col->addWidget(body);
  scroll->setWidget(column);
  outer->addWidget(scroll, 1);

  auto* divider = new QWidget(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(theme.scheme.outlineVariant.name()));
  outer->addWidget(divider);
  // Empty until addButtonsTo moves the dialog's button row into it.
  footer_ = new QVBoxLayout;
  footer_->setContentsMargins(12, 8, 12, 8);
  outer->addLayout(footer_);

  // The ring's glow swells over 1.9 s and fades back, without end: a loop
  // at the rate a slow swell needs, repainting the glow's square and the
  // heart only.
  // The swell steps through a few levels; a frame that stays on its level
  // repaints nothing.
  glowLoop_ = new LoopMotion(static_cast<AppInfoHeader*>(header_)->ring(), 12);
  auto* ring = static_cast<AppInfoHeader*>(header_)->ring();
  // Says whether the last frame changed the level. The frame handler writes it and the area
  // handler reads it; being shared, it is the same flag in both, even if the handlers are copied.
  auto stepped = std::make_shared<bool>(true);
  glowLoop_->setOnFrame([this, stepped] {
    // Sixteen steps each way, about eight repaints a second: a slow swell
    // looks as smooth, and a still dialog costs little.
    constexpr double kLevels = 16;
    // A swing of 0.40 becomes 6.4, rounds to 6 and gives 0.375, which holds until the swing
    // reaches 6.5 / 16. Multiples of 1/16 are exact in binary, so the plain comparison with glow_
    // below is reliable. The rounding also keeps the stored glow pictures to 17 levels per header
    // size.
    const double level = std::round(glowLoop_->swing(2 * 1900) * kLevels) / kLevels;
    *stepped = level != glow_;
    if (!*stepped) return;
    glow_ = level;
    // The loop's area covers the ring alone, so the heart has to be told separately.
    static_cast<MadeWithLove*>(heart_)->updateHeart();
  });
  glowLoop_->setArea([ring, stepped] { return *stepped ? QRegion(ring->rect()) : QRegion(); });
  shineAnim_.setStartValue(0.0);
  shineAnim_.setEndValue(1.0);
  shineAnim_.setDuration(1400);
  connect(&shineAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    shine_ = v.toDouble();
    // The band crosses the whole header, so all of it is repainted, the glow's square included.
    // The last value, 1, draws the header once more without a band, and the square goes back to
    // its stored pictures.
    header_->update();
  });
  introAnim_.setStartValue(0.0);
  introAnim_.setEndValue(1.0);
  introAnim_.setDuration(260);
  connect(&introAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    intro_ = v.toDouble();
    update();
  });
}

// The casts here and in openTile hold because the constructor puts nothing but InfoTile objects
// into the list.
QStringList AppInfoDialogContent::tileValues() const {
  QStringList out;
  for (QWidget* t : tiles_) out << static_cast<InfoTile*>(t)->value();
  return out;
}

// Index 0 is the developer, 1 the partner and 2 the product site; other values are not valid.
void AppInfoDialogContent::openTile(int index) { static_cast<InfoTile*>(tiles_.at(static_cast<size_t>(index)))->tap(); }

namespace {

// Paints the dialog's surface, grabbed once, faded and scaled around its
// centre while the entry runs; the live surface stays undrawn meanwhile.
class IntroLayer : public QWidget {
 public:
  IntroLayer(QWidget* dialog, QPixmap pix, QRectF target, const double* t)
      : QWidget(dialog), pix_(std::move(pix)), target_(target), t_(t) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(dialog->rect());
    raise();
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The curves are the same for each entry, so they are built once at the first paint.
    static const QEasingCurve fade = cubicBezierCurve(0.0, 0.0, 0.58, 1.0);        // ease-out
    static const QEasingCurve back = cubicBezierCurve(0.175, 0.885, 0.32, 1.275);  // ease-out-back
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(std::clamp(fade.valueForProgress(*t_), 0.0, 1.0));
    // Grows from 0.92 to 1. The back curve rises above 1 before it settles, so the scale briefly
    // passes full size: a curve value of 1.1 gives 1.008. The layer fills the whole dialog, which
    // leaves room for that. Opacity is clamped because it has to stay within 0 and 1.
    const double s = 0.92 + 0.08 * back.valueForProgress(*t_);
    p.translate(target_.center());
    p.scale(s, s);
    p.translate(-target_.center());
    p.drawPixmap(target_.topLeft(), pix_);
  }

 private:
  QPixmap pix_;
  QRectF target_;
  const double* t_;
};

}  // namespace

void AppInfoDialogContent::startEffects() {
  // Show events can come again, for instance after hiding; the entry plays just the first time.
  if (started_) return;
  started_ = true;
  if (MotionPreference::reducedMotion()) {
    // With reduced motion the values go straight to a resting picture: the ring at half glow, the
    // sweep finished and the entry complete. No animation is started and the live surface is never
    // hidden.
    glow_ = 0.5;
    shine_ = 1;
    intro_ = 1;
    update();
    return;
  }
  // Runs alongside the entry, which shows a still picture for its 260 ms. By then the sweep is at
  // about 0.19 of its 1400 ms, and at width 380 the band's front has come roughly 23 pixels into
  // the header, so little of it is missed.
  shineAnim_.start();
  // Without a dialog around the content, or with a surface that has no size yet, there is nothing
  // to grab; the content then simply appears.
  if (auto* dialog = AppDialog::of(this); dialog && dialog->surface() && !dialog->surface()->size().isEmpty()) {
    QWidget* surface = dialog->surface();
    // Layouts are normally settled later, by a posted event. Forcing them now, the surface before
    // the content inside it, gives the picture the final positions.
    if (surface->layout()) surface->layout()->activate();
    if (layout()) layout()->activate();
    // Sized in device pixels and then marked with the ratio: a 380 by 500 surface at ratio 2
    // becomes 760 by 1000 pixels but is still painted in 380 by 500 units, and stays sharp.
    QPixmap pix(surface->size() * devicePixelRatioF());
    pix.setDevicePixelRatio(devicePixelRatioF());
    pix.fill(Qt::transparent);
    {
      QPainter p(&pix);
      p.setRenderHint(QPainter::Antialiasing);
      QPainterPath clip;
      clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(surface->size())), theme_.dialogRadius, theme_.dialogRadius);
      p.setClipPath(clip);
      // render() below draws the content alone, so the dialog's rounded surface has to be painted
      // under it first. The colour choice matches the one behind the beating heart.
      p.fillRect(QRectF(QPointF(0, 0), QSizeF(surface->size())), theme_.scheme.surfaceContainerHigh.isValid()
                                                                     ? theme_.scheme.surfaceContainerHigh
                                                                     : theme_.scheme.surface);
      render(&p, mapTo(surface, QPoint(0, 0)));
    }
    // Hiding has to wait until the picture is taken, or the content would be grabbed through an
    // effect of opacity 0. The effect, unlike hide(), keeps the content laid out and shown, so no
    // second show event arises.
    dialog->setSurfaceHidden(true);
    auto* hide = new QGraphicsOpacityEffect(this);
    hide->setOpacity(0);
    setGraphicsEffect(hide);
    auto* layer = new IntroLayer(dialog, pix, QRectF(surface->geometry()), &intro_);
    connect(&introAnim_, &QVariantAnimation::valueChanged, layer, [layer] { layer->update(); });
    // The layer is the connection's context: if it is destroyed before the entry ends, the handler
    // is dropped and touches neither the dialog nor the layer.
    connect(&introAnim_, &QVariantAnimation::finished, layer, [this, dialog, layer] {
      // Removing the effect also deletes it, and the live content is drawn again in place of the
      // picture.
      setGraphicsEffect(nullptr);
      dialog->setSurfaceHidden(false);
      // Deleted later rather than here, as the layer is still the receiver of the signal being
      // handled.
      layer->deleteLater();
    });
  }
  // Started last, so that the layer and the finish handler are connected before the first value
  // arrives.
  introAnim_.start();
}

void AppInfoDialogContent::showEvent(QShowEvent*) { startEffects(); }

void AppInfoDialogContent::resizeEvent(QResizeEvent*) {
  const QRectF l = static_cast<AppInfoHeader*>(header_)->logoRect();
  // 42 is half of the button's 84 pixels. In a header 380 wide the logo's centre is (190, 65),
  // which puts the button at (148, 23).
  logo_->move(int(l.center().x() - 42), int(l.center().y() - 42));
  if (confetti_) confetti_->setGeometry(rect());
}

void AppInfoDialogContent::celebrate() {
  Haptics::lightImpact();
  ++celebrations_;
  // A new burst per celebration: a fresh overlay replaces the last one.
  delete confetti_;
  auto* burst = new ConfettiOverlay(nullptr, 70, 2600, std::nullopt, this);
  // The burst lies on top of the whole content, so it must let clicks through to the pill, the
  // tiles and the logo, which can be tapped again while it runs.
  burst->setAttribute(Qt::WA_TransparentForMouseEvents);
  burst->setGeometry(rect());
  burst->show();
  burst->raise();
  confetti_ = burst;
}

void AppInfoDialogContent::copyVersion() {
  // This can be called without the pill, so the clipboard is left alone when there is no version.
  // What is copied is the bare version text, without the prefix the pill shows.
  if (version_.isEmpty()) return;
  QGuiApplication::clipboard()->setText(version_);
  Haptics::selectionClick();
  KugelixSnackBar::show(this, l10n_(texts::widgets::versionCopied), 2000);
}

void AppInfoDialogContent::showLicenses() {
  // A handler in the settings replaces the built-in list of licences completely.
  if (settings_.showLicenses) settings_.showLicenses(this, version_);
  else defaultLicenses(this, version_, theme_, l10n_);
}

void AppInfoDialogContent::addButtonsTo(AppDialog& dialog) {
  dialog.addButton(l10n_(texts::widgets::licenses), AppDialog::Button::plain, [this] { showLicenses(); })
      ->setObjectName(QStringLiteral("licensesButton"));
  auto* close = dialog.addButton(l10n_(texts::widgets::close), AppDialog::Button::plain);
  close->setObjectName(QStringLiteral("closeButton"));
  dialog.setPrimaryButton(close);
  // Takes the row out of its usual place and into the footer under the divider, so that it lines
  // up with the content.
  dialog.placeButtonRow(footer_);
}

void showAppInfoDialog(QWidget* parent, const AppThemeData& theme, const AppLocalizations& l10n,
                       AppInfoSettings settings) {
  const QString version = appInfoVersionText(currentAppPackageInfo());
  if (!parent) return;
  // Opens without waiting (no nested event loop), like every other dialog.
  auto* dialog = new AppDialog(parent);
  dialog->setObjectName(QStringLiteral("AppInfoDialog"));
  auto* content = new AppInfoDialogContent(version, std::move(settings), theme, l10n);
  const int w = parent->window()->width();
  // Below 600 pixels the content takes 95 percent of the window and the margins 2.5 percent each:
  // at 400 that is 380 and 10. Rounding down keeps the sum within the window, as at 390 with 9 +
  // 370 + 9 = 388. From 600 up the width is fixed at 380.
  if (w < 600) {
    dialog->layout()->setContentsMargins(int(w * 0.025), 24, int(w * 0.025), 24);
    content->setFixedWidth(int(w * 0.95));
  } else {
    dialog->layout()->setContentsMargins(40, 24, 40, 24);
    content->setFixedWidth(380);
  }
  dialog->setContent(content, 0);
  content->addButtonsTo(*dialog);
  // Opening comes last because the show event starts the entry, which takes its picture of the
  // finished surface with content, width and buttons in place.
  dialog->openOver(parent);
}

}  // namespace kx

#include "moc_app_info_dialog.cpp"
