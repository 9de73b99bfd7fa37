#include "shared/presentation/presentation_support.h"

#include <QApplication>
#include <QPointer>

#include "core/providers/scoreboard_providers.h"
#include "shared/navigation/navigator.h"

namespace kx::presentation {

namespace {
ScoreboardControlOpener& controlOpener() {
  static ScoreboardControlOpener open;
  return open;
}
}  // namespace

void registerScoreboardControl(ScoreboardControlOpener open) { controlOpener() = std::move(open); }

void openScoreboardControl(QWidget* over, providers::ProviderContainer& c) {
  if (controlOpener()) controlOpener()(over, c);
}

PresentationConfig presentationConfigOf(const ScoreboardConfig& s) {
  PresentationConfig p;
  p.rotatePanel = s.rotatePanel;
  p.rotateSeconds = int(s.rotateSeconds);
  p.fontScale = s.fontScale;
  p.showClock = s.showClock;
  p.stageBackground = s.stageBackground;
  p.autoAdvanceSeconds = int(s.autoAdvanceSeconds);
  p.action = s.action;
  p.actionSeq = s.actionSeq;
  return p;
}

PresentationServices presentationServices(providers::ProviderContainer& c) {
  auto& repo = providers::scoreboardProviders(c).scoreboardStatusRepositoryProvider();
  PresentationServices s;
  s.cloudEnabled = repo.cloudEnabled();
  s.deviceId = [&repo] { return repo.deviceId(); };
  s.beat = [&repo](int64_t seq, const QString& id, const QString& name, const QString& title) {
    repo.beat(id, name, title, seq);
  };
  // Five taps on the logo open the control dialog for those who steer the scoreboards.
  s.canManageScoreboard = providers::scoreboardProviders(c).scoreboardControlAllowedProvider().value().dataOr(false);
  providers::ProviderContainer* container = &c;
  s.openControl = [container] {
    QWidget* over = QApplication::activeWindow();
    if (!over) over = nav::Navigator::root();
    if (over) openScoreboardControl(over, *container);
  };
  return s;
}

ScoreboardConfig currentScoreboardConfig(providers::ProviderContainer& c) {
  const auto v = providers::scoreboardProviders(c).scoreboardConfigProvider()->value();
  return v.data ? *v.data : ScoreboardConfig::defaults();
}

void followScoreboardConfig(providers::ProviderContainer& c, PresentationScaffold* frame) {
  auto config = providers::scoreboardProviders(c).scoreboardConfigProvider();
  // While the club's row is still loading, its first value is the one present
  // at start: its standing command counts as done.
  auto org = c.currentOrganizationProvider();
  auto pending = std::make_shared<bool>(org->value().isLoading() && !org->value().hasData());
  QPointer<PresentationScaffold> f(frame);
  QObject::connect(config.get(), &providers::Observable::changed, frame, [f, config, org, pending, &c] {
    if (!f) return;
    const PresentationConfig next = presentationConfigOf(currentScoreboardConfig(c));
    // A display's polled text is no late start value: its command runs.
    if (providers::scoreboardProviders(c).scoreboardConfigCloudProvider().get()) *pending = false;
    if (*pending && org->value().hasData()) {
      *pending = false;
      f->adoptConfig(next);
      return;
    }
    f->setConfig(next);
  });
  auto& jump = providers::scoreboardProviders(c).beamerPageJumpProvider();
  auto follow = [f, &jump] {
    if (!f) return;
    if (const auto& j = jump.get()) f->requestPageJump(pageJumpTarget(f->pageIds(), j->page), j->seq);
  };
  follow();
  QObject::connect(&jump, &providers::Observable::changed, frame, follow);
}

int pageJumpTarget(const QStringList& pageIds, int page) {
  if (page == 2) {
    const int trophies = int(pageIds.indexOf(QStringLiteral("trophies")));
    if (trophies >= 0) return trophies;
  }
  return page;
}

}  // namespace kx::presentation
