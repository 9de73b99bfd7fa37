/*
 * Tests the preference store itself: which types survive the file, what a read of the wrong type
 * does, and how it copes with files it can't read or write. Most checks write through one store
 * and read through a second one on the same path, so they prove what is on the disk and not what
 * is in memory. The strict getters throw on a wrong type, while the helpers around them answer
 * with none; the later tests fix that difference, since the callers rely on one or the other.
 */
#include <QFile>
#include <QFileInfo>

#include "core/settings/safe_prefs.h"
#include "prefs_fixture.h"

namespace kx::test {
namespace {

using PreferenceStoreTest = PrefsTest;

TEST_F(PreferenceStoreTest, KeepsValueTypesAcrossRestart) {
  store->setBool(QStringLiteral("b"), true);
  store->setInt(QStringLiteral("i"), 42);
  store->setDouble(QStringLiteral("d"), 5.0);
  // Letters outside ASCII show that the text encoding survives the way to the file and back.
  store->setString(QStringLiteral("s"), QStringLiteral("Müller ä"));
  store->setStringList(QStringLiteral("l"), {QStringLiteral("a"), QStringLiteral("b")});

  auto next = reopen();
  EXPECT_EQ(next->getBool(QStringLiteral("b")), true);
  EXPECT_EQ(next->getInt(QStringLiteral("i")), 42);
  EXPECT_EQ(next->getDouble(QStringLiteral("d")), 5.0);
  EXPECT_EQ(next->getString(QStringLiteral("s")), QStringLiteral("Müller ä"));
  EXPECT_EQ(next->getStringList(QStringLiteral("l")), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
  // A real number stays a real number (not an integer) in the file.
  EXPECT_THROW(next->getInt(QStringLiteral("d")), PreferenceTypeError);
  EXPECT_FALSE(next->getString(QStringLiteral("missing")).has_value());
}

TEST_F(PreferenceStoreTest, TypedReadsOfAnotherTypeThrow) {
  store->setString(QStringLiteral("s"), QStringLiteral("true"));
  store->setInt(QStringLiteral("i"), 3);
  EXPECT_THROW(store->getBool(QStringLiteral("s")), PreferenceTypeError);
  EXPECT_THROW(store->getInt(QStringLiteral("s")), PreferenceTypeError);
  EXPECT_THROW(store->getString(QStringLiteral("i")), PreferenceTypeError);
  EXPECT_THROW(store->getStringList(QStringLiteral("i")), PreferenceTypeError);
  // The one conversion allowed: the stored 3 may be read as 3.0. The other way round, a stored 5.0
  // read as an integer throws.
  EXPECT_EQ(store->getDouble(QStringLiteral("i")), 3.0);  // an integer reads as a real number
}

TEST_F(PreferenceStoreTest, RemoveAndClearPersist) {
  store->setString(QStringLiteral("a"), QStringLiteral("1"));
  store->setString(QStringLiteral("b"), QStringLiteral("2"));
  store->remove(QStringLiteral("a"));
  // Removing a key that was never set is not an error, so callers need not ask first.
  store->remove(QStringLiteral("never-there"));
  EXPECT_EQ(reopen()->keys(), QStringList{QStringLiteral("b")});
  store->clear();
  EXPECT_TRUE(reopen()->keys().isEmpty());
}

TEST_F(PreferenceStoreTest, UnreadableFileIsKeptAsideNotOverwritten) {
  {
    // The inner block closes the file, and so flushes it, before the store opens the same path.
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ not json");
  }
  // The fixture's store was made before the file was damaged, so a new one has to read it.
  PreferenceStore s(path());
  EXPECT_TRUE(s.keys().isEmpty());
  // This write creates the new file. The damaged one must have been moved or copied aside before,
  // or its contents would be lost here.
  s.setBool(QStringLiteral("x"), true);
  QFile aside(path() + QStringLiteral(".unreadable"));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), QByteArray("{ not json"));
  EXPECT_EQ(reopen()->getBool(QStringLiteral("x")), true);
}

TEST_F(PreferenceStoreTest, FailedWriteThrowsAndKeepsThePreviousState) {
  // The store's folder is a plain file, so nothing can be written below it.
  const QString blocker = dir_.filePath(QStringLiteral("blocker"));
  {
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Creating the store on an impossible path does not throw; the failure shows at the first write.
  PreferenceStore s(blocker + QStringLiteral("/preferences.json"));
  EXPECT_THROW(s.setString(QStringLiteral("k"), QStringLiteral("v")), PreferenceWriteError);
  // The value must not stay in memory after a failed write, or the running program would show a
  // setting that the next start doesn't know.
  EXPECT_FALSE(s.contains(QStringLiteral("k")));
}

TEST_F(PreferenceStoreTest, SharedStoreCanBeReplaced) {
  PreferenceStore::setShared(store);
  EXPECT_EQ(PreferenceStore::shared().get(), store.get());
  PreferenceStore::setShared(nullptr);
  // Passing null does not leave the program without a store: shared() hands out another one, on a
  // file named preferences.json.
  EXPECT_NE(PreferenceStore::shared().get(), store.get());
  EXPECT_TRUE(PreferenceStore::shared()->filePath().endsWith(QStringLiteral("preferences.json")));
  // The shared store belongs to the whole process, so it is put back for the tests that run after
  // this one.
  PreferenceStore::setShared(nullptr);
}

// A boolean of another type is removed on its first read and then counts as unset.
TEST_F(PreferenceStoreTest, SafeBoolReadRemovesWrongTypes) {
  store->setString(QStringLiteral("text"), QStringLiteral("true"));
  store->setInt(QStringLiteral("int"), 1);
  store->setBool(QStringLiteral("ok"), false);
  // The first read removes the entry from the file as well, as the reopened store shows; the
  // second read then finds nothing and must give the same answer.
  for (const char* key : {"text", "int"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(SafePrefs::getBoolSafe(*store, QString::fromLatin1(key)).has_value());
    EXPECT_FALSE(reopen()->contains(QString::fromLatin1(key)));
    EXPECT_FALSE(SafePrefs::getBoolSafe(*store, QString::fromLatin1(key)).has_value());
  }
  // A stored false has to stay distinct from unset: an optional holding false equals false, an
  // empty one does not.
  EXPECT_EQ(SafePrefs::getBoolSafe(*store, QStringLiteral("ok")), false);
  EXPECT_TRUE(SafePrefs::getBoolOr(*store, QStringLiteral("missing"), true));
}

// The counterpart to the boolean read above: these helpers also answer none for a wrong type, but
// they leave the entry where it is.
TEST_F(PreferenceStoreTest, LenientReadsTreatOtherTypesAsUnsetButKeepThem) {
  store->setBool(QStringLiteral("k"), true);
  EXPECT_FALSE(SafePrefs::stringOrNone(*store, QStringLiteral("k")).has_value());
  EXPECT_FALSE(SafePrefs::intOrNone(*store, QStringLiteral("k")).has_value());
  EXPECT_FALSE(SafePrefs::doubleOrNone(*store, QStringLiteral("k")).has_value());
  EXPECT_TRUE(store->contains(QStringLiteral("k")));
}

}  // namespace
}  // namespace kx::test

#include "core/settings/preference_text_adapter.h"

namespace kx::test {
namespace {

TEST_F(PreferenceStoreTest, TextAdapterForThePresets) {
  PreferenceStoreTextAdapter prefs(store);
  EXPECT_FALSE(prefs.getString(QStringLiteral("tournament_config_presets")).has_value());
  prefs.setString(QStringLiteral("tournament_config_presets"), QStringLiteral("[]"));
  EXPECT_EQ(reopen()->getString(QStringLiteral("tournament_config_presets")), QStringLiteral("[]"));
  // Through the adapter a number under this key reads as none, where the store's own getString
  // would throw.
  store->setInt(QStringLiteral("tournament_config_presets"), 3);
  EXPECT_FALSE(prefs.getString(QStringLiteral("tournament_config_presets")).has_value());
}

}  // namespace
}  // namespace kx::test
