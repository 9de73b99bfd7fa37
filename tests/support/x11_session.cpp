#include "support/x11_session.h"

#include "support/event_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace kx::testing {

namespace {

// How long the server and the window manager may take to start or to end:
// the tests' patient ceiling, which no loaded machine reaches on the way.
int patientMs() { return std::max(kx::test::patientMs(), 10000); }

// Runs `argv` with DISPLAY set to `display` (when given); `keepFd` stays open
// in the child. Answers the child's pid.
pid_t spawn(const std::vector<std::string>& argv, const QString& display, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Own process group, so that stopping it reaches what it starts.
    setpgid(0, 0);
    if (!display.isEmpty()) setenv("DISPLAY", display.toLocal8Bit().constData(), 1);
    const int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != keepFd) close(fd);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

bool running(pid_t pid) {
  int status = 0;
  return pid > 0 && waitpid(pid, &status, WNOHANG) == 0;
}

void terminate(pid_t pid) {
  if (pid <= 0) return;
  kill(-pid, SIGTERM);
  kill(pid, SIGTERM);
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < patientMs()) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != 0) return;
    QThread::msleep(20);
  }
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

// Whether a window manager has announced itself on the display's root window.
bool windowManagerReady(const QString& display) {
  const std::string cmd =
      "DISPLAY=" + display.toStdString() + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'";
  return std::system(cmd.c_str()) == 0;
}

}  // namespace

X11Session::X11Session() {
  // Xvfb picks a free display itself and writes its number to the pipe.
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  server_ = spawn(
      {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-noreset"},
      {}, fds[1]);
  close(fds[1]);
  std::string number;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < patientMs()) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[32];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, size_t(n));
      if (number.find('\n') != std::string::npos) break;
    }
    if (!running(server_)) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    stop();
    throw std::runtime_error("Xvfb did not start");
  }
  display_ = QStringLiteral(":") + QString::fromStdString(number);

  windowManager_ = spawn({"openbox", "--sm-disable"}, display_);
  while (t.elapsed() < patientMs() && !windowManagerReady(display_)) {
    if (!running(windowManager_)) break;
    QThread::msleep(50);
  }
  if (!windowManagerReady(display_)) {
    stop();
    throw std::runtime_error("the window manager did not start");
  }
}

X11Session::~X11Session() { stop(); }

void X11Session::stop() {
  terminate(windowManager_);
  windowManager_ = -1;
  terminate(server_);
  server_ = -1;
}

std::unique_ptr<X11Session> X11Session::startIfRequested() {
  if (qEnvironmentVariableIsEmpty("KX_X11_SESSION")) return nullptr;
  auto session = std::make_unique<X11Session>();
  qputenv("DISPLAY", session->display().toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "xcb");
  return session;
}

}  // namespace kx::testing
