#pragma once
// The benchmarks keep their fixtures to the end of the process on purpose (a
// fixture's widgets must not outlive the application), so their temporary
// folders are never removed by their owners. Every temporary folder of the
// process goes below one scratch folder instead, which goes at exit.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace kx::bench {

class ScratchTemp {
 public:
  ScratchTemp() : previous_(qgetenv("TMPDIR")), had_(qEnvironmentVariableIsSet("TMPDIR")) {
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/kx-bench-XXXXXX"));
    root.setAutoRemove(false);
    if (!root.isValid()) return;
    path_ = root.path();
    qputenv("TMPDIR", QFile::encodeName(path_));
  }
  ~ScratchTemp() {
    if (path_.isEmpty()) return;
    if (had_) qputenv("TMPDIR", previous_);
    else qunsetenv("TMPDIR");
    QDir(path_).removeRecursively();
  }
  ScratchTemp(const ScratchTemp&) = delete;
  ScratchTemp& operator=(const ScratchTemp&) = delete;

 private:
  QByteArray previous_;
  bool had_;
  QString path_;
};

// Made before main and gone after it, around everything the benchmark makes.
inline const ScratchTemp scratchTemp;

}  // namespace kx::bench
