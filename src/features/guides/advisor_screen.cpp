/*
 * Leads the user through a short questionnaire and recommends a tournament system from the
 * answers. The page has one step counter: step 0 asks for the number of teams, the following steps
 * are choice questions taken from a table, and the last step shows the ranked result. Each change
 * of step or choice answer empties the content area and builds it again from `answers_`, while the
 * progress bar and the bottom bar stay in place. Widgets inside the content area therefore must
 * not trigger that rebuild directly from their own signal, but queue it. From the result the user
 * can read the rules, start over, or pass the system on to tournament creation or to the `onPick`
 * callback.
 */
#include "features/guides/advisor_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/kit.h"
#include "core/auth/tournament_rights.h"
#include "l10n/texts/guides_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::guides {

namespace tx = texts::guidesSystems;

namespace {

constexpr int kWidth = 640;
// Upper limit for the reasons listed on the recommendation card; further ones are not shown.
constexpr int kMaxReasons = 4;

// Takes the German text whatever language the app is set to. All texts this page looks up itself
// go through here, which fits the one-language property set in the constructor.
QString de(const Text& t) { return t.in(Language::de); }

// `value` is the answer as an int, either a cast enum value or a plain number. The label is only
// pointed to, so the text must live as long as the question table.
struct Option {
  const Text* label;
  int value;
};

// The choice questions (steps 1 to 6): title, explanation, options in order,
// and where the answer lives.
struct Question {
  const Text* title;
  // May be null, in which case no explanation is shown below the title.
  const Text* line;
  std::vector<Option> options;
  // The pair maps between the typed answer and the int of an option. Both must use the same field
  // and the same numbering, or the tile just tapped would not appear selected after the rebuild.
  std::function<int(const AdvisorAnswers&)> get;
  std::function<void(AdvisorAnswers&, int)> set;
};

// The table is built on the first call and kept, so the returned reference stays valid. The step
// is the index directly; slot 0 stays empty because the team count has its own page. A step above
// 6 makes at() throw.
const Question& question(int step) {
  static const std::vector<Question> all = [] {
    std::vector<Question> q(7);
    q[1] = {&tx::advQTime,
            nullptr,
            {{&tx::advTimeShort, int(AdvisorTime::short_)},
             {&tx::advTimeHalf, int(AdvisorTime::half)},
             {&tx::advTimeFull, int(AdvisorTime::full)},
             {&tx::advTimeAny, int(AdvisorTime::any)}},
            [](const AdvisorAnswers& a) { return int(a.time); },
            [](AdvisorAnswers& a, int v) { a.time = AdvisorTime(v); }};
    q[2] = {&tx::advQGames,
            &tx::advGamesLine,
            {{&tx::advGamesYes, int(AdvisorWant::yes)},
             {&tx::advGamesMedium, int(AdvisorWant::medium)},
             {&tx::advAny, int(AdvisorWant::any)}},
            [](const AdvisorAnswers& a) { return int(a.games); },
            [](AdvisorAnswers& a, int v) { a.games = AdvisorWant(v); }};
    q[3] = {&tx::advQSkill,
            nullptr,
            {{&tx::advSkillMixed, int(AdvisorSkill::mixed)},
             {&tx::advSkillSimilar, int(AdvisorSkill::similar)},
             {&tx::advAny, int(AdvisorSkill::any)}},
            [](const AdvisorAnswers& a) { return int(a.skill); },
            [](AdvisorAnswers& a, int v) { a.skill = AdvisorSkill(v); }};
    // The character is a plain number from 1 to 3, so unlike the enum answers it needs no cast in
    // either direction.
    q[4] = {&tx::advQCharacter,
            nullptr,
            {{&tx::advCharacter1, 1}, {&tx::advCharacter2, 2}, {&tx::advCharacter3, 3}},
            [](const AdvisorAnswers& a) { return a.character; },
            [](AdvisorAnswers& a, int v) { a.character = v; }};
    q[5] = {&tx::advQPhase,
            &tx::advPhaseLine,
            {{&tx::advAny, int(AdvisorPhases::any)},
             {&tx::advPhaseOne, int(AdvisorPhases::one)},
             {&tx::advPhaseTwo, int(AdvisorPhases::two)}},
            [](const AdvisorAnswers& a) { return int(a.phase); },
            [](AdvisorAnswers& a, int v) { a.phase = AdvisorPhases(v); }};
    // Shares the AdvisorWant type with the games question but offers no medium level.
    q[6] = {&tx::advQRanking,
            &tx::advRankingLine,
            {{&tx::advRankingYes, int(AdvisorWant::yes)}, {&tx::advRankingAny, int(AdvisorWant::any)}},
            [](const AdvisorAnswers& a) { return int(a.ranking); },
            [](AdvisorAnswers& a, int v) { a.ranking = AdvisorWant(v); }};
    return q;
  }();
  return all.at(size_t(step));
}

// One option of a choice question: a radio symbol and the text; the selected
// tile tinted and edged twice as wide.
class OptionTile : public TapCard {
 public:
  // The selection is fixed for the lifetime of a tile. A new choice does not update it; the
  // question is rebuilt with new tiles instead.
  OptionTile(const QString& label, bool selected, QWidget* parent) : TapCard(parent), selected_(selected) {
    const auto& theme = currentAppTheme();
    setObjectName(QStringLiteral("OptionTile"));
    setProperty("selected", selected);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
    row->setSpacing(Spacing::m);
    row->addWidget(iconLabel(selected ? kit::icons::radioOn : kit::icons::radioOff, 22,
                             selected ? ThemeColor(&ColorScheme::primary) : ThemeColor(onSurfaceVariantOf), theme,
                             this));
    auto* text = styledLabel(label, selected ? theme.text.bodyLarge.withWeight(700) : theme.text.bodyLarge, theme,
                             &ColorScheme::onSurface, this);
    text->setObjectName(QStringLiteral("OptionText"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
  }

 protected:
  // Draws background and edge completely itself and does not call the base class. The icon and the
  // text are child widgets and appear on top.
  void paintEvent(QPaintEvent*) override {
    const auto& theme = currentAppTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = selected_ ? 2 : 1;
    // A pen is centred on its path, so the rectangle shrinks by half the pen width to keep the
    // edge from being cut off. A selected tile of 300 by 60 has w = 2 and draws a 298 by 58 path
    // starting at (1, 1); the stroke then just reaches the widget's border.
    const QRectF r = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
    QColor fill = selected_ ? alphaBlend(withOpacity(theme.scheme.primary, 0.10), theme.card.color) : theme.card.color;
    // The hover tint is blended over the fill chosen above, so a selected tile stays recognisable
    // under the mouse.
    if (underMouse()) fill = alphaBlend(withOpacity(theme.scheme.onSurface, 0.04), fill);
    p.setBrush(fill);
    // Keyboard focus changes only the colour of the edge. An unselected tile with focus keeps the
    // thin line and so differs from a selected one.
    p.setPen(QPen(selected_ || hasFocus() ? theme.scheme.primary : theme.scheme.outlineVariant, w));
    p.drawRoundedRect(r, theme.card.radius, theme.card.radius);
  }

 private:
  bool selected_;
};

}  // namespace

// Exactly one of the two fields is set: the system's number if the entry has one, otherwise the
// variant 1. Callers can tell the two cases apart by which field is filled.
kx::AdvisorPick advisorPickFor(const TournamentSystemInfo& info) {
  if (info.system) return {int64_t(*info.system), std::nullopt};
  return {std::nullopt, 1};  // mêlée runs as the supermêlée variant
}

TournamentAdvisorScreen::TournamentAdvisorScreen(providers::ProviderContainer& c, bool pick, QWidget* parent)
    : kit::Page(QStringLiteral("TournamentAdvisorScreen"), true, parent), pickMode(pick), c_(c) {
  setProperty(kOneLanguageProperty, true);  // German in every language
  const auto& theme = currentAppTheme();
  setTitle(de(tx::advisorTitle));
  progress_ = new QProgressBar(bodyWidget());
  progress_->setObjectName(QStringLiteral("AdvisorProgress"));
  // The range ends at the result step, so the bar is empty on the first page and full on the
  // result.
  progress_->setRange(0, kResultStep);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(4);
  progress_->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:%1;}QProgressBar::chunk{background:%2;}")
                               .arg(theme.scheme.surfaceContainerHighest.name(), theme.scheme.primary.name()));
  bodyLayout()->addWidget(progress_);
  form_ = addFormColumn(kWidth);
  auto* formCol = new QVBoxLayout(form_);
  formCol->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
  content_ = new QWidget(form_);
  content_->setObjectName(QStringLiteral("AdvisorContent"));
  // The content widget and its vertical layout are created once; rebuild() exchanges only what is
  // inside and relies on the layout being a QVBoxLayout.
  new QVBoxLayout(content_);
  content_->layout()->setContentsMargins(0, 0, 0, 0);
  formCol->addWidget(content_);
  formCol->addStretch(1);

  // The bar belongs to the page body and not to the content area, so it survives each rebuild.
  bar_ = new QWidget(bodyWidget());
  bar_->setObjectName(QStringLiteral("BottomBar"));
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::m);
  back_ = kit::makeButton(kit::ButtonKind::outlined, de(tx::advBack),
                          {.icon = kit::icons::back, .parent = bar_, .theme = &theme});
  back_->setObjectName(QStringLiteral("PreviousButton"));
  // A direct call is fine here, as this button is not among the widgets that rebuild() removes.
  // The same goes for the next button.
  connect(back_, &QPushButton::clicked, this, [this] { go(step_ - 1); });
  next_ = kit::makeButton(kit::ButtonKind::filled, de(tx::advNext),
                          {.icon = kit::icons::forward, .parent = bar_, .theme = &theme});
  next_->setObjectName(QStringLiteral("NextButton"));
  connect(next_, &QPushButton::clicked, this, [this] { go(step_ + 1); });
  row->addWidget(back_);
  row->addStretch(1);
  row->addWidget(next_);
  bodyLayout()->addWidget(bar_);
  // Has to come last: rebuild() uses the content area, the progress bar, the bottom bar and both
  // buttons.
  rebuild();
}

void TournamentAdvisorScreen::go(int step) {
  // Clamping keeps a step outside the questionnaire from reaching the question table: -1 becomes
  // 0, and anything beyond the result stays on the result.
  step_ = std::clamp(step, 0, kResultStep);
  rebuild();
}

void TournamentAdvisorScreen::rebuild() {
  const auto& theme = currentAppTheme();
  // These four point to widgets of the team page, which are about to be removed. They are reset
  // first so that no later code finds a stale pointer; only buildTeams() fills them again.
  slider_ = nullptr;
  chips_ = nullptr;
  teamsLine_ = nullptr;
  chipsHolder_ = nullptr;
  auto* col = static_cast<QVBoxLayout*>(content_->layout());
  kit::clearLayout(col);
  col->setSpacing(Spacing::m);
  if (step_ < kResultStep) buildQuestion(col);
  else buildResult(col);
  progress_->setValue(step_);
  // The result has no previous or next button. From there the way back into the questions is the
  // restart button.
  bar_->setVisible(step_ < kResultStep);
  back_->setVisible(step_ >= 1);
  // On the last question the next button announces the recommendation. Its text and icon are set
  // on each rebuild, so going back restores the normal look.
  if (step_ == kResultStep - 1)
    kit::setButtonContent(next_, kit::ButtonKind::filled, de(tx::advRecommend), kit::icons::check, theme);
  else kit::setButtonContent(next_, kit::ButtonKind::filled, de(tx::advNext), kit::icons::forward, theme);
}

void TournamentAdvisorScreen::buildQuestion(QVBoxLayout* col) {
  const auto& theme = currentAppTheme();
  if (step_ == 0) {
    buildTeams(col);
    return;
  }
  const Question& q = question(step_);
  auto* title =
      styledLabel(de(*q.title), theme.text.headlineSmall.withWeight(700), theme, &ColorScheme::onSurface, content_);
  title->setObjectName(QStringLiteral("QuestionTitle"));
  title->setWordWrap(true);
  col->addWidget(title);
  if (q.line) {
    auto* line = styledLabel(de(*q.line), theme.text.bodyMedium, theme, onSurfaceVariantOf, content_);
    line->setObjectName(QStringLiteral("QuestionLine"));
    line->setWordWrap(true);
    col->addWidget(line);
  }
  col->addSpacing(Spacing::s);
  // The selected tile is derived from the stored answer, so returning to an earlier step shows
  // what was chosen there.
  const int current = q.get(answers_);
  for (const Option& o : q.options) {
    auto* tile = new OptionTile(de(*o.label), o.value == current, content_);
    const int value = o.value;
    // The step is captured by value, so the answer goes to the question this tile was built for,
    // whatever `step_` holds when the tap arrives.
    const int step = step_;
    // Selecting rebuilds the question, so the tile goes away after its signal.
    connect(tile, &TapCard::tapped, this, [this, value, step] {
      question(step).set(answers_, value);
      QMetaObject::invokeMethod(
          this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    col->addWidget(tile);
  }
}

void TournamentAdvisorScreen::buildTeams(QVBoxLayout* col) {
  const auto& theme = currentAppTheme();
  auto* title = styledLabel(de(tx::advQTeams), theme.text.headlineSmall.withWeight(700), theme, &ColorScheme::onSurface,
                            content_);
  title->setObjectName(QStringLiteral("QuestionTitle"));
  title->setWordWrap(true);
  col->addWidget(title);
  // Starts empty because the sentence contains the team count; rebuildTeamChips() writes it at the
  // end of this method.
  teamsLine_ = styledLabel(QString(), theme.text.bodyMedium, theme, onSurfaceVariantOf, content_);
  teamsLine_->setObjectName(QStringLiteral("QuestionLine"));
  col->addWidget(teamsLine_);
  col->addSpacing(Spacing::s);
  auto* sliderRow = new QHBoxLayout;
  slider_ = new QSlider(Qt::Horizontal, content_);
  slider_->setObjectName(QStringLiteral("TeamSlider"));
  slider_->setRange(4, 128);
  slider_->setSingleStep(1);
  slider_->setPageStep(1);
  // The value is set before the signal is connected. Otherwise the handler could run here, while
  // the holder of the chips does not exist yet.
  slider_->setValue(std::clamp(answers_.teams, 4, 128));
  auto* value = styledLabel(QString::number(answers_.teams), theme.text.titleMedium.withWeight(700), theme,
                            &ColorScheme::primary, content_);
  value->setObjectName(QStringLiteral("TeamValue"));
  value->setMinimumWidth(36);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sliderRow->addWidget(slider_, 1);
  sliderRow->addWidget(value);
  col->addLayout(sliderRow);
  // Central place for a changed team count: it stores the number, updates the label and rebuilds
  // the chips. A chip goes through the slider for this reason.
  connect(slider_, &QSlider::valueChanged, this, [this, value](int v) {
    answers_.teams = v;
    value->setText(QString::number(v));
    rebuildTeamChips();
  });
  // A separate holder lets the chips be replaced on their own. The slider stays untouched, so it
  // can be dragged while the chips below follow.
  chipsHolder_ = new QWidget(content_);
  new QVBoxLayout(chipsHolder_);
  chipsHolder_->layout()->setContentsMargins(0, 0, 0, 0);
  col->addWidget(chipsHolder_);
  // Setting the slider above triggered no handler, so the first sentence and the first chips are
  // made here.
  rebuildTeamChips();
}

// Brings the sentence and the chips in line with `answers_.teams`, which callers must have updated
// beforehand. It needs the team page to be present, as it writes to its label and its chip holder.
void TournamentAdvisorScreen::rebuildTeamChips() {
  const auto& theme = currentAppTheme();
  teamsLine_->setText(de(tx::advTeamsLead) + QString::number(answers_.teams) + de(tx::advTeamsRest));
  if (chips_) {
    chips_->hide();
    // Removing the parent takes the old chips out of the holder's layout at once, so they never
    // stand beside the new ones. The object itself is deleted later, when control is back in the
    // event loop.
    chips_->setParent(nullptr);
    chips_->deleteLater();
  }
  std::vector<ChoiceChips::Chip> chips;
  // Shortcuts for common sizes, all within the slider's range. The slider also reaches numbers in
  // between: at 10 teams no chip has a matching value.
  for (int n : {4, 8, 16, 24, 32, 48, 64, 96, 128}) chips.push_back({QString::number(n), n, {}, 0, {}});
  chips_ = new ChoiceChips(
      std::move(chips), QVariant(answers_.teams), false,
      [this](std::optional<QVariant> v) {
        if (!v) return;
        const int n = v->toInt();
        // Queued because the update replaces the very chip widget whose callback is running.
        QMetaObject::invokeMethod(
            this,
            [this, n] {
              // Going from 20 to the chip 24 moves the slider, and its signal does the rest. If
              // the slider already stands at 24, setting it again would emit nothing, so the chips
              // are rebuilt directly.
              answers_.teams = n;
              // The slider's signal writes the label and the chips.
              if (slider_ && slider_->value() != n) slider_->setValue(n);
              else rebuildTeamChips();
            },
            Qt::QueuedConnection);
      },
      theme, ChoiceChips::Layout::wrap, chipsHolder_);
  chips_->setObjectName(QStringLiteral("TeamChips"));
  chipsHolder_->layout()->addWidget(chips_);
}

void TournamentAdvisorScreen::buildResult(QVBoxLayout* col) {
  const auto& theme = currentAppTheme();
  const auto ranked = _scoreSystems(answers_);
  // The first entry is the recommendation, the following ones are the alternatives. front()
  // requires the scoring to return at least one system.
  const AdvisorScored& best = ranked.front();
  const TournamentSystemInfo& info = *best.info;

  auto* head = styledLabel(de(tx::advMyPick), theme.text.titleSmall, theme, onSurfaceVariantOf, content_);
  head->setObjectName(QStringLiteral("ResultHeading"));
  col->addWidget(head);

  auto* card = new TapCard(content_);
  card->setObjectName(QStringLiteral("RecommendationCard"));
  card->highlighted = true;
  // TapCard serves only as a highlighted frame here. The arrow cursor and the missing focus show
  // that the card itself does nothing; its buttons do.
  card->setCursor(Qt::ArrowCursor);
  card->setFocusPolicy(Qt::NoFocus);
  auto* cc = new QVBoxLayout(card);
  cc->setContentsMargins(Spacing::xl, Spacing::l, Spacing::xl, Spacing::l);
  cc->setSpacing(Spacing::s);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(Spacing::m);
  nameRow->addWidget(iconLabel(info.icon, 32, &ColorScheme::onPrimaryContainer, theme, card));
  auto* name = styledLabel(info.nameText(), theme.text.headlineSmall.withWeight(700), theme,
                           &ColorScheme::onPrimaryContainer, card);
  name->setObjectName(QStringLiteral("RecommendedName"));
  name->setWordWrap(true);
  nameRow->addWidget(name, 1);
  cc->addLayout(nameRow);
  auto* summary = styledLabel(info.summaryText(), theme.text.bodyMedium, theme, &ColorScheme::onPrimaryContainer, card);
  summary->setWordWrap(true);
  cc->addWidget(summary);
  for (int i = 0; i < std::min<int>(kMaxReasons, int(best.reasons.size())); ++i) {
    auto* r = new QHBoxLayout;
    r->setSpacing(Spacing::s);
    r->addWidget(iconLabel(kit::icons::check, 16, &ColorScheme::primary, theme, card), 0, Qt::AlignTop);
    auto* reason = styledLabel(best.reasons[i], theme.text.bodySmall, theme, &ColorScheme::onPrimaryContainer, card);
    reason->setObjectName(QStringLiteral("Reason"));
    reason->setWordWrap(true);
    r->addWidget(reason, 1);
    cc->addLayout(r);
  }
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(Spacing::s);
  auto* rules = kit::makeButton(kit::ButtonKind::filled, de(tx::advViewRules),
                                {.icon = kit::icons::menuBook, .parent = card, .theme = &theme});
  rules->setObjectName(QStringLiteral("ViewRulesButton"));
  // The buttons keep a pointer to the system entry and not to the ranking, which is local and gone
  // when this method returns. The entries themselves must outlive the page.
  const TournamentSystemInfo* entry = &info;
  connect(rules, &QPushButton::clicked, this, [this, entry] { openRules(*entry); });
  buttons->addWidget(rules);
  // The permissions may not have loaded; then mayCreate() is asked without a user.
  const auto& perms = c_.permissionsProvider().value().data;
  // Pick mode was opened from a create or edit screen; in plain mode only
  // those who may create tournaments are led to the create screen.
  if (info.creatable() && (pickMode || mayCreate(perms ? perms->user() : std::nullopt))) {
    auto* act = pickMode ? kit::makeButton(kit::ButtonKind::tonal, de(tx::advTake),
                                           {.icon = kit::icons::check, .parent = card, .theme = &theme})
                         : kit::makeButton(kit::ButtonKind::tonal, de(tx::advCreate),
                                           {.icon = kit::icons::add, .parent = card, .theme = &theme});
    act->setObjectName(pickMode ? QStringLiteral("PickButton") : QStringLiteral("CreateButton"));
    // Both variants of the button call the same method, which decides by the mode what happens
    // with the system.
    connect(act, &QPushButton::clicked, this, [this, entry] { create(*entry); });
    buttons->addWidget(act);
  }
  buttons->addStretch(1);
  cc->addSpacing(Spacing::xs);
  cc->addLayout(buttons);
  col->addWidget(card);

  if (ranked.size() > 1) {
    col->addSpacing(Spacing::s);
    auto* also = styledLabel(de(tx::advAlso), theme.text.titleSmall, theme, onSurfaceVariantOf, content_);
    also->setObjectName(QStringLiteral("AlsoHeading"));
    col->addWidget(also);
    // Starts after the recommendation and stops before index 3, so at most two alternatives
    // appear; with two ranked systems there is one.
    for (size_t i = 1; i < std::min<size_t>(3, ranked.size()); ++i) {
      const TournamentSystemInfo* alt = ranked[i].info;
      auto* tile = new TapCard(content_);
      tile->setObjectName(QStringLiteral("AlternativeCard"));
      // The alternatives share one object name; this property tells which system a tile stands
      // for.
      tile->setProperty("systemId", alt->idText());
      auto* row = new QHBoxLayout(tile);
      row->setContentsMargins(Spacing::l, Spacing::m, Spacing::m, Spacing::m);
      row->setSpacing(Spacing::m);
      row->addWidget(iconLabel(alt->icon, 24, &ColorScheme::primary, theme, tile));
      auto* texts = new QVBoxLayout;
      texts->setSpacing(Spacing::xxs);
      auto* altName =
          styledLabel(alt->nameText(), theme.text.titleSmall.withWeight(700), theme, &ColorScheme::onSurface, tile);
      altName->setObjectName(QStringLiteral("AlternativeName"));
      texts->addWidget(altName);
      auto* altSummary = styledLabel(alt->summaryText(), theme.text.bodySmall, theme, onSurfaceVariantOf, tile);
      altSummary->setWordWrap(true);
      altSummary->setMaximumHeight(altSummary->fontMetrics().lineSpacing() * 2 + 2);  // two lines at most
      texts->addWidget(altSummary);
      row->addLayout(texts, 1);
      row->addWidget(iconLabel(kit::icons::chevronRight, 24, onSurfaceVariantOf, theme, tile));
      // Tapping an alternative opens its rules and does not make it the recommendation.
      connect(tile, &TapCard::tapped, this, [this, alt] { openRules(*alt); });
      col->addWidget(tile);
    }
  }
  auto* restart = kit::makeButton(kit::ButtonKind::text, de(tx::advRestart),
                                  {.icon = kit::icons::refresh, .parent = content_, .theme = &theme});
  restart->setObjectName(QStringLiteral("RestartButton"));
  // Going to step 0 clears the layout that contains this button, so the jump waits until its click
  // has been handled. The answers are kept: the questions start again with the earlier choices
  // selected.
  connect(restart, &QPushButton::clicked, this, [this] {
    QMetaObject::invokeMethod(
        this, [this] { go(0); }, Qt::QueuedConnection);
  });
  auto* restartRow = new QHBoxLayout;
  restartRow->addStretch(1);
  restartRow->addWidget(restart);
  restartRow->addStretch(1);
  col->addSpacing(Spacing::s);
  col->addLayout(restartRow);
}

void TournamentAdvisorScreen::openRules(const TournamentSystemInfo& info) {
  nav::screenHost().pushScreen(this, new TournamentSystemRulesScreen(c_, info), {});
}

// In pick mode the choice goes to `onPick`, if one is set, and the method ends there; closing the
// page is left to the receiver. In plain mode the create screen is opened with the pick.
void TournamentAdvisorScreen::create(const TournamentSystemInfo& info) {
  const kx::AdvisorPick pick = advisorPickFor(info);
  if (pickMode) {
    if (onPick) onPick(pick);
    return;
  }
  kx::pushTournamentCreate(this, c_, pick);
}

}  // namespace kx::guides

#include "moc_advisor_screen.cpp"
