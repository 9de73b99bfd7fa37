#pragma once
// The full-screen frame of every presentation screen: header, paged area with
// dots, optional side panel and bottom strip, over a dark stage with drifting
// light spots. Obeys the remote scoreboard settings (auto-advance, remote
// actions sequenced by actionSeq, clock, stage, text size) and sends the
// scoreboard heartbeat every 15 s when a backend is configured.
#include <QRegion>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QPixmap>
#include <QTimer>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/design/theme_color.h"
#include "core/design/theme_data.h"
#include "shared/widgets/platform_layers.h"

class QLabel;
class QStackedWidget;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

namespace kx {

class AppLocalizations;
class ThemeScope;

// The presentation part of the remote scoreboard configuration.
struct PresentationConfig {
  bool rotatePanel = true;
  int rotateSeconds = 15;
  double fontScale = 1.0;
  bool showClock = true;
  bool stageBackground = true;
  int autoAdvanceSeconds = 0;
  QString action;
  int64_t actionSeq = 0;
};

struct PresentationPage {
  QString label;
  QWidget* child = nullptr;  // the frame takes ownership
  std::optional<QString> id;
};

// What the frame needs from the rest of the application.
struct PresentationServices {
  bool cloudEnabled = false;
  std::function<QString()> deviceId;
  // (applied action seq, device id, device name, tournament name)
  std::function<void(int64_t, const QString&, const QString&, const QString&)> beat;
  bool canManageScoreboard = false;
  std::function<void()> openControl;
  // Exit confirmation; the default asks "Anzeigetafel beenden?".
  std::function<bool(QWidget*)> confirmExit;
};

// The frame's text scale: the application's, held between 1.2 and 1.4 times
// the configuration's font scale, times presentationSizeFactor of the frame.
double presentationTextScale(double appScale, double fontScale, double sizeFactor = 1.0);
// How much larger than the 1280x800 the pages are laid out for the frame is:
// 1 up to that size, beyond it the lesser of the two ratios in steps of 0.05
// (1920x1080 gives 1.35), at most 2.
double presentationSizeFactor(QSize frame);

// "Anzeigetafel beenden?" with "Abbrechen" and "Beenden"; true for "Beenden".
bool confirmKioskExit(QWidget* parent, const AppLocalizations& l10n);

// Counts taps on the logo: three in a burst ask to leave the kiosk, five open
// the scoreboard control (with that right). Taps count while each follows
// the previous within 1.5 s.
class KioskExitTap : public QWidget {
  Q_OBJECT
 public:
  KioskExitTap(QWidget* child, std::function<void()> onExit, std::function<void()> onControl,
               std::function<bool(QWidget*)> confirmExit, QWidget* parent = nullptr);
  void tap();
  int count() const { return count_; }
  bool busy() const { return busy_; }
  QSize sizeHint() const override;

 protected:
  void mouseReleaseEvent(QMouseEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void settle(int taps);
  void askExit();
  void openControl();
  QPointer<QWidget> child_;
  std::function<void()> onExit_, onControl_;
  std::function<bool(QWidget*)> confirm_;
  int count_ = 0;
  bool busy_ = false;
  QTimer timer_;
};

// Local time as HH:mm, refreshed every second.
class PresentationClock : public QWidget {
  Q_OBJECT
 public:
  // In the theme's headline size, or in a font of the caller's own.
  explicit PresentationClock(QWidget* parent = nullptr);
  PresentationClock(const QFont& font, QWidget* parent = nullptr);
  QString text() const;
  QFont clockFont() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void armForNextMinute();
  std::optional<QFont> font_;
  QTimer timer_;
};

class PresentationScaffold : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeartbeatMs = 15000;
  static constexpr int kNarrow = 600;

  struct Params {
    QString title;
    std::vector<PresentationPage> pages;
    std::optional<QString> badgeLabel;
    ThemeColor badgeColor;  // none: amber
    QWidget* sidePanel = nullptr;
    std::optional<QString> rulesPageId;
    std::optional<QString> rulesLabel;
    QWidget* bottom = nullptr;
    bool kiosk = false;
    std::function<void()> onExit;
  };

  PresentationScaffold(Params params, PresentationConfig config, PresentationServices services,
                       const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent = nullptr);
  ~PresentationScaffold() override;

  // Call once the frame is shown as its screen: full screen, keep-awake,
  // heartbeat. The standing action and page jump are taken as seen.
  void open();
  // A new remote configuration; a changed actionSeq runs its action once.
  void setConfig(const PresentationConfig& config);
  // The configuration present at start arriving late: its command counts as done.
  void adoptConfig(const PresentationConfig& config);
  // Updates in place: the frame stays open, keeps its page and its seen actionSeq.
  void setTitle(const QString& title);
  void setRulesLabel(const QString& label);
  void setBadge(const std::optional<QString>& label, const ThemeColor& color = {});
  // The page set by id: a page whose id was shown before keeps its widget when
  // `child` is null or the same; the current page stays current while its id
  // is in the set (else the nearest index). Captions come with the pages.
  void setPages(std::vector<PresentationPage> pages);
  // The side panel and the bottom strip (the old ones are deleted unless the same).
  void setSidePanel(QWidget* panel);
  void setBottom(QWidget* bottom);
  QString title() const { return p_.title; }
  std::optional<QString> badgeLabel() const { return p_.badgeLabel; }
  QWidget* sidePanel() const { return p_.sidePanel; }
  QWidget* bottom() const { return p_.bottom; }
  // The page ids in order (empty text for a page without id) and the current caption.
  QStringList pageIds() const;
  QString currentLabel() const;
  std::optional<QString> currentPageId() const;
  QWidget* page(const QString& id) const;
  // A page-jump request of the scoreboard device's screen.
  void requestPageJump(int page, int64_t seq);
  // "next", "prev", "first", "show:<id>"; anything else is ignored.
  void runAction(const QString& action);
  void close();

  int currentIndex() const;
  int armedIntervalSeconds() const { return armedInterval_; }
  bool autoTimerActive() const { return autoTimer_.isActive(); }
  bool heartbeatActive() const { return heartbeat_.isActive(); }
  int heartbeatIntervalMs() const { return heartbeat_.interval(); }
  bool stageRunning() const;
  static constexpr int stageFrameIntervalMs() { return kStageFrameMs; }
  bool isNarrow() const { return width() < kNarrow; }
  bool rulesButtonShown() const;
  KioskExitTap* kioskTap() const { return tap_; }
  void beatNowForTest() { beatNow(); }
  QPushButton* exitButton() const { return exitButton_; }
  // The frame's own theme: the application's with the frame's text scale.
  ThemeScope* themeScope() const { return scope_; }
  // The drifting spots at loop value t on an area (centre and radius each).
  static std::vector<std::pair<QPointF, double>> stageSpots(double t, double w, double h);
  // Where a spot's sprite is drawn.
  static QRect spotRect(const QPointF& centre, double r, qreal dpr);
  // `w` paints an opaque ground over the stage (with corners rounded by
  // `cornerRadius`): the drifting spots are not repainted under it.
  static void coverStage(QWidget* w, int cornerRadius);
  // What the stage repaints when its spots move from loop value `from` to `to`.
  QRegion stageRepaint(double from, double to) const;

 signals:
  void pageChanged(int index);
  void closed();

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void buildHeader(const AppThemeData& theme);
  void relayout();
  void goTo(int index);
  void armAuto();
  int wantedInterval() const;
  void beatNow();
  void enterFullScreen();
  void exitFullScreen();
  void updateHeader();
  void rebuildBadge();

  Params p_;
  PresentationConfig config_;
  PresentationServices services_;
  const AppLocalizations* l10n_;
  ThemeScope* scope_ = nullptr;
  double sizeFactor_ = 1.0;
  QStackedWidget* stack_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* dots_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QHBoxLayout* headerRow_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* productLabel_ = nullptr;
  QWidget* badge_ = nullptr;
  QWidget* clock_ = nullptr;
  QPushButton* rulesButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  KioskExitTap* tap_ = nullptr;
  bool opened_ = false;
  FullScreenWindow fullScreen_;
  bool leftFullScreen_ = false;
  int64_t seenJumpSeq_ = 0;
  int64_t seenActionSeq_ = 0;
  int armedInterval_ = -1;
  QTimer autoTimer_;
  QTimer heartbeat_;
  std::optional<QString> deviceId_;
  // The spots drift a few pixels a second: a few frames a second are enough.
  static constexpr int kStageFrameMs = 250;
  static constexpr int kStageLoopMs = 60000;
  void setStageRunning(bool on);
  QElapsedTimer stageClock_;
  // The squares the spots cover at t.
  QRegion stageRegion(double t) const;
  // Where shown widgets cover the stage.
  QRegion stageCovered() const;
  double stageT_ = 0;
  // Each spot's soft light drawn once for the frame's size: a gradient over
  // a third of the frame costs milliseconds, a copy of it a fraction.
  std::vector<QPixmap> spotSprites_;
  QSize spritesFor_;
  qreal spritesDpr_ = 0;
};

}  // namespace kx
