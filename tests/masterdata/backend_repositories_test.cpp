/*
 * Drives the user, organization, invitation and player repositories and the photo storage against
 * a temporary database and a fake backend that records the calls it gets. A test first sets how
 * the backend will behave (an error, no session, no cloud, answers held back), then makes a call,
 * then checks the result, the database rows and the recorded calls. Refusals are compared by their
 * message. Inside a test the order counts: later checks build on rows, recorded calls and backend
 * settings left by earlier steps.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "core/db/tables/messages.h"
#include "core/photos/player_photo_storage.h"
#include "core/repositories/invitations_repository.h"
#include "core/repositories/organizations_repository.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/users_repository.h"
#include "core/util/pending_work.h"
#include "masterdata/fake_backend.h"
#include "masterdata/masterdata_fixture.h"
#include "l10n/stored_text.h"

using namespace kx;
using test::awaitDone;
using test::awaitResult;

namespace {
// Only a KxError is turned into text; another exception type passes through and fails the test.
// The marker at the end keeps "nothing was thrown" apart from any real message. A failure inside a
// future shows only when the future is awaited, so callers wrap such calls in awaitResult or
// awaitDone, while writes such as updateRole throw directly.
template <class F>
QString failureOf(F&& f) {
  try {
    f();
  } catch (const KxError& e) {
    return e.message();
  }
  return QStringLiteral("<no failure>");
}
}  // namespace

TEST(UsersRepository, CreateLookupAndNotices) {
  test::TempDb db;
  test::addOrganization(*db, "org", "Club");
  test::FakeBackend backend;
  // Stays empty through this test, so the successful creations below, with roles 0 and 2, run with
  // nobody signed in. The lambda captures it by reference, so the repository sees its current
  // value whenever it asks.
  std::optional<db::User> signedIn;
  UsersRepository users(*db, &backend, [&] { return signedIn; });
  PlayersRepository players(*db);
  // result() blocks without running an event loop, so this relies on create() finishing by itself
  // when there is no photo to upload.
  const QString anna = players.create({"Anna", "A", "org"}).result();

  const QString first = awaitResult(users.createWithInvite(" MAX@x.de ", "org", anna, " Max "));
  const auto row = *users.findById(first);
  EXPECT_EQ(row.email, "MAX@x.de");
  EXPECT_EQ(row.username, "Max");
  // Taken from the backend's answer to the sign-up and kept beside the local id, which is what
  // createWithInvite returns.
  EXPECT_EQ(row.supabaseUserId, QStringLiteral("auth-1"));
  EXPECT_EQ(users.findByLogin(" max@X.DE ")->id, first);
  EXPECT_EQ(users.findByLogin("MAX")->id, first);
  // The generated password: 20 of the 56 characters, sent once, never kept.
  EXPECT_EQ(backend.signUpPassword.size(), 20);
  for (QChar c : backend.signUpPassword) EXPECT_TRUE(UsersRepository::kPasswordAlphabet.contains(c));
  // 56 fits the 62 ASCII letters and digits less the six lookalikes checked on the next line.
  EXPECT_EQ(UsersRepository::kPasswordAlphabet.size(), 56);
  for (QChar c : QStringLiteral("IOlo01")) EXPECT_FALSE(UsersRepository::kPasswordAlphabet.contains(c));
  EXPECT_EQ(backend.signUps[0].params["role"], 0);
  EXPECT_EQ(backend.signUps[0].params["display_name"], "Max");
  ASSERT_EQ(backend.functionCalls.size(), 1u);
  EXPECT_EQ(backend.functionCalls[0].name, "send-password-reset");
  // Matched by prefix, because the stored title starts with the German words while the same string
  // also yields the other languages through shownText. A comparison with the whole German title
  // would not be enough.
  auto notices =
      db->selectRows<db::Message>("player_id = ? AND kind = 5 AND title LIKE 'Willkommen bei Kugelix!%'", {anna});
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].body.startsWith(QString::fromUtf8("Hallo Anna, schön, dass du dabei bist!")));
  // Each member reads it in his own language.
  EXPECT_EQ(shownText(notices[0].title, Language::fr), QStringLiteral("Bienvenue sur Kugelix !"));
  EXPECT_TRUE(shownText(notices[0].body, Language::fr)
                  .startsWith(QStringLiteral("Bonjour Anna, ravi de t'avoir parmi nous !")));
  EXPECT_TRUE(shownText(notices[0].body, Language::de).endsWith(QString::fromUtf8("fertig, die Pyramide ist live.")));

  // A failing reset mail does not fail the creation; a second user gets the short notice.
  backend.functionError = std::make_exception_ptr(KxError("reset_email_failed_500"));
  backend.signUpUserId = QStringLiteral("auth-2");
  const QString bert = players.create({"Bert", "B", "org"}).result();
  // If the failed reset mail were passed on, awaitResult would throw here and end the test.
  awaitResult(users.createInvited("b@x.de", "org", bert, 2, "bert"));
  const auto ready =
      db->selectRows<db::Message>("player_id = ? AND kind = 5 AND title LIKE 'Dein Benutzerkonto ist bereit%'", {bert});
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(
      shownText(ready[0].body, Language::en),
      QStringLiteral(
          "Hi Bert, your user account \"bert\" has been created. You can sign in with your e-mail address right away — "
          "you set the password through the link in the welcome e-mail. Have fun with Kugelix and always a smooth throw!"));

  // What the local row would refuse is refused before an account is made.
  const size_t signUps = backend.signUps.size();
  EXPECT_EQ(failureOf([&] {
              awaitResult(users.create({"other@x.de", "org", "pw", std::nullopt, 0, " bert "}));
            }),
            "username_taken");
  EXPECT_EQ(failureOf([&] {
              awaitResult(users.create({" b@x.de ", "org", "pw", std::nullopt, 0, "x"}));
            }),
            "email_taken");
  // An unchanged count shows that both checks ran before the sign-up. In the other order the
  // backend would hold an account that has no local user.
  EXPECT_EQ(backend.signUps.size(), signUps);
  // Now the sign-up answers without a user id. The creation has to fail then, since the local row
  // would have no account to point to.
  backend.signUpUserId = std::nullopt;
  EXPECT_EQ(failureOf([&] {
              awaitResult(users.create({"n@x.de", "org", "pw", std::nullopt, 0, "n"}));
            }),
            "Supabase signUp lieferte keine User-ID.");
  // Max and bert; none of the refused creations left a row behind.
  EXPECT_EQ(users.count(), 2);

  backend.cloud = false;
  EXPECT_EQ(failureOf([&] {
              awaitResult(users.create({"c@x.de", "org", "pw", std::nullopt, 0, "c"}));
            }),
            "User-Anlage erfordert Cloud-Konfiguration (SUPABASE_URL/PUBLISHABLE_KEY).");
  EXPECT_EQ(failureOf([&] { awaitDone(users.updatePassword("x")); }),
            QString::fromUtf8("Passwortänderung erfordert Cloud-Konfiguration."));
}

// The same repository is used throughout and only signedIn changes, so a verdict depends on who is
// signed in at the moment of the write. As checked here, role 1 may change and delete members of
// its own organization, but not its own role, nor an account with role 3, nor anyone in another
// organization.
TEST(UsersRepository, AdministrativeWritesNeedAnAdminOfTheClub) {
  test::TempDb db;
  test::addOrganization(*db, "org", "Club");
  test::addOrganization(*db, "other", "Andere");
  // Rows are inserted directly, so ids and roles are known in advance and no sign-up takes part.
  test::insertAny(
      *db, "users",
      {{"id", "admin"}, {"organization_id", "org"}, {"username", "a"}, {"email", "a"}, {"role", int64_t(1)}});
  test::insertAny(
      *db, "users",
      {{"id", "member"}, {"organization_id", "org"}, {"username", "m"}, {"email", "m"}, {"role", int64_t(0)}});
  test::insertAny(
      *db, "users",
      {{"id", "stranger"}, {"organization_id", "other"}, {"username", "s"}, {"email", "s"}, {"role", int64_t(1)}});
  test::FakeBackend backend;
  std::optional<db::User> signedIn;
  UsersRepository users(*db, &backend, [&] { return signedIn; });

  EXPECT_EQ(failureOf([&] { users.updateRole("member", 1); }), "permission_denied");  // nobody signed in
  signedIn = users.findById("member");
  EXPECT_EQ(failureOf([&] { users.updateRole("member", 1); }), "permission_denied");
  // The stranger also has role 1, but in the organization "other": the role counts only within the
  // user's own club.
  signedIn = users.findById("stranger");
  EXPECT_EQ(failureOf([&] { users.setPlayerLink("member", std::nullopt); }), "permission_denied");
  signedIn = users.findById("admin");
  EXPECT_EQ(failureOf([&] { users.updateRole("admin", 3); }), "permission_denied");  // own role
  users.updateRole("member", 2);
  users.updateModulePermissions("member", QStringLiteral("{\"games\":1}"));
  EXPECT_EQ(users.findById("member")->role, 2);
  EXPECT_EQ(users.findById("member")->modulePermissions, QStringLiteral("{\"games\":1}"));

  // A superadmin's account, and the superadmin role, are a superadmin's alone;
  // deleting follows the same rule as the other writes.
  test::insertAny(
      *db, "users",
      {{"id", "boss"}, {"organization_id", "org"}, {"username", "b"}, {"email", "b"}, {"role", int64_t(3)}});
  // The lambdas run only in the loop below, with the admin still signed in. createInvited reports
  // its refusal through a future and needs awaitResult; the other writes throw at once.
  const std::vector<std::pair<const char*, std::function<void()>>> refused{
      {"role of a superadmin", [&] { users.updateRole("boss", 1); }},
      {"rights of a superadmin", [&] { users.updateModulePermissions("boss", std::nullopt); }},
      {"link of a superadmin", [&] { users.setPlayerLink("boss", std::nullopt); }},
      {"delete a superadmin", [&] { users.deleteUser("boss"); }},
      {"grant the superadmin role", [&] { users.updateRole("member", 3); }},
      {"delete in another club", [&] { users.deleteUser("stranger"); }},
      {"create a superadmin", [&] { awaitResult(users.createInvited("x@y.z", "org", QString(), 3, "x")); }},
  };
  for (const auto& [name, write] : refused) EXPECT_EQ(failureOf(write), "permission_denied") << name;
  // A refusal must also leave the data alone: the role is unchanged and the stranger's row still
  // exists.
  EXPECT_EQ(users.findById("boss")->role, 3);
  EXPECT_TRUE(users.findById("stranger"));
  // The member has had role 2 since the update above, a higher number than the admin's 1, yet the
  // delete goes through. Of the roles tried here, only 3 is out of the admin's reach.
  users.deleteUser("member");
  EXPECT_FALSE(users.findById("member"));
  signedIn = users.findById("boss");
  // The same call was refused above while the admin was signed in; with a superadmin signed in it
  // passes.
  users.updateRole("admin", 3);
  EXPECT_EQ(users.findById("admin")->role, 3);
}

TEST(OrganizationsRepository, RemoteProcedures) {
  test::TempDb db;
  test::FakeBackend backend;
  OrganizationsRepository orgs(*db, &backend);
  InvitationsRepository invitations(*db, &backend);

  // Plays the server's procedures. done takes the answer and an exception pointer, where nullptr
  // means success. Only the join code "TAKEN" is answered with an error, and
  // accept_invitation_by_token gets a number where the repository expects text.
  backend.procedure = [](const QString& name, const Json& params, BackendAccess::JsonDone done) {
    if (name == "join_organization_by_code" && params["p_code"] == "TAKEN")
      done(Json(), std::make_exception_ptr(RemoteProcedureError("already_in_other_organization")));
    else if (name == "accept_invitation_by_token") done(Json(42), nullptr);
    else done(Json(name == "regenerate_join_code" || name == "create_invitation" ? "" : "ok"), nullptr);
  };
  // The code is trimmed and put in upper case before it is sent: " ab12 " arrives as "AB12".
  EXPECT_EQ(awaitResult(orgs.joinByCode(" ab12 ")), "ok");
  EXPECT_EQ(backend.procedureCalls.back().params["p_code"], "AB12");
  // " taken" meets the stub's "TAKEN" branch only after that clean-up. The server's message then
  // comes through unchanged.
  EXPECT_EQ(failureOf([&] { awaitResult(orgs.joinByCode(" taken")); }), "already_in_other_organization");
  // Taken after the calls that did reach the server, so the comparison below shows that blank
  // codes and tokens are refused locally.
  const size_t calls = backend.procedureCalls.size();
  EXPECT_EQ(failureOf([&] { awaitResult(orgs.joinByCode("   ")); }), "invalid_join_code");
  EXPECT_EQ(failureOf([&] { awaitResult(invitations.acceptByToken(" ")); }), "invalid_token");
  EXPECT_EQ(backend.procedureCalls.size(), calls);
  // For this call and the next the stub reports no error; the repository judges the answer itself
  // and raises its own failure.
  EXPECT_EQ(failureOf([&] { awaitResult(orgs.regenerateJoinCode()); }), "code_generation_exhausted");
  EXPECT_EQ(failureOf([&] { awaitResult(invitations.createInvitation("a@b", 2)); }), "create_invitation_failed");
  EXPECT_EQ(failureOf([&] { awaitResult(invitations.acceptByToken(" tok ")); }),
            "invalid_token");  // a number is no text
  EXPECT_EQ(backend.procedureCalls.back().params["p_token"], "tok");
  awaitDone(orgs.setLogo(std::nullopt));
  EXPECT_EQ(backend.procedureCalls.back().params["p_data"], "");
  // Settings left unset are still sent: the call carries nine parameters, and the main venue goes
  // out as null instead of being left out.
  awaitDone(orgs.setSettings({}));
  EXPECT_EQ(backend.procedureCalls.back().params.size(), 9u);
  EXPECT_TRUE(backend.procedureCalls.back().params["p_main_venue_id"].is_null());

  backend.cloud = false;
  const size_t before = backend.procedureCalls.size();
  // The cloud check comes before the check of the argument: a blank code gave "invalid_join_code"
  // above and gives "cloud_disabled" here.
  EXPECT_EQ(failureOf([&] { awaitResult(orgs.joinByCode(" ")); }), "cloud_disabled");
  EXPECT_EQ(failureOf([&] { awaitDone(orgs.setJoinCodeActive(true)); }), "cloud_disabled");
  EXPECT_EQ(failureOf([&] { awaitResult(invitations.createInvitation("a@b", 0)); }), "cloud_disabled");
  EXPECT_EQ(backend.procedureCalls.size(), before);
}

TEST(PlayerPhotoStorage, LoadsCachesAndRefusesForeignPaths) {
  QTemporaryDir dir;
  test::FakeBackend backend;
  PlayerPhotoStorage photos(&backend, dir.path() + "/player_photos");
  const QString path = "org-1/players/p-1-1700000000000.jpg";
  backend.objects.insert(path, "JPEGBYTES");

  // With the answers held back, the second load starts while the first is still waiting. Both must
  // share that one download, and the one answer has to finish both futures.
  backend.holdAnswers = true;
  auto first = photos.load(path);
  auto second = photos.load(path);
  backend.release();
  EXPECT_EQ(awaitResult(first), QByteArray("JPEGBYTES"));
  EXPECT_EQ(awaitResult(second), QByteArray("JPEGBYTES"));
  EXPECT_EQ(backend.downloads.size(), 1);
  EXPECT_EQ(photos.cached(path), QByteArray("JPEGBYTES"));
  backend.holdAnswers = false;

  // Crafted paths never reach the bucket nor the file system.
  for (const char* bad :
       {"../../etc/passwd", "org/players/../../x-1.jpg", "org/players/p-1.jpg/..", "/abs/players/p-1.jpg"}) {
    // A refused path gives an empty result, not an exception, so a caller handles it like a photo
    // that is not there.
    EXPECT_EQ(awaitResult(photos.load(bad)), std::nullopt) << bad;
    EXPECT_FALSE(PlayerPhotoStorage::isValidPath(bad)) << bad;
  }
  EXPECT_EQ(backend.downloads.size(), 1);
  EXPECT_TRUE(photos.cacheFilePath(path).startsWith(dir.path() + "/player_photos/"));

  // Offline, the disk cache still answers; an upload replaces the previous object.
  PlayerPhotoStorage restarted(&backend, dir.path() + "/player_photos");
  // The new storage object starts with nothing in memory, so without a session the bytes can only
  // come from the file the first object wrote in the same directory. A path that was never loaded
  // gives an empty result.
  backend.session = false;
  EXPECT_EQ(awaitResult(restarted.load(path)), QByteArray("JPEGBYTES"));
  EXPECT_EQ(awaitResult(restarted.load("org-1/players/p-2-1.jpg")), std::nullopt);
  backend.session = true;
  // The last argument is the path of the photo being replaced. Its object leaves the bucket and
  // its bytes leave the cache, while the new bytes are cached at once without a download.
  const QString fresh = awaitResult(restarted.upload("NEW", "org-1", "p-1", path));
  EXPECT_TRUE(PlayerPhotoStorage::isValidPath(fresh));
  EXPECT_FALSE(backend.objects.contains(path));
  EXPECT_EQ(restarted.cached(fresh), QByteArray("NEW"));
  EXPECT_EQ(restarted.cached(path), std::nullopt);

  // Memory cache: least recently used out first, the newest always kept.
  const QByteArray sevenMib(7 * 1024 * 1024, 'x');
  PlayerPhotoStorage mem(&backend, dir.path() + "/m");
  backend.objects.insert("o/players/a-1.jpg", QByteArray(20 * 1024 * 1024, 'y'));
  awaitResult(mem.load("o/players/a-1.jpg"));
  EXPECT_EQ(mem.memoryBytes(), 20 * 1024 * 1024);
  for (int i = 0; i < 3; ++i) backend.objects.insert(QStringLiteral("o/players/b-%1.jpg").arg(i), sevenMib);
  // In MiB: 20 + 7 = 27 is too much, so a-1 goes and 7 remain; the next load makes 14; the last
  // makes 21, so b-0 goes and 14 remain. The test thus holds for a limit of at least 14 and below
  // 21.
  for (int i = 0; i < 3; ++i) awaitResult(mem.load(QStringLiteral("o/players/b-%1.jpg").arg(i)));
  EXPECT_EQ(mem.memoryBytes(), 14 * 1024 * 1024);
  EXPECT_FALSE(mem.cached("o/players/b-0.jpg").has_value());
}

TEST(PlayerPhotoStorage, InlineEncoding) {
  // Source size, then expected size. The longer side is brought down to 256 and the ratio kept:
  // 1024 x 768 is divided by 4 into 256 x 192, and 600 x 1200 becomes 128 x 256. A smaller picture
  // such as 200 x 100 is not enlarged.
  struct Case {
    int w, h, ew, eh;
  };
  for (const auto& c : std::vector<Case>{{1024, 768, 256, 192}, {600, 1200, 128, 256}, {200, 100, 200, 100}}) {
    QImage img(c.w, c.h, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // The input is a PNG, but the encoder gives base64 text of a JPEG. The checks below decode
    // that text and look at the JPEG's first two bytes and its size.
    const auto b64 = encodePlayerPhotoBytes(png);
    ASSERT_TRUE(b64.has_value());
    const auto bytes = decodePlayerPhoto(b64);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->startsWith("\xFF\xD8"));  // JPEG
    const QImage out = QImage::fromData(*bytes);
    EXPECT_EQ(out.size(), QSize(c.ew, c.eh));
  }
  // Unusable input gives an empty result in both directions, with no exception: bytes that are no
  // image, text that is no base64, and a null string.
  EXPECT_EQ(encodePlayerPhotoBytes("no image"), std::nullopt);
  EXPECT_EQ(decodePlayerPhoto(QStringLiteral("***")), std::nullopt);
  EXPECT_EQ(decodePlayerPhoto(QString()), std::nullopt);
}

// A photo that gives none says why: no picture, or one with more pixels
// than the reader may hold (its header says 30000 x 30000).
TEST(PlayerPhotoStorage, APhotoThatCannotBeReadSaysWhy) {
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::blue);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  // IHDR's width and height (bytes 16..23), then its CRC over type and data.
  QByteArray huge = png;
  for (int at : {16, 20}) {
    // Written with the highest byte first, as PNG wants it: 30000 is 0x7530, so the four bytes are
    // 00 00 75 30.
    const quint32 side = 30000;
    for (int i = 0; i < 4; ++i) huge[at + i] = char((side >> (24 - 8 * i)) & 0xFF);
  }
  quint32 crc = 0xFFFFFFFFu;
  // The 8 bytes of signature and 4 of chunk length are skipped; the 4 type bytes and 13 data bytes
  // follow, 12 to 28. Without a matching CRC the header would count as damaged, and the test would
  // not be about the size.
  for (int i = 12; i < 29; ++i) {
    crc ^= uchar(huge[i]);
    // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the polynomial
    // is applied just for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  for (int i = 0; i < 4; ++i) huge[29 + i] = char((crc >> (24 - 8 * i)) & 0xFF);
  // The encoder gives the same empty result for any of these faults; photoFaultOf tells them
  // apart. At 4 bytes a pixel, 30000 x 30000 would need 3.6 billion bytes.
  EXPECT_EQ(encodePlayerPhotoBytes(huge), std::nullopt);
  EXPECT_EQ(photoFaultOf(huge), PhotoFault::tooLarge);
  EXPECT_EQ(photoFaultOf("no image"), PhotoFault::notAnImage);
  // Signature and header end at byte 33, so the 40 bytes are still recognised as a PNG, but the
  // picture data is missing.
  EXPECT_EQ(photoFaultOf(png.left(40)), PhotoFault::unreadable);  // cut off
}

TEST(PlayerPhotoStorage, PlayersRepositoryStoresPhotosInTheBucketWhenItCan) {
  test::TempDb db;
  QTemporaryDir dir;
  test::FakeBackend backend;
  PlayerPhotoStorage photos(&backend, dir.path());
  PlayersRepository players(*db, &photos);
  const QString org = db::AppDatabase::kDefaultOrganizationId;
  // photoData holds base64 text, while the bucket gets the decoded bytes. The four letters are no
  // real picture, and the repository stores them without looking inside.
  const QString photo = QString::fromLatin1(QByteArray("JPEG").toBase64());

  NewPlayer a{"Ida", "Ost", org};
  a.photoData = photo;
  const auto ida = *players.findById(awaitResult(players.create(a)));
  // Once uploaded, the photo lives in one place: the row keeps the path and drops the inline text.
  EXPECT_EQ(ida.photoData, std::nullopt);
  ASSERT_TRUE(ida.photoStoragePath.has_value());
  EXPECT_EQ(backend.objects.value(*ida.photoStoragePath), QByteArray("JPEG"));

  backend.uploadError = std::make_exception_ptr(KxError("storage down"));
  NewPlayer b{"Bo", "Ost", org};
  b.photoData = photo;
  const auto bo = *players.findById(awaitResult(players.create(b)));
  EXPECT_EQ(bo.photoData, photo);  // kept inline, nothing reported
  EXPECT_EQ(bo.photoStoragePath, std::nullopt);

  backend.uploadError = nullptr;
  // The result counts the photos moved. Only Bo still has one inline; Ida's is already in the
  // bucket.
  EXPECT_EQ(awaitResult(players.migratePhotosToStorage()), 1);
  EXPECT_TRUE(players.findById(bo.id)->photoStoragePath.has_value());
  awaitDone(players.setPhoto(ida.id, std::nullopt));
  // ida is a copy from before the change, so it still knows the path of the object that must now
  // be gone.
  EXPECT_FALSE(backend.objects.contains(*ida.photoStoragePath));
  EXPECT_EQ(players.findById(ida.id)->photoStoragePath, std::nullopt);

  backend.session = false;
  EXPECT_EQ(awaitResult(players.migratePhotosToStorage()), 0);
}

// A player and his photo are in the file before the upload answers; the
// upload then moves the photo to the storage, unless a newer photo (or none)
// was written meanwhile, which stays.
TEST(NothingLostPlayerPhotos, TheRowIsWrittenBeforeTheUploadAnswers) {
  test::TempDb db;
  QTemporaryDir dir;
  test::FakeBackend backend;
  backend.holdAnswers = true;
  PlayerPhotoStorage photos(&backend, dir.path());
  PlayersRepository players(*db, &photos);
  const QString org = db::AppDatabase::kDefaultOrganizationId;
  const QString first = QString::fromLatin1(QByteArray("JPEG-1").toBase64());
  const QString second = QString::fromLatin1(QByteArray("JPEG-2").toBase64());
  // PendingWork is shared by the whole process, so the counts below are compared with this
  // starting value, not with zero.
  const int uploadsBefore = PendingWork::instance().count(PendingKind::upload);
  const QString existing = players.create({"Eva", "Ost", org}).result();
  // Finds the bucket objects of one player by the id inside their path, so leftovers of replaced
  // photos show up too.
  auto objectsOf = [&](const QString& id) {
    QStringList out;
    for (const QString& path : backend.objects.keys())
      if (path.contains(id)) out << path;
    return out;
  };
  // write starts the change and returns the player's id. The futures must already be finished
  // inside it, although the backend is still holding the upload's answer.
  struct Case {
    const char* what;
    std::function<QString(const QString& photo)> write;  // the player written
  };
  const std::vector<Case> cases = {
      {"create",
       [&](const QString& photo) {
         NewPlayer p{"Ida", "Ost", org};
         p.photoData = photo;
         auto f = players.create(p);
         EXPECT_TRUE(f.isFinished());
         return f.result();
       }},
      {"update",
       [&](const QString& photo) {
         PlayerUpdate u{existing, "Eva", "Ost"};
         u.photoData = photo;
         EXPECT_TRUE(players.update(u).isFinished());
         return existing;
       }},
      {"set photo",
       [&](const QString& photo) {
         EXPECT_TRUE(players.setPhoto(existing, photo).isFinished());
         return existing;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qsizetype uploads = backend.uploads.size();
    const QString id = c.write(first);
    ASSERT_EQ(backend.uploads.size(), uploads + 1);
    const auto written = players.findById(id);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->photoData, first);
    // Eva has a stored photo by the time the "set photo" case runs, so the write must clear the
    // old path together with setting the inline photo.
    EXPECT_EQ(written->photoStoragePath, std::nullopt);
    // The upload counts as pending until its answer has been dealt with; after the release below
    // the count is back at its start.
    EXPECT_EQ(PendingWork::instance().count(PendingKind::upload), uploadsBefore + 1) << "a quit is told";
    while (!backend.held.empty()) backend.release();
    const auto moved = players.findById(id);
    EXPECT_EQ(moved->photoData, std::nullopt);
    ASSERT_TRUE(moved->photoStoragePath);
    EXPECT_EQ(backend.objects.value(*moved->photoStoragePath), QByteArray("JPEG-1"));
    EXPECT_EQ(PendingWork::instance().count(PendingKind::upload), uploadsBefore);
  }

  // Two photos in a row: the second stays, the first's object goes again.
  awaitDone(players.setPhoto(existing, first));
  // Both uploads are now held, and the row already shows the second photo. When the first answer
  // comes, the row no longer holds that photo, so its object is deleted and no path is written;
  // the second answer then moves JPEG-2.
  awaitDone(players.setPhoto(existing, second));
  EXPECT_EQ(players.findById(existing)->photoData, second);
  while (!backend.held.empty()) backend.release();
  const auto kept = players.findById(existing);
  ASSERT_TRUE(kept->photoStoragePath);
  EXPECT_EQ(kept->photoData, std::nullopt);
  // Comparing the whole list also proves that the object left from the cases above is gone.
  EXPECT_EQ(objectsOf(existing), QStringList{*kept->photoStoragePath});
  EXPECT_EQ(backend.objects.value(*kept->photoStoragePath), QByteArray("JPEG-2"));

  // A photo removed before its upload answered stays removed.
  awaitDone(players.setPhoto(existing, first));
  awaitDone(players.setPhoto(existing, std::nullopt));
  while (!backend.held.empty()) backend.release();
  EXPECT_EQ(players.findById(existing)->photoData, std::nullopt);
  EXPECT_EQ(players.findById(existing)->photoStoragePath, std::nullopt);
  // The late answer must neither bring the path back into the row nor leave an object that no row
  // points to.
  EXPECT_TRUE(objectsOf(existing).isEmpty());
}
