// One running application per data folder: two runs on one database file
// would overwrite each other's changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include "core/window/single_instance.h"
#include "support/event_loop.h"

using kx::SingleInstance;

TEST(NothingLostOneRunPerFolder, ALaterStartBringsTheRunningOneToTheFrontAndEnds) {
  QTemporaryDir folder;
  SingleInstance first(folder.path());
  ASSERT_EQ(first.outcome(), SingleInstance::Outcome::first);
  int asked = 0;
  first.setOnLaterStart([&] { ++asked; });
  for (int start = 1; start <= 2; ++start) {
    SingleInstance later(folder.path());
    EXPECT_EQ(later.outcome(), SingleInstance::Outcome::raisedOther);
    EXPECT_TRUE(kx::test::waitUntil([&] { return asked == start; }, 10000)) << "start " << start;
  }
  // The same folder under another spelling is the same folder.
  SingleInstance spelled(folder.path() + QStringLiteral("/./"));
  EXPECT_EQ(spelled.outcome(), SingleInstance::Outcome::raisedOther);
  // Another folder runs on its own.
  QTemporaryDir other;
  EXPECT_EQ(SingleInstance(other.path()).outcome(), SingleInstance::Outcome::first);
}

TEST(NothingLostOneRunPerFolder, ARunThatHoldsTheFolderButDoesNotAnswerRefusesTheStart) {
  QTemporaryDir folder;
  // Held by a live process that listens for nothing.
  QLockFile held(QDir(folder.path()).filePath(SingleInstance::kLockName));
  held.setStaleLockTime(0);
  ASSERT_TRUE(held.tryLock(0));
  EXPECT_EQ(SingleInstance(folder.path()).outcome(), SingleInstance::Outcome::refused);
  held.unlock();
  EXPECT_EQ(SingleInstance(folder.path()).outcome(), SingleInstance::Outcome::first);
}

TEST(NothingLostOneRunPerFolder, TheLockOfARunThatCrashedIsTakenOver) {
  QTemporaryDir folder;
  // A run that took the folder and ended without letting go of it: its lock
  // file and its socket stay behind.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SingleInstance crashed(folder.path());
    _exit(crashed.outcome() == SingleInstance::Outcome::first ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(QFile::exists(QDir(folder.path()).filePath(SingleInstance::kLockName)));

  SingleInstance next(folder.path());
  EXPECT_EQ(next.outcome(), SingleInstance::Outcome::first);
  int asked = 0;
  next.setOnLaterStart([&] { ++asked; });
  // And it answers later starts itself.
  EXPECT_EQ(SingleInstance(folder.path()).outcome(), SingleInstance::Outcome::raisedOther);
  EXPECT_TRUE(kx::test::waitUntil([&] { return asked == 1; }, 10000));
}
