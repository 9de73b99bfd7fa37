/*
 * Builds the learning mode as three pages that push one another: the list opens a reader for the
 * tapped module, and the reader opens a quiz if the module has questions. The pages share the
 * static module vector by pointer or reference, so its elements must stay in place for the whole
 * run. Progress travels through LearningProgress instead: the reader marks the module done, the
 * quiz records its score at the end, and the list reads both whenever it rebuilds. List and quiz
 * do not patch their widgets after a change but throw the content away and build it again from the
 * current state.
 */
#include "features/guides/learning_screens.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "core/settings/preference_classes.h"
#include "features/guides/rule_blocks_view.h"
#include "features/guides/rulebook_screens.h"
#include "features/guides/tournament_systems_screen.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/guides_tools_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/system_diagram.h"
#include "shared/widgets/tournament_bracket.h"
#include "shared/widgets/round_disc.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::guides {

namespace glx = texts::guidesLearning;

namespace {

using kit::l10n;

// The first three are the column widths of list, reader and quiz; the second line holds the fixed
// sizes of figures, discs, badges and icons, in pixels.
constexpr int kListWidth = 760, kReaderWidth = 760, kQuizWidth = 640;
constexpr int kDiagramSide = 360, kBracketHeight = 320, kAvatar = 40, kLevelBadge = 24, kIcon = 24;

QString u(const char* s) { return QString::fromUtf8(s); }

// The figure in a card.
QWidget* figureCard(QWidget* view, QWidget* parent) {
  // The style rule selects by object name, so background and border apply to this frame and do not
  // cascade to the figure inside it.
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("FigureCard"));
  const auto& theme = currentAppTheme();
  card->setStyleSheet(QStringLiteral("QFrame#FigureCard{background:%1;border:1px solid %2;border-radius:%3px;}")
                          .arg(theme.card.color.name(), theme.scheme.outlineVariant.name())
                          .arg(theme.card.radius));
  auto* v = new QVBoxLayout(card);
  v->setContentsMargins(Spacing::m, Spacing::m, Spacing::m, Spacing::m);
  // The view arrives with the column as its parent; from here the card owns it and deletes it
  // along with itself.
  view->setParent(card);
  v->addWidget(view);
  return card;
}

// The builder keeps a reference to the diagram, not a copy, and is stored in modules that live
// until the program ends. Pass a diagram with static storage, as the three functions below return;
// a temporary would leave the reference dangling.
LearningFigureBuilder diagramFigure(const SystemDiagram& d) {
  return [&d](QWidget* parent) -> QWidget* {
    // Theme and language are read when the builder runs, not when the module list is made, so a
    // reader opened after a change gets the current ones.
    auto* view = new SystemDiagramView(d, currentAppTheme(), l10n(), parent);
    view->setObjectName(QStringLiteral("DiagramFigure"));
    view->setFixedHeight(kDiagramSide);
    return view;
  };
}

// Captures nothing: the example rounds are fetched when the figure is built, so creating the
// builder does not yet create the bracket.
LearningFigureBuilder bracketFigure() {
  return [](QWidget* parent) -> QWidget* {
    auto* view = new TournamentBracket(exampleBracket(), std::nullopt, false, currentAppTheme(), l10n(), parent);
    view->setObjectName(QStringLiteral("BracketFigure"));
    view->setFixedHeight(kBracketHeight);
    return view;
  };
}

// The colours of an answer tile: neutral before a pick, then the right one
// in the primary container colours and a wrong pick in the error ones.
struct TileLook {
  QColor fill, fg;
  // Zero means no icon, and the tile then leaves out the icon label.
  char32_t icon = 0;
};

// The order of the tests matters. With correctIndex 2 and a pick of 0, option 2 turns primary,
// option 0 turns to the error colours and the others stay neutral. If the pick is right, the
// second test catches it, so no tile shows an error.
TileLook tileLook(const QuizQuestion& q, int option, std::optional<int> picked) {
  const auto& s = currentAppTheme().scheme;
  const TileLook neutral{surfaceHighestOf(currentAppTheme()), s.onSurface, 0};
  if (!picked) return neutral;
  if (option == q.correctIndex) return {s.primaryContainer, s.onPrimaryContainer, kit::icons::checkCircle};
  if (option == *picked) return {s.errorContainer, s.onErrorContainer, kit::icons::cancel};
  return neutral;
}

// An answer tile whose colour fades to its new look in 200 ms.
class QuizOptionTile : public QPushButton {
 public:
  // fill_ starts at the final colour, so a tile that is never animated paints correctly from its
  // first frame.
  QuizOptionTile(const QString& text, TileLook look, QWidget* parent)
      : QPushButton(parent), look_(look), fill_(look.fill) {
    setObjectName(QStringLiteral("QuizOption"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::l, Spacing::s, Spacing::m, Spacing::s);
    label_ = styledLabel(text, currentAppTheme().text.bodyLarge, currentAppTheme(), look.fg, this);
    label_->setObjectName(QStringLiteral("QuizOptionText"));
    label_->setWordWrap(true);
    // Text and icon let mouse events through, so a click on them lands on the button below.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label_, 1);
    if (look.icon) {
      auto* icon = iconLabel(look.icon, kIcon, look.fg, this);
      icon->setObjectName(QStringLiteral("QuizOptionIcon"));
      icon->setAttribute(Qt::WA_TransparentForMouseEvents);
      row->addWidget(icon);
    }
  }
  // The button itself has no text, so the hint is measured from the label: its height when wrapped
  // at 300 px plus the padding above and below. The result never drops under 52, so short answers
  // still give a comfortable tap target.
  QSize sizeHint() const override { return {320, std::max(52, label_->heightForWidth(300) + 2 * Spacing::s)}; }
  QColor fill() const { return fill_; }
  // Runs the painted colour from the given one to look_.fill. Text and icon colours do not fade;
  // they have their new look from the start.
  void animateFrom(QColor from) {
    // The tile is the parent, so an animation still running when the tile is deleted goes with it;
    // one that finishes deletes itself through DeleteWhenStopped.
    auto* a = new QVariantAnimation(this);
    a->setStartValue(from);
    a->setEndValue(look_.fill);
    a->setDuration(200);
    connect(a, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      fill_ = v.value<QColor>();
      update();
    });
    // Set before the start so that the first paint shows the old colour and not a flash of the
    // final one.
    fill_ = from;
    a->start(QAbstractAnimation::DeleteWhenStopped);
  }

 protected:
  // Replaces the button's own painting entirely, since the base class is not called: no native
  // frame, focus mark or pressed look appears. The label and icon are child widgets and draw
  // themselves on top.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_);
    // The half-pixel inset keeps the antialiased edge inside the widget, where it is not clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radii::card / 2.0, Radii::card / 2.0);
  }

 private:
  // look_ is the target look and stays as constructed; fill_ is the colour painted right now and
  // moves during the fade.
  TileLook look_;
  QColor fill_;
  QLabel* label_;
};

}  // namespace

// ---- content of the figures ----

const SystemDiagram& overviewDiagram() {
  // Being static, the diagram is built on the first call and its address stays valid, which
  // diagramFigure relies on. The edges at the end name their nodes by the key that opens each
  // node, such as "pc" to "cloud", so a renamed key must be changed in both places.
  static const SystemDiagram d{
      QStringLiteral("Gesamtüberblick"),
      {{QStringLiteral("cloud"),
        QStringLiteral("Cloud (Supabase)"),
        kit::icons::cloud,
        {0.5, 0.16},
        QStringLiteral("Die Cloud hält alle Turnierdaten zentral und verteilt Änderungen an alle Geräte. Ohne Cloud "
                       "läuft die App trotzdem (Offline-First) und synchronisiert später nach."),
        true},
       {QStringLiteral("pc"),
        QStringLiteral("PC – Turnierverwaltung"),
        kit::icons::desktop,
        {0.22, 0.5},
        QStringLiteral("Am PC legt die Turnierleitung Turniere an, lost aus, plant Bahnen und behält die Tabelle im "
                       "Blick – mit großem Bildschirm und Tastatur."),
        false},
       {QStringLiteral("phone"),
        QStringLiteral("Smartphone – Ergebnisse"),
        kit::icons::smartphone,
        {0.78, 0.5},
        QStringLiteral("Spieler und Helfer erfassen Ergebnisse direkt am Platz – auch per Sprachassistent. Die "
                       "Eingaben erscheinen sofort überall."),
        false},
       {QStringLiteral("beamer"),
        QStringLiteral("Anzeigetafel / Beamer"),
        kit::icons::tv,
        {0.5, 0.84},
        QStringLiteral("Ein Gerät im Kiosk-Modus zeigt Begegnungen und Tabelle groß für alle. Es liest nur – steuern "
                       "lässt es sich von der Turnierleitung."),
        false}},
      {{QStringLiteral("pc"), QStringLiteral("cloud"), QStringLiteral("Sync"), false},
       {QStringLiteral("phone"), QStringLiteral("cloud"), QStringLiteral("Sync"), false},
       {QStringLiteral("cloud"), QStringLiteral("beamer"), QStringLiteral("Anzeige"), false},
       {QStringLiteral("pc"), QStringLiteral("phone"), std::nullopt, true}}};
  return d;
}

const SystemDiagram& offlineDiagram() {
  // The same layout as above: nodes first, then edges by key. An edge with std::nullopt carries no
  // text.
  static const SystemDiagram d{
      QStringLiteral("Offline-First & Sync"),
      {{QStringLiteral("app"),
        QStringLiteral("App"),
        kit::icons::appRegistration,
        {0.2, 0.3},
        QStringLiteral(
            "Jede Eingabe geht zuerst in die lokale Datenbank – sofort, ohne Wartezeit, auch ohne Internet."),
        false},
       {QStringLiteral("local"),
        QStringLiteral("Lokale DB (SQLite)"),
        kit::icons::storage,
        {0.2, 0.72},
        QStringLiteral("Die lokale Datenbank ist die Quelle der Wahrheit auf dem Gerät. Die App ist dadurch schnell "
                       "und offline nutzbar."),
        false},
       {QStringLiteral("sync"),
        QStringLiteral("PowerSync"),
        kit::icons::sync,
        {0.55, 0.5},
        QStringLiteral("PowerSync gleicht lokale Änderungen mit der Cloud ab, sobald eine Verbindung besteht – in "
                       "beide Richtungen."),
        true},
       {QStringLiteral("cloud"),
        QStringLiteral("Cloud"),
        kit::icons::cloud,
        {0.85, 0.5},
        QStringLiteral("Die Cloud verteilt die Änderungen an alle anderen Geräte."),
        false}},
      {{QStringLiteral("app"), QStringLiteral("local"), std::nullopt, false},
       {QStringLiteral("local"), QStringLiteral("sync"), QStringLiteral("bei Verbindung"), true},
       {QStringLiteral("sync"), QStringLiteral("cloud"), std::nullopt, false}}};
  return d;
}

const SystemDiagram& resultsDiagram() {
  // This diagram comes second in the third module, after the example bracket.
  static const SystemDiagram d{QStringLiteral("Ergebniserfassung mobil → Turnierleitung"),
                               {{QStringLiteral("phone"),
                                 QStringLiteral("Smartphone am Platz"),
                                 kit::icons::smartphone,
                                 {0.2, 0.3},
                                 QStringLiteral("Der Spieler gibt das Ergebnis ein oder spricht es ein."),
                                 false},
                                {QStringLiteral("cloud"),
                                 QStringLiteral("Cloud"),
                                 kit::icons::cloud,
                                 {0.5, 0.62},
                                 QStringLiteral("Die Cloud verteilt das Ergebnis sofort an alle Geräte."),
                                 true},
                                {QStringLiteral("pc"),
                                 QStringLiteral("Turnierleitung (PC)"),
                                 kit::icons::desktop,
                                 {0.8, 0.3},
                                 QStringLiteral("Die Leitung sieht das Ergebnis sofort und kann es prüfen."),
                                 false},
                                {QStringLiteral("beamer"),
                                 QStringLiteral("Anzeigetafel"),
                                 kit::icons::tv,
                                 {0.5, 0.12},
                                 QStringLiteral("Die Tabelle aktualisiert sich live."),
                                 false}},
                               {{QStringLiteral("phone"), QStringLiteral("cloud"), std::nullopt, false},
                                {QStringLiteral("cloud"), QStringLiteral("pc"), std::nullopt, false},
                                {QStringLiteral("cloud"), QStringLiteral("beamer"), std::nullopt, false}}};
  return d;
}

const std::vector<BracketRound>& exampleBracket() {
  static const std::vector<BracketRound> rounds = [] {
    // Score and winner flag are given separately and nothing derives one from the other, so keep
    // them in agreement when changing a result.
    auto side = [](const char* name, int score, bool won) { return BracketCompetitor{u(name), score, won}; };
    return std::vector<BracketRound>{
        {QStringLiteral("Halbfinale"),
         {BracketMatch{side("Anna", 13, true), side("Bernd", 7, false), false},
          BracketMatch{side("Clara", 9, false), side("Dieter", 13, true), false}}},
        {QStringLiteral("Finale"), {BracketMatch{side("Anna", 13, true), side("Dieter", 11, false), false}}},
    };
  }();
  return rounds;
}

// The pages keep pointers and references to these elements, so the vector is static and const:
// growing or reordering it later would invalidate them.
const std::vector<LearningModule>& kLearningModules() {
  static const std::vector<LearningModule> all = [] {
    const auto& c = learningModuleContents();
    // Figures are matched to contents by position, so learningModuleContents() must yield at least
    // three entries in this order. A module inserted at the front would shift the figures onto the
    // wrong texts, and a fourth one has to be added here to appear at all.
    return std::vector<LearningModule>{c[0].withFigures({diagramFigure(overviewDiagram())}),
                                       c[1].withFigures({diagramFigure(offlineDiagram())}),
                                       c[2].withFigures({bracketFigure(), diagramFigure(resultsDiagram())})};
  }();
  return all;
}

// ---- the list ----

LearningListScreen::LearningListScreen(QWidget* parent)
    : kit::Page(QStringLiteral("LearningListScreen"), true, parent) {
  setTitle(glx::listTitle);
  backClosesPage(this);
  column_ = addFormColumn(kListWidth);
  // The column and its layout stay for the page's lifetime; rebuild() replaces just what is inside
  // them.
  layout_ = new QVBoxLayout(column_);
  layout_->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::xl);
  layout_->setSpacing(Spacing::s);
  // Colours and fonts are fixed into the widgets when they are created, so a change of appearance
  // needs a full rebuild.
  followAppearance(this, [this] { rebuild(); });
  rebuild();
}

void LearningListScreen::rebuild() {
  clearLayout(layout_);
  // Cleared together with the layout, so that cards() does not hand out pointers from the previous
  // pass.
  cards_.clear();
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* intro = styledLabel(l(glx::listIntro), theme.text.bodyMedium, theme, onSurfaceVariantOf, column_);
  intro->setObjectName(QStringLiteral("LearningIntro"));
  intro->setWordWrap(true);
  layout_->addWidget(intro);
  // The position in this array is the module's level value, counted from 0, while the badge shows
  // it from 1: level 0 reads "1". A new level needs an entry here and a higher loop limit.
  const Text* levels[] = {&glx::level0, &glx::level1, &glx::level2};
  for (int level = 0; level < 3; ++level) {
    auto* header = new QWidget(column_);
    header->setObjectName(QStringLiteral("LevelHeader"));
    auto* h = new QHBoxLayout(header);
    h->setContentsMargins(0, Spacing::m, 0, Spacing::xxs);
    h->setSpacing(Spacing::s);
    auto* badge = new QLabel(QString::number(level + 1), header);
    badge->setObjectName(QStringLiteral("LevelBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(kLevelBadge, kLevelBadge);
    badge->setFont(theme.text.labelMedium.withWeight(700).toFont(theme.fontFamily));
    // Half of the fixed side as radius, 24 / 2 = 12, makes the square badge a circle.
    badge->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:%3px;")
                             .arg(theme.scheme.primary.name(), theme.scheme.onPrimary.name())
                             .arg(kLevelBadge / 2));
    h->addWidget(badge);
    auto* name =
        styledLabel(l(*levels[level]), theme.text.titleMedium.withWeight(700), theme, &ColorScheme::onSurface, header);
    name->setObjectName(QStringLiteral("LevelName"));
    h->addWidget(name, 1);
    layout_->addWidget(header);
    for (const LearningModule& m : kLearningModules()) {
      // Each level scans the whole module list, so cards within a level keep the list's order. A
      // module whose level lies outside 0 to 2 gets no card.
      if (m.level != level) continue;
      const bool done = LearningProgress::isDone(m.idText());
      // Empty as long as no score is stored, which keeps "no quiz taken yet" apart from a score of
      // 0.
      const std::optional<int64_t> best = LearningProgress::bestScore(m.idText());
      auto* card = new TapCard(column_);
      card->setObjectName(QStringLiteral("ModuleCard_") + m.idText());
      auto* row = new QHBoxLayout(card);
      row->setContentsMargins(Spacing::l, Spacing::m, Spacing::m, Spacing::m);
      row->setSpacing(Spacing::l);
      // Integer arithmetic from left to right: 40 * 3 / 5 = 24 for the icon in the 40 px disc.
      // Written as 3 / 5 first, it would give 0.
      row->addWidget(kit::RoundDisc::icon(m.icon, kAvatar * 3 / 5, &ColorScheme::secondaryContainer,
                                          &ColorScheme::onSecondaryContainer, kAvatar, card),
                     0, Qt::AlignTop);
      auto* texts = new QVBoxLayout;
      texts->setSpacing(Spacing::xxs);
      texts->addWidget(styledLabel(m.titleText(), theme.text.titleMedium, theme, &ColorScheme::onSurface, card));
      QString subtitle = m.subtitleText();
      // Adds a second line to the subtitle, for instance with 2 as the best score and 3 as the
      // number of questions. A best score of 0 is shown too, since the test asks for presence and
      // not for the value.
      if (best)
        subtitle += QLatin1Char('\n') + QString::number(*best) + l(glx::scoreOf) + QString::number(m.quiz.size()) +
                    l(glx::scoreCorrect);
      auto* sub = styledLabel(subtitle, theme.text.bodyMedium, theme, onSurfaceVariantOf, card);
      sub->setObjectName(QStringLiteral("ModuleSubtitle"));
      sub->setWordWrap(true);
      texts->addWidget(sub);
      row->addLayout(texts, 1);
      auto* end = iconLabel(done ? kit::icons::checkCircle : kit::icons::chevronRight, kIcon,
                            done ? ThemeColor(&ColorScheme::primary) : ThemeColor(onSurfaceVariantOf), theme, card);
      end->setObjectName(done ? QStringLiteral("ModuleDone") : QStringLiteral("ModuleChevron"));
      row->addWidget(end);
      // Points at the element in the static vector, so it stays valid after the loop and after
      // this page is gone.
      const LearningModule* module = &m;
      // If the list is deleted before the callback runs, self has become null and the callback
      // does nothing. Otherwise rebuild() reads the progress again, so a done mark or score set in
      // the meantime shows up.
      QPointer<LearningListScreen> self(this);
      connect(card, &TapCard::tapped, this, [this, module, self] {
        nav::screenHost().pushScreen(this, new LearningReaderScreen(*module), [self] {
          if (self) self->rebuild();
        });
      });
      layout_->addWidget(card);
      cards_.push_back(card);
    }
  }
  // Takes up the spare height, so the cards stay together at the top.
  layout_->addStretch(1);
}

// ---- the reader ----

LearningReaderScreen::LearningReaderScreen(const LearningModule& module, QWidget* parent)
    : kit::Page(QStringLiteral("LearningReaderScreen"), true, parent), module_(module) {
  // Opening counts as done, quiz or not.
  LearningProgress::markDone(module.idText());
  // module_ is a reference, so the module passed in must outlive this page. The list passes an
  // element of the static vector, which does.
  const auto& theme = currentAppTheme();
  setTitle(module.titleText());
  backClosesPage(this);
  QWidget* column = addFormColumn(kReaderWidth);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::xl);
  v->setSpacing(Spacing::m);
  auto* subtitle = styledLabel(module.subtitleText(), theme.text.titleLarge, theme, &ColorScheme::onSurface, column);
  subtitle->setObjectName(QStringLiteral("ModuleHeading"));
  subtitle->setWordWrap(true);
  v->addWidget(subtitle);
  v->addWidget(ruleBlocksView(module.blocks, column));
  for (const auto& build : module.figures) {
    // figures_ keeps the inner view and not its card, so figures() returns the diagram or bracket
    // widgets themselves, in the module's order.
    QWidget* view = build(column);
    figures_.push_back(view);
    v->addWidget(figureCard(view, column));
  }
  // Without questions there is no button and quiz_ stays null, so callers of quizButton() must
  // check. This also keeps the quiz page from being opened with an empty question list, which it
  // could not show.
  if (!module.quiz.empty()) {
    quiz_ = new kit::PillButton(l10n()(glx::startQuiz), kit::icons::quiz, &ColorScheme::primary,
                                &ColorScheme::onPrimary, true, column);
    quiz_->setObjectName(QStringLiteral("StartQuiz"));
    // The callback is empty because nothing on the reader depends on the quiz result.
    connect(quiz_, &QPushButton::clicked, this,
            [this] { nav::screenHost().pushScreen(this, new LearningQuizScreen(module_), {}); });
    v->addWidget(quiz_, 0, Qt::AlignHCenter);
  }
  v->addStretch(1);
}

// ---- the quiz ----

LearningQuizScreen::LearningQuizScreen(const LearningModule& module, QWidget* parent)
    : kit::Page(QStringLiteral("LearningQuizScreen"), true, parent), module_(module) {
  setTitle(module.titleText());
  backClosesPage(this);
  build();
}

// At least half of the answers must be right, with odd counts rounded up: 3 questions need (3 + 1)
// / 2 = 2, 4 need 5 / 2 = 2 and 5 need 3.
bool LearningQuizScreen::trophy() const {
  const int n = int(module_.quiz.size());
  return correct_ >= (n + 1) / 2;
}

void LearningQuizScreen::pick(int index) {
  // The first answer is final: once picked_ is set, further calls return here, so a question can
  // add at most one point. An index outside the options is ignored as well.
  if (picked_ || finished_ || index < 0 || index >= int(module_.quiz.at(size_t(index_)).options.size())) return;
  picked_ = index;
  if (index == module_.quiz[size_t(index_)].correctIndex) ++correct_;
  // Rebuilds with picked_ set, which colours the tiles and brings up the verdict and the next
  // button.
  build();
}

void LearningQuizScreen::next() {
  // A question cannot be skipped without an answer, and after the end a further call does not
  // record the score again.
  if (finished_ || !picked_) return;
  // With 3 questions index_ goes 0, 1, 2; at 2 the test 3 < 3 fails and the quiz ends. index_ thus
  // stays a valid question index even when finished.
  if (index_ + 1 < int(module_.quiz.size())) {
    ++index_;
    // Must be emptied along with the step forward, or the new question would open as already
    // answered.
    picked_.reset();
  } else {
    // The score is stored here and nowhere else in the quiz, so leaving before the last step
    // records nothing.
    LearningProgress::recordScore(module_.idText(), correct_);
    finished_ = true;
  }
  build();
}

// Draws the whole page from index_, picked_, correct_ and finished_. Change those first and then
// call this; it does not alter them.
void LearningQuizScreen::build() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  std::vector<QColor> before;
  // Reads the painted colours while the old tiles still exist, so the new tiles can fade from
  // them. The cast holds because options_ is filled with QuizOptionTile objects alone, further
  // down.
  for (auto* o : options_) before.push_back(static_cast<QuizOptionTile*>(o)->fill());
  // This runs inside the click of a tile or of the next button, both children of the old body.
  // Deleting it at once would destroy the sender in the middle of its signal, so it is hidden and
  // detached now and deleted later by the event loop.
  if (body_) {
    body_->hide();
    body_->setParent(nullptr);
    body_->deleteLater();
  }
  // These point into the old body. Emptying them first means the accessors return null or nothing
  // for whatever the new state does not show.
  options_.clear();
  next_ = nullptr;
  close_ = nullptr;
  body_ = new QWidget(bodyWidget());
  body_->setObjectName(QStringLiteral("QuizBody"));
  auto* outer = new QHBoxLayout(body_);
  auto* column = new QWidget(body_);
  column->setMaximumWidth(kQuizWidth);
  // Stretches of 1, 100 and 1 give the column nearly all the width while the page is narrow. Once
  // it reaches its maximum of 640 px, the rest is split evenly on both sides and the column sits
  // in the middle.
  outer->addStretch(1);
  outer->addWidget(column, 100);
  outer->addStretch(1);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  v->setSpacing(Spacing::m);
  // Together with the stretch at the end this centres the content vertically.
  v->addStretch(1);
  if (finished_) {
    const bool won = trophy();
    auto* icon = iconLabel(won ? kit::icons::trophy : kit::icons::school, 72,
                           won ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::outline), theme, column);
    icon->setObjectName(won ? QStringLiteral("ResultTrophy") : QStringLiteral("ResultSchool"));
    v->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = styledLabel(
        QString::number(correct_) + l(glx::scoreOf) + QString::number(module_.quiz.size()) + l(glx::scoreCorrect),
        theme.text.headlineSmall, theme, &ColorScheme::onSurface, column);
    text->setObjectName(QStringLiteral("ResultText"));
    text->setAlignment(Qt::AlignCenter);
    v->addWidget(text);
    close_ = new kit::PillButton(l(glx::close), 0, &ColorScheme::primary, &ColorScheme::onPrimary, true, column);
    close_->setObjectName(QStringLiteral("QuizClose"));
    // Closes the quiz page alone through the screen host.
    connect(close_, &QPushButton::clicked, this, [this] { nav::screenHost().popScreen(this); });
    v->addWidget(close_, 0, Qt::AlignHCenter);
  } else {
    // The lookup is bounds-checked and throws on an empty quiz, so the page needs a module with at
    // least one question.
    const QuizQuestion& q = module_.quiz.at(size_t(index_));
    auto* counter = styledLabel(
        l(glx::question) + QString::number(index_ + 1) + l(glx::questionOf) + QString::number(module_.quiz.size()),
        theme.text.labelLarge, theme, onSurfaceVariantOf, column);
    counter->setObjectName(QStringLiteral("QuizCounter"));
    v->addWidget(counter);
    auto* question = styledLabel(q.questionText(), theme.text.titleLarge, theme, &ColorScheme::onSurface, column);
    question->setObjectName(QStringLiteral("QuizQuestion"));
    question->setWordWrap(true);
    v->addWidget(question);
    for (int i = 0; i < int(q.options.size()); ++i) {
      // Before a pick the tiles are neutral; after it the same call yields the right and wrong
      // looks.
      auto* tile = new QuizOptionTile(q.optionText(i), tileLook(q, i, picked_), column);
      if (picked_) {
        tile->setCursor(Qt::ArrowCursor);
        // Fades just the tiles whose colour changed. With option 1 right and option 2 picked,
        // tiles 1 and 2 fade and tile 0 is drawn at once. The size test covers a rebuild that has
        // no old tile at this position.
        if (size_t(i) < before.size() && before[size_t(i)] != tileLook(q, i, picked_).fill)
          tile->animateFrom(before[size_t(i)]);
      } else {
        // Connected just while the question is open, so answered tiles do not react. i is captured
        // by value, as the loop variable is gone when the click comes.
        connect(tile, &QPushButton::clicked, this, [this, i] { pick(i); });
      }
      v->addWidget(tile);
      options_.push_back(tile);
    }
    if (picked_) {
      const bool right = *picked_ == q.correctIndex;
      auto* verdict = styledLabel(l(right ? glx::right : glx::wrong), theme.text.titleMedium.withWeight(700), theme,
                                  right ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::error), column);
      verdict->setObjectName(QStringLiteral("QuizVerdict"));
      v->addWidget(verdict);
      // The explanation is optional; without one the button follows the verdict directly.
      if (auto e = q.explanationText()) {
        auto* ex = styledLabel(*e, theme.text.bodyMedium, theme, &ColorScheme::onSurface, column);
        ex->setObjectName(QStringLiteral("QuizExplanation"));
        ex->setWordWrap(true);
        v->addWidget(ex);
      }
      // The exact opposite of the test in next(), so the label matches what the click will do: at
      // index 2 of 3 questions, 3 >= 3 holds and the button leads to the results.
      const bool last = index_ + 1 >= int(module_.quiz.size());
      next_ = new kit::PillButton(l(last ? glx::results : glx::next), 0, &ColorScheme::primary, &ColorScheme::onPrimary,
                                  true, column);
      next_->setObjectName(QStringLiteral("QuizNext"));
      connect(next_, &QPushButton::clicked, this, [this] { next(); });
      v->addWidget(next_, 0, Qt::AlignRight);
    }
  }
  v->addStretch(1);
  // The stretch factor lets the body fill the page height, which the centring above and below the
  // content depends on.
  bodyLayout()->addWidget(body_, 1);
}

}  // namespace kx::guides

#include "moc_learning_screens.cpp"
