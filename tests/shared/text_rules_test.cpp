/*
 * Pins down the exact text that CSV export, failure messages, form checks and the localized text
 * table produce. Most tests run pairs of input and expected output through one free function. The
 * save tests replace the file dialog with a lambda through setSaveDialogForTesting, and the
 * failure tests swap the reporter and the installed language. These hooks outlast a single call,
 * so each test puts them back before its locals go, otherwise a later test would run with a stale
 * lambda or the wrong language.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QWidget>
#include <stdexcept>

#include "core/account/future_util.h"
#include "core/diagnostics/error_log.h"
#include "core/util/errors.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "shared/widgets/error_boundary.h"
#include "shared/widgets/kit_page.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "support/event_loop.h"
#include "shared/text/csv_export.h"
#include "shared/text/form_rules.h"
#include "shared/text/friendly_error.h"

namespace kx {
namespace {

// A leading =, +, -, @, tab or CR would make a spreadsheet read the cell as a formula, so csvCell
// puts an apostrophe in front. Quoting is a separate step for cells holding a semicolon, a quote,
// LF or CR, and it comes second, so the apostrophe ends up inside the quotes.
TEST(CsvTest, QuotingSeparatorsAndFormulaGuard) {
  struct Case {
    QString cell;
    QString written;
  };
  // The separator is the semicolon, so a comma needs no quotes. Quotes inside a cell are doubled
  // before the cell is wrapped: the two around hi become four, plus one at each end. A tab alone
  // does not cause quoting.
  const std::vector<Case> cases{
      {"plain", "plain"},
      {"a;b", "\"a;b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"cr\rinside", "\"cr\rinside\""},
      {"comma,stays", "comma,stays"},
      {"", ""},
      {"=SUM(A1)", "'=SUM(A1)"},
      {"+49 170", "'+49 170"},
      {"-5", "'-5"},
      {"@home", "'@home"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},                             // guarded, then quoted for its CR
      {"=a;b", "\"'=a;b\""},                           // guarded, then quoted for its ";"
      {"Müller-Lüdenscheidt", "Müller-Lüdenscheidt"},  // a dash inside is harmless
  };
  for (const Case& c : cases) EXPECT_EQ(csvCell(c.cell), c.written) << c.cell.toStdString();
}

TEST(CsvTest, RowsJoinWithCrLfAndNoTrailingBreak) {
  // QString treats null and empty as equal, so this asks only that no rows give no text.
  EXPECT_EQ(toCsv({}), QString());
  EXPECT_EQ(toCsv({{"a", "b;c", "x \"q\" y"}}), QStringLiteral("a;\"b;c\";\"x \"\"q\"\" y\""));
  EXPECT_EQ(toCsv({{"a", "b"}, {"c"}}), QStringLiteral("a;b\r\nc"));
  // An empty row still takes its place as an empty line, and an empty cell keeps its separator, so
  // b, nothing and c give "b;;c". Short rows are not padded to the width of the longest.
  EXPECT_EQ(toCsv({{"a"}, {}, {"b", "", "c"}}), QStringLiteral("a\r\n\r\nb;;c"));
  // The LF of a cell stays a bare LF inside its quotes; only the break between rows is CR LF.
  EXPECT_EQ(toCsv({{"x\ny"}, {"z"}}), QStringLiteral("\"x\ny\"\r\nz"));
}

TEST(CsvTest, SaveTextFileWritesBomAndAppendsTheExtension) {
  QTemporaryDir dir;
  // The fake dialog holds this by reference, so each assignment below decides what the next save
  // gets as the user's choice. Empty stands for a cancelled dialog.
  QString chosen;
  setSaveDialogForTesting([&](QWidget*, const QString&, const QString&, const QString& filter) {
    EXPECT_TRUE(filter == QStringLiteral("*.csv") || filter == QStringLiteral("*.ics"));
    return chosen;
  });
  struct Case {
    QString name;
    QString stored;
  };
  // The extension is compared without regard to case and is added, not exchanged: LISTE.CSV stays
  // as it is, while a.txt becomes a.txt.csv.
  for (const Case& c : std::vector<Case>{{"liste", "liste.csv"}, {"LISTE.CSV", "LISTE.CSV"}, {"a.txt", "a.txt.csv"}}) {
    chosen = dir.filePath(c.name);
    const auto path = saveTextFile(nullptr, "t", "s.csv", "ä;b");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, dir.filePath(c.stored));
    QFile f(*path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file starts with the three bytes of the UTF-8 byte order mark, by which spreadsheet
    // programs recognise the encoding. With ä taking two bytes, the whole file is 3 + 4 = 7 bytes,
    // and the semicolon is written unquoted because saveTextFile takes finished text.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF") + QString("ä;b").toUtf8());
  }
  chosen = dir.filePath("k.ics");
  // The false leaves out the byte order mark and the last argument replaces the default csv
  // extension, so the bytes on disk are the given text and nothing else.
  const auto noBom = saveTextFile(nullptr, "t", "k.ics", "BEGIN", false, "ics");
  ASSERT_TRUE(noBom);
  QFile f(*noBom);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("BEGIN"));

  chosen.clear();  // cancelled
  EXPECT_FALSE(saveTextFile(nullptr, "t", "s.csv", "x"));
  // The lambda refers to locals of this test and must be gone before they are.
  setSaveDialogForTesting({});
}

// A save dialog handed a folder that does not exist opens in the working
// folder; the documents folder is made first.
TEST(CsvTest, SavingStartsInTheDocumentsFolderEvenBeforeItExists) {
  QTemporaryDir home;
  // Qt finds the documents folder through HOME and through the user-dirs.dirs file under
  // XDG_CONFIG_HOME. Both are redirected, because a setting in the real configuration could name
  // another folder than the one expected here.
  const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
  QString start;
  setSaveDialogForTesting([&](QWidget*, const QString&, const QString& s, const QString&) {
    start = s;
    // An empty answer cancels the save, so the folder checked at the end can only come from the
    // preparation before the dialog, not from writing a file.
    return QString();
  });
  EXPECT_FALSE(saveTextFile(nullptr, "t", "Liste.csv", "x"));
  setSaveDialogForTesting({});
  qputenv("HOME", oldHome);
  // qgetenv returns an empty array for a variable that is not set, so empty is put back as unset
  // instead of as an empty value.
  if (oldConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", oldConfig);
  EXPECT_EQ(start, home.filePath(QStringLiteral("Documents/Liste.csv")));
  EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("Documents"))).isDir());
}

// A text can fit several groups and the first match wins: "Connection refused (permission denied)"
// counts as a connection problem, not a missing permission. Reordering the groups in friendlyError
// therefore changes results even if no pattern changes.
TEST(FriendlyErrorTest, GroupsInOrderAndRawTextToTheReporter) {
  const auto& de = AppLocalizations::forLanguage(Language::de);
  const auto& en = AppLocalizations::forLanguage(Language::en);
  struct Case {
    QString failure;
    QString en;
  };
  const QString noConn = "No connection. Check your internet connection and try again.";
  const QString notSigned = "You're not signed in. Please sign in again.";
  const QString noPerm = "You don't have permission to do that.";
  // Upper and lower case do not matter, as "request TIMED OUT" shows. One familiar word is not
  // enough: "session ended" lacks the expiry, "username registered" lacks the duplicate, and a
  // duplicate key on teams names neither email nor username, so all three get the general
  // sentence.
  const std::vector<Case> cases{
      {"SocketException: Connection refused (permission denied)", noConn},
      {"request TIMED OUT", noConn},
      {"Invalid JWT", notSigned},
      {"Session has expired", notSigned},
      {"session ended", "An error occurred. The details are in the error log."},
      {"new row violates row-level security policy", noPerm},
      {"code 42501", noPerm},
      {"state error: not_admin", noPerm},
      {"duplicate key value: email", "Email is already taken."},
      {"E-Mail vergeben (email)", "Email is already taken."},
      {"duplicate key: username", "Username is already taken."},
      {"username registered", "An error occurred. The details are in the error log."},
      {"Duplicate Key On Teams", "An error occurred. The details are in the error log."},
      {"not_authorized", noPerm},
      // Codes of the store and the server read as sentences; the specific before the general.
      {"organization_not_empty",
       "The organisation still has users or data. Remove them first, then it can be deleted."},
      {"P0001: user_not_found", "This user no longer exists."},
      {"not_found", "The entry was not found; someone may have deleted it."},
      {"no_organization", "No club is set. Choose a club first."},
      {"ReadOnlyModeException: the app is in read-only mode",
       "The app is in read-only mode; changes are not possible right now."},
      {"file is not a database (PRAGMA user_version)", "The database is damaged; the change was not saved."},
      // SQLite's words for a full disk, a file made read-only or gone.
      {"database or disk is full (INSERT INTO players ...)",
       "The disk is full; the change was not saved. Free some space and try again."},
      {"attempt to write a readonly database",
       "The database file is read-only; the change was not saved. Check the file's permissions."},
      {"unable to open database file", "The database file is gone or cannot be read; the change was not saved."},
      {"disk I/O error", "The database file is gone or cannot be read; the change was not saved."},
      {"list_file_not_spreadsheet",
       "The file is not a spreadsheet (xlsx, xlsm, CSV or text) but, for instance, a picture or document."},
      {"Cannot create the folder of /home/x/.local/share/Kugelix/preferences.json",
       "Kugelix cannot write to its folder; the change was not saved. Check that the folder can be written to and "
       "the disk is not full."},
  };
  for (const Case& c : cases) EXPECT_EQ(friendlyError(en, c.failure), c.en) << c.failure.toStdString();
  EXPECT_EQ(friendlyError(de, QStringLiteral("jwt")), "Du bist nicht angemeldet. Bitte melde dich erneut an.");
  // An exception object has to lead to the same sentence as its code passed as plain text.
  EXPECT_EQ(friendlyError(de, StateError("organization_not_empty")),
            "Die Organisation hat noch Benutzer oder Daten. Entferne sie zuerst, dann kann sie gelöscht werden.");
  EXPECT_EQ(friendlyError(de, StateError("already_participant")), "Dieser Spieler nimmt schon am Turnier teil.");
  // A code without a sentence of its own falls back to the general one, so the code itself is not
  // shown.
  EXPECT_EQ(friendlyError(de, StateError("some_new_code")),
            "Es ist ein Fehler aufgetreten. Die Einzelheiten stehen im Fehlerprotokoll.");

  QStringList reported;
  setFriendlyErrorReporter([&](const QString& raw) { reported << raw; });
  // The returned sentence is of no interest here; the call is made for the raw text it hands to
  // the reporter.
  friendlyError(en, QStringLiteral("SQLITE_BUSY: database is locked"));
  // Takes the place of the lambda above, which writes to a local list and must not be called after
  // the test.
  reportFriendlyErrorsToErrorLog();
  EXPECT_EQ(reported, QStringList{"SQLITE_BUSY: database is locked"});
}

// Failures from below the screens (the store, the file, the server, the
// program itself) never reach a member as they are: through each way the
// screens show a failure (the words, the kit's snack bar, the last stop
// before the event loop) every language gets its own sentence, and the
// technical text goes to the error log only.
TEST(FriendlyErrorTest, NoTechnicalTextReachesAScreenInAnyLanguage) {
  // Kept as exception_ptr so that each failure keeps its real type and can be thrown again for
  // every language. The texts fit none of the known groups, which is why the general sentence is
  // expected for all of them.
  const std::vector<std::exception_ptr> failures = {
      std::make_exception_ptr(std::runtime_error("Cannot read timestamp from '0'")),
      std::make_exception_ptr(KxError(QStringLiteral("NOT NULL constraint failed: games.id"))),
      std::make_exception_ptr(StateError("code_generation_exhausted")),
      std::make_exception_ptr(std::logic_error("basic_string: construction from null is not valid")),
  };
  QWidget window;
  window.resize(600, 400);
  window.show();
  for (const Language lang : {Language::de, Language::en, Language::fr}) {
    // showFailure and reportEscapedFailure are given no language, so they depend on the installed
    // one.
    AppLocalizations::install(AppLocalizations::forLanguage(lang));
    const auto& l = AppLocalizations::of();
    for (const auto& failure : failures) {
      const QString raw = account::failureText(failure);
      SCOPED_TRACE(raw.toStdString());
      // Emptied each round, so that a match found below belongs to this failure in this language
      // and not to an earlier round.
      ErrorLog::instance().clear();
      QStringList shown{friendlyError(l, failure)};
      try {
        // showFailure wants a std::exception, and rethrowing is the way to get one from the
        // pointer. A failure type not derived from it would escape this catch and fail the test.
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        kit::showFailure(&window, e);
        shown << KugelixSnackBar::current(&window)->message();
      }
      // The first bar has to go, or the wait below would be satisfied at once by the old message.
      KugelixSnackBar::current(&window)->dismiss();
      reportEscapedFailure(failure, QStringLiteral("test"));
      ASSERT_TRUE(test::waitUntil([&] { return KugelixSnackBar::current(&window) != nullptr; }));
      shown << KugelixSnackBar::current(&window)->message();
      for (const QString& text : shown) {
        EXPECT_FALSE(text.contains(raw)) << text.toStdString();
        EXPECT_EQ(text, l(texts::shared::errGeneric)) << text.toStdString();
      }
      const auto log = ErrorLog::instance().entries();
      EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const ErrorEntry& e) { return e.message.contains(raw); }))
          << "the technical text is kept in the log";
    }
  }
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
}

TEST(FormRulesTest, EmailRuleAndField) {
  // Surrounding blanks are ignored. What remains needs exactly one @ with something before it, no
  // inner blank, and a domain whose dot is neither its first nor its last character.
  for (const char* ok : {"a@b.de", "  max.muster@verein.example.org  "}) EXPECT_TRUE(isValidEmail(ok)) << ok;
  for (const char* bad : {"a@bde", "a@@b.de", "a b@c.de", "@b.de", "a@.de", "a@b.", ""})
    EXPECT_FALSE(isValidEmail(bad)) << bad;
  const auto& de = AppLocalizations::forLanguage(Language::de);
  EXPECT_EQ(validateEmailField(std::nullopt, de), "Pflichtfeld");
  // The last argument makes the field optional: blank input then gives no error, while by default
  // it is reported as a required field.
  EXPECT_EQ(validateEmailField(QString("  "), de, false), std::nullopt);
  EXPECT_EQ(validateEmailField(QString("x@y"), de), "Ungültige E-Mail-Adresse");
  EXPECT_EQ(validateEmailField(QString(" x@y.z "), de), std::nullopt);
}

TEST(FormRulesTest, CapitalizeAndGroupFilterAndModules) {
  EXPECT_EQ(capitalizeFirstLetter("anna maria"), "Anna maria");
  // Leading blanks are skipped but kept, and accented letters count as letters. Only the first
  // character after the blanks is looked at, so "1abc" stays unchanged.
  EXPECT_EQ(capitalizeFirstLetter("  émile"), "  Émile");
  EXPECT_EQ(capitalizeFirstLetter("1abc"), "1abc");
  EXPECT_EQ(capitalizeFirstLetter("Bob"), "Bob");
  EXPECT_EQ(capitalizeFirstLetter("   "), "   ");

  // p9 is missing from the map on purpose: a player without groups passes when no filter is set
  // and fails any set filter.
  const QHash<QString, std::vector<QString>> groups{{"p1", {"g1", "g2"}}};
  EXPECT_TRUE(playerMatchesGroupFilter("p9", std::nullopt, groups));
  EXPECT_TRUE(playerMatchesGroupFilter("p1", QString("g2"), groups));
  EXPECT_FALSE(playerMatchesGroupFilter("p9", QString("g1"), groups));

  const auto& en = AppLocalizations::forLanguage(Language::en);
  // Adding or removing a module means changing this number too.
  EXPECT_EQ(moduleKeys().size(), 7u);
  EXPECT_EQ(moduleAreaLabel(en, "scoreboard"), "Scoreboard");
  EXPECT_EQ(moduleAreaLabel(en, "x_custom"), "x_custom");
}

}  // namespace
}  // namespace kx

#include "l10n/shared_texts.h"

namespace kx {
namespace {

TEST(SharedTextsTest, EveryTextHasThreeLanguages) {
  for (const Text* t : texts::shared::table) {
    // Text of blanks alone counts as missing, and the key names the entry at fault.
    for (Language l : {Language::de, Language::en, Language::fr}) EXPECT_FALSE(t->in(l).trimmed().isEmpty()) << t->key;
  }
  EXPECT_STREQ(texts::shared::unsavedTitle.de, "Ungespeicherte Änderungen");
}

}  // namespace
}  // namespace kx
