// A start that fails tells the member why, in his language, and what he can
// do; the database file it could not open keeps its bytes. A database
// damaged past its first page is found out too, when it opens and when a
// statement meets the damage while the program runs, and gets the same offer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <sqlite3.h>

#include "core/db/app_database.h"
#include "core/db/damage.h"
#include "core/diagnostics/error_log.h"
#include "core/diagnostics/startup_failure.h"
#include "core/settings/preference_store.h"
#include "core/sync/unsent_changes.h"
#include "features/shell/desktop_window.h"
#include "features/shell/startup.h"
#include "features/shell/startup_failure_dialog.h"
#include "l10n/app_localizations.h"
#include "shared/widgets/app_dialog.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"

namespace kx {
namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A run in the given documents folder, its settings beside.
shell::StartupOptions runIn(const QTemporaryDir& dir, bool showWindow = true) {
  shell::StartupOptions o;
  o.prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
  o.documentsFolder = dir.path();
  o.showWindow = showWindow;
  return o;
}

// Starts with the given documents folder and answers the failure it ended in.
std::optional<StartupFailure> failedStart(const QTemporaryDir& dir) {
  const shell::StartupOptions o = runIn(dir, false);
  try {
    auto rt = shell::AppRuntime::start(o);
  } catch (const StartupFailure& f) {
    return f;
  }
  return std::nullopt;
}

// Presses the button `text` of the start-up dialog (or the one named) once it
// is shown; keeps a picture of it.
void pressWhenShown(const QString& text, const QString& picture,
                    const QString& dialog = QStringLiteral("StartupFailureDialog")) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, text, picture, dialog] {
    AppDialog* d = AppDialog::current();
    if (!d || d->objectName() != dialog || !d->isVisible()) return;
    if (!picture.isEmpty()) kx::testing::saveScreenshot(d->window(), picture, false);
    for (QPushButton* b : d->buttons())
      if (b->text() == text) {
        poll->stop();
        poll->deleteLater();
        b->click();
        return;
      }
  });
  poll->start(20);
}

TEST(StartupFailureTest, ADamagedDatabaseIsExplainedAndOnlySetAside) {
  QTemporaryDir dir;
  const QString file = dir.filePath(db::AppDatabase::kLocalFileName);
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
    QFile wal(file + QStringLiteral("-wal"));
    ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
    wal.write("journal");
  }
  const QByteArray before = bytesOf(file);
  const auto failure = failedStart(dir);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), StartupFailureKind::databaseDamaged) << failure->message().toStdString();
  EXPECT_EQ(QDir::cleanPath(failure->databasePath()), QDir::cleanPath(file));
  EXPECT_FALSE(failure->serverCopy());
  EXPECT_TRUE(failure->canStartAfresh());
  EXPECT_EQ(bytesOf(file), before);
  // Trying it did not cost the write-ahead log either.
  EXPECT_EQ(bytesOf(file + QStringLiteral("-wal")), QByteArray("journal"));

  struct Words {
    Language lang;
    const char* reason;
    const char* what;
  } words[] = {
      {Language::de, "Die Datenbank ist beschädigt", "Ohne Server-Kopie beginnt die neue Datenbank leer."},
      {Language::en, "The database is damaged", "Without a server copy the new database starts empty."},
      {Language::fr, "La base de données est endommagée", "Sans copie sur le serveur, la nouvelle base démarre vide."},
  };
  for (const auto& w : words) {
    const QString m = shell::startupFailureMessage(*failure, AppLocalizations::forLanguage(w.lang));
    EXPECT_TRUE(m.startsWith(QString::fromUtf8(w.reason))) << m.toStdString();
    EXPECT_TRUE(m.contains(QString::fromUtf8(w.what))) << m.toStdString();
    EXPECT_TRUE(m.contains(QDir::toNativeSeparators(failure->databasePath()))) << m.toStdString();
    EXPECT_FALSE(m.contains(QLatin1String("file is not a database"))) << m.toStdString();
  }

  // "Set aside and start afresh": the file and its journal move aside unchanged.
  pressWhenShown(QStringLiteral("Beiseitelegen und neu beginnen"), QStringLiteral("StartupFailureDialog"));
  ASSERT_TRUE(shell::askAfterStartupFailure(*failure, AppLocalizations::forLanguage(Language::de)));
  EXPECT_FALSE(QFile::exists(file));
  const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("kugelix.sqlite.damaged-*")}, QDir::Files);
  QString kept;
  for (const QString& name : aside)
    if (!name.endsWith(QLatin1String("-wal")) && !name.endsWith(QLatin1String("-shm"))) kept = name;
  ASSERT_FALSE(kept.isEmpty()) << aside.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
  EXPECT_EQ(bytesOf(dir.filePath(kept)), before);
  EXPECT_EQ(bytesOf(dir.filePath(kept + QStringLiteral("-wal"))), QByteArray("journal"));
  // The next start finds a fresh database.
  db::AppDatabase fresh(db::AppDatabase::localOnly(dir.path()));
  EXPECT_NO_THROW(fresh.open());
}

// A write-ahead log beside the club's file, which this program never makes
// (here the log of another database), is not replayed into it: the start
// stops as for damage, both files keep their bytes, and both are set aside.
TEST(NothingLostDatabase, AForeignJournalIsReportedAsDamageAndSetAsideUnread) {
  QTemporaryDir dir;
  const QString file = dir.filePath(db::AppDatabase::kLocalFileName);
  {
    db::AppDatabase club(db::AppDatabase::localOnly(dir.path()));
    club.open();
    club.execute(QStringLiteral("UPDATE organizations SET name = 'Boule-Club'"));
  }
  // Another database's log, left open so that its frames stay in the log.
  sqlite3* other = nullptr;
  const QString otherPath = dir.filePath(QStringLiteral("other.sqlite"));
  ASSERT_EQ(sqlite3_open(otherPath.toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE t (x); "
                         "INSERT INTO t VALUES (1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  ASSERT_TRUE(QFile::copy(otherPath + QStringLiteral("-wal"), file + QStringLiteral("-wal")));
  // The other database owns its log: a file in WAL mode is never refused for it.
  EXPECT_NO_THROW(db::refuseForeignJournal(otherPath));
  sqlite3_close(other);
  const QByteArray before = bytesOf(file), journal = bytesOf(file + QStringLiteral("-wal"));
  ASSERT_FALSE(journal.isEmpty());

  const auto failure = failedStart(dir);
  ASSERT_TRUE(failure) << "the start replayed the foreign log";
  EXPECT_EQ(failure->kind(), StartupFailureKind::databaseDamaged) << failure->message().toStdString();
  EXPECT_TRUE(failure->canStartAfresh());
  EXPECT_TRUE(failure->foreignJournal().endsWith(QStringLiteral("kugelix.sqlite-wal")));
  const QString m = shell::startupFailureMessage(*failure, AppLocalizations::forLanguage(Language::de));
  EXPECT_TRUE(
      m.startsWith(QStringLiteral("Die Datenbank ist beschädigt: neben ihr liegt ein Journal (kugelix.sqlite-wal)")))
      << m.toStdString();
  EXPECT_EQ(bytesOf(file), before);
  EXPECT_EQ(bytesOf(file + QStringLiteral("-wal")), journal);

  pressWhenShown(QStringLiteral("Beiseitelegen und neu beginnen"),
                 QStringLiteral("StartupFailureDialog_ForeignJournal"));
  QString aside;
  ASSERT_TRUE(shell::askAfterStartupFailure(*failure, AppLocalizations::forLanguage(Language::de), &aside));
  EXPECT_EQ(bytesOf(aside), before);
  EXPECT_EQ(bytesOf(aside + QStringLiteral("-wal")), journal);
  EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
  db::AppDatabase fresh(db::AppDatabase::localOnly(dir.path()));
  EXPECT_NO_THROW(fresh.open());
}

// Before the member sets a damaged file aside he learns how many of this
// device's changes have not reached the server; afterwards, what of them the
// fresh file took over.
TEST(StartupFailureTest, TheChangesNotSentAreCountedAndWhatWasCarriedIsTold) {
  const auto& de = AppLocalizations::forLanguage(Language::de);
  StartupFailure damaged(StartupFailureKind::databaseDamaged, QStringLiteral("malformed"),
                         QStringLiteral("/daten/kugelix_supabase.sqlite"), true);
  EXPECT_FALSE(shell::startupFailureMessage(damaged, de).contains(QStringLiteral("Server noch nicht")));
  struct Case {
    std::optional<int64_t> unsent;
    const char* text;
  } cases[] = {
      {0, "Alle Änderungen dieses Geräts haben den Server erreicht."},
      {1, "1 Änderung dieses Geräts hat den Server noch nicht erreicht. Was davon lesbar ist, übernimmt Kugelix"},
      {7, "7 Änderungen dieses Geräts haben den Server noch nicht erreicht."},
      {std::nullopt, "lässt sich aus der Datei nicht lesen."},
  };
  for (const auto& c : cases) {
    damaged.setUnsentChanges(c.unsent);
    const QString m = shell::startupFailureMessage(damaged, de);
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.text))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("wieder vom Server geladen"))) << m.toStdString();
  }
  const QString aside = QStringLiteral("/daten/kugelix_supabase.sqlite.damaged-20261219-150000");
  EXPECT_TRUE(shell::carriedChangesMessage(sync::CarriedChanges{true, 0, 0}, aside, de).isEmpty());
  const QString some = shell::carriedChangesMessage(sync::CarriedChanges{true, 5, 4}, aside, de);
  EXPECT_TRUE(
      some.startsWith(QStringLiteral("Aus der beiseitegelegten Datenbank hat Kugelix 4 von 5 noch nicht gesendeten "
                                     "Änderungen übernommen")))
      << some.toStdString();
  EXPECT_TRUE(some.contains(QStringLiteral("1 ließen sich nicht lesen"))) << some.toStdString();
  EXPECT_TRUE(some.contains(QDir::toNativeSeparators(aside)));
  EXPECT_TRUE(shell::carriedChangesMessage(sync::CarriedChanges{false, 0, 0}, aside, de)
                  .startsWith(QStringLiteral("Die noch nicht gesendeten Änderungen ließen sich")));
}

TEST(StartupFailureTest, ANewerDatabaseIsLeftAsItIsAndOnlyQuitIsOffered) {
  QTemporaryDir dir;
  const QString file = dir.filePath(db::AppDatabase::kLocalFileName);
  {
    db::AppDatabase newer(db::AppDatabase::localOnly(dir.path()));
    newer.open();
    newer.execute(QStringLiteral("PRAGMA user_version = 99999"));
    newer.close();
  }
  const QByteArray before = bytesOf(file);
  const auto failure = failedStart(dir);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), StartupFailureKind::databaseTooNew);
  EXPECT_FALSE(failure->canStartAfresh());
  const QString m = shell::startupFailureMessage(*failure, AppLocalizations::forLanguage(Language::en));
  EXPECT_TRUE(m.startsWith(QStringLiteral("The database was written by a newer version of Kugelix.")))
      << m.toStdString();
  EXPECT_FALSE(m.contains(QLatin1String("database_too_new")));
  pressWhenShown(QStringLiteral("Quit"), {});
  EXPECT_FALSE(shell::askAfterStartupFailure(*failure, AppLocalizations::forLanguage(Language::en)));
  EXPECT_EQ(bytesOf(file), before);
}

// A failure that is no database's (here: while the screens are set up) is
// told in the member's stored language in the application's own dialog.
TEST(StartupFailureTest, AnyEarlyFailureIsToldInTheMembersLanguage) {
  QTemporaryDir dir;
  auto prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
  prefs->setString(QStringLiteral("settings.locale"), QStringLiteral("fr"));
  PreferenceStore::setShared(prefs);
  ErrorLog::instance().resetForTests();
  QString title, message;
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
    AppDialog* d = AppDialog::current();
    if (!d || d->objectName() != QLatin1String("StartupFailureDialog") || !d->isVisible()) return;
    title = d->titleLabel()->text();
    for (auto* label : d->findChildren<QLabel*>())
      if (label->text().contains(QString::fromUtf8("Détail technique"))) message = label->text();
    kx::testing::saveScreenshot(d->window(), QStringLiteral("StartupFailureDialog_other"), false);
    for (QPushButton* b : d->buttons())
      if (b->text() == QLatin1String("Quitter")) {
        poll->stop();
        poll->deleteLater();
        b->click();
      }
  });
  poll->start(20);
  EXPECT_FALSE(shell::explainStartupFailure(std::make_exception_ptr(std::runtime_error("registry: boom"))));
  PreferenceStore::setShared(nullptr);
  EXPECT_EQ(title, QStringLiteral("Kugelix ne peut pas démarrer"));
  EXPECT_TRUE(message.contains(QLatin1String("registry: boom"))) << message.toStdString();
  bool logged = false;
  for (const auto& e : ErrorLog::instance().entries())
    logged |= e.source == QLatin1String("startup") && e.message.contains(QLatin1String("boom"));
  EXPECT_TRUE(logged);
}

// A home whose settings folder cannot be written (a file stands where the folder
// should be, which stops root as well): the program starts, keeps the settings of
// this run apart and tells the member once, in his language, what that costs.
TEST(StartupFailureTest, AnUnwritableSettingsFolderIsToldAndTheRunGoesOn) {
  QTemporaryDir dir;
  {
    QFile blocker(dir.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  auto prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("config/Kugelix/preferences.json")));
  ASSERT_THROW(prefs->setString(QStringLiteral("probe"), QStringLiteral("x")), PreferenceWriteError);
  shell::StartupOptions o;
  o.prefs = prefs;
  o.documentsFolder = dir.filePath(QStringLiteral("docs"));
  std::unique_ptr<shell::AppRuntime> rt;
  ASSERT_NO_THROW(rt = shell::AppRuntime::start(o));
  EXPECT_TRUE(rt->settingsKeptForThisRunOnly());
  // The member's choice of this run holds (and speaks the notice).
  EXPECT_NO_THROW(rt->preferences().setString(QStringLiteral("settings.locale"), QStringLiteral("fr")));
  EXPECT_EQ(rt->preferences().getString(QStringLiteral("settings.locale")), QStringLiteral("fr"));
  AppDialog* notice = nullptr;
  kx::test::waitUntil(
      [&] {
        AppDialog* d = AppDialog::current();
        if (d && d->objectName() == QLatin1String("SettingsNotSavedDialog") && d->isVisible()) notice = d;
        return notice != nullptr;
      },
      10000);
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->titleLabel()->text(), QStringLiteral("Les réglages ne sont pas enregistrés"));
  kx::testing::saveScreenshot(notice->window(), QStringLiteral("SettingsNotSavedDialog"), false);
  ASSERT_EQ(notice->buttons().size(), 1u);
  notice->buttons().front()->click();
  rt->shutdown();

  const QString folder = QDir::toNativeSeparators(dir.filePath(QStringLiteral("config/Kugelix")));
  struct Words {
    Language lang;
    const char* start;
  } words[] = {
      {Language::de, "Kugelix kann nicht in den Ordner seiner Einstellungen schreiben. Du kannst weiterarbeiten"},
      {Language::en, "Kugelix cannot write to its settings folder. You can keep working"},
      {Language::fr, "Kugelix ne peut pas écrire dans le dossier de ses réglages. Tu peux continuer"}};
  for (const auto& w : words) {
    const QString m = shell::settingsNotSavedMessage(AppLocalizations::forLanguage(w.lang), prefs->filePath());
    EXPECT_TRUE(m.startsWith(QString::fromUtf8(w.start))) << m.toStdString();
    EXPECT_TRUE(m.endsWith(folder)) << m.toStdString();
  }
}

TEST(StartupFailureTest, KindsOfFailure) {
  struct Case {
    std::exception_ptr failure;
    StartupFailureKind kind;
  } cases[] = {
      {std::make_exception_ptr(StateError(QStringLiteral("database_too_new"))), StartupFailureKind::databaseTooNew},
      {std::make_exception_ptr(SqlError(QStringLiteral("file is not a database"), 26)),
       StartupFailureKind::databaseDamaged},
      {std::make_exception_ptr(SqlError(QStringLiteral("database disk image is malformed"), 11)),
       StartupFailureKind::databaseDamaged},
      {std::make_exception_ptr(SqlError(QStringLiteral("Cannot create folder /x"), 14)),
       StartupFailureKind::folderNotWritable},
      {std::make_exception_ptr(PreferenceWriteError(QStringLiteral("Cannot create the folder of /x/preferences.json"))),
       StartupFailureKind::folderNotWritable},
      {std::make_exception_ptr(std::runtime_error("boom")), StartupFailureKind::other},
  };
  for (const auto& c : cases) EXPECT_EQ(describeStartupFailure(c.failure).kind(), c.kind);
  // Without a database file nothing is offered but quitting; the words say what to check.
  const auto folder = describeStartupFailure(cases[4].failure);
  EXPECT_FALSE(folder.canStartAfresh());
  EXPECT_EQ(shell::startupFailureMessage(folder, AppLocalizations::forLanguage(Language::fr)),
            QString::fromUtf8("Kugelix ne peut pas écrire dans son dossier. Vérifie que le dossier existe, qu'il est "
                              "accessible en écriture et que le disque n'est pas plein, puis relance Kugelix."));
  // The member's stored language speaks; German when none is stored.
  QTemporaryDir dir;
  auto prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
  EXPECT_EQ(shell::startupLanguage(prefs.get()).language(), Language::de);
  prefs->setString(QStringLiteral("settings.locale"), QStringLiteral("fr"));
  EXPECT_EQ(shell::startupLanguage(prefs.get()).language(), Language::fr);
  EXPECT_EQ(shell::startupLanguage(nullptr).language(), Language::de);
}

// ---- damage past the first page ----

// A club file with players; answers the pages of the players table.
std::vector<int> clubFile(const QString& folder) {
  db::AppDatabase d(db::AppDatabase::localOnly(folder));
  d.open();
  for (int i = 0; i < 40; ++i)
    d.execute(
        QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, updated_at) "
                       "VALUES (?, ?, ?, 'Muster', '2026-03-01T10:00:00.000Z', '2026-03-01T10:00:00.000Z')"),
        {QStringLiteral("p%1").arg(i), db::AppDatabase::kDefaultOrganizationId, QStringLiteral("Spieler %1").arg(i)});
  const auto r =
      d.select(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = 'players' ORDER BY rootpage"));
  std::vector<int> pages;
  for (size_t i = 0; i < r.size(); ++i) pages.push_back(int(db::toInt(r[i].value(0))));
  d.close();
  return pages;
}

// Overwrites whole pages, as a failing disk does; with `announce` the file's
// change counter moves on too, so that an open connection reads them anew.
void overwritePages(const QString& path, const std::vector<int>& pages, bool announce) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  const QByteArray head = f.read(100);
  const int pageSize = qFromBigEndian<quint16>(head.constData() + 16);
  for (int page : pages) {
    ASSERT_GT(page, 1);
    f.seek(qint64(page - 1) * pageSize);
    f.write(QByteArray(pageSize, char(0x5A)));
  }
  if (announce) {
    quint32 counter = qFromBigEndian<quint32>(head.constData() + 24) + 1;
    char bytes[4];
    qToBigEndian(counter, bytes);
    f.seek(24);
    f.write(bytes, 4);
  }
}

TEST(NothingLostDatabase, DamagePastTheFirstPageIsFoundWhenTheFileOpens) {
  QTemporaryDir dir;
  const QString file = dir.filePath(db::AppDatabase::kLocalFileName);
  const std::vector<int> players = clubFile(dir.path());
  ASSERT_TRUE(std::find(players.begin(), players.end(), 5) != players.end())
      << "page 5 holds the players: " << ::testing::PrintToString(players);
  overwritePages(file, {4, 5}, false);
  const QByteArray damaged = bytesOf(file);

  db::AppDatabase direct(db::AppDatabase::localOnly(dir.path()));
  try {
    direct.open();
    FAIL() << "opened a damaged file";
  } catch (const SqlError& e) {
    EXPECT_EQ(e.code(), 11) << e.message().toStdString();  // SQLITE_CORRUPT
  }
  const auto failure = failedStart(dir);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), StartupFailureKind::databaseDamaged) << failure->message().toStdString();
  EXPECT_TRUE(failure->canStartAfresh());
  EXPECT_EQ(bytesOf(file), damaged);
}

// The error log is the running program's: a run that stops takes its entries
// and its settings file with it, so that nothing recorded later (by a fresh
// start in the same process, or after its folder is gone) lands there.
TEST(StartupFailureTest, EachRunKeepsItsOwnErrorLogAndLetsGoOfItWhenItStops) {
  auto prefsOf = [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("prefs.json")); };
  auto messages = [] {
    QStringList out;
    for (const ErrorEntry& e : ErrorLog::instance().entries()) out << e.message;
    return out;
  };
  QTemporaryDir first, second, gone;
  auto one = shell::AppRuntime::start(runIn(first, false));
  ErrorLog::instance().record(QStringLiteral("first run"), QStringLiteral("test"));
  one->shutdown();
  one.reset();
  const QByteArray firstFile = bytesOf(prefsOf(first));
  EXPECT_TRUE(firstFile.contains("first run"));
  EXPECT_EQ(messages(), QStringList()) << "a stopped run's entries stay behind";
  ErrorLog::instance().record(QStringLiteral("between runs"), QStringLiteral("test"));
  EXPECT_EQ(bytesOf(prefsOf(first)), firstFile) << "written into a stopped run's settings";

  auto two = shell::AppRuntime::start(runIn(second, false));
  EXPECT_EQ(messages(), QStringList()) << "a run with settings of its own starts with another run's entries";
  ErrorLog::instance().record(QStringLiteral("second run"), QStringLiteral("test"));
  EXPECT_TRUE(bytesOf(prefsOf(second)).contains("second run"));
  EXPECT_EQ(bytesOf(prefsOf(first)), firstFile) << "written into a stopped run's settings";
  two->shutdown();
  two.reset();

  // A run whose folder is removed after it stopped: nothing makes it again.
  auto three = shell::AppRuntime::start(runIn(gone, false));
  three->shutdown();
  three.reset();
  const QString gonePath = gone.path();
  ASSERT_TRUE(gone.remove());
  ErrorLog::instance().record(QStringLiteral("after the folder went"), QStringLiteral("test"));
  EXPECT_FALSE(QFileInfo::exists(gonePath)) << "a stopped run's folder made again";

  // A fresh start on the first settings (as after "start afresh") finds its entries.
  auto again = shell::AppRuntime::start(runIn(first, false));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("first run")});
  again->shutdown();
}

TEST(NothingLostDatabase, DamageMetWhileRunningIsOfferedAndTheFileKeptAsFound) {
  QTemporaryDir dir;
  const QString file = dir.filePath(db::AppDatabase::kLocalFileName);
  clubFile(dir.path());
  auto rt = shell::AppRuntime::start(runIn(dir));
  rt->window().resize(800, 540);
  db::AppDatabase& database = rt->providers().databaseProvider();
  EXPECT_EQ(db::toInt(database.select(QStringLiteral("SELECT COUNT(*) FROM players")).scalar()), 40);

  overwritePages(file, {4, 5}, true);
  const QByteArray damaged = bytesOf(file);
  // Whatever statement meets it first (here the players read anew) tells it.
  EXPECT_THROW(database.select(QStringLiteral("SELECT first_name FROM players ORDER BY first_name")), SqlError);
  EXPECT_TRUE(db::DamagedFiles::instance().isDamaged(file));
  // Nothing more is written into it.
  EXPECT_THROW(database.execute(QStringLiteral("UPDATE organizations SET name = 'x'")), SqlError);
  EXPECT_EQ(bytesOf(file), damaged);

  pressWhenShown(QStringLiteral("Beiseitelegen und neu beginnen"), QStringLiteral("DatabaseDamagedDialog"),
                 QStringLiteral("DatabaseDamagedDialog"));
  ASSERT_TRUE(kx::test::waitUntil([&] { return rt->startAfreshRequested(); }, 10000));
  rt->shutdown();
  const QString aside = rt->databaseSetAside();
  ASSERT_FALSE(aside.isEmpty());
  EXPECT_EQ(bytesOf(aside), damaged);
  EXPECT_FALSE(QFile::exists(file));
  rt.reset();

  // The next start begins with a fresh database beside the one set aside.
  auto again = shell::AppRuntime::start(runIn(dir));
  EXPECT_EQ(
      db::toInt(again->providers().databaseProvider().select(QStringLiteral("SELECT COUNT(*) FROM players")).scalar()),
      0);
  EXPECT_FALSE(db::DamagedFiles::instance().isDamaged(file));
  again->shutdown();
  EXPECT_EQ(bytesOf(aside), damaged);
}

}  // namespace
}  // namespace kx
