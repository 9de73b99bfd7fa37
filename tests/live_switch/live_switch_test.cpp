// Theme, language and text size switched while every route of the
// application is open: each screen must then look as the same screen built
// fresh under the new settings: the same texts, and the same painted texts
// (headers, tiles, charts) at the same sizes, in the same inks, as readable
// on their ground and shown as whole, the same icons and grounds filled in
// the same colours, and no German written into a screen without the tables
// (a word with letters only German has that no name of the club holds). The routes are the home tabs (with the tabs
// inside them), every screen, tournament view and player view the areas register, a presentation page by page, the club
// challenge area's own pages; a route registered later is visited by itself. For each language every visible text of
// every route is written to KX_EXPORT_DIR/visible-texts-<de|en|fr>.tsv.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QPainter>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>

#include "account/account_fakes.h"
#include "core/auth/auth_service.h"
#include "core/db/app_database.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/users.h"
#include "core/services/demo_data_service.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/sync/sync_config.h"
#include "core/util/clock.h"
#include "wiring/account_registration.h"
#include "wiring/home_registration.h"
#include "features/home/home_shell.h"
#include "features/home/navigation_bar.h"
#include "features/shell/desktop_window.h"
#include "features/shell/kugelix_app.h"
#include "features/shell/startup.h"
#include "l10n/text_tables.h"
#include "l10n/texts/helpers_texts.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/screen_host.h"
#include "shared/navigation/tournament_routes.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/account_dialogs.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/presentation_scaffold.h"
#include "shared/widgets/round_disc.h"
#include "shared/widgets/widget_helpers.h"
#include "support/event_loop.h"
#include "support/layout_checks.h"
#include "support/app_start.h"
#include "support/at_rest.h"
#include "support/every_route.h"
#include "support/painted_texts.h"
#include "support/test_outputs.h"
#include "walkthrough/app_session.h"

namespace kx {
namespace {

using test::waitUntil;

struct Look {
  bool dark;
  Language lang;
  AppFontSize size;
};

struct SwitchRun {
  Look from, to;
};

const char* code(Language l) { return l == Language::en ? "en" : l == Language::fr ? "fr" : "de"; }

std::string runName(const ::testing::TestParamInfo<SwitchRun>& info) {
  return std::string(info.param.to.dark ? "dark_" : "light_") + code(info.param.to.lang);
}

// One visible text: the widget showing it, its class and its pixel size.
struct Seen {
  QString cls;
  QString text;
  int px = 0;
  bool stored = false;  // a message's own words, kept as written
  QString where;        // the nearest named ancestors, for the fault's message
};

QString whereIs(const QWidget* w) {
  QStringList names;
  for (const QWidget* p = w->parentWidget(); p && names.size() < 3; p = p->parentWidget())
    if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) names.prepend(p->objectName());
  return names.join(QLatin1Char('/'));
}

QString plain(const QString& s) {
  QString t = Qt::mightBeRichText(s) ? QTextDocumentFragment::fromHtml(s).toPlainText() : s;
  return t.simplified();
}

// A message's own words, kept as written: not the program's texts.
bool storedWords(const QString& objectName) {
  return objectName.startsWith(QLatin1String("Message")) || objectName.startsWith(QLatin1String("PopupEntry"));
}

// The texts one widget shows.
void addTextsOf(QWidget* w, QList<Seen>& out) {
  const QString cls = QString::fromLatin1(w->metaObject()->className());
  const int px = QFontInfo(w->font()).pixelSize();
  const bool stored = storedWords(w->objectName());
  auto add = [&](const QString& s) {
    const QString t = plain(s);
    if (!t.isEmpty()) out.push_back({cls, t, px, stored, whereIs(w)});
  };
  if (auto* l = qobject_cast<QLabel*>(w)) add(l->text());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
  if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title());
  if (auto* e = qobject_cast<QLineEdit*>(w)) add(e->text().isEmpty() ? e->placeholderText() : e->text());
  if (auto* e = qobject_cast<QPlainTextEdit*>(w))
    add(e->toPlainText().isEmpty() ? e->placeholderText() : e->toPlainText());
  if (auto* e = qobject_cast<QTextEdit*>(w)) add(e->toPlainText().isEmpty() ? e->placeholderText() : e->toPlainText());
  if (auto* c = qobject_cast<QComboBox*>(w)) add(c->currentText());
  if (auto* t = qobject_cast<QTabBar*>(w))
    for (int i = 0; i < t->count(); ++i) add(t->tabText(i));
  if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model() && !qobject_cast<QComboBox*>(w->parentWidget()))
    for (int r = 0; r < std::min(v->model()->rowCount(), 200); ++r)
      for (int col = 0; col < v->model()->columnCount(); ++col) add(v->model()->index(r, col).data().toString());
  if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
    for (int i = 0; i < h->count(); ++i) add(h->model()->headerData(i, h->orientation()).toString());
}

bool onScreen(const QWidget* w) { return w->isVisible() && !w->visibleRegion().isEmpty(); }

// The app bar's signs of the connection (offline, changes waiting to sync)
// settle at their own pace after a start: two starts may show them apart.
const QStringList kConnectionSigns = {QStringLiteral("kx::SupabaseSyncButton#"),
                                      QStringLiteral("QToolButton#OfflineMark")};

bool signOfTheConnection(const QString& cls) {
  return std::any_of(kConnectionSigns.begin(), kConnectionSigns.end(),
                     [&](const QString& c) { return cls.startsWith(c); });
}

bool inSignOfTheConnection(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (signOfTheConnection(QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName()))
      return true;
  return false;
}

// Every text shown inside `root` (which is on screen).
QList<Seen> visibleTexts(QWidget* root) {
  QList<Seen> out;
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all)
    if (onScreen(w) && !inSignOfTheConnection(w)) addTextsOf(w, out);
  return out;
}

// A route's state worth comparing: its texts and a picture.
struct Snapshot {
  QList<Seen> texts;
  QImage picture;
  QList<test::PaintedText> painted;  // what the painter drew as text, headers and tiles too
  QList<test::PaintedGlyph> glyphs;  // the icons it drew, and in what colour
  QList<test::PaintedGlyph> fills;   // the grounds it filled (cards, pills, bars), and in what colour
  QStringList stalePaints;           // widgets whose palette or style sheet holds a colour only the old theme has
  QStringList guessed;               // texts the switch put into the new language by a guess, still shown
};

// Colours the old theme has and the new one not.
QSet<QRgb> onlyIn(const AppThemeData& old, const AppThemeData& now) {
  auto colours = [](const AppThemeData& t) {
    QSet<QRgb> s;
    t.scheme.forEachRole([&](const char*, const QColor& c) { s.insert(c.rgb() & 0xFFFFFF); });
    for (const QColor& c :
         {t.textColor, t.pageBackground, t.card.color, t.divider, t.appBar.background, t.appBar.foreground})
      if (c.isValid()) s.insert(c.rgb() & 0xFFFFFF);
    s.remove(0xFFFFFF);
    s.remove(0);
    return s;
  };
  return colours(old).subtract(colours(now));
}

int pixelsOf(const QImage& image, const QSet<QRgb>& colours) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb last = 0;
    bool lastIn = false;
    for (int x = 0; x < image.width(); ++x) {
      // Neighbours mostly share their colour: each colour of a run is looked up once.
      const QRgb c = line[x] & 0xFFFFFF;
      if (x == 0 || c != last) {
        last = c;
        lastIn = colours.contains(c);
      }
      n += lastIn;
    }
  }
  return n;
}

bool ownColours(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (w->property(kOwnColoursProperty).toBool()) return true;
  return false;
}

QStringList stalePaintsIn(QWidget* root, const QSet<QRgb>& stale) {
  QStringList out;
  static const QRegularExpression hex(QStringLiteral("#(?:[0-9a-fA-F]{2})?([0-9a-fA-F]{6})\\b"));
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    if (!w->isVisible() || ownColours(w)) continue;
    const QString name = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
    if (w->testAttribute(Qt::WA_SetPalette))
      for (auto role : {QPalette::WindowText, QPalette::Window, QPalette::Text, QPalette::Base, QPalette::ButtonText,
                        QPalette::Button})
        if (w->palette().isBrushSet(QPalette::Active, role) &&
            stale.contains(w->palette().color(QPalette::Active, role).rgb() & 0xFFFFFF))
          out << name + QStringLiteral(" palette");
    for (auto it = hex.globalMatch(w->styleSheet()); it.hasNext();)
      if (stale.contains(QColor(QLatin1Char('#') + it.next().captured(1)).rgb() & 0xFFFFFF))
        out << name + QStringLiteral(" style sheet");
  }
  out.removeDuplicates();
  return out;
}

// Texts still shown that the switch translated by a guess: one text of the
// old language with several entries in the tables, none told apart by the
// texts around it. Such a piece has to hold its text key.
QStringList guessedTextsIn(QWidget* root) {
  QStringList out;
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    const QStringList unsure = w->property(kUnsureTextsProperty).toStringList();
    if (unsure.isEmpty() || !onScreen(w)) continue;
    QList<Seen> shown;
    addTextsOf(w, shown);
    for (const Seen& s : shown)
      if (unsure.contains(s.text))
        out << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + s.text + QLatin1Char('"');
  }
  out.removeDuplicates();
  return out;
}

// A painted line that goes on in the line below it, painted by the same
// widget: a part of a longer text (a name wrapped in a narrow tile), not a
// text of its own.
bool wrappedOver(const test::PaintedText& t, const QList<test::PaintedText>& all) {
  for (const test::PaintedText& o : all)
    if (&o != &t && o.cls == t.cls && o.rect.top() >= t.rect.bottom() - 2 &&
        o.rect.top() <= t.rect.bottom() + t.rect.height() / 2 && o.rect.left() < t.rect.right() &&
        o.rect.right() > t.rect.left())
      return true;
  return false;
}

// German texts of the tables that `lang` writes otherwise.
QSet<QString> germanOnlyTexts(Language lang) {
  QSet<QString> german, theirs;
  for (const TextTable* table : allTextTables())
    for (const Text* t : *table) {
      theirs.insert(t->in(lang));
      if (t->in(Language::de) != t->in(lang) && t->in(Language::de).trimmed().size() > 3)
        german.insert(t->in(Language::de).trimmed());
    }
  return german.subtract(theirs);
}

// 1280x800, or KX_SWITCH_SIZE ("800x540") for a look at another size.
QSize windowSize() {
  const QStringList wh = qEnvironmentVariable("KX_SWITCH_SIZE").split(QLatin1Char('x'));
  return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize(1280, 800);
}

void settle() { test::settleRoutes(); }

// The application on one database, signed in as the club's administrator.
class App {
 public:
  App(const QString& folder, const Look& look, const QString& tournamentId, QSize size = windowSize()) {
    test::prepareAppStart();
    auto prefs = std::make_shared<PreferenceStore>(folder + QStringLiteral("/prefs.json"));
    prefs->setString(LocaleController::kKey, QString::fromLatin1(code(look.lang)));
    if (!tournamentId.isEmpty()) prefs->setString(SelectedTournamentController::kKey, tournamentId);
    rt_ = shell::AppRuntime::start({prefs, folder, true, auth_});
    rt_->window().resize(size);
    set(look);
    lookup_.db = std::make_unique<auth::DbAuthUserLookup>(rt_->providers().databaseProvider());
    accounts_.accounts.push_back(
        {QStringLiteral("uid-sweep"), QStringLiteral("mara@club.test"), QStringLiteral("geheim1")});
  }
  ~App() { walk::stopApplication(rt_); }

  shell::AppRuntime& rt() { return *rt_; }
  db::AppDatabase& db() { return rt_->providers().databaseProvider(); }

  void set(const Look& look) {
    auto& p = rt_->providers();
    p.themeModeControllerProvider().setAppearance(look.dark ? AppAppearance::dark : AppAppearance::light);
    p.localeControllerProvider().setLocale(QLocale(QString::fromLatin1(code(look.lang))));
    p.appFontScaleControllerProvider().setSize(look.size);
    test::settleAnimations();
  }

  home::HomeShell* signIn() {
    bool signedIn = false;
    service_.login(QStringLiteral("mara@club.test"), QStringLiteral("geheim1"), [&](auto&&...) { signedIn = true; });
    if (!waitUntil([&] { return signedIn; }, 5000)) return nullptr;
    home::HomeShell* shell = walk::reachHome(*rt_);
    // No server answers: the offline banner gives way to the small sign after
    // a while. Both starts show the small sign, however long they took.
    rt_->providers().offlineBannerMinimizedProvider().set(true);
    settle();
    return shell;
  }

 private:
  test::FakeAccounts accounts_;
  test::LateLookup lookup_;
  auth::AuthService service_{lookup_, &accounts_};
  std::shared_ptr<shell::AuthServiceGateAuth> auth_ = std::make_shared<shell::AuthServiceGateAuth>(service_);
  std::unique_ptr<shell::AppRuntime> rt_;
};

using test::closeRoute;
using test::eachInnerTab;
using test::everyRoute;
using test::showRoute;
using Route = test::SweepRoute;

// Every route, and the pages an area opens from its own list.
std::vector<Route> switchedRoutes(const home::HomeShell* shell, const test::RouteSubjects& ids) {
  std::vector<Route> routes = everyRoute(shell, ids);
  for (Route& r : test::challengePageRoutes()) routes.push_back(std::move(r));
  return routes;
}

void selectTab(home::HomeShell* shell, int index) {
  shell->selectDestination(index);
  settle();
}

// The tournament systems area, the rulebook and the boule catalogue's
// entries are German in every language.
const QStringList kGermanByDesign = {QStringLiteral("challenges/catalog"), QStringLiteral("screen/RulebookListScreen"),
                                     QStringLiteral("screen/TournamentAdvisorScreen"),
                                     QStringLiteral("screen/TournamentSystemsScreen")};
// The learning modules' content is German in every language; the screen around it is not.
const QStringList kGermanContentByDesign = {QStringLiteral("screen/LearningListScreen")};

// The words of `text` written with letters only German has (ä, ö, ü, ß)
// that are none of `known` (the club's own names and titles): German the
// program wrote into a screen without the tables, which no other language has.
QStringList germanLetterWords(const QString& text, const QSet<QString>& known = {}) {
  static const QRegularExpression word(QStringLiteral("[\\p{L}]+"));
  static const QRegularExpression letters(QStringLiteral("[äöüßÄÖÜ]"));
  QStringList out;
  for (auto it = word.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    const QString w = m.captured();
    if (!letters.match(w).hasMatch() || known.contains(w)) continue;
    // A name cut short to "…" is the start of one the club holds.
    const bool cut = text.mid(m.capturedEnd(), 1) == QString(QChar(0x2026));
    if (cut && std::any_of(known.begin(), known.end(), [&](const QString& k) { return k.startsWith(w); })) continue;
    out << w;
  }
  return out;
}

// The words with German letters that the club's own data holds (names,
// titles a member wrote), from every text of every table.
QSet<QString> germanLetterWordsOf(db::AppDatabase& db) {
  QSet<QString> out;
  const auto tables = db.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
  for (size_t i = 0; i < tables.size(); ++i) {
    const auto rows =
        db.select(QStringLiteral("SELECT * FROM \"%1\"").arg(tables[i].textValue(QStringLiteral("name"))));
    for (size_t r = 0; r < rows.size(); ++r)
      for (int c = 0; c < int(rows.columns().size()); ++c)
        for (const QString& w : germanLetterWords(db::toText(rows[r].value(c)))) out.insert(w);
  }
  return out;
}

// Routes showing what a server says (none answers here): their texts differ
// between two starts, so only their colours are compared.
const QStringList kFromTheServer = {
    QStringLiteral("screen/FeatureVotingScreen"), QStringLiteral("screen/OrganizationsAdminScreen"),
    QStringLiteral("screen/ServerMonitoringScreen"), QStringLiteral("screen/SyncStatusScreen")};
// Pieces that paint the time of day: two starts a minute apart differ.
const QStringList kTellTheTime = {QStringLiteral("kx::PresentationClock#")};

QList<test::PaintedText> withoutTheTime(QList<test::PaintedText> texts) {
  texts.removeIf([](const test::PaintedText& t) {
    return std::any_of(kTellTheTime.begin(), kTellTheTime.end(), [&](const QString& c) { return t.cls.startsWith(c); });
  });
  return texts;
}

QString routeOf(const QString& name) { return name.section(QLatin1Char('#'), 0, 0); }

// A presentation pages on, and its round list scrolls through its rows, by
// itself (on a slow machine between the fresh look and the switched one):
// each of its pages is visited in turn, "<route>#<page id>", with the round
// list at its top, and a look during which it paged on or the list moved is
// taken again.
template <class Visit>
void eachPresentationPage(PresentationScaffold* frame, const QString& route, Visit visit) {
  QPointer<PresentationScaffold> alive(frame);
  const QStringList ids = frame->pageIds();
  for (int i = 0; alive && i < ids.size(); ++i) {
    const QString name = route + QLatin1Char('#') + (ids[i].isEmpty() ? QString::number(i) : ids[i]);
    bool held = false;
    for (int attempt = 0; alive && !held && attempt < 5; ++attempt) {
      frame->runAction(QStringLiteral("first"));
      for (int k = 0; k < i; ++k) frame->runAction(QStringLiteral("next"));
      std::vector<QScrollBar*> rounds;
      for (auto* list : frame->findChildren<QWidget*>(QStringLiteral("roundMatchesView")))
        if (auto* area = list->findChild<QAbstractScrollArea*>()) rounds.push_back(area->verticalScrollBar());
      for (auto* bar : rounds) bar->setValue(bar->minimum());
      settle();
      int turned = 0;
      std::vector<QMetaObject::Connection> counting{
          QObject::connect(frame, &PresentationScaffold::pageChanged, [&] { ++turned; })};
      for (auto* bar : rounds) counting.push_back(QObject::connect(bar, &QScrollBar::valueChanged, [&] { ++turned; }));
      const bool there = frame->currentIndex() == i;
      if (there) visit(name);
      for (const auto& k : counting) QObject::disconnect(k);
      held = there && turned == 0;
    }
    if (alive && !held) ADD_FAILURE() << name.toStdString() << " did not stay on its page";
  }
}

// Visits a route as it is and with each tab inside it, or a presentation's
// every page.
template <class Visit>
void eachView(QWidget* page, const QString& route, Visit visit) {
  for (auto* frame : page->findChildren<PresentationScaffold*>())
    if (frame->isVisible() && frame->pageIds().size() > 1) return eachPresentationPage(frame, route, visit);
  eachInnerTab(page, route, visit);
}

// A first-run introduction that a route opens over the window by itself
// (the helpers' one, the first time their tab shows): a member reads it and
// closes it before going anywhere else, and cannot open anything while it is
// open. The sweeps close it where it opens, after `look` saw it.
void closeIntros(QWidget* window, const std::function<void(QWidget*)>& look = {}) {
  for (AppDialog* d : AppDialog::openDialogsOver(window)) {
    if (!d->findChild<QWidget*>(QStringLiteral("ModuleIntroDialog")) || !d->primaryButton()) continue;
    if (look) look(d);
    d->primaryButton()->click();
    settle();
  }
}

// The helpers' introduction as it opens for a club that has not seen it,
// over whatever the window shows; what a switch does to it is looked at as
// to any dialog.
const QString kIntroRoute = QStringLiteral("intro/helpers");
QWidget* openHelpersIntro(QWidget* window, const QString& folder) {
  const QString unseen = folder + QStringLiteral("/intro-unseen.json");
  QFile::remove(unseen);
  PreferenceStore store(unseen);
  ModuleIntroDialog::showIfNeeded(window, kit::l10n()(texts::helpers::introText), kit::icons::volunteer,
                                  QStringLiteral("helpers"), kit::l10n()(texts::helpers::introTitle), store);
  settle();
  AppDialog* d = AppDialog::current();
  return d && d->findChild<QWidget*>(QStringLiteral("ModuleIntroDialog")) ? d : nullptr;
}

// The demo club with its administrator, the account the sweeps sign in with.
test::RouteSubjects prepareClub(const QString& folder, const Look& look) {
  test::RouteSubjects ids;
  App app(folder, look, {});
  auto& db = app.db();
  test::fillDemoClub(db);
  auto idOf = [&](int64_t type) {
    return db::toText(
        db.select(QStringLiteral("SELECT id FROM tournaments WHERE type = ? ORDER BY name LIMIT 1"), {type}).scalar());
  };
  ids.turnier = idOf(db::TournamentType::tournament);
  ids.championship = idOf(db::TournamentType::championship);
  ids.player = db::toText(db.select(QStringLiteral("SELECT id FROM players ORDER BY last_name LIMIT 1")).scalar());
  db::User u;
  u.id = QStringLiteral("u-sweep");
  u.supabaseUserId = QStringLiteral("uid-sweep");
  u.username = QStringLiteral("mara");
  u.email = QStringLiteral("mara@club.test");
  u.role = 1;
  u.playerId = ids.player;
  u.organizationId = db::AppDatabase::kDefaultOrganizationId;
  u.createdAt = u.updatedAt = Clock::instance().nowUtc();
  db.insertRow(u);
  return ids;
}

class LiveSwitch : public ::testing::TestWithParam<SwitchRun> {
 protected:
  QTemporaryDir dir;
  test::RouteSubjects ids;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ids = prepareClub(dir.path(), GetParam().from);
  }

  static Snapshot take(QWidget* shown) {
    // A page closed above hands the focus back to a field below it, which
    // then wears its focus ring: the look is of the route at rest.
    if (QWidget* focused = QApplication::focusWidget()) {
      focused->clearFocus();
      test::drainEvents();
    }
    // Under a real window the pointer rests somewhere: away from the window,
    // so that no card wears its hover.
    if (QScreen* screen = shown->screen()) {
      const QRect frame = shown->window()->frameGeometry();
      QPoint away = screen->geometry().bottomRight();
      if (frame.contains(away)) away = screen->geometry().topLeft();
      if (!frame.contains(away) && QCursor::pos() != away) {
        QCursor::setPos(screen, away);
        QWidget* window = shown->window();
        (void)waitUntil([window] { return !window->underMouse(); }, 2000);
        test::drainEvents();
      }
    }
    // Nothing that comes later (a card rebuilt on an answer, a piece
    // deleted later, an entrance) is still on its way.
    test::waitForRest(shown);
    Snapshot s;
    s.texts = visibleTexts(shown);
    s.picture = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    s.painted = test::paintedTexts(shown);
    s.painted.removeIf([](const test::PaintedText& t) { return signOfTheConnection(t.cls); });
    s.glyphs = test::paintedGlyphs(shown);
    s.glyphs.removeIf([](const test::PaintedGlyph& g) { return signOfTheConnection(g.cls); });
    s.fills = test::paintedFills(shown);
    s.fills.removeIf([](const test::PaintedGlyph& g) { return signOfTheConnection(g.cls); });
    return s;
  }
};

TEST_P(LiveSwitch, EveryOpenRouteLooksAsBuiltFreshAfterTheSwitch) {
  const SwitchRun run = GetParam();
  std::map<QString, Snapshot> switched, fresh;
  QSet<QString> clubWords;
  QStringList names;
  QString introOver;  // the route the introduction opened over, when not the window's own size
  AppThemeData before, after;
  {
    App app(dir.path(), run.from, ids.turnier);
    home::HomeShell* shell = app.signIn();
    ASSERT_NE(shell, nullptr);
    const auto routes = switchedRoutes(shell, ids);
    // Every route opened under the old settings: each tab built with the
    // tabs inside it, the pages stacked, the dialogs above them.
    for (const Route& r : routes)
      if (r.tab >= 0) {
        selectTab(shell, r.tab);
        eachInnerTab(shell, r.name, [](const QString&) {});
        closeIntros(&app.rt().window());
        names << r.name;
      }
    std::vector<std::pair<QString, QPointer<QWidget>>> pages, dialogs;
    for (const Route& r : routes)
      if (r.make)
        if (QWidget* w = r.make(app.rt().providers()))
          (qobject_cast<QDialog*>(w) ? dialogs : pages).emplace_back(r.name, w);
    // A route that takes the whole screen (the presentation) would leave
    // every route above it at the screen's size: it is opened last, above
    // all, so that it is looked at and closed first.
    const QSize windowWas = app.rt().window().size();
    std::vector<std::pair<QString, QPointer<QWidget>>> wholeScreen;
    for (auto* list : {&pages, &dialogs})
      for (auto it = list->begin(); it != list->end();) {
        it->second = showRoute(it->second);
        closeIntros(&app.rt().window());
        if (app.rt().window().size() == windowWas) {
          names << it->first;
          ++it;
          continue;
        }
        closeRoute(it->second);
        wholeScreen.emplace_back(it->first, nullptr);
        it = list->erase(it);
      }
    ASSERT_EQ(app.rt().window().size(), windowWas);
    for (auto& [name, w] : wholeScreen)
      for (const Route& r : routes)
        if (r.name == name) {
          names << name;
          w = showRoute(r.make(app.rt().providers()));
          closeIntros(&app.rt().window());
        }
    // A new club's first introduction, above all while the look switches,
    // and so over the top route (the fresh one is opened over it too: a
    // route that takes the whole screen takes the window along).
    QPointer<QWidget> intro = openHelpersIntro(&app.rt().window(), dir.path());
    ASSERT_FALSE(intro.isNull()) << "the helpers' introduction did not open";
    names << kIntroRoute;
    if (!wholeScreen.empty()) introOver = wholeScreen.back().first;
    before = currentAppTheme();
    app.set(run.to);
    after = currentAppTheme();
    ASSERT_NE(before.isDark(), after.isDark());
    const QSet<QRgb> stale = onlyIn(before, after);
    auto look = [&](QWidget* shown, const QString& route) {
      eachView(shown, route, [&](const QString& name) {
        switched[name] = take(shown);
        switched[name].stalePaints = stalePaintsIn(shown, stale);
        switched[name].guessed = guessedTextsIn(shown);
      });
    };
    // From the top down, each looked at while it is on top.
    ASSERT_FALSE(intro.isNull()) << "the helpers' introduction went away";
    look(intro, kIntroRoute);
    closeIntros(&app.rt().window());
    for (auto* list : {&wholeScreen, &dialogs, &pages})
      for (auto it = list->rbegin(); it != list->rend(); ++it) {
        ASSERT_FALSE(it->second.isNull()) << it->first.toStdString() << " went away";
        look(it->second, it->first);
        closeRoute(it->second);
      }
    for (const Route& r : routes)
      if (r.tab >= 0) {
        selectTab(shell, r.tab);
        look(shell, r.name);
      }
  }
  {
    App app(dir.path(), run.to, ids.turnier);
    home::HomeShell* shell = app.signIn();
    ASSERT_NE(shell, nullptr);
    clubWords = germanLetterWordsOf(app.db());
    auto freshIntro = [&] {
      QWidget* intro = openHelpersIntro(&app.rt().window(), dir.path());
      ASSERT_NE(intro, nullptr) << "the helpers' introduction did not open";
      fresh[kIntroRoute] = take(intro);
      closeIntros(&app.rt().window());
    };
    for (const Route& r : switchedRoutes(shell, ids)) {
      if (r.tab >= 0) {
        selectTab(shell, r.tab);
        closeIntros(&app.rt().window());
        eachInnerTab(shell, r.name, [&](const QString& name) { fresh[name] = take(shell); });
        continue;
      }
      QWidget* w = r.make(app.rt().providers());
      if (!w) continue;
      QWidget* shown = showRoute(w);
      closeIntros(&app.rt().window());
      eachView(shown, r.name, [&](const QString& name) { fresh[name] = take(shown); });
      if (r.name == introOver) freshIntro();
      closeRoute(shown);
    }
    if (introOver.isEmpty()) freshIntro();
  }
  ASSERT_GT(names.size(), 10);

  const QSet<QRgb> stale = onlyIn(before, after);
  const QSet<QString> german = run.to.lang == Language::de ? QSet<QString>() : germanOnlyTexts(run.to.lang);
  QStringList faults;
  QString dump;
  for (const auto& [name, now] : fresh) {
    const auto it = switched.find(name);
    if (it == switched.end()) {
      faults << name + QStringLiteral(": not seen after the switch");
      continue;
    }
    const Snapshot& was = it->second;
    for (const Seen& t : now.texts)
      dump += name + QLatin1Char('\t') + t.cls + QLatin1Char('\t') +
              QString(t.text).replace(QLatin1Char('\t'), QLatin1Char(' ')) + QLatin1Char('\n');
    QString picture = name;
    picture.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    kx::testing::saveScreenshot(was.picture,
                                QStringLiteral("LiveSwitch_%1_%2").arg(QLatin1String(code(run.to.lang)), picture),
                                run.to.dark, windowSize());
    kx::testing::saveScreenshot(now.picture,
                                QStringLiteral("LiveSwitchFresh_%1_%2").arg(QLatin1String(code(run.to.lang)), picture),
                                run.to.dark, windowSize());
    // The same size: a page takes the window's, before and after the switch.
    if (was.picture.size() != now.picture.size())
      faults << name + QStringLiteral(": %1x%2, built fresh %3x%4")
                           .arg(was.picture.width())
                           .arg(was.picture.height())
                           .arg(now.picture.width())
                           .arg(now.picture.height());
    // The same texts.
    QStringList a, b;
    for (const Seen& s : was.texts) a << s.cls + QLatin1Char('\t') + s.text;
    for (const Seen& s : now.texts) b << s.cls + QLatin1Char('\t') + s.text;
    QStringList onlyOld, onlyNew;
    for (const QString& s : a)
      if (!b.contains(s)) onlyOld << s;
    for (const QString& s : b)
      if (!a.contains(s)) onlyNew << s;
    if ((!onlyOld.isEmpty() || !onlyNew.isEmpty()) && !kFromTheServer.contains(routeOf(name)))
      faults << name + QStringLiteral(": kept [") + onlyOld.join(QStringLiteral(" | ")) +
                    QStringLiteral("] instead of [") + onlyNew.join(QStringLiteral(" | ")) + QLatin1Char(']');
    // The same sizes for the same texts: a text shown more than once (an
    // icon, a role) is compared size by size, smallest first.
    std::map<QString, std::vector<std::pair<int, QString>>> sizesWas, sizesNow;
    for (const Seen& s : was.texts) sizesWas[s.cls + QLatin1Char('\t') + s.text].push_back({s.px, s.where});
    for (const Seen& s : now.texts) sizesNow[s.cls + QLatin1Char('\t') + s.text].push_back({s.px, s.where});
    for (auto& [key, sizes] : sizesWas) {
      auto f = sizesNow.find(key);
      if (f == sizesNow.end()) continue;
      std::sort(sizes.begin(), sizes.end());
      std::sort(f->second.begin(), f->second.end());
      for (size_t i = 0; i < std::min(sizes.size(), f->second.size()); ++i)
        if (std::abs(sizes[i].first - f->second[i].first) > 1)
          faults << name + QStringLiteral(": \"%1\" in %2 at %3 px, built fresh %4 px")
                               .arg(key.section(QLatin1Char('\t'), 1), sizes[i].second)
                               .arg(sizes[i].first)
                               .arg(f->second[i].first);
    }
    // The same painted texts, at the same sizes, as readable: what a header,
    // a chart or a tile paints is no widget's text.
    for (const QString& p :
         test::paintedDifferences(withoutTheTime(was.painted), was.picture, withoutTheTime(now.painted), now.picture))
      if (!kFromTheServer.contains(routeOf(name)) || !p.startsWith(QLatin1String("paints [")))
        faults << name + QStringLiteral(": ") + p;
    // No icon in a colour the piece built fresh does not paint: what a
    // piece keeps of the old theme need not be a colour only that theme has.
    for (const QString& p : test::glyphDifferences(was.glyphs, now.glyphs)) faults << name + QStringLiteral(": ") + p;
    // No ground filled in a colour the piece built fresh fills nothing in.
    for (const QString& p : test::fillDifferences(was.fills, now.fills)) faults << name + QStringLiteral(": ") + p;
    // No colour only the old theme has.
    for (const QString& p : was.stalePaints) faults << name + QStringLiteral(": old colour in ") + p;
    for (const QString& g : was.guessed) faults << name + QStringLiteral(": translated by a guess: ") + g;
    const int oldPixels = pixelsOf(was.picture, stale), freshPixels = pixelsOf(now.picture, stale);
    if (oldPixels > freshPixels + 150)
      faults << name + QStringLiteral(": %1 pixels in colours of the old theme, built fresh %2")
                           .arg(oldPixels)
                           .arg(freshPixels);
    // No German text of the tables in another language.
    for (const Snapshot* s : {&was, &now}) {
      for (const Seen& t : s->texts)
        if (!t.stored && !kGermanByDesign.contains(routeOf(name)) && german.contains(t.text))
          faults << name + QStringLiteral(": German \"") + t.text + QLatin1Char('"');
      for (const test::PaintedText& t : s->painted)
        if (!kGermanByDesign.contains(routeOf(name)) && german.contains(t.text) &&
            !storedWords(t.cls.section(QLatin1Char('#'), 1)) && !wrappedOver(t, s->painted))
          faults << name + QStringLiteral(": German painted \"") + t.text + QStringLiteral("\" in ") + t.cls;
      // Nor German the tables do not hold, written into the screen as it stands.
      if (run.to.lang == Language::de || kGermanByDesign.contains(routeOf(name)) ||
          kGermanContentByDesign.contains(routeOf(name)))
        continue;
      for (const Seen& t : s->texts)
        if (!t.stored && !germanLetterWords(t.text, clubWords).isEmpty())
          faults << name + QStringLiteral(": German words in \"") + t.text + QLatin1Char('"');
      for (const test::PaintedText& t : s->painted)
        if (!storedWords(t.cls.section(QLatin1Char('#'), 1)) && !germanLetterWords(t.text, clubWords).isEmpty())
          faults << name + QStringLiteral(": German words painted \"") + t.text + QStringLiteral("\" in ") + t.cls;
    }
  }
  if (run.to.dark)
    kx::testing::keepExport(dump.toUtf8(),
                            QStringLiteral("visible-texts-%1.tsv").arg(QLatin1String(code(run.to.lang))));
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

// Each language and each theme once as the one switched to, at the largest text size.
INSTANTIATE_TEST_SUITE_P(
    EveryLook, LiveSwitch,
    ::testing::Values(
        SwitchRun{{false, Language::de, AppFontSize::normal}, {true, Language::fr, AppFontSize::extraLarge}},
        SwitchRun{{true, Language::fr, AppFontSize::normal}, {false, Language::en, AppFontSize::extraLarge}},
        SwitchRun{{false, Language::en, AppFontSize::normal}, {true, Language::de, AppFontSize::extraLarge}},
        SwitchRun{{true, Language::de, AppFontSize::normal}, {false, Language::fr, AppFontSize::extraLarge}},
        SwitchRun{{false, Language::fr, AppFontSize::normal}, {true, Language::en, AppFontSize::extraLarge}},
        SwitchRun{{true, Language::en, AppFontSize::normal}, {false, Language::de, AppFontSize::extraLarge}}),
    runName);

// The sweep's look at what is painted, on a tile that paints its own text
// and on a table's header: a text kept from before, a dark text on a dark
// tile, a text in an ink the fresh tile does not paint it in, a text kept at its old size and a text cut by its place
// (clipped or shortened to "…") are told from the fresh one; the same paint is not.
class PaintedTile : public QWidget {
 public:
  PaintedTile(QString text, QColor fill, QColor pen, int px, int width = 160, Qt::TextElideMode elide = Qt::ElideNone)
      : text_(std::move(text)), fill_(fill), pen_(pen), px_(px), elide_(elide) {
    resize(width, 48);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    QFont f = font();
    f.setPixelSize(px_);
    p.setFont(f);
    p.setPen(pen_);
    p.drawText(rect(), Qt::AlignCenter, QFontMetrics(f).elidedText(text_, elide_, width()));
  }

 private:
  QString text_;
  QColor fill_, pen_;
  int px_;
  Qt::TextElideMode elide_;
};

QWidget* headedTable(const QString& header, int columnWidth = 100) {
  auto* t = new QTableWidget(1, 1);
  t->setHorizontalHeaderItem(0, new QTableWidgetItem(header));
  t->horizontalHeader()->setMinimumSectionSize(8);
  t->setColumnWidth(0, columnWidth);
  t->resize(200, 100);
  return t;
}

// A widget as a switch left it and the same built fresh, and a part of the
// one difference a look must find between them (none: it finds none).
struct PaintCase {
  const char* what;
  std::function<QWidget*()> switched, fresh;
  const char* fault;
};

void expectDifferences(const std::vector<PaintCase>& cases,
                       const std::function<QStringList(QWidget*, QWidget*)>& differences) {
  for (const PaintCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QWidget> a(c.switched()), b(c.fresh());
    for (QWidget* w : {a.get(), b.get()}) {
      w->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(w, kx::test::patientMs()));
    }
    const QStringList found = differences(a.get(), b.get());
    if (!c.fault) {
      EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
      continue;
    }
    ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found.first().contains(QLatin1String(c.fault))) << found.first().toStdString();
  }
}

TEST(PaintedTexts, SwitchedPaintIsToldFromFreshByTextSizeInkContrastAndCut) {
  const QColor dark(0x1E, 0x1E, 0x24), light(0xEE, 0xEE, 0xF2), darkText(0x22, 0x22, 0x2A);
  const std::vector<PaintCase> cases = {
      {"the same paint", [&] { return new PaintedTile("Pts", dark, light, 14); },
       [&] { return new PaintedTile("Pts", dark, light, 14); }, nullptr},
      {"a tile kept its language", [&] { return new PaintedTile("Pkt.", dark, light, 14); },
       [&] { return new PaintedTile("Pts", dark, light, 14); }, "paints [Pkt."},
      {"a dark text on a dark tile", [&] { return new PaintedTile("Pts", dark, darkText, 14); },
       [&] { return new PaintedTile("Pts", dark, light, 14); }, "hard to read"},
      {"a tile kept the ink the old theme gave it, readable still",
       [&] { return new PaintedTile("Pts", dark, QColor(0xFF, 0xD2, 0x4A), 14); },
       [&] { return new PaintedTile("Pts", dark, light, 14); },
       "painted \"Pts\" in QWidget# in #ffffd24a, built fresh #ffeeeef2"},
      {"a tile kept its size", [&] { return new PaintedTile("Pts", dark, light, 14); },
       [&] { return new PaintedTile("Pts", dark, light, 18); }, "at 14 px, built fresh 18 px"},
      {"a header kept its language", [] { return headedTable("Sp."); }, [] { return headedTable("J"); }, "paints [Sp."},
      {"a tile kept its old width and clips the text",
       [&] { return new PaintedTile("Victoires", dark, light, 18, 40); },
       [&] { return new PaintedTile("Victoires", dark, light, 18, 160); }, "\"Victoires\" in QWidget# cut to"},
      {"a tile shortens the text to its old width",
       [&] { return new PaintedTile("Victoires", dark, light, 18, 50, Qt::ElideRight); },
       [&] { return new PaintedTile("Victoires", dark, light, 18, 160, Qt::ElideRight); },
       "\"Victoires\" in QWidget# cut to \"V"},
      {"a header column kept its old width", [] { return headedTable("Victoires", 30); },
       [] { return headedTable("Victoires"); }, "\"Victoires\" in QHeaderView# cut to"},
      {"both cut alike", [&] { return new PaintedTile("Victoires", dark, light, 18, 40); },
       [&] { return new PaintedTile("Victoires", dark, light, 18, 40); }, nullptr},
  };
  expectDifferences(cases, [](QWidget* a, QWidget* b) {
    const QImage pa = a->grab().toImage(), pb = b->grab().toImage();
    return test::paintedDifferences(test::paintedTexts(a), pa, test::paintedTexts(b), pb);
  });
}

// A line drawn into a box lower than its text is cut in height by the
// painter, built fresh as well as after a switch; a line in a box of its
// height, and one that a scroll area's edge cuts, are not.
TEST(PaintedTexts, ALineDrawnIntoABoxLowerThanItsTextIsFound) {
  class Line : public QWidget {
   public:
    explicit Line(int box) : box_(box) { resize(200, 40); }

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      QFont f = font();
      f.setPixelSize(18);
      p.setFont(f);
      p.drawText(QRect(4, 4, 190, box_ ? box_ : QFontMetrics(f).height()), Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("Sélectionner la fiche joueur"));
    }

   private:
    int box_;
  };
  const struct {
    const char* what;
    int box;  // 0: the text's own height
    bool scrolledHalfOut;
    int found;
  } cases[] = {{"a box of 16 for 18 px", 16, false, 1},
               {"a box of its height", 0, false, 0},
               {"half out of a scroll area", 0, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QScrollArea area;
    auto* line = new Line(c.box);
    area.setWidget(line);
    area.resize(220, c.scrolledHalfOut ? 20 : 80);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area, kx::test::patientMs()));
    const QStringList found = test::textsCutDown(test::paintedTexts(&area));
    ASSERT_EQ(found.size(), c.found) << found.join(QLatin1Char('\n')).toStdString();
    if (c.found) {
      EXPECT_TRUE(found[0].contains(QLatin1String("of its letters"))) << found[0].toStdString();
    }
  }
}

// German written into a screen without the tables is told by its letters:
// a word with ä, ö, ü or ß that is none of the club's own names.
// The sweep looks at a screen at rest. A card that an answer rebuilds in
// steps, each step setting off the next on the event loop (a server's answer
// read piece by piece), is still growing after the passes a drain runs; the
// wait for rest sees it whole and laid out. A piece that never stands still
// ends the wait too, told as never at rest.
TEST(AtRest, ALookWaitsUntilNothingMovesAndEndsAtAPieceMovingForEver) {
  QWidget page;
  auto* col = new QVBoxLayout(&page);
  auto* card = new QFrame;
  auto* rows = new QVBoxLayout(card);
  col->addWidget(card);
  col->addStretch(1);
  page.resize(320, 480);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, kx::test::patientMs()));
  constexpr int kSteps = 12;
  int done = 0;
  std::function<void()> step = [&] {
    auto* row = new QLabel(QStringLiteral("Upload queue %1: nothing waiting to be sent").arg(++done), card);
    row->setWordWrap(true);
    rows->addWidget(row);
    if (done < kSteps) QTimer::singleShot(0, card, step);
  };
  QTimer::singleShot(0, card, step);
  test::drainEvents();
  EXPECT_LT(done, kSteps) << "a drain saw the card whole: the case shows nothing";
  EXPECT_TRUE(test::waitForRest(&page));
  EXPECT_EQ(done, kSteps);
  EXPECT_EQ(card->findChildren<QLabel*>().size(), kSteps);
  EXPECT_TRUE(test::layoutFaults(&page).isEmpty()) << test::layoutFaults(&page).join(QLatin1Char('\n')).toStdString();

  auto* ticker = new QLabel(QStringLiteral("Anna 13:7 · Ben 11:13"), &page);
  ticker->show();
  std::function<void()> drift = [&] {
    ticker->move(ticker->x() + 1, 0);
    QTimer::singleShot(0, ticker, drift);
  };
  drift();
  EXPECT_FALSE(test::waitForRest(&page));
  delete ticker;
}

TEST(GermanLetters, AWordOnlyGermanWritesIsFoundUnlessTheClubWroteIt) {
  const QSet<QString> club = {QStringLiteral("Schröder")};
  const struct {
    const char* text;
    QStringList found;
  } cases[] = {
      {"Anna führt · Letztes: 13:7", {QStringLiteral("führt")}},
      {"Anna en tête · Dernier : 13:7", {}},
      {"Karin Schröder", {}},
      {"Karin Schröd…", {}},
      {"Anna füh…", {QStringLiteral("füh")}},
      {"Fräulein Schröder", {QStringLiteral("Fräulein")}},
      {"Straße", {QStringLiteral("Straße")}},
  };
  for (const auto& c : cases) EXPECT_EQ(germanLetterWords(QString::fromUtf8(c.text), club), c.found) << c.text;
}

// The sweep's look at the icons painted: a glyph on a button and a round
// icon that keep the colour they were given under the old theme are told
// from the fresh ones, even where that colour is also one of the new
// theme's; the same icons, and pictures of many colours, are not.
TEST(PaintedGlyphs, AnIconKeptInTheOldThemesColourIsToldFromFresh) {
  const QColor oldInk(0x00, 0x5A, 0x8E), newInk(0x9C, 0xCB, 0xFF), oldFill(0xCF, 0xE5, 0xFF), newFill(0x00, 0x4A, 0x77);
  auto glyphButton = [](const QColor& ink) {
    auto* b = new QPushButton(QStringLiteral("Ouvrir le dossier"));
    b->setObjectName(QStringLiteral("OpenFolder"));
    b->setIcon(glyphIcon(kit::icons::folderOpen, ink, 18));
    b->resize(220, 40);
    return static_cast<QWidget*>(b);
  };
  auto roundIcon = [](const QColor& fill, const QColor& ink) {
    return static_cast<QWidget*>(
        kit::RoundDisc::icon(kit::icons::menuBook, 24, ThemeColor::fixed(fill), ThemeColor::fixed(ink), 40));
  };
  auto picture = [](int shift) {
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) image.setPixel(x, y, qRgb((x * 8 + shift) % 256, y * 8, 128));
    auto* l = new QLabel;
    l->setPixmap(QPixmap::fromImage(image));
    l->resize(40, 40);
    return static_cast<QWidget*>(l);
  };
  const std::vector<PaintCase> cases = {
      {"the same glyph", [&] { return glyphButton(newInk); }, [&] { return glyphButton(newInk); }, nullptr},
      {"a glyph kept its colour", [&] { return glyphButton(oldInk); }, [&] { return glyphButton(newInk); },
       "icon in QPushButton#OpenFolder painted"},
      {"the same round icon", [&] { return roundIcon(newFill, newInk); }, [&] { return roundIcon(newFill, newInk); },
       nullptr},
      {"a round icon kept its colours", [&] { return roundIcon(oldFill, oldInk); },
       [&] { return roundIcon(newFill, newInk); }, "built fresh #ff9ccbff"},
      {"a picture of many colours", [&] { return picture(0); }, [&] { return picture(64); }, nullptr},
  };
  expectDifferences(cases, [](QWidget* a, QWidget* b) {
    return test::glyphDifferences(test::paintedGlyphs(a), test::paintedGlyphs(b));
  });
}

// The sweep's look at the grounds painted: a pill, a label's style sheet
// ground and a tile of its own that keep a fill the old theme gave them are
// told from the fresh ones, also where the colour is one neither theme has
// as a role (a tint the old theme picked); the same fills, and a text in
// another colour on the same ground, are not.
TEST(PaintedFills, AGroundKeptFromTheOldThemeIsToldFromFresh) {
  const QColor oldTint(0x43, 0xA0, 0x47), newTint(0x66, 0xBB, 0x6A), ink(0x22, 0x22, 0x2A), otherInk(0xEE, 0xEE, 0xF2);
  const AppThemeData theme = currentAppTheme();
  auto pill = [&](const QColor& c) {
    auto* w = new StatusPill(QStringLiteral("Aktiv"), ThemeColor::fixed(c), theme);
    w->setObjectName(QStringLiteral("ActivePill"));
    w->resize(w->sizeHint());
    return static_cast<QWidget*>(w);
  };
  auto sheet = [](const QColor& ground, const QColor& text) {
    auto* l = new QLabel(QStringLiteral("Saison"));
    l->setObjectName(QStringLiteral("SeasonBadge"));
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; padding: 4px; }")
                         .arg(ground.name(), text.name()));
    l->resize(120, 32);
    return static_cast<QWidget*>(l);
  };
  const std::vector<PaintCase> cases = {
      {"the same pill", [&] { return pill(newTint); }, [&] { return pill(newTint); }, nullptr},
      {"a pill kept its tint", [&] { return pill(oldTint); }, [&] { return pill(newTint); },
       "fill in kx::StatusPill#ActivePill painted #"},
      {"the same ground", [&] { return sheet(newTint, ink); }, [&] { return sheet(newTint, ink); }, nullptr},
      {"another text on the same ground", [&] { return sheet(newTint, ink); }, [&] { return sheet(newTint, otherInk); },
       nullptr},
      {"a style sheet kept its ground", [&] { return sheet(oldTint, ink); }, [&] { return sheet(newTint, ink); },
       "fill in QLabel#SeasonBadge painted #ff43a047, built fresh #ff66bb6a"},
      {"a tile kept its fill", [&] { return new PaintedTile("Pts", oldTint, ink, 14); },
       [&] { return new PaintedTile("Pts", newTint, ink, 14); }, "fill in QWidget# painted #ff43a047"},
  };
  expectDifferences(cases, [](QWidget* a, QWidget* b) {
    return test::fillDifferences(test::paintedFills(a), test::paintedFills(b));
  });
}

// Every tab bar, the bottom bar, every segmented control and chip row of
// every route shows its labels whole at the smallest window and the largest
// text size, in each language, nothing in an app bar lies over another or
// is cut to a few letters (the tournament's name in its band), no button of
// a glyph alone is much wider than its touch target, and
// what stands around a list or a page (rows of controls, a floating button)
// leaves it room for more than a row, a row of chips keeps to one line
// (scrolling sideways) unless it is one that wraps, no page or form
// scrolls sideways only for the room its own bar takes, and no painted line
// is cut in height by the box it is drawn in.
class LabelsWhole : public ::testing::TestWithParam<Language> {};

// The scoreboard control keeps its preview fixed above the scrolling
// settings by design; the member folds the preview away for room.
const QStringList kFixedAboveByDesign = {QStringLiteral("screen/ScoreboardControlDialog")};
// Rows of chips that wrap onto more lines: the club challenges' filters on a
// window 600 wide or more, the players' filter row when it has no room.
const QStringList kWrapByDesign = {QStringLiteral("FilterChips"), QStringLiteral("PlayersToolbar")};

TEST_P(LabelsWhole, EveryRouteShowsItsRowsOfLabelsWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const Look look{false, GetParam(), AppFontSize::extraLarge};
  const test::RouteSubjects ids = prepareClub(dir.path(), look);
  App app(dir.path(), look, ids.turnier, QSize(800, 540));
  home::HomeShell* shell = app.signIn();
  ASSERT_NE(shell, nullptr);
  QStringList faults, cramped;
  int seen = 0, barLabels = 0;
  auto look_at = [&](QWidget* shown, const QString& route) {
    eachView(shown, route, [&](const QString& name) {
      test::waitForRest(shown);
      ++seen;
      for (const QString& f : test::cutLabels(shown) + test::appBarOverlaps(shown) + test::appBarNamesCut(shown) +
                                  test::wideGlyphButtons(shown) + test::narrowTabArrows(shown) +
                                  test::wrappedChipRows(shown, kWrapByDesign) + test::sidewaysForBar(shown) +
                                  test::textsCutDown(test::paintedTexts(shown)))
        faults << name + QStringLiteral(": ") + f;
      if (!kFixedAboveByDesign.contains(routeOf(name)))
        for (const QString& f : test::crampedContent(shown)) cramped << name + QStringLiteral(": ") + f;
      // A picture of each view for a look (with KX_SCREENSHOT_DIR set).
      kx::testing::saveScreenshot(
          shown,
          QStringLiteral("Sweep-%1-%2")
              .arg(QString::fromLatin1(code(GetParam())),
                   QString(name).replace(QRegularExpression(QStringLiteral("[/#]")), QStringLiteral("-"))),
          false);
      for (const auto* bar : shown->findChildren<home::NavigationBar*>())
        if (bar->isVisible()) barLabels += int(bar->placedLabels().size());
    });
  };
  for (const Route& r : everyRoute(shell, ids)) {
    if (r.tab >= 0) {
      selectTab(shell, r.tab);
      closeIntros(&app.rt().window());
      look_at(shell, r.name);
      continue;
    }
    QWidget* w = r.make(app.rt().providers());
    if (!w) continue;
    QWidget* shown = showRoute(w);
    closeIntros(&app.rt().window());
    look_at(shown, r.name);
    closeRoute(shown);
  }
  if (QWidget* intro = openHelpersIntro(&app.rt().window(), dir.path())) {
    look_at(intro, kIntroRoute);
    closeIntros(&app.rt().window());
  } else {
    ADD_FAILURE() << "the helpers' introduction did not open";
  }
  ASSERT_GT(seen, 10);
  ASSERT_GT(barLabels, 0) << "the bottom bar showed no labels";
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " labels cut or glyph buttons too wide:\n"
                                << faults.join(QLatin1Char('\n')).toStdString();
  cramped.removeDuplicates();
  EXPECT_TRUE(cramped.isEmpty()) << cramped.size() << " lists or pages left too little room:\n"
                                 << cramped.join(QLatin1Char('\n')).toStdString();
}

// Every route's lists of rows are walked by keys: Tab reaches each list
// shown, a row is then current, Down makes the next one current, and the
// list draws that row otherwise than its neighbours (its ring).
// Standings tables are read, not chosen from.
const QStringList kNotChosenFrom = {QStringLiteral("standingsTable")};

TEST(KeyPaths, EveryRoutesListsAreWalkedByKeys) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const Look look{false, Language::de, AppFontSize::normal};
  const test::RouteSubjects ids = prepareClub(dir.path(), look);
  App app(dir.path(), look, ids.turnier, QSize(1280, 800));
  home::HomeShell* shell = app.signIn();
  ASSERT_NE(shell, nullptr);
  QStringList faults;
  int lists = 0;
  auto walk = [&](QWidget* shown, const QString& route) {
    // Keys reach a list as they do for a member: in the active window (a
    // window closed above leaves none active without a window manager).
    QWidget* top = shown->window();
    top->activateWindow();
    (void)waitUntil([top] { return top->isActiveWindow(); }, 2000);
    eachView(shown, route, [&](const QString& name) {
      for (auto* v : shown->findChildren<QAbstractItemView*>()) {
        if (!v->isVisible() || !v->model() || v->model()->rowCount(v->rootIndex()) < 2) continue;
        if (qobject_cast<QHeaderView*>(v) || v->window() != shown->window()) continue;
        if (kNotChosenFrom.contains(v->objectName())) continue;
        ++lists;
        const QString what = name + QStringLiteral(" ") + v->objectName() + QStringLiteral(" (") +
                             QString::fromLatin1(v->metaObject()->className()) + QStringLiteral(")");
        if (!(v->focusPolicy() & Qt::TabFocus)) {
          faults << what + QStringLiteral(": Tab passes it by");
          continue;
        }
        v->setFocus(Qt::TabFocusReason);
        test::drainEvents();
        if (!v->currentIndex().isValid()) {
          faults << what + QStringLiteral(": no current row once reached");
          continue;
        }
        const int was = v->currentIndex().row();
        const QImage before = v->viewport()->grab().toImage();
        QTest::keyClick(v, Qt::Key_Down);
        test::drainEvents();
        if (!v->currentIndex().isValid() || v->currentIndex().row() == was) {
          faults << what + QStringLiteral(": Down moves no row");
          continue;
        }
        if (v->viewport()->grab().toImage() == before)
          faults << what + QStringLiteral(": the current row looks as the others");
        v->clearFocus();
      }
    });
  };
  for (const Route& r : everyRoute(shell, ids)) {
    // A module's introduction opened over a tab keeps the keys from it, as it is meant to.
    if (r.tab >= 0) {
      selectTab(shell, r.tab);
      closeIntros(&app.rt().window());
      walk(shell, r.name);
      continue;
    }
    QWidget* w = r.make(app.rt().providers());
    if (!w) continue;
    QWidget* shown = showRoute(w);
    closeIntros(&app.rt().window());
    walk(shown, r.name);
    closeRoute(shown);
  }
  EXPECT_GT(lists, 0) << "the sweep reached no list";
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " of " << lists << " lists not walked by keys:\n"
                                << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LabelsWhole, ::testing::Values(Language::de, Language::en, Language::fr),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(code(info.param)); });

}  // namespace
}  // namespace kx
