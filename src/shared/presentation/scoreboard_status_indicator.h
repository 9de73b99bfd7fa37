#pragma once
// Whether the club's scoreboards are online and have the last command: a
// status line ("Tafel online (2) · aktualisiert vor 5 s") and, while a command
// number is expected, a command line. Reads the heartbeats at once and then
// on its interval; a read that answers after the view closed is dropped.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/scoreboard/scoreboard_status_repository.h"

class QLabel;

namespace kx {
class AppLocalizations;
}

namespace kx::presentation {

// What the indicator shows for a list of heartbeats at `now`.
struct ScoreboardStatusLines {
  bool hidden = false;  // none online and hidden while offline
  int online = 0;
  QString label, detail;  // detail empty without one
  enum class Command { none, current, lagging } command = Command::none;
  QString commandText;
};
// "59 s", "1 min"; a negative age is 0 s.
QString heartbeatAge(int64_t seconds);
// `sentAt`: when the expected command went out; until `answerSeconds` have
// passed since, a board that has not reported it yet is not called lagging.
ScoreboardStatusLines scoreboardStatusLines(const std::vector<ScoreboardHeartbeat>& beats, const Timestamp& now,
                                            std::optional<int64_t> expectedActionSeq, bool hideWhenOffline,
                                            const AppLocalizations& l10n,
                                            std::optional<Timestamp> sentAt = std::nullopt, int answerSeconds = 0);

class ScoreboardStatusIndicator : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    bool hideWhenOffline = false;
    std::function<void()> onTap;
    int refreshMs = 6000;
    bool stacked = false;
    std::optional<int64_t> expectedActionSeq;
    // How long a board may take to report a new command (its poll and a
    // heartbeat) before it is called lagging.
    int answerSeconds = 0;
  };
  ScoreboardStatusIndicator(ScoreboardStatusRepository& repository, Options options, QWidget* parent = nullptr);

  // A new number counts as sent now.
  void setExpectedActionSeq(std::optional<int64_t> seq);
  void setAnswerSeconds(int seconds) { o_.answerSeconds = seconds; }
  // Reads the heartbeats now (the timer does so on every tick).
  void refresh();
  const std::vector<ScoreboardHeartbeat>& heartbeats() const { return beats_; }
  const ScoreboardStatusLines& lines() const { return lines_; }
  int refreshIntervalMs() const { return timer_.interval(); }
  // The texts as shown: status line(s) and command line.
  QString statusText() const;
  QString commandText() const;

 signals:
  void updated();

 protected:
  void mouseReleaseEvent(QMouseEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void rebuild();
  ScoreboardStatusRepository& repo_;
  Options o_;
  std::vector<ScoreboardHeartbeat> beats_;
  ScoreboardStatusLines lines_;
  QTimer timer_;
  QWidget* dot_ = nullptr;
  QLabel* label_ = nullptr;
  QLabel* detail_ = nullptr;
  QWidget* commandRow_ = nullptr;
  QLabel* commandIcon_ = nullptr;
  QLabel* command_ = nullptr;
  bool hiddenByRule_ = false;
  std::optional<Timestamp> sentAt_;
};

}  // namespace kx::presentation
