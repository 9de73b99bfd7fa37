#pragma once
// The panels a presentation places around and between its pages: the match
// of the moment with its countdown, the running ticker, the sponsor slide,
// the day's records and the scoring and rules summary. Each watches one
// tournament and rebuilds on every change.
#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"

class QLabel;
class QVBoxLayout;

namespace kx::turnierresults {

class ResultsWatch;
struct ResultsData;

// A presentation countdown: minutes (two digits at least, not capped), ":" and
// two-digit seconds; in overtime the absolute value with "+" when `plus`.
struct CountdownLook {
  QString text;
  enum class Tone { white, amber, error } tone = Tone::white;
  bool overtime = false;
};
CountdownLook countdownLook(qint64 remainingMs, bool plus);
QColor countdownColor(CountdownLook::Tone tone, const QColor& error);
// Remaining ms of a round started at `startMicros` with `limitMinutes`, at `nowMicros`.
qint64 remainingMs(int64_t startMicros, int64_t limitMinutes, int64_t nowMicros);

// The featured match: the running one started last, else the one played last.
// `over`: the tournament has ended, so no open match is running.
std::optional<db::TournamentRoundMatch> featuredMatch(const std::vector<db::TournamentRoundMatch>& matches,
                                                      bool over = false);
// The ticker's items in order (leader, six latest results, sponsor lines).
QStringList tickerItems(const ResultsData& d, bool playerVariant, const QString& sponsorText);
QStringList sponsorLines(const QString& text);

struct DayRecords {
  int games = 0;
  int fannys = 0;
  std::optional<db::TournamentRoundMatch> biggest, closest;
};
DayRecords dayRecords(const std::vector<db::TournamentRoundMatch>& matches);

// The rules rows (label, value) of a tournament.
std::vector<std::pair<QString, QString>> rulesRows(const db::Tournament& t);

class ScoreboardCountdown : public QWidget {
  Q_OBJECT
 public:
  ScoreboardCountdown(int64_t startMicros, int64_t limitMinutes, bool plus, QWidget* parent = nullptr);
  CountdownLook look() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int64_t start_, limit_;
  bool plus_;
};

class FeaturedScoreboardMatch : public QWidget {
  Q_OBJECT
 public:
  FeaturedScoreboardMatch(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  std::optional<QString> matchId() const { return shownId_; }
  ScoreboardCountdown* countdown() const;

 private:
  void rebuild();
  ResultsWatch* watch_;
  QVBoxLayout* layout_;
  QWidget* content_ = nullptr;
  QString key_;
  std::optional<QString> shownId_;
};

// Text running from right to left at 70 px a second; still text with reduced motion.
class Marquee : public QWidget {
  Q_OBJECT
 public:
  explicit Marquee(QWidget* parent = nullptr);
  void setText(const QString& text);
  QString text() const { return text_; }
  int periodMs() const { return period_; }
  bool running() const;
  // The text's left edge at animation value t.
  double offsetAt(double t) const;
  // The text's left edge in whole device pixels `ms` into the run.
  int shownAt(qint64 ms) const;
  // What repaints when the text's left edge moves between two such places.
  QRegion moveRegion(int fromPx, int toPx) const;
  // Tests: the text put at `px` until the next frame.
  void showAtForTest(int px) {
    shownPx_ = px;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void configure();
  void step();
  double baseline() const;
  QString text_;
  double textWidth_ = 0;
  double viewport_ = 0;
  int period_ = 0;
  QElapsedTimer clock_;
  std::optional<int> shownPx_;  // where the text was last put
  QPixmap line_, backdrop_;
  QString lineText_;
  QFont lineFont_;
  QRect ink_;  // the rows of the line's ink
};

class ScoreboardTicker : public QWidget {
  Q_OBJECT
 public:
  ScoreboardTicker(providers::ProviderContainer& c, QString tournamentId, bool playerVariant, QString sponsorText,
                   QWidget* parent = nullptr);
  void setSponsorText(const QString& text);
  QString text() const;

 private:
  void rebuild();
  ResultsWatch* watch_;
  bool playerVariant_;
  QString sponsor_;
  Marquee* marquee_;
};

class SponsorSlide : public QWidget {
  Q_OBJECT
 public:
  SponsorSlide(QString sponsorText, QString logo, QWidget* parent = nullptr);
  void setContent(const QString& sponsorText, const QString& logo);
  int index() const { return index_; }
  QString currentLine() const;
  bool rotating() const { return timer_.isActive(); }
  void advance();

 private:
  void rebuild();
  QStringList lines_;
  QString text_, logo_;
  int index_ = 0;
  QTimer timer_;
  QVBoxLayout* layout_;
  QLabel* line_ = nullptr;
  QWidget* dots_ = nullptr;
};

class DayRecordsView : public QWidget {
  Q_OBJECT
 public:
  DayRecordsView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  // (label, value, second line) of each card; one line with the empty text.
  std::vector<std::tuple<QString, QString, QString>> cards() const { return cards_; }

 private:
  void rebuild();
  ResultsWatch* watch_;
  QVBoxLayout* layout_;
  QWidget* content_ = nullptr;
  QString key_;
  std::vector<std::tuple<QString, QString, QString>> cards_;
  std::vector<QPointer<QLabel>> valueLabels_, secondLabels_;  // per card; no second line: null
};

class ScoreboardRulesView : public QWidget {
  Q_OBJECT
 public:
  ScoreboardRulesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  std::vector<std::pair<QString, QString>> rows() const { return rows_; }

 private:
  void rebuild();
  ResultsWatch* watch_;
  QVBoxLayout* layout_;
  QWidget* content_ = nullptr;
  std::vector<std::pair<QString, QString>> rows_;
};

}  // namespace kx::turnierresults
