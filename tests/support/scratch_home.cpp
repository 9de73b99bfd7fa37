#include "support/scratch_home.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kx::testing {

namespace {

void setVariable(const char* name, const std::string& value) {
  if (setenv(name, value.c_str(), 1) != 0) throw std::runtime_error(std::string("cannot set ") + name);
}

std::string madeFolder(const std::string& path, mode_t mode) {
  if (mkdir(path.c_str(), mode) != 0 && errno != EEXIST)
    throw std::runtime_error("cannot make " + path + ": " + std::strerror(errno));
  return path;
}

}  // namespace

ScratchHome::ScratchHome() {
  std::string folder = QDir::tempPath().toStdString() + "/kx-home-" + program_invocation_short_name + "-XXXXXX";
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a home under " + QDir::tempPath().toStdString());
  path_ = folder;
  owner_ = getpid();
  setVariable("HOME", folder);
  setVariable("XDG_CONFIG_HOME", madeFolder(folder + "/.config", 0700));
  madeFolder(folder + "/.local", 0700);
  setVariable("XDG_DATA_HOME", madeFolder(folder + "/.local/share", 0700));
  setVariable("XDG_STATE_HOME", madeFolder(folder + "/.local/state", 0700));
  setVariable("XDG_CACHE_HOME", madeFolder(folder + "/.cache", 0700));
  // Qt and others want this one private to the user, or warn and pick their own.
  setVariable("XDG_RUNTIME_DIR", madeFolder(folder + "/runtime", 0700));
}

ScratchHome::~ScratchHome() {
  if (path_.empty() || getpid() != owner_) return;
  // No Qt here: this may run while the program's statics are torn down.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace kx::testing
