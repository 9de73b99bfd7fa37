/*
 * Shows the catalogue entries as cards in a grid whose column count follows the width. The
 * constructor either builds a waiting page and stops there, or creates the cards once and leaves
 * their placing to layoutCards(), which resizeEvent() calls again. A left click on a card runs its
 * callback, which leads through choose() to the editor being pushed on the screen host and this
 * screen being popped.
 */
#include "features/club_challenges/boule_catalog_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "core/design/tokens.h"
#include "features/club_challenges/challenge_pages.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/live_text.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;

namespace {

// The diagram, fitted inside without cropping.
class DiagramView : public QWidget {
 public:
  DiagramView(QPixmap px, QColor background, QWidget* parent) : QWidget(parent), px_(std::move(px)), bg_(background) {
    setObjectName(QStringLiteral("CatalogDiagram"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The card's rounded top corners: the picture area is its top.
    QPainterPath clip;
    // The rectangle reaches 14 below the widget, as far as the corner radius, so the lower
    // rounding falls outside and the bottom edge stays straight.
    clip.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 14), 14, 14);
    p.setClipPath(clip);
    p.fillRect(rect(), bg_);
    // Without a picture the coloured area still stands, so the card keeps its shape.
    if (px_.isNull()) return;
    const QRect inner = rect().adjusted(8, 8, -8, -8);
    // Scaled in device pixels and drawn at logical size, which keeps the picture sharp on dense
    // screens: at a ratio of 2, an inner area 200 wide allows 400 pixels, drawn 200 wide.
    const QPixmap s = px_.scaled(inner.size() * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QSizeF logical = QSizeF(s.size()) / devicePixelRatioF();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(inner.x() + (inner.width() - logical.width()) / 2,
                        inner.y() + (inner.height() - logical.height()) / 2, logical.width(), logical.height()),
                 s, QRectF(s.rect()));
  }

 private:
  QPixmap px_;
  QColor bg_;
};

}  // namespace

// Takes off both side margins and rounds up, so a width just past a full column adds one and
// narrows the cards: 800 leaves 776, 776 / 252 is about 3.08, which gives 4 columns. The result is
// at least 1, and layoutCards() relies on that when it divides by it.
int catalogColumns(int width) {
  const int inner = std::max(0, width - 24);
  return std::max(1, int(std::ceil(inner / 252.0)));
}

CatalogCard::CatalogCard(const BouleCatalogChallenge& entry, const AppThemeData& theme, std::function<void()> onTap,
                         QWidget* parent)
    : QFrame(parent), id_(entry.id), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("CatalogCard"));
  setFixedHeight(248);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("#CatalogCard { background: %1; border-radius: 14px; }")
                    .arg(theme.scheme.surfaceContainer.name()));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 10);
  col->setSpacing(4);
  // Rounded top corners: the picture sits on a rounded frame of its own.
  auto* pic =
      new DiagramView(QPixmap(assetResourcePath(bouleDiagramImageAsset(entry.mainSvg))), surfaceHighestOf(theme), this);
  // The only item with a stretch in a card of fixed height: the picture takes whatever the two
  // text rows leave.
  col->addWidget(pic, 1);
  auto* title = new ElidedLabel(entry.title, this);
  title->setObjectName(QStringLiteral("CatalogTitle"));
  // The catalogue's own words, which a switch of language leaves as written.
  title->setProperty(kOneLanguageProperty, true);
  // Plain text, so that characters that look like markup are shown as they are.
  title->setTextFormat(Qt::PlainText);
  title->setFont(theme.text.titleSmall.withWeight(600).toFont(theme.fontFamily));
  setLabelColor(title, &AppThemeData::textColor, theme);
  title->setContentsMargins(10, 4, 10, 0);
  col->addWidget(title);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(10, 0, 10, 0);
  auto* type = new ElidedLabel(entry.type, this);
  type->setProperty(kOneLanguageProperty, true);
  type->setTextFormat(Qt::PlainText);
  type->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
  setLabelColor(type, onSurfaceVariantOf, theme);
  row->addWidget(type, 1);
  auto* pts = styledLabel(QString::number(entry.points) + ccL10n()(tx::catalogPoints),
                          theme.text.bodySmall.withWeight(700), theme, &ColorScheme::primary, this);
  pts->setObjectName(QStringLiteral("CatalogPoints"));
  // Bound to a function because the unit after the number depends on the language, unlike title
  // and type. The points are captured by value, since entry is only a reference to the caller's
  // object.
  kit::bindText(
      pts, kit::LiveText([points = entry.points] { return QString::number(points) + ccL10n()(tx::catalogPoints); }));
  row->addWidget(pts);
  col->addLayout(row);
}

// A tap counts on release and only while the pointer is still over the card, so dragging off
// cancels it. The callback comes last because it can take the whole screen away.
void CatalogCard::mouseReleaseEvent(QMouseEvent* e) {
  QFrame::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
}

BouleCatalogScreen::BouleCatalogScreen(providers::ProviderContainer& c, QWidget* parent) : QWidget(parent), s_(c) {
  setObjectName(QStringLiteral("BouleCatalogScreen"));
  page_ = themedPage(this, QStringLiteral("BouleCatalogPage"), ccL10n()(tx::catalogTitle));
  applyKugelixInputs(this);

  // A pointer rather than a reference, since null has to stand for a load that threw.
  const std::vector<BouleCatalogChallenge>* entries = nullptr;
  try {
    entries = &loadBouleCatalog();
  } catch (...) {
    // An unreadable catalogue leaves the page waiting, as while it loads.
    entries = nullptr;
  }
  // An empty catalogue is treated like an unreadable one. The early return leaves gridLayout_ null
  // and cards_ empty, which is what layoutCards() and loading() test.
  if (!entries || entries->empty()) {
    auto* busy = new QProgressBar(page_->bodyWidget());
    busy->setObjectName(QStringLiteral("CatalogLoading"));
    // A range from 0 to 0 makes the bar run without showing a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(120);
    page_->bodyLayout()->addStretch(1);
    page_->bodyLayout()->addWidget(busy, 0, Qt::AlignCenter);
    page_->bodyLayout()->addStretch(1);
    return;
  }
  const auto theme = kugelixThemeData();
  scroll_ = new QScrollArea(page_->bodyWidget());
  scroll_->setObjectName(QStringLiteral("CatalogScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  applyKugelixPalette(scroll_);
  grid_ = new QWidget;
  applyKugelixPalette(grid_);
  gridLayout_ = new QGridLayout(grid_);
  gridLayout_->setContentsMargins(12, 12, 12, 12);
  gridLayout_->setSpacing(12);
  // The callbacks hold a guarded pointer and their own copy of the entry, so a call after the
  // screen is gone does nothing.
  QPointer<BouleCatalogScreen> self(this);
  for (const auto& e : *entries) {
    cards_.push_back(new CatalogCard(
        e, theme,
        [self, e] {
          if (self) self->choose(e);
        },
        grid_));
  }
  scroll_->setWidget(grid_);
  page_->bodyLayout()->addWidget(scroll_, 1);
  layoutCards(true);
}

void BouleCatalogScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  layoutCards(false);
}

// Moves the existing cards to a new column count. Without force it stops when the count is
// unchanged, so most steps of a window drag leave the grid alone.
void BouleCatalogScreen::layoutCards(bool force) {
  if (!gridLayout_) return;
  // Until the scroll area is visible its viewport may not have its final width, so the screen's
  // own width stands in.
  const int width =
      scroll_->viewport()->width() > 0 && scroll_->isVisible() ? scroll_->viewport()->width() : this->width();
  const int cols = catalogColumns(width);
  if (!force && cols == columns_) return;
  columns_ = cols;
  for (auto* card : cards_) gridLayout_->removeWidget(card);
  // A grid layout keeps its column count when items are removed. Going from 4 columns to 3, the
  // fourth would keep its stretch and take up width with nothing in it.
  for (int i = 0; i < gridLayout_->columnCount(); ++i) gridLayout_->setColumnStretch(i, 0);
  for (int i = 0; i < cols; ++i) gridLayout_->setColumnStretch(i, 1);
  for (size_t i = 0; i < cards_.size(); ++i) gridLayout_->addWidget(cards_[i], int(i) / cols, int(i) % cols);
  // The division rounds up to the index of the first row below the last card: 10 cards in 4
  // columns fill rows 0 to 2, and (10 + 3) / 4 is 3.
  gridLayout_->setRowStretch(int(cards_.size() + cols - 1) / cols, 1);
}

void BouleCatalogScreen::choose(const BouleCatalogChallenge& entry) {
  runGuarded(QStringLiteral("BouleCatalogScreen choose"), [&] {
    EditorStart start;
    start.templateData = entry.toTemplateData();
    start.diagramAsset = entry.mainSvg;
    start.catalogType = entry.type;
    // The form takes the catalogue's place: back leads to the list.
    auto& host = nav::screenHost();
    // Pushing comes first because it names this screen as its starting point; only then is the
    // screen popped. A host without popScreen skips the second step.
    host.pushScreen(this, challengePages().editor(s_.container(), start), {});
    if (host.popScreen) host.popScreen(this);
  });
}

}  // namespace kx::clubchallenges

#include "moc_boule_catalog_screen.cpp"
