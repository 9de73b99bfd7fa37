// Share cards as pictures, the share dialog over the desktop share sheet and
// the trophy board's share buttons.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

#include "core/design/kugelix_colors.h"
#include "features/club_challenges/share_cards.h"
#include "features/club_challenges/trophy_board_screen.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "social_fixture.h"

namespace kx {
namespace {

using namespace clubchallenges;

// Follows a share card from its data to the picture, the saved file and the clipboard. The first
// tests render cards directly; the later ones open the dialog, press its buttons and settle before
// looking at the result. The fixture stands in for the save dialog: proposed collects the
// suggested paths and saveAnswer decides what the member picks, so a test that wants another
// answer sets it before pressing share. Files chosen this way land under the fixture's home
// folder.
struct ShareTest : test::SocialFixture {
  AchievementShareCard card(bool story, std::optional<QString> club = QStringLiteral("BC Petanque Ost")) {
    return trophyShareCard(QStringLiteral("Scharfschütze"), QStringLiteral("Schießen auf 7 Meter"),
                           QStringLiteral("Mia Member"), QStringLiteral("2. Apr. 2026"), 0, club, story);
  }
  // Includes hidden files, so a leftover whose name starts with a dot is noticed too.
  QStringList filesIn(const QString& path) { return QDir(path).entryList(QDir::Files | QDir::Hidden); }
};

// Width and height from a PNG's header, read by a tool outside Qt.
QSize pngSizeByPython(const QString& path) {
  // The script reads 24 bytes: the 8-byte signature, the length and type of the first chunk, then
  // width and height as big-endian 32-bit numbers from byte 16. A wrong signature trips the
  // assert, the exit code is not 0, and the empty size returned fails the caller's comparison.
  QProcess py;
  py.start(QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import struct,sys;d=open(sys.argv[1],'rb').read(24);"
                           "assert d[:8]==b'\\x89PNG\\r\\n\\x1a\\n';print(*struct.unpack('>II',d[16:24]))"),
            path});
  // However long the interpreter takes to start on a busy machine.
  if (!py.waitForFinished(-1) || py.exitCode() != 0) return {};
  // The output looks like "900 1200" plus a line end, which is trimmed from the second number. Any
  // other number of parts gives an invalid size.
  const auto parts = QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char(' '));
  return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].trimmed().toInt()) : QSize();
}

TEST_F(ShareTest, CardsRenderAtThreeTimesTheirSizeAsPng) {
  struct Case {
    bool story;
    QSize px;
    const char* name;
  };
  // Cards are 300 wide, so three times that is 900. The post is 400 high and becomes 1200; the
  // story is 300 * 16 / 9 = 533.33 high and becomes 1600.
  for (const Case& k : {Case{false, QSize(900, 1200), "kugelix-trophy-post.png"},
                        Case{true, QSize(900, 1600), "kugelix-trophy-story.png"}}) {
    const QByteArray png = shareCardPng(card(k.story));
    ASSERT_FALSE(png.isEmpty());
    EXPECT_EQ(QImage::fromData(png).size(), k.px);
    const QString dir = testing::outputDir("KX_SCREENSHOT_DIR");
    // Falls back to the fixture's home folder when no screenshot folder is set, so the size check
    // runs either way.
    const QString path = (dir.isEmpty() ? home.path() : dir) + QLatin1Char('/') + QString::fromLatin1(k.name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png);
    // Closed before Python opens the path, otherwise part of the data could still sit in Qt's
    // buffer.
    f.close();
    EXPECT_EQ(pngSizeByPython(path), k.px);
  }
  // The gradient runs from the light green at the top left to the dark one.
  const QImage img = renderShareCard(card(false));
  // Samples three pixels in from opposite corners of the 900 by 1200 picture.
  EXPECT_GT(img.pixelColor(3, 3).green(), img.pixelColor(896, 1196).green());
}

TEST_F(ShareTest, CardContentFollowsItsData) {
  // Tier colours; any tier past bronze is white.
  struct Tier {
    int64_t tier;
    QColor colour;
  };
  for (const Tier& t : {Tier{0, QColor(0xF2A900)}, Tier{1, QColor(0x8A9299)}, Tier{2, QColor(0xA9712F)},
                        Tier{3, QColor(Qt::white)}, Tier{7, QColor(Qt::white)}}) {
    const auto c = trophyShareCard("T", "C", "P", "D", t.tier, std::nullopt, false);
    EXPECT_EQ(c.accent, t.colour) << t.tier;
    EXPECT_EQ(c.iconColor, t.colour);
    EXPECT_EQ(c.kindLabel, QStringLiteral("Trophäe"));
  }
  EXPECT_FALSE(card(false, std::nullopt).showsClub());
  // Blanks alone count as no club, just like a missing value.
  EXPECT_FALSE(card(false, QStringLiteral("   ")).showsClub());
  EXPECT_TRUE(card(false).showsClub());
  EXPECT_DOUBLE_EQ(card(true).height(), 300.0 * 16 / 9);

  // A title over two lines ends in an ellipsis on the second.
  auto longTitle = card(false);
  longTitle.title = QStringLiteral("Meister der langen Schüsse über die ganze Bahn bei Wind und Wetter im Herbst");
  const auto lines = shareCardTitleLines(longTitle);
  // Stops the test here if the title did not wrap, since the next line reads the second entry.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
  EXPECT_EQ(shareCardTitleLines(card(false)), QStringList{QStringLiteral("Scharfschütze")});

  // A blank club line paints nothing where the club name would be: the header
  // area below "KUGELIX" matches the plain gradient.
  const QImage withClub = renderShareCard(card(false));
  const QImage without = renderShareCard(card(false, QStringLiteral(" ")));
  // Takes a pixel lighter than 200 for text. This works only while the gradient stays darker than
  // that in these rows; should it get lighter, the blank card would fail the check below.
  auto rowHasText = [](const QImage& img, int y) {
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y).lightness() > 200) return true;
    return false;
  };
  bool clubRow = false, blankRow = false;
  // Rows 42 to 55 of the card at three times their size, so pixel rows 126 to 167. The card with a
  // club must have text there, which shows the band is the right one for the blank card.
  for (int y = 3 * 42; y < 3 * 56; ++y) {
    clubRow |= rowHasText(withClub, y);
    blankRow |= rowHasText(without, y);
  }
  EXPECT_TRUE(clubRow);
  EXPECT_FALSE(blankRow);
}

TEST_F(ShareTest, DialogSwitchesFormatsAndSharesTheShownCard) {
  auto host = std::make_unique<QWidget>();
  // Qt treats the host as shown, with layout and visible children, without putting a window on the
  // desktop.
  host->setAttribute(Qt::WA_DontShowOnScreen);
  host->resize(1100, 720);
  host->show();
  bool closed = false;
  // The first card is the post and the later one the story, so the dialog starts on the post and
  // offers a switch.
  showShareImageDialog(host.get(), *c, card(false), QStringLiteral("kugelix-trophy.png"), QStringLiteral("Text"),
                       card(true), [&] { closed = true; });
  auto* d = openDialog(QStringLiteral("ShareImageDialog"));
  ASSERT_TRUE(d);
  auto* preview = d->findChild<AchievementShareCardView*>();
  ASSERT_TRUE(preview);
  EXPECT_FALSE(preview->card().story);
  EXPECT_EQ(preview->boxSize(), QSize(300, 400));
  d->findChild<QPushButton*>(QStringLiteral("ShareFormatStory"))->click();
  EXPECT_TRUE(preview->card().story);
  EXPECT_EQ(preview->boxSize(), QSize(300, 420));
  // The story's 533.33 is scaled by 420 / 533.33 = 0.7875, which brings the width down to about
  // 236.
  EXPECT_LT(preview->shownSize().width(), 300);  // scaled down to fit 420 high
  EXPECT_NEAR(preview->shownSize().height(), 420, 0.01);
  testing::saveScreenshot(d, QStringLiteral("ShareImageDialog"), true);
  d->findChild<QPushButton*>(QStringLiteral("ShareFormatPost"))->click();
  EXPECT_FALSE(preview->card().story);
  // Back to the story before sharing. The dialog was opened with the post, so the 900 by 1600
  // pictures below show that the card on display is shared and not the first one.
  d->findChild<QPushButton*>(QStringLiteral("ShareFormatStory"))->click();

  d->findChild<QPushButton*>(QStringLiteral("ShareButton"))->click();
  settle();
  EXPECT_TRUE(closed);
  // Saved where the member chose, from the proposed documents path.
  ASSERT_EQ(proposed.size(), 1);
  EXPECT_EQ(QFileInfo(proposed[0]).fileName(), QStringLiteral("kugelix-trophy.png"));
  EXPECT_EQ(QFileInfo(proposed[0]).absolutePath(),
            QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absoluteFilePath());
  // The file name is the same for both formats; only the size tells which card was written.
  EXPECT_EQ(QImage(home.filePath(QStringLiteral("kugelix-trophy.png"))).size(), QSize(900, 1600));
  // On the clipboard: the picture and the text.
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(mime);
  EXPECT_EQ(mime->text(), QStringLiteral("Text"));
  EXPECT_EQ(QImage::fromData(mime->data(QStringLiteral("image/png"))).size(), QSize(900, 1600));
  // The private folder is the user's alone and empty again; the shared
  // temporary folder never held the picture.
  const QString privateFolder =
      QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("share"));
  EXPECT_TRUE(QFileInfo(privateFolder).isDir());
  EXPECT_EQ(QFileInfo(privateFolder).permissions() & 0x0077, 0);  // no group or other bits
  // The folder itself stays, but no copy of the picture may remain in it once sharing is done.
  EXPECT_TRUE(filesIn(privateFolder).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(QStringLiteral("kugelix-trophy.png"))));
}

TEST_F(ShareTest, WithoutAStoryCardThereIsNoSwitchAndCancellingTheSaveStillCopies) {
  auto host = std::make_unique<QWidget>();
  host->setAttribute(Qt::WA_DontShowOnScreen);
  host->show();
  // An empty answer stands for a member who cancels the save dialog.
  saveAnswer = [](const QString&) { return std::nullopt; };
  // No story card is passed, so there is nothing to switch to and the format button must be
  // absent.
  showShareImageDialog(host.get(), *c, card(false), QStringLiteral("kugelix-erfolg.png"), QStringLiteral("Yay"));
  auto* d = openDialog(QStringLiteral("ShareImageDialog"));
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("ShareFormatStory")));
  testing::saveScreenshot(d, QStringLiteral("ShareImageDialogPost"), true);
  d->findChild<QPushButton*>(QStringLiteral("ShareButton"))->click();
  settle();
  // Cancelling the save is not an error: the dialog closes and the post, 900 by 1200, is on the
  // clipboard although no file was written.
  EXPECT_FALSE(AppDialog::current());
  EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("kugelix-erfolg.png"))));
  EXPECT_EQ(QImage::fromData(QApplication::clipboard()->mimeData()->data(QStringLiteral("image/png"))).size(),
            QSize(900, 1200));
}

TEST_F(ShareTest, AFailedWriteShowsTheErrorAndKeepsTheDialogOpen) {
  auto host = std::make_unique<QWidget>();
  host->setAttribute(Qt::WA_DontShowOnScreen);
  host->show();
  // The folders in this path do not exist, so opening the file for writing fails.
  saveAnswer = [this](const QString&) { return std::optional<QString>(home.filePath("no/such/folder/x.png")); };
  showShareImageDialog(host.get(), *c, card(false), QStringLiteral("kugelix-trophy.png"), QStringLiteral("T"),
                       card(true));
  auto* d = openDialog(QStringLiteral("ShareImageDialog"));
  ASSERT_TRUE(d);
  auto* share = d->findChild<QPushButton*>(QStringLiteral("ShareButton"));
  share->click();
  settle();
  ASSERT_EQ(AppDialog::current(), d);
  // Looked up on the dialog itself, so the message has to appear over it and not on the host
  // behind.
  auto* bar = KugelixSnackBar::current(d);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->kind(), KugelixSnackBarKind::error);
  EXPECT_FALSE(bar->message().isEmpty());
  // Ready for another try, which now succeeds.
  EXPECT_TRUE(share->isEnabled());
  EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("ShareFormatStory"))->isEnabled());
  // Keeps the suggested file name but moves it into the home folder, where writing works.
  saveAnswer = [this](const QString& p) { return std::optional<QString>(home.filePath(QFileInfo(p).fileName())); };
  share->click();
  settle();
  EXPECT_FALSE(AppDialog::current());
  EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("kugelix-trophy.png"))));
}

TEST_F(ShareTest, TrophyBoardSharesATileAsTrophyPicture) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"));
  db().execute(QStringLiteral("UPDATE organizations SET name = 'BC Ost'"));
  const QString ch = challenge(QStringLiteral("Schießen auf 7 Meter"));
  AddAwardArgs a;
  a.challengeId = ch;
  a.organizationId = org;
  a.title = QStringLiteral("Bronzesau");
  // Tier 2 has to reach the card as the bronze accent 0xA9712F, the same colour the tier table
  // above expects.
  a.tier = 2;
  const QString award = store().addAward(a);
  db::ClubChallengeTrophiesCompanion t;
  t.id = QStringLiteral("t1");
  t.organizationId = org;
  t.challengeId = ch;
  t.playerId = QStringLiteral("p1");
  t.awardId = award;
  t.earnedAt = clock->nowUtc();
  t.createdAt = clock->nowUtc();
  db().insert(t);
  settle();
  auto s = openScreen<TrophyBoardScreen>(QSize(1100, 720));
  ASSERT_EQ(s->tiles().size(), 1u);
  auto* button = s->tiles()[0]->shareButton();
  ASSERT_TRUE(button);
  button->click();
  auto* d = openDialog(QStringLiteral("ShareImageDialog"));
  ASSERT_TRUE(d);
  // Copied before the share button is pressed, because a successful share closes the dialog and
  // the view goes with it.
  const auto shown = d->findChild<AchievementShareCardView*>()->card();
  EXPECT_EQ(shown.title, QStringLiteral("Bronzesau"));
  EXPECT_EQ(shown.subtitle, QStringLiteral("Schießen auf 7 Meter"));
  EXPECT_EQ(shown.playerName, QStringLiteral("Mia Member"));
  EXPECT_EQ(shown.accent, QColor(0xA9712F));
  EXPECT_EQ(shown.clubName, QStringLiteral("BC Ost"));
  EXPECT_FALSE(shown.dateLabel.isEmpty());
  d->findChild<QPushButton*>(QStringLiteral("ShareButton"))->click();
  settle();
  ASSERT_EQ(proposed.size(), 1);
  EXPECT_EQ(QFileInfo(proposed[0]).fileName(), QStringLiteral("kugelix-trophy.png"));
  // The text names the player and the challenge, while the trophy's own title "Bronzesau" appears
  // only on the card.
  EXPECT_EQ(QApplication::clipboard()->mimeData()->text(),
            QStringLiteral("Mia Member hat eine Trophäe bei Schießen auf 7 Meter gewonnen! 🏆 #Kugelix #Pétanque"));
}

}  // namespace
}  // namespace kx
