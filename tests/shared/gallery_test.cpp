// Builds every shared component offscreen in light and dark, German, English
// and French, and saves a PNG of each (KX_GALLERY_DIR, else a folder in the
// temporary directory) for looking at.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/settings/app_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/status_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/presentation_scaffold.h"
#include "shared/widgets/score_picker.h"
#include "shared/widgets/simple_markdown.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/tournament_bracket.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "support/event_loop.h"

namespace kx {
namespace {

QString galleryDir() {
  QString d = qEnvironmentVariable("KX_GALLERY_DIR");
  if (d.isEmpty()) d = QDir::temp().filePath(QStringLiteral("kugelix-gallery"));
  QDir().mkpath(d);
  return d;
}

void save(QWidget* w, const QString& name, QSize size) {
  w->resize(size);
  w->show();
  test::drainEvents();
  if (name.startsWith(QLatin1String("states"))) QTest::qWait(320);  // let the entry animation finish
  const QString path = QDir(galleryDir()).filePath(name + ".png");
  ASSERT_TRUE(w->grab().save(path)) << path.toStdString();
}

QWidget* page(const AppThemeData& t) {
  auto* w = new QWidget;
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, t.pageBackground);
  w->setPalette(p);
  return w;
}

TEST(GalleryTest, EveryComponentInBothThemesAndThreeLanguages) {
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    const AppThemeData theme = buildAppTheme(b, UiPlatform::material);
    applyAppTheme(theme);
    for (Language lang : {Language::de, Language::en, Language::fr}) {
      const AppLocalizations& l = AppLocalizations::forLanguage(lang);
      AppLocalizations::install(l);
      const QString suffix = (b == Brightness::light ? QStringLiteral("light_") : QStringLiteral("dark_")) + l.localeName();

      {  // snack bars: the three kinds, an action, the prominent form
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        const std::pair<KugelixSnackBarKind, QString> kinds[] = {
            {KugelixSnackBarKind::info, l(texts::shared::exportedPrefix) + "spieler.csv"},
            {KugelixSnackBarKind::success, l(texts::shared::save)},
            {KugelixSnackBarKind::error, l(texts::shared::errNoConnection)}};
        for (const auto& [kind, text] : kinds) {
          auto* bar = new KugelixSnackBarWidget(text, kind, 4000, false, std::nullopt, theme);
          bar->setFixedSize(bar->sizeHint());
          col->addWidget(bar, 0, Qt::AlignHCenter);
        }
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
        const std::tuple<QString, QString, std::optional<QString>> people[] = {
            {"anna", "berg", std::nullopt}, {QStringLiteral("Émile"), "Zola", std::nullopt},
            {"", "", QString("  jo ")},      {"Lukas", QStringLiteral("Öztürk"), std::nullopt},
            {"", "", std::nullopt},          {"Marie", "Dupont", std::nullopt}};
        for (const auto& [f, s, n] : people)
          row->addWidget(new PlayerInitialsAvatar(f, s, n, std::nullopt, std::nullopt, std::nullopt, 28, theme));
        save(host.get(), "avatar_" + suffix, {420, 90});
      }
      {  // bracket with groups
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        auto c = [](const char* n, std::optional<int> s, bool w) { return BracketCompetitor{QString::fromUtf8(n), s, w}; };
        std::vector<BracketRound> rounds{
            {l.turnierRound("1"),
             {{c("Boule Freunde", 13, true), c("Kugelblitz", 7, false)},
              {c("Les Pointeurs", 9, false), c("Sandplatz 3", 13, true)},
              {c("Eisenkugel", 13, true), std::nullopt, true},
              {c("Team Müller", 11, false), c("Carreau!", 13, true)}}},
            {l.turnierRound("2"), {{c("Boule Freunde", 13, true), c("Sandplatz 3", 12, false)},
                                    {c("Eisenkugel", std::nullopt, false), c("Carreau!", std::nullopt, false)}}},
            {"Finale", {{std::nullopt, std::nullopt}}}};
        BracketGroupColumn groups{"Vorrunde", {{"Gruppe 1", {{"Boule Freunde", true}, {"Kugelblitz", false}, {"", false}}}}};
        col->addWidget(new TournamentBracket(rounds, groups, false, theme, l));
        save(host.get(), "bracket_" + suffix, {960, 620});
      }
      {  // score picker
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        col->addWidget(new ScorePicker("Boule Freunde Regensburg", "Kugelblitz", 13, 8, 13, {}, {}, 0, theme));
        col->addStretch(1);
        save(host.get(), "score_picker_" + suffix, {420, 420});
      }
      {  // markdown, states
        std::unique_ptr<QWidget> host(page(theme));
        auto* col = new QVBoxLayout(host.get());
        col->addWidget(new SimpleMarkdown(
            "Wirf **drei Kugeln** so nah wie möglich an die *Sau*.\n\n- eins\n* zwei mit __fett__\n• drei\nEnde",
            theme.text.bodyLarge, theme.fontFamily, theme.scheme.onSurface));
        col->addWidget(new ErrorState(theme, l));
        col->addWidget(new EmptyState(0xE7EF, l(texts::shared::guestPlayer), l(texts::shared::member),
                                      new QPushButton(l(texts::shared::save)), theme));
        save(host.get(), "states_" + suffix, {420, 720});
      }
      {  // logo and icons
        std::unique_ptr<QWidget> host(page(theme));
        auto* row = new QHBoxLayout(host.get());
        row->addWidget(new KugelixLogo(40, theme));
        row->addWidget(new BouleBallsIcon(true, theme.scheme.onSurface, 24));
        row->addWidget(new BouleBallsIcon(false, theme.scheme.onSurface, 24));
        row->addWidget(new BouleBallsIcon(false, theme.scheme.primary, 18));
        row->addStretch(1);
        save(host.get(), "icons_" + suffix, {240, 64});
      }
      {  // unsaved-changes question
        UnsavedChangesDialog d(l);
        save(&d, "unsaved_dialog_" + suffix, {420, 140});
      }
      for (int width : {1100, 560}) {  // presentation frame, wide and narrow
        PresentationScaffold::Params p;
        p.title = "Sommerturnier 2026";
        auto* body = new QLabel("Live");
        body->setAlignment(Qt::AlignCenter);
        body->setStyleSheet("background: #2a2142; color: white; border-radius: 14px; font-size: 28px;");
        p.pages.push_back({"Live", body, QString("live")});
        p.pages.push_back({l.turnierRound("3"), new QWidget, QString("rules")});
        p.pages.push_back({"Sponsor", new QWidget, QString("sponsor")});
        p.badgeLabel = l(texts::status::phaseDrawInProgress);
        p.rulesPageId = "rules";
        p.rulesLabel = "Regeln";
        auto side = new QLabel("Tabelle");
        side->setAlignment(Qt::AlignCenter);
        side->setStyleSheet("background: #241c38; color: white; border-radius: 14px;");
        p.sidePanel = side;
        PresentationScaffold f(std::move(p), {}, {}, theme, l);
        save(&f, QStringLiteral("presentation_%1_").arg(width) + suffix, {width, 620});
      }
    }
  }
  AppLocalizations::uninstall();
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
