// Builds every shared component offscreen in light and dark, German, English
// and French; with KX_SCREENSHOT_DIR set, a PNG of each is kept there for a look.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/settings/app_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/status_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/app_info_dialog.h"
#include "shared/widgets/compact_standings.h"
#include "shared/widgets/effects.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/module_permission_editor.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/player_filters.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/sync_button.h"
#include "shared/widgets/system_diagram.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/presentation_scaffold.h"
#include "shared/widgets/score_picker.h"
#include "shared/widgets/simple_markdown.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/tournament_bracket.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "support/animation_clock.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"

namespace kx {
namespace {

// The class a gallery picture shows, by the key the cases below use.
QString componentClass(const QString& key) {
  // The table is built once and kept for all calls. Its keys are the parts of the picture names in
  // front of the theme marker, so a renamed picture needs its key changed here as well.
  static const QHash<QString, QString> classes{{"snack_bar", "KugelixSnackBar"},
                                               {"avatar", "PlayerAvatar"},
                                               {"bracket", "TournamentBracket"},
                                               {"score_picker", "ScorePicker"},
                                               {"states", "StateViews"},
                                               {"icons", "KugelixLogo"},
                                               {"unsaved_dialog", "UnsavedChangesDialog"},
                                               {"forms", "FormWidgets"},
                                               {"badges", "PlayerBadges"},
                                               {"filters", "PlayerFilters"},
                                               {"app_bar", "AppBarTitle"},
                                               {"standings_diagram", "CompactStandings"},
                                               {"info_dialog", "AppInfoDialog"},
                                               {"app_dialog", "AppDialog"},
                                               {"confetti", "ConfettiOverlay"},
                                               {"presentation", "PresentationScaffold"}};
  // A key without an entry is used as it is, so a new picture still gets a file name before it is
  // added to the table.
  return classes.value(key, key);
}

// "forms_light_en" → FormWidgets-en_light_<W>x<H>.png in KX_SCREENSHOT_DIR
// (German, the default language, without a suffix).
void keepPicture(const QImage& img, const QString& name, QSize size) {
  // The theme is read back from the name alone, so a caller has to put "light" or "dark" between
  // two underscores. Whatever lacks the dark marker counts as light.
  const bool dark = name.contains(QLatin1String("_dark_"));
  const QString marker = dark ? QStringLiteral("_dark_") : QStringLiteral("_light_");
  // The marker splits the name in two. In "forms_light_en" it starts at 5 and is 7 long, so the
  // key is "forms" and the language begins at 12 with "en".
  const int at = name.indexOf(marker);
  QString key = name.left(at);
  const QString lang = name.mid(at + marker.size());
  static const QRegularExpression widthSuffix(QStringLiteral("_\\d+$"));
  // Pictures taken at several widths carry the width in their key. Cutting it off turns
  // "presentation_1100" and "presentation_560" into the same table key; the size in the file name
  // keeps the files apart.
  key.remove(widthSuffix);
  QString cls = componentClass(key);
  if (lang != QLatin1String("de")) cls += QLatin1Char('-') + lang;
  // The size is handed over separately because a grabbed image counts device pixels, which are
  // more than the widget's own size on a scaled screen.
  kx::testing::saveScreenshot(img, cls, dark, size);
}

// The caller keeps ownership of the widget. The order matters: the size comes before showing, and
// the grab only after the events have run.
void save(QWidget* w, const QString& name, QSize size) {
  w->resize(size);
  w->show();
  // Layout and style changes caused by show() arrive as events, so a grab without this step could
  // catch a half-arranged widget.
  test::drainEvents();
  // Only names that start with "states" wait for their animations to end. The confetti picture
  // relies on the opposite, as it has to be taken while the pieces are moving.
  if (name.startsWith(QLatin1String("states"))) test::settleAnimations();  // the entry animation
  const QImage img = w->grab().toImage();
  // ASSERT leaves only this function, so a failed picture is reported and not stored while the
  // test goes on with the next one.
  ASSERT_FALSE(img.isNull()) << name.toStdString();
  keepPicture(img, name, size);
}

// The returned widget has no parent, so callers put it into a unique_ptr; the components added
// through its layout become its children and go with it.
QWidget* page(const AppThemeData& t) {
  auto* w = new QWidget;
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  // Components without a background of their own are seen on the page colour of the theme under
  // test instead of on the palette that happens to be set.
  p.setColor(QPalette::Window, t.pageBackground);
  w->setPalette(p);
  return w;
}

TEST(GalleryTest, EveryComponentInBothThemesAndThreeLanguages) {
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    // The theme is a local of the outer loop, and each host is destroyed at the end of its own
    // block, so no widget outlives the theme it was built with.
    const AppThemeData theme = buildAppTheme(b, UiPlatform::material);
    applyAppTheme(theme);
    for (Language lang : {Language::de, Language::en, Language::fr}) {
      const AppLocalizations& l = AppLocalizations::forLanguage(lang);
      // The language is both installed and passed on as l: the widgets below take it as an
      // argument, while code that asks for the current language finds the same one.
      AppLocalizations::install(l);
      // The suffix starts with the theme and gets its leading underscore from the name in front of
      // it: "snack_bar_" and "light_de" together hold the marker "_light_" that keepPicture
      // searches for.
      const QString suffix =
          (b == Brightness::light ? QStringLiteral("light_") : QStringLiteral("dark_")) + l.localeName();

      {  // snack bars: the three kinds, an action, the prominent form
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        const std::pair<KugelixSnackBarKind, QString> kinds[] = {
            {KugelixSnackBarKind::info, l(texts::shared::exportedPrefix) + "spieler.csv"},
            {KugelixSnackBarKind::success, l(texts::shared::save)},
            {KugelixSnackBarKind::error, l(texts::shared::errNoConnection)}};
        for (const auto& [kind, text] : kinds) {
          auto* bar = new KugelixSnackBarWidget(text, kind, 4000, false, std::nullopt, theme);
          // Fixing each bar to its size hint keeps the column from stretching it, so the picture
          // shows the width the text asks for.
          bar->setFixedSize(bar->sizeHint());
          col->addWidget(bar, 0, Qt::AlignHCenter);
        }
        // The action gets an empty callback, which is enough because the button is only drawn and
        // never pressed.
        auto* act = new KugelixSnackBarWidget(l(texts::shared::exportFailed), KugelixSnackBarKind::error, 4000, false,
                                              SnackBarAction{l(texts::shared::cancel), {}}, theme);
        act->setFixedSize(act->sizeHint());
        col->addWidget(act, 0, Qt::AlignHCenter);
        auto* big = new KugelixSnackBarWidget(QStringLiteral("Wird beendet …"), KugelixSnackBarKind::info, 2000, true,
                                              std::nullopt, theme);
        big->setFixedSize(big->sizeHint());
        col->addWidget(big, 0, Qt::AlignHCenter);
        save(host.get(), "snack_bar_" + suffix, {720, 420});
      }
      {  // avatars
        std::unique_ptr<QWidget> host(page(theme));
        auto* row = new QHBoxLayout(host.get());
        // The names cover the cases that matter for initials: lower case, accented first letters,
        // a nickname with blanks around it instead of a name, and no name at all.
        const std::tuple<QString, QString, std::optional<QString>> people[] = {
            {"anna", "berg", std::nullopt}, {QStringLiteral("Émile"), "Zola", std::nullopt},
            {"", "", QString("  jo ")},     {"Lukas", QStringLiteral("Öztürk"), std::nullopt},
            {"", "", std::nullopt},         {"Marie", "Dupont", std::nullopt}};
        for (const auto& [f, s, n] : people)
          row->addWidget(new PlayerInitialsAvatar(f, s, n, std::nullopt, std::nullopt, std::nullopt, 28, theme));
        save(host.get(), "avatar_" + suffix, {420, 90});
      }
      {  // bracket with groups
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        // The names go through fromUtf8 because one of them has an umlaut, and the score is
        // optional so that an open match can be told from one with 0 points.
        auto c = [](const char* n, std::optional<int> s, bool w) {
          return BracketCompetitor{QString::fromUtf8(n), s, w};
        };
        // The rounds halve from four matches to two to one. Between them they hold a finished
        // match, one entry with no second side and its flag set, a pairing without scores, and a
        // final in which neither side is known.
        std::vector<BracketRound> rounds{{l.turnierRound("1"),
                                          {{c("Boule Freunde", 13, true), c("Kugelblitz", 7, false)},
                                           {c("Les Pointeurs", 9, false), c("Sandplatz 3", 13, true)},
                                           {c("Eisenkugel", 13, true), std::nullopt, true},
                                           {c("Team Müller", 11, false), c("Carreau!", 13, true)}}},
                                         {l.turnierRound("2"),
                                          {{c("Boule Freunde", 13, true), c("Sandplatz 3", 12, false)},
                                           {c("Eisenkugel", std::nullopt, false), c("Carreau!", std::nullopt, false)}}},
                                         {"Finale", {{std::nullopt, std::nullopt}}}};
        // The last member has an empty name, so the picture also shows how a place that is not
        // filled yet looks.
        BracketGroupColumn groups{"Vorrunde",
                                  {{"Gruppe 1", {{"Boule Freunde", true}, {"Kugelblitz", false}, {"", false}}}}};
        col->addWidget(new TournamentBracket(rounds, groups, false, theme, l));
        save(host.get(), "bracket_" + suffix, {960, 620});
      }
      {  // score picker
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        col->addWidget(new ScorePicker("Boule Freunde Regensburg", "Kugelblitz", 13, 8, 13, {}, {}, 0, theme));
        // The stretch takes up the remaining height, so the component keeps its own height at the
        // top instead of growing with the page.
        col->addStretch(1);
        save(host.get(), "score_picker_" + suffix, {420, 420});
      }
      {  // markdown, states
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        // The text puts both bold signs, italics and all three bullet signs into one sample, and
        // ends with a plain line straight after the list, which must not be drawn as part of it.
        col->addWidget(new SimpleMarkdown(
            "Wirf **drei Kugeln** so nah wie möglich an die *Sau*.\n\n- eins\n* zwei mit __fett__\n• drei\nEnde",
            theme.text.bodyLarge, theme.fontFamily, theme.scheme.onSurface));
        col->addWidget(new ErrorState(theme, l));
        col->addWidget(new EmptyState(0xE7EF, l(texts::shared::guestPlayer), l(texts::shared::member),
                                      new QPushButton(l(texts::shared::save)), theme));
        // The name has to start with "states", as save waits for the entry animation only then;
        // under another name the views could be caught part-way.
        save(host.get(), "states_" + suffix, {420, 720});
      }
      {  // logo and icons
        std::unique_ptr<QWidget> host(page(theme));
        auto* row = new QHBoxLayout(host.get());
        row->addWidget(new KugelixLogo(40, theme));
        // The same icon appears with its flag on and off, and once more in another colour and
        // size, so the differences can be seen side by side.
        row->addWidget(new BouleBallsIcon(true, theme.scheme.onSurface, 24));
        row->addWidget(new BouleBallsIcon(false, theme.scheme.onSurface, 24));
        row->addWidget(new BouleBallsIcon(false, theme.scheme.primary, 18));
        row->addStretch(1);
        save(host.get(), "icons_" + suffix, {240, 64});
      }
      {  // unsaved-changes question
        // The dialog lives on the stack and is only shown, never executed, so nothing waits for an
        // answer and it is gone at the end of the block.
        UnsavedChangesDialog d(l);
        save(&d, "unsaved_dialog_" + suffix, {420, 140});
      }
      for (int width : {1100, 560}) {  // presentation frame, wide and narrow
        // The parameters are moved into the scaffold below, so each width needs a fresh set and
        // fresh page widgets.
        PresentationScaffold::Params p;
        p.title = "Sommerturnier 2026";
        auto* body = new QLabel("Live");
        body->setAlignment(Qt::AlignCenter);
        body->setStyleSheet("background: #2a2142; color: white; border-radius: 14px; font-size: 28px;");
        p.pages.push_back({"Live", body, QString("live")});
        p.pages.push_back({l.turnierRound("3"), new QWidget, QString("rules")});
        p.pages.push_back({"Sponsor", new QWidget, QString("sponsor")});
        p.badgeLabel = l(texts::status::phaseDrawInProgress);
        // This id has to equal the id of one of the pages added above, here the second one, for
        // the label to have a page to belong to.
        p.rulesPageId = "rules";
        p.rulesLabel = "Regeln";
        auto side = new QLabel("Tabelle");
        side->setAlignment(Qt::AlignCenter);
        side->setStyleSheet("background: #241c38; color: white; border-radius: 14px;");
        p.sidePanel = side;
        PresentationScaffold f(std::move(p), {}, {}, theme, l);
        // The width goes into the name in front of the suffix, as in "presentation_560_light_de",
        // and keepPicture takes it out again.
        save(&f, QStringLiteral("presentation_%1_").arg(width) + suffix, {width, 620});
      }
    }
  }
  // Language and theme are set for the whole process. Putting them back keeps the tests that run
  // afterwards from starting in French and dark, the last combination of the loops.
  AppLocalizations::uninstall();
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

// The colour has no default here, so every sample group states whether it has one of its own.
db::PlayerGroup galleryGroup(const QString& id, const QString& name, std::optional<int64_t> color) {
  db::PlayerGroup g;
  g.id = id;
  g.name = name;
  g.color = color;
  return g;
}

// The date is fixed so that the title looks the same on every day the test runs. It lies nine days
// before the "now" that the app bar block uses.
db::Tournament galleryTournament(const QString& id, const QString& name, bool test) {
  db::Tournament t;
  t.id = id;
  t.name = name;
  t.startDate = Timestamp::fromQDateTime(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
  t.status = 2;
  t.type = 4;
  t.isTest = test;
  return t;
}

TEST(GalleryTest, FormsBadgesBarsAndEffects) {
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    const AppThemeData theme = buildAppTheme(b, UiPlatform::material);
    applyAppTheme(theme);
    for (Language lang : {Language::de, Language::en, Language::fr}) {
      const AppLocalizations& l = AppLocalizations::forLanguage(lang);
      AppLocalizations::install(l);
      const QString suffix =
          (b == Brightness::light ? QStringLiteral("light_") : QStringLiteral("dark_")) + l.localeName();
      {  // form building blocks
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        auto* saveButton = new QPushButton(l(texts::shared::save));
        // The save style itself knows no theme, so the theme comes in only here, when the style is
        // applied to the button.
        applyButtonStyle(saveButton, saveButtonStyle(), theme);
        auto* del = new QPushButton(l(texts::widgets::deleteTooltip));
        applyButtonStyle(del, deleteButtonStyle(theme), theme);
        auto* delOut = new QPushButton(l(texts::widgets::deleteTooltip));
        applyButtonStyle(delOut, deleteOutlinedStyle(theme), theme);
        auto* buttons = new QWidget;
        // The stretch between the buttons keeps both delete forms at the left and pushes the save
        // button to the right edge.
        auto* br = new QHBoxLayout(buttons);
        br->setContentsMargins(0, 8, 0, 0);
        br->addWidget(delOut);
        br->addWidget(del);
        br->addStretch(1);
        br->addWidget(saveButton);
        col->addWidget(new FormSection(
            l(texts::shared::moduleVenues), 0xE55F, nullptr,
            {new PickerField(
                 l(texts::shared::moduleVenues), 0xE55F, "Boulodrome am See", {}, false, [] {}, theme, l),
             new QLabel(" "),
             new PickerField(
                 l(texts::widgets::chooseGroup), 0xE1A0, "—", {}, true, [] {}, theme, l),
             new QLabel(" "),
             new NumberChipsField(l(texts::widgets::type), {1, 2, 3, 4, 6}, 3, {}, l(texts::shared::required), 0xE7EF,
                                  true, theme),
             buttons},
            theme));
        col->addStretch(1);
        save(host.get(), "forms_" + suffix, {460, 420});
      }
      {  // badges, dots, venue row, club header, group picker
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        // x gets no gender, so the third row shows the badges without a gender icon next to the
        // two that have one.
        db::Player m, f, x;
        m.gender = "m";
        f.gender = "f";
        col->addWidget(new PlayerStatusBadges(m, true, QString("Regensburg"), theme, l));
        col->addWidget(new PlayerStatusBadges(f, false, std::nullopt, theme, l));
        col->addWidget(new PlayerStatusBadges(x, true, std::nullopt, theme, l));
        auto* dotsRow = new QHBoxLayout;
        // Without spacing in the row, the gap between the name and the first dot is only the lead
        // that the dots bring with them.
        dotsRow->setSpacing(0);
        dotsRow->addWidget(new QLabel("Anna Berg"));
        dotsRow->addWidget(
            new PlayerGroupDots({galleryGroup("a", "Senioren", 0xFFE53935), galleryGroup("b", "Jugend", std::nullopt),
                                 galleryGroup("c", "Liga", 0xFF43A047)},
                                theme));
        dotsRow->addStretch(1);
        col->addLayout(dotsRow);
        db::Venue v;
        // A long name on a page 420 wide shows how the row shares little space between the name
        // and the weather label.
        v.name = "Boulodrome am See mit einem sehr langen Namen";
        col->addWidget(new VenueDropdownItem(v, QString::fromUtf8("☀ 21°C"), theme));
        db::Organization org;
        org.name = "Velmora";
        col->addWidget(new OrgHeaderRow(org, theme, l));
        col->addWidget(new OrgHeaderRow(std::nullopt, theme, l));
        std::vector<PlayerGroupWithMembers> groups{{galleryGroup("a", "Senioren", 0xFFE53935), {}},
                                                   {galleryGroup("b", "Jugend", std::nullopt), {"p"}},
                                                   {galleryGroup("c", "Liga", 0xFF43A047), {"p", "q", "r"}}};
        // The list is built directly and not through the dialog, which would wait for a choice.
        // Its groups have 0, 1 and 3 members, so all three wordings of the count appear.
        col->addWidget(buildPickPlayerGroupList(groups, theme, l, {}));
        col->addStretch(1);
        save(host.get(), "badges_" + suffix, {420, 560});
      }
      {  // filters, search field, permission editor
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        // A shown search field can register for the search shortcut. It goes with the host at the
        // end of the block, so the next pass starts without a leftover registration.
        col->addWidget(new SearchField(l(texts::widgets::playerGroups), {}, theme, l));
        // The two rows differ in the switch before the theme: the first follows the width, the
        // second is compact whatever the width.
        col->addWidget(new PlayerFilterChips(QString("f"), false, {}, {}, false, theme, l));
        col->addWidget(new PlayerFilterChips(QString("m"), true, {}, {}, true, theme, l));
        auto* drops = new QHBoxLayout;
        drops->addWidget(makeGuestMemberFilterChip(std::nullopt, {}, theme, l));
        drops->addWidget(makeGuestMemberFilterChip(true, {}, theme, l));
        std::vector<PlayerGroupWithMembers> groups{{galleryGroup("a", "Senioren", std::nullopt), {}}};
        drops->addWidget(makeGroupFilterChip(groups, QString("a"), {}, theme, l));
        // The id "gone" belongs to no group in the list, so this dropdown is drawn as active but
        // without a label.
        drops->addWidget(makeGroupFilterChip(groups, QString("gone"), {}, theme, l));
        drops->addStretch(1);
        col->addLayout(drops);
        // The overrides highlight two rows, and the 0 for the events shows that "no access" counts
        // as an override like any other level.
        col->addWidget(new ModulePermissionEditor({{"venues", 2}, {"events", 0}}, {}, theme, l));
        col->addStretch(1);
        save(host.get(), "filters_" + suffix, {560, 560});
      }
      {  // app bar title, tournament title content, sync faces, action button
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        // The source is empty, so no running sync feeds the button. Its look comes only from the
        // status applied by hand, here three pending changes.
        auto* sync = new SupabaseSyncButton(SyncButtonSource{{}, {}}, theme, l);
        sync::SupabaseSyncStatus pending;
        pending.pending = 3;
        sync->applyStatus(pending);
        col->addWidget(new AppBarTitle(sync, 12, theme, l));
        TournamentTitleInput in;
        in.active = galleryTournament("a", "Sommerturnier 2026", true);
        // The active tournament is also the first entry to switch to. It is read back from the
        // optional, so it has to be set before this line.
        in.switchable = {*in.active, galleryTournament("b", "Herbstpokal", false)};
        in.role = 1;
        in.canManage = true;
        in.canCreate = true;
        // Both deadlines are measured from this fixed time and not from the clock: the first, on
        // 11 June at 18:00, is 30 hours away.
        in.now = QDateTime(QDate(2026, 6, 10), QTime(12, 0));
        db::TournamentDeadline d;
        d.deadlineAt = Timestamp::fromQDateTime(QDateTime(QDate(2026, 6, 11), QTime(18, 0)));
        in.deadlines = {d};
        auto* wide = new AppBarTournamentTitle(new TournamentTitleContent(in, {}, theme, l));
        wide->setFixedSize(720, 56);
        col->addWidget(wide);
        // The same input is changed for the narrow form and loses its rights, so the second title
        // shows what somebody without them sees.
        in.narrow = true;
        in.role = 0;
        in.canManage = false;
        in.canCreate = false;
        // The deadline moves to 16 June at 18:00, six days and six hours after "now", so the
        // narrow title shows a distant deadline next to the near one above.
        in.deadlines[0].deadlineAt = Timestamp::fromQDateTime(QDateTime(QDate(2026, 6, 16), QTime(18, 0)));
        auto* tabs = new QLabel("Spiele   Tabelle   Runden");
        tabs->setAlignment(Qt::AlignCenter);
        auto* narrow = new AppBarTournamentBottom(new TournamentTitleContent(in, {}, theme, l), tabs);
        narrow->setFixedWidth(400);
        col->addWidget(narrow);
        auto* faces = new QHBoxLayout;
        // The four faces are: running with 4 pending, nothing to do, 4 pending at rest, and 4
        // pending with an error.
        for (int i = 0; i < 4; ++i) {
          auto* s = new SupabaseSyncButton(SyncButtonSource{{}, {}}, theme, l);
          sync::SupabaseSyncStatus st;
          st.running = i == 0;
          st.pending = i == 1 ? 0 : 4;
          if (i == 3) st.lastError = QString("timeout");
          s->applyStatus(st);
          faces->addWidget(s);
        }
        faces->addStretch(1);
        // The controller has no parent that would delete it, so the block does so itself once the
        // picture is taken.
        auto* folded = new ScrollAwareFabController;
        // Folded before its button is made, so the button is drawn small from the start; the one
        // without a controller stands next to it for comparison.
        folded->setExtended(false);
        faces->addWidget(new ScrollAwareFab(nullptr, {}, 0xE145, l(texts::widgets::newTournament), theme));
        faces->addWidget(new ScrollAwareFab(folded, {}, 0xE145, l(texts::widgets::newTournament), theme));
        col->addLayout(faces);
        col->addStretch(1);
        save(host.get(), "app_bar_" + suffix, {760, 360});
        delete folded;
      }
      {  // compact standings and the system diagram
        std::unique_ptr<QWidget> host(page(theme));
        auto* row = new QHBoxLayout(host.get());
        std::vector<CompactStanding> st;
        const char* names[] = {"Boule Freunde", "Kugelblitz", "Les Pointeurs", "Sandplatz 3", "Carreau!"};
        // One row is highlighted and the last hides its rank. The numbers agree with each other: 6
        // - i and 1 + i add up to the 7 in the first column for each row.
        for (int i = 0; i < 5; ++i) {
          CompactStanding s;
          s.rank = i + 1;
          s.name = names[i];
          s.showRank = i != 4;
          s.highlight = i == 3;
          s.stats = {{"Sp.", "7"},
                     {"S", QString::number(6 - i)},
                     {"N", QString::number(1 + i)},
                     {"Diff", i < 2 ? "+12" : "-3"}};
          st.push_back(s);
        }
        auto* list = new CompactStandingsList(st, theme);
        // The list gets a fixed width so that the diagram takes the rest of the 760 instead of the
        // two sharing it by their hints.
        list->setFixedWidth(340);
        row->addWidget(list);
        SystemDiagram d;
        // Positions are fractions of the area, so (0.5, 0.16) is centred near the top at any size.
        // The edges below name the nodes by these ids, so the two lists have to be changed
        // together.
        d.nodes = {{"cloud", "Cloud", 0xE2BD, {0.5, 0.16}, "…", true},
                   {"pc", "Turnier-PC mit langem Namen", 0xE30A, {0.27, 0.55}, "…", false},
                   {"tv", l(texts::shared::moduleScoreboard), 0xE333, {0.73, 0.55}, "…", false},
                   {"phone", "Handys", 0xE325, {0.5, 0.86}, "…", false}};
        d.edges = {{"cloud", "pc", QString("Sync"), false},
                   {"cloud", "tv", std::nullopt, true},
                   {"pc", "phone", QString("WLAN"), true},
                   {"tv", "phone", std::nullopt, false}};
        row->addWidget(new SystemDiagramView(d, theme, l));
        save(host.get(), "standings_diagram_" + suffix, {760, 400});
      }
      {  // app info dialog, steady (reduced motion), after a celebration
        // Set before the content is created, so no animation starts and each run draws the same
        // picture.
        MotionPreference::setReducedMotion(true);
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        auto* info = new AppInfoDialogContent("1.4.0 (212)", {}, theme, l);
        info->setFixedWidth(380);
        col->addWidget(info, 0, Qt::AlignHCenter);
        save(host.get(), "info_dialog_" + suffix, {420, 700});
        // The setting holds for the whole process, so it is taken back once the picture exists;
        // the confetti further down needs moving pieces.
        MotionPreference::setReducedMotion(false);
      }
      if (lang != Language::fr) {  // the app dialog over a window: dimmed surroundings, the group picker
        std::unique_ptr<QWidget> host(page(theme));
        host->resize(520, 420);
        // The host has to be visible before the dialog opens, as the dialog covers its window.
        // save cannot be used here because the call that opens the dialog does not return until it
        // is closed.
        host->show();
        std::vector<PlayerGroupWithMembers> groups{{galleryGroup("a", "Senioren", 0xFFE53935), {}},
                                                   {galleryGroup("b", "Jugend", std::nullopt), {"p", "q"}}};
        // The timer fires inside the dialog's event loop, and the 50 ms leave time for the dialog
        // to be laid out. Capturing by reference works because the blocking call below keeps host
        // and suffix alive until this has run.
        QTimer::singleShot(50, [&] {
          AppDialog* d = AppDialog::current();
          ASSERT_NE(d, nullptr);
          QPixmap shot = host->grab();
          QPainter p(&shot);
          d->render(&p);
          // The painter has to finish before the pixmap is read, as a pixmap that is still being
          // painted on must not be converted.
          p.end();
          keepPicture(shot.toImage(), "app_dialog_" + suffix, host->size());
          // This ends the dialog's event loop. Without it showPickPlayerGroupDialog would never
          // return and the test would hang.
          d->reject();
        });
        showPickPlayerGroupDialog(host.get(), groups, theme, l);
      }
      if (lang == Language::de) {  // confetti mid-burst and a cross-fade half-way
        std::unique_ptr<QWidget> host(page(theme));
        auto* row = new QHBoxLayout(host.get());
        auto* label = new QLabel("Sieger: Boule Freunde");
        label->setAlignment(Qt::AlignCenter);
        auto* confetti = new ConfettiOverlay(label, 70, 2000);
        confetti->setMinimumSize(300, 260);
        row->addWidget(confetti);
        host->resize(340, 300);
        // The overlay is shown before time is moved on, so that its animation is running when the
        // 700 ms pass. save then finds the same size of 340 by 300 and grabs the pieces where they
        // are.
        host->show();
        test::advanceAnimations(700);
        save(host.get(), "confetti_" + suffix, {340, 300});
      }
    }
  }
  // As in the first test, language and theme go back to the state in which other tests expect
  // them.
  AppLocalizations::uninstall();
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
