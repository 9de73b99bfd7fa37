/*
 * Shows who has paid the entry fee, one tick box per player or per team, under a line with the
 * paid count and the amount still open. Every change of the participant stream runs refresh(),
 * which rebuilds rows_ and then either updates the ticks of the boxes already built or hands the
 * list a new set of rows. The list calls buildRow() for single rows, so rows_ covers the whole
 * tournament while boxes_ and titles_ hold just what has been built. A tick goes through toggle()
 * to the repository and is mirrored in rows_, box and summary without waiting for the stream.
 */
#include "features/tournaments/entry_fee_screen.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "features/tournaments/list_load_state.h"
#include "core/db/display_names.h"
#include "core/providers/tournament_providers.h"
#include "core/settings/app_theme.h"
#include "core/tournament_config/entry_fee_format.h"
#include "shared/widgets/kit.h"
#include "features/tournaments/setup_looks.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_admin_texts.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/side_sheet.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace at = texts::tadminActions;
namespace lt = texts::tsetupLabels;
using kit::colOf;

// A team counts as paid once every member is marked; an unset feePaid counts as unpaid. The empty
// check at the end keeps a team without members from passing as paid merely because the loop found
// nothing open.
bool FeeTeam::paid() const {
  for (const auto& m : members)
    if (!m.participant.feePaid.value_or(false)) return false;
  return !members.empty();
}

// Groups in one pass: index maps a team id to its position in the vector. Positions stay valid
// when push_back reallocates, which pointers to the teams would not.
std::vector<FeeTeam> feeTeams(const std::vector<TournamentWithPlayer>& participants) {
  std::vector<FeeTeam> teams;
  std::map<QString, size_t> index;
  for (const auto& p : participants) {
    if (!p.participant.teamId) continue;
    auto it = index.find(*p.participant.teamId);
    if (it == index.end()) {
      it = index.emplace(*p.participant.teamId, teams.size()).first;
      teams.push_back({*p.participant.teamId, {}});
    }
    teams[it->second].members.push_back(p);
  }
  auto lowest = [](const FeeTeam& t) {
    int64_t m = std::numeric_limits<int64_t>::max();
    for (const auto& p : t.members) m = std::min(m, p.participant.currentPosition);
    return m;
  };
  // Teams with positions {7, 2} and {3, 4} compare as 2 and 3, so the first one leads. The stable
  // sort leaves teams with equal lowest positions in the order they first appeared.
  std::stable_sort(teams.begin(), teams.end(),
                   [&](const FeeTeam& a, const FeeTeam& b) { return lowest(a) < lowest(b); });
  return teams;
}

bool feeTeamMode(const db::Tournament& t) {
  return t.type == 4 && t.variant == std::optional<int64_t>(0) && t.teamSize.value_or(1) > 1;
}

// The fee applies once per counted row, so in team mode it is a fee per team. With 3 of 8 paid and
// 1000 cents, (8 - 3) * 1000 = 5000 cents are shown as open.
QString feeSummary(const AppLocalizations& l, int paid, int all, int64_t feeCents) {
  return QString::number(paid) + l(at::feeOf) + QString::number(all) + l(at::feePaid) + QStringLiteral(" · ") +
         l(at::feeOpen) + formatEntryFee(l, int64_t(all - paid) * feeCents);
}

EntryFeeScreen::EntryFeeScreen(providers::ProviderContainer& c, db::Tournament t, QWidget* parent)
    : QWidget(parent), c_(c), t_(std::move(t)) {
  setObjectName(QStringLiteral("EntryFeeScreen"));
  const auto& theme = currentAppTheme();
  participants_ = providers::tournamentProviders(c_).participantsStreamProvider(t_.id);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  summary_ = kit::text(QString(), theme.text.labelLarge, theme, &ColorScheme::onSurface, true, this);
  summary_->setObjectName(QStringLiteral("feeSummary"));
  col->addWidget(summary_);
  // Rows are built as they come into view: a sheet of 256 teams lays out a page, not all of them.
  list_ = new kit::LazyColumn(this);
  list_->setObjectName(QStringLiteral("feeList"));
  list_->column()->setContentsMargins(0, 0, 0, 0);
  list_->column()->setSpacing(0);
  clearScrollBackground(list_);  // the sheet's surface shows through
  col->addWidget(list_, 1);
  // The direct refresh() below shows whatever the stream already holds; the connection only covers
  // later changes.
  connect(participants_.get(), &providers::Observable::changed, this, [this] { refresh(); });
  refresh();
}

QStringList EntryFeeScreen::rowTitles() const {
  QStringList out;
  for (auto* l : titles_) out << l->text();
  return out;
}

void EntryFeeScreen::showSummary() {
  int paid = 0;
  for (const auto& r : rows_) paid += r.paid ? 1 : 0;
  summary_->setText(feeSummary(tsetup::l10n(), paid, int(rows_.size()), t_.entryFee.value_or(0)));
}

void EntryFeeScreen::toggle(const QString& id, bool paid) {
  auto& tp = providers::tournamentProviders(c_);
  // The right is asked again at every tick.
  if (!tp.canManageTournamentProvider(t_.id)->value().valueOr(false)) return;
  if (feeTeamMode(t_)) tp.tournamentsRepositoryProvider().setTeamFeePaid(paid, id, t_.id);
  else tp.tournamentsRepositoryProvider().setFeePaid(paid, id, t_.id);
  // Written: the box and the summary show it now; the stream confirms it when it re-reads.
  for (auto& r : rows_)
    if (r.id == id) r.paid = paid;
  // The box differs from paid when toggle() is called directly instead of by a click. Its signals
  // are blocked while it is set, since toggled would lead back here and write a second time.
  for (auto& [rowId, box] : boxes_)
    if (rowId == id && box->isChecked() != paid) {
      QSignalBlocker block(box);
      box->setChecked(paid);
    }
  showSummary();
}

// Reads rows_ at the moment the row is built, so a row scrolled into view late shows ticks made
// since the last refresh.
QWidget* EntryFeeScreen::buildRow(int i, QWidget* parent) {
  const auto& theme = currentAppTheme();
  const Row& r = rows_[size_t(i)];
  auto* cell = new QWidget(parent);
  auto* v = new QVBoxLayout(cell);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  if (i > 0) v->addWidget(sheetDivider(cell));
  auto* w = new QWidget(cell);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(Spacing::xs, Spacing::s, Spacing::s, Spacing::s);
  auto* box = new QCheckBox(w);
  box->setObjectName(QStringLiteral("feeBox"));
  // The state is set before the signal is connected, so building a row writes nothing.
  box->setChecked(r.paid);
  box->setEnabled(mayTick_);
  // The handler keeps its own copy of the id because refresh() replaces rows_, which would leave a
  // reference into it dangling.
  const QString id = r.id;
  connect(box, &QCheckBox::toggled, this, [this, id](bool on) { toggle(id, on); });
  h->addWidget(box);
  auto* texts = kit::column(w, 0);
  auto* title = kit::text(r.title, theme.text.bodyLarge, theme, &ColorScheme::onSurface, false, texts);
  title->setObjectName(QStringLiteral("feeRowTitle"));
  kit::colOf(texts)->addWidget(title);
  if (!r.detail.isEmpty())
    kit::colOf(texts)->addWidget(kit::text(r.detail, theme.text.bodySmall, theme, onSurfaceVariantOf, true, texts));
  h->addWidget(texts, 1);
  h->addWidget(iconLabel(feeTeamMode(t_) ? kit::icons::groups : kit::icons::person, 20, onSurfaceVariantOf, theme, w));
  v->addWidget(w);
  boxes_.push_back({id, box});
  titles_.push_back(title);
  return cell;
}

void EntryFeeScreen::refresh() {
  const auto& l = tsetup::l10n();
  const auto& theme = currentAppTheme();
  const auto value = participants_->value();
  mayTick_ = providers::tournamentProviders(c_).canManageTournamentProvider(t_.id)->value().valueOr(false);
  auto players = value.data.value_or(std::vector<TournamentWithPlayer>{});
  // This order numbers the player rows and also decides the order of the names within a team, as
  // feeTeams() keeps members as they arrive.
  std::stable_sort(players.begin(), players.end(), [](const TournamentWithPlayer& a, const TournamentWithPlayer& b) {
    return a.participant.currentPosition < b.participant.currentPosition;
  });
  std::vector<Row> rows;
  if (feeTeamMode(t_)) {
    int n = 0;
    for (const auto& team : feeTeams(players)) {
      QStringList names;
      for (const auto& m : team.members) names << db::PlayerDisplayName::displayName(m.player);
      rows.push_back(
          {team.teamId, l(at::feeTeamPre) + QString::number(++n), names.join(QStringLiteral(", ")), team.paid()});
    }
  } else {
    for (const auto& p : players)
      rows.push_back({p.player.id, db::PlayerDisplayName::displayName(p.player), QString(),
                      p.participant.feePaid.value_or(false)});
  }
  // The key covers id, title and detail but leaves out paid, so a changed tick alone takes the
  // in-place path. The trailing + or - tells a loaded empty list from one without data. It also
  // keeps the key from ever being empty, so the first call, with shape_ still empty, builds the
  // list.
  QStringList shape;
  for (const auto& r : rows) shape << r.id + QLatin1Char('\x1f') + r.title + QLatin1Char('\x1f') + r.detail;
  const QString key = shape.join(QChar(0x1e)) + (value.hasData() ? QStringLiteral("+") : QStringLiteral("-"));
  rows_ = std::move(rows);
  summary_->setVisible(!rows_.empty());
  showSummary();
  if (key == shape_) {
    // Same rows: only the ticks change, on the rows built so far (the others are built from rows_).
    for (size_t i = 0; i < boxes_.size() && i < rows_.size(); ++i) {
      // Box i is taken for row i, which relies on rows being built from the top in order. Blocking
      // the signals keeps a stream update from being written back as if the user had ticked.
      QSignalBlocker block(boxes_[i].second);
      boxes_[i].second->setChecked(rows_[i].paid);
      boxes_[i].second->setEnabled(mayTick_);
    }
    return;
  }
  shape_ = key;
  // The pointers belong to rows that setRows() is about to replace. They are dropped first because
  // buildRow() appends the new ones; rows_ was already exchanged above, since buildRow() indexes
  // it.
  boxes_.clear();
  titles_.clear();
  QWidget* header = nullptr;
  if (!value.hasData()) {
    QPointer<EntryFeeScreen> self(this);
    header = tsetup::listLoadState(
        value.isError(), theme,
        [self] {
          if (self) self->participants_->reread();
        },
        list_);
  } else if (rows_.empty()) {
    auto* empty = kit::column(list_, Spacing::s);
    kit::colOf(empty)->addSpacing(Spacing::xl);
    kit::colOf(empty)->addWidget(iconLabel(kit::icons::payments, 40, onSurfaceVariantOf, theme, empty), 0,
                                 Qt::AlignHCenter);
    auto* t = kit::text(l(at::feeNoParticipants), theme.text.bodyLarge, theme, onSurfaceVariantOf, false, empty);
    t->setObjectName(QStringLiteral("feeEmpty"));
    kit::colOf(empty)->addWidget(t, 0, Qt::AlignHCenter);
    header = empty;
  }
  list_->setRows(
      int(rows_.size()), [this](int i, QWidget* parent) { return buildRow(i, parent); }, header);
}

// The screen takes its own copy of the tournament, so fee, type and team size stay as they were
// when the sheet was opened.
void showEntryFeeManager(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
  const auto& l = tsetup::l10n();
  auto* screen = new EntryFeeScreen(c, t);
  auto* sheet = new SideSheet(from, l(at::feeTitle), screen, l(lt::close), 480);
  sheet->setSubtitle(l(at::feeTitle) + QStringLiteral(": ") + formatEntryFee(l, t.entryFee));
  sheet->openOver(from);
}

}  // namespace kx

#include "moc_entry_fee_screen.cpp"
