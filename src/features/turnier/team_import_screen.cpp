/*
 * Builds a page on which imported teams can be corrected before they are written to a tournament.
 * Edits and clicks change an entry of drafts_, replan() turns the drafts into plan_, and the
 * refresh methods paint tags, summary and notices from these two. cards_ holds the widgets and
 * matches drafts_ by index, so a change in the number of teams or lines goes through
 * rebuildCards(), while other edits only refresh. apply() replans, stops at an ambiguous name,
 * writes through applyTeamImport() and closes the page, or makes it usable again after an
 * exception.
 */
#include "features/turnier/team_import_screen.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/db/display_names.h"
#include "core/db/tables/tournaments.h"
#include "core/design/kugelix_colors.h"
#include "core/diagnostics/error_log.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/repositories/tournaments_repository.h"
#include "core/repositories/turnier_repository.h"
#include "core/util/text.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_import_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/name_choice_dialog.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/text_bound.h"

namespace kx {

namespace ti = texts::turnierImport;
using kit::l10n;

namespace {

// Upper limit for the width of the column with the summary, the cards and the add button; a
// narrower window simply shrinks it.
constexpr int kMaxWidth = 720;

// Every word starting with a capital as it is typed; the rest stays as typed.
void capitalizeWords(QLineEdit* field) {
  // textEdited fires for typing but not for setText(), so the correction below does not call this
  // handler again. setText() still emits textChanged, which the page's own handlers listen to.
  QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    QString out = text;
    bool start = true;
    for (QChar& ch : out) {
      // A space or hyphen opens a new word: "jean-luc" becomes "Jean-Luc". Any other character
      // closes the start, so "3rd" keeps its small r and capitals inside a word are left alone.
      if (ch.isSpace() || ch == QLatin1Char('-')) {
        start = true;
        continue;
      }
      if (start && ch.isLower()) ch = ch.toUpper();
      start = false;
    }
    if (out == text) return;
    // setText() moves the cursor to the end, which would disturb typing in the middle of a name.
    // One character is replaced by one character, so the old position still fits.
    const int cursor = field->cursorPosition();
    field->setText(out);
    field->setCursorPosition(cursor);
  });
}

}  // namespace

TeamImportScreen::TeamImportScreen(providers::ProviderContainer& c, QString tournamentId, QString organizationId,
                                   bool namedTeams, const std::vector<import::ImportedTeam>& teams, QWidget* parent)
    : QWidget(parent),
      c_(c),
      tournamentId_(std::move(tournamentId)),
      organizationId_(std::move(organizationId)),
      namedTeams_(namedTeams),
      drafts_(draftsFrom(teams)) {
  setObjectName(QStringLiteral("TeamImportScreen"));
  setAutoFillBackground(true);
  try {
    // An unknown tournament or an empty team size leaves 0, which refreshTooLarge() takes as "no
    // limit known".
    if (const auto t = c_.databaseProvider().byId<db::Tournament>(tournamentId_))
      teamSize_ = int(t->teamSize.value_or(0));
  } catch (const std::exception&) {
    teamSize_ = 0;  // no notice rather than no page
  }
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  players_ = providers::masterDataProviders(c_).currentOrgPlayersProvider();
  // A changed player list makes the cached matcher stale, so it is dropped before replan() builds
  // the next one; otherwise the tags would go on naming players from the old list. Only tags are
  // repainted, so a name being typed keeps its field and cursor.
  connect(players_.get(), &providers::Observable::changed, this, [this] {
    tagCandidates_.reset();
    refreshTags();
  });

  auto* page = kit::fillWithPage(this,
                                 {.bar = kit::PageBar::tool,
                                  .back = true,
                                  .backName = QStringLiteral("teamImportBack"),
                                  .title = l(ti::title),
                                  .theme = &theme},
                                 [this] {
                                   // Going back is ignored while an import runs; apply() closes
                                   // the page itself when it is done.
                                   if (!busy_) close();
                                 });
  QVBoxLayout* root = page->bodyLayout();
  import_ = kit::makeButton(kit::ButtonKind::filled, l(ti::importButton),
                            {.icon = kit::icons::check, .parent = this, .theme = &theme});
  import_->setObjectName(QStringLiteral("teamImportApply"));
  connect(import_, &QPushButton::clicked, this, [this] { apply(); });
  page->addAction(import_);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("teamImportScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* outer = new QWidget(scroll);
  auto* centre = new QHBoxLayout(outer);
  centre->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::l);
  auto* body = new QWidget(outer);
  body->setMaximumWidth(kMaxWidth);
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);
  summary_ = kit::text(QString(), theme.text.titleSmall, theme, onSurfaceVariantOf, false, body);
  summary_->setObjectName(QStringLiteral("teamImportSummary"));
  col->addWidget(summary_);
  auto* cards = new QWidget(body);
  cardsLayout_ = new QVBoxLayout(cards);
  cardsLayout_->setContentsMargins(0, 0, 0, 0);
  cardsLayout_->setSpacing(Spacing::m);
  col->addWidget(cards);
  addTeam_ = kit::makeButton(kit::ButtonKind::outlined, l(ti::addTeam),
                             {.icon = kit::icons::add, .parent = body, .theme = &theme});
  addTeam_->setObjectName(QStringLiteral("teamImportAddTeam"));
  connect(addTeam_, &QPushButton::clicked, this, [this] { addDraft(); });
  col->addWidget(addTeam_, 0, Qt::AlignLeft);
  // Takes up the spare height, so a few cards stay at the top instead of spreading over the page.
  col->addStretch(1);
  centre->addWidget(body, 1);
  scroll->setWidget(outer);
  root->addWidget(scroll, 1);

  // Has to come last: it reads players_ through the matcher and uses summary_, cardsLayout_,
  // import_ and addTeam_, which must all exist by now.
  rebuildCards();
}

// apply() keeps a weak reference to this flag across its work. It finds either false, while the
// destructor is under way, or an expired pointer afterwards, and in both cases leaves the members
// alone.
TeamImportScreen::~TeamImportScreen() { *alive_ = false; }

// The number of drafts picks the singular or plural text and fills its first placeholder, the
// player count over all drafts the second. Drafts already imported are counted too, as they stay
// in the list.
QString TeamImportScreen::summaryText() const {
  return l10n()
      .plural(int64_t(drafts_.size()), ti::summaryOneTeam, ti::summary)
      .arg(drafts_.size())
      .arg(importPlayerCount(drafts_));
}

// These accessors use at(), so a wrong index throws std::out_of_range; a negative one turns into a
// huge size_t and throws as well. The returned pointers hold only until the next rebuildCards(),
// which replaces the widgets.
QWidget* TeamImportScreen::card(int d) const { return cards_.at(size_t(d)).box; }
QLineEdit* TeamImportScreen::nameField(int d) const { return cards_.at(size_t(d)).name; }
QLabel* TeamImportScreen::groupHeading(int d) const { return cards_.at(size_t(d)).heading; }
QLineEdit* TeamImportScreen::playerField(int d, int row) const {
  return cards_.at(size_t(d)).lines.at(size_t(row)).field;
}
QPushButton* TeamImportScreen::tag(int d, int row) const { return cards_.at(size_t(d)).lines.at(size_t(row)).tag; }
QPushButton* TeamImportScreen::moveButton(int d, int row) const {
  return cards_.at(size_t(d)).lines.at(size_t(row)).move;
}
QToolButton* TeamImportScreen::removeDraftButton(int d) const { return cards_.at(size_t(d)).remove; }
QLabel* TeamImportScreen::tooLargeNotice(int d) const { return cards_.at(size_t(d)).tooLarge; }
QToolButton* TeamImportScreen::removePlayerButton(int d, int row) const {
  return cards_.at(size_t(d)).lines.at(size_t(row)).remove;
}
QPushButton* TeamImportScreen::addPlayerButton(int d) const { return cards_.at(size_t(d)).addPlayer; }

// While the provider has no value the matcher works on an empty list, so there is no club player
// for a line to match until the list arrives.
PlayerNameMatcher TeamImportScreen::candidates() const { return PlayerNameMatcher(players_->value().valueOr({})); }

// Collects what the planning and the import need to know about the tournament. registeredBy stays
// unset without a signed-in user or when the display name is empty. The lookups may throw, so
// replan() and apply() both call this inside a try block.
TeamImportTarget TeamImportScreen::target() const {
  TeamImportTarget target{tournamentId_, organizationId_, namedTeams_, std::nullopt, {}};
  if (const auto u = c_.authServiceProvider().currentUser()) {
    const QString name = db::UserDisplayName::displayUsername(*u);
    if (!name.isEmpty()) target.registeredBy = name;
  }
  for (const auto& p :
       providers::tournamentProviders(c_).tournamentsRepositoryProvider().getParticipants(tournamentId_))
    target.registered.insert(p.player.id);
  return target;
}

// Recomputes plan_ from the current drafts. It runs on every change of a player name, so the
// matcher is kept between calls and built again only after the player list has changed; the
// tournament's teams are read afresh each time.
void TeamImportScreen::replan() {
  if (!tagCandidates_) tagCandidates_ = std::make_unique<PlayerNameMatcher>(candidates());
  try {
    const ImportTeams teams =
        namedTeams_ ? ImportTeams::of(providers::turnierProviders(c_).turnierRepositoryProvider().getTeamsWithMembers(
                          tournamentId_))
                    : ImportTeams{};
    plan_ = planTeamImport(drafts_, *tagCandidates_, teams, target());
  } catch (const std::exception& e) {
    // Without the tournament's teams the lines still say whom they name.
    ErrorLog::instance().record(QString::fromUtf8(e.what()), QStringLiteral("teamImport"));
    // The target is put together by hand here because target() may be the very call that threw. It
    // carries no registered players and no user name.
    plan_ = planTeamImport(drafts_, *tagCandidates_, {},
                           TeamImportTarget{tournamentId_, organizationId_, namedTeams_, std::nullopt, {}});
  }
}

// Throws all cards away and builds one per draft, in the same order. Anything that adds or removes
// a team or a line must end here, because the handlers and refresh methods use one index for both
// drafts_ and cards_.
void TeamImportScreen::rebuildCards() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  for (auto& card : cards_) {
    // This often runs from a click on a button inside the very card being removed, so the box may
    // only be deleted once control is back in the event loop. Hiding it at once takes it out of
    // the layout until then.
    card.box->hide();
    card.box->deleteLater();
  }
  cards_.clear();
  for (size_t d = 0; d < drafts_.size(); ++d) {
    const auto& draft = drafts_[d];
    // A draft that is already imported stays visible, but its fields and buttons are disabled so
    // it can't drift from what was written.
    const bool locked = draft.imported;
    Card card;
    // Created without a parent; adding it to cardsLayout_ at the end of the loop gives it one.
    card.box = new QWidget;
    card.box->setObjectName(QStringLiteral("teamImportCard"));
    card.box->setAttribute(Qt::WA_StyledBackground, true);
    // The selector by object name keeps background and rounded corners on the card itself; a bare
    // style would pass down to the fields and buttons inside it.
    card.box->setStyleSheet(QStringLiteral("#teamImportCard{background:%1;border-radius:%2px;}")
                                .arg(theme.scheme.surfaceContainerLow.name(), QString::number(Radii::chip * 2)));
    auto* col = new QVBoxLayout(card.box);
    col->setContentsMargins(Spacing::m, Spacing::s, Spacing::s, Spacing::s);
    col->setSpacing(Spacing::xs);
    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::s);
    if (namedTeams_) {
      card.name = new QLineEdit(draft.name, card.box);
      card.name->setObjectName(QStringLiteral("teamImportName"));
      kit::boundText(card.name, "tournament_teams", "name");
      card.name->setPlaceholderText(l(ti::teamName));
      card.name->setToolTip(l(ti::teamName));
      card.name->setEnabled(!locked);
      capitalizeWords(card.name);
      QLineEdit* field = card.name;
      // Only the draft is updated, as the tags do not show the team name. apply() replans before
      // it writes, so the new name is taken into account there.
      connect(field, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        for (size_t i = 0; i < cards_.size(); ++i)
          if (cards_[i].name == field) drafts_[i].name = text;
      });
      head->addWidget(card.name, 1);
    } else {
      // Groups are numbered from 1 by their place: index 0 shows 1. Removing a draft rebuilds the
      // cards, so the numbers close up again.
      card.heading = kit::text(l(ti::group) + QString::number(d + 1), theme.text.titleMedium, theme,
                               &ColorScheme::onSurface, false, card.box);
      card.heading->setObjectName(QStringLiteral("teamImportGroup"));
      head->addWidget(card.heading, 1);
    }
    if (locked) {
      auto* done = kit::text(l(ti::alreadyImported), theme.text.labelMedium, theme, roles::success, false, card.box);
      done->setObjectName(QStringLiteral("teamImportDone"));
      head->addWidget(done);
    }
    card.remove = kit::makeIconButton(kit::icons::del, l(ti::remove),
                                      {.parent = card.box, .color = onSurfaceVariantOf, .theme = &theme});
    card.remove->setObjectName(QStringLiteral("teamImportRemoveTeam"));
    card.remove->setEnabled(!busy_ && !locked);
    QToolButton* removeCard = card.remove;
    // The loop must be left right after removeDraft(), which rebuilds cards_ and so invalidates
    // what is being walked through.
    connect(removeCard, &QToolButton::clicked, this, [this, removeCard] {
      for (size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i].remove == removeCard) return removeDraft(int(i));
    });
    head->addWidget(card.remove);
    col->addLayout(head);

    for (int row = 0; row < draft.players.size(); ++row) {
      Line line;
      auto* h = new QHBoxLayout;
      h->setSpacing(Spacing::s);
      line.field = new QLineEdit(draft.players[row], card.box);
      line.field->setObjectName(QStringLiteral("teamImportPlayer"));
      line.field->setEnabled(!locked);
      capitalizeWords(line.field);
      line.tag = kit::makeButton(kit::ButtonKind::outlined, QString(),
                                 {.parent = card.box,
                                  .look = kit::ButtonLook::tag,
                                  .theme = &theme,
                                  .font = theme.text.labelMedium.toFont(theme.fontFamily)});
      line.tag->setObjectName(QStringLiteral("teamImportTag"));
      line.tag->setEnabled(!locked);
      line.move = kit::makeButton(kit::ButtonKind::text, QString(),
                                  {.parent = card.box,
                                   .look = kit::ButtonLook::tag,
                                   .theme = &theme,
                                   .font = theme.text.labelMedium.toFont(theme.fontFamily)});
      line.move->setObjectName(QStringLiteral("teamImportMove"));
      line.move->setEnabled(!locked);
      // Stays hidden until refreshTag() finds that the line's player belongs to another team.
      line.move->hide();
      line.remove = kit::makeIconButton(kit::icons::close, l(ti::remove),
                                        {.parent = card.box, .size = 18, .color = onSurfaceVariantOf, .theme = &theme});
      line.remove->setObjectName(QStringLiteral("teamImportRemovePlayer"));
      line.remove->setEnabled(!busy_ && !locked);
      QLineEdit* field = line.field;
      QPushButton* tagButton = line.tag;
      QPushButton* moveButton = line.move;
      QToolButton* removeLine = line.remove;
      // Finds a line's place at the time of the event: rows move when others go.
      auto where = [this](auto pick) -> std::pair<int, int> {
        for (size_t i = 0; i < cards_.size(); ++i)
          for (size_t r = 0; r < cards_[i].lines.size(); ++r)
            if (pick(cards_[i].lines[r])) return {int(i), int(r)};
        // No line holds the widget any more; the handlers take the negative index as a sign to do
        // nothing.
        return {-1, -1};
      };
      connect(field, &QLineEdit::textChanged, this, [this, field, where](const QString& text) {
        const auto [i, r] = where([field](const Line& x) { return x.field == field; });
        if (i < 0) return;
        // Must be stored before the refresh calls: the plan and the counts are worked out from
        // drafts_, not from the text fields.
        drafts_[size_t(i)].players[r] = text;
        // A changed name may make another line a repeat, or move who is where.
        refreshTags();
        refreshSummary();
        refreshTooLarge(i);
      });
      connect(tagButton, &QPushButton::clicked, this, [this, tagButton, where] {
        const auto [i, r] = where([tagButton](const Line& x) { return x.tag == tagButton; });
        if (i < 0) return;
        // A name that fits two players opens the dialog. Once one is chosen the line is no longer
        // ambiguous, so the check of chosen is what lets a further tap reopen the dialog instead
        // of turning the line into a guest. The same goes for a line forced to a guest while
        // several players fit. With a single fit the tap just flips.
        const auto& d = drafts_[size_t(i)];
        const auto& line = plan_[size_t(i)].lines[size_t(r)];
        // Namesakes are a choice; otherwise the tag flips between the player and a new guest.
        if (line.kind == ImportLinePlan::Kind::ambiguous || d.chosen.count(r) ||
            (d.forceNewFor(r) && line.fits.size() > 1))
          chooseFor(i, r);
        else toggleForceNew(i, r);
      });
      connect(moveButton, &QPushButton::clicked, this, [this, moveButton, where] {
        const auto [i, r] = where([moveButton](const Line& x) { return x.move == moveButton; });
        if (i >= 0) toggleMoveHere(i, r);
      });
      connect(removeLine, &QToolButton::clicked, this, [this, removeLine, where] {
        const auto [i, r] = where([removeLine](const Line& x) { return x.remove == removeLine; });
        if (i >= 0) removePlayer(i, r);
      });
      h->addWidget(line.field, 1);
      h->addWidget(line.move);
      h->addWidget(line.tag);
      h->addWidget(line.remove);
      col->addLayout(h);
      // A Line holds plain pointers, so copying it is cheap; the widgets belong to card.box and
      // are deleted with it.
      card.lines.push_back(line);
    }
    card.addPlayer = kit::makeButton(kit::ButtonKind::text, l(ti::addPlayer),
                                     {.icon = kit::icons::personAdd, .parent = card.box, .theme = &theme});
    card.addPlayer->setObjectName(QStringLiteral("teamImportAddPlayer"));
    card.addPlayer->setEnabled(!busy_ && !locked);
    QPushButton* add = card.addPlayer;
    // Returns straight after addPlayer() for the same reason as the remove button: the call
    // replaces cards_.
    connect(add, &QPushButton::clicked, this, [this, add] {
      for (size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i].addPlayer == add) return addPlayer(int(i));
    });
    col->addWidget(card.addPlayer, 0, Qt::AlignLeft);
    card.tooLarge = kit::text(QString(), theme.text.bodySmall, theme, &ColorScheme::error, true, card.box);
    card.tooLarge->setObjectName(QStringLiteral("teamImportTooLarge"));
    card.tooLarge->hide();
    col->addWidget(card.tooLarge);
    cardsLayout_->addWidget(card.box);
    cards_.push_back(std::move(card));
  }
  // Painting waits until all cards exist, since a plan covers all drafts together. refreshTags()
  // also brings plan_ up to date with the new set of drafts and lines.
  refreshTags();
  refreshSummary();
  for (size_t d = 0; d < cards_.size(); ++d) refreshTooLarge(int(d));
  import_->setEnabled(!busy_);
  addTeam_->setEnabled(!busy_);
}

// Paints the tag and the move button of one line from plan_, so replan() has to run first;
// refreshTags() sees to that order.
void TeamImportScreen::refreshTag(int d, int row) {
  const auto& l = l10n();
  const auto& draft = drafts_[size_t(d)];
  const Line& ln = cards_[size_t(d)].lines[size_t(row)];
  QPushButton* t = ln.tag;
  // Stands in when plan_ has no entry for this line, so the lookup never reaches past its end.
  const ImportLinePlan blank;
  const ImportLinePlan& line = size_t(d) < plan_.size() && size_t(row) < plan_[size_t(d)].lines.size()
                                   ? plan_[size_t(d)].lines[size_t(row)]
                                   : blank;
  // There is nothing to say about a line without a name, so both buttons go away until something
  // is typed.
  if (line.kind == ImportLinePlan::Kind::blank) {
    t->hide();
    ln.move->hide();
    return;
  }
  // Tested before the kind of the plan: for a repeated name the question is whether it means the
  // same person, even if the name also fits a club player.
  const bool repeat = draft.repeatOf(row) >= 0;
  // The tag's colour as a role: the warm one has no role of the scheme.
  const ThemeColor warm(roles::warm);
  ThemeColor color;
  if (repeat) {
    // The same name twice in one team: two people unless the member says otherwise.
    const bool same = draft.samePersonFor(row);
    t->setText(l(same ? ti::samePerson : ti::otherPerson));
    t->setToolTip(l(same ? ti::samePersonTip : ti::otherPersonTip));
    color = same ? ThemeColor(onSurfaceVariantOf) : warm;
  } else if (line.kind == ImportLinePlan::Kind::ambiguous) {
    t->setText(l(ti::choose));
    t->setToolTip(l(ti::chooseTip).arg(line.fits.size()));
    color = &ColorScheme::error;
  } else if (line.kind == ImportLinePlan::Kind::player) {
    t->setText(l(ti::existing));
    // Say whom the line will use: a last name and an initial are enough.
    t->setToolTip(l(ti::existingTip).arg(db::PlayerDisplayName::displayName(*line.player)));
    color = &ColorScheme::primary;
  } else {
    t->setText(l(ti::newGuest));
    // The button is reused across refreshes, so the tooltip of an earlier state has to be cleared.
    t->setToolTip(QString());
    color = warm;
  }
  // One width for all words, so the name fields line up.
  const QFontMetrics fm(t->font());
  // Measures all five possible words, not just the one shown. If the widest takes 70 pixels, each
  // tag gets 70 plus twice Spacing::s plus 2, and a change of state does not shift the row.
  int widest = 0;
  for (const auto word : {ti::existing, ti::newGuest, ti::otherPerson, ti::samePerson, ti::choose})
    widest = std::max(widest, fm.horizontalAdvance(l(word)));
  t->setFixedWidth(widest + 2 * Spacing::s + 2);
  kit::setTagColor(t, color);
  // Needed because the line may have been blank, and its tag hidden, at the last refresh.
  t->show();
  // A player of another team stays there unless the member moves him.
  if (line.otherTeam) {
    // A team without a name still needs something to call it in the button text and tooltip.
    const QString team = line.elsewhere.isEmpty() ? l(ti::unnamedTeam) : line.elsewhere;
    ln.move->setText((line.stays ? l(ti::staysIn) : l(ti::movesFrom)).arg(team));
    ln.move->setToolTip((line.stays ? l(ti::staysInTip) : l(ti::movesFromTip)).arg(team));
    kit::setTagColor(ln.move, line.stays ? ThemeColor(onSurfaceVariantOf) : warm);
    ln.move->show();
  } else {
    ln.move->hide();
  }
}

// One edit can change the tags of other lines, so the whole plan is recomputed and every line
// repainted. Text fields are not touched, which makes this fit to run while someone is typing.
void TeamImportScreen::refreshTags() {
  replan();
  for (size_t d = 0; d < cards_.size(); ++d)
    for (size_t r = 0; r < cards_[d].lines.size(); ++r) refreshTag(int(d), int(r));
}

void TeamImportScreen::refreshSummary() { summary_->setText(summaryText()); }

void TeamImportScreen::refreshTooLarge(int d) {
  if (d < 0 || size_t(d) >= cards_.size() || !cards_[size_t(d)].tooLarge) return;
  // Only a named team has the format's size; three names in a doublette are said here.
  const int people = namedTeams_ ? importPlayerCount({drafts_[size_t(d)]}) : 0;
  QLabel* notice = cards_[size_t(d)].tooLarge;
  const bool show = teamSize_ > 0 && people > teamSize_;
  if (show) notice->setText(l10n()(ti::tooLarge).arg(people).arg(teamSize_));
  notice->setVisible(show);
}

void TeamImportScreen::addDraft() {
  if (busy_) return;
  drafts_.push_back(TeamImportDraft::empty());
  rebuildCards();
  // In group mode the focus goes to the first player line, so an empty draft has to bring at least
  // one line with it.
  QWidget* focus = namedTeams_ ? static_cast<QWidget*>(cards_.back().name) : cards_.back().lines.front().field;
  // Waits for the event loop so that the new card is in place before it takes the focus. Passing
  // the field as context drops the call if the field is deleted before then.
  QTimer::singleShot(0, focus, [focus] { focus->setFocus(); });
}

void TeamImportScreen::removeDraft(int d) {
  // The same guard opens the other draft actions. They are public, so they can't rely on disabled
  // buttons to keep out a running import, a wrong index or an imported draft.
  if (busy_ || d < 0 || d >= int(drafts_.size()) || drafts_[size_t(d)].imported) return;
  drafts_.erase(drafts_.begin() + d);
  rebuildCards();
}

void TeamImportScreen::addPlayer(int d) {
  if (busy_ || d < 0 || d >= int(drafts_.size()) || drafts_[size_t(d)].imported) return;
  drafts_[size_t(d)].addPlayer();
  rebuildCards();
  // Expects the draft to append the new player, so the last line is the one to type in.
  QLineEdit* focus = cards_[size_t(d)].lines.back().field;
  QTimer::singleShot(0, focus, [focus] { focus->setFocus(); });
}

void TeamImportScreen::removePlayer(int d, int row) {
  if (busy_ || d < 0 || d >= int(drafts_.size()) || drafts_[size_t(d)].imported) return;
  // Lines below the removed one move up, so the card is built anew instead of patched.
  drafts_[size_t(d)].removePlayer(row);
  rebuildCards();
}

void TeamImportScreen::toggleForceNew(int d, int row) {
  if (busy_ || d < 0 || d >= int(drafts_.size()) || drafts_[size_t(d)].imported) return;
  auto& draft = drafts_[size_t(d)];
  // One button serves two marks: on a repeated name it flips "same person", on any other line
  // "force a new guest".
  if (draft.repeatOf(row) >= 0) draft.toggleSamePerson(row);
  else draft.toggleForceNew(row);
  // The number of lines stays the same, so no rebuild is needed. The counts are refreshed as well,
  // because two lines may now stand for one person or for two.
  refreshTags();
  refreshSummary();
  refreshTooLarge(d);
}

void TeamImportScreen::toggleMoveHere(int d, int row) {
  if (busy_ || d < 0 || d >= int(drafts_.size()) || drafts_[size_t(d)].imported) return;
  drafts_[size_t(d)].toggleMoveHere(row);
  // Whether a player stays or moves does not change how many people the drafts hold, so summary
  // and size notice are left alone.
  refreshTags();
}

void TeamImportScreen::chooseFor(int d, int row) {
  if (busy_ || d < 0 || d >= int(drafts_.size()) || drafts_[size_t(d)].imported) return;
  if (size_t(d) >= plan_.size() || size_t(row) >= plan_[size_t(d)].lines.size()) return;
  // A copy, because every replan() replaces plan_. An empty list would leave the dialog with
  // nothing to offer.
  const auto fits = plan_[size_t(d)].lines[size_t(row)].fits;
  if (fits.empty()) return;
  // The answer comes later, when the page may be gone, the dialog cancelled, the draft removed or
  // already imported. The callback checks for each of these before it touches a draft.
  std::weak_ptr<bool> alive = alive_;
  askWhichPlayerAsync(this, drafts_[size_t(d)].players[row], fits, [this, alive, d, row](std::optional<NameChoice> c) {
    if (alive.expired() || !c || size_t(d) >= drafts_.size() || drafts_[size_t(d)].imported) return;
    drafts_[size_t(d)].choose(row, c->playerId);
    refreshTags();
    refreshSummary();
  });
}

// Locks or releases the buttons around an import. Imported drafts stay locked when it ends. Tags
// are not disabled here; a tap on one ends in an action that returns while busy_ is set.
void TeamImportScreen::setBusy(bool on) {
  busy_ = on;
  setButtonBusy(import_, on);
  import_->setEnabled(!on);
  addTeam_->setEnabled(!on);
  for (size_t d = 0; d < cards_.size(); ++d) {
    const bool locked = drafts_[d].imported;
    cards_[d].remove->setEnabled(!on && !locked);
    cards_[d].addPlayer->setEnabled(!on && !locked);
    for (auto& line : cards_[d].lines) {
      line.remove->setEnabled(!on && !locked);
      line.move->setEnabled(!on && !locked);
    }
  }
}

// Runs the whole import: check for open choices, write, then report and close. Until setBusy(true)
// nothing has changed, so an early return leaves the page ready for editing.
void TeamImportScreen::apply() {
  if (busy_) return;
  const auto& l = l10n();
  // Two players of one name: the member says which, before anything is written.
  refreshTags();
  for (size_t d = 0; d < drafts_.size(); ++d)
    for (size_t r = 0; !drafts_[d].imported && r < plan_[d].lines.size(); ++r)
      if (plan_[d].lines[r].kind == ImportLinePlan::Kind::ambiguous) {
        KugelixSnackBar::show(this, l(ti::chooseFirst).arg(trimText(drafts_[d].players[int(r)])), 4000,
                              KugelixSnackBarKind::error);
        return;
      }
  setBusy(true);
  std::weak_ptr<bool> alive = alive_;
  try {
    auto& md = providers::masterDataProviders(c_);
    // Takes the player list as it is at this moment instead of the matcher kept for the tags.
    const PlayerNameMatcher pool = candidates();
    const auto imported = applyTeamImport(drafts_, target(), pool, md.playersRepositoryProvider(),
                                          providers::turnierProviders(c_).turnierRepositoryProvider());
    if (!alive.lock() || !*alive.lock()) return;
    // What was written, not what the list held; a list imported before writes nothing and says so.
    QString done =
        imported.teams == 0 ? l(ti::nothingChanged) : l(ti::imported).arg(imported.teams).arg(imported.players);
    // The suffixes only follow a real import: 2 teams written, 1 unchanged and 0 stayed gives the
    // main text plus the "unchanged" part. With 0 teams written the message stands alone.
    if (imported.teams > 0 && imported.unchanged > 0) done += l(ti::unchangedSuffix).arg(imported.unchanged);
    if (imported.teams > 0 && imported.stayed > 0) done += l(ti::stayedSuffix).arg(imported.stayed);
    // The page closes at once: whoever opened it shows the message.
    if (onImported_) onImported_(done);
    else
      KugelixSnackBar::show(this, done, 4000,
                            imported.teams == 0 ? KugelixSnackBarKind::info : KugelixSnackBarKind::success);
    // busy_ is left on, so no further action gets through while the page goes away.
    close();
  } catch (const std::exception& e) {
    // Recorded before the check whether the page still exists, so a failure is logged even if
    // nobody is left to see the message.
    ErrorLog::instance().record(QString::fromUtf8(e.what()), QStringLiteral("teamImport"));
    if (!alive.lock() || !*alive.lock()) return;
    // Must precede rebuildCards(), which reads busy_ to decide which buttons of the new cards are
    // enabled.
    setBusy(false);
    // The imported drafts are locked now; the rest stay as they were.
    rebuildCards();
    KugelixSnackBar::show(this, friendlyError(l, e), 4000, KugelixSnackBarKind::error);
  }
}

// Hides QWidget::close() within this class: the unqualified calls here hand the page to the setup
// services to be popped instead of closing the widget.
void TeamImportScreen::close() { kx::setupServices().popPage(this); }

}  // namespace kx

#include "moc_team_import_screen.cpp"
