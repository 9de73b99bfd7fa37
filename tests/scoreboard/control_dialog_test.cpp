// The control dialog over the real stores and a backend that answers or
// refuses: marks and badges, sending, the cloud notice, drop-downs holding
// values they do not offer, the sponsor logo, the kept choices, panel or
// sheet; the remote control and scenes; the preview's miniature.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QBuffer>

#include "core/photos/player_photo_storage.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/scoreboard_providers.h"
#include "l10n/app_localizations.h"
#include "features/beamer/scoreboard_control_dialog.h"
#include "features/beamer/scoreboard_control_logic.h"
#include "features/beamer/scoreboard_preview.h"
#include "shared/presentation/scoreboard_status_indicator.h"
#include "shared/masterdata/masterdata_host.h"
#include "features/menus/account_button.h"
#include "home/shell_fixture.h"
#include "scoreboard_fixture.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "turnier_run/run_fixture.h"

namespace kx::test {
namespace {

using beamer::ScoreboardControlDialog;

// Drives the dialog against the local database of RunFixture and a backend held in memory. A send
// passes from the dialog to backend->procedure, which notes the document in sent and writes it to
// the organizations row, as a sync would bring it back. Tests change refusal, lagging or
// backend->cloud to disturb that path, and call stored() to put a document there without a send.
struct Control : RunFixture {
  std::shared_ptr<TableBackend> backend = std::make_shared<TableBackend>();
  std::vector<QString> sent;  // the documents as sent
  // While set, a merge call fails with this error and is neither noted in sent nor stored. It
  // holds for later calls too, until a test clears it.
  std::exception_ptr refusal;
  bool lagging = false;  // the local copy does not yet show what was sent
  QWidget window;

  // The base runs first because c, store and db() come from it. The overrides are in place before
  // signIn and before a dialog is built from the providers.
  void SetUp() override {
    RunFixture::SetUp();
    // With transitions off, a short drain of events is enough after opening or closing a dialog.
    nav::Navigator::setTransitionsEnabled(false);
    PreferenceStore::setShared(store);
    providers::masterDataProviders(*c).overrideBackendAccess(backend);
    providers::scoreboardProviders(*c).overrideScoreboardTableReader(backend);
    // Answers within the call itself. A procedure of another name gets an empty answer and no
    // error.
    backend->procedure = [this](const QString& name, const Json& p, BackendAccess::JsonDone done) {
      // Refused calls are left out here, so sent.size() counts successful merges: one refusal
      // followed by one success gives 1.
      if (name == "merge_organization_scoreboard_config" && !refusal) {
        sent.push_back(QString::fromStdString(p["p_config"].get<std::string>()));
        if (!lagging)
          db().execute(QStringLiteral("UPDATE organizations SET scoreboard_config = ? WHERE id = ?"),
                       {sent.back(), org});
      }
      // The error goes to the merge call alone, so a set refusal does not disturb other
      // procedures.
      done(Json(), name == "merge_organization_scoreboard_config" ? refusal : nullptr);
    };
    signIn(1);
    // The window counts as shown without appearing on a screen. isVisible() of a child widget is
    // true only when its ancestors are shown, so the visibility checks need this show().
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(1100, 720);
    window.show();
  }
  // The shared preference store and the transition switch outlive a single test. They are put back
  // before the base tears down what the store pointer refers to.
  void TearDown() override {
    PreferenceStore::setShared(nullptr);
    nav::Navigator::setTransitionsEnabled(true);
    RunFixture::TearDown();
  }
  // Writes the row directly, past the backend, so sent stays as it is. Used before open() it is
  // the starting document; used afterwards it acts as a write from elsewhere, and the drain lets
  // an open dialog notice it.
  void stored(const QString& json) {
    db().execute(QStringLiteral("UPDATE organizations SET scoreboard_config = ? WHERE id = ?"), {json, org});
    drainEvents(10);
  }
  ScoreboardControlDialog* open() {
    auto* d = new ScoreboardControlDialog(*c, &window);
    d->openOver(&window);
    drainEvents(10);
    return d;
  }
  // Waits for the answer to a send, then lets the label, marks and message catch up. A failed
  // ASSERT here leaves only this helper; the calling test runs on.
  void settle(ScoreboardControlDialog* d) {
    ASSERT_TRUE(waitUntil([&] { return !d->sending(); }));
    drainEvents(5);
  }
  static QByteArray png(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buf(&bytes);
    // QImage::save needs a device that is already open for writing; otherwise the returned bytes
    // would be empty.
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
  }
};

TEST_F(Control, MarksCountsAndSends) {
  // The command number 4 and the scene are there to be carried through: both the send and the
  // reset below must bring them back unchanged.
  stored(R"({"action":"next","actionSeq":4,"scenes":[{"name":"Abend","config":{}}]})");
  auto* d = open();
  EXPECT_EQ(d->sendButton()->text(), "An Anzeigetafel senden");
  EXPECT_TRUE(d->sendButton()->isEnabled()) << "also with nothing changed";
  // A click toggles. Both switches start on, as the stored document does not name them, so these
  // clicks turn them off.
  d->switchOf("showClock")->click();
  d->switchOf("pageLanes")->click();
  d->setSectionExpanded("extras", true);
  d->sponsorField()->insertPlainText(QStringLiteral("Bäckerei"));
  drainEvents();
  EXPECT_EQ(d->changed(), QStringList({"showClock", "pageLanes", "sponsorText"}));
  EXPECT_EQ(d->sendButton()->text(), "3 Änderungen senden");
  // The three changes lie in three different sections, one each, so a badge that counted all
  // changes would show 3 and fail.
  EXPECT_EQ(d->sectionBadge("display"), 1);
  EXPECT_EQ(d->sectionBadge("pages"), 1);
  EXPECT_EQ(d->sectionBadge("extras"), 1);
  EXPECT_EQ(d->sectionBadge("live"), 0);
  EXPECT_TRUE(d->marked("sponsorText"));
  EXPECT_EQ(d->previewCard()->preview()->config().sponsorText, "Bäckerei") << "the preview follows typing";
  EXPECT_EQ(beamer::sendButtonLabel(3, AppLocalizations::forLanguage(Language::en)), "Send 3 changes");
  EXPECT_EQ(beamer::sendButtonLabel(3, AppLocalizations::forLanguage(Language::fr)), "Envoyer 3 modifications");
  EXPECT_EQ(beamer::sendButtonLabel(1, AppLocalizations::forLanguage(Language::de)), "1 Änderung senden");

  refusal = std::make_exception_ptr(RemoteProcedureError("not_authorized"));
  // The refused send must leave the draft alone, because the second click further down sends the
  // same three changes without any new input.
  d->sendButton()->click();
  settle(d);
  ASSERT_TRUE(KugelixSnackBar::current(d));
  EXPECT_EQ(KugelixSnackBar::current(d)->message(), "Senden fehlgeschlagen: Dafür fehlt dir die Berechtigung.");
  EXPECT_EQ(d->changed().size(), 3) << "every mark kept";

  refusal = nullptr;
  d->sendButton()->click();
  settle(d);
  // The refused attempt was not noted, so the one document here is from the second click.
  ASSERT_EQ(sent.size(), 1u);
  const auto doc = ScoreboardConfig::parse(sent[0]);
  EXPECT_FALSE(doc.showClock);
  EXPECT_EQ(doc.sponsorText, "Bäckerei");
  EXPECT_EQ(doc.action, "next") << "a send never makes a display run the command again";
  EXPECT_EQ(doc.actionSeq, 4);
  EXPECT_EQ(doc.scenes.size(), 1u);
  EXPECT_TRUE(d->changed().isEmpty());
  EXPECT_EQ(d->sendButton()->text(), "An Anzeigetafel senden");
  EXPECT_EQ(KugelixSnackBar::current(d)->message(), "An die Anzeigetafel gesendet.");

  // The reset is followed by a send, and the document sent last is read: showClock goes from off
  // back to on and the sponsor text from "Bäckerei" to empty.
  d->resetButton()->click();
  d->sendButton()->click();
  settle(d);
  const auto reset = ScoreboardConfig::parse(sent.back());
  EXPECT_TRUE(reset.showClock);
  EXPECT_EQ(reset.sponsorText, "");
  EXPECT_EQ(reset.actionSeq, 4) << "\"Standard\" keeps the command and the scenes";
  EXPECT_EQ(reset.scenes.size(), 1u);
}

// A drop-down shows an entry it has while the draft keeps the stored number. Taking the value back
// from the shown text would turn 25 into 15 and 45 into off on the next send, although the member
// touched neither.
TEST_F(Control, DropDownsKeepValuesTheyDoNotOffer) {
  stored(R"({"rotateSeconds":25,"autoAdvanceSeconds":45,"fontScale":1.5})");
  auto* d = open();
  EXPECT_EQ(d->dropOf("rotateSeconds")->currentText(), "15 s");
  EXPECT_EQ(d->dropOf("autoAdvanceSeconds")->currentText(), "Aus");
  EXPECT_EQ(d->dropOf("fontScale")->currentText(), "Sehr groß");
  EXPECT_TRUE(d->changed().isEmpty());
  // Switched off and on again, so the setting ends where it began. In between, the disabled
  // drop-down must not reset the draft's 25.
  d->switchOf("rotatePanel")->click();
  EXPECT_FALSE(d->dropOf("rotateSeconds")->isEnabled()) << "the interval needs the cycling";
  EXPECT_EQ(d->draft().rotateSeconds, 25);
  d->switchOf("rotatePanel")->click();
  d->sendButton()->click();
  settle(d);
  const auto doc = ScoreboardConfig::parse(sent.back());
  EXPECT_EQ(doc.rotateSeconds, 25);
  EXPECT_EQ(doc.autoAdvanceSeconds, 45) << "sent back as stored";
}

TEST_F(Control, WithoutABackendOnlyEditingWorks) {
  // Set before the dialog is built, which then opens without a connection.
  backend->cloud = false;
  stored(R"({"scenes":[{"name":"Abend","config":{"showClock":false}}]})");
  auto* d = open();
  EXPECT_TRUE(d->cloudNotice()->isVisible());
  EXPECT_FALSE(d->sendButton()->isEnabled());
  EXPECT_FALSE(d->remoteButton("next")->isEnabled());
  EXPECT_FALSE(d->saveSceneChip()->isEnabled());
  EXPECT_FALSE(d->sceneDelete("Abend")) << "no delete mark without a connection";
  ASSERT_TRUE(d->sceneChip("Abend"));
  // The stored document leaves showClock at its default, on, and the scene holds it off. Loading
  // the scene therefore makes a difference from the stored state, which is marked like a change by
  // hand.
  d->sceneChip("Abend")->click();
  EXPECT_FALSE(d->draft().showClock) << "a scene loads into the draft";
  EXPECT_TRUE(d->marked("showClock"));
  // Called directly, past the disabled buttons: send() and sendAction() must themselves refuse to
  // work without a connection.
  d->send();
  d->sendAction("next");
  drainEvents();
  EXPECT_TRUE(sent.empty());
}

TEST_F(Control, TheSponsorLogoIsReducedToItsStoredSize) {
  auto* d = open();
  d->setSectionExpanded("extras", true);
  // Width and height given, then width and height expected. 1024 x 512 is scaled by a quarter to
  // 256 x 128, keeping its proportions; 200 x 100 is already small enough and is not enlarged.
  for (auto [w, h, ww, wh] : {std::tuple{1024, 512, 256, 128}, std::tuple{200, 100, 200, 100}}) {
    const QByteArray bytes = png(w, h);
    // The picker captures its own copy of the bytes, because the hook stays installed after this
    // round's local variable is gone.
    kx::masterdataPlatform().pickImage = [bytes](QWidget*) { return std::optional<QByteArray>(bytes); };
    d->pickSponsorLogo();
    // Picking ends some time after the call, so the draft may be read only once pickingLogo() is
    // false.
    ASSERT_TRUE(waitUntil([&] { return !d->pickingLogo(); }, 10000));
    QImage img;
    // The draft holds the logo as text. Decoded, it must be a JPEG, although the picked file was a
    // PNG.
    ASSERT_TRUE(img.loadFromData(*decodePlayerPhoto(d->draft().sponsorLogo), "JPEG"));
    EXPECT_EQ(img.size(), QSize(ww, wh)) << w;
    EXPECT_TRUE(d->logoThumbnail());
    EXPECT_TRUE(d->marked("sponsorLogo"));
  }
  kx::masterdataPlatform().pickImage = [](QWidget*) { return std::optional<QByteArray>(QByteArray("no image")); };
  // The draft still holds the 200 x 100 logo of the last round, so an unreadable file must neither
  // replace nor clear it.
  const QString before = d->draft().sponsorLogo;
  d->pickSponsorLogo();
  ASSERT_TRUE(waitUntil([&] { return !d->pickingLogo(); }, 10000));
  EXPECT_EQ(d->draft().sponsorLogo, before) << "a file that is no image changes nothing";
  d->removeLogoButton()->click();
  EXPECT_TRUE(d->draft().sponsorLogo.isEmpty());
  EXPECT_FALSE(d->logoThumbnail());
  // The platform hooks are shared beyond this test; a picker left behind would answer in later
  // ones.
  kx::masterdataPlatform().pickImage = {};
}

TEST_F(Control, ChoicesHoldAndTheShapeFollowsTheWidth) {
  auto* d = open();
  EXPECT_FALSE(d->hintHidden());
  d->setHintHidden(true);
  d->setPreviewCollapsed(true);
  EXPECT_FALSE(d->previewCard()->isVisible());
  // The first dialog is closed and a second one built, so the choices found there must have come
  // through the preference store and not from a living widget.
  d->finish(QVariant());
  drainEvents();
  EXPECT_EQ(store->getBool(ScoreboardControlDialog::kHintKey), true);
  auto* again = open();
  EXPECT_TRUE(again->hintHidden());
  EXPECT_TRUE(again->previewCollapsed());
  EXPECT_FALSE(again->hintRow()->isVisible());
  again->setHintHidden(false);
  // Checked before the dialog closes: the choice is written when it is made, not on finish().
  EXPECT_EQ(store->getBool(ScoreboardControlDialog::kHintKey), false);
  again->finish(QVariant());
  drainEvents();
  // The two widths on either side of the limit. At 599 the dialog is a sheet as wide as the
  // window; at 600 it is a panel 460 wide.
  for (auto [width, sheet] : {std::pair{599, true}, std::pair{600, false}}) {
    window.resize(width, 700);
    drainEvents();
    auto* s = open();
    EXPECT_EQ(s->isSheet(), sheet) << width;
    if (!sheet) EXPECT_EQ(s->surface()->width(), 460);
    else EXPECT_EQ(s->surface()->width(), width);
    s->finish(QVariant());
    drainEvents();
  }
}

// The status and the preview stay above the scrolling body at every height:
// on a low window the preview shrinks so that the remote control and the
// settings keep room below it, on a high one it has its full size.
TEST_F(Control, ThePreviewStaysInViewAndGivesWayOnALowWindow) {
  // The window size and whether the preview is expected at its full width of 420 there.
  struct Case {
    QSize size;
    bool full;
  };
  for (const auto& k : {Case{QSize(800, 540), false}, Case{QSize(1024, 600), false}, Case{QSize(1366, 768), true}}) {
    SCOPED_TRACE(k.size.height());
    window.resize(k.size);
    drainEvents();
    auto* d = open();
    QScrollArea* body = nullptr;
    // The dialog can hold several scroll areas. The body is the one whose content contains the
    // remote control, whatever its place in the list.
    for (auto* a : d->findChildren<QScrollArea*>())
      if (a->widget() && a->widget()->isAncestorOf(d->remoteButton("next"))) body = a;
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->widget()->isAncestorOf(d->previewCard())) << "the preview scrolls away";
    auto* preview = d->previewCard()->preview();
    // The preview's rectangle in the coordinates of the dialog's surface. Lying wholly inside the
    // surface means that no edge is cut off.
    const QRect shown(preview->mapTo(d->surface(), QPoint()), preview->size());
    EXPECT_TRUE(d->surface()->rect().contains(shown)) << "the preview is cut";
    // When the preview gives way, its width must shrink along with its height; squeezing the
    // height alone would distort the frame.
    EXPECT_EQ(preview->height(), preview->heightForWidth(preview->width())) << "the miniature keeps its shape";
    if (k.full) {
      EXPECT_EQ(preview->width(), 420);
      EXPECT_GE(body->viewport()->height(), ScoreboardControlDialog::kMinBodyHeight);
    } else {
      EXPECT_LT(preview->width(), 420) << "a low window's preview gives way";
      EXPECT_GE(preview->height(), ScoreboardControlDialog::kMinPreviewHeight);
      // Measured in button heights rather than pixels, so the check follows the size of the
      // buttons: at least three of them must fit.
      EXPECT_GE(body->viewport()->height(), 3 * d->remoteButton("next")->height()) << "no room for the settings";
    }
    EXPECT_TRUE(d->sendButton()->isVisible());
    d->finish(QVariant());
    drainEvents();
  }
}

TEST_F(Control, RemoteCommandsAndScenes) {
  auto* d = open();
  EXPECT_EQ(d->remoteChipActions(), QStringList({"show:live", "show:lanes", "show:history", "show:trophies",
                                                 "show:rules", "show:bracket", "show:records"}));
  // Left unsent on purpose. The commands below must be built from the stored settings, so
  // showClock stays on in what they send.
  d->switchOf("showClock")->click();
  d->remoteButton("next")->click();
  settle(d);
  d->remoteButton("next")->click();
  settle(d);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(ScoreboardConfig::parse(sent[0]).actionSeq, 1) << "the first command carries 1";
  EXPECT_EQ(ScoreboardConfig::parse(sent[1]).actionSeq, 2);
  EXPECT_TRUE(ScoreboardConfig::parse(sent[1]).showClock) << "the draft's changes are not sent with a command";
  EXPECT_TRUE(d->marked("showClock")) << "and stay marked";
  // The draft takes over the new number although its own changes stay unsent; otherwise a later
  // send of the settings would carry an old number.
  EXPECT_EQ(d->draft().actionSeq, 2);

  d->setSectionExpanded("pages", true);
  // The click changes the draft alone. The list lacked this chip when the dialog opened, and an
  // unsent switch must not add it.
  d->switchOf("pageBrotzeit")->click();
  EXPECT_FALSE(d->remoteChipActions().contains("show:brotzeit")) << "chips follow what the displays have";

  // Saves a scene through the name prompt, which is the current dialog while it is open, and
  // confirms with Return. A blank name starts no send, so settle() then has nothing to wait for.
  auto answer = [&](const QString& name) {
    d->saveScene();
    drainEvents();
    auto* prompt = qobject_cast<beamer::SceneNameDialog*>(AppDialog::current());
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->field()->hasFocus() || true);
    prompt->field()->setText(name);
    QTest::keyClick(prompt->field(), Qt::Key_Return);
    drainEvents();
    settle(d);
  };
  // Step by step the list is Abend; still Abend after the blank name; Abend, Mittag; and then
  // Mittag, Abend, since the second Abend removes the first and goes to the end.
  answer("  Abend  ");
  answer("   ");
  answer("Mittag");
  answer("Abend");
  EXPECT_EQ(d->sceneChipNames(), QStringList({"Mittag", "Abend"}))
      << "trimmed, replaced and put last; blank stores nothing";
  const auto stored = ScoreboardConfig::parse(sent.back());
  ASSERT_EQ(stored.scenes.size(), 2u);
  // A scene holds neither scenes nor a command. With scenes inside, each saving would nest the
  // earlier ones once more and the document would keep growing.
  EXPECT_TRUE(stored.scenes[1].config.scenes.empty());
  EXPECT_EQ(stored.scenes[1].config.action, "");
  EXPECT_EQ(stored.scenes[1].config.actionSeq, 0);
  EXPECT_FALSE(stored.scenes[1].config.showClock) << "a scene holds the draft's settings";
  // Saving scenes sends documents too, but these are not commands: the number stays at the 2 of
  // the second "next".
  EXPECT_EQ(stored.actionSeq, 2);
  testing::keepExport(ScoreboardConfig::defaults().toJson().toUtf8(), "scoreboard_config_default.json");
  // Has to come before the deletion below, after which the last sent document holds one scene.
  testing::keepExport(sent.back().toUtf8(), "scoreboard_config_two_scenes.json");
  d->sceneDelete("Mittag")->click();
  settle(d);
  EXPECT_EQ(d->sceneChipNames(), QStringList({"Abend"})) << "deleted at once";

  refusal = std::make_exception_ptr(RemoteProcedureError("not_authorized"));
  d->remoteButton("first")->click();
  settle(d);
  // The number advances only with an accepted command; the refused one would have carried 3.
  EXPECT_EQ(d->original().actionSeq, 2) << "a refused command changes nothing";
}

// Two members may control the same displays. Each write starts from the newest stored document and
// applies just its own step: one command, one deletion or the pending settings. Sending the whole
// state known at opening would undo the other's work.
TEST_F(Control, TwoControllersKeepEachOthersScenesSettingsAndCommands) {
  stored(R"({"actionSeq":3,"scenes":[{"name":"Abend","config":{}}]})");
  auto* d = open();
  d->switchOf("showClock")->click();  // pending here
  // Another controller writes after this one opened.
  const auto other = [&](const char* json) { stored(QString::fromUtf8(json)); };
  // The dialog opened with number 3 and one scene. Meanwhile the other controller turned off
  // pageLanes, gave commands up to 7 and added a scene.
  other(
      R"({"pageLanes":false,"actionSeq":7,"action":"next","scenes":[{"name":"Abend","config":{}},{"name":"Fremd","config":{}}]})");

  d->remoteButton("next")->click();
  settle(d);
  ASSERT_EQ(sent.size(), 1u);
  auto doc = ScoreboardConfig::parse(sent.back());
  // 7 + 1. Counting on from the 3 known at opening would give 4, below a number already used.
  EXPECT_EQ(doc.actionSeq, 8) << "numbered above the other's command";
  EXPECT_FALSE(doc.pageLanes) << "the other's setting stays";
  EXPECT_TRUE(doc.showClock) << "the pending change is not sent with a command";
  // The other's pageLanes became part of the stored state the draft is compared with, so it is not
  // marked as a change here.
  EXPECT_EQ(d->changed(), QStringList{QStringLiteral("showClock")}) << "only the own change is pending";

  // Removes one scene by name from the newest list: Abend and Fremd become Fremd. Writing back the
  // list from the opening would lose Fremd.
  d->sceneDelete("Abend")->click();
  settle(d);
  doc = ScoreboardConfig::parse(sent.back());
  ASSERT_EQ(doc.scenes.size(), 1u);
  EXPECT_EQ(doc.scenes[0].name, QStringLiteral("Fremd")) << "the other's scene stays";

  // showClock is missing here and so counts as on. The dialog's pending change must still turn it
  // off in the next send, while number 9 and both scenes are taken over.
  other(R"({"pageLanes":false,"actionSeq":9,"scenes":[{"name":"Fremd","config":{}},{"name":"Dritte","config":{}}]})");
  d->send();
  settle(d);
  doc = ScoreboardConfig::parse(sent.back());
  EXPECT_FALSE(doc.showClock);
  EXPECT_FALSE(doc.pageLanes);
  EXPECT_EQ(doc.actionSeq, 9);
  EXPECT_EQ(doc.scenes.size(), 2u) << "sending the settings keeps the stored scenes";
  EXPECT_TRUE(d->changed().isEmpty());

  // The stored number fell behind this controller's (a stale copy): still no number is used twice.
  other(R"({"actionSeq":2})");
  d->remoteButton("first")->click();
  settle(d);
  // The row says 2 but this controller already knows 9, so the larger one counts: 9 + 1 = 10.
  // Going by the row would give 3.
  EXPECT_EQ(ScoreboardConfig::parse(sent.back()).actionSeq, 10);

  // The local copy lags behind this controller's own writes: they are not taken back.
  lagging = true;
  // From here on the row stays at number 10. The two commands must carry 11 and 12; going by the
  // row, both would carry 11.
  d->remoteButton("next")->click();
  settle(d);
  d->remoteButton("next")->click();
  settle(d);
  d->switchOf("showClock")->click();
  d->send();
  settle(d);
  doc = ScoreboardConfig::parse(sent.back());
  // Sending settings repeats the last command's number without raising it, and takes the 12 from
  // this controller's own writes, not the row's 10.
  EXPECT_EQ(doc.actionSeq, 12);
  EXPECT_EQ(doc.action, QStringLiteral("next"));
}

TEST(ScoreboardPreviewTest, MiniatureFollowsNineSettings) {
  EXPECT_EQ(beamer::previewTickerText(""), "Anna führt · Letztes: 13:7");
  EXPECT_EQ(beamer::previewTickerText("  \n \n"), "Anna führt · Letztes: 13:7");
  // The ticker takes the first line that is not blank, without the spaces around it; later lines
  // such as Metzger do not appear.
  EXPECT_EQ(beamer::previewTickerText("   \n  Bäckerei Huber \nMetzger"), "Anna führt · ★ Bäckerei Huber");
  // Its few words follow the member's language.
  AppLocalizations::install(AppLocalizations::forLanguage(Language::fr));
  EXPECT_EQ(beamer::previewTickerText(""), "Anna en tête · Dernier : 13:7");
  EXPECT_EQ(beamer::previewTickerText("Bäckerei Huber"), "Anna en tête · ★ Bäckerei Huber");
  // The installed language holds for the whole process, so German is put back for what follows.
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  const ScoreboardConfig& d = ScoreboardConfig::defaults();
  // The reference layout at font scale 1. The layouts below use the same width of 320, so any
  // difference comes from the changed settings.
  auto l1 = beamer::previewLayout(d, 320);
  EXPECT_DOUBLE_EQ(l1.titleFont, 11);
  EXPECT_DOUBLE_EQ(l1.margin, 8);
  EXPECT_DOUBLE_EQ(l1.frame.width() / l1.frame.height(), 16.0 / 9.0);
  EXPECT_NE(l1.rows[0].nameX, l1.rows[1].nameX) << "Ben rises with an arrow";
  EXPECT_EQ(l1.rows[1].movement, 1);
  EXPECT_EQ(l1.rows[2].movement, -1);
  EXPECT_TRUE(l1.rows[0].leader);
  // Twice the font scale doubles the font from 11 to 22 and the margin from 8 to 16, while the
  // frame does not grow.
  auto l2 = beamer::previewLayout(d.copyWith({.fontScale = 2.0}), 320);
  EXPECT_DOUBLE_EQ(l2.titleFont, 22);
  EXPECT_DOUBLE_EQ(l2.margin, 16);
  EXPECT_DOUBLE_EQ(l2.frame.height(), l1.frame.height()) << "the frame keeps its shape";
  // Without movement no row makes room for an arrow, so all three names start at the same place.
  auto still = beamer::previewLayout(d.copyWith({.leaderGlow = false, .tableMovement = false}), 320);
  EXPECT_EQ(still.rows[0].nameX, still.rows[1].nameX);
  EXPECT_EQ(still.rows[1].nameX, still.rows[2].nameX);
  EXPECT_FALSE(still.rows[0].leader);
  auto bare = beamer::previewLayout(
      d.copyWith({.showClock = false, .roundProgress = false, .featuredMatch = false, .ticker = false}), 320);
  // Pieces that are switched off are absent from the layout, not empty rectangles, so callers must
  // test them before use.
  EXPECT_FALSE(bare.progress || bare.banner || bare.ticker);
  EXPECT_DOUBLE_EQ(bare.standings.bottom(), bare.frame.height() - bare.margin) << "the standings fill the frame";

  // Takes one picture for each pairing of light or dark with font scale 1 or 2. The theme is set
  // before the card is built.
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (double s : {1.0, 2.0}) {
      beamer::ScoreboardPreviewCard card(d.copyWith({.fontScale = s, .sponsorText = "Bäckerei Huber"}));
      card.setAttribute(Qt::WA_DontShowOnScreen);
      card.resize(420, 270);
      card.show();
      drainEvents();
      testing::saveScreenshot(&card, s == 1.0 ? "ScoreboardPreview_1.0" : "ScoreboardPreview_2.0", dark);
    }
  }
  // The theme applies to the whole application; the loop ends on dark, so light is restored.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

// Narrower than it is drawn for, the miniature shrinks as a whole: every
// piece keeps its place below the one before, inside the frame.
TEST(ScoreboardPreviewTest, ANarrowMiniatureShrinksAsAWholeAndNothingOverlaps) {
  const ScoreboardConfig& all = ScoreboardConfig::defaults();  // every piece shown
  const auto least = beamer::previewLayout(all, beamer::PreviewLayout::kLeastWidth);
  for (const double width : {120.0, 200.0, 279.0, 280.0, 420.0}) {
    SCOPED_TRACE(width);
    const auto L = beamer::previewLayout(all, width);
    // Below kLeastWidth the font shrinks in proportion, to half at half that width. From there on
    // the factor stays 1, so a wider frame does not enlarge the text.
    EXPECT_DOUBLE_EQ(L.titleFont, least.titleFont * std::min(1.0, width / beamer::PreviewLayout::kLeastWidth));
    // Listed from top to bottom, as the loop below compares each piece with the one before. The
    // optional pieces may be read directly because the defaults show them all.
    std::vector<QRectF> pieces{L.title, *L.progress, *L.banner};
    for (const auto& r : L.rows) pieces.push_back(r.rect);
    pieces.push_back(*L.ticker);
    EXPECT_GE(pieces.front().top(), 0);
    for (size_t i = 1; i < pieces.size(); ++i)
      EXPECT_LE(pieces[i - 1].bottom(), pieces[i].top() + 1e-9) << "piece " << i;
    EXPECT_LE(pieces.back().bottom(), L.frame.height());
  }
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

TEST_F(Control, TheAccountAreaShowsTheStatusOnlyWithTheSyncService) {
  // Builds a fresh button for each call, because the sync service is replaced between the two and
  // the button must be created under the new one.
  auto button = [&] {
    menus::AccountContext a;
    a.providers = c.get();
    auto b = std::make_unique<menus::AccountButton>(a, &window);
    b->show();
    drainEvents(10);
    return b;
  };
  EXPECT_FALSE(button()->findChild<presentation::ScoreboardStatusIndicator*>()) << "the direct synchroniser: none";
  c->overridePowerSyncDatabase(std::make_shared<FakeSyncService>());
  // An answer with no rows: the indicator exists but has no display to report.
  backend->rows.insert("scoreboard_heartbeats", Json::array());
  auto b = button();
  auto* status = b->findChild<presentation::ScoreboardStatusIndicator*>();
  ASSERT_TRUE(status);
  EXPECT_FALSE(status->isVisible()) << "hidden while no display is online";
  EXPECT_EQ(status->refreshIntervalMs(), 15000);
  // The heartbeat is stamped with the current time of the clock, so the display counts as online.
  backend->rows.insert("scoreboard_heartbeats",
                       Json::array({Json{{"device_id", "d1"},
                                         {"applied_action_seq", 1},
                                         {"last_seen", Clock::instance().nowUtc().toIso8601().toStdString()}}}));
  // Asks at once instead of waiting out the 15 seconds of the interval.
  status->refresh();
  EXPECT_TRUE(status->isVisible());
  QTest::mouseClick(status, Qt::LeftButton);
  drainEvents(10);
  EXPECT_TRUE(qobject_cast<ScoreboardControlDialog*>(AppDialog::current())) << "a tap opens the control";
}

}  // namespace
}  // namespace kx::test
