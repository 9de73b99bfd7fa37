/*
 * Shows the newest of the passed messages in a popup that closes through its confirm button, a
 * tapped entry or the inbox button. The constructor lays out header, scrolling list and buttons;
 * fillEntries then builds the entries and rebuilds them whenever the tournament stream changes,
 * since event texts can carry tournament names. messages_ keeps everything passed in, and
 * firstListed_ is where the shown tail begins, so entry i stands for messages_[firstListed_ + i].
 * confirm and tap mark messages as read first and close only when that succeeded, while openInbox
 * marks nothing. closing_ keeps a second action from running once the popup is on its way out.
 */
#include "features/messages/messages_popup_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRadialGradient>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/tournament_providers.h"
#include "shared/navigation/screen_host.h"
#include "shared/messages/message_looks.h"
#include "shared/messages/messages_common.h"
#include "features/messages/messages_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/messages_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/live_text.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::messages {
namespace tx = texts::messages;

namespace {
// The tradition drawing's fixed colours.
const QColor kLightBoule(0xB0, 0xBE, 0xC5);
const QColor kDarkBoule(0x90, 0xA4, 0xAE);
const QColor kJackYellow(0xFF, 0xCA, 0x28);
const QColor kLipTop(0xE5, 0x39, 0x35);
const QColor kLipBottom(0xAD, 0x14, 0x57);
const QColor kHeartTop(0xE5, 0x73, 0x73);
const QColor kHeartBottom(0xC2, 0x18, 0x5B);

// A shaded ball: light at the upper left, `color` through to a darker rim, a white highlight.
void drawBall(QPainter& p, QPointF c, double r, const QColor& color, const QColor& light) {
  // The gradient's centre sits up and left of the ball's. The opposite rim is about 1.495 r away
  // from it, beyond the gradient's radius of 1.35 r, so the lower right edge gets the full dark
  // tone.
  QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.35), r * 1.35);
  g.setColorAt(0, light);
  g.setColorAt(0.45, color);
  g.setColorAt(1, color.darker(150));
  // Pen and brush stay changed after the call. A caller that draws an outline next has to set
  // both, or the outline would be filled with the highlight's gradient.
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  // The highlight reaches about 1.05 r from the ball's centre, slightly past the rim, but its
  // alpha has nearly run out there, so no hard edge shows.
  QRadialGradient h(c + QPointF(-r * 0.4, -r * 0.45), r * 0.45);
  h.setColorAt(0, QColor(255, 255, 255, 200));
  h.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(h);
  p.drawEllipse(c + QPointF(-r * 0.4, -r * 0.45), r * 0.45, r * 0.45);
}

void drawBoule(QPainter& p, QPointF c, double r, const QColor& metal, const QColor& surface) {
  // A soft flat shadow below.
  QRadialGradient s(c + QPointF(0, r * 0.95), r * 1.1);
  // The gradient is round with radius 1.1 r, while the ellipse painted with it is only 0.28 r high
  // to each side. The shadow therefore fades out mainly to the left and right.
  s.setColorAt(0, withOpacity(metal, 0.35));
  s.setColorAt(1, withOpacity(metal, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(s);
  p.drawEllipse(c + QPointF(0, r * 0.95), r * 1.1, r * 0.28);
  // Drawn after the shadow, whose upper part it covers, and before the grooves, which lie on the
  // metal.
  drawBall(p, c, r, metal, surface);
  // Three nested grooves.
  p.setBrush(Qt::NoBrush);
  // The pen never gets thinner than 1. In a drawing 64 high the radii 19.2 and 21.76 give 0.96,
  // raised to 1, and 1.088.
  p.setPen(QPen(QColor(0, 0, 0, 60), std::max(1.0, r * 0.05)));
  // A growing k makes the ellipse a little narrower and clearly taller: about 0.96 r by 0.09 r at
  // 0.25, and 0.87 r by 0.30 r at 0.85. All of them stay inside the ball.
  for (double k : {0.25, 0.55, 0.85}) p.drawEllipse(c, r * (1.0 - k * 0.15), r * k * 0.35);
}

// The path runs from the tip, 0.35 size below c, up the left side to the notch 0.3 size above c
// and back down the mirrored right side. `size` is thus a scale and not the exact width.
void drawHeart(QPainter& p, QPointF c, double size) {
  QPainterPath path;
  path.moveTo(c.x(), c.y() + size * 0.35);
  path.cubicTo(c.x() - size * 0.9, c.y() - size * 0.25, c.x() - size * 0.35, c.y() - size * 0.85, c.x(),
               c.y() - size * 0.3);
  path.cubicTo(c.x() + size * 0.35, c.y() - size * 0.85, c.x() + size * 0.9, c.y() - size * 0.25, c.x(),
               c.y() + size * 0.35);
  QLinearGradient g(c.x(), c.y() - size * 0.8, c.x(), c.y() + size * 0.4);
  g.setColorAt(0, kHeartTop);
  g.setColorAt(1, kHeartBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(path);
}

}  // namespace

QString popupSubtitle(const AppLocalizations& l, int count) {
  // The language's plural rule decides, not a test for 1. The singular text carries no number of
  // its own from here, and nothing is put between number and plural text, so a space has to come
  // from the text.
  const QString head =
      l.pluralCategory(count) == PluralCategory::one ? l(tx::popupOne) : QString::number(count) + l(tx::popupMany);
  return head + l(tx::popupSince);
}

// ---------------------------------------------------------------- drawings

BouleDrawing::BouleDrawing(const QColor& metal, const QColor& surface, const QColor& jack, QWidget* parent)
    : QWidget(parent), metal_(metal), surface_(surface), jack_(jack) {
  setObjectName(QStringLiteral("BouleDrawing"));
  setFixedSize(84, 64);
}

void BouleDrawing::setColors(const QColor& metal, const QColor& surface, const QColor& jack) {
  // Equal colours return early, so applying the same theme again causes no repaint.
  if (metal == metal_ && surface == surface_ && jack == jack_) return;
  metal_ = metal, surface_ = surface, jack_ = jack;
  update();
}

void BouleDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = width(), h = height();
  // At 84 by 64 the left ball ends at x 46.1 and the right one begins at x 38.7, so they overlap
  // by about 7. The right ball lies in front because it is drawn second.
  drawBoule(p, {w * 0.32, h * 0.62}, h * 0.30, metal_, surface_);
  drawBoule(p, {w * 0.72, h * 0.62}, h * 0.34, metal_, surface_);
  const QPointF jc(w * 0.52, h * 0.56);
  const double jr = h * 0.13;
  // Drawn last, as the jack lies over the place where the two balls meet.
  drawBall(p, jc, jr, jack_, jack_.lighter(140));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(jack_.darker(160), 1));
  p.drawEllipse(jc, jr, jr);
}

KissDrawing::KissDrawing(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("KissDrawing"));
  setFixedSize(110, 110);
}

void KissDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = width(), h = height();
  p.setPen(QPen(QColor(0, 0, 0, 26), 2));
  // The ground line. Each ball's centre plus its radius gives the same 0.86 h (0.74 + 0.12 and
  // 0.81 + 0.05), so a changed radius needs a changed centre to keep the ball standing on it.
  p.drawLine(QPointF(w * 0.06, h * 0.86), QPointF(w * 0.94, h * 0.86));
  const QColor white(Qt::white);
  drawBall(p, {w * 0.25, h * 0.74}, h * 0.12, kLightBoule, white);
  drawBall(p, {w * 0.75, h * 0.74}, h * 0.12, kDarkBoule, white);
  drawBall(p, {w * 0.5, h * 0.81}, h * 0.05, kJackYellow, white);

  // Lips at a third of the height: an upper lip dipping in its middle, a rounder lower lip.
  const double cx = w * 0.5, cy = h * 0.34, lw = w * 0.30, lh = h * 0.12;
  QPainterPath upper;
  upper.moveTo(cx - lw, cy);
  upper.cubicTo(cx - lw * 0.6, cy - lh * 1.1, cx - lw * 0.2, cy - lh * 1.0, cx, cy - lh * 0.45);
  upper.cubicTo(cx + lw * 0.2, cy - lh * 1.0, cx + lw * 0.6, cy - lh * 1.1, cx + lw, cy);
  upper.cubicTo(cx + lw * 0.5, cy + lh * 0.15, cx - lw * 0.5, cy + lh * 0.15, cx - lw, cy);
  // Shares both mouth corners with the upper lip, but its upper edge sags a little more: about
  // 0.19 lh against 0.11 lh in the middle. At a height of 110 this leaves a gap of roughly one
  // pixel as the line of the mouth.
  QPainterPath lower;
  lower.moveTo(cx - lw, cy);
  lower.cubicTo(cx - lw * 0.5, cy + lh * 0.25, cx + lw * 0.5, cy + lh * 0.25, cx + lw, cy);
  lower.cubicTo(cx + lw * 0.6, cy + lh * 1.5, cx - lw * 0.6, cy + lh * 1.5, cx - lw, cy);
  // One gradient spans both lips, so the shade runs on from the upper to the lower one.
  QLinearGradient g(cx, cy - lh, cx, cy + lh * 1.3);
  g.setColorAt(0, kLipTop);
  g.setColorAt(1, kLipBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(upper);
  p.drawPath(lower);
  // drawPath also fills open paths, so without this the shine would become a filled shape instead
  // of a stroke.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 170), 1.5, Qt::SolidLine, Qt::RoundCap));
  QPainterPath shine;
  shine.moveTo(cx - lw * 0.55, cy - lh * 0.55);
  shine.quadTo(cx - lw * 0.35, cy - lh * 0.85, cx - lw * 0.15, cy - lh * 0.6);
  p.drawPath(shine);

  drawHeart(p, {w * 0.14, h * 0.14}, w * 0.09);
  drawHeart(p, {w * 0.86, h * 0.14}, w * 0.09);
}

// ---------------------------------------------------------------- dialog

MessagesPopupDialog::MessagesPopupDialog(providers::ProviderContainer& c, std::vector<db::Message> messages,
                                         QWidget* parent)
    : AppDialog(parent), c_(c), messages_(std::move(messages)) {
  setObjectName(QStringLiteral("MessagesPopupDialog"));
  // The tail of the vector is shown, so the messages to be listed must come last. If the limit
  // were 20, 23 messages would give 3 and skip the first three. The sizes are compared before
  // subtracting because an unsigned difference would wrap around for short lists.
  firstListed_ = messages_.size() > size_t(kMaxListed) ? messages_.size() - size_t(kMaxListed) : 0;
  const auto& theme = currentAppTheme();
  const auto& l = messagesL10n();

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("PopupContent"));
  QScreen* screen = parent ? parent->screen() : nullptr;
  // A visible parent window sets the limits, otherwise its screen does; without a parent a fixed
  // size serves. The widths and heights below are derived from this.
  const QSize avail = parent && parent->window()->isVisible() ? parent->window()->size()
                      : screen                                ? screen->availableSize()
                                                              : QSize(1280, 800);
  content->setMaximumWidth(std::min(kMaxWidth, avail.width() - 32));
  content->setMaximumHeight(avail.height() - 96);
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  auto* header = new QWidget(content);
  header->setObjectName(QStringLiteral("PopupHeader"));
  // The sheet is given as a function of the theme instead of a finished string. The second colour
  // is blended over the surface and so is opaque, which matters because name() drops the alpha.
  kit::bindStyleSheet(
      header,
      [](const AppThemeData& t) {
        const QColor from = t.scheme.primaryContainer.isValid() ? t.scheme.primaryContainer : t.scheme.primary;
        const QColor to = alphaBlend(withOpacity(t.scheme.primary, 0.25), t.scheme.surface);
        return QStringLiteral(
                   "QWidget#PopupHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                   "stop:0 %1, stop:1 %2); border-top-left-radius: %3px; "
                   "border-top-right-radius: %3px; }")
            .arg(from.name(), to.name())
            .arg(Radii::dialog);
      },
      theme);
  // Lets a plain widget without paint code of its own draw the background from the style sheet.
  header->setAttribute(Qt::WA_StyledBackground);
  auto* hrow = new QHBoxLayout(header);
  hrow->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::m);
  hrow->setSpacing(Spacing::m);
  // The boule's colours: the header's ink, the surface and the gold of the theme of the moment.
  auto bouleColors = [](BouleDrawing* b, const AppThemeData& t) {
    const auto& s = t.scheme;
    b->setColors(withOpacity(s.onPrimaryContainer.isValid() ? s.onPrimaryContainer : s.onPrimary, 0.85), s.surface,
                 kugelixColorsOf(t).gold);
  };
  // Created with empty colours and filled at once by bouleColors, so the first colours and later
  // ones come from the same rule.
  auto* boule = new BouleDrawing({}, {}, {}, header);
  bouleColors(boule, theme);
  // Recolours only while an appearance change is running. The last theme sits behind a shared_ptr
  // because the lambda has to replace it, and a value captured directly would be const there.
  keepApplied(boule, [boule, bouleColors, kept = std::make_shared<AppThemeData>(theme)] {
    if (!appearanceChangeInProgress()) return;
    *kept = followedTheme(*kept);
    bouleColors(boule, *kept);
  });
  hrow->addWidget(boule);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(Spacing::xxs);
  auto* title = styledLabel(l(tx::newsForYou), theme.text.titleLarge.withWeight(700), theme,
                            theme.scheme.onPrimaryContainer.isValid() ? ThemeColor(&ColorScheme::onPrimaryContainer)
                                                                      : ThemeColor(&ColorScheme::onPrimary),
                            header);
  title->setObjectName(QStringLiteral("PopupTitle"));
  texts->addWidget(title);
  // Counts all messages passed in, also those the list leaves out.
  subtitle_ =
      styledLabel(popupSubtitle(l, int(messages_.size())), theme.text.bodyMedium, theme,
                  ThemeColor(theme.scheme.onPrimaryContainer.isValid() ? ThemeColor(&ColorScheme::onPrimaryContainer)
                                                                       : ThemeColor(&ColorScheme::onPrimary))
                      .withOpacity(0.85),
                  header);
  subtitle_->setObjectName(QStringLiteral("PopupSubtitle"));
  subtitle_->setWordWrap(true);
  texts->addWidget(subtitle_);
  hrow->addLayout(texts, 1);
  col->addWidget(header);

  auto* scroll = new QScrollArea(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Without a horizontal bar the long texts have to wrap within the visible width.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* listWidget = new QWidget;
  listWidget->setAutoFillBackground(false);
  list_ = new QVBoxLayout(listWidget);
  list_->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
  list_->setSpacing(0);
  scroll->setWidget(listWidget);
  scroll->viewport()->setAutoFillBackground(false);
  col->addWidget(scroll, 1);

  auto* divider = new QFrame(content);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme.scheme.outlineVariant.name()));
  col->addWidget(divider);
  auto* brow = new QHBoxLayout;
  brow->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::l);
  // The note and the inbox button exist only when messages were left out.
  if (firstListed_ > 0) {
    auto* more = styledLabel(
        l(tx::popupNewestOnly).arg(QString::number(messages_.size() - firstListed_), QString::number(messages_.size())),
        theme.text.bodySmall, theme, onSurfaceVariantOf, content);
    more->setObjectName(QStringLiteral("PopupMoreNote"));
    more->setWordWrap(true);
    // The divider is already in the column at index 2, after header and scroll area. Inserting at
    // its index puts the note above it and moves the divider to 3.
    col->insertWidget(col->indexOf(divider), more);
    more->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
    inbox_ = kit::makeButton(kit::ButtonKind::text, l(tx::toInbox),
                             {.parent = content, .look = kit::ButtonLook::form, .theme = &theme, .pointer = false});
    inbox_->setObjectName(QStringLiteral("PopupInboxButton"));
    connect(inbox_, &QPushButton::clicked, this, &MessagesPopupDialog::openInbox);
    brow->addWidget(inbox_);
  }
  brow->addStretch(1);
  gotIt_ =
      kit::makeButton(kit::ButtonKind::filled, materialIconText(kit::icons::check) + QLatin1Char(' ') + l(tx::gotIt),
                      {.parent = content, .look = kit::ButtonLook::form, .theme = &theme, .pointer = false});
  gotIt_->setObjectName(QStringLiteral("GotItButton"));
  // Makes Enter confirm the popup.
  gotIt_->setDefault(true);
  connect(gotIt_, &QPushButton::clicked, this, &MessagesPopupDialog::confirm);
  setPrimaryButton(gotIt_);
  brow->addWidget(gotIt_);
  col->addLayout(brow);
  setContent(content, 0);

  // Kept in a member because fillEntries reads its value again on each change.
  tournaments_ = providers::tournamentProviders(c).tournamentsStreamProvider();
  connect(tournaments_.get(), &providers::Observable::changed, this, &MessagesPopupDialog::fillEntries);
  // The first fill is done by hand, since the signal reports changes and not the present value. It
  // must come before the size hint is read, or the list would be measured empty.
  fillEntries();
  const int listHeight = listWidget->sizeHint().height();
  // With a height of 800 the limit is 504: a list 300 high asks for 300, one 900 high for 504. At
  // a height of 400 the limit would be 104 and is raised to 120.
  scroll->setMinimumHeight(std::min(listHeight, std::max(120, avail.height() - 96 - 200)));
  scroll->setMinimumWidth(std::min(kMaxWidth, avail.width() - 32));
}

void MessagesPopupDialog::fillEntries() {
  const auto& theme = currentAppTheme();
  const auto& l = messagesL10n();
  QHash<QString, QString> names;
  const auto& t = tournaments_->value();
  // While the tournaments are loading or have failed the map stays empty, and event texts are
  // built with an empty name. The next change of the stream fills the list again.
  if (t.isData() && t.data)
    for (const auto& x : *t.data) names.insert(x.id, x.name);
  // takeAt hands over the layout item, so it is deleted here. Spacings are items without a widget.
  // The widgets go through deleteLater because a refill may happen while one of them is still
  // handling its own click.
  while (auto* item = list_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  // These are plain pointers to the widgets just given up, so they must not outlast this point.
  entries_.clear();
  // i counts the listed messages from 0 and is also the number that tap receives.
  for (size_t i = 0; i + firstListed_ < messages_.size(); ++i) {
    const auto& m = messages_[i + firstListed_];
    // Separators stand only between entries. The line's one pixel is taken from the space above
    // it, so the distance stays at twice Spacing::s.
    if (i > 0) {
      auto* gap = new QFrame;
      gap->setFixedHeight(1);
      gap->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme.scheme.outlineVariant.name()));
      list_->addSpacing(Spacing::s - 1);
      list_->addWidget(gap);
      list_->addSpacing(Spacing::s);
    }
    auto* entry = new ClickableFrame;
    entry->setObjectName(QStringLiteral("PopupEntry"));
    // Passes the position instead of the message. That holds because messages_ keeps its order
    // while the popup is open.
    connect(entry, &ClickableFrame::clicked, this, [this, i] { tap(int(i)); });
    auto* ec = new QVBoxLayout(entry);
    ec->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
    // This kind gets a panel with its own drawing and shows the stored text through
    // shownNoticeText; the other kinds share the row with badge and label below.
    if (m.kind == db::MessageKind::lostZeroThirteen) {
      auto* panel = new QWidget(entry);
      panel->setObjectName(QStringLiteral("KissTheFannyPanel"));
      panel->setAttribute(Qt::WA_StyledBackground);
      // The selector names the panel, so border and gradient do not spread to the labels inside.
      // The object name above must stay the same as in the sheet.
      kit::bindStyleSheet(
          panel,
          [](const AppThemeData& t) {
            const QColor danger = kugelixColorsOf(t).danger;
            const QColor tertiary = t.scheme.tertiaryOrSecondary();
            return QStringLiteral(
                       "QWidget#KissTheFannyPanel { border: 1px solid %1; border-radius: 16px; "
                       "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %2, stop:1 %3); }")
                .arg(cssRgba(withOpacity(danger, 0.35)), alphaBlend(withOpacity(danger, 0.12), t.scheme.surface).name(),
                     alphaBlend(withOpacity(tertiary, 0.06), t.scheme.surface).name());
          },
          theme);
      auto* prow = new QHBoxLayout(panel);
      prow->setContentsMargins(Spacing::m, Spacing::m, Spacing::m, Spacing::m);
      prow->setSpacing(Spacing::m);
      prow->addWidget(new KissDrawing(panel), 0, Qt::AlignTop);
      auto* pc = new QVBoxLayout;
      pc->setSpacing(Spacing::xs);
      auto* pt = styledLabel(shownNoticeText(m.kind, m.title, l.language()), theme.text.titleLarge.withWeight(700),
                             theme, roles::danger, panel);
      // font() gives a const reference, so the font is copied, changed and set again; this keeps
      // the size and weight the label already has.
      QFont f = pt->font();
      f.setItalic(true);
      pt->setFont(f);
      pt->setWordWrap(true);
      pt->setObjectName(QStringLiteral("PopupEntryTitle"));
      pc->addWidget(pt);
      auto* pb = styledLabel(shownNoticeText(m.kind, m.body, l.language()), theme.text.bodyMedium, theme,
                             &ColorScheme::onSurface, panel);
      pb->setWordWrap(true);
      pb->setObjectName(QStringLiteral("PopupEntryBody"));
      pc->addWidget(pb);
      auto* ps =
          styledLabel(noticeSenderLine(m, l.language()), theme.text.labelSmall, theme, onSurfaceVariantOf, panel);
      ps->setObjectName(QStringLiteral("PopupEntrySender"));
      ps->setWordWrap(true);
      pc->addWidget(ps);
      // Keeps the texts at the top when the drawing beside them is taller.
      pc->addStretch(1);
      prow->addLayout(pc, 1);
      ec->addWidget(panel);
    } else {
      const auto look = kindLook(m.kind, theme);
      // Yields a result only for messages that have a localized form; title and body otherwise
      // fall back to the stored text. A missing or unknown tournament id gives an empty name.
      const auto localized =
          localizedEventMessage(l.language(), m.kind, m.tournamentId ? names.value(*m.tournamentId) : QString());
      auto* row = new QHBoxLayout;
      row->setSpacing(Spacing::m);
      auto* badge = new KindBadge(look.icon, look.color, entry);
      badge->setProperty("icon", uint(look.icon));
      row->addWidget(badge, 0, Qt::AlignTop);
      auto* tc = new QVBoxLayout;
      tc->setSpacing(0);
      auto* tl = styledLabel(localized ? localized->title : shownNoticeText(m.kind, m.title, l.language()),
                             theme.text.titleSmall.withWeight(700), theme, &ColorScheme::onSurface, entry);
      tl->setWordWrap(true);
      tl->setObjectName(QStringLiteral("PopupEntryTitle"));
      tc->addWidget(tl);
      tc->addSpacing(Spacing::xxs);
      auto* kl = styledLabel(l(*look.label), theme.text.labelSmall, theme, onSurfaceVariantOf, entry);
      kl->setObjectName(QStringLiteral("PopupEntryKind"));
      tc->addWidget(kl);
      const QString sender = noticeSenderLine(m, l.language());
      // An empty sender line gets no label, so it leaves no blank row between kind and text.
      if (!sender.isEmpty()) {
        auto* sl = styledLabel(sender, theme.text.labelSmall, theme, onSurfaceVariantOf, entry);
        sl->setObjectName(QStringLiteral("PopupEntrySender"));
        sl->setWordWrap(true);
        tc->addWidget(sl);
      }
      tc->addSpacing(Spacing::xs);
      auto* bl = styledLabel(localized ? localized->body : shownNoticeText(m.kind, m.body, l.language()),
                             theme.text.bodyMedium, theme, &ColorScheme::onSurface, entry);
      bl->setWordWrap(true);
      bl->setObjectName(QStringLiteral("PopupEntryBody"));
      tc->addWidget(bl);
      row->addLayout(tc, 1);
      ec->addLayout(row);
    }
    list_->addWidget(entry);
    // Added in display order, so the size of this vector is the limit tap checks its index
    // against.
    entries_.push_back(entry);
  }
}

// Only "Verstanden" or a tapped message closes the popup: neither a click
// beside it nor Escape does.
void MessagesPopupDialog::mousePressEvent(QMouseEvent* e) { e->accept(); }

void MessagesPopupDialog::keyPressEvent(QKeyEvent* e) {
  // QDialog would reject on Escape, which would close the popup with its messages unmarked. Other
  // keys go on to the base class.
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  AppDialog::keyPressEvent(e);
}

// Returns copies of the shown tail, which is the whole vector when firstListed_ is 0.
std::vector<db::Message> MessagesPopupDialog::listed() const {
  return {messages_.begin() + std::ptrdiff_t(firstListed_), messages_.end()};
}

void MessagesPopupDialog::confirm() {
  // A second click during the closing must not write or accept again.
  if (closing_) return;
  // What was not listed stays unread in the inbox.
  QStringList ids;
  for (const auto& m : listed()) ids << m.id;
  // In read-only mode the write is refused; the popup closes without it and
  // the messages stay unread.
  if (!readOnly(c_)) {
    // The popup may be destroyed while the write runs, so it is tested before any member is
    // touched.
    QPointer<MessagesPopupDialog> self(this);
    const bool ok =
        runLogged(this, [&] { providers::clubLifeProviders(c_).messagesRepositoryProvider().markReadAll(ids); });
    // After a failed write the popup stays open and closing_ is still false, so the button can be
    // pressed again.
    if (!self || !ok) return;
  }
  closing_ = true;
  accept();
}

void MessagesPopupDialog::tap(int index) {
  // Positions outside the current entries are ignored.
  if (closing_ || index < 0 || index >= int(entries_.size())) return;
  // A copy, since the message is still needed after accept, when the popup and its vector may be
  // gone.
  const db::Message m = messages_[firstListed_ + size_t(index)];
  // In read-only mode the message stays unread, but its target still opens.
  if (!readOnly(c_)) {
    QPointer<MessagesPopupDialog> self(this);
    const bool ok =
        runLogged(this, [&] { providers::clubLifeProviders(c_).messagesRepositoryProvider().markRead(m.id); });
    if (!self || !ok) return;
  }
  closing_ = true;
  // Takes the container out of the object first, so that nothing is read through `this` after
  // accept.
  auto& c = c_;
  accept();
  openMessageTarget(c, m);
}

void MessagesPopupDialog::openInbox() {
  if (closing_) return;
  // Nothing is marked here, so the messages stay unread for the inbox.
  closing_ = true;
  auto& c = c_;
  accept();
  // Set after accept, so the tab change is requested when the popup has already been told to
  // close.
  c.pendingTabProvider().set(providers::HomeTab::messages);
}

void MessagesPopupDialog::showOver(QWidget* shell, providers::ProviderContainer& c,
                                   const std::vector<db::Message>& messages, std::function<void()> closed) {
  // The dialog gets its own copy of the messages. The shell is its parent and also the source of
  // its size limits.
  auto* d = new MessagesPopupDialog(c, messages, shell);
  nav::screenHost().showDialog(shell, d, [closed = std::move(closed)](int) {
    // Runs for whatever result the dialog ends with; an empty function is allowed.
    if (closed) closed();
  });
}

}  // namespace kx::messages

#include "moc_messages_popup_dialog.cpp"
