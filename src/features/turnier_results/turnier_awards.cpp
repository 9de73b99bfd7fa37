/*
 * Turns a ranking and its matches into a list of honours and shows them as cards.
 * computeTurnierAwards does the whole calculation from its arguments and keeps no state, so the
 * page can call it again on each change and compare the results. TurnierTrophiesView listens to a
 * ResultsWatch, recomputes on its signal and then picks the cheapest update: nothing, single
 * cards, or the whole page. Its awards_ and cardWidgets_ run in parallel by index, so both have to
 * change together. TurnierAwardCard is a fixed picture of one award; a changed award gets a new
 * card.
 */
#include "features/turnier_results/turnier_awards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/design/kugelix_colors.h"
#include "core/repositories/turnier_repository.h"
#include "core/weather/weather_info.h"
#include "features/turnier_results/results_data.h"
#include "shared/widgets/kit.h"
#include "shared/style/appearance_change.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_results_texts.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/discard_later.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

namespace tx = texts::turnierResults;
using kit::theme;

namespace {

struct Decided {
  const db::TournamentRoundMatch* m;
  int margin;
  QString line;
};

// Leaves out byes (no team B) and matches without a winner or with a missing score. scoreLine
// reads these optionals without a check, so a match has to pass here first.
bool decided(const db::TournamentRoundMatch& m) { return m.teamBId && m.winnerTeamId && m.scoreA && m.scoreB; }

// Puts the winner's points first, whichever side it played on: A 7, B 13 with B as winner gives
// "13:7". Two wins with the same figures therefore compare equal as text, which tiedWinners relies
// on.
QString scoreLine(const db::TournamentRoundMatch& m) {
  const bool aWon = m.teamAId && *m.winnerTeamId == *m.teamAId;
  const int64_t w = aWon ? *m.scoreA : *m.scoreB;
  const int64_t l = aWon ? *m.scoreB : *m.scoreA;
  return QString::number(w) + QLatin1Char(':') + QString::number(l);
}

QString nameOf(const QHash<QString, QString>& names, const QString& id) { return names.value(id, QStringLiteral("—")); }

// Adds award `a` for the highest figure that `get` reads from the ranking, filling in its winner
// and value. Everyone who reaches that figure is named, in ranking order: wins of 3, 5, 5 give the
// second and third name and the value "5".
template <class Get>
void mostOf(std::vector<TurnierAward>& out, const std::vector<TurnierRankEntry>& ranking, Get get, TurnierAward a) {
  int best = 0;
  for (const auto& e : ranking) best = std::max(best, get(e));
  // With no figure above zero the award is left out, so before the first win nobody is honoured
  // for 0 wins.
  if (best <= 0) return;
  QStringList names;
  for (const auto& e : ranking)
    if (get(e) == best) names << e.name;
  a.winner = names.join(QStringLiteral(", "));
  a.value = QString::number(best);
  out.push_back(std::move(a));
}

}  // namespace

// The ranking must come best first, since its front entry becomes champion. The awards are
// appended in a fixed order and any of them may be missing, so callers can't count on a position;
// an empty ranking gives an empty list even if there are matches.
std::vector<TurnierAward> computeTurnierAwards(Language lang, const std::vector<TurnierRankEntry>& ranking,
                                               const std::vector<db::TournamentRoundMatch>& matches,
                                               const QHash<QString, QString>& teamNames, bool weatherUsed,
                                               bool complete) {
  std::vector<TurnierAward> out;
  if (ranking.empty()) return out;
  auto t = [lang](const Text& x) { return x.in(lang); };
  if (complete)
    out.push_back({t(tx::awardChampion), t(tx::awardChampionSub), kit::icons::trophy, QColor(0xB8860B),
                   ranking.front().name, QStringLiteral("#1")});
  mostOf(out, ranking, [](const TurnierRankEntry& e) { return e.wins; },
         {t(tx::awardWins), t(tx::awardWinsSub), kit::icons::medal, QColor(0xB26A00), {}, {}});
  mostOf(out, ranking, [](const TurnierRankEntry& e) { return e.pointsFor; },
         {t(tx::awardPoints), t(tx::awardPointsSub), kit::icons::gpsFixed, QColor(0xC62828), {}, {}});

  const db::TournamentRoundMatch* biggest = nullptr;
  const db::TournamentRoundMatch* closest = nullptr;
  int64_t bigMargin = -1, closeMargin = 0;
  // One pass finds both extremes. The comparisons are strict, so among equal margins the earliest
  // match in the list sets the score line that is shown. Both pointers are set by the first
  // decided match and point into `matches`.
  for (const auto& m : matches) {
    if (!decided(m)) continue;
    const int64_t margin = std::llabs(*m.scoreA - *m.scoreB);
    if (!biggest || margin > bigMargin) biggest = &m, bigMargin = margin;
    if (!closest || margin < closeMargin) closest = &m, closeMargin = margin;
  }
  // Names the winners of all decided matches with this exact score line. Ids are collected before
  // names, so a team that won twice by that score appears once, while two different teams sharing
  // a name both stay in.
  auto tiedWinners = [&](const QString& line) {
    QStringList ids;
    for (const auto& m : matches)
      if (decided(m) && scoreLine(m) == line && !ids.contains(*m.winnerTeamId)) ids << *m.winnerTeamId;
    QStringList names;
    for (const auto& id : ids) names << nameOf(teamNames, id);
    return names.join(QStringLiteral(", "));
  };
  if (biggest) {
    const QString line = scoreLine(*biggest);
    out.push_back(
        {t(tx::awardBiggest), t(tx::awardBiggestSub), kit::icons::bolt, QColor(0xE65100), tiedWinners(line), line});
    // If all decided games ended alike, biggest and closest have the same line and only the
    // biggest win is listed. With 13:2, 13:12 and 13:2 the biggest award names the winners of both
    // 13:2 games and the closest shows 13:12.
    if (closest && scoreLine(*closest) != line) {
      const QString cl = scoreLine(*closest);
      out.push_back(
          {t(tx::awardClosest), t(tx::awardClosestSub), kit::icons::favorite, QColor(0x3949AB), tiedWinners(cl), cl});
    }
  }
  if (!weatherUsed) return out;

  struct Record {
    WeatherInfo w;
    QString winner;
  };
  std::vector<Record> records;
  // The weather awards need just a winner and weather that can be decoded, not the scores that
  // decided() asks for. The winner's name is resolved here, so later ties are compared by name
  // rather than by id.
  for (const auto& m : matches) {
    if (!m.winnerTeamId) continue;
    const auto w = WeatherInfo::decode(m.weather);
    if (!w) continue;
    records.push_back({*w, nameOf(teamNames, *m.winnerTeamId)});
  }
  if (records.empty()) return out;
  const Record* hot = nullptr;
  const Record* cold = nullptr;
  const Record* worst = nullptr;
  // The pointers refer to elements of `records`, so the vector must be complete before this loop;
  // a later push_back could move them. Codes below 45 don't qualify for the weather award, and
  // `worst` stays null if no record reaches that.
  for (const auto& r : records) {
    if (!hot || r.w.temperature() > hot->w.temperature()) hot = &r;
    if (!cold || r.w.temperature() < cold->w.temperature()) cold = &r;
    if (r.w.weatherCode() >= 45 && (!worst || r.w.weatherCode() > worst->w.weatherCode())) worst = &r;
  }
  auto tiedWeather = [&](auto match) {
    QStringList names;
    for (const auto& r : records)
      if (match(r) && !names.contains(r.winner)) names << r.winner;
    return names.join(QStringLiteral(", "));
  };
  // Hottest and coldest are given only when the temperatures differ, so a single record or an even
  // day yields neither. The exact comparison of doubles below works because hi and lo are taken
  // from the records themselves, which means at least one record matches.
  if (hot->w.temperature() != cold->w.temperature()) {
    const double hi = hot->w.temperature(), lo = cold->w.temperature();
    out.push_back({t(tx::awardHottest), t(tx::awardHottestSub), kit::icons::sunny, QColor(0xE53935),
                   tiedWeather([hi](const Record& r) { return r.w.temperature() == hi; }), hot->w.label()});
    out.push_back({t(tx::awardColdest), t(tx::awardColdestSub), kit::icons::severeCold, QColor(0x00838F),
                   tiedWeather([lo](const Record& r) { return r.w.temperature() == lo; }), cold->w.label()});
  }
  if (worst) {
    const int code = worst->w.weatherCode();
    out.push_back({t(tx::awardWeather), t(tx::awardWeatherSub), kit::icons::thunderstorm, QColor(0x455A64),
                   tiedWeather([code](const Record& r) { return r.w.weatherCode() == code; }), worst->w.label()});
  }
  return out;
}

bool turnierComplete(const ResultsData& d) {
  // Without a loaded tournament the answer is no, which keeps the champion back while data is
  // missing.
  if (!d.tournament) return false;
  return TurnierRepository::isComplete(d.matches, d.tournament->tournamentSystem.value_or(0), d.tournament->rounds,
                                       d.tournament->variant.value_or(0));
}

// ---- card ----

TurnierAwardCard::TurnierAwardCard(const TurnierAward& award, QWidget* parent) : QWidget(parent), award_(award) {
  setObjectName(QStringLiteral("TurnierAwardCard"));
  const auto& th = themeOf(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 16, 12);
  row->setSpacing(12);
  auto* circle = new QLabel;
  circle->setFixedSize(44, 44);
  circle->setAlignment(Qt::AlignCenter);
  circle->setPixmap(glyphIcon(award.icon, QColor(Qt::white), 22).pixmap(22, 22));
  // The radius is half of the fixed 44 px side, which makes the square label a circle; change both
  // together.
  circle->setStyleSheet(QStringLiteral("background:%1;border-radius:22px;").arg(award.color.name()));
  row->addWidget(circle, 0, Qt::AlignVCenter);
  auto* col = new QVBoxLayout;
  col->setSpacing(2);
  auto* title = styledLabel(award.title, th.text.titleSmall.withWeight(700), th, &AppThemeData::textColor);
  title->setObjectName(QStringLiteral("awardTitle"));
  col->addWidget(title);
  col->addWidget(styledLabel(award.subtitle, th.text.bodySmall, th, onSurfaceVariantOf));
  auto* winner = styledLabel(award.winner, th.text.bodyMedium.withWeight(600), th, &AppThemeData::textColor);
  winner->setObjectName(QStringLiteral("awardWinner"));
  winner->setWordWrap(true);
  // Limits the wrapped winner text to two lines plus 2 px, so a long list of tied names can't
  // stretch the card.
  winner->setMaximumHeight(winner->fontMetrics().lineSpacing() * 2 + 2);
  col->addWidget(winner);
  row->addLayout(col, 1);
  auto* value = styledLabel(award.value, th.text.headlineSmall.withWeight(800), th,
                            ThemeColor::shaded(award.color, awardAccentOnSurface));
  value->setObjectName(QStringLiteral("awardValue"));
  row->addWidget(value, 0, Qt::AlignVCenter);
}

void TurnierAwardCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& th = themeOf(this);
  // Moving the edges in by half a pixel puts the 1 px border on pixel centres, so it is drawn
  // sharp and isn't cut off at the widget's edge.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, alphaBlend(withOpacity(award_.color, 0.16), th.scheme.surface));
  g.setColorAt(1, alphaBlend(withOpacity(award_.color, 0.04), th.scheme.surface));
  p.setBrush(g);
  p.setPen(QPen(withOpacity(award_.color, 0.35), 1));
  p.drawRoundedRect(r, 14, 14);
}

// ---- trophies page ----

TurnierTrophiesView::TurnierTrophiesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("TurnierTrophiesView"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  watch_ = new ResultsWatch(c, std::move(tournamentId), this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  // The award texts are already translated when computed, so a change of language makes them
  // differ from awards_ and the page is built again.
  followAppearance(this, [this] { rebuild(); });
  // Fills the page at once with what the watch holds now, without waiting for its first signal.
  rebuild();
}

void TurnierTrophiesView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const auto d = watch_->data();
  // The champion only once the last planned round is decided, not between rounds.
  auto awards = computeTurnierAwards(kit::lang(), resolveTurnierRanking(d), d.visibleMatches(), d.teamNames,
                                     d.weatherEnabled, turnierComplete(d));
  if (content_ && awards == awards_) return;
  // The same awards with other winners or values: only those cards change.
  bool sameSet = cardsLayout_ && !awards_.empty() && awards.size() == awards_.size();
  // Cards can be swapped singly only if the same titles stand in the same order. An added or
  // dropped award, such as the champion after the last round, leads to a full rebuild, and so does
  // leaving the empty state, where cardsLayout_ is null.
  for (size_t i = 0; sameSet && i < awards.size(); ++i) sameSet = awards[i].title == awards_[i].title;
  if (sameSet) {
    for (size_t i = 0; i < awards.size(); ++i) {
      if (awards[i] == awards_[i]) continue;
      auto* card = new TurnierAwardCard(awards[i], cardWidgets_[i]->parentWidget());
      // replaceWidget hands back the old layout item, which the caller owns and must delete; the
      // old card itself is not deleted by that and goes separately on the next line. The new card
      // is put in without FadeSlideIn, so an update doesn't replay the entrance.
      delete cardsLayout_->replaceWidget(cardWidgets_[i], card);
      discardLater(cardWidgets_[i]);
      cardWidgets_[i] = card;
    }
    awards_ = std::move(awards);
    return;
  }
  awards_ = std::move(awards);
  // The layout and the cards belong to the old content, so these references are dropped before it
  // is deleted.
  cardsLayout_ = nullptr;
  cardWidgets_.clear();
  if (content_) {
    content_->hide();
    // Taking the parent away also removes the widget from layout_, and deleteLater defers the
    // deletion until control is back in the event loop.
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  const auto& th = themeOf(this);
  if (awards_.empty()) {
    content_ = new EmptyState(kit::icons::trophy, kit::l10n()(tx::awards), std::nullopt, nullptr, th);
    content_->setObjectName(QStringLiteral("trophiesEmpty"));
  } else {
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    for (size_t i = 0; i < awards_.size(); ++i) {
      cardWidgets_.push_back(FadeSlideIn::staggered(new TurnierAwardCard(awards_[i]), int(i)));
      col->addWidget(cardWidgets_.back());
    }
    col->addStretch(1);
    cardsLayout_ = col;
    content_ = resultsScroll(inner);
  }
  layout_->addWidget(content_);
}

}  // namespace kx::turnierresults

#include "moc_turnier_awards.cpp"
