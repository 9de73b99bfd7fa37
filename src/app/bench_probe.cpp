/*
 * Lets another process time the program from outside: it writes stamped lines to stderr when the
 * gate changes screen and when the new screen is first painted, and clicks widgets named on stdin.
 * A screen change arms a flag, which the event filter on the whole application clears at the first
 * paint inside that screen. Input is gathered until a line is complete, and its object name is
 * then looked up among the window's visible widgets.
 */
#include "app/bench_probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <cstdio>
#include <ctime>
#include <unistd.h>

#include "features/shell/desktop_window.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"

namespace kx::app {

namespace {

// The clock the benchmark reads too, so its times and ours line up.
long long monotonicMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

void tell(const char* what, const QString& name) {
  std::fprintf(stderr, "kx-probe %lld %s %s\n", monotonicMicros(), what, qPrintable(name));
  std::fflush(stderr);
}

class BenchProbe : public QObject {
 public:
  BenchProbe(shell::AppRuntime& rt) : QObject(&rt.window()), window_(&rt.window()), gate_(&rt.app().gate()) {
    // The gate may already show a screen, whose change signal was sent before the connection
    // below.
    shown(gate_->currentScreen());
    connect(gate_, &shell::AuthGate::screenChanged, this, [this](shell::GateScreen s) { shown(s); });
    qApp->installEventFilter(this);
    input_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(input_, &QSocketNotifier::activated, this, [this] { readCommands(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (paintPending_ && event->type() == QEvent::Paint && watched->isWidgetType() && gate_) {
      QWidget* screen = gate_->currentWidget();
      auto* w = static_cast<QWidget*>(watched);
      // A paint of the screen or of a widget inside it counts; one elsewhere in the program does
      // not use up the flag.
      if (screen && (w == screen || screen->isAncestorOf(w))) {
        paintPending_ = false;
        tell("painted", screenName_);
      }
    }
    return false;
  }

 private:
  void shown(shell::GateScreen s) {
    screenName_ = shell::gateScreenName(s);
    paintPending_ = true;
    tell("screen", screenName_);
  }

  void readCommands() {
    char buf[512];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      // A descriptor at end of file stays readable, so the notifier would keep firing.
      input_->setEnabled(false);  // the benchmark closed its end
      return;
    }
    pending_.append(buf, int(n));
    // A read can end in the middle of a line: after "click a", a newline and "cli", the click is
    // performed and "cli" waits for the next read.
    for (int nl = pending_.indexOf('\n'); nl >= 0; nl = pending_.indexOf('\n')) {
      const QString line = QString::fromUtf8(pending_.left(nl)).trimmed();
      pending_.remove(0, nl + 1);
      if (line.startsWith(QLatin1String("click "))) click(line.mid(6).trimmed());
    }
  }

  void click(const QString& objectName) {
    QWidget* target = nullptr;
    if (window_)
      for (QWidget* w : window_->findChildren<QWidget*>(objectName))
        if (w->isVisible()) {
          target = w;
          break;
        }
    if (!target) {
      tell("missing", objectName);
      return;
    }
    // Told before the click, so the stamp marks the start of the work it sets off.
    tell("clicked", objectName);
    if (auto* b = qobject_cast<QAbstractButton*>(target)) {
      b->click();
      return;
    }
    const QPointF local = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Handling the press may delete the target; the guard then turns null and no release is sent.
    QPointer<QWidget> alive(target);
    QApplication::sendEvent(target, &press);
    if (alive) QApplication::sendEvent(target, &release);
  }

  QPointer<QWidget> window_;
  QPointer<shell::AuthGate> gate_;
  QSocketNotifier* input_ = nullptr;
  QByteArray pending_;
  QString screenName_;
  bool paintPending_ = false;
};

}  // namespace

void installBenchProbeIfAsked(shell::AppRuntime& runtime) {
  if (qEnvironmentVariableIsEmpty("KX_BENCH_PROBE")) return;
  // The window owns the probe as its QObject parent, so both go together and a fresh start
  // installs another.
  new BenchProbe(runtime);
}

}  // namespace kx::app
