/*
 * Builds a list page of tournament systems as tappable cards, and a rules page for a single
 * system. A tap on a system card pushes its rules page through the screen host, while the advisor
 * card pushes a screen looked up by name. Both pages print through one shared helper, the list
 * with the whole set of systems and the rules page with just its own. The rules page may end in a
 * bottom button, which either opens the create screen with a preset or shows a message that this
 * system cannot be created.
 */
#include "features/guides/tournament_systems_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/guides/tournament_systems_pdf.h"
#include "features/guides/rule_blocks_view.h"
#include "shared/navigation/screen_host.h"
#include "core/auth/tournament_rights.h"
#include "shared/turnier_setup/setup_services.h"
#include "l10n/texts/guides_texts.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/round_disc.h"
#include "shared/widgets/icons.h"

namespace kx::guides {

namespace tx = texts::guidesSystems;

namespace {

constexpr int kSystemsListWidth = 720;
constexpr int kRulesWidth = 720;
constexpr int kBadge = 44;
// Icon sizes: chips and status rows, list symbols, the advisor's symbol.
constexpr int kIconTiny = 14, kIconSmall = 16, kSystemsIcon = 24, kIconLarge = 32;

// These views speak German whatever the interface language.
QString inGerman(const Text& t) { return t.in(Language::de); }

// Gives the success colour the shape of a theme function, so that it can be wrapped in a
// ThemeColor like the members of ColorScheme.
QColor successOf(const AppThemeData& theme) { return kugelixColorsOf(theme).success; }

// A small rounded label.
QLabel* pill(const QString& text, const AppThemeData& theme, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QStringLiteral("PhasePill"));
  l->setFont(theme.text.labelSmall.toFont(theme.fontFamily));
  // The first arg call fills %1 and %2 together. Each later call fills the lowest placeholder
  // still open, so the order is radius, vertical padding, horizontal padding.
  l->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border-radius:%3px;padding:%4px %5px;}")
                       .arg(theme.scheme.secondaryContainer.name(), theme.scheme.onSecondaryContainer.name())
                       .arg(Radii::chip)
                       .arg(Spacing::xxs)
                       .arg(Spacing::s));
  return l;
}

// A pill with a faint background, an outline, an icon and a label; a positive
// one in the primary colour, a neutral one muted.
QWidget* infoChip(char32_t icon, const QString& label, bool positive, const AppThemeData& theme, QWidget* parent) {
  const QColor fg = positive ? theme.scheme.primary : onSurfaceVariantOf(theme);
  auto* w = new QFrame(parent);
  w->setObjectName(QStringLiteral("InfoChip"));
  // The selector names the object because a bare QFrame rule would also reach the labels inside,
  // QLabel being a QFrame, and draw the border around each. HexArgb keeps the 8 percent opacity;
  // the default name() drops alpha and would give a solid fill.
  w->setStyleSheet(QStringLiteral("QFrame#InfoChip{background:%1;border:1px solid %2;border-radius:%3px;}")
                       .arg(withOpacity(fg, 0.08).name(QColor::HexArgb), theme.scheme.outlineVariant.name())
                       .arg(Radii::card / 2));
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(Spacing::m, Spacing::xs, Spacing::m, Spacing::xs);
  row->setSpacing(Spacing::sm);
  // Both branches are wrapped in ThemeColor because a member pointer and a function have no common
  // type for the conditional operator.
  row->addWidget(iconLabel(icon, kIconSmall,
                           positive ? ThemeColor(&ColorScheme::primary) : ThemeColor(onSurfaceVariantOf), theme, w));
  auto* text = styledLabel(label, theme.text.labelMedium, theme,
                           positive ? ThemeColor(&ColorScheme::primary) : ThemeColor(onSurfaceVariantOf), w);
  text->setObjectName(QStringLiteral("InfoChipLabel"));
  row->addWidget(text);
  return w;
}

QLabel* chevron(const AppThemeData& theme, QWidget* parent) {
  return iconLabel(kit::icons::chevronRight, kSystemsIcon, onSurfaceVariantOf, theme, parent);
}

// Lays the document out and opens the preview above `from`. A failure goes
// on to the application's handler, without a preview.
void showSystemsPdf(QWidget* from, const std::vector<const TournamentSystemInfo*>& systems, const QString& docTitle,
                    const QString& previewTitle, const QString& saveLabel) {
  PdfDocument doc = buildTournamentSystemsPdf(systems, docTitle);
  // Only the bytes are moved out of doc, so its file name is still intact when it is read as the
  // next member.
  PdfExportService::deliver(
      from, PdfDelivery{std::move(doc.bytes), doc.fileName, PdfDeliveryLabels{saveLabel, previewTitle}});
}

}  // namespace

// ---- TapCard ----

TapCard::TapCard(QWidget* parent) : QFrame(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // With WA_Hover Qt repaints the card when the mouse enters or leaves. paintEvent relies on that,
  // as it asks underMouse() only while painting.
  setAttribute(Qt::WA_Hover);
}

// Draws the whole card itself without calling QFrame. The theme is read anew on each paint, so
// fill and outline follow the current theme.
void TapCard::paintEvent(QPaintEvent*) {
  const auto& theme = currentAppTheme();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The inset of half a pixel keeps a 1 px pen inside the widget: at a width of 100 the outline
  // runs from 0.5 to 99.5 and its stroke covers 0 to 100.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = highlighted ? theme.scheme.primaryContainer : theme.card.color;
  if (underMouse()) fill = alphaBlend(withOpacity(theme.scheme.onSurface, 0.04), fill);
  p.setBrush(fill);
  // Keyboard focus wins over the theme's own card border, and outlineVariant is the fallback when
  // the theme sets none.
  p.setPen(hasFocus()          ? QPen(theme.scheme.primary, 2)
           : theme.card.border ? QPen(*theme.card.border, 1)
                               : QPen(theme.scheme.outlineVariant, 1));
  p.drawRoundedRect(r, theme.card.radius, theme.card.radius);
}

// A tap counts on release, not on press. Qt sends the release to the widget that took the press
// even if the pointer has moved off, so the rect test lets the user cancel by dragging away. The
// base call runs after the slots, so a directly connected slot must not delete the card on the
// spot.
void TapCard::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit tapped();
  QFrame::mouseReleaseEvent(e);
}

// Return, keypad Enter and Space act like a click and are consumed here. Other keys go to the base
// class, which leaves them to the parent widgets.
void TapCard::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
    emit tapped();
    return;
  }
  QFrame::keyPressEvent(e);
}

// ---- the list ----

TournamentSystemsScreen::TournamentSystemsScreen(providers::ProviderContainer& c, QWidget* parent)
    : kit::Page(QStringLiteral("TournamentSystemsScreen"), true, parent), c_(c) {
  setProperty(kOneLanguageProperty, true);  // German in every language
  const auto& theme = currentAppTheme();
  setTitle(inGerman(tx::listTitle));
  exportAll_ = kit::makeIconButton(kit::icons::pdf, inGerman(tx::exportAll),
                                   {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  exportAll_->setObjectName(QStringLiteral("ExportAllButton"));
  connect(exportAll_, &QToolButton::clicked, this, [this] {
    showSystemsPdf(this, allTournamentSystems(), inGerman(tx::pdfTitle), inGerman(tx::listTitle),
                   inGerman(tx::saveSystems));
  });
  addAction(exportAll_);
  QWidget* form = addFormColumn(kSystemsListWidth);
  auto* col = new QVBoxLayout(form);
  col->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::xl);
  col->setSpacing(Spacing::s);

  advisor_ = new TapCard(form);
  advisor_->setObjectName(QStringLiteral("AdvisorCard"));
  advisor_->highlighted = true;
  {
    auto* row = new QHBoxLayout(advisor_);
    row->setContentsMargins(Spacing::l, Spacing::l, Spacing::m, Spacing::l);
    row->setSpacing(Spacing::m);
    row->addWidget(
        iconLabel(kit::icons::tipsAndUpdates, kIconLarge, &ColorScheme::onPrimaryContainer, theme, advisor_));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::xxs);
    texts->addWidget(styledLabel(inGerman(tx::advisorTitle), theme.text.titleMedium.withWeight(700), theme,
                                 &ColorScheme::onPrimaryContainer, advisor_));
    auto* line =
        styledLabel(inGerman(tx::advisorLine), theme.text.bodySmall, theme, &ColorScheme::onPrimaryContainer, advisor_);
    line->setWordWrap(true);
    texts->addWidget(line);
    // The stretch factor gives the texts the spare width, which pushes the chevron to the right
    // edge.
    row->addLayout(texts, 1);
    row->addWidget(
        iconLabel(kit::icons::chevronRight, kSystemsIcon, &ColorScheme::onPrimaryContainer, theme, advisor_));
  }
  // The advisor is a registered screen; without it registered its page says so.
  connect(advisor_, &TapCard::tapped, this, [this] {
    // The name is looked up at each tap, so a screen registered after this list was built is still
    // found. A null result leads to the placeholder page.
    const QString name = QStringLiteral("TournamentAdvisorScreen");
    QWidget* page = nav::makeScreen(name);
    nav::screenHost().pushScreen(this, page ? page : nav::placeholderPage(name, inGerman(tx::advisorTitle)), {});
  });
  col->addWidget(advisor_);

  col->addSpacing(Spacing::s);
  auto* section = kit::headingLabel(inGerman(tx::allSystems), theme, form, true);
  section->setObjectName(QStringLiteral("SectionLabel"));
  col->addWidget(section);

  for (const auto& info : tournamentSystems()) {
    auto* card = new TapCard(form);
    card->setObjectName(QStringLiteral("SystemCard_") + info.idText());
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Spacing::l, Spacing::m, Spacing::m, Spacing::m);
    row->setSpacing(Spacing::m);
    row->addWidget(kit::RoundDisc::icon(info.icon, kSystemsIcon, &ColorScheme::secondaryContainer,
                                        &ColorScheme::onSecondaryContainer, kBadge, card),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::xxs);
    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::s);
    auto* name =
        styledLabel(info.nameText(), KugelixTextStyles::cardTitle(theme), theme, &ColorScheme::onSurface, card);
    name->setObjectName(QStringLiteral("SystemName"));
    name->setWordWrap(true);
    head->addWidget(name, 1);
    // Only the value 2 counts as two phases; any other value gets the one-phase label. The chips
    // on the rules page use the same test.
    head->addWidget(pill(inGerman(info.phases == 2 ? tx::twoPhase : tx::onePhase), theme, card), 0, Qt::AlignTop);
    texts->addLayout(head);
    auto* summary = styledLabel(info.summaryText(), theme.text.bodySmall, theme, onSurfaceVariantOf, card);
    summary->setObjectName(QStringLiteral("SystemSummary"));
    summary->setWordWrap(true);
    texts->addWidget(summary);
    auto* status = new QHBoxLayout;
    status->setSpacing(Spacing::xs);
    const bool playable = info.playable();
    // One colour serves both the icon and the text of the status row, so the two cannot drift
    // apart.
    const ThemeColor statusColor = playable ? ThemeColor(successOf) : ThemeColor(onSurfaceVariantOf);
    status->addWidget(
        iconLabel(playable ? kit::icons::checkCircle : kit::icons::hourglass, kIconTiny, statusColor, theme, card));
    auto* statusText = styledLabel(inGerman(playable ? tx::playable : tx::engineLater), theme.text.labelSmall, theme,
                                   statusColor, card);
    statusText->setObjectName(QStringLiteral("SystemStatus"));
    status->addWidget(statusText);
    status->addStretch(1);
    texts->addLayout(status);
    row->addLayout(texts, 1);
    row->addWidget(chevron(theme, card), 0, Qt::AlignVCenter);
    // The lambda keeps a pointer to the list's own entry, not a copy. The entries of
    // tournamentSystems() must therefore stay in place for as long as the cards can be tapped.
    const TournamentSystemInfo* entry = &info;
    connect(card, &TapCard::tapped, this, [this, entry] { openRules(*entry); });
    // Cards are kept in the order of the systems; the advisor card is not added here.
    cards_.push_back(card);
    col->addWidget(card);
  }
  col->addStretch(1);
}

// Builds a new rules page on each call and hands it to the screen host without a parent.
void TournamentSystemsScreen::openRules(const TournamentSystemInfo& info) {
  nav::screenHost().pushScreen(this, new TournamentSystemRulesScreen(c_, info), {});
}

// ---- the rules page ----

TournamentSystemRulesScreen::TournamentSystemRulesScreen(providers::ProviderContainer& c,
                                                         const TournamentSystemInfo& info, QWidget* parent)
    : kit::Page(QStringLiteral("TournamentSystemRulesScreen"), true, parent), c_(c), info_(info) {
  const auto& theme = currentAppTheme();
  setTitle(info.nameText());
  print_ = kit::makeIconButton(kit::icons::print, inGerman(tx::print),
                               {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  print_->setObjectName(QStringLiteral("PrintButton"));
  // The click comes after the constructor has ended, so the lambda reads the member info_ rather
  // than the parameter. The list holds one pointer, and the system's name serves as both document
  // and preview title.
  connect(print_, &QToolButton::clicked, this,
          [this] { showSystemsPdf(this, {&info_}, info_.nameText(), info_.nameText(), inGerman(tx::saveRules)); });
  addAction(print_);
  QWidget* form = addFormColumn(kRulesWidth);
  auto* col = new QVBoxLayout(form);
  col->setContentsMargins(Spacing::xl, Spacing::l, Spacing::xl, Spacing::xl);
  col->setSpacing(Spacing::s);
  auto* name =
      styledLabel(info.nameText(), theme.text.headlineSmall.withWeight(700), theme, &ColorScheme::onSurface, form);
  name->setObjectName(QStringLiteral("RulesName"));
  name->setWordWrap(true);
  col->addWidget(name);
  auto* summary = styledLabel(info.summaryText(), theme.text.bodyMedium, theme, onSurfaceVariantOf, form);
  summary->setObjectName(QStringLiteral("RulesSummary"));
  // font() gives read-only access, so the italic flag is set on a copy that is then put back.
  QFont italic = summary->font();
  italic.setItalic(true);
  summary->setFont(italic);
  summary->setWordWrap(true);
  col->addWidget(summary);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(Spacing::s);
  chips->addWidget(infoChip(info.phases == 2 ? kit::icons::looksTwo : kit::icons::looksOne,
                            inGerman(info.phases == 2 ? tx::chipTwoPhase : tx::chipOnePhase), false, theme, form));
  // Only the playable chip is a positive one in the primary colour; the waiting one stays muted.
  chips->addWidget(info.playable() ? infoChip(kit::icons::check, inGerman(tx::chipPlayable), true, theme, form)
                                   : infoChip(kit::icons::hourglass, inGerman(tx::engineLater), false, theme, form));
  chips->addStretch(1);
  col->addSpacing(Spacing::xs);
  col->addLayout(chips);
  col->addSpacing(Spacing::s);
  col->addWidget(ruleBlocksView(info.blocks, form));
  col->addStretch(1);

  // The fixed bottom bar.
  auto* bar = new QWidget(bodyWidget());
  bar->setObjectName(QStringLiteral("BottomBar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::m);
  // Permissions are read once, while the page is being built. If there is no data yet, mayCreate
  // is asked with an empty user.
  const auto& perms = c_.permissionsProvider().value().data;
  // There are three outcomes. A creatable system gives a create button to a user with the right to
  // create, and no button at all to others. A system that cannot be created gives the notice
  // button to everyone, whatever their rights.
  if (info.creatable()) {
    // Only those who may create tournaments get the shortcut into the create screen.
    if (mayCreate(perms ? perms->user() : std::nullopt)) {
      create_ = new kit::PillButton(inGerman(tx::createNew), kit::icons::add, &ColorScheme::primary,
                                    &ColorScheme::onPrimary, true, bar);
      create_->setObjectName(QStringLiteral("CreateButton"));
      connect(create_, &QPushButton::clicked, this, &TournamentSystemRulesScreen::create);
    }
  } else {
    create_ = new kit::PillButton(inGerman(tx::notCreatable), kit::icons::info, onSurfaceVariantOf,
                                  &ColorScheme::surface, false, bar);
    create_->setObjectName(QStringLiteral("NotCreatableButton"));
    connect(create_, &QPushButton::clicked, this,
            [this] { nav::screenHost().snack(this, inGerman(tx::notCreatableMessage), false); });
  }
  // Relies on create_ staying null unless a branch above has set it. The stretches on both sides
  // centre the button.
  if (create_) {
    row->addStretch(1);
    row->addWidget(create_);
    row->addStretch(1);
    bodyLayout()->addWidget(bar);
  } else {
    // The bar is already a child of the body and would appear together with it, outside the
    // layout, so leaving it out of the layout is not enough.
    bar->hide();
  }
}

// Passes on either the system or the variant, never both: an entry with a system value sets
// preset.system, and one without sets variant to 1 and leaves preset.system at its default.
void TournamentSystemRulesScreen::create() {
  kx::AdvisorPick preset;
  if (info_.system) preset.system = *info_.system;
  else preset.variant = 1;  // mêlée is played as the supermêlée variant
  kx::pushTournamentCreate(this, c_, preset);
}

// Finds the system by its key and builds its rules page. An unknown key gives null, which the
// caller must check. The page has no parent, so the caller has to take it over.
QWidget* systemRulesPage(providers::ProviderContainer& c, const QString& key) {
  const TournamentSystemInfo* info = tournamentSystemById(key);
  return info ? new TournamentSystemRulesScreen(c, *info) : nullptr;
}

}  // namespace kx::guides

#include "moc_tournament_systems_screen.cpp"
