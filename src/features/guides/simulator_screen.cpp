/*
 * Lets the user set up two rule sets for a Swiss tournament, runs both on one simulated field and
 * shows the outcomes side by side. The controls write into rulesA_, rulesB_, teams_ and rounds_;
 * _run turns these and the seed field into comparison_, and _results draws everything below the
 * button from that. Changing a rule rebuilds its panel but leaves the shown results alone until
 * the next run. Toggling the random names redraws the last results with other labels and without
 * simulating again. The bool b passed through the methods picks the side: false for A, true for B.
 */
#include "features/guides/simulator_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "core/util/random_source.h"
#include "shared/widgets/kit.h"
#include "shared/turnier_setup/random_teams.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/guides_simulator_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::guides {

namespace gux = texts::guidesSimulator;

namespace {

constexpr int kSimulatorWidth = 1100;
// Upper limit of draws per team, the first one included, while looking for a name not yet used.
constexpr int kNameDraws = 50;
const QColor kGreen700(0x38, 0x8E, 0x3C);

using kit::l10n;
QString t(const Text& text) { return l10n()(text); }

// The starting rules of both sides, which differ in nothing but the pairing pattern, so a first
// run compares two patterns under equal conditions. The tie-break codes are those of
// _swissTbLabel: the order starts with Buchholz, fine Buchholz and Schoch. The round count is
// replaced by the setup card's value in _run.
SimRules initialRules(int pattern) {
  SimRules r;
  r.pairingPattern = pattern;
  r.tieBreakOrder = {3, 4, 5, 0, 1, 2, 6};
  r.swissBuchholz = true;
  r.avoidRepeats = true;
  r.avoidDoubleByes = true;
  r.pointsWin = 1;
  r.rounds = 5;
  return r;
}

QFrame* card(QWidget* parent, const QString& name) {
  const auto& theme = currentAppTheme();
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  // The selector names this one frame, so the border and background don't spread to frames nested
  // inside the card. The name must therefore be set as the object name as well.
  f->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:%4px;}")
                       .arg(name, theme.card.color.name(), theme.scheme.outlineVariant.name())
                       .arg(theme.card.radius));
  return f;
}

// Installs the padded column on the card; a widget takes one layout, so call it once per card.
QVBoxLayout* cardColumn(QFrame* f) {
  auto* col = new QVBoxLayout(f);
  col->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  col->setSpacing(Spacing::s);
  return col;
}

QToolButton* smallIconButton(char32_t icon, const QString& name, QWidget* parent) {
  auto* b = kit::makeIconButton(icon, QString(), {.parent = parent, .theme = &currentAppTheme()});
  b->setObjectName(name);
  return b;
}

// Label, minus, the value in a narrow box, plus; a button at its bound is disabled.
class StepperRow : public QWidget {
 public:
  // The start value is shown through refresh() without calling onChange. Callers rely on this: the
  // teams stepper's callback uses the simulate button, which doesn't exist yet when the stepper is
  // built.
  StepperRow(const QString& label, int value, int min, int max, std::function<void(int)> onChange, QWidget* parent)
      : QWidget(parent), value_(value), min_(min), max_(max), onChange_(std::move(onChange)) {
    const auto& theme = currentAppTheme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::s);
    auto* text = styledLabel(label, theme.text.bodyMedium, theme, &ColorScheme::onSurface, this);
    row->addWidget(text, 1);
    minus_ = smallIconButton(kit::icons::remove, QStringLiteral("MinusButton"), this);
    plus_ = smallIconButton(kit::icons::add, QStringLiteral("PlusButton"), this);
    value_label_ = styledLabel(QString(), theme.text.titleSmall.withWeight(600), theme, &ColorScheme::onSurface, this);
    value_label_->setObjectName(QStringLiteral("StepperValue"));
    value_label_->setAlignment(Qt::AlignCenter);
    value_label_->setFixedWidth(40);
    row->addWidget(minus_);
    row->addWidget(value_label_);
    row->addWidget(plus_);
    connect(minus_, &QToolButton::clicked, this, [this] { step(-1); });
    connect(plus_, &QToolButton::clicked, this, [this] { step(+1); });
    refresh();
  }

 private:
  // Moves the value by one and reports it after the display is up to date. A step past a bound is
  // dropped without a report, so onChange hears values within min and max.
  void step(int d) {
    const int v = value_ + d;
    if (v < min_ || v > max_) return;
    value_ = v;
    refresh();
    onChange_(v);
  }
  void refresh() {
    value_label_->setText(QString::number(value_));
    minus_->setEnabled(value_ > min_);
    plus_->setEnabled(value_ < max_);
  }
  int value_, min_, max_;
  std::function<void(int)> onChange_;
  QToolButton* minus_;
  QToolButton* plus_;
  QLabel* value_label_;
};

}  // namespace

// Positions in tieBreakOrder that the editor shows, in ranking order. With Buchholz scoring off,
// codes 3 to 5 are skipped but stay in the order, so they come back at their places when it is
// switched on again. The initial order {3, 4, 5, 0, 1, 2, 6} then gives positions {3, 4, 5, 6}.
std::vector<int> visibleTieBreakPositions(const SimRules& rules) {
  std::vector<int> out;
  for (int i = 0; i < int(rules.tieBreakOrder.size()); ++i) {
    const int code = rules.tieBreakOrder[size_t(i)];
    if (!rules.swissBuchholz && code >= 3 && code <= 5) continue;
    out.push_back(i);
  }
  return out;
}

// Swaps two neighbouring visible rows, where row counts the shown entries and not the positions in
// the order. With Buchholz off and the initial order, moving row 1 up swaps positions 4 and 3 and
// gives {3, 4, 5, 1, 0, 2, 6}; the hidden codes keep their places. A move beyond either end
// returns the rules unchanged.
SimRules moveTieBreak(const SimRules& rules, int row, int delta) {
  const auto visible = visibleTieBreakPositions(rules);
  const int other = row + delta;
  if (row < 0 || other < 0 || row >= int(visible.size()) || other >= int(visible.size())) return rules;
  SimRules out = rules;
  std::swap(out.tieBreakOrder[size_t(visible[size_t(row)])], out.tieBreakOrder[size_t(visible[size_t(other)])]);
  return out;
}

QString _swissTbLabel(int code) {
  // The array index is the tie-break code, so the sequence here must match the codes in
  // tieBreakOrder and the range 3 to 5 that visibleTieBreakPositions hides.
  static const Text* labels[] = {&gux::tbBallDifference, &gux::tbBallRatio, &gux::tbHeadToHead,  &gux::tbBuchholz,
                                 &gux::tbFineBuchholz,   &gux::tbSchoch,    &gux::tbPointsScored};
  // A code without a label shows as its number instead of reading past the array.
  return code >= 0 && code < int(std::size(labels)) ? t(*labels[code]) : QString::number(code);
}

// Builds the page from top to bottom: intro, setup card, the two rule panels, the button and an
// empty results area. The setup card's callbacks use simulate_ and results_, which are created
// further down; this works because they run on user input, after the constructor has finished.
SwissSimulatorScreen::SwissSimulatorScreen(QWidget* parent)
    : kit::Page(QStringLiteral("SwissSimulatorScreen"), true, parent),
      rulesA_(initialRules(0)),
      rulesB_(initialRules(1)) {
  const auto& theme = currentAppTheme();
  setTitle(t(gux::title));
  QWidget* form = addFormColumn(kSimulatorWidth);
  auto* col = new QVBoxLayout(form);
  col->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::xl);
  col->setSpacing(Spacing::m);
  auto* intro = styledLabel(t(gux::intro), theme.text.bodyMedium, theme, onSurfaceVariantOf, form);
  intro->setObjectName(QStringLiteral("Intro"));
  intro->setWordWrap(true);
  col->addWidget(intro);
  col->addWidget(_setupCard());

  auto* panels = new QHBoxLayout;
  panels->setSpacing(Spacing::m);
  // The two holders live as long as the page; rebuildPanel swaps just the card inside them, so the
  // row's layout stays as it is.
  panelA_ = new QWidget(form);
  panelB_ = new QWidget(form);
  for (QWidget* p : {panelA_, panelB_}) {
    new QVBoxLayout(p);
    p->layout()->setContentsMargins(0, 0, 0, 0);
    panels->addWidget(p, 1, Qt::AlignTop);
  }
  col->addLayout(panels);
  // Built directly and not through setRules, since no control's signal is running here that would
  // need the delay.
  rebuildPanel(false);
  rebuildPanel(true);

  simulate_ = kit::makeButton(kit::ButtonKind::filled, t(gux::simulate),
                              {.icon = kit::icons::play, .parent = form, .theme = &theme});
  simulate_->setObjectName(QStringLiteral("SimulateButton"));
  connect(simulate_, &QPushButton::clicked, this, [this] { _run(); });
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(simulate_);
  buttonRow->addStretch(1);
  col->addLayout(buttonRow);

  results_ = new QWidget(form);
  results_->setObjectName(QStringLiteral("Results"));
  // _results casts this layout back to QVBoxLayout, so the type must stay the same.
  new QVBoxLayout(results_);
  results_->layout()->setContentsMargins(0, 0, 0, 0);
  results_->layout()->setSpacing(Spacing::m);
  col->addWidget(results_);
  col->addStretch(1);
}

QWidget* SwissSimulatorScreen::_setupCard() {
  const auto& theme = currentAppTheme();
  // Made without a parent; adding the card to the form's column gives it one. The steppers get
  // theirs from the card's column in the same way.
  QFrame* f = card(nullptr, QStringLiteral("SetupCard"));
  auto* col = cardColumn(f);
  col->addWidget(_stepperRow(
      t(gux::teams), teams_, kMinTeams, kMaxTeams,
      [this](int v) {
        teams_ = v;
        simulate_->setEnabled(teams_ >= kMinTeams);
      },
      QStringLiteral("TeamsStepper")));
  col->addWidget(_stepperRow(
      t(gux::rounds), rounds_, kMinRounds, kMaxRounds, [this](int v) { rounds_ = v; },
      QStringLiteral("RoundsStepper")));
  auto* seedRow = new QHBoxLayout;
  seedRow->setSpacing(Spacing::s);
  seedRow->addWidget(styledLabel(t(gux::seed), theme.text.bodyMedium, theme, &ColorScheme::onSurface, f), 1);
  seed_ = new QLineEdit(QStringLiteral("42"), f);
  seed_->setObjectName(QStringLiteral("SeedField"));
  seed_->setInputMethodHints(Qt::ImhDigitsOnly);
  seed_->setFixedWidth(140);
  seedRow->addWidget(seed_);
  auto* dice = kit::makeIconButton(kit::icons::dice, t(gux::newSeed), {.parent = f, .theme = &theme});
  dice->setObjectName(QStringLiteral("DiceButton"));
  connect(dice, &QToolButton::clicked, this, [this] { _rollSeed(); });
  seedRow->addWidget(dice);
  col->addLayout(seedRow);
  randomNamesBox_ = new QCheckBox(t(gux::randomNames), f);
  randomNamesBox_->setObjectName(QStringLiteral("RandomNamesBox"));
  // Names are display only, so the last comparison is redrawn with new labels. The names must be
  // rebuilt first because _results reads them through _label.
  connect(randomNamesBox_, &QCheckBox::toggled, this, [this](bool on) {
    randomNames_ = on;
    _buildNames();
    _results();
  });
  col->addWidget(randomNamesBox_);
  return f;
}

QWidget* SwissSimulatorScreen::_stepperRow(const QString& label, int value, int min, int max,
                                           std::function<void(int)> onChange, const QString& name) {
  auto* w = new StepperRow(label, value, min, max, std::move(onChange), nullptr);
  w->setObjectName(name);
  return w;
}

// Stores the rules at once and queues the rebuild, so a run started in between already uses the
// new values. The rebuild is needed because a rule can change what the panel shows: the Buchholz
// switch adds or removes tie-break rows, and a move changes their order. Two quick changes queue
// two rebuilds, and both read the rules as they are by then.
void SwissSimulatorScreen::setRules(bool b, const SimRules& rules) {
  (b ? rulesB_ : rulesA_) = rules;
  // Rebuilt after the signal that asked for it has returned.
  QMetaObject::invokeMethod(
      this, [this, b] { rebuildPanel(b); }, Qt::QueuedConnection);
}

// Empties the side's holder and fills it from the stored rules. Every control of the old panel
// goes with it, so don't call this from within one of their signals; go through setRules.
void SwissSimulatorScreen::rebuildPanel(bool b) {
  QWidget* holder = b ? panelB_ : panelA_;
  kit::clearLayout(holder->layout());
  _rulePanel(holder, t(b ? gux::ruleSetB : gux::ruleSetA), b);
}

// Fills the holder with one side's card. The handlers read the side's rules again when they fire
// instead of keeping a copy from build time: the points stepper changes the rules without a
// rebuild, and an old copy would bring back the former points with the next switch or move.
void SwissSimulatorScreen::_rulePanel(QWidget* holder, const QString& title, bool b) {
  const auto& theme = currentAppTheme();
  const SimRules& rules = b ? rulesB_ : rulesA_;
  QFrame* f = card(holder, b ? QStringLiteral("RulePanelB") : QStringLiteral("RulePanelA"));
  auto* col = cardColumn(f);
  col->addWidget(styledLabel(title, theme.text.titleMedium.withWeight(700), theme, &ColorScheme::onSurface, f));

  col->addWidget(styledLabel(t(gux::pattern), theme.text.labelMedium, theme, onSurfaceVariantOf, f));
  auto* pattern = new QComboBox(f);
  pattern->setObjectName(QStringLiteral("PatternBox"));
  // The item order gives the value of pairingPattern: adjacent is 0, fold 1, slide 2 and random 3.
  // Adding an entry in the middle would shift the meaning of the later ones.
  for (const Text* p : {&gux::patternAdjacent, &gux::patternFold, &gux::patternSlide, &gux::patternRandom})
    pattern->addItem(t(*p));
  // Filling the box and choosing the entry come before the connect. The first addItem already
  // moves the index from -1 to 0 and signals it, which would otherwise overwrite the stored
  // pattern with 0 and queue another rebuild.
  pattern->setCurrentIndex(rules.pairingPattern);
  connect(pattern, &QComboBox::currentIndexChanged, this, [this, b](int i) {
    SimRules r = b ? rulesB_ : rulesA_;
    r.pairingPattern = i;
    setRules(b, r);
  });
  col->addWidget(pattern);
  col->addWidget(_tieBreakOrderEditor(rules, b, f));

  // Adds one switch for one boolean rule, named by a pointer to member so that a single handler
  // serves all three. The outer lambda may capture by reference since it is used up within this
  // method; the inner one outlives it and holds its values itself.
  auto flag = [&](const Text& label, bool value, const QString& name, bool SimRules::*field) {
    auto* tile = new kit::SwitchTile(
        t(label), QString(), value,
        [this, b, field](bool on) {
          SimRules r = b ? rulesB_ : rulesA_;
          r.*field = on;
          setRules(b, r);
        },
        theme, 0, f);
    tile->setObjectName(name);
    col->addWidget(tile);
  };
  flag(gux::buchholzScoring, rules.swissBuchholz, QStringLiteral("BuchholzSwitch"), &SimRules::swissBuchholz);
  flag(gux::avoidRepeats, rules.avoidRepeats, QStringLiteral("AvoidRepeatsSwitch"), &SimRules::avoidRepeats);
  flag(gux::avoidDoubleByes, rules.avoidDoubleByes, QStringLiteral("AvoidDoubleByesSwitch"),
       &SimRules::avoidDoubleByes);
  // Writes the points directly instead of through setRules, so the stepper survives the click and
  // can be pressed repeatedly without the panel being replaced.
  col->addWidget(_stepperRow(
      t(gux::pointsPerWin), rules.pointsWin, kMinPoints, kMaxPoints,
      [this, b](int v) {
        SimRules r = b ? rulesB_ : rulesA_;
        r.pointsWin = v;
        (b ? rulesB_ : rulesA_) = r;  // the stepper shows the value itself
      },
      QStringLiteral("PointsStepper")));
  holder->layout()->addWidget(f);
}

// Lists the visible tie-breaks with their rank and a pair of move buttons. Ranks count the shown
// rows, so with Buchholz off the first remaining criterion is number 1 although its position in
// the order is a later one.
QWidget* SwissSimulatorScreen::_tieBreakOrderEditor(const SimRules& rules, bool b, QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* w = new QWidget(parent);
  w->setObjectName(QStringLiteral("TieBreakEditor"));
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, Spacing::s, 0, Spacing::s);
  col->setSpacing(Spacing::xxs);
  col->addWidget(
      styledLabel(t(gux::tieBreakHeading), theme.text.labelLarge.withWeight(600), theme, &ColorScheme::onSurface, w));
  const auto visible = visibleTieBreakPositions(rules);
  for (int i = 0; i < int(visible.size()); ++i) {
    auto* row = new QWidget(w);
    row->setObjectName(QStringLiteral("TieBreakRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(Spacing::s);
    auto* place =
        styledLabel(QString::number(i + 1) + QLatin1Char('.'), theme.text.bodyMedium, theme, onSurfaceVariantOf, row);
    place->setFixedWidth(24);
    h->addWidget(place);
    auto* label = styledLabel(_swissTbLabel(rules.tieBreakOrder[size_t(visible[size_t(i)])]), theme.text.bodyMedium,
                              theme, &ColorScheme::onSurface, row);
    label->setObjectName(QStringLiteral("TieBreakLabel"));
    h->addWidget(label, 1);
    auto* up = smallIconButton(kit::icons::arrowUpward, QStringLiteral("UpButton"), row);
    auto* down = smallIconButton(kit::icons::arrowDownward, QStringLiteral("DownButton"), row);
    // The ends match the bounds of moveTieBreak: the first row can't go up and the last can't go
    // down.
    up->setEnabled(i > 0);
    down->setEnabled(i + 1 < int(visible.size()));
    // i is the row among the visible entries, as moveTieBreak expects, and not a position in
    // tieBreakOrder. It stays valid because a move rebuilds the panel with fresh rows.
    connect(up, &QToolButton::clicked, this, [this, b, i] { setRules(b, moveTieBreak(b ? rulesB_ : rulesA_, i, -1)); });
    connect(down, &QToolButton::clicked, this,
            [this, b, i] { setRules(b, moveTieBreak(b ? rulesB_ : rulesA_, i, +1)); });
    h->addWidget(up);
    h->addWidget(down);
    col->addWidget(row);
  }
  return w;
}

// The seed field as a number, with spaces around it ignored. An empty field, other text or a
// number too large for 64 bits gives 0, so a run is possible with any input: " 42 " gives 42, "4x"
// gives 0.
int64_t SwissSimulatorScreen::_seed() const {
  bool ok = false;
  const qlonglong v = seed_->text().trimmed().toLongLong(&ok);
  return ok ? int64_t(v) : 0;
}

// Just fills the field; the shown results stay until the next run.
void SwissSimulatorScreen::_rollSeed() {
  RandomSource rng;
  seed_->setText(QString::number(rng.nextInt(1000000)));
}

// Draws a name for each of the teams "T1" to "T<teams_>" when random names are on, and leaves the
// map empty otherwise, so that _label shows the plain ids. The generator starts from the seed
// field, which ties the names to the seed: the same seed and team count bring the same names
// again.
void SwissSimulatorScreen::_buildNames() {
  names_.clear();
  if (!randomNames_) return;
  RandomSource rng(SwissSimulator::seed31(uint64_t(_seed())));
  QSet<QString> used;
  for (int i = 1; i <= teams_; ++i) {
    QString name = randomFunnyTeamName(rng);
    // Draws again while the name is taken. After 50 draws in total the last name is kept even if
    // it is a duplicate, which ends the loop when the names run out. Teams are still told apart by
    // id; two rows would merely show the same label.
    for (int draws = 1; used.contains(name) && draws < kNameDraws; ++draws) name = randomFunnyTeamName(rng);
    used.insert(name);
    names_.insert(QStringLiteral("T") + QString::number(i), name);
  }
}

// The drawn name, or the id itself when there is none.
QString SwissSimulatorScreen::_label(const QString& teamId) const { return names_.value(teamId, teamId); }

// Runs both rule sets on one simulator, built from a single seed and team count, so the
// differences shown come from the rules. Names are built before _results draws, and the new
// comparison replaces the former one.
void SwissSimulatorScreen::_run() {
  SwissSimulator sim(_seed(), teams_);
  // Copies, because the round count belongs to the setup card and applies to both sides; the
  // stored rules keep their own value.
  SimRules a = rulesA_;
  SimRules b = rulesB_;
  a.rounds = rounds_;
  b.rounds = rounds_;
  SimResult ra = sim.run(a);
  SimResult rb = sim.run(b);
  _buildNames();
  comparison_.emplace(std::move(ra), std::move(rb));
  _results();
}

// Redraws the whole results area from comparison_: summary, standings, then the round flow. Rounds
// that were open are closed again afterwards, since their entries are made anew.
void SwissSimulatorScreen::_results() {
  kit::clearLayout(results_->layout());
  // Before the first run there is nothing to compare. The names box can be toggled by then, which
  // leaves the area empty.
  if (!comparison_) return;
  const auto& theme = currentAppTheme();
  const SimComparison& cmp = *comparison_;
  auto* col = static_cast<QVBoxLayout*>(results_->layout());

  QFrame* summary = card(results_, QStringLiteral("SummaryCard"));
  auto* sc = cardColumn(summary);
  auto* head = new QHBoxLayout;
  head->setSpacing(Spacing::m);
  // Empty standings have no front element, so the winner's name stays blank in that case.
  const QString winnerA = cmp.a().standings.empty() ? QString() : _label(cmp.a().standings.front().id);
  const QString winnerB = cmp.b().standings.empty() ? QString() : _label(cmp.b().standings.front().id);
  const bool changed = cmp.championChanged();
  head->addWidget(
      iconLabel(changed ? kit::icons::swap : kit::icons::trophy, 24, &ColorScheme::primary, theme, summary));
  auto* line = styledLabel(
      changed ? t(gux::winnerChanges) + winnerA + QStringLiteral(" → ") + winnerB : t(gux::winnerUnchanged) + winnerA,
      theme.text.titleMedium.withWeight(600), theme, &ColorScheme::onSurface, summary);
  line->setObjectName(QStringLiteral("SummaryLine"));
  line->setWordWrap(true);
  head->addWidget(line, 1);
  sc->addLayout(head);
  auto* places = styledLabel(l10n().countPlural(cmp.changedPlaces(), gux::placeChangeOne, gux::placeChanges),
                             theme.text.bodySmall, theme, onSurfaceVariantOf, summary);
  places->setObjectName(QStringLiteral("PlaceChanges"));
  sc->addWidget(places);
  col->addWidget(summary);

  auto* standings = new QHBoxLayout;
  standings->setSpacing(Spacing::m);
  standings->addWidget(_standings(false, results_), 1, Qt::AlignTop);
  standings->addWidget(_standings(true, results_), 1, Qt::AlignTop);
  col->addLayout(standings);

  auto* flowHeading =
      styledLabel(t(gux::roundFlow), theme.text.titleMedium.withWeight(700), theme, &ColorScheme::onSurface, results_);
  flowHeading->setObjectName(QStringLiteral("RoundFlowHeading"));
  col->addWidget(flowHeading);
  auto* flows = new QHBoxLayout;
  flows->setSpacing(Spacing::m);
  flows->addWidget(_roundFlow(false, results_), 1, Qt::AlignTop);
  flows->addWidget(_roundFlow(true, results_), 1, Qt::AlignTop);
  col->addLayout(flows);
}

// One side's final table. The place is the index in standings plus one, so the rows appear in the
// order the simulator ranked them. Needs a filled comparison_, as do _standingRow and _roundFlow;
// _results makes sure of that.
QWidget* SwissSimulatorScreen::_standings(bool b, QWidget* parent) {
  const auto& theme = currentAppTheme();
  QFrame* f = card(parent, b ? QStringLiteral("StandingsB") : QStringLiteral("StandingsA"));
  auto* col = cardColumn(f);
  col->setSpacing(Spacing::xs);
  col->addWidget(styledLabel(t(b ? gux::ruleSetB : gux::ruleSetA), theme.text.titleSmall.withWeight(700), theme,
                             &ColorScheme::onSurface, f));
  const SimResult& r = b ? comparison_->b() : comparison_->a();
  const int pointsWin = (b ? rulesB_ : rulesA_).pointsWin;
  for (size_t i = 0; i < r.standings.size(); ++i)
    col->addWidget(_standingRow(b, int(i) + 1, r.standings[i], pointsWin, f));
  return f;
}

QWidget* SwissSimulatorScreen::_standingRow(bool b, int place, const TeamStats& st, int, QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("StandingRow"));
  // Carries the plain id, which stays the same whether the label shows a drawn name or not.
  row->setProperty("teamId", st.id);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(Spacing::s);
  // Looked up for both sides: a team whose place differs gets its place number in the primary
  // colour in A and in B, while the arrow appears in B.
  const int delta = comparison_->placeDelta(st.id);
  auto* placeLabel =
      styledLabel(QString::number(place) + QLatin1Char('.'), theme.text.bodyMedium.withWeight(700), theme,
                  delta != 0 ? ThemeColor(&ColorScheme::primary) : ThemeColor(onSurfaceVariantOf), row);
  placeLabel->setObjectName(QStringLiteral("Place"));
  placeLabel->setFixedWidth(30);
  h->addWidget(placeLabel);
  auto* name = new ElidedLabel(_label(st.id), row);
  name->setObjectName(QStringLiteral("TeamLabel"));
  name->setFont(theme.text.bodyMedium.withWeight(600).toFont(theme.fontFamily));
  setLabelColor(name, &ColorScheme::onSurface, theme);
  // The label may be cut to fit the column, so the tooltip holds the full name.
  name->setToolTip(_label(st.id));
  h->addWidget(name, 1);
  // The score the standings ranked by: wins times the points per win.
  auto* score = styledLabel(QString::number(st.score()), theme.text.bodyMedium.withWeight(600), theme,
                            &ColorScheme::onSurface, row);
  score->setObjectName(QStringLiteral("Score"));
  score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  score->setMinimumWidth(28);
  h->addWidget(score);
  auto* bhz = styledLabel(QStringLiteral(" · BHZ ") + QString::number(st.buchholz), theme.text.bodySmall, theme,
                          onSurfaceVariantOf, row);
  bhz->setObjectName(QStringLiteral("Buchholz"));
  bhz->setMinimumWidth(64);
  h->addWidget(bhz);
  if (b) {
    // A column of its own, so the values line up whether a row moved or not.
    auto* moved = new QWidget(row);
    moved->setFixedWidth(40);
    auto* mh = new QHBoxLayout(moved);
    mh->setContentsMargins(0, 0, 0, 0);
    mh->setSpacing(2);
    if (delta != 0) {
      // A negative delta is a better place: -3 shows a green upward arrow with "3", +3 a downward
      // arrow with "3" in the error colour. The direction is in the arrow, so the number is shown
      // without its sign.
      const ThemeColor c = delta < 0 ? ThemeColor::fixed(kGreen700) : ThemeColor(&ColorScheme::error);
      mh->addWidget(iconLabel(delta < 0 ? kit::icons::arrowUpward : kit::icons::arrowDownward, 16, c, theme, moved));
      auto* d = styledLabel(QString::number(std::abs(delta)), theme.text.bodySmall.withWeight(600), theme, c, moved);
      d->setObjectName(QStringLiteral("Delta"));
      d->setProperty("better", delta < 0);
      mh->addWidget(d);
    }
    // Keeps arrow and number at the left, and fills the column when the team hasn't moved.
    mh->addStretch(1);
    h->addWidget(moved);
  }
  return row;
}

// One side's rounds as collapsed entries, each with a header button and a hidden body. Rounds
// where the two sides differ carry a chip, so they can be found without opening them.
QWidget* SwissSimulatorScreen::_roundFlow(bool b, QWidget* parent) {
  const auto& theme = currentAppTheme();
  QFrame* f = card(parent, b ? QStringLiteral("RoundFlowB") : QStringLiteral("RoundFlowA"));
  auto* col = cardColumn(f);
  col->setSpacing(Spacing::xxs);
  const SimResult& r = b ? comparison_->b() : comparison_->a();
  for (const SimRound& round : r.rounds) {
    auto* entry = new QWidget(f);
    entry->setObjectName(QStringLiteral("RoundEntry"));
    auto* ec = new QVBoxLayout(entry);
    ec->setContentsMargins(0, 0, 0, 0);
    ec->setSpacing(Spacing::xxs);
    auto* header = kit::makeIconButton(kit::icons::expandMore, QString(),
                                       {.parent = entry, .size = 18, .theme = &theme, .pointer = false});
    header->setObjectName(QStringLiteral("RoundHeader"));
    header->setCheckable(true);
    // A QToolButton shows its icon alone by default; without this style the round's title would
    // not appear.
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setText(t(gux::round) + QString::number(round.round));
    auto* headRow = new QHBoxLayout;
    headRow->setSpacing(Spacing::s);
    headRow->addWidget(header);
    if (comparison_->roundDiffers(round.round)) {
      auto* chip = new QLabel(t(gux::differs), entry);
      chip->setObjectName(QStringLiteral("DiffersChip"));
      chip->setFont(theme.text.labelSmall.toFont(theme.fontFamily));
      chip->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border-radius:%3px;padding:1px %4px;}")
                              .arg(theme.scheme.tertiaryContainer.name(), theme.scheme.onTertiaryContainer.name())
                              .arg(Radii::chip)
                              .arg(Spacing::s));
      headRow->addWidget(chip);
    }
    headRow->addStretch(1);
    ec->addLayout(headRow);
    // The match lines are made when a round is first opened: a full field
    // has hundreds of them and the button's handler builds the whole result.
    auto* body = new QWidget(entry);
    body->setObjectName(QStringLiteral("RoundBody"));
    auto* bc = new QVBoxLayout(body);
    bc->setContentsMargins(Spacing::xl, 0, 0, Spacing::xs);
    bc->setSpacing(Spacing::xxs);
    body->setVisible(false);
    ec->addWidget(body);
    // A copy for the handler below, which runs long after this method. A reference into
    // comparison_ would dangle once the next run replaces it.
    const std::vector<SimMatch> matches = round.matches;
    // The body is the connection's context, so the handler is disconnected when the body is
    // destroyed and its captured pointers are no longer used.
    connect(header, &QToolButton::toggled, body, [this, body, bc, header, theme, matches](bool open) {
      // Later openings find the layout filled and just show the same lines again.
      if (open && bc->isEmpty()) {
        for (const SimMatch& m : matches) {
          const QString text =
              m.pairing.b
                  ? _label(m.pairing.a) + QStringLiteral(" %1:%2 ").arg(m.scoreA).arg(m.scoreB) + _label(*m.pairing.b)
                  : _label(m.pairing.a) + QStringLiteral(": ") + t(gux::bye);
          // Lines with a winner are set in a heavier weight; without one they keep the normal
          // weight.
          const TextStyle style = m.winner.isEmpty() ? theme.text.bodySmall : theme.text.bodySmall.withWeight(600);
          auto* line = styledLabel(text, style, theme, &ColorScheme::onSurface, body);
          line->setObjectName(QStringLiteral("MatchLine"));
          bc->addWidget(line);
        }
      }
      body->setVisible(open);
      kit::bindGlyphIcon(header, open ? kit::icons::expandLess : kit::icons::expandMore, onSurfaceVariantOf, theme, 18);
    });
    col->addWidget(entry);
  }
  return f;
}

}  // namespace kx::guides

#include "moc_simulator_screen.cpp"
