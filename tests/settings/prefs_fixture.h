#pragma once
// A preference store on a fresh temporary file, and a listener counter.
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "core/settings/preference_store.h"

namespace kx::test {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    store = std::make_shared<PreferenceStore>(path());
  }
  QString path() const { return dir_.filePath(QStringLiteral("preferences.json")); }
  // A second store on the same file: what the next start would read.
  std::shared_ptr<PreferenceStore> reopen() const { return std::make_shared<PreferenceStore>(path()); }

  QTemporaryDir dir_;
  std::shared_ptr<PreferenceStore> store;
};

// Counts changed() notifications of a settings controller.
struct Notifications {
  int count = 0;
  template <class C>
  explicit Notifications(C& controller) {
    QObject::connect(&controller, &C::changed, [this] { ++count; });
  }
};

}  // namespace kx::test
