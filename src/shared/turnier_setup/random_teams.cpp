/*
 * Makes up team names and whole guest teams from fixed German word lists, and shows two small
 * dialogs, one to pick a name and one to choose a number of teams. The name picker redraws its
 * offers through fiveFunnyNames(), which leaves out names already in use. generateRandomTeams()
 * instead creates its players in the repository straight away and hands the finished teams back to
 * the caller. All draws go through a RandomSource that the caller of the drawing function owns.
 */
#include "shared/turnier_setup/random_teams.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "core/repositories/players_repository.h"
#include "core/settings/preference_store.h"
#include "core/settings/safe_prefs.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_dialog_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"

namespace kx {

namespace dt = texts::turnierDialogs;

namespace randomnames {

namespace {
// The lists below are adjacent literals that the compiler joins, so a line needs its closing
// comma: without the one after "Glorreiche" the list would hold "GlorreicheRasende". The words
// contain umlauts, hence fromUtf8.
QStringList split(const char* words) { return QString::fromUtf8(words).split(QLatin1Char(','), Qt::SkipEmptyParts); }
}  // namespace

// Split once on the first call and then shared by reference, as are the other lists. The first
// letter matters here, because alliteration pairs an adjective with a noun of the same initial.
const QStringList& adjectives() {
  static const QStringList v = split(
      "Wilde,Flinke,Goldene,Eiserne,Rollende,Krumme,Heiße,Kühle,Listige,Donnernde,Fliegende,Tapfere,Glorreiche,"
      "Rasende,Magische,Funkelnde,Unbesiegbaren,Schrägen,Coolen,Wütenden,Frechen,Eleganten,Mutigen,Schlauen,Zähen,"
      "Hungrigen,Verwegenen,Glücklichen,Stählernen,Silbernen,Feurigen,Eisigen,Galaktischen,Legendären,Verrückten,"
      "Sturen,Geschmeidigen,Flotten,Knallharten,Edlen,Stürmischen,Lautlosen,Wendigen,Furchtlosen,Königlichen,"
      "Bronzenen,Rostigen,Schillernden,Hitzigen,Eckigen,Runden,Polternden,Gewieften,Dreisten,Sandigen,Stolzen,"
      "Wachsamen,Geduldigen,Pfiffigen,Behenden,Robusten,Drahtigen,Kessen,Quirligen,Stämmigen,Bärbeißigen,"
      "Pfeilschnellen,Sagenhaften,Kosmischen,Eisenharten,Pechschwarzen,Schneeweißen,Bunten,Glühenden,Frostigen,"
      "Munteren,Tollkühnen,Wuchtigen,Spritzigen,Geheimnisvollen");
  return v;
}

// Plurals, to stand behind an adjective. A noun with a new initial also opens up the adjectives of
// that letter: with no noun in U, "Unbesiegbaren" never appears in an alliterating offer.
const QStringList& nouns() {
  static const QStringList v = split(
      "Kugeln,Bouler,Cochonnets,Pointeurs,Tireurs,Bälle,Kanonen,Falken,Drachen,Igel,Murmeln,Kometen,Tiger,Wölfe,"
      "Bären,Adler,Haie,Panther,Füchse,Raben,Geparden,Stiere,Hummeln,Wespen,Hornissen,Skorpione,Raketen,Blitze,"
      "Stürme,Vulkane,Titanen,Ritter,Piraten,Wikinger,Gladiatoren,Phönixe,Kobolde,Trolle,Boules,Glückspilze,Luchse,"
      "Löwen,Geier,Eulen,Bisons,Mammuts,Nashörner,Krokodile,Pumas,Jaguare,Otter,Dachse,Wiesel,Kraken,Orkas,Delfine,"
      "Möwen,Spatzen,Käfer,Libellen,Heuschrecken,Ameisen,Bienen,Donnerkeile,Meteore,Planeten,Sterne,Galaxien,"
      "Zyklone,Lawinen,Geysire,Samurai,Ninjas,Amazonen,Zentauren,Golems,Zwerge,Riesen,Magier,Häuptlinge");
  return v;
}

// Goes with gender "m" in generateRandomTeams(), femaleFirst() with "f"; a name put in the wrong
// list would give a guest a mismatched gender.
const QStringList& maleFirst() {
  static const QStringList v = split(
      "Ben,David,Felix,Hans,Jan,Lukas,Noah,Paul,Tim,Veit,Max,Jonas,Leon,Finn,Erik,Tom,Karl,Otto,Moritz,Linus,"
      "Alexander,Tassilo,Anton,Bastian,Bruno,Christian,Daniel,Dennis,Dominik,Elias,Emil,Florian,Friedrich,Georg,"
      "Gustav,Heinrich,Henrik,Jakob,Jens,Joel,Johannes,Julian,Kevin,Klaus,Konrad,Lennart,Ludwig,Marco,Marius,"
      "Markus,Martin,Mathis,Matthias,Michael,Nico,Niklas,Oskar,Patrick,Peter,Philipp,Rafael,Robin,Sebastian,Simon,"
      "Stefan,Sven,Theo,Thomas,Tobias,Valentin,Vincent,Wolfgang");
  return v;
}

const QStringList& femaleFirst() {
  static const QStringList v = split(
      "Anna,Clara,Emma,Greta,Ida,Klara,Mia,Olga,Rosa,Uta,Lena,Sophie,Marie,Hanna,Lea,Nina,Frieda,Paula,Lina,Eva,"
      "Amelie,Antonia,Carla,Charlotte,Diana,Elena,Elisabeth,Ella,Emilia,Erika,Franziska,Gabriele,Heidi,Helena,Helga,"
      "Ingrid,Jana,Johanna,Julia,Karin,Katharina,Laura,Leni,Leonie,Lisa,Luisa,Magdalena,Maja,Manuela,Margarete,"
      "Martina,Melanie,Mila,Miriam,Monika,Nele,Petra,Pia,Ronja,Sabine,Sarah,Selina,Stefanie,Susanne,Tabea,Tanja,"
      "Theresa,Ursula,Vanessa,Vera,Victoria");
  return v;
}

const QStringList& lastNames() {
  static const QStringList v = split(
      "Berger,Cube,Schmidt,Müller,Klein,Groß,Wolf,Stein,Bach,Vogel,Fuchs,Lang,Kurz,Reich,Hahn,Specht,Adler,Falk,"
      "Krause,Wiese,Schneider,Fischer,Weber,Meyer,Wagner,Becker,Schulz,Hoffmann,Schäfer,Koch,Bauer,Richter,Wolff,"
      "Schröder,Neumann,Schwarz,Zimmermann,Braun,Krüger,Hofmann,Hartmann,Lange,Schmitt,Werner,Meier,Lehmann,"
      "Schulze,Maier,Köhler,Herrmann,König,Walter,Huber,Kaiser,Peters,Möller,Sommer,Winter,Engel,Förster,Brandt,"
      "Keller,Roth,Beck,Lorenz,Baumann,Franke,Albrecht,Winkler,Busch,Vogt,Seidel,Jung,Kraft,Stark");
  return v;
}

}  // namespace randomnames

using namespace randomnames;

// Draws both words independently and checks nothing against names in use; fiveFunnyNames() is the
// one that filters.
QString randomFunnyTeamName(RandomSource& rng) {
  const QString a = adjectives().at(qsizetype(rng.nextInt(adjectives().size())));
  const QString n = nouns().at(qsizetype(rng.nextInt(nouns().size())));
  return a + QLatin1Char(' ') + n;
}

// Returns up to five names, fewer when the words run out first, so callers must not count on five.
// Within one result no noun repeats and each adjective is used once, because both lists are
// shuffled and then walked instead of drawn from again.
QStringList fiveFunnyNames(bool alliteration, const QSet<QString>& used, RandomSource& rng) {
  QSet<QString> taken;
  // Used names are trimmed and lowercased, and candidates are lowercased before the lookup, so "
  // wilde kugeln " blocks "Wilde Kugeln".
  for (const QString& u : used) taken.insert(u.trimmed().toLower());
  std::vector<QString> adj(adjectives().begin(), adjectives().end());
  std::vector<QString> noun(nouns().begin(), nouns().end());
  rng.shuffle(adj);
  rng.shuffle(noun);
  QStringList out;
  if (!alliteration) {
    // Pairs the shuffled lists by position. A pair that is already taken is skipped whole, and its
    // two words are not tried with other partners.
    for (size_t i = 0; out.size() < 5 && i < adj.size() && i < noun.size(); ++i) {
      const QString candidate = adj[i] + QLatin1Char(' ') + noun[i];
      if (!taken.contains(candidate.toLower())) out << candidate;
    }
    return out;
  }
  std::map<QString, std::vector<QString>> byInitial;
  // Filled from the shuffled nouns, so each letter's group is in random order too and taking its
  // first free noun is still a random choice.
  for (const QString& n : noun) byInitial[n.left(1).toLower()].push_back(n);
  QSet<QString> given;
  for (const QString& a : adj) {
    if (out.size() >= 5) break;
    auto it = byInitial.find(a.left(1).toLower());
    if (it == byInitial.end()) continue;
    const QString* pick = nullptr;
    for (const QString& n : it->second)
      if (!given.contains(n)) {
        pick = &n;
        break;
      }
    // The letter's nouns are used up. F has only Falken and Füchse, so once both are given, a
    // third F adjective such as "Flotten" is passed over.
    if (!pick) continue;
    const QString candidate = a + QLatin1Char(' ') + *pick;
    // The noun is not marked as given here, so a later adjective with the same initial can still
    // get it.
    if (taken.contains(candidate.toLower())) continue;
    out << candidate;
    given.insert(*pick);
  }
  return out;
}

std::optional<QString> showRandomTeamNamePicker(QWidget* parent, const QSet<QString>& usedNames) {
  auto store = PreferenceStore::shared();
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  bool alliteration = SafePrefs::getBoolOr(*store, kAlliterationKey, true);
  return showAppDialog<QString>(parent, [&](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("RandomTeamNamePicker"));
    w->setMinimumWidth(320);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::xs);
    col->addWidget(
        kit::text(l(dt::randomNameTitle), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    auto* box = new QCheckBox(l(dt::alliteration), w);
    box->setObjectName(QStringLiteral("alliteration"));
    box->setChecked(alliteration);
    col->addWidget(box);
    auto* names = new QWidget(w);
    auto* nameCol = new QVBoxLayout(names);
    nameCol->setContentsMargins(0, 0, 0, 0);
    col->addWidget(names);
    // Shared, because fill is copied into both connections below; the copies go on drawing from
    // one generator and need it after this builder has returned.
    auto rng = std::make_shared<RandomSource>();
    auto fill = [&d, names, nameCol, usedNames, rng, box, theme] {
      kit::clearLayout(nameCol);
      for (const QString& n : fiveFunnyNames(box->isChecked(), usedNames, *rng)) {
        auto* b = kit::makeButton(kit::ButtonKind::text, n, {.parent = names, .theme = &theme});
        b->setObjectName(QStringLiteral("randomNameOption"));
        QObject::connect(b, &QPushButton::clicked, &d, [&d, n] { d.finish(n); });
        nameCol->addWidget(b, 0, Qt::AlignLeft);
      }
    };
    fill();
    // Connected only after setChecked() and the first fill(), so restoring the stored choice
    // neither writes it back nor draws twice. If saving throws, the choice still applies to this
    // dialog and the names are redrawn.
    QObject::connect(box, &QCheckBox::toggled, &d, [store, fill](bool on) {
      try {
        store->setBool(kAlliterationKey, on);
      } catch (...) {
      }
      fill();
    });
    auto* again = kit::makeButton(kit::ButtonKind::text, l(dt::rollAgain),
                                  {.icon = kit::icons::dice, .parent = w, .theme = &theme});
    again->setObjectName(QStringLiteral("rollAgain"));
    QObject::connect(again, &QPushButton::clicked, &d, fill);
    col->addWidget(again, 0, Qt::AlignLeft);
    return w;
  });
}

std::optional<int> askRandomTeamCount(QWidget* parent) {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  return showAppDialog<int>(parent, [&](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("RandomTeamCount"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::l);
    col->addWidget(kit::text(l(dt::randomTeams), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* minus = kit::makeIconButton(kit::icons::remove, QString(), {.parent = w, .theme = &theme});
    minus->setObjectName(QStringLiteral("countMinus"));
    auto* value = kit::text(QStringLiteral("4"), theme.text.headlineMedium, theme, &ColorScheme::onSurface, false, w);
    value->setObjectName(QStringLiteral("countValue"));
    value->setAlignment(Qt::AlignCenter);
    value->setMinimumWidth(48);
    auto* plus = kit::makeIconButton(kit::icons::add, QString(), {.parent = w, .theme = &theme});
    plus->setObjectName(QStringLiteral("countPlus"));
    row->addWidget(minus);
    row->addWidget(value);
    row->addWidget(plus);
    row->addStretch(1);
    col->addLayout(row);
    // Lives on the heap because the button handlers outlast this builder. The handlers and the add
    // button share this one value, so the number shown is the number returned.
    auto count = std::make_shared<int>(4);
    auto show = [count, value, minus] {
      value->setText(QString::number(*count));
      // Two is the lowest count; the minus handler checks the same limit, so both places must
      // change together.
      minus->setEnabled(*count > 2);
    };
    show();
    QObject::connect(minus, &QToolButton::clicked, w, [count, show] {
      if (*count > 2) --*count;
      show();
    });
    QObject::connect(plus, &QToolButton::clicked, w, [count, show] {
      ++*count;
      show();
    });
    d.addButton(l(dt::cancel), AppDialog::Button::plain);
    d.addButton(l(dt::add), AppDialog::Button::primary, [&d, count] {
       d.finish(*count);
     })->setObjectName(QStringLiteral("countAdd"));
    return w;
  });
}

// Creates count times teamSize guests, for example 3 teams of 2 give 6 new players, and returns
// the teams without storing them. The players exist in the repository even if the caller then
// drops the teams. A count of zero or less gives an empty result.
std::vector<TeamEntry> generateRandomTeams(int count, const QString& organizationId, PlayersRepository& players,
                                           int teamSize) {
  RandomSource rng;
  std::vector<TeamEntry> out;
  for (int t = 0; t < count; ++t) {
    TeamEntry team;
    for (int i = 0; i < teamSize; ++i) {
      // One draw decides both the first-name list and the stored gender, which keeps the two in
      // step.
      const bool male = rng.nextInt(2) == 0;
      const QStringList& firsts = male ? maleFirst() : femaleFirst();
      NewPlayer p;
      p.firstName = firsts.at(qsizetype(rng.nextInt(firsts.size())));
      p.lastName = lastNames().at(qsizetype(rng.nextInt(lastNames().size())));
      p.organizationId = organizationId;
      p.gender = male ? QStringLiteral("m") : QStringLiteral("f");
      p.isGuest = true;
      p.autoGenerated = true;
      // The id comes from the finished create, so the order of playerIds is the order in which the
      // guests were made.
      team.playerIds << players.create(p).result();
    }
    team.name = randomFunnyTeamName(rng);
    out.push_back(std::move(team));
  }
  return out;
}

}  // namespace kx
