/*
 * Paints an achievement as a picture, previews it and shares it as a PNG. paintShareCard is the
 * one place that draws: renderShareCard calls it on an image, the preview widget on the screen,
 * and both only scale the painter, so the two look alike. The dialog keeps its state in a shared
 * object that its callbacks hold. A press on share locks the buttons, encodes the card now shown
 * in the preview and hands it to the sharing provider, whose answer closes the dialog or unlocks
 * it.
 */
#include "features/club_challenges/share_cards.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTextLayout>
#include <QVBoxLayout>
#include <memory>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/providers/share_providers.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/error_boundary.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/challenge_social_texts.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx::clubchallenges {

namespace sx = texts::challengeSocial;

namespace {

// These measures are in card units. The painter's scale turns them into pixels, so no code in the
// painting needs to know the output size.
constexpr double kMargin = 22;
constexpr double kInner = AchievementShareCard::kWidth - 2 * kMargin;
// 26.4 units per title line. The height sum and the drawing loop in paintShareCard both use this
// value and must go on doing so, or the block is no longer centred.
constexpr double kTitleLine = 24 * 1.1;
const char* const kFooterAddress = "kugelix.app";

QFont cardFont(double px, int weight, double spacing = 0) {
  QFont f(kugelixThemeData().fontFamily);
  f.setPixelSize(int(px));
  f.setWeight(QFont::Weight(weight));
  // Without hinting, glyph widths grow evenly with the painter's scale, so lines measured at card
  // size still fit when the card is drawn larger or smaller.
  f.setHintingPreference(QFont::PreferNoHinting);
  if (spacing > 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return f;
}

QColor white(double opacity) { return withOpacity(QColor(Qt::white), opacity); }

double lineHeight(const QFont& f) { return QFontMetricsF(f).height(); }

// One centred line at `y`, cut to the inner width; answers the next y.
double centredLine(QPainter& p, const QString& text, const QFont& f, const QColor& color, double y) {
  // Measuring and drawing use the same font object; a different one would make the cut and the
  // returned height wrong.
  const QFontMetricsF fm(f);
  const QString shown = fm.elidedText(text, Qt::ElideRight, kInner);
  p.setFont(f);
  p.setPen(color);
  const double h = fm.height();
  p.drawText(QRectF(kMargin, y, kInner, h), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  // An empty text takes up its line height as well. That is why paintShareCard tests the club and
  // the subtitle before it calls this for them.
  return y + h;
}

}  // namespace

AchievementShareCard trophyShareCard(const QString& title, const QString& challengeTitle, const QString& playerName,
                                     const QString& dateLabel, int64_t tier, const std::optional<QString>& clubName,
                                     bool story) {
  // Sets a glyph and no asset, so paintShareCard draws the icon from the icon font. The tier
  // colours the ring, the kind label and the icon alike.
  AchievementShareCard c;
  c.accent = trophyTierColor(tier);
  c.iconGlyph = kit::icons::trophy;
  c.iconColor = c.accent;
  c.iconSize = 58;
  c.kindLabel = ccL10n()(sx::kindTrophy);
  c.title = title;
  c.subtitle = challengeTitle;
  c.playerName = playerName;
  c.dateLabel = dateLabel;
  c.clubName = clubName;
  c.story = story;
  return c;
}

// Breaks the title at the width and font used for painting and answers at most two lines.
// paintShareCard needs the count before it draws, to work out the height of the centre block.
QStringList shareCardTitleLines(const AchievementShareCard& card) {
  const QFont f = cardFont(24, 800);
  QTextLayout layout(card.title, f);
  QTextOption opt;
  // Prefers breaks between words, but splits a single word that is wider than the card so that it
  // cannot run over the margin.
  opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(opt);
  layout.beginLayout();
  QStringList lines;
  std::vector<int> starts;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(kInner);
    starts.push_back(line.textStart());
    lines << card.title.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  // The first line stays as it is, and all the text from the start of the second is cut to one
  // line with an ellipsis. With lines that start at 0, 14 and 27, the second becomes the text from
  // 14 onwards, shortened to fit.
  if (lines.size() > 2)
    lines =
        QStringList{lines[0], QFontMetricsF(f).elidedText(card.title.mid(starts[1]).trimmed(), Qt::ElideRight, kInner)};
  return lines;
}

void paintShareCard(QPainter& p, const AchievementShareCard& card) {
  const double W = AchievementShareCard::kWidth;
  const double H = card.height();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QLinearGradient bg(0, 0, W, H);
  bg.setColorAt(0, QColor(0x2C, 0x8A, 0x5A));
  bg.setColorAt(1, QColor(0x14, 0x38, 0x28));
  p.fillRect(QRectF(0, 0, W, H), bg);

  const QFont headF = cardFont(13, 800, 3);
  const QFont clubF = cardFont(12, 600);
  const QFont kindF = cardFont(12, 800, 2);
  const QFont subF = cardFont(15, 600);
  const QFont nameF = cardFont(16, 700);
  const QFont dateF = cardFont(12, 400);
  const QFont footF = cardFont(11, 600, 1);
  const QStringList titleLines = shareCardTitleLines(card);
  const bool sub = !card.subtitle.trimmed().isEmpty();

  // The heights are added up before anything is drawn. Each number here has its counterpart in the
  // steps of y below, so a changed distance must be changed in both places.
  const double headerH = lineHeight(headF) + (card.showsClub() ? 2 + lineHeight(clubF) : 0);
  const double centreH =
      110 + 14 + lineHeight(kindF) + 2 + titleLines.size() * kTitleLine + (sub ? 6 + lineHeight(subF) : 0);
  const double pillH = lineHeight(nameF) + 14;
  const double bottomH = pillH + 8 + lineHeight(dateF) + 10 + lineHeight(footF);
  // The free height is split evenly above and below the centre block: 80 units left over give 40
  // each. If the content is too tall the gap is 0 and not negative, so the blocks follow one
  // another without overlapping.
  const double gap = std::max(0.0, (H - 2 * kMargin - headerH - centreH - bottomH) / 2);

  double y = kMargin;
  y = centredLine(p, QStringLiteral("KUGELIX"), headF, Qt::white, y);
  if (card.showsClub()) y = centredLine(p, card.clubName->trimmed(), clubF, white(0.8), y + 2);
  y += gap;

  const QRectF circle(W / 2 - 55, y, 110, 110);
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(card.accent, 0.18));
  p.drawEllipse(circle);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(card.accent, 3));
  // The pen is 3 wide and centred on its path; moving the path in by 1.5 keeps the ring within the
  // 110 circle.
  p.drawEllipse(circle.adjusted(1.5, 1.5, -1.5, -1.5));
  const QRectF iconBox(circle.center().x() - card.iconSize / 2.0, circle.center().y() - card.iconSize / 2.0,
                       card.iconSize, card.iconSize);
  // An asset takes precedence over a glyph. Its path may come with or without the resource prefix,
  // and an asset that cannot be loaded leaves the circle empty, since the glyph is not tried then.
  if (!card.iconAsset.isEmpty()) {
    QSvgRenderer svg(card.iconAsset.startsWith(QLatin1Char(':')) ? card.iconAsset
                                                                 : QStringLiteral(":/") + card.iconAsset);
    if (svg.isValid()) svg.render(&p, iconBox);
  } else if (card.iconGlyph) {
    QFont icon = materialIconFont(card.iconSize);
    icon.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(icon);
    p.setPen(card.iconColor.isValid() ? card.iconColor : card.accent);
    // The box grows equally on all sides, which keeps the centre and gives the glyph room beyond
    // its nominal size: an icon of 58 gets a box of 98.
    p.drawText(iconBox.adjusted(-20, -20, 20, 20), Qt::AlignCenter, materialIconText(card.iconGlyph));
  }
  // y continues from the circle's edge, as the icon does not advance it.
  y = circle.bottom() + 14;
  y = centredLine(p, card.kindLabel.toUpper(), kindF, card.accent, y);
  y += 2;
  p.setFont(cardFont(24, 800));
  p.setPen(Qt::white);
  for (const QString& line : titleLines) {
    p.drawText(QRectF(kMargin, y, kInner, kTitleLine), Qt::AlignCenter | Qt::TextSingleLine, line);
    y += kTitleLine;
  }
  if (sub) y = centredLine(p, card.subtitle.trimmed(), subF, white(0.85), y + 6);
  y += gap;

  const QFontMetricsF nameM(nameF);
  // The 28 units are the padding of the pill, 14 on each side. Taking them off before the cut
  // keeps a long name inside a pill of at most the inner width; a name 100 wide gives a pill of
  // 128.
  const QString name = nameM.elidedText(card.playerName, Qt::ElideRight, kInner - 28);
  const double pillW = std::min(kInner, nameM.horizontalAdvance(name) + 28);
  const QRectF pill(W / 2 - pillW / 2, y, pillW, pillH);
  p.setPen(Qt::NoPen);
  p.setBrush(white(0.16));
  p.drawRoundedRect(pill, pillH / 2, pillH / 2);
  p.setFont(nameF);
  p.setPen(Qt::white);
  p.drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, name);
  y = pill.bottom() + 8;
  y = centredLine(p, card.dateLabel, dateF, white(0.7), y);
  centredLine(p, QString::fromLatin1(kFooterAddress), footF, white(0.6), y + 10);
  p.restore();
}

QImage renderShareCard(const AchievementShareCard& card, double ratio) {
  // At a ratio of 2 the image has twice the card's width and height in pixels, and the scale below
  // spreads each card unit over two of them. Both must use the same ratio.
  const QSize px(qRound(AchievementShareCard::kWidth * ratio), qRound(card.height() * ratio));
  QImage image(px, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.scale(ratio, ratio);
  paintShareCard(p, card);
  // The painter has to let go of the image before it is returned.
  p.end();
  return image;
}

QByteArray shareCardPng(const AchievementShareCard& card) {
  const QImage image = renderShareCard(card);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed encoding answers an empty array, which the share dialog treats as an error.
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

// ---- preview ----

AchievementShareCardView::AchievementShareCardView(AchievementShareCard card, QWidget* parent)
    : QWidget(parent), card_(std::move(card)) {
  setObjectName(QStringLiteral("SharePreview"));
  setFixedSize(boxSize());
}

void AchievementShareCardView::setCard(AchievementShareCard card) {
  // Post and story previews differ in height, so the fixed size is set again before the repaint.
  card_ = std::move(card);
  setFixedSize(boxSize());
  update();
}

QSize AchievementShareCardView::boxSize() const { return QSize(300, card_.story ? 420 : 400); }

QSizeF AchievementShareCardView::shownSize() const {
  const QSize box = boxSize();
  // The smallest factor wins, so the card fits both ways, and the 1.0 keeps a small card from
  // being enlarged. In the 300 by 400 box, a card of 600 by 800 would be shown at 0.5.
  const double s = std::min({1.0, box.width() / AchievementShareCard::kWidth, box.height() / card_.height()});
  return QSizeF(AchievementShareCard::kWidth * s, card_.height() * s);
}

void AchievementShareCardView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QSizeF shown = shownSize();
  const double s = shown.width() / AchievementShareCard::kWidth;
  p.translate((width() - shown.width()) / 2, (height() - shown.height()) / 2);
  // The clip is set before the scale, so the corners keep a radius of 16 widget pixels however
  // much the card is reduced.
  QPainterPath clip;
  clip.addRoundedRect(QRectF(QPointF(0, 0), shown), 16, 16);
  p.setClipPath(clip);
  p.scale(s, s);
  paintShareCard(p, card_);
}

// ---- dialog ----

namespace {

void installSaveDialog(providers::ProviderContainer& c, QWidget* parent) {
  auto& area = providers::shareProviders(c);
  // A chooser that is already set is kept, so one installed elsewhere takes precedence over the
  // file dialog.
  if (area.hasSaveChooser()) return;
  // The chooser stays with the sharing area after the dialog has closed. The QPointer then turns
  // null and the file dialog opens without a parent.
  QPointer<QWidget> owner(parent);
  area.setSaveChooser([owner](const QString& proposed, std::function<void(std::optional<QString>)> chosen) {
    const auto& l = ccL10n();
    const QString path =
        QFileDialog::getSaveFileName(owner ? owner->window() : nullptr, l(sx::savePicture), proposed, l(sx::pngFiles));
    // The callback runs on cancel too, with no path, so the sharing code gets an answer either
    // way.
    chosen(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
  });
}

// Held by shared_ptr in the dialog's callbacks. The widget pointers do not own anything, and the
// two format buttons stay null when there is no story card, which refresh allows for.
struct ShareDialogState {
  bool busy = false;
  bool story = false;
  QPushButton* post = nullptr;
  QPushButton* storyButton = nullptr;
  QPushButton* close = nullptr;
  QPushButton* share = nullptr;
  AchievementShareCardView* preview = nullptr;
  void refresh() {
    for (auto* b : {post, storyButton, close, share})
      if (b) b->setEnabled(!busy);
  }
};

}  // namespace

void showShareImageDialog(QWidget* from, providers::ProviderContainer& c, const AchievementShareCard& card,
                          const QString& fileName, const QString& shareText,
                          const std::optional<AchievementShareCard>& storyCard, std::function<void()> done) {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  auto state = std::make_shared<ShareDialogState>();
  // The format flags are forced on both copies, so it does not matter how the caller set them.
  AchievementShareCard postCard = card;
  postCard.story = false;
  std::optional<AchievementShareCard> story = storyCard;
  if (story) story->story = true;
  // The share button uses the container after this function has returned, so it must outlive the
  // dialog.
  providers::ProviderContainer* container = &c;

  // Runs once, before this function returns, so it may capture by reference. The callbacks it
  // connects run later and take what they need by value.
  auto build = [&](AppDialog& d) -> QWidget* {
    d.setObjectName(QStringLiteral("ShareImageDialog"));
    d.setOwnColours(theme);
    auto* themed = new KugelixTheme(new QWidget);
    auto* outer = new QVBoxLayout(themed->child());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(themed->child());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    applyKugelixPalette(scroll);
    auto* body = new QWidget;
    applyKugelixPalette(body);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(20, 20, 20, 8);
    col->setSpacing(0);
    auto* hint = styledLabel(l(sx::shareHint), theme.text.bodySmall, theme, &AppThemeData::textColor, body);
    hint->setObjectName(QStringLiteral("ShareHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    col->addWidget(hint);
    if (story) {
      col->addSpacing(12);
      auto* seg = new QHBoxLayout;
      seg->setSpacing(6);
      seg->addStretch(1);
      // A button group is exclusive by default: checking one format unchecks the other.
      auto* group = new QButtonGroup(body);
      auto segment = [&](const QString& text, char32_t icon, const QString& name) {
        auto* b = kit::makeChip(text, false,
                                {.icon = icon,
                                 .iconColor = &AppThemeData::textColor,
                                 .parent = body,
                                 .theme = &theme,
                                 .look = kit::ChipLook::pill,
                                 .pointer = false});
        b->setObjectName(name);
        group->addButton(b);
        seg->addWidget(b);
        return b;
      };
      state->post = segment(l(sx::formatPost), kit::icons::cropSquare, QStringLiteral("ShareFormatPost"));
      state->storyButton = segment(l(sx::formatStory), kit::icons::cropPortrait, QStringLiteral("ShareFormatStory"));
      state->post->setChecked(true);
      seg->addStretch(1);
      col->addLayout(seg);
    }
    col->addSpacing(12);
    state->preview = new AchievementShareCardView(postCard, body);
    col->addWidget(state->preview, 0, Qt::AlignHCenter);
    col->addSpacing(12);
    d.placeButtonRow(col);
    QPointer<AppDialog> dialog(&d);
    state->close = d.addButton(l(texts::clubChallenges::close), AppDialog::Button::plain, [dialog] {
      if (dialog) dialog->finish(false);
    });
    state->close->setObjectName(QStringLiteral("ShareCloseButton"));
    state->share =
        d.addButton(l(sx::shareSuccess), AppDialog::Button::primary, [state, dialog, container, fileName, shareText] {
          // Stops a second share while one is under way, since the answer may come later than this
          // handler ends.
          if (state->busy || !dialog) return;
          state->busy = true;
          state->refresh();
          auto release = [state] {
            state->busy = false;
            state->refresh();
          };
          QByteArray png;
          // Takes the card from the preview, so the picture sent has the format the user sees.
          const AchievementShareCard shown = state->preview->card();
          // An exception and an empty result end the same way: the buttons are unlocked and the
          // dialog stays open for another try.
          if (!runGuarded(QStringLiteral("ShareImageDialog"), [&] { png = shareCardPng(shown); }) || png.isEmpty())
            return release();
          const bool handedOver = runGuarded(QStringLiteral("ShareImageDialog"), [&] {
            // Must come before the sharing call, which may need to ask for a file name.
            installSaveDialog(*container, dialog);
            providers::shareProviders(*container)
                .imageSharingProvider()
                .shareImagePng(png, fileName, shareText, [state, dialog, release](std::optional<QString> error) {
                  // The dialog can be gone when the answer arrives; then there are no buttons left
                  // to unlock.
                  if (!dialog) return;
                  if (error) {
                    KugelixSnackBar::showOnMessenger(dialog, *error, std::nullopt, 4000, KugelixSnackBarKind::error);
                    return release();
                  }
                  // Success closes the dialog with the buttons still locked, so no further press
                  // can slip in.
                  dialog->finish(true);
                });
          });
          // Covers the case that the call itself failed; otherwise unlocking is left to the
          // callback.
          if (!handedOver) release();
        });
    kit::bindGlyphIcon(state->share, kit::icons::rocket, &ColorScheme::onPrimary, theme, 18);
    state->share->setObjectName(QStringLiteral("ShareButton"));
    themed->setMinimumWidth(360);
    // Comes to 540 without the format buttons and 588 with them, both under the limit of 640.
    themed->setMinimumHeight(std::min(640, 20 + 40 + (story ? 48 : 0) + 420 + 60));

    auto setStory = [state, postCard, story](bool on) {
      if (state->busy) return;
      state->story = on && story.has_value();
      // The story card is read only when state->story is set, and that requires it to exist.
      state->preview->setCard(state->story ? *story : postCard);
    };
    if (state->storyButton) {
      // One connection serves both directions: choosing the post format unchecks the story button,
      // which arrives here as false.
      QObject::connect(state->storyButton, &QPushButton::toggled, body, [setStory](bool on) { setStory(on); });
    }
    applyKugelixInputs(themed);
    return themed;
  };
  // The branded body fills the whole surface.
  auto* dialog = new AppDialog(from);
  dialog->setContent(build(*dialog), 0);
  // done runs however the dialog was closed; the result code is not passed on.
  dialog->openOver(from, [done = std::move(done)](int) {
    if (done) done();
  });
}

}  // namespace kx::clubchallenges

#include "moc_share_cards.cpp"
