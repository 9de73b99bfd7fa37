/*
 * Builds the form in which a club challenge is made or changed, and writes the result to the
 * store. The constructor fills the fields from a challenge, a template or nothing and lays out
 * empty host widgets, which refresh and the rebuild methods then fill from the members holding the
 * choices. A tap changes such a member and rebuilds the controls that show it, while typed text
 * stays in its input widget until save reads it. saving_ is set while save runs, and the rebuilds
 * disable their controls by it. editing_ decides whether save creates or updates, and is set after
 * a create so that a further save updates.
 */
#include "features/club_challenges/challenge_edit_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/challenges/boule_catalog.h"
#include "core/challenges/challenge_seasons.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/events/event_rules.h"
#include "core/players/player_classes.h"
#include "core/util/clock.h"
#include "features/club_challenges/challenge_gamification.h"
#include "features/club_challenges/challenge_icons.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/error_boundary.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/segmented_choice.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/live_text.h"
#include "shared/widgets/text_bound.h"
#include "core/db/text_bounds.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
using kit::listOf;

namespace {

// The day is read in local time, because one moment can fall on different days: 22:00 UTC on 12
// June is already 13 June at UTC+2. No timestamp gives no date.
std::optional<QDate> localDate(const std::optional<Timestamp>& t) {
  if (!t) return std::nullopt;
  const auto f = t->toLocal().fields();
  return QDate(int(f.year), f.month, f.day);
}

// Counterpart of localDate: the day goes in with all its time fields zero, and no date gives no
// timestamp. The end day is written this way too, so its timestamp marks the start of that day,
// not its close.
std::optional<Timestamp> atMidnight(const std::optional<QDate>& d) {
  if (!d) return std::nullopt;
  return Timestamp::fromFields({d->year(), d->month(), d->day(), 0, 0, 0, 0, 0}, false);
}

// Lets an optional text be stored as absent rather than as an empty string; text of spaces alone
// counts as absent too.
std::optional<QString> trimmedOrNone(const QString& s) {
  const QString t = s.trimmed();
  return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// `w` as high as `lines` lines of its text size of the moment and `extra`
// (at most, or exactly when `fixed`), now and after every switch.
void keepLinesHigh(QWidget* w, int lines, int extra, bool fixed) {
  // The height is worked out inside the callback, so each run measures the font the widget has
  // then. With a line spacing of 16, two lines and an extra of 2 give 2 * 16 + 2 = 34 pixels.
  keepApplied(w, [w, lines, extra, fixed] {
    const int h = QFontMetrics(w->font()).lineSpacing() * lines + extra;
    fixed ? w->setFixedHeight(h) : w->setMaximumHeight(h);
  });
}

// Stacks label, field and help text in one new widget, leaving out the label or the help when its
// text is empty. The field becomes a child of that widget, so callers may create it under another
// parent first.
QWidget* labelled(const QString& label, QWidget* field, const QString& help, const AppThemeData& theme, QWidget* parent,
                  int helpLines = 2) {
  auto* w = new QWidget(parent);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::xs);
  if (!label.isEmpty()) col->addWidget(styledLabel(label, theme.text.labelLarge, theme, &AppThemeData::textColor, w));
  field->setParent(w);
  col->addWidget(field);
  if (!help.isEmpty()) {
    auto* h = styledLabel(help, theme.text.bodySmall, theme, onSurfaceVariantOf, w);
    h->setWordWrap(true);
    // Caps the wrapped help at helpLines lines; a longer text needs a larger helpLines from the
    // caller, as the steps field does with 3.
    keepLinesHigh(h, helpLines, 2, false);
    col->addWidget(h);
  }
  return w;
}

// A text field with its icon in front.
QWidget* withIcon(char32_t icon, QWidget* field, const AppThemeData& theme, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* r = new QHBoxLayout(w);
  r->setContentsMargins(0, 0, 0, 0);
  r->setSpacing(Spacing::s);
  auto* i = iconLabel(icon, 20, onSurfaceVariantOf, theme, w);
  // Top alignment keeps the icon beside the first line when the field is a tall text area.
  i->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  r->addWidget(i, 0, Qt::AlignTop);
  field->setParent(w);
  r->addWidget(field, 1);
  return w;
}

// The height is fixed to the given number of lines, so longer text scrolls inside the area instead
// of stretching the form.
QPlainTextEdit* textArea(const QString& name, int lines, QWidget* parent) {
  auto* t = new QPlainTextEdit(parent);
  t->setObjectName(name);
  // Tab moves on to the next field here, where a plain text edit would by default insert a tab
  // character.
  t->setTabChangesFocus(true);
  keepLinesHigh(t, lines, Spacing::l, true);
  return t;
}

// Empties a host but keeps its layout for the next fill, so the host must already have one. The
// widgets go through discardLater because one of them may be the very chip whose click handler is
// running: a tap on a difficulty chip leads through setDifficulty and refresh back to here.
void clearLayout(QWidget* host) {
  // takeAt hands over the layout item, which must be deleted separately from its widget. A stretch
  // has no widget, so for it just the item goes.
  while (auto* item = host->layout()->takeAt(0)) {
    if (item->widget()) discardLater(item->widget());
    delete item;
  }
}

// n flames in one picture, for a difficulty chip.
QIcon flamesIcon(int n, const QColor& color) {
  // The picture is drawn at twice its shown size to stay sharp on dense screens. For n = 3 the
  // pixmap is 84 x 28 pixels but counts as 42 x 14, so the drawing below works in shown units and
  // puts the flames at x = 0, 14 and 28.
  const qreal dpr = 2;
  QPixmap px(QSize(14 * n, 14) * dpr);
  px.setDevicePixelRatio(dpr);
  px.fill(Qt::transparent);
  QPainter p(&px);
  p.setFont(materialIconFont(14));
  p.setPen(color);
  for (int i = 0; i < n; ++i) p.drawText(QRect(14 * i, 0, 14, 14), Qt::AlignCenter, materialIconText(kit::icons::fire));
  return QIcon(px);
}

QLabel* hint(const QString& text, const AppThemeData& theme, QWidget* parent) {
  auto* h = styledLabel(text, theme.text.bodySmall, theme, onSurfaceVariantOf, parent);
  h->setWordWrap(true);
  return h;
}

}  // namespace

// Both days of the result belong to the range. For Wednesday 12 June: this week is 10 to 16 June,
// next week 17 to 23 June, fourteen days 12 to 25 June, in fourteen days 26 June to 9 July, this
// month 1 to 30 June and next month 1 to 31 July. This week and this month can therefore start
// before today.
std::pair<QDate, QDate> presetRange(PeriodPreset preset, QDate today) {
  // dayOfWeek counts from 1 for Monday to 7 for Sunday, so a Monday stays put and a Sunday goes
  // back six days.
  const QDate monday = today.addDays(-(today.dayOfWeek() - 1));
  const QDate first(today.year(), today.month(), 1);
  switch (preset) {
    case PeriodPreset::thisWeek: return {monday, monday.addDays(6)};
    case PeriodPreset::nextWeek: return {monday.addDays(7), monday.addDays(13)};
    case PeriodPreset::fourteenDays: return {today, today.addDays(13)};
    case PeriodPreset::inFourteenDays: return {today.addDays(14), today.addDays(27)};
    // The last day is found as the day before the next month's first, which fits every month
    // length, leap years included.
    case PeriodPreset::thisMonth: return {first, first.addMonths(1).addDays(-1)};
    case PeriodPreset::nextMonth: break;
  }
  // Counting from the first of the month keeps addMonths exact; from the 31st it would have to
  // shorten the day for shorter months. In December this gives 1 January of the next year.
  const QDate next = first.addMonths(1);
  return {next, next.addMonths(1).addDays(-1)};
}

// Turns the typed rows back into tiers, in row order. The form has no field for a tier's label, so
// a label is brought back from the stored tier with the same value and points; a row changed from
// 10 to 12 finds no match and gets no label.
std::vector<ScoreTier> tiersFromRows(const std::vector<std::pair<QString, QString>>& rows,
                                     const std::vector<ScoreTier>& stored) {
  std::vector<ScoreTier> out;
  // Each stored tier gives its label away once. With two stored tiers of value 10 and 5 points,
  // labelled A and B, two equal rows get A and then B rather than A twice.
  std::vector<bool> used(stored.size(), false);
  for (const auto& [valueText, pointsText] : rows) {
    bool okV = false, okP = false;
    const double v = valueText.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okV);
    const qlonglong pts = pointsText.trimmed().toLongLong(&okP);
    // A row with either field empty or not a number is left out of the result, so a freshly added
    // row that was never filled does not stop the save.
    if (!okV || !okP) continue;
    ScoreTier t;
    t.value = v;
    t.points = pts;
    for (size_t i = 0; i < stored.size(); ++i) {
      // The comparison is exact on purpose of identity: an untouched row has to parse to the very
      // number that was stored to keep its label.
      if (!used[i] && stored[i].value == v && stored[i].points == pts) {
        used[i] = true;
        t.label = stored[i].label;
        break;
      }
    }
    out.push_back(t);
  }
  return out;
}

// Sets up members and widgets once, in page order, and leaves the hosts for chips, segments and
// dates empty. The calls at the end fill them, so every widget that refresh or a rebuild method
// touches must exist by then.
ChallengeEditScreen::ChallengeEditScreen(providers::ProviderContainer& c, const EditorStart& start, QWidget* parent)
    : QWidget(parent), s_(c), start0_(start) {
  setObjectName(QStringLiteral("ChallengeEditScreen"));
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  // When the store does not have the challenge, editing_ stays empty and the form acts as one for
  // a new challenge, down to save creating it.
  if (start.challengeId) editing_ = s_.store()._challenge(*start.challengeId);
  seasons_ = s_.area().clubChallengeSeasonsProvider();
  groupsList_ = providers::masterDataProviders(c).playerGroupsStreamProvider();

  // The form starts from the challenge, else the template, else blank.
  QString title, description, measure, steps, tip, points;
  bool witness = false, photo = false;
  if (editing_) {
    const auto& e = *editing_;
    title = e.title;
    description = e.description.value_or(QString());
    measure = e.measureLabel.value_or(QString());
    steps = e.howToSteps.value_or(QString());
    tip = e.tip.value_or(QString());
    if (e.displayPoints) points = QString::number(*e.displayPoints);
    cadence_ = e.cadence.value_or(0);
    difficulty_ = e.difficulty;
    scoringMode_ = e.scoringMode;
    seasonId_ = e.seasonId;
    start_ = localDate(e.startsAt);
    end_ = localDate(e.endsAt);
    witness = e.requireWitness;
    photo = e.requirePhoto;
    classes_ = parsePlayerClasses(e.performanceClasses);
    // The groups are stored as ids joined by commas; blank parts and repeats are dropped on
    // reading. save joins the list the same way.
    for (const auto& part : e.targetGroupIds.value_or(QString()).split(QLatin1Char(',')))
      if (!part.trimmed().isEmpty() && !groups_.contains(part)) groups_ << part;
    // Tiers that cannot be parsed are reported and leave storedTiers_ empty, so the rest of the
    // form still opens.
    try {
      storedTiers_ = parseScoreTiers(e.scoreTiers);
    } catch (...) {
      kx::reportEscapedFailure(std::current_exception(), QStringLiteral("ChallengeEditScreen tiers"));
    }
  } else if (start.templateData) {
    const auto& t = *start.templateData;
    title = t.title;
    description = t.description.value_or(QString());
    measure = t.measureLabel.value_or(QString());
    difficulty_ = t.difficulty;
    scoringMode_ = t.scoringMode;
    witness = t.requireWitness;
    photo = t.requirePhoto;
    // The template's awards have no controls in this form; they wait in this member until save
    // passes them on with the create.
    templateAwards_ = t.awards;
  }
  // One of the five difficulty chips has to match, so a stored 0 becomes 1 and a 9 becomes 5.
  difficulty_ = std::clamp<int64_t>(difficulty_, 1, 5);

  auto* themed = new KugelixTheme(new QWidget, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(themed);
  page_ = kit::fillWithPage(themed->child(), {.objectName = QStringLiteral("ChallengeEditPage"), .back = true});
  page_->setTitle(editing_ ? l(tx::editChallenge) : l(tx::newChallenge));
  saveButton_ = kit::makeButton(
      kit::ButtonKind::save, l(tx::save),
      {.icon = kit::icons::save, .parent = page_, .look = kit::ButtonLook::form, .theme = &theme, .pointer = false});
  saveButton_->setObjectName(QStringLiteral("SaveButton"));
  connect(saveButton_, &QPushButton::clicked, this, [this] { save(false); });
  auto* saveHost = new QWidget(page_);
  auto* sh = new QHBoxLayout(saveHost);
  sh->setContentsMargins(0, 0, 8, 0);
  sh->addWidget(saveButton_);
  page_->addAction(saveHost);

  auto* form = page_->addFormColumn(760);
  // The scroll area is looked up three parents above the form, which ties this to how
  // addFormColumn nests its widgets. If another kind of widget sits there, the cast gives null and
  // the palette step is skipped.
  if (auto* scroll = qobject_cast<QScrollArea*>(form->parentWidget()->parentWidget()->parentWidget())) {
    applyKugelixPalette(scroll);
    applyKugelixPalette(scroll->widget());
  }
  auto* col = new QVBoxLayout(form);
  col->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  col->setSpacing(0);

  // 1. The diagram of a catalogue entry or template.
  const QString diagramPath = start.diagramAsset && !start.diagramAsset->trimmed().isEmpty()
                                  ? *start.diagramAsset
                                  : (editing_ ? editing_->diagramAsset.value_or(QString()) : QString());
  // The label starts hidden and joins the layout only once a picture has been loaded, so a missing
  // path or an unreadable picture leaves no gap at the top of the form.
  diagram_ = new QLabel(form);
  diagram_->setObjectName(QStringLiteral("DiagramPicture"));
  diagram_->setAlignment(Qt::AlignCenter);
  diagram_->hide();
  if (!diagramPath.trimmed().isEmpty()) {
    const QPixmap px(assetResourcePath(bouleDiagramImageAsset(diagramPath.trimmed())));
    if (!px.isNull()) {
      // The picture is fitted into 720 x 160 without distortion: one of 1440 x 640 is scaled by
      // 0.25, the smaller of the two ratios, to 360 x 160.
      const QPixmap s = px.scaled(QSize(720, 160), Qt::KeepAspectRatio, Qt::SmoothTransformation);
      QPixmap rounded(s.size());
      // A new pixmap has undefined content, and the corners outside the clip are never painted, so
      // they must be cleared first.
      rounded.fill(Qt::transparent);
      QPainter p(&rounded);
      p.setRenderHint(QPainter::Antialiasing);
      QPainterPath clip;
      clip.addRoundedRect(QRectF(rounded.rect()), 14, 14);
      p.setClipPath(clip);
      p.drawPixmap(0, 0, s);
      // Painting has to be finished before the pixmap is handed to the label, and the painter
      // would otherwise live on to the end of the block.
      p.end();
      diagram_->setPixmap(rounded);
      diagram_->setFixedHeight(160);
      diagram_->show();
      col->addWidget(diagram_);
      col->addSpacing(12);
    }
  }

  // 2. General.
  title_ = new QLineEdit(title, form);
  title_->setObjectName(QStringLiteral("TitleField"));
  kit::boundText(title_, "club_challenges", "title");
  CapitalizeFirstLetter::install(title_);
  description_ = textArea(QStringLiteral("DescriptionField"), 4, form);
  kit::boundText(description_, "club_challenges", "description");
  description_->setPlainText(description);
  measure_ = new QLineEdit(measure, form);
  measure_->setObjectName(QStringLiteral("MeasureField"));
  units_ = new QWidget(form);
  // The layout installs itself on units_, which clearLayout and rebuildUnits rely on. The other
  // hosts get theirs in the same way.
  new QVBoxLayout(units_);
  units_->layout()->setContentsMargins(0, 0, 0, 0);
  // Runs on each keystroke as well as when a unit chip writes the field, so the selected chip
  // follows the text from either side.
  connect(measure_, &QLineEdit::textChanged, this, [this] { rebuildUnits(); });
  difficultyHost_ = new QWidget(form);
  new QHBoxLayout(difficultyHost_);
  difficultyHost_->layout()->setContentsMargins(0, 0, 0, 0);
  cadenceHost_ = new QWidget(form);
  new QVBoxLayout(cadenceHost_);
  cadenceHost_->layout()->setContentsMargins(0, 0, 0, 0);
  points_ = new QLineEdit(points, form);
  points_->setObjectName(QStringLiteral("PointsField"));
  // The pattern also matches empty text, so the points can be cleared again. The field owns the
  // validator and frees it.
  points_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), points_));
  auto* pointsRow = new QWidget(form);
  auto* pr = new QHBoxLayout(pointsRow);
  pr->setContentsMargins(0, 0, 0, 0);
  pr->addWidget(points_, 1);
  pr->addWidget(styledLabel(l(tx::pointsUnit), theme.text.bodyMedium, theme, onSurfaceVariantOf, pointsRow));
  scoringHost_ = new QWidget(form);
  new QVBoxLayout(scoringHost_);
  scoringHost_->layout()->setContentsMargins(0, 0, 0, 0);
  season_ = new QComboBox(form);
  season_->setObjectName(QStringLiteral("SeasonBox"));
  // activated fires for a choice by the user, not for setCurrentIndex, so rebuildSeasons can
  // refill the box without overwriting seasonId_.
  connect(season_, &QComboBox::activated, this, [this](int i) {
    const QString id = season_->itemData(i).toString();
    // The first entry, for no season, carries an empty id, which becomes an absent season here.
    seasonId_ = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
  });
  seasonAdd_ = kit::makeIconButton(kit::icons::add, l(tx::newSeason),
                                   {.parent = form, .size = 24, .look = kit::IconButtonLook::glyph});
  seasonAdd_->setObjectName(QStringLiteral("NewSeasonButton"));
  connect(seasonAdd_, &QToolButton::clicked, this, &ChallengeEditScreen::newSeason);
  auto* seasonRow = new QWidget(form);
  auto* sr = new QHBoxLayout(seasonRow);
  sr->setContentsMargins(0, 0, 0, 0);
  sr->addWidget(season_, 1);
  sr->addWidget(seasonAdd_);
  auto* diffBlock = new QWidget(form);
  auto* db = new QVBoxLayout(diffBlock);
  db->setContentsMargins(0, 0, 0, 0);
  db->setSpacing(Spacing::xs);
  db->addWidget(styledLabel(l(tx::difficultyLabel), theme.text.labelLarge, theme, &AppThemeData::textColor, diffBlock));
  db->addWidget(difficultyHost_);
  db->addWidget(hint(l(tx::difficultyHint), theme, diffBlock));
  col->addWidget(
      new FormSection(l(tx::sectionGeneral), kit::icons::infoFilled, nullptr,
                      {labelled(l(tx::titleField), withIcon(kit::icons::flag, title_, theme, form), {}, theme, form),
                       labelled(l(tx::descriptionField), description_, l(tx::descriptionHelp), theme, form),
                       labelled(l(tx::measureField), withIcon(kit::icons::ruler, measure_, theme, form),
                                l(tx::measureHelp), theme, form),
                       units_, diffBlock, labelled(l(tx::cadenceLabel), cadenceHost_, {}, theme, form),
                       labelled(l(tx::pointsField), withIcon(kit::icons::stars, pointsRow, theme, form),
                                l(tx::pointsHelp), theme, form),
                       labelled(l(tx::scoringLabel), scoringHost_, {}, theme, form),
                       labelled(l(tx::seasonField), seasonRow, {}, theme, form)},
                      theme, form));

  // 3. Steps and tip.
  steps_ = textArea(QStringLiteral("StepsField"), 3, form);
  steps_->setPlainText(steps);
  tip_ = textArea(QStringLiteral("TipField"), 2, form);
  tip_->setPlainText(tip);
  col->addWidget(new FormSection(
      l(tx::sectionHowTo), kit::icons::checklist, nullptr,
      {labelled(l(tx::stepsField), withIcon(kit::icons::numberedList, steps_, theme, form), l(tx::stepsHelp), theme,
                form, 3),
       labelled(l(tx::tipField), withIcon(kit::icons::lightbulb, tip_, theme, form), l(tx::tipHelp), theme, form)},
      theme, form));

  // 4. Classes.
  classChips_ = new QWidget(form);
  new FlowLayout(Spacing::s, Spacing::s, classChips_);
  col->addWidget(new FormSection(l(tx::sectionClasses), kit::icons::groups, nullptr,
                                 {hint(l(tx::classesHint), theme, form), classChips_}, theme, form));

  // 5. Groups, only when the club has any.
  groupChips_ = new QWidget(form);
  new FlowLayout(Spacing::s, Spacing::s, groupChips_);
  groupsSection_ = new FormSection(l(tx::sectionGroups), kit::icons::workspaces, nullptr,
                                   {hint(l(tx::groupsHint), theme, form), groupChips_}, theme, form);
  groupsSection_->setObjectName(QStringLiteral("GroupsSection"));
  col->addWidget(groupsSection_);

  // 6. Requirements.
  witness_ = new QCheckBox(l(tx::witnessRequired), form);
  witness_->setObjectName(QStringLiteral("WitnessSwitch"));
  witness_->setChecked(witness);
  photo_ = new QCheckBox(l(tx::photoRequired), form);
  photo_->setObjectName(QStringLiteral("PhotoSwitch"));
  photo_->setChecked(photo);
  col->addWidget(
      new FormSection(l(tx::sectionRequirements), kit::icons::verified, nullptr, {witness_, photo_}, theme, form));

  // 7. Tiers.
  tierCounter_ = styledLabel(QString(), theme.text.labelLarge, theme, onSurfaceVariantOf, form);
  tierCounter_->setObjectName(QStringLiteral("TierCounter"));
  auto* tierBox = new QWidget(form);
  tierColumn_ = new QVBoxLayout(tierBox);
  tierColumn_->setContentsMargins(0, 0, 0, 0);
  tierColumn_->setSpacing(Spacing::s);
  addTier_ = kit::makeButton(kit::ButtonKind::text, l(tx::tierAdd),
                             {.icon = kit::icons::add,
                              .parent = form,
                              .look = kit::ButtonLook::plain,
                              .color = &ColorScheme::primary,
                              .theme = &theme});
  addTier_->setObjectName(QStringLiteral("AddTierButton"));
  connect(addTier_, &QPushButton::clicked, this, [this] { addTierRow(); });
  auto* addRow = new QWidget(form);
  auto* ar = new QHBoxLayout(addRow);
  ar->setContentsMargins(0, 0, 0, 0);
  ar->addWidget(addTier_);
  ar->addStretch(1);
  col->addWidget(new FormSection(l(tx::sectionTiers), kit::icons::leaderboard, tierCounter_,
                                 {hint(l(tx::tiersHint), theme, form), tierBox, addRow}, theme, form));
  // Has to come after the counter, the column and the add button are made, since addTierRow goes
  // on to rebuildTiers, which uses them. Labels are not shown in the rows; tiersFromRows finds
  // them again in storedTiers_.
  for (const auto& t : storedTiers_) {
    addTierRow(formatChallengeValue(t.value), QString::number(t.points));
  }

  // 8. Period.
  periodHost_ = new QWidget(form);
  new QVBoxLayout(periodHost_);
  periodHost_->layout()->setContentsMargins(0, 0, 0, 0);
  col->addWidget(new FormSection(l(tx::sectionPeriod), kit::icons::event, nullptr, {periodHost_}, theme, form));

  // 9. Activation, for a new challenge or a draft.
  if (!editing_ || editing_->status == 0) {
    col->addSpacing(8);
    activateButton_ = kit::makeButton(kit::ButtonKind::filled, l(tx::activate),
                                      {.icon = kit::icons::checkCircle,
                                       .parent = form,
                                       .look = kit::ButtonLook::brandPill,
                                       .color = ThemeColor::lightDark(QColor(0xFF43A047), QColor(0xFF66BB6A)),
                                       .theme = &theme,
                                       .pointer = false,
                                       .textColor = ThemeColor::lightDark(Qt::white, QColor(0, 0, 0, 222)),
                                       .radius = 22,
                                       .padding = kit::Padding{8, 18},
                                       .bold = true,
                                       .minHeight = 44,
                                       .disabledFill = ThemeColor(&AppThemeData::textColor).withOpacity(0.12)});
    activateButton_->setObjectName(QStringLiteral("ActivateButton"));
    // Takes the same path as the save button, so an activation also stores whatever was typed.
    connect(activateButton_, &QPushButton::clicked, this, [this] { save(true); });
    col->addWidget(activateButton_);
  }
  col->addStretch(1);

  // New seasons or groups from the providers refresh just these two controls; typed text and the
  // other choices are left alone.
  rebuilds_ = new kit::RebuildScheduler(this, [this] {
    rebuildSeasons();
    rebuildGroups();
  });
  rebuilds_->watch({seasons_.get(), groupsList_.get()});
  // refresh does not cover the seasons and groups, so the first fill needs all three calls.
  refresh();
  rebuildSeasons();
  rebuildGroups();
}

// Recreates the chips and segments from the members instead of updating them in place, and sets
// what is enabled from saving_. The setters call it after a change and save calls it on locking
// and unlocking. Text fields and tier rows are kept, because what the user typed exists nowhere
// else.
void ChallengeEditScreen::refresh() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  const bool on = !saving_;
  saveButton_->setEnabled(on);
  // The button is made for a new challenge or a draft alone, so it has to be tested before use.
  if (activateButton_) activateButton_->setEnabled(on);
  seasonAdd_->setEnabled(on);
  witness_->setEnabled(on);
  photo_->setEnabled(on);
  rebuildUnits();

  clearLayout(difficultyHost_);
  auto* dl = static_cast<QHBoxLayout*>(difficultyHost_->layout());
  dl->setSpacing(Spacing::s);
  for (int n = 1; n <= 5; ++n) {
    auto* chip = kit::makeChip(
        QString(), difficulty_ == n,
        {.enabled = on, .parent = difficultyHost_, .theme = &theme, .look = kit::ChipLook::outlined, .pointer = false});
    chip->setObjectName(QStringLiteral("DifficultyChip%1").arg(n));
    // The flames are the chip's label: one per level.
    chip->setIcon(flamesIcon(n, difficultyColor(n)));
    chip->setIconSize(QSize(14 * n, 14));
    chip->setAccessibleName(QString::number(n));
    connect(chip, &QPushButton::clicked, this, [this, n] { setDifficulty(n); });
    dl->addWidget(chip);
  }
  dl->addStretch(1);

  clearLayout(cadenceHost_);
  // The number beside each label is what cadence_ holds and save writes: 0 for none, 1 daily, 2
  // weekly, 3 monthly.
  auto* cad = new SegmentedChoice(
      {{l(tx::cadenceNone), 0, {}},
       {l(tx::cadenceDaily), 1, {}},
       {l(tx::cadenceWeekly), 2, {}},
       {l(tx::cadenceMonthly), 3, {}}},
      int(cadence_), [this](int v) { setCadence(v); }, theme, cadenceHost_);
  cad->setObjectName(QStringLiteral("CadenceChoice"));
  // "None" has more than one German word: the segment keeps its key.
  kit::bindText(cad->segment(0), tx::cadenceNone);
  cad->setEnabled(on);
  cadenceHost_->layout()->addWidget(cad);

  clearLayout(scoringHost_);
  // Mode 1 selects "lower is better" and any other number the first segment. This affects the
  // display only; scoringMode_ itself changes when a segment is tapped.
  auto* sc = new SegmentedChoice(
      {{materialIconText(kit::icons::arrowUpward) + QLatin1Char(' ') + l(tx::higherIsBetter), 0, {}},
       {l(tx::lowerIsBetter), 1, {}}},
      scoringMode_ == 1 ? 1 : 0, [this](int v) { setScoringMode(v); }, theme, scoringHost_);
  sc->setObjectName(QStringLiteral("ScoringChoice"));
  sc->setEnabled(on);
  // The arrows come in as icons, the labels stay the texts.
  sc->segment(0)->setText(l(tx::higherIsBetter));
  kit::bindGlyphIcon(sc->segment(0), kit::icons::arrowUpward, &AppThemeData::textColor, theme);
  kit::bindGlyphIcon(sc->segment(1), kit::icons::arrowDownward, &AppThemeData::textColor, theme);
  scoringHost_->layout()->addWidget(sc);

  clearLayout(classChips_);
  for (int code = 1; code <= 6; ++code) {
    // A code without a label in this language shows its number, so its chip can still be used.
    const QString label = playerClassLabel(l, code).value_or(QString::number(code));
    auto* chip =
        kit::makeChip(label, classes_.contains(code), {.parent = classChips_, .filter = true, .theme = &theme});
    chip->setObjectName(QStringLiteral("ClassChip%1").arg(code));
    chip->setEnabled(on);
    connect(chip, &QPushButton::clicked, this, [this, code] { toggleClass(code); });
    classChips_->layout()->addWidget(chip);
  }
  // Changes the counter and what is enabled, but keeps the rows and their text.
  rebuildTiers();
  rebuildPeriod();
  // Comes last and takes the whole screen, so that the widgets just created are in place when it
  // runs.
  applyKugelixInputs(this);
}

// Marks the unit whose label in the current language equals the trimmed text exactly. A unit of
// the user's own wording matches none, and then no chip is selected.
void ChallengeEditScreen::rebuildUnits() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  clearLayout(units_);
  std::vector<ChoiceChips::Chip> chips;
  std::optional<QVariant> selected;
  const QString current = measure_->text().trimmed();
  for (const Text* t :
       {&tx::unitPoints, &tx::unitCm, &tx::unitM, &tx::unitHits, &tx::unitSeconds, &tx::unitEnds, &tx::unitThrows}) {
    const QString label = l(*t);
    chips.push_back({label, label, {}, 0, {}});
    if (current == label) selected = label;
  }
  auto* row = new ChoiceChips(
      std::move(chips), selected, true, [](std::optional<QVariant>) {}, theme, ChoiceChips::Layout::wrap, units_);
  row->setObjectName(QStringLiteral("UnitChips"));
  for (int i = 0; i < row->count(); ++i) {
    auto* b = row->chip(i);
    const QString label = b->text();
    // Cuts the chip's connections to the row, so that a tap is handled by tapUnit alone and the
    // text field remains the one place where the unit is kept.
    b->disconnect(row);
    connect(b, &QPushButton::clicked, this, [this, label] { tapUnit(label); });
  }
  row->setChipsEnabled(!saving_);
  units_->layout()->addWidget(row);
}

// Needs no rebuild of its own: writing the field emits textChanged, and that rebuilds the chips.
// With "cm" in the field, a tap on cm empties it and a tap on another unit replaces the text.
void ChallengeEditScreen::tapUnit(const QString& unit) {
  if (saving_) return;
  // Tapping the selected unit empties the field, another one writes it.
  measure_->setText(measure_->text().trimmed() == unit ? QString() : unit);
}

// Refills the box and restores the choice from seasonId_. While the list lacks that season, the
// box shows its first entry but seasonId_ is kept, so a later rebuild selects the season once it
// has arrived.
void ChallengeEditScreen::rebuildSeasons() {
  const auto& l = ccL10n();
  season_->clear();
  season_->addItem(l(tx::noSeasonYet), QString());
  for (const auto& s : kit::listOf(seasons_)) season_->addItem(s.name, s.id);
  // findData gives -1 for an unknown id, which would leave the box without a selection; the next
  // line raises it to 0.
  const int i = seasonId_ ? season_->findData(*seasonId_) : 0;
  season_->setCurrentIndex(std::max(0, i));
}

// Chips are made for the groups in the list, yet groups_ is never trimmed to it: a chosen id
// without a chip stays chosen and is saved again.
void ChallengeEditScreen::rebuildGroups() {
  const auto theme = kugelixThemeData();
  clearLayout(groupChips_);
  const auto& groups = kit::listOf(groupsList_);
  for (const auto& g : groups) {
    auto* chip = kit::makeChip(g.group.name, groups_.contains(g.group.id),
                               {.parent = groupChips_, .filter = true, .theme = &theme});
    chip->setObjectName(QStringLiteral("GroupChip"));
    chip->setProperty("groupId", g.group.id);
    kit::bindGlyphIcon(chip, groupTypeIcon(g.group.groupType), &AppThemeData::textColor, theme, 16);
    chip->setEnabled(!saving_);
    // The handler gets its own copy of the id, because the list entry it comes from may be gone by
    // the time of the tap.
    const QString id = g.group.id;
    connect(chip, &QPushButton::clicked, this, [this, id] { toggleGroup(id); });
    groupChips_->layout()->addWidget(chip);
  }
  groupsSection_->setVisible(!groups.empty());
}

// Brings the counter, the add button and the remove buttons in line with tierRows_ and saving_.
// Both adding and removing a row end here. At ten rows the add button disappears.
void ChallengeEditScreen::rebuildTiers() {
  tierCounter_->setText(QStringLiteral("%1/10").arg(tierRows_.size()));
  addTier_->setVisible(tierRows_.size() < 10);
  addTier_->setEnabled(!saving_);
  // The remove button is found by the object name that addTierRow gives it, so the two names must
  // stay the same.
  for (auto* w : tierWidgets_)
    if (auto* b = w->findChild<QToolButton*>(QStringLiteral("RemoveTierButton"))) b->setEnabled(!saving_);
}

// Appends one row to tierRows_, which holds the two inputs, and to tierWidgets_, which holds the
// row around them. The same index must mean the same row in both.
void ChallengeEditScreen::addTierRow(const QString& value, const QString& points) {
  // Repeats the limit that hides the add button, since the constructor also adds rows through
  // here.
  if (tierRows_.size() >= 10) return;
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  auto* row = new QWidget(tierColumn_->parentWidget());
  auto* r = new QHBoxLayout(row);
  r->setContentsMargins(0, 0, 0, 0);
  r->setSpacing(8);
  auto* v = new QLineEdit(value, row);
  v->setObjectName(QStringLiteral("TierValue"));
  v->setPlaceholderText(l(tx::tierValue));
  v->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), v));
  auto* p = new QLineEdit(points, row);
  p->setObjectName(QStringLiteral("TierPoints"));
  p->setPlaceholderText(l(tx::tierPointsField));
  p->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), p));
  auto* remove = kit::makeIconButton(kit::icons::remove, l(tx::deleteLabel),
                                     {.parent = row, .size = 24, .look = kit::IconButtonLook::glyph});
  remove->setObjectName(QStringLiteral("RemoveTierButton"));
  // The row is searched by its pointer at the moment of the click, as indexes shift: once the
  // first of three rows is removed, the former second one is at 0. A captured index would then
  // remove the wrong row.
  connect(remove, &QToolButton::clicked, this, [this, row] {
    for (size_t i = 0; i < tierWidgets_.size(); ++i)
      if (tierWidgets_[i] == row) removeTierRow(int(i));
  });
  r->addWidget(labelled(l(tx::tierValue), v, {}, theme, row), 1);
  r->addWidget(labelled(l(tx::tierPointsField), p, {}, theme, row), 1);
  r->addWidget(remove, 0, Qt::AlignBottom);
  tierColumn_->addWidget(row);
  tierRows_.push_back({v, p});
  tierWidgets_.push_back(row);
  rebuildTiers();
  applyKugelixInputs(this);
}

// An index outside the rows is ignored, as is a call during a save.
void ChallengeEditScreen::removeTierRow(int i) {
  if (saving_ || i < 0 || i >= int(tierRows_.size())) return;
  // The widget must be taken from the vector before its entry is erased. The row's two inputs are
  // its descendants and go with it, so their pointers leave tierRows_ as well.
  discardLater(tierWidgets_[size_t(i)]);
  tierWidgets_.erase(tierWidgets_.begin() + i);
  tierRows_.erase(tierRows_.begin() + i);
  rebuildTiers();
}

// Recreates the preset buttons and both date fields, since a date field gets its text and its
// clear action when it is made. It is called for every change to start_ or end_.
void ChallengeEditScreen::rebuildPeriod() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  clearLayout(periodHost_);
  periodHost_->layout()->addWidget(
      styledLabel(l(tx::presetsLabel), theme.text.labelLarge, theme, &AppThemeData::textColor, periodHost_));
  auto* chips = new QWidget(periodHost_);
  new FlowLayout(Spacing::s, Spacing::s, chips);
  // The order here is the order on the page and also numbers the object names, PresetChip0 to
  // PresetChip5.
  const std::pair<PeriodPreset, Text> presets[] = {
      {PeriodPreset::thisWeek, tx::presetThisWeek},   {PeriodPreset::nextWeek, tx::presetNextWeek},
      {PeriodPreset::fourteenDays, tx::preset14Days}, {PeriodPreset::inFourteenDays, tx::presetIn14Days},
      {PeriodPreset::thisMonth, tx::presetThisMonth}, {PeriodPreset::nextMonth, tx::presetNextMonth}};
  int index = 0;
  for (const auto& [preset, text] : presets) {
    auto* b = kit::makeButton(kit::ButtonKind::outlined, l(text),
                              {.parent = chips, .look = kit::ButtonLook::chip, .theme = &theme, .pointer = false});
    b->setObjectName(QStringLiteral("PresetChip%1").arg(index++));
    b->setEnabled(!saving_);
    // The preset is copied into a variable of the lambda's own, because the loop's names are gone
    // when the button is clicked.
    connect(b, &QPushButton::clicked, this, [this, p = preset] { applyPreset(p); });
    chips->layout()->addWidget(b);
  }
  periodHost_->layout()->addWidget(chips);
  auto* dates = new QWidget(periodHost_);
  auto* dr = new QHBoxLayout(dates);
  dr->setContentsMargins(0, Spacing::s, 0, 0);
  dr->setSpacing(12);
  const Language lang = l.language();
  for (bool isStart : {true, false}) {
    const auto& d = isStart ? start_ : end_;
    const QString label = l(isStart ? tx::startField : tx::endField);
    // Without a date the field shows its label instead. The pick action is empty during a save,
    // and the clear action exists only when there is a date to clear and no save is running.
    auto* f = new PickerField(
        label, isStart ? kit::icons::play : kit::icons::stop, d ? formatDate(u"yMMMMd", lang, *d) : label,
        saving_ ? std::function<void()>() : [this, isStart] { pickDate(isStart); }, !d,
        d && !saving_ ? std::function<void()>([this, isStart] {
          if (isStart) setStart(std::nullopt);
          else setEnd(std::nullopt);
        })
                      : std::function<void()>(),
        theme, l, dates);
    f->setObjectName(isStart ? QStringLiteral("StartField") : QStringLiteral("EndField"));
    dr->addWidget(f, 1);
  }
  periodHost_->layout()->addWidget(dates);
}

// Opens the picker on the field's present date, or on today when it has none. Dismissing it keeps
// the old date; emptying a field is done by its clear action.
void ChallengeEditScreen::pickDate(bool isStart) {
  QPointer<ChallengeEditScreen> self(this);
  const QDate initial = (isStart ? start_ : end_).value_or(events::localToday());
  // The answer may come after the screen has been closed, so the callback holds a guarded pointer
  // and tests it before touching any member.
  kit::pickers().pickDate(this, initial, QDate(2020, 1, 1), QDate(2100, 1, 1), [self, isStart](std::optional<QDate> d) {
    if (!self || !d) return;
    if (isStart) self->setStart(*d);
    else self->setEnd(*d);
  });
}

void ChallengeEditScreen::setDifficulty(int64_t d) {
  if (saving_) return;
  difficulty_ = std::clamp<int64_t>(d, 1, 5);
  refresh();
}
void ChallengeEditScreen::setCadence(int64_t c) {
  if (saving_) return;
  cadence_ = c;
  refresh();
}
// Narrows the choice to 0 or 1, so a tap also replaces any other number that was stored.
void ChallengeEditScreen::setScoringMode(int64_t m) {
  if (saving_) return;
  scoringMode_ = m == 1 ? 1 : 0;
  refresh();
}
void ChallengeEditScreen::toggleClass(int code) {
  if (saving_) return;
  if (classes_.contains(code)) classes_.removeAll(code);
  else classes_ << code;
  refresh();
}
// Calls rebuildGroups directly, because refresh leaves the group chips alone.
void ChallengeEditScreen::toggleGroup(const QString& id) {
  if (saving_) return;
  if (groups_.contains(id)) groups_.removeAll(id);
  else groups_ << id;
  rebuildGroups();
}
// Writes both dates itself and rebuilds once, where setStart and setEnd would rebuild twice.
void ChallengeEditScreen::applyPreset(PeriodPreset p) {
  if (saving_) return;
  const auto [a, b] = presetRange(p, events::localToday());
  start_ = a;
  end_ = b;
  rebuildPeriod();
}
// The order of the dates is not checked here or in setEnd, so they can be entered in either order;
// save refuses an end before the start.
void ChallengeEditScreen::setStart(std::optional<QDate> d) {
  start_ = d;
  rebuildPeriod();
}
void ChallengeEditScreen::setEnd(std::optional<QDate> d) {
  end_ = d;
  rebuildPeriod();
}

// Asks for a name, creates the season and selects it in this form. The season is stored at once
// and remains even if the form is then left without saving.
void ChallengeEditScreen::newSeason() {
  if (saving_) return;
  const auto& l = ccL10n();
  QPointer<ChallengeEditScreen> self(this);
  askText(this, QStringLiteral("NewSeasonDialog"), l(tx::newSeason), l(tx::seasonName), QString(), l(tx::save),
          db::textBoundOf("club_challenge_seasons", "name"), [self](std::optional<QString> name) {
            // Stops when the screen is gone, the dialog was dismissed or the name is blank.
            if (!self || !name || name->trimmed().isEmpty()) return;
            try {
              const QString id = self->s_.store().createSeason(name->trimmed(), self->s_.organizationIdOrDefault());
              // Has to be set before the rebuild, which takes its selection from it. If the list
              // does not contain the new season yet, the rebuild that follows the provider's
              // update selects it.
              self->seasonId_ = id;
              self->rebuildSeasons();
            } catch (const DuplicateSeasonException& e) {
              // A name already in use is an answer for the user, so it is shown with the existing
              // name and not reported as a failure like the other exceptions.
              KugelixSnackBar::showOnMessenger(self, ccL10n()(tx::seasonNameTaken).arg(e.existingName()), std::nullopt,
                                               4000, KugelixSnackBarKind::error);
            } catch (...) {
              kx::reportEscapedFailure(std::current_exception(), QStringLiteral("ChallengeEditScreen newSeason"));
            }
          });
}

// Checks the input, locks the form, then creates or updates the challenge and, with activate,
// makes it active and sends the notice. On success the page closes; on a failure it stays open
// with the input intact.
void ChallengeEditScreen::save(bool activate) {
  if (saving_) return;
  const auto& l = ccL10n();
  const QString title = title_->text().trimmed();
  // Both checks come before saving_ is set, so returning here leaves the form usable.
  if (title.isEmpty()) {
    KugelixSnackBar::showOnMessenger(this, l(tx::enterTitle), std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  // The check needs both dates; an open start or end passes, and so does a challenge that starts
  // and ends on the same day.
  if (start_ && end_ && *end_ < *start_) {
    KugelixSnackBar::showOnMessenger(this, l(tx::endBeforeStart), std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  saving_ = true;
  // Shows the lock: the controls built by refresh are disabled from here until the save is over.
  refresh();
  QPointer<ChallengeEditScreen> self(this);
  const QString org = s_.organizationIdOrDefault();
  bool ok = true;
  QString id;
  try {
    const auto description = trimmedOrNone(description_->toPlainText());
    const auto measure = trimmedOrNone(measure_->text());
    const auto steps = trimmedOrNone(steps_->toPlainText());
    const auto tip = trimmedOrNone(tip_->toPlainText());
    bool pointsOk = false;
    // Empty text does not parse, which stores the challenge without points rather than with 0.
    const qlonglong pts = points_->text().trimmed().toLongLong(&pointsOk);
    const std::optional<int64_t> points = pointsOk ? std::optional<int64_t>(pts) : std::nullopt;
    std::vector<std::pair<QString, QString>> rows;
    for (const auto& [v, p] : tierRows_) rows.push_back({v->text(), p->text()});
    // The tiers read from the store go in along with the rows, because they alone hold the labels.
    const auto tiers = encodeScoreTiers(tiersFromRows(rows, storedTiers_));
    const auto classes = encodePlayerClasses(classes_);
    // No chosen group is stored as an absent value, not as an empty list.
    const std::optional<QString> groups =
        groups_.isEmpty() ? std::nullopt : std::optional<QString>(groups_.join(QLatin1Char(',')));
    if (!editing_) {
      CreateChallengeArgs a;
      a.organizationId = org;
      a.title = title;
      a.description = description;
      a.measureLabel = measure;
      a.difficulty = difficulty_;
      a.cadence = cadence_;
      a.displayPoints = points;
      a.scoringMode = scoringMode_;
      a.seasonId = seasonId_;
      a.startsAt = atMidnight(start_);
      a.endsAt = atMidnight(end_);
      a.howToSteps = steps;
      a.tip = tip;
      // A new challenge is written with its final status straight away, 1 for active or 0 for a
      // draft, so no separate status step follows as in the update branch.
      a.status = activate ? 1 : 0;
      a.createdBy = s_.playerId();
      // The diagram and the catalogue type come from the start data and are passed at creation
      // alone; the update below does not carry them.
      a.diagramAsset = start0_.diagramAsset;
      a.catalogType = start0_.catalogType;
      a.requireWitness = witness_->isChecked();
      a.requirePhoto = photo_->isChecked();
      a.scoreTiers = tiers;
      a.performanceClasses = classes;
      a.targetGroupIds = groups;
      a.awards = templateAwards_;
      id = s_.store().createChallenge(a);
      // From here on the form edits the challenge it made: a second save
      // after a failed notice changes it rather than making another.
      editing_ = s_.store()._challenge(id);
      // The awards were handed over with the create and must not be held for another one.
      templateAwards_.clear();
      // The notice is built from the challenge as read back from the store, so without that copy
      // none is sent.
      if (activate && editing_) {
        notifyChallengeActive(s_.container(), *editing_);
      }
    } else {
      id = editing_->id;
      UpdateChallengeArgs u;
      u.id = id;
      u.title = title;
      u.description = description;
      u.measureLabel = measure;
      u.seasonId = seasonId_;
      u.difficulty = difficulty_;
      u.scoringMode = scoringMode_;
      u.cadence = cadence_;
      u.startsAt = atMidnight(start_);
      u.endsAt = atMidnight(end_);
      u.requireWitness = witness_->isChecked();
      u.requirePhoto = photo_->isChecked();
      u.displayPoints = points;
      u.howToSteps = steps;
      u.tip = tip;
      u.scoreTiers = tiers;
      u.performanceClasses = classes;
      u.targetGroupIds = groups;
      // The content is stored before the status changes, so the challenge becomes active with what
      // was just typed.
      s_.store().updateChallenge(u);
      // Skips a challenge that is active already, so that a repeated activation sends no second
      // notice.
      if (activate && editing_->status != 1) {
        s_.store().setStatus(id, 1);
        // Recorded before the notice goes out: if the notice fails, the code below sees status 1,
        // hides the activate button and keeps the next save from activating again.
        editing_->status = 1;
        // editing_ still has the texts and dates from before this save, so the notice uses a fresh
        // copy from the store.
        if (const auto stored = s_.store()._challenge(id)) {
          notifyChallengeActive(s_.container(), *stored);
        }
      }
    }
  } catch (...) {
    // Exceptions from the encoding, the store and the notice all end here, so the unlocking below
    // is reached whichever step failed.
    ok = false;
    kx::reportEscapedFailure(std::current_exception(), QStringLiteral("ChallengeEditScreen save"));
  }
  // The calls above may have led to this screen being destroyed; from here on members are used
  // again, so it has to be alive.
  if (!self) return;
  saving_ = false;
  if (!ok) {
    // A challenge made before the failure stays; the form now edits it.
    if (editing_ && editing_->status != 0 && activateButton_) activateButton_->hide();
    // After a create that went through before the failure, editing_ is set and the title changes
    // from new to edit, matching what the next save will do.
    page_->setTitle(editing_ ? l(tx::editChallenge) : l(tx::newChallenge));
    refresh();
    return;
  }
  // Unlocks the form before closing, so the page is not left disabled if it remains in view for a
  // while.
  refresh();
  page_->close();
}

}  // namespace kx::clubchallenges

#include "moc_challenge_edit_screen.cpp"
