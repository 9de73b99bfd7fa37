/*
 * Lays out a page in enlarged type with a greeting, the player number and one card per running
 * tournament that names the opponents. The constructor works out the scale, fills the top bar once
 * and then calls refresh(), which discards the body and builds a new one from what
 * SeniorHomeSource returns at that moment. Callbacks left unset in the source count as empty
 * answers. The tournament's type decides which of them are asked and which rule turns their data
 * into names.
 */
#include "features/auth/senior_home_screen.h"

#include <QHBoxLayout>

#include "core/account/senior_home.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/account_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::authui {

namespace t = texts::account;

namespace {

constexpr int kSeniorHomeMaxWidth = 720;
constexpr int kCardRadius = 20;
constexpr int kCardIcon = 40;
using kit::l10n;

}  // namespace

// Works on a copy, so the theme's style stays as it was and repeated refreshes do not enlarge it
// further. Size and line height grow by the same factor, which keeps their proportion.
TextStyle SeniorHomeScreen::scaled(TextStyle s) const {
  s.size *= pageFactor_;
  s.lineHeight *= pageFactor_;
  return s;
}

double SeniorHomeScreen::textScale() const { return account::seniorTextScale(appScale_); }

SeniorHomeScreen::SeniorHomeScreen(AccountDeps deps, SeniorHomeSource source, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), source_(std::move(source)), theme_(currentAppTheme()) {
  setObjectName(QStringLiteral("SeniorHomeScreen"));
  // The theme's styles already carry the application's scale; the page
  // scales them on to its own.
  const double app = deps_.textScale ? deps_.textScale() : 1.0;
  // The scale is a divisor in the next step, so zero or a negative value falls back to 1.0.
  appScale_ = app > 0 ? app : 1.0;
  // Takes out the scale the theme already carries. Suppose the application scale is 1.25 and
  // textScale() gives 2.0: the factor is 1.6, and a size of 16 that the theme holds as 20 becomes
  // 32, twice the unscaled size. Must be set before refresh(), which scales its styles with it.
  pageFactor_ = textScale() / appScale_;
  page_ = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = kSeniorHomeMaxWidth, .theme = &theme_});
  page_->setTitleWidget(new AppBarTitle(nullptr, std::nullopt, theme_, l10n()));
  const auto role = source_.ownRole ? source_.ownRole() : std::nullopt;
  // Only a user whose own role is known and is not 6 came here by choice and has something to
  // switch back to. The role is read once; refresh() does not look at it again.
  if (role && *role != 6) {
    switchRole_ = kit::makeButton(kit::ButtonKind::text, l10n()(t::switchRole),
                                  {.parent = nullptr, .look = kit::ButtonLook::form, .theme = &theme_});
    switchRole_->setObjectName(QStringLiteral("switchRole"));
    kit::setButtonIcon(switchRole_, kit::icons::badge, &ColorScheme::primary);
    // Clears the override like RoleChooserScreen::skip(), but reports the choice as not made,
    // which leaves the role open to be chosen again.
    connect(switchRole_, &QPushButton::clicked, this, [this] {
      if (deps_.setSessionRoleOverride) deps_.setSessionRoleOverride(std::nullopt);
      if (deps_.setSessionRoleChosen) deps_.setSessionRoleChosen(false);
    });
    page_->addAction(switchRole_);
  }
  if (source_.accountButton)
    if (QWidget* b = source_.accountButton()) page_->addAction(b);
  refresh();
}

QString SeniorHomeScreen::greetingText() const { return greeting_ ? greeting_->text() : QString(); }

// Reads every source afresh and keeps nothing from the previous body, so it can be called whenever
// the data changes.
void SeniorHomeScreen::refresh() {
  const auto& L = l10n();
  // Deferred, so that a widget of the old body can finish an event it is still handling.
  if (body_) body_->deleteLater();
  body_ = new QWidget;
  page_->column()->addWidget(body_);
  auto* v = new QVBoxLayout(body_);
  v->setContentsMargins(Spacing::xs, Spacing::xs, Spacing::xs, Spacing::xs);
  v->setSpacing(Spacing::l);
  // Cleared here because the loop below appends; otherwise each refresh would add the same cards
  // again.
  summaries_.clear();

  const auto player = source_.currentPlayer ? source_.currentPlayer() : std::nullopt;
  // Stays empty without a player and is passed on that way to the opponent rules.
  const std::optional<QString> playerId = player ? std::optional(player->id) : std::nullopt;
  const auto running = account::runningTournamentsOf(
      source_.headerTournaments ? source_.headerTournaments() : std::vector<db::Tournament>{},
      source_.playerTournamentIds ? source_.playerTournamentIds() : QSet<QString>{});
  greeting_ = styledLabel(player ? L(t::seniorHello) + player->firstName + QLatin1Char('!') : L(t::seniorWelcome),
                          scaled(theme_.text.headlineMedium.withWeight(700)), theme_, &ColorScheme::onSurface, body_);
  greeting_->setObjectName(QStringLiteral("seniorGreeting"));
  v->addWidget(greeting_);
  // A player without a number gets neither the caption nor the figure.
  if (player && player->playerNumber) {
    v->addWidget(
        styledLabel(L(t::yourPlayerNumber), scaled(theme_.text.titleMedium), theme_, onSurfaceVariantOf, body_));
    auto* number = styledLabel(QString::number(*player->playerNumber),
                               scaled(theme_.text.displayMedium.withWeight(700)), theme_, &ColorScheme::primary, body_);
    number->setObjectName(QStringLiteral("playerNumber"));
    v->addWidget(number);
  }
  v->addWidget(
      kit::wrapLabel(L(t::voiceUnavailable), scaled(theme_.text.bodyLarge), theme_, theme_.scheme.error, body_));

  // Gives both kinds of card the same frame and leading icon. The panel is already in the page
  // when it is returned; the caller only adds the content.
  auto card = [this, v](char32_t icon) {
    auto* panel = new kit::Panel(theme_, kCardRadius, body_);
    panel->body()->setContentsMargins(Spacing::xl - Spacing::xs, Spacing::xl - Spacing::xs, Spacing::xl - Spacing::xs,
                                      Spacing::xl - Spacing::xs);
    panel->body()->addWidget(iconLabel(icon, kCardIcon, &ColorScheme::primary, theme_, panel));
    v->addWidget(panel);
    return panel;
  };
  if (running.empty()) {
    auto* panel = card(kit::icons::trophy);
    panel->setObjectName(QStringLiteral("noTournamentCard"));
    panel->body()->addWidget(kit::wrapLabel(L(t::noTournamentRunning), scaled(theme_.text.titleLarge), theme_,
                                            theme_.scheme.onSurface, panel));
  }
  // With no running tournament this loop does nothing, so the card above stands alone and
  // cardSummaries() is empty.
  for (const auto& tour : running) {
    QStringList names;
    // The heading for types other than 0 and 1, unless a branch below replaces it. It is
    // translated only when there are names to put under it.
    const Text* heading = &t::nextMatchAgainst;
    if (tour.type == 0) {
      heading = &t::possibleOpponents;
      names = account::pyramidOpponents(
          source_.participants ? source_.participants(tour.id) : std::vector<TournamentWithPlayer>{}, playerId);
    } else if (tour.type == 1) {
      heading = &t::openMatchesAgainst;
      names = account::championshipOpponents(
          source_.championshipMatches ? source_.championshipMatches(tour.id) : std::vector<db::TournamentMatch>{},
          source_.championshipNames ? source_.championshipNames(tour.id) : QHash<QString, QString>{}, playerId);
    } else {
      // Takes every type other than 0 and 1, and is the one branch that needs round matches and
      // team names as well as the participants.
      names = account::nextMatchOpponent(
          source_.participants ? source_.participants(tour.id) : std::vector<TournamentWithPlayer>{},
          source_.roundMatches ? source_.roundMatches(tour.id) : std::vector<db::TournamentRoundMatch>{},
          source_.teamNames ? source_.teamNames(tour.id) : QHash<QString, QString>{}, playerId);
    }
    // A tournament "Cup" with the names A and B gives "Cup: A, B"; without names the entry is
    // still added, as "Cup: ", so entries and tournament cards stay in step.
    summaries_ << tour.name + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    auto* panel = card(kit::icons::sports);
    panel->setObjectName(QStringLiteral("tournamentCard"));
    panel->body()->addWidget(
        styledLabel(tour.name, scaled(theme_.text.titleLarge.withWeight(700)), theme_, &ColorScheme::onSurface, panel));
    if (names.isEmpty()) {
      panel->body()->addWidget(
          styledLabel(L(t::noOpenMatch), scaled(theme_.text.bodyLarge), theme_, onSurfaceVariantOf, panel));
    } else {
      panel->body()->addWidget(
          styledLabel(L(*heading), scaled(theme_.text.bodyLarge), theme_, onSurfaceVariantOf, panel));
      for (const QString& n : names)
        panel->body()->addWidget(
            styledLabel(n, scaled(theme_.text.titleLarge.withWeight(700)), theme_, &ColorScheme::onSurface, panel));
    }
    auto* result = kit::makeButton(kit::ButtonKind::filled, L(t::enterResult),
                                   {.parent = panel, .look = kit::ButtonLook::form, .theme = &theme_});
    result->setObjectName(QStringLiteral("enterResult"));
    // The button is made from the theme alone, which knows nothing of the page's own factor, so
    // its font is set to the scaled size afterwards.
    result->setFont(scaled(theme_.text.titleMedium.withWeight(700)).toFont(theme_.fontFamily));
    kit::setButtonIcon(result, kit::icons::mic, &ColorScheme::onSurface, 28);
    result->setEnabled(false);
    panel->body()->addWidget(result);
  }
  // Takes up the height left over, so a short page keeps its cards together at the top instead of
  // spreading them.
  v->addStretch(1);
}

}  // namespace kx::authui

#include "moc_senior_home_screen.cpp"
