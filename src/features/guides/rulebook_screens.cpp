/*
 * Shows a list of rulebook cards and, on a tap, pushes a reader that lays the chosen rulebook out
 * as one scrolling page. The reader owns the reading settings, and its buttons and the comfort
 * sheet change them through the same apply(): change, rebuild the page, update the buttons,
 * refresh the open sheet, save. The sheet keeps no settings of its own; it reads them back from
 * the reader on each refresh, with its sliders' signals blocked so that the update does not loop.
 * Screens refer to the rulebooks without copying them, so the caller's rulebooks must outlive both
 * screens.
 */
#include "features/guides/rulebook_screens.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/design/tokens.h"
#include "features/guides/tournament_systems_screen.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/guides_tools_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/segmented_choice.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/round_disc.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::guides {

namespace grx = texts::guidesRulebook;

namespace {

using kit::l10n;

QString ruleText(const char* s) { return QString::fromUtf8(s); }

// The page's measures, in logical pixels.
constexpr double kBase = 17;
// A text line is at most 720 - 2 × 20 = 680 pixels wide in the reader, as the side margins lie
// inside the page width.
constexpr int kPageWidth = 720, kPageSide = 20, kPageTop = 16, kPageBottom = 48;
constexpr int kAfterParagraph = 12, kAfterList = 12, kAfterBullet = 6, kAfterOrdered = 8, kAfterDefinition = 10;
constexpr int kAboveSection = 22, kAboveSub = 14, kBelowHeading = 8, kAboveRule = 6;
constexpr int kRulebookAvatar = 40, kRulebookIcon = 24;
constexpr double kStep = 0.1;

// Rounds to three decimals, which removes the residue of repeated steps: 1.1 + 0.1 gives
// 1.2000000000000002 in binary and 1.2 here.
double rounded(double v) { return std::round(v * 1000.0) / 1000.0; }

// A wrapped rich-text label in a pixel size, colour and line height.
// A wrapped text of the page. A wrapped label's own size hints lay its text
// out at two more widths (some 80 characters and none at all), and each ask
// for its height lays it out again; for a page of hundreds of texts only the
// height at the page's width counts: the hints come from the font alone and
// the heights asked are kept until the text or its font changes.
class PageText : public QLabel {
 public:
  using QLabel::QLabel;
  // Computed without laying the text out. Four average characters are narrow enough for a layout
  // to shrink the label to the page's width.
  QSize minimumSizeHint() const override {
    const QFontMetrics fm(font());
    return {fm.averageCharWidth() * 4, fm.height()};
  }
  QSize sizeHint() const override {
    const QFontMetrics fm(font());
    return {fm.averageCharWidth() * 60, fm.height()};
  }
  // Looks the width up among the heights measured before and asks QLabel, which lays the text out,
  // only on a miss. The pairs hold for one text and one font.
  int heightForWidth(int w) const override {
    // QLabel::setText is not virtual, so a new text is noticed here by comparison rather than when
    // it is set.
    if (text() != heightsOf_) {
      heights_.clear();
      heightsOf_ = text();
    }
    for (const auto& [width, height] : heights_)
      if (width == w) return height;
    const int h = QLabel::heightForWidth(w);
    // Keeps four widths at most and drops the one measured first: after 680, 670, 660 and 650,
    // asking for 640 removes 680.
    if (heights_.size() >= 4) heights_.erase(heights_.begin());
    heights_.push_back({w, h});
    return h;
  }

 protected:
  void changeEvent(QEvent* e) override {
    // Cleared before the base class handles the event, so that a height asked for during that
    // handling is measured with the new font.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) heights_.clear();
    QLabel::changeEvent(e);
  }

 private:
  // Width and height pairs in the order they were measured; mutable because heightForWidth is
  // const.
  mutable std::vector<std::pair<int, int>> heights_;
  // The text that the pairs in heights_ belong to.
  mutable QString heightsOf_;
};

// Makes a text of the page from HTML that the caller has escaped. Font size and line height are
// each rounded from the exact px: the page heading at scale 1 has 17 × 1.7 = 28.9, so a font of 29
// pixels and a line of 28.9 × 1.2 = 34.68, rounded to 35. Colour and HTML are filled in by one arg
// call, so a percent sign in the rules stays as it is.
QLabel* pageText(const QString& html, double px, int weight, bool italic, double lineHeight, const QColor& color,
                 QWidget* parent) {
  auto* l = new PageText(parent);
  l->setTextFormat(Qt::RichText);
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont f = currentAppTheme().text.bodyLarge.toFont(currentAppTheme().fontFamily);
  // QFont takes only pixel sizes above zero, hence the lower limit of 1.
  f.setPixelSize(std::max(1, int(std::lround(px))));
  f.setWeight(QFont::Weight(weight));
  f.setItalic(italic);
  l->setFont(f);
  // A fixed line of size × height, as the reading settings mean it.
  l->setText(QStringLiteral("<div style=\"line-height:%1px;color:%2\">%3</div>")
                 .arg(int(std::lround(px * lineHeight)))
                 .arg(color.name(QColor::HexArgb), html));
  return l;
}

// Decodes and escapes a rule text for pageText, which reads its input as HTML.
QString esc(const char* s) { return ruleText(s).toHtmlEscaped(); }

}  // namespace

QString fontScalePercent(double fontScale) {
  // Rounded rather than cut off, since a scale times 100 need not be whole: 1.1 × 100 is
  // 110.00000000000001 and shows as 110.
  return QString::number(int(std::lround(fontScale * 100))) + QStringLiteral(" %");
}

// Removes the connections from the back button's click to this page before adding its own, so a
// click does nothing but pop the page, and a second call does not make it pop twice. A page
// without a back button is left alone.
void backClosesPage(kit::Page* page) {
  if (!page->backButton()) return;
  QObject::disconnect(page->backButton(), &QToolButton::clicked, page, nullptr);
  QObject::connect(page->backButton(), &QToolButton::clicked, page, [page] { nav::screenHost().popScreen(page); });
}

void clearLayout(QLayout* layout) {
  // takeAt hands the item over to the caller, so the item is deleted here; deleting it does not
  // delete the widget it held.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // A widget without a parent counts as a window of its own, so it is hidden before it leaves
      // the tree.
      w->hide();
      w->setParent(nullptr);
      // Deletion waits for the event loop, so the layout can be emptied from a signal of one of
      // its own widgets.
      w->deleteLater();
    }
    delete item;
  }
}

// ---- the list ----

RulebookListScreen::RulebookListScreen(const std::vector<Rulebook>& rulebooks, QWidget* parent)
    : kit::Page(QStringLiteral("RulebookListScreen"), true, parent) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  setTitle(grx::listTitle);
  backClosesPage(this);
  QWidget* column = addFormColumn(kPageWidth);
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::xl);
  col->setSpacing(Spacing::s);
  auto* intro = styledLabel(l(grx::listIntro), theme.text.bodyMedium, theme,
                            theme.scheme.onSurfaceVariant.isValid() ? ThemeColor(&ColorScheme::onSurfaceVariant)
                                                                    : ThemeColor(&ColorScheme::onSurface),
                            column);
  intro->setObjectName(QStringLiteral("RulebookIntro"));
  intro->setWordWrap(true);
  intro->setContentsMargins(Spacing::s, Spacing::s, Spacing::s, Spacing::m);
  col->addWidget(intro);

  // The container roles where the scheme has them.
  const ThemeColor fill([](const AppThemeData& t) {
    return t.scheme.primaryContainer.isValid() ? t.scheme.primaryContainer : t.scheme.primary;
  });
  // Tests primaryContainer, as the fill does, and not its own role: both colours then come from
  // the same pair and the icon keeps its contrast to the disc.
  const ThemeColor fg([](const AppThemeData& t) {
    return t.scheme.primaryContainer.isValid() ? t.scheme.onPrimaryContainer : t.scheme.onPrimary;
  });
  for (const Rulebook& r : rulebooks) {
    auto* card = new TapCard(column);
    card->setObjectName(QStringLiteral("RulebookCard_") + r.idText());
    card->setProperty(kOneLanguageProperty, true);  // the rulebooks are German in every language
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Spacing::l, Spacing::m, Spacing::m, Spacing::m);
    row->setSpacing(Spacing::l);
    // The glyph takes three fifths of the disc: 40 × 3 / 5 = 24 pixels.
    row->addWidget(kit::RoundDisc::icon(r.icon, kRulebookAvatar * 3 / 5, fill, fg, kRulebookAvatar, card), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::xxs);
    auto* title =
        styledLabel(r.titleText(), theme.text.titleMedium.withWeight(700), theme, &ColorScheme::onSurface, card);
    title->setObjectName(QStringLiteral("RulebookTitle"));
    texts->addWidget(title);
    auto* summary = styledLabel(r.summaryText(), theme.text.bodyMedium, theme,
                                theme.scheme.onSurfaceVariant.isValid() ? ThemeColor(&ColorScheme::onSurfaceVariant)
                                                                        : ThemeColor(&ColorScheme::onSurface),
                                card);
    summary->setObjectName(QStringLiteral("RulebookSummary"));
    summary->setWordWrap(true);
    texts->addWidget(summary);
    row->addLayout(texts, 1);
    row->addWidget(iconLabel(kit::icons::chevronRight, kRulebookIcon,
                             theme.scheme.onSurfaceVariant.isValid() ? ThemeColor(&ColorScheme::onSurfaceVariant)
                                                                     : ThemeColor(&ColorScheme::onSurface),
                             theme, card));
    // Points into the caller's vector. The vector must stay alive and must not reallocate while
    // the cards can be tapped.
    const Rulebook* entry = &r;
    connect(card, &TapCard::tapped, this, [this, entry] { open(*entry); });
    col->addWidget(card);
    cards_.push_back(card);
  }
  col->addStretch(1);
}

void RulebookListScreen::open(const Rulebook& rulebook) {
  // The reader keeps a reference to the rulebook, not a copy.
  nav::screenHost().pushScreen(this, new RulebookReaderScreen(rulebook), {});
}

// ---- the reader ----

RulebookReaderScreen::RulebookReaderScreen(const Rulebook& rulebook, QWidget* parent)
    : kit::Page(QStringLiteral("RulebookReaderScreen"), true, parent), rulebook_(rulebook) {
  const auto& l = l10n();
  setTitle(rulebook.titleText());
  backClosesPage(this);
  smaller_ = kit::makeIconButton(kit::icons::textDecrease, l(grx::smaller),
                                 {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  smaller_->setObjectName(QStringLiteral("SmallerText"));
  larger_ = kit::makeIconButton(kit::icons::textIncrease, l(grx::larger),
                                {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  larger_->setObjectName(QStringLiteral("LargerText"));
  comfort_ = kit::makeIconButton(kit::icons::tune, l(grx::comfort),
                                 {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  comfort_->setObjectName(QStringLiteral("ReadingComfort"));
  addAction(smaller_);
  addAction(larger_);
  addAction(comfort_);
  connect(smaller_, &QToolButton::clicked, this, [this] { bumpFont(-kStep); });
  connect(larger_, &QToolButton::clicked, this, [this] { bumpFont(kStep); });
  connect(comfort_, &QToolButton::clicked, this, [this] { openComfort(); });

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("RulebookPage"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A bar that is there at all times keeps the viewport's width constant, so the wrapped texts are
  // not laid out anew because a bar appears or goes.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  bodyLayout()->addWidget(scroll_, 1);

  // The preference store is in memory: the stored settings are there at once.
  settings_ = ReadingSettings::load();
  // Must be set before buildContent(), which otherwise puts up an empty page and returns.
  loaded_ = true;
  buildContent();
  updateButtons();
}

// The exact size from which the page's other text sizes and marker widths are multiplied. It is
// not rounded here: at scale 1.3 it is 22.1, and pageText rounds the product.
double RulebookReaderScreen::baseSize() const { return kBase * settings_.fontScale; }

QColor RulebookReaderScreen::pageColor() const { return ReadingBackgroundColors::of(settings_.background).page; }

// Adds the step, clamps it to the range and rounds it. At a bound the clamp gives back the present
// scale, the difference is zero, and the page is neither rebuilt nor saved.
void RulebookReaderScreen::bumpFont(double delta) {
  const double next =
      rounded(std::clamp(settings_.fontScale + delta, ReadingSettings::kMinFontScale, ReadingSettings::kMaxFontScale));
  if (std::abs(next - settings_.fontScale) < 1e-9) return;
  apply([next](ReadingSettings& s) { s.fontScale = next; });
}

// The one way in which settings change after loading. The change comes first because the page, the
// buttons and the sheet all read settings_.
void RulebookReaderScreen::apply(const std::function<void(ReadingSettings&)>& change) {
  change(settings_);
  buildContent();
  updateButtons();
  // A QPointer, so it is null before the sheet is first opened and again once the sheet has been
  // deleted.
  if (sheet_) sheet_->refresh();
  settings_.save();
}

void RulebookReaderScreen::updateButtons() {
  // The tolerance lets a scale that differs from the bound by floating-point residue alone count
  // as being at the bound.
  smaller_->setEnabled(settings_.fontScale > ReadingSettings::kMinFontScale + 1e-9);
  larger_->setEnabled(settings_.fontScale < ReadingSettings::kMaxFontScale - 1e-9);
}

// Builds a whole new page in a holder and swaps it in at the end. Nothing of the former page is
// reused, so pointers to its widgets, content() among them, are no longer valid afterwards.
void RulebookReaderScreen::buildContent() {
  const ReadingBackgroundColors colors = ReadingBackgroundColors::of(settings_.background);
  QPalette pal = scroll_->viewport()->palette();
  pal.setColor(QPalette::Window, colors.page);
  scroll_->viewport()->setPalette(pal);
  // Viewport and holder both paint the page colour, so the strips beside the column match it.
  scroll_->viewport()->setAutoFillBackground(true);

  auto* holder = new QWidget;
  holder->setAutoFillBackground(true);
  holder->setPalette(pal);
  auto* outer = new QHBoxLayout(holder);
  outer->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget(holder);
  content_->setObjectName(QStringLiteral("RulebookContent"));
  // With stretches of 1, 100 and 1 the column takes nearly the full width until it reaches this
  // maximum; the rest is then shared by the sides. A viewport of 1000 pixels gives a column of 720
  // with 140 on either side.
  content_->setMaximumWidth(kPageWidth);
  outer->addStretch(1);
  outer->addWidget(content_, 100);
  outer->addStretch(1);
  auto* v = new QVBoxLayout(content_);
  v->setContentsMargins(kPageSide, kPageTop, kPageSide, kPageBottom);
  v->setSpacing(0);
  if (!loaded_) {
    scroll_->setWidget(holder);
    return;
  }

  const double base = baseSize();
  const double lh = settings_.lineHeight;
  const QColor body = colors.foreground;
  // Appends a widget and the gap below it. An empty name leaves the widget's own name, which the
  // rows made by markedRow already have.
  auto add = [&](QWidget* w, const QString& name, int below) {
    if (!name.isEmpty()) w->setObjectName(name);
    v->addWidget(w);
    if (below) v->addSpacing(below);
  };
  add(pageText(rulebook_.titleText().toHtmlEscaped(), base * 1.7, 700, false, 1.2, colors.heading, content_),
      QStringLiteral("PageHeading"), 4);
  QColor sub = body;
  // The subtitle is the body colour at three quarters opacity; pageText writes colours with their
  // alpha, so it reaches the HTML.
  sub.setAlphaF(0.75);
  add(pageText(rulebook_.subtitleText().toHtmlEscaped(), base, 400, true, 1.3, sub, content_),
      QStringLiteral("PageSubtitle"), 20);

  // A row of a marker box and wrapped text beside it.
  auto markedRow = [&](const QString& marker, int markerWeight, double markerWidth, const QString& html,
                       const QString& name) {
    auto* row = new QWidget(content_);
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto* m = pageText(marker, base, markerWeight, false, lh, body, row);
    m->setObjectName(QStringLiteral("RuleMarker"));
    // The width grows with the text size. At scale 1 a bullet gets 17 × 1.2 = 20.4, so 20 pixels,
    // and a number 17 × 1.7 = 28.9, so 29.
    m->setFixedWidth(int(std::lround(markerWidth)));
    h->addWidget(m, 0, Qt::AlignTop);
    h->addWidget(pageText(html, base, 400, false, lh, body, row), 1);
    return row;
  };

  for (const RuleBlock& block : rulebook_.blocks) {
    if (const auto* p = std::get_if<RuleParagraph>(&block)) {
      add(pageText(esc(p->text), base, 400, false, lh, body, content_), QStringLiteral("RuleParagraph"),
          kAfterParagraph);
    } else if (const auto* h = std::get_if<RuleHeading>(&block)) {
      const bool section = h->level == 1;
      // Comes on top of the gap the block before has left: a section after a paragraph stands 12 +
      // 22 = 34 pixels below it.
      v->addSpacing(section ? kAboveSection : kAboveSub);
      add(pageText(esc(h->text), base * (section ? 1.32 : 1.16), 700, false, 1.25, colors.heading, content_),
          section ? QStringLiteral("RuleHeading1") : QStringLiteral("RuleHeading2"), kBelowHeading);
      if (section) {
        // Added to the 8 pixels below the heading, so the line lies 14 pixels under the text.
        v->addSpacing(kAboveRule);
        auto* line = new QFrame(content_);
        line->setFixedHeight(1);
        // A plain QFrame paints no background by itself; with this set it fills its one pixel of
        // height with the palette's Window colour.
        line->setAutoFillBackground(true);
        QPalette lp = line->palette();
        lp.setColor(QPalette::Window, colors.rule);
        line->setPalette(lp);
        add(line, QStringLiteral("RuleLine"), 0);
      }
    } else if (const auto* b = std::get_if<RuleBullets>(&block)) {
      for (const char* item : b->items) {
        add(markedRow(QStringLiteral("•"), 400, base * 1.2, esc(item), QStringLiteral("RuleBulletRow")), QString(),
            kAfterBullet);
      }
      // Adds to the gap of the last bullet: 6 + 12 = 18 pixels before the next block.
      v->addSpacing(kAfterList);
    } else if (const auto* o = std::get_if<RuleOrdered>(&block)) {
      // The numbering belongs to the block and begins at 1 in each ordered list.
      int n = 1;
      for (const auto& item : o->items) {
        const QString html = QStringLiteral("<b>%1: </b>%2").arg(esc(item.title), esc(item.text));
        QWidget* row =
            markedRow(QString::number(n++) + QLatin1Char('.'), 700, base * 1.7, html, QStringLiteral("RuleOrderedRow"));
        v->addWidget(row);
        v->addSpacing(kAfterOrdered);
      }
      v->addSpacing(kAfterList);
    } else if (const auto* d = std::get_if<RuleDefinitions>(&block)) {
      for (const auto& item : d->items) {
        add(pageText(esc(item.term), base, 700, false, lh, body, content_), QStringLiteral("RuleTerm"), 2);
        add(pageText(esc(item.definition), base, 400, false, lh, body, content_), QStringLiteral("RuleDefinition"),
            kAfterDefinition);
      }
      v->addSpacing(kAfterList);
    }
  }
  v->addStretch(1);
  // Read before the swap: setWidget deletes the page shown so far and sets the bars back to zero.
  // The value is a pixel offset, so after a change of text size the same offset can show another
  // passage; the bar limits it to its range.
  const int keep = scroll_->verticalScrollBar()->value();
  scroll_->setWidget(holder);
  scroll_->verticalScrollBar()->setValue(keep);
}

RulebookComfortSheet* RulebookReaderScreen::openComfort() {
  // While a sheet exists it is handed back, so there is at most one and apply() has a single sheet
  // to refresh.
  if (sheet_) return sheet_;
  auto* sheet = new RulebookComfortSheet(*this);
  sheet_ = sheet;
  nav::screenHost().showDialog(this, sheet, {});
  return sheet;
}

// ---- the comfort sheet ----

RulebookComfortSheet::RulebookComfortSheet(RulebookReaderScreen& reader) : AppDialog(&reader), reader_(reader) {
  setObjectName(QStringLiteral("RulebookComfortSheet"));
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* panel = new QWidget;
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(kPageSide, Spacing::xs, kPageSide, kPageSide);
  col->setSpacing(0);
  // The drag handle.
  auto* handle = new QFrame(panel);
  handle->setFixedSize(32, 4);
  handle->setStyleSheet(
      QStringLiteral("background:%1;border-radius:2px;").arg(onSurfaceVariantOf(theme).name(QColor::HexArgb)));
  col->addWidget(handle, 0, Qt::AlignHCenter);
  col->addSpacing(Spacing::m);
  auto* title =
      styledLabel(l(grx::comfort), theme.text.titleMedium.withWeight(700), theme, &ColorScheme::onSurface, panel);
  title->setObjectName(QStringLiteral("ComfortTitle"));
  col->addWidget(title);
  col->addSpacing(kAfterParagraph);

  // Adds a row of icon and text. With a non-null trailing it also makes an empty value label at
  // the end and hands it out, to be filled by refresh().
  auto labelRow = [&](char32_t icon, const QString& text, QLabel** trailing) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::s);
    row->addWidget(iconLabel(icon, 20, &ColorScheme::onSurface, theme, panel));
    row->addWidget(styledLabel(text, theme.text.bodyLarge, theme, &ColorScheme::onSurface, panel), 1);
    if (trailing) {
      *trailing = styledLabel(QString(), theme.text.bodyLarge, theme, &ColorScheme::onSurface, panel);
      row->addWidget(*trailing);
    }
    col->addLayout(row);
  };
  labelRow(kit::icons::formatSize, l(grx::textSize), &percent_);
  percent_->setObjectName(QStringLiteral("FontPercent"));
  font_ = new QSlider(Qt::Horizontal, panel);
  font_->setObjectName(QStringLiteral("FontSlider"));
  // The ranges are set before valueChanged is connected. A new slider stands at 0, so this call
  // moves it to 8 and emits the signal; a connected handler would pass that to the reader as a
  // scale of 0.8.
  font_->setRange(8, 22);  // tenths: 14 steps of 0.1
  col->addWidget(font_);
  col->addSpacing(Spacing::xs);
  labelRow(kit::icons::lineSpacing, l(grx::lineSpacing), nullptr);
  line_ = new QSlider(Qt::Horizontal, panel);
  line_->setObjectName(QStringLiteral("LineSlider"));
  line_->setRange(13, 21);  // tenths: 8 steps of 0.1
  col->addWidget(line_);
  col->addSpacing(kAfterParagraph);
  col->addWidget(styledLabel(l(grx::background), theme.text.bodyLarge, theme, &ColorScheme::onSurface, panel));
  col->addSpacing(Spacing::s);
  choiceHost_ = new QWidget(panel);
  auto* hostLayout = new QVBoxLayout(choiceHost_);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  col->addWidget(choiceHost_);
  setContent(panel, 0);
  surface()->setMinimumWidth(360);
  // The cast relies on AppDialog using a grid layout. Aligning the surface to the bottom centre is
  // what makes the dialog a bottom sheet.
  static_cast<QGridLayout*>(layout())->setAlignment(surface(), Qt::AlignBottom | Qt::AlignHCenter);

  // The slider counts in tenths: 13 becomes 1.3. A value the reader already has is dropped, which
  // spares a rebuild and a save.
  connect(font_, &QSlider::valueChanged, this, [this](int v) {
    const double scale = v / 10.0;
    if (std::abs(scale - reader_.settings().fontScale) < 1e-9) return;
    reader_.apply([scale](ReadingSettings& s) { s.fontScale = scale; });
  });
  connect(line_, &QSlider::valueChanged, this, [this](int v) {
    const double height = v / 10.0;
    if (std::abs(height - reader_.settings().lineHeight) < 1e-9) return;
    reader_.apply([height](ReadingSettings& s) { s.lineHeight = height; });
  });
  // Last, since it writes to the sliders, the percent label and the choice host created above.
  refresh();
}

void RulebookComfortSheet::refresh() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  const ReadingSettings& s = reader_.settings();
  // apply() calls this method, and without the blockers setValue would call apply() again. They
  // end with the function.
  const QSignalBlocker b1(font_), b2(line_);
  font_->setValue(int(std::lround(s.fontScale * 10)));
  font_->setToolTip(fontScalePercent(s.fontScale));
  line_->setValue(int(std::lround(s.lineHeight * 10)));
  percent_->setText(fontScalePercent(s.fontScale));
  // The click on a segment leads through apply() back to here, so the old choice may still be
  // running its callback; it is deleted later, not at once.
  if (choice_) choice_->deleteLater();
  choice_ = new SegmentedChoice(
      {{l(grx::light), int(ReadingBackground::light), {}},
       {l(grx::sepia), int(ReadingBackground::sepia), {}},
       {l(grx::dark), int(ReadingBackground::dark), {}}},
      int(s.background),
      [this](int value) {
        const auto bg = ReadingBackground(value);
        // Picking the colour in use changes nothing, so the page is not rebuilt.
        if (bg == reader_.settings().background) return;
        reader_.apply([bg](ReadingSettings& st) { st.background = bg; });
      },
      theme, choiceHost_);
  choice_->setObjectName(QStringLiteral("BackgroundChoice"));
  // In the order of the segments above, as the loop pairs them by index.
  const char32_t icons[] = {kit::icons::lightMode, kit::icons::cafe, kit::icons::darkMode};
  for (int i = 0; i < 3; ++i) {
    QPushButton* seg = choice_->segment(i);
    kit::bindGlyphIcon(seg, icons[i], seg->isChecked() ? &ColorScheme::onSecondaryContainer : &ColorScheme::onSurface,
                       theme, 18);
  }
  choiceHost_->layout()->addWidget(choice_);
}

void RulebookComfortSheet::showEvent(QShowEvent* e) {
  AppDialog::showEvent(e);
  // Replaces the minimum of 360 from the constructor with the dialog's width less its margins,
  // held between 320 and 560. A dialog 300 pixels wide still gets 320.
  if (surface()) surface()->setMinimumWidth(std::min(560, std::max(320, width() - 2 * Spacing::l)));
}

}  // namespace kx::guides

#include "moc_rulebook_screens.cpp"
