/*
 * Shows one challenge as a page and keeps it in step with the providers it watches. A change leads
 * to rebuild(), which compares a key of what stands outside the ranking: if it is unchanged, only
 * differing ranking entries and the crews are renewed, otherwise the app bar and body are built
 * again. buildBody() puts the sections above the ranking into one widget and gives the ranking to
 * a lazy column, which asks rankingLine() for entries as they scroll near. Those late calls read
 * ranking_, so it must be set before the column gets its rows. App bar and menu actions go by
 * string key through runMenuAction() and work on a copy of shown_.
 */
#include "features/club_challenges/challenge_detail_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/challenges/boule_catalog.h"
#include "core/challenges/challenge_scoring.h"
#include "core/challenges/challenge_templates.h"
#include "core/challenges/challenge_tiers.h"
#include "core/challenges/reward_ranks.h"
#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/photos/player_photo_storage.h"
#include "core/util/clock.h"
#include "core/events/event_rules.h"
#include "features/club_challenges/challenge_crew_ranking.h"
#include "features/club_challenges/challenge_detail_editing.h"
#include "features/club_challenges/challenge_gamification.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_pages.h"
#include "features/club_challenges/challenge_pdf.h"
#include "features/club_challenges/celebration_sheet.h"
#include "features/club_challenges/challenge_reaction_bar.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "features/club_challenges/duel_section.h"
#include "shared/widgets/kit.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_detail_texts.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/simple_markdown.h"
#include "shared/widgets/widget_helpers.h"
#include "core/db/text_bounds.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
namespace ccdx = texts::clubChallengeDetail;
using kit::listOf;

namespace {

// Bucket 1 is daily and 3 monthly; any other value, unknown ones included, reads as weekly.
QString cadenceLabel(int64_t bucket) {
  const auto& l = ccL10n();
  return l(bucket == 1 ? tx::cadenceDaily : bucket == 3 ? tx::cadenceMonthly : tx::cadenceWeekly);
}

// The two numbers of the progress block: whole, else one decimal.
QString progressNumber(double v) {
  // The test looks at the unrounded value: 7.0 gives "7" and 7.5 gives "7.5", while 6.96 is not
  // whole and so gives "7.0".
  if (std::floor(v) == v) return QString::number(v, 'f', 0);
  return QString::number(v, 'f', 1);
}

// The banner on top of the page, painted by hand. It keeps its own copies of the challenge and the
// cover, so painting doesn't depend on provider rows that may be replaced meanwhile.
class HeaderCard : public QWidget {
 public:
  HeaderCard(const db::ClubChallenge& c, QPixmap cover, const AppThemeData& theme, QWidget* parent)
      : QWidget(parent), c_(c), cover_(std::move(cover)), theme_(theme) {
    setObjectName(QStringLiteral("ChallengeHeaderCard"));
    setFixedHeight(180);
  }

 protected:
  // Paints from back to front: one background (cover, else diagram, else gradient with an icon),
  // then the points pill, the cadence label and the title. The later parts lie over the
  // background, so the order matters.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 18, 18);
    // The clip stays set for the rest of the painting, so the square backgrounds below also end at
    // the rounded corners.
    p.setClipPath(clip);
    const QString diagram = c_.diagramAsset.value_or(QString()).trimmed();
    if (!cover_.isNull()) {
      // Expanding fills the card and lets the picture stick out on one axis; the negative offset
      // then centres it. A 400x300 cover on a 600x180 card becomes 600x450 and is drawn at y =
      // (180 - 450) / 2 = -135.
      const QPixmap s = cover_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      p.drawPixmap((width() - s.width()) / 2, (height() - s.height()) / 2, s);
      QLinearGradient shade(0, 0, 0, height());
      // Clear down to 35 % of the height, then darkening to the bottom edge, where the white title
      // needs contrast.
      shade.setColorAt(0.35, QColor(0, 0, 0, 0));
      shade.setColorAt(1, QColor(0x06, 0x10, 0x1C, 230));
      p.fillRect(rect(), shade);
    } else if (!diagram.isEmpty()) {
      // A diagram is fitted whole inside a 16 pixel margin rather than cropped, so the ground is
      // filled first. If the resource doesn't load, this ground is all that shows.
      p.fillRect(rect(), surfaceHighestOf(theme_));
      QPixmap px(QStringLiteral(":/") + bouleDiagramImageAsset(diagram));
      if (!px.isNull()) {
        const QRect inner = rect().adjusted(16, 16, -16, -16);
        const QPixmap s = px.scaled(inner.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap(inner.x() + (inner.width() - s.width()) / 2, inner.y() + (inner.height() - s.height()) / 2, s);
      }
    } else {
      QLinearGradient g(rect().topLeft(), rect().bottomRight());
      g.setColorAt(0, withOpacity(theme_.scheme.primary, 0.45));
      g.setColorAt(1, theme_.scheme.surface);
      p.fillRect(rect(), g);
      p.setPen(withOpacity(theme_.textColor, 0.5));
      p.setFont(materialIconFont(56));
      p.drawText(rect(), Qt::AlignCenter, materialIconText(kit::icons::sports));
    }
    const auto& l = ccL10n();
    if (c_.displayPoints) {
      const QString t = QString::number(*c_.displayPoints) + QLatin1Char(' ') + l(tx::pointsUnit);
      QFont f = theme_.text.labelLarge.withWeight(700).toFont(theme_.fontFamily);
      p.setFont(f);
      // Measured with the font it is drawn in, plus 10 pixels on either side. The pill hangs from
      // the right edge, so longer texts grow to the left.
      const int w = QFontMetrics(f).horizontalAdvance(t) + 20;
      const QRect pill(width() - 12 - w, 12, w, 26);
      p.setPen(Qt::NoPen);
      p.setBrush(theme_.scheme.primary);
      p.drawRoundedRect(pill, 13, 13);
      p.setPen(theme_.scheme.onPrimary);
      p.drawText(pill, Qt::AlignCenter, t);
    }
    QFont tf = theme_.text.headlineSmall.withWeight(800).toFont(theme_.fontFamily);
    const QFontMetrics tm(tf);
    // Two lines are reserved at the bottom whatever the title's length; the text is aligned to the
    // bottom, so a short title leaves the upper line empty.
    const QRect titleRect(14, height() - 12 - 2 * tm.height(), width() - 28, 2 * tm.height());
    // Elided as one long line of twice the width, less 20 for space lost when words wrap. On a
    // card 328 wide the title area is 300, so the text is cut at 580.
    const QString title = tm.elidedText(c_.title, Qt::ElideRight, titleRect.width() * 2 - 20);
    QFont cf = theme_.text.labelSmall.withWeight(700).toFont(theme_.fontFamily);
    cf.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    const QString cad = cadenceLabel(challengeCadenceBucket(c_)).toUpper();
    // The capitals and the letter spacing are applied before measuring; otherwise the label would
    // be wider than its box.
    const int cw = QFontMetrics(cf).horizontalAdvance(cad) + 16;
    // Starts 26 above the title area and is 22 high, which leaves a gap of 4. It doesn't move when
    // the title needs only one line.
    const QRect cadRect(14, titleRect.y() - 26, cw, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 115));
    p.drawRoundedRect(cadRect, 8, 8);
    p.setFont(cf);
    p.setPen(Qt::white);
    p.drawText(cadRect, Qt::AlignCenter, cad);
    p.setFont(tf);
    p.setPen(QColor(0, 0, 0, 120));
    // The dark copy, one pixel down and right, goes first and serves as a shadow under the white
    // text.
    p.drawText(titleRect.translated(1, 1), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, title);
    p.setPen(Qt::white);
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, title);
  }

 private:
  db::ClubChallenge c_;
  QPixmap cover_;
  AppThemeData theme_;
};

// Builds a row of icon and text but returns the label; the row widget is reached with hostOf(). A
// caller that wants to append a button passes `row` and gets the layout. The label takes all spare
// width, so such a button ends up at the right edge.
QLabel* heading(char32_t icon, const QString& text, const AppThemeData& theme, QWidget* parent, QHBoxLayout** row) {
  auto* w = new QWidget(parent);
  auto* r = new QHBoxLayout(w);
  r->setContentsMargins(0, Spacing::s, 0, 0);
  r->addWidget(iconLabel(icon, 20, &ColorScheme::primary, theme, w));
  auto* l = styledLabel(text, theme.text.titleMedium.withWeight(700), theme, &AppThemeData::textColor, w);
  r->addWidget(l, 1);
  if (row) *row = r;
  // Stored as QObject*, the type hostOf() reads back before casting to QWidget*.
  l->setProperty("kxHost", QVariant::fromValue<QObject*>(w));
  return l;
}
// Only works for labels made by heading(); any label without the property gives null.
QWidget* hostOf(QLabel* l) { return qobject_cast<QWidget*>(l->property("kxHost").value<QObject*>()); }

QFrame* divider(const AppThemeData& theme, QWidget* parent) {
  auto* d = new QFrame(parent);
  d->setFixedHeight(1);
  d->setStyleSheet(QStringLiteral("background: %1;").arg(theme.divider.name()));
  return d;
}

QWidget* factChip(char32_t icon, const QColor& iconColor, const QString& text, const AppThemeData& theme,
                  QWidget* parent) {
  auto* w = new QFrame(parent);
  w->setObjectName(QStringLiteral("FactChip"));
  // The selector names the frame. A plain QFrame rule would also hit the labels inside, as QLabel
  // is a QFrame, and draw a border around each.
  w->setStyleSheet(
      QStringLiteral("#FactChip { border: 1px solid %1; border-radius: 8px; }").arg(theme.scheme.outline.name()));
  auto* r = new QHBoxLayout(w);
  r->setContentsMargins(8, 4, 10, 4);
  r->setSpacing(4);
  r->addWidget(iconLabel(icon, 16, iconColor, w));
  r->addWidget(styledLabel(text, theme.text.bodySmall, theme, &AppThemeData::textColor, w));
  return w;
}

// An icon button in the branded colours, dimmed while disabled.
QToolButton* brandedIconButton(char32_t icon, const QString& tooltip, QWidget* parent, const AppThemeData& theme) {
  auto* b = kit::makeIconButton(icon, tooltip, {.parent = parent, .size = 20, .look = kit::IconButtonLook::glyph});
  // The menu indicator is hidden because one of these buttons carries a menu and Qt would draw an
  // arrow on it. The disabled colour needs HexArgb, since the plain name() drops the alpha value.
  b->setStyleSheet(
      QStringLiteral("QToolButton { color: %1; } QToolButton:disabled { color: %2; } "
                     "QToolButton::menu-indicator { image: none; width: 0; }")
          .arg(onSurfaceVariantOf(theme).name(), withOpacity(onSurfaceVariantOf(theme), 0.3).name(QColor::HexArgb)));
  return b;
}

// Ranks after the third give an invalid colour, which the caller tests with isValid() to fall back
// to theme colours.
QColor podiumColor(int rank) {
  switch (rank) {
    case 1: return QColor(0xFF, 0xC1, 0x07);
    case 2: return QColor(0xB0, 0xBE, 0xC5);
    case 3: return QColor(0xCD, 0x7F, 0x32);
    default: return {};
  }
}

}  // namespace

// A snapshot the entries are built from, also long after the page was built. `ranked` holds copies
// in ranking order, so index i is rank i + 1; `names` maps player ids to display names; `manages`
// decides whether entries get an edit button.
struct ChallengeDetailScreen::Ranking {
  std::vector<db::ClubChallengeScore> ranked;
  QHash<QString, QString> names;
  bool manages = false;
};

ChallengeDetailScreen::ChallengeDetailScreen(providers::ProviderContainer& c, const QString& challengeId,
                                             QWidget* parent)
    : QWidget(parent), s_(c), id_(challengeId) {
  setObjectName(QStringLiteral("ChallengeDetailScreen"));
  auto& area = s_.area();
  challenges_ = area.clubChallengesProvider();
  scores_ = area.challengeScoresProvider(challengeId);
  awards_ = area.clubChallengeAwardsProvider();
  images_ = area.clubChallengeImagesProvider();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  // The callback is the same for all sources watched below; rebuild() itself finds out whether the
  // ranking alone has to change.
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({challenges_.get(), scores_.get(), awards_.get(), images_.get(), players_.get(),
                    &c.permissionsProvider(), &c.readOnlyModeProvider(), &c.currentPlayerIdProvider()});
  auto* themed = new KugelixTheme(new QWidget, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(themed);
  // rebuild() writes into page_, so the page has to exist before the first build at the end of
  // this constructor.
  page_ = kit::fillWithPage(themed->child(), {.objectName = QStringLiteral("ChallengeDetailPage"), .back = true});
  rebuild();
}

// Out of line: the panel's class is only declared in the header.
MyAttemptsPanel* ChallengeDetailScreen::attemptsPanel() const { return panel_; }

// rebuild() takes the attempts panel out of the widget tree for a while. If the page dies while
// the panel has no parent, nobody else deletes it; with a parent, Qt does, and deleting it here is
// left out.
ChallengeDetailScreen::~ChallengeDetailScreen() {
  if (panel_ && !panel_->parent()) delete panel_.data();
}

void ChallengeDetailScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// The one entry for app bar and menu actions, with the same keys that rebuild() puts into
// menuActions_. Without a shown challenge, or with an unknown key, nothing happens.
void ChallengeDetailScreen::runMenuAction(const QString& key) {
  if (!shown_) return;
  // A copy, because an action that changes or deletes the challenge can lead to a rebuild, which
  // replaces or resets shown_.
  const db::ClubChallenge c = *shown_;
  runGuarded(QStringLiteral("ChallengeDetailScreen ") + key, [&] {
    if (key == QLatin1String("edit")) {
      EditorStart start;
      start.challengeId = c.id;
      nav::screenHost().pushScreen(this, challengePages().editor(s_.container(), start), {});
    } else if (key == QLatin1String("activate")) {
      activate(c);
    } else if (key == QLatin1String("finish")) {
      // Status 2 is finished. The menu offers this at status 1 and "activate" at status 0, which
      // activate() turns into 1.
      s_.store().setStatus(c.id, 2);
    } else if (key == QLatin1String("saveTemplate")) {
      saveAsTemplate(c);
    } else if (key == QLatin1String("duplicate")) {
      duplicate(c);
    } else if (key == QLatin1String("pdf")) {
      ChallengePdf::exportChallenge(this, s_.container(), c);
    } else if (key == QLatin1String("certificate")) {
      ChallengePdf::exportCertificates(this, s_.container(), c);
    } else if (key == QLatin1String("pdfSeason")) {
      // The season as stored now; one outside the club gives nothing.
      const auto seasons = s_.store().database().selectRows<db::ClubChallengeSeason>(
          QStringLiteral("id = ? AND organization_id = ?"), {c.seasonId.value_or(QString()), c.organizationId});
      if (!seasons.empty()) ChallengePdf::exportSeason(this, s_.container(), seasons.front());
    } else if (key == QLatin1String("delete")) {
      remove(c);
    }
  });
}

// The status is stored before anyone is notified, so an exception while storing leaves no notice
// and no success message behind. The count of notified picks the message: 0 gives the plain text,
// more gives the singular or plural with the number.
void ChallengeDetailScreen::activate(const db::ClubChallenge& c) {
  s_.store().setStatus(c.id, 1);
  const int n = notifyChallengeActive(s_.container(), c);
  const auto& l = ccL10n();
  showSuccess(this, n > 0 ? l.plural(n, tx::activatedNotifiedOne, tx::activatedNotified).arg(n) : l(tx::activated));
}

// Asks for a name, with the challenge's title as the suggestion, and stores content, rules and
// awards under it. The awards are collected before the dialog opens, so the template matches what
// the manager saw then, even if the list changes meanwhile.
void ChallengeDetailScreen::saveAsTemplate(const db::ClubChallenge& c) {
  const auto& l = ccL10n();
  std::vector<db::ClubChallengeAward> awards;
  for (const auto& a : kit::listOf(awards_))
    if (a.challengeId == c.id) awards.push_back(a);
  // Stable, so awards that share a tier keep the order of the provider's list.
  std::stable_sort(awards.begin(), awards.end(), [](const auto& a, const auto& b) { return a.tier < b.tier; });
  // The answer may come after the page is gone; the pointer is then null and the answer is
  // dropped.
  QPointer<ChallengeDetailScreen> self(this);
  askText(this, QStringLiteral("SaveTemplateDialog"), l(tx::saveAsTemplate), l(tx::templateName), c.title, l(tx::save),
          db::textBoundOf("club_challenge_templates", "name"), [self, c, awards](std::optional<QString> name) {
            // A cancelled dialog gives no name; that and a name of blanks store nothing.
            if (!self || !name || name->trimmed().isEmpty()) return;
            // The answer can arrive after runMenuAction() has returned, outside its guard, so
            // storing gets a guard of its own.
            runGuarded(QStringLiteral("ChallengeDetailScreen saveTemplate"), [&] {
              ChallengeTemplateData t;
              t.title = c.title;
              t.description = c.description;
              t.measureLabel = c.measureLabel;
              t.difficulty = c.difficulty;
              t.scoringMode = c.scoringMode;
              t.requireWitness = c.requireWitness;
              t.requirePhoto = c.requirePhoto;
              t.diagramAsset = c.diagramAsset;
              t.catalogType = c.catalogType;
              // The awards go in by value and without their ids, in tier order; season and status
              // belong to this one challenge and stay out.
              for (const auto& a : awards) t.awards.push_back({a.title, a.description, a.tier, a.minPoints});
              self->s_.store().saveTemplate(t.toJson(), name->trimmed(), c.organizationId);
              showSuccess(self, ccL10n()(tx::templateSaved));
            });
          });
}

void ChallengeDetailScreen::duplicate(const db::ClubChallenge& c) {
  const auto& l = ccL10n();
  // The copy's id comes back and is what the new page is opened with.
  const QString copy = s_.store().duplicateChallenge(c.id, s_.playerId(), l(tx::copySuffix));
  showSuccess(this, l(tx::duplicated));
  // The copy's page takes this one's place.
  auto& host = nav::screenHost();
  host.pushScreen(this, challengePages().detail(s_.container(), copy), {});
  // Popped after the push, because both calls name this page as the one they come from. popScreen
  // can be unset; the copy's page then simply opens in addition.
  if (host.popScreen) host.popScreen(this);
}

// Asks first and deletes only on a yes. The id is captured by value, as the reference `c` need not
// outlive this call.
void ChallengeDetailScreen::remove(const db::ClubChallenge& c) {
  const auto& l = ccL10n();
  QPointer<ChallengeDetailScreen> self(this);
  kit::confirm(
      this,
      brandedQuestion(QStringLiteral("DeleteChallengeDialog"), l(tx::deleteChallenge), l(tx::deleteChallengeText),
                      l(tx::deleteChallenge), true),
      [self, id = c.id](bool yes) {
        if (!yes || !self) return;
        // The page closes only when the guarded deletion reports success; after a failure it stays
        // open with the challenge.
        if (runGuarded(QStringLiteral("ChallengeDetailScreen delete"), [&] { self->s_.store().deleteChallenge(id); }))
          self->page_->close();
      });
}

// Brings the page in line with the providers in one of three ways: it refreshes the ranking only,
// shows a notice when the challenge isn't in the list, or builds app bar and body from the start.
// In a full build, the scroll position and the attempts panel are rescued before the old body
// goes.
void ChallengeDetailScreen::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  const db::ClubChallenge* found = nullptr;
  for (const auto& c : kit::listOf(challenges_))
    if (c.id == id_) found = &c;
  const bool manages = s_.canEdit();
  // While everything above and around the ranking stays, a re-read only
  // swaps the built entries that changed and the crews below them.
  if (found && scroll_ && ranking_) {
    // The key holds other players only by id, the member's own result also by value and points. If
    // another player goes from 5 to 7, the key stays equal and only the ranking is refreshed; if
    // the member does, progress, awards and rank change too and the page is rebuilt.
    const QString key = pageKey(*found);
    if (key == pageKey_) {
      refreshRanking(*found);
      return;
    }
  }
  pageKey_ = found ? pageKey(*found) : QString();
  // The actions are added again further down; without clearing them, each rebuild would put
  // another set into the app bar.
  page_->clearActions();
  menuActions_.clear();
  startOffered_ = false;
  progressText_.clear();
  // Both are read now, as the old scroll area is discarded below; restoreLazyScroll() needs them
  // once the new rows are set.
  const int scroll = scroll_ ? scroll_->verticalScrollBar()->value() : 0;
  const int viewportHeight = scroll_ ? scroll_->viewport()->height() : 0;
  // The attempts panel outlives the rebuild, so what the member is typing stays.
  if (panel_) {
    // Must come before the old body is discarded, since a widget takes its children with it.
    // Without a parent the panel would count as a window of its own, so it is hidden until
    // buildBody() puts it back and shows it.
    panel_->hide();
    panel_->setParent(nullptr);
  }
  if (body_) discardLater(body_);
  // When a challenge was shown, body_ and scroll_ are the same widget, so neither may keep its
  // pointer after the discard.
  body_ = nullptr;
  scroll_ = nullptr;
  if (!found) {
    // Here nothing will take the panel back, so it is deleted, and what was typed in it goes too.
    // Deleting a null pointer does nothing.
    delete panel_.data();
    // With shown_ empty, menu actions and late results of the attempts panel return early.
    shown_.reset();
    page_->setTitle(QString());
    body_ = new QWidget(page_->bodyWidget());
    auto* col = new QVBoxLayout(body_);
    auto* t = styledLabel(l(tx::emptyList), theme.text.bodyLarge, theme, onSurfaceVariantOf, body_);
    t->setObjectName(QStringLiteral("ChallengeMissing"));
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t);
    page_->bodyLayout()->addWidget(body_, 1);
    applyKugelixInputs(this);
    return;
  }
  shown_ = *found;
  page_->setTitle(found->title);
  // A title is free text; Qt's automatic format would render anything that looks like markup.
  page_->titleLabel()->setTextFormat(Qt::PlainText);
  if (manages) {
    // menuActions_ is the single list behind both places. Its order becomes the order in the menu,
    // and a key missing here appears in neither.
    menuActions_ << QStringLiteral("edit");
    if (found->status == 0) menuActions_ << QStringLiteral("activate");
    if (found->status == 1) menuActions_ << QStringLiteral("finish");
    menuActions_ << QStringLiteral("saveTemplate") << QStringLiteral("duplicate") << QStringLiteral("pdf")
                 << QStringLiteral("certificate");
    // The season export is offered only to a challenge that belongs to a season.
    if (found->seasonId) menuActions_ << QStringLiteral("pdfSeason");
    menuActions_ << QStringLiteral("delete");
    // Edit, Activate and Finish stand in the app bar; the rest sits in "Mehr".
    const QColor good =
        theme.scheme.brightness == Brightness::dark ? QColor(0x66, 0xBB, 0x6A) : QColor(0x43, 0xA0, 0x47);
    struct BarAction {
      const char* key;
      Text tip;
      char32_t icon;
      std::optional<QColor> color;
    };
    // This order is the order in the app bar. At status 0 it gives edit and activate, at status 1
    // edit and finish, at any other status edit alone.
    for (const BarAction& a : {BarAction{"edit", tx::edit, kit::icons::edit, std::nullopt},
                               BarAction{"activate", tx::activate, kit::icons::play, good},
                               BarAction{"finish", tx::finish, kit::icons::flag, std::nullopt}}) {
      const QString key = QString::fromLatin1(a.key);
      if (!menuActions_.contains(key)) continue;
      auto* b = brandedIconButton(a.icon, l(a.tip), page_, theme);
      // This replaces the whole sheet brandedIconButton() set, not just its colour.
      if (a.color) b->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(a.color->name()));
      b->setObjectName(QStringLiteral("ChallengeAction-") + key);
      connect(b, &QToolButton::clicked, this, [this, key] { runMenuAction(key); });
      page_->addAction(b);
    }
    auto* more = brandedIconButton(kit::icons::moreVert, l(tx::more), page_, theme);
    more->setObjectName(QStringLiteral("ManagerMenuButton"));
    auto* menu = new QMenu(more);
    menu->setObjectName(QStringLiteral("ManagerMenu"));
    // Only a lookup of text and icon, as a hash has no dependable order. Keys without an entry,
    // namely edit, activate and finish, are skipped below because they already stand in the app
    // bar.
    const QHash<QString, std::pair<Text, char32_t>> entries = {
        {QStringLiteral("saveTemplate"), {tx::saveAsTemplate, kit::icons::bookmark}},
        {QStringLiteral("duplicate"), {tx::duplicate, kit::icons::copy}},
        {QStringLiteral("pdf"), {tx::pdfExport, kit::icons::pdf}},
        {QStringLiteral("certificate"), {tx::pdfCertificates, kit::icons::pdf}},
        {QStringLiteral("pdfSeason"), {tx::pdfSeason, kit::icons::pdf}},
        {QStringLiteral("delete"), {tx::deleteChallenge, kit::icons::del}}};
    for (const auto& key : menuActions_) {
      if (!entries.contains(key)) continue;
      // Dividers before the exports and before deleting.
      if (key == QLatin1String("pdf") || key == QLatin1String("delete")) menu->addSeparator();
      const auto& [text, icon] = entries.value(key);
      const bool danger = key == QLatin1String("delete");
      auto* a = menu->addAction(glyphIcon(icon, danger ? theme.scheme.error : theme.textColor), l(text));
      a->setObjectName(QStringLiteral("menu-") + key);
      connect(a, &QAction::triggered, this, [this, key] { runMenuAction(key); });
    }
    more->setMenu(menu);
    // Opens the menu on a press of the button; no click action is connected to it.
    more->setPopupMode(QToolButton::InstantPopup);
    page_->addAction(more);
  }
  // pageKey() uses the same limit of 600, so once the width has crossed it the next rebuild can't
  // stop at the ranking. Change both together.
  const int side = width() < 600 ? 12 : 16;
  // The width passed is 760 plus both margins, 784 with 12 at the sides and 792 with 16, so the
  // content itself gets 760 either way.
  scroll_ = themedLazyColumn(page_->bodyWidget(), page_->bodyLayout(), QMargins(side, 16, side, 16), Spacing::m,
                             760 + 2 * side);
  scroll_->setObjectName(QStringLiteral("ChallengeDetailScroll"));
  body_ = scroll_;
  buildBody(*found, scroll_);
  // Comes after buildBody(), because an empty column has nothing to scroll to.
  restoreLazyScroll(scroll_, scroll, viewportHeight);
  applyKugelixInputs(this);
}

// Fills a new column from top to bottom. Sections 1 to 8 and the ranking's heading are built at
// once into `content`; the ranking's entries follow on demand and the crews form the footer.
// Handlers created here capture copies, since they run long after the local pointers are gone.
void ChallengeDetailScreen::buildBody(const db::ClubChallenge& c, kit::LazyColumn* column) {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  const bool manages = s_.canEdit();
  const auto player = s_.playerId();
  const bool records = s_.recordsForHimself();
  const bool ended = windowEnded(c, events::localToday());

  // Pointers into the provider's list, used only during this call.
  std::vector<const db::ClubChallengeScore*> scores;
  for (const auto& sc : kit::listOf(scores_))
    if (sc.challengeId == c.id) scores.push_back(&sc);
  // Stays null without a player or without a result of his; the sections below then count 0 or
  // leave the value out.
  const db::ClubChallengeScore* mine = nullptr;
  if (player)
    for (auto* sc : scores)
      if (sc->playerId == *player) mine = sc;
  std::vector<const db::ClubChallengeImage*> images;
  for (const auto& im : kit::listOf(images_))
    if (im.challengeId == c.id) images.push_back(&im);
  // The gallery shows them in this order, and the first readable one becomes the cover.
  std::stable_sort(images.begin(), images.end(), [](auto* a, auto* b) { return a->sortOrder < b->sortOrder; });
  QPixmap cover;
  for (auto* im : images) {
    const auto bytes = decodePlayerPhoto(im->data);
    // A picture that can't be decoded or loaded is passed over. The reset below makes sure that
    // after a failure the cover is null, so the header falls back to the diagram or gradient.
    if (bytes && cover.loadFromData(*bytes)) break;
    cover = QPixmap();
  }

  // Everything above the ranking's entries; the entries are built as they scroll near.
  auto* content = new QWidget;
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);

  // 1. Header.
  col->addWidget(new HeaderCard(c, cover, theme, content));
  bool tiersMalformed = false;
  // Called for the flag alone; the tiers themselves aren't needed here. Only a manager, who can
  // edit the challenge, gets to see the notice.
  storedScoreTiers(c.scoreTiers, &tiersMalformed);
  if (manages && tiersMalformed) {
    auto* warn = styledLabel(l(tx::tiersMalformed), theme.text.bodyMedium, theme, &ColorScheme::error, content);
    warn->setObjectName(QStringLiteral("TiersMalformedNotice"));
    warn->setWordWrap(true);
    col->addWidget(warn);
  }
  const QStringList steps = challengeHowToSteps(c);
  if (!steps.isEmpty()) {
    auto* box = new QFrame(content);
    box->setObjectName(QStringLiteral("HowToBox"));
    box->setStyleSheet(QStringLiteral("#HowToBox { background: %1; border: 1px solid %2; border-radius: 16px; }")
                           .arg(theme.scheme.surface.name(), theme.scheme.outline.name()));
    auto* bc = new QVBoxLayout(box);
    bc->addWidget(
        styledLabel(l(tx::howItWorks), theme.text.titleSmall.withWeight(700), theme, &AppThemeData::textColor, box));
    for (const auto& st : steps) {
      auto* r = new QHBoxLayout;
      r->addWidget(iconLabel(kit::icons::check, 18, &ColorScheme::primary, theme, box), 0, Qt::AlignTop);
      auto* t = styledLabel(st, theme.text.bodyMedium, theme, &AppThemeData::textColor, box);
      // Steps are shown as written; Qt would otherwise guess at markup.
      t->setTextFormat(Qt::PlainText);
      t->setWordWrap(true);
      r->addWidget(t, 1);
      bc->addLayout(r);
    }
    col->addWidget(box);
  }
  const auto target = challengeTarget(c);
  // Mode 1 means lower is better, where a bar filling towards a target would say the opposite. The
  // test for more than 0 also keeps the division below from dividing by zero.
  if (target && *target > 0 && c.scoringMode == 0) {
    // Limits the shown value to the target: 12 of 10 reads "10/10" with a full bar, and no result
    // reads "0/10".
    const double shown = std::clamp(mine ? mine->value : 0.0, 0.0, *target);
    progressText_ = progressNumber(shown) + QLatin1Char('/') + progressNumber(*target);
    auto* r = new QHBoxLayout;
    r->addWidget(styledLabel(l(tx::yourProgress), theme.text.bodyMedium, theme, &AppThemeData::textColor, content));
    r->addStretch(1);
    auto* n = styledLabel(progressText_, theme.text.bodyMedium.withWeight(700), theme, &ColorScheme::primary, content);
    n->setObjectName(QStringLiteral("ProgressNumbers"));
    r->addWidget(n);
    col->addLayout(r);
    auto* bar = new QWidget(content);
    bar->setFixedHeight(10);
    const double frac = std::clamp(shown / *target, 0.0, 1.0);
    // Two stops almost on one spot make a hard edge instead of a blend. With 3 of 10 the solid
    // colour reaches to 0.3 and the pale one starts at 0.3001; at a full bar the second is held at
    // 1, as a stop may not lie beyond it.
    bar->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:%2 %1, "
                                      "stop:%3 %4, stop:1 %4); border-radius: 5px;")
                           .arg(theme.scheme.primary.name())
                           .arg(frac)
                           .arg(std::min(1.0, frac + 0.0001))
                           .arg(withOpacity(theme.scheme.primary, 0.16).name(QColor::HexArgb)));
    col->addWidget(bar);
  }
  // Offered only to someone who records for himself, has a player, and while the challenge is at
  // status 1 with its window still open. The result section further down asks for the same before
  // it shows its form.
  if (records && c.status == 1 && !ended && player) {
    startOffered_ = true;
    auto* start = kit::makeButton(kit::ButtonKind::filled, l(tx::startChallenge),
                                  {.icon = kit::icons::play,
                                   .parent = content,
                                   .look = kit::ButtonLook::brandPill,
                                   .theme = &theme,
                                   .pointer = false,
                                   .radius = 20,
                                   .padding = kit::Padding{10, 10}});
    start->setObjectName(QStringLiteral("StartChallengeButton"));
    connect(start, &QPushButton::clicked, this,
            [this, c, p = *player] { challengePages().recordSheet(this, s_.container(), c, p); });
    col->addWidget(start);
  }
  // Covers a missing tip and one of blanks; past this test the tip surely has a value, so it may
  // be dereferenced.
  if (!c.tip.value_or(QString()).trimmed().isEmpty()) {
    auto* tip = new QFrame(content);
    tip->setObjectName(QStringLiteral("TipBox"));
    const QColor tc = theme.scheme.tertiaryOrSecondary();
    tip->setStyleSheet(
        QStringLiteral("#TipBox { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(withOpacity(tc, 0.12).name(QColor::HexArgb), withOpacity(tc, 0.4).name(QColor::HexArgb)));
    auto* tr = new QHBoxLayout(tip);
    tr->addWidget(iconLabel(kit::icons::lightbulb, 20, ThemeColor(roles::tertiary), theme, tip), 0, Qt::AlignTop);
    auto* t = styledLabel(c.tip->trimmed(), theme.text.bodyMedium, theme, &AppThemeData::textColor, tip);
    t->setTextFormat(Qt::PlainText);
    t->setWordWrap(true);
    tr->addWidget(t, 1);
    col->addWidget(tip);
  }

  // 2. Description.
  if (!c.description.value_or(QString()).isEmpty()) {
    // heading() returns the label inside its row. Adding that label here would pull it out of the
    // row and leave the icon behind, so the host is added.
    col->addWidget(hostOf(heading(kit::icons::notes, l(tx::description), theme, content, nullptr)));
    col->addWidget(
        new SimpleMarkdown(*c.description, theme.text.bodyLarge, theme.fontFamily, theme.textColor, content));
  }
  // 3. Facts.
  auto* factsHost = new QWidget(content);
  auto* facts = new FlowLayout(6, 6, factsHost);
  facts->setContentsMargins(0, 0, 0, 0);
  facts->addWidget(factChip(kit::icons::fire, difficultyColor(c.difficulty),
                            l(tx::difficulty) + QString::number(c.difficulty), theme, factsHost));
  facts->addWidget(factChip(c.scoringMode == 1 ? kit::icons::arrowDownward : kit::icons::arrowUpward,
                            theme.scheme.primary, c.scoringMode == 1 ? l(tx::lowerIsBetter) : l(tx::higherIsBetter),
                            theme, factsHost));
  // Difficulty and direction are always shown, the measure only if it has more than blanks.
  if (!c.measureLabel.value_or(QString()).trimmed().isEmpty())
    facts->addWidget(factChip(kit::icons::ruler, theme.scheme.secondary, c.measureLabel->trimmed(), theme, factsHost));
  col->addWidget(factsHost);
  // 4. Diagram.
  if (!c.diagramAsset.value_or(QString()).isEmpty()) {
    QPixmap px(QStringLiteral(":/") + bouleDiagramImageAsset(*c.diagramAsset));
    // A diagram whose resource can't be loaded leaves the section out. Unlike the header, which
    // draws it only without a cover, this section shows it in either case.
    if (!px.isNull()) {
      auto* d = new QLabel(content);
      d->setObjectName(QStringLiteral("DiagramPicture"));
      d->setPixmap(px.scaledToHeight(200, Qt::SmoothTransformation));
      d->setAlignment(Qt::AlignCenter);
      col->addWidget(d);
    }
  }
  // 5. Pictures.
  std::vector<db::ClubChallengeImage> pictures;
  // Copies for the gallery, which outlives the pointers; the picture used as the cover is among
  // them.
  for (auto* im : images) pictures.push_back(*im);
  col->addWidget(new ChallengeGallery(s_.container(), c, std::move(pictures), manages, content));
  col->addWidget(divider(theme, content));
  // 6. Duels.
  col->addWidget(new ChallengeDuelsSection(s_.container(), c, content));
  col->addWidget(divider(theme, content));

  // 7. Awards.
  const bool narrow = window()->width() < 480;
  // Narrow: an icon with the text as tooltip; else a small icon and the text.
  auto headingButton = [&](char32_t icon, const QString& text, const QString& objectName, QWidget* parent) {
    // Both kinds of button share this base, so the callers connect to clicked() the same way
    // whichever was made.
    QAbstractButton* b = nullptr;
    if (narrow) {
      b = kit::makeIconButton(icon, text, {.parent = parent, .size = 20, .look = kit::IconButtonLook::glyph});
    } else {
      b = kit::makeButton(kit::ButtonKind::text, text,
                          {.icon = icon,
                           .parent = parent,
                           .look = kit::ButtonLook::quiet,
                           .theme = &theme,
                           .padding = kit::Padding{4, 8}});
    }
    b->setObjectName(objectName);
    return b;
  };
  QHBoxLayout* awardsRow = nullptr;
  QWidget* awardsHead = hostOf(heading(kit::icons::trophy, l(tx::awardsToWin), theme, content, &awardsRow));
  col->addWidget(awardsHead);
  std::vector<db::ClubChallengeAward> awards;
  for (const auto& a : kit::listOf(awards_))
    if (a.challengeId == c.id) awards.push_back(a);
  // The row index below is a position in this order, and moveAward() expects a list sorted like
  // this.
  std::stable_sort(awards.begin(), awards.end(), [](const auto& a, const auto& b) { return a.tier < b.tier; });
  if (manages) {
    auto* add = headingButton(kit::icons::add, l(ccdx::award), QStringLiteral("AddAwardButton"), awardsHead);
    // No award given means a new one.
    connect(add, &QAbstractButton::clicked, this, [this, c] { editAward(this, s_.container(), c, std::nullopt); });
    awardsRow->addWidget(add);
  }
  if (awards.empty()) {
    auto* t = styledLabel(l(tx::noAwards), theme.text.bodyMedium, theme, onSurfaceVariantOf, content);
    t->setWordWrap(true);
    col->addWidget(t);
  }
  for (size_t i = 0; i < awards.size(); ++i) {
    const auto& a = awards[i];
    auto* row = new QWidget(content);
    row->setObjectName(QStringLiteral("AwardRow"));
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(0, 0, 0, 0);
    const QColor tierColor = awardTierColor(a.tier, theme);
    auto* badge = iconLabel(kit::icons::trophy, 18, tierColor, row);
    badge->setFixedSize(32, 32);
    badge->setAlignment(Qt::AlignCenter);
    // Appended rather than set, because setStyleSheet() replaces the sheet and would lose what
    // iconLabel() put there.
    badge->setStyleSheet(badge->styleSheet() + QStringLiteral(" QLabel { background: %1; border-radius: 16px; }")
                                                   .arg(withOpacity(tierColor, 0.18).name(QColor::HexArgb)));
    r->addWidget(badge);
    auto* ac = new QVBoxLayout;
    ac->setSpacing(0);
    auto* t = new ElidedLabel(a.title, row);
    t->setFont(theme.text.bodyLarge.withWeight(600).toFont(theme.fontFamily));
    t->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
    ac->addWidget(t);
    QString sub = l(tx::fromPoints).arg(a.minPoints);
    // A description goes in front of the points, parted by a dot; without one the points stand
    // alone.
    if (!a.description.value_or(QString()).isEmpty()) sub = *a.description + QStringLiteral(" · ") + sub;
    auto* st = styledLabel(sub, theme.text.bodySmall, theme, onSurfaceVariantOf, row);
    st->setTextFormat(Qt::PlainText);
    ac->addWidget(st);
    r->addLayout(ac, 1);
    if (manages) {
      auto* up = brandedIconButton(kit::icons::arrowUpward, l(ccdx::moveUp), row, theme);
      up->setObjectName(QStringLiteral("AwardUpButton"));
      // The first award can't go up, and below the last can't go down; a single award has both
      // buttons disabled.
      up->setEnabled(i > 0);
      auto* down = brandedIconButton(kit::icons::arrowDownward, l(ccdx::moveDown), row, theme);
      down->setObjectName(QStringLiteral("AwardDownButton"));
      down->setEnabled(i + 1 < awards.size());
      auto* edit = brandedIconButton(kit::icons::edit, l(ccdx::editAward), row, theme);
      edit->setObjectName(QStringLiteral("AwardEditButton"));
      // Captures the whole list together with the index taken from it, so both belong to the same
      // state when the button is pressed. A stored change alters the award's change time, which
      // alters pageKey() and leads to new rows with a new list.
      auto move = [this, awards, i](int step) {
        runGuarded(QStringLiteral("ChallengeDetailScreen moveAward"),
                   [&] { moveAward(s_.store(), awards, int(i), step); });
      };
      connect(up, &QToolButton::clicked, this, [move] { move(-1); });
      connect(down, &QToolButton::clicked, this, [move] { move(1); });
      connect(edit, &QToolButton::clicked, this, [this, c, a] { editAward(this, s_.container(), c, a); });
      r->addWidget(up);
      r->addWidget(down);
      r->addWidget(edit);
    }
    col->addWidget(row);
  }
  if (!awards.empty())
    col->addWidget(new AwardScale(awards, mine ? std::optional<int64_t>(mine->points) : std::nullopt, theme, content));
  col->addWidget(divider(theme, content));

  // 8. My result.
  const bool ownResult = records && c.status == 1 && player && !ended;
  // A kept panel goes if the form is no longer offered or belongs to another player. The test on
  // ownResult comes first, as only then is `player` known to have a value. Deleting clears panel_,
  // so the branch below makes a new one.
  if (panel_ && (!ownResult || panel_->playerId() != *player)) delete panel_.data();
  if (records && c.status == 1 && player) {
    if (ended) {
      auto* r = new QHBoxLayout;
      r->addWidget(iconLabel(kit::icons::lockClock, 20, &ColorScheme::error, theme, content));
      auto* t = styledLabel(l(tx::windowEnded), theme.text.bodyMedium, theme, &ColorScheme::error, content);
      t->setObjectName(QStringLiteral("WindowEndedText"));
      t->setWordWrap(true);
      r->addWidget(t, 1);
      col->addLayout(r);
    } else {
      auto* h = styledLabel(l(tx::myResult), theme.text.titleMedium.withWeight(700), theme, &AppThemeData::textColor,
                            content);
      h->setObjectName(QStringLiteral("MyResultHeading"));
      col->addWidget(h);
      // Without a result the rank starts from 0 points.
      col->addWidget(new RankProgressCard(RewardRanks::rankProgress(mine ? mine->points : 0, false), l(tx::yourRank),
                                          std::nullopt, theme, content));
      if (panel_) {
        // Puts the kept panel into the new body and hands it the current challenge; its input and
        // its callback are still in place.
        panel_->setParent(content);
        panel_->setChallenge(c);
      } else {
        panel_ = new MyAttemptsPanel(s_.container(), c, *player, content);
        // Set once when the panel is made. A recorded result first opens the completion, and
        // closing that starts the celebration.
        panel_->onRecorded = [this](int n, double value, const std::vector<ChallengeReward>& rewards) {
          if (!shown_) return;
          // The rewards are celebrated once the completion is closed.
          QPointer<ChallengeDetailScreen> self(this);
          const db::ClubChallenge c = *shown_;
          // Read now, since by the time the completion closes a rebuild may have deleted the
          // panel.
          const QString player = panel_->playerId();
          showChallengeCompletion(this, n, c, c.displayPoints, value, [self, c, player, rewards] {
            if (self) celebrateRewards(self, self->s_.container(), player, c.title, rewards);
          });
        };
      }
      col->addWidget(panel_);
      // Needed for a kept panel: rebuild() hid it, and taking a new parent doesn't show it again.
      panel_->show();
    }
    col->addWidget(divider(theme, content));
  }

  // 9. Ranking.
  QHBoxLayout* rankingRow = nullptr;
  QWidget* rankingHead = hostOf(heading(kit::icons::leaderboard, l(tx::ranking), theme, content, &rankingRow));
  col->addWidget(rankingHead);
  if (manages) {
    auto* add =
        headingButton(kit::icons::personAdd, l(ccdx::addResult), QStringLiteral("AddResultButton"), rankingHead);
    // Players who already have a result, frozen into the button's handler. pageKey() lists the
    // same players, so a new or removed result rebuilds the page and this set with it.
    QSet<QString> have;
    for (auto* sc : scores) have.insert(sc->playerId);
    connect(add, &QAbstractButton::clicked, this, [this, c, have] { addScoresFor(this, s_.container(), c, have); });
    rankingRow->addWidget(add);
  }
  if (scores.empty())
    col->addWidget(styledLabel(l(tx::noScores), theme.text.bodyMedium, theme, onSurfaceVariantOf, content));
  // Has to be set before setRows(), because rankingLine() reads it for each entry.
  ranking_ = rankingOf(c);
  // These point to entries of the old body and must not be compared or replaced in the new one.
  entries_.clear();
  // The builder runs again and again while scrolling, so it takes the challenge by value. It reads
  // ranking_ at each call and so picks up a ranking swapped in by refreshRanking().
  column->setRows(
      int(ranking_->ranked.size()), [this, c](int i, QWidget* parent) { return rankingLine(c, i, parent); }, content);
  // 10. Crews.
  crews_ = new ChallengeCrewRanking(s_.container(), c, ranking_->ranked, nullptr);
  setLazyFooter(column, crews_);
}

// Takes a fresh snapshot of results, names and rights. It changes no member; the caller stores
// what it returns.
std::shared_ptr<ChallengeDetailScreen::Ranking> ChallengeDetailScreen::rankingOf(const db::ClubChallenge& c) {
  std::vector<const db::ClubChallengeScore*> scores;
  for (const auto& sc : kit::listOf(scores_))
    if (sc.challengeId == c.id) scores.push_back(&sc);
  std::vector<ChallengeResultEntry> entries;
  // Filled in the same order as `scores`, because the positions from rankPositions() are used as
  // indexes into `scores`. For results A, B, C the positions 2, 0, 1 would give the ranking C, A,
  // B.
  for (auto* sc : scores) entries.push_back({sc->playerId, sc->recordedAt, sc->value});
  auto ranking = std::make_shared<Ranking>();
  for (size_t pos : ChallengeScoring::rankPositions(entries, c.scoringMode)) ranking->ranked.push_back(*scores[pos]);
  // Takes in all players and not just those with a result, since witnesses are looked up here as
  // well.
  for (const auto& p : kit::listOf(players_)) ranking->names.insert(p.id, db::PlayerDisplayName::displayName(p));
  ranking->manages = s_.canEdit();
  return ranking;
}

namespace {

// What a ranking entry shows; the score's own fields go by its change time.
QString entryKey(const db::ClubChallengeScore& sc, int rank, const QHash<QString, QString>& names) {
  // The separator keeps neighbours apart: without it, rank 1 with the name "2x" and rank 12 with
  // "x" would read the same. The rank is included because a result can move without being changed
  // itself.
  return QStringList{sc.id, QString::number(sc.updatedAt.micros()), QString::number(rank), names.value(sc.playerId),
                     names.value(sc.witnessPlayerId.value_or(QString()))}
      .join(QChar(0x1F));
}

}  // namespace

// Builds the entry at index i, notes its key on the widget and records it in entries_, which is
// how refreshRanking() finds it again. Both the column and refreshRanking() call this; i must lie
// within the current ranking.
QWidget* ChallengeDetailScreen::rankingLine(const db::ClubChallenge& c, int i, QWidget* parent) {
  const auto theme = kugelixThemeData();
  const auto& sc = ranking_->ranked[size_t(i)];
  auto* row = rankingEntry(c, sc, i + 1, ranking_->names, ranking_->manages, theme, onSurfaceVariantOf(theme), parent);
  row->setProperty("kxEntryKey", entryKey(sc, i + 1, ranking_->names));
  // Entries need not arrive in order. If index 5 comes first, the list grows to 6 with five nulls
  // before it, which refreshRanking() skips.
  if (entries_.size() <= size_t(i)) entries_.resize(size_t(i) + 1);
  entries_[size_t(i)] = row;
  return row;
}

// Joins what the page outside the ranking's entries and the crews depends on. A value shown there
// but missing here would stay stale, because an equal key lets rebuild() stop early. The
// challenge's change time stands for its other fields, and the window test is included since a new
// day can close it without any change to the data.
QString ChallengeDetailScreen::pageKey(const db::ClubChallenge& c) {
  const auto theme = kugelixThemeData();
  const auto player = s_.playerId();
  QStringList key{QString::number(c.updatedAt.micros()),
                  QString::number(c.status),
                  c.title,
                  QString::number(int(s_.canEdit())),
                  QString::number(int(s_.recordsForHimself())),
                  player.value_or(QString()),
                  QString::number(int(windowEnded(c, events::localToday()))),
                  QString::number(int(width() < 600)),
                  QString::number(int(window()->width() < 480)),
                  QString::number(int(ccL10n().language())),
                  theme.scheme.primary.name(),
                  QString::number(int(currentAppTheme().brightness()))};
  // Who has a result (the add-result picker leaves them out) and the member's own.
  QStringList scored;
  for (const auto& sc : kit::listOf(scores_)) {
    if (sc.challengeId != c.id) continue;
    scored << sc.playerId;
    // The progress, the marker on the award scale and the rank card are built from these two.
    if (player && sc.playerId == *player) key << QString::number(sc.value) << QString::number(sc.points);
  }
  // Sorted so that a mere change of order in the provider's list doesn't cause a full rebuild.
  scored.sort();
  key << scored.join(QLatin1Char(','));
  for (const auto& im : kit::listOf(images_))
    if (im.challengeId == c.id) key << im.id + QLatin1Char('/') + QString::number(im.sortOrder);
  // An edited award shows by its change time, an added or removed one by its id.
  for (const auto& a : kit::listOf(awards_))
    if (a.challengeId == c.id) key << a.id + QLatin1Char('/') + QString::number(a.updatedAt.micros());
  return key.join(QChar(0x1F));
}

// Swaps only those entries whose key no longer matches. If ranks 2 and 3 trade places, both are
// built anew while rank 1 and its reaction bar stay untouched. Entries not built yet need no work,
// as they will read the new ranking_.
void ChallengeDetailScreen::refreshRanking(const db::ClubChallenge& c) {
  shown_ = c;
  ranking_ = rankingOf(c);
  auto* col = scroll_->column();
  // An equal page key means as many results as before; the second limit still keeps the index
  // inside the new ranking.
  for (size_t i = 0; i < entries_.size() && i < ranking_->ranked.size(); ++i) {
    QWidget* old = entries_[i];
    if (!old) continue;
    if (old->property("kxEntryKey").toString() == entryKey(ranking_->ranked[i], int(i) + 1, ranking_->names)) continue;
    // An entry that is no longer in the column's layout has no place to be replaced at and is
    // passed over.
    const int at = col->indexOf(old);
    if (at < 0) continue;
    // Inserted before the old one is removed, while its index still holds. rankingLine() also puts
    // the new widget into entries_, so `old` is now the only handle on the previous one.
    col->insertWidget(at, rankingLine(c, int(i), old->parentWidget()));
    col->removeWidget(old);
    // Removing a widget from a layout neither deletes nor hides it, so it has to be discarded as
    // well.
    discardLater(old);
  }
  // The crews sum every member's points: one changed result may move them.
  if (crews_) crews_->setScores(ranking_->ranked);
}

// Builds the look of one entry, the result row with the reactions under it, from what it is given.
// It leaves entries_ and the entry key to rankingLine().
QWidget* ChallengeDetailScreen::rankingEntry(const db::ClubChallenge& c, const db::ClubChallengeScore& score, int rank,
                                             const QHash<QString, QString>& names, bool manages,
                                             const AppThemeData& theme, const QColor& muted, QWidget* parent) {
  const auto& l = ccL10n();
  const auto* sc = &score;
  auto* entry = new QWidget(parent);
  auto* ec = new QVBoxLayout(entry);
  ec->setContentsMargins(0, 0, 0, 0);
  ec->setSpacing(Spacing::m);
  auto* row = new QWidget(entry);
  row->setObjectName(QStringLiteral("RankingEntry"));
  auto* r = new QHBoxLayout(row);
  r->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
  auto* badge = new QLabel(QString::number(rank), row);
  badge->setObjectName(QStringLiteral("RankCircle"));
  badge->setFixedSize(28, 28);
  badge->setAlignment(Qt::AlignCenter);
  const QColor pc = podiumColor(rank);
  badge->setStyleSheet(QStringLiteral("QLabel { border-radius: 14px; font-weight: 700; font-size: 12px; background: "
                                      "%1; color: %2; }")
                           .arg(pc.isValid() ? pc.name() : theme.scheme.secondaryContainer.name(),
                                pc.isValid() ? QStringLiteral("#1A1A1A") : theme.scheme.onSecondaryContainer.name()));
  r->addWidget(badge);
  auto* rc = new QVBoxLayout;
  rc->setSpacing(0);
  // A player missing from the list is shown by his id.
  auto* name = new ElidedLabel(names.value(sc->playerId, sc->playerId), row);
  name->setFont(theme.text.bodyLarge.toFont(theme.fontFamily));
  name->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
  rc->addWidget(name);
  QString sub = l(tx::resultPrefix) + formatChallengeValue(sc->value) + QStringLiteral(" · ") +
                l.countPlural(sc->points, tx::pointSuffixOne, tx::pointsSuffix);
  // A single attempt isn't mentioned.
  if (sc->attempts > 1) sub += QStringLiteral(" · ") + l(tx::attemptsCount).arg(sc->attempts);
  auto* sl = styledLabel(sub, theme.text.bodySmall, theme, muted, row);
  sl->setObjectName(QStringLiteral("RankingSubtitle"));
  rc->addWidget(sl);
  r->addLayout(rc, 1);
  std::optional<RewardRank> reward;
  // The limits rise, so the last one reached wins: 12 points pass 1 and 10 and give aufsteiger, 0
  // points give no badge. The order must stay ascending.
  for (auto [rr, min] : {std::pair{RewardRank::starter, 1},
                         {RewardRank::aufsteiger, 10},
                         {RewardRank::champion, 20},
                         {RewardRank::legende, 35}})
    if (sc->points >= min) reward = rr;
  if (reward) r->addWidget(new RewardBadgeWidget(*reward, 24, false, row));
  if (!sc->proofImage.value_or(QString()).isEmpty()) r->addWidget(proofThumb(sc->proofImage, 32, row));
  if (sc->witnessPlayerId) {
    auto* w = iconLabel(kit::icons::verifiedUser, 18, &ColorScheme::secondary, theme, row);
    // The tooltip names the witness, or gives the id if the player isn't in the list.
    w->setToolTip(l(tx::witnessedBy) + names.value(*sc->witnessPlayerId, *sc->witnessPlayerId));
    r->addWidget(w);
  }
  if (sc->confirmed) r->addWidget(iconLabel(kit::icons::verified, 18, &ColorScheme::primary, theme, row));
  if (manages) {
    auto* edit = brandedIconButton(kit::icons::edit, l(ccdx::editResult), row, theme);
    edit->setObjectName(QStringLiteral("ScoreEditButton"));
    const QString who = names.value(sc->playerId, sc->playerId);
    connect(edit, &QToolButton::clicked, this,
            [this, c, score = *sc, who] { editScore(this, s_.container(), c, score, who, std::nullopt); });
    r->addWidget(edit);
  }
  ec->addWidget(row);
  auto* reactions = new QWidget(entry);
  auto* rr = new QHBoxLayout(reactions);
  rr->setContentsMargins(16, 0, 0, Spacing::xs);
  // Part of the same entry, so the reactions move along with their result when an entry is
  // replaced.
  rr->addWidget(new ChallengeReactionBar(s_.container(), c.id, sc->playerId, reactions), 1);
  ec->addWidget(reactions);
  return entry;
}

}  // namespace kx::clubchallenges

#include "moc_challenge_detail_screen.cpp"
