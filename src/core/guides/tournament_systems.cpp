/*
 * Holds the built-in tournament formats as one constant list and answers lookups on it. The list
 * is built on first use: the literal entries come first, then each entry tied to an engine takes
 * its phase count from the system table, so that number is kept in one place. The lookups scan the
 * list from the front and hand out pointers into it, which stay valid because the list is never
 * changed or rebuilt. A separate check compares the engine codes of the list with the system table
 * in both directions.
 */
#include "core/guides/tournament_systems.h"

#include "core/db/tables/tournaments.h"
#include "core/design/glyphs.h"
#include "core/turnier/system_table.h"

namespace kx {

namespace {

using D = SysDuration;
using G = SysGuaranteed;

// Every entry's rules share one shape: introduction, then "Ablauf",
// "Besonderheiten", "Vorteile", "Nachteile" as lists and "Wann verwenden?"
// with a closing paragraph.
std::vector<RuleBlock> rules(const char* intro, std::vector<const char*> course, std::vector<const char*> features,
                             std::vector<const char*> pros, std::vector<const char*> cons, const char* use) {
  // Yields eleven blocks in a fixed order: the introduction, five level 1 headings, a bullet list
  // under each of the first four and the closing paragraph under the fifth. Only pointers are
  // stored, the characters stay where they are. Each pointer must therefore refer to text that
  // lives as long as the catalogue, which string literals do and the buffer of a temporary string
  // would not. The four lists share one type, so swapping advantages and disadvantages in a call
  // still compiles and puts them under the wrong headings.
  return {RuleParagraph{intro},
          RuleHeading{"Ablauf", 1},
          RuleBullets{std::move(course)},
          RuleHeading{"Besonderheiten", 1},
          RuleBullets{std::move(features)},
          RuleHeading{"Vorteile", 1},
          RuleBullets{std::move(pros)},
          RuleHeading{"Nachteile", 1},
          RuleBullets{std::move(cons)},
          RuleHeading{"Wann verwenden?", 1},
          RuleParagraph{use}};
}

// An entry of a system shows the phases of the system's play.
constexpr int byPlay = 0;

// Entries are filled by position, so the values must follow the member order of
// TournamentSystemInfo. The tail 8, 64, 4 of the first entry means a preferred range of 8 to 64
// teams with a hard minimum of 4; then come duration, guaranteed games, the flags for mixed
// skills, social and full ranking, and the character range 2 to 3. The limits are plain integers
// and the flags plain booleans, so two swapped neighbours compile and only show up as odd advice.
// byPlay is a placeholder in the phases slot, not a real count.
std::vector<TournamentSystemInfo> buildSystems() {
  // clang-format off
  std::vector<TournamentSystemInfo> all{
      {"einfach_ko", "Einfach-K.-o.-System", byPlay, 2, glyphs::trophy,
       "Klassischer Turnierbaum – wer verliert, scheidet sofort aus.",
       rules("Das einfache K.-o.-System (Single Elimination) ist die schnellste und einfachste Turnierform: ein "
             "klassischer Turnierbaum bis zum Sieger.",
             {"Jedes Spiel ist ein Entscheidungsspiel: Der Verlierer scheidet aus, der Sieger kommt eine Runde weiter.",
              "Ist die Teamzahl keine Zweierpotenz (8, 16, 32, 64 …), wird das Feld durch Freilose oder eine "
              "Vorrunde („Cadrage“) auf die nächste Zweierpotenz gebracht.",
              "Gespielt wird Runde um Runde, bis das Finale den Turniersieger ermittelt."},
             {"Eine einzige Niederlage beendet das Turnier für ein Team.",
              "Favoriten können gesetzt werden, damit sie sich nicht schon früh begegnen.",
              "Es ergeben sich die Plätze 1 und 2 (mit einem Spiel um Platz 3 auch Platz 3), aber keine vollständige "
              "Rangliste."},
             {"Die einfachste Organisation und ein sehr schnelles Turnier.", "Ein klarer, eindeutiger Sieger.",
              "Funktioniert mit Feldern jeder Größe."},
             {"Die Hälfte der Teams ist schon nach einem Spiel ausgeschieden.",
              "Ein einziger schwacher Moment kann das Turnier beenden.",
              "Über die vorderen Plätze hinaus gibt es keine Rangliste."},
             "Für große Felder mit wenig Zeit, bei denen vor allem der Sieger zählt – zum Beispiel als Endrunde "
             "nach einer Vorrunde."),
       8, 64, 4, D::short_, G::low, false, false, false, 2, 3},
      {"doppel_ko", "Doppel-K.-o.-System", byPlay, 9, glyphs::accountTree,
       "K.-o. mit Trostrunde – Ausscheiden erst nach der 2. Niederlage.",
       rules("Das doppelte K.-o.-System ist ein K.-o. mit Trostrunde: Jedes Team scheidet erst nach der zweiten "
             "Niederlage aus.",
             {"Gespielt wird in einer Gewinnerrunde und einer Verliererrunde.",
              "Wer in der Gewinnerrunde verliert, wechselt in die Verliererrunde.",
              "Eine zweite Niederlage in der Verliererrunde bedeutet das Ausscheiden.",
              "Im Finale treffen die Sieger beider Runden aufeinander."},
             {"Nach einer Niederlage bleibt eine zweite Chance.",
              "Der Sieger der Verliererrunde muss das Finale unter Umständen zweimal gewinnen („Bracket Reset“), "
              "weil der andere Finalist noch ungeschlagen ist.",
              "Es werden deutlich mehr Spiele gespielt als im einfachen K.-o."},
             {"Fairer als das einfache K.-o.-System.", "Mehr Spiele für jedes Team.",
              "Der Sieger hat sich gegen mehr Gegner durchgesetzt."},
             {"Viel mehr Spiele und ein komplexerer Turnierbaum.", "Mehr Organisation und mehr Zeitbedarf.",
              "Die Verliererrunde kann unübersichtlich werden."},
             "Für mittelgroße Felder, in denen nicht ein einziges Spiel alles entscheiden soll, der K.-o.-Charakter "
             "aber erwünscht ist."),
       8, 32, 4, D::medium, G::medium, false, false, false, 2, 3},
      {"schweizer", "Schweizer System", byPlay, 1, glyphs::swap,
       "Gleich viele Spiele für alle, nie zweimal derselbe Gegner.",
       rules("Das Schweizer System verbindet Elemente von Gruppen- und K.-o.-Turnieren: Alle Teams spielen dieselbe, "
             "vorher festgelegte Zahl von Runden.",
             {"Die erste Runde wird frei ausgelost (oder gesetzt).",
              "Ab der zweiten Runde treffen Teams mit möglichst gleicher Bilanz aufeinander – Sieger gegen Sieger, "
              "Verlierer gegen Verlierer.",
              "Kein Team spielt zweimal gegen denselben Gegner.",
              "Nach der letzten Runde entscheidet die Rangliste."},
             {"Bei Gleichstand entscheiden die Buchholz-Wertung (Summe der Punkte der Gegner), die Feinbuchholz und "
              "die Schoch-Zahl.",
              "Die FIPJP nutzt das System seit 2008 für die Vorrunde der Weltmeisterschaft über sechs Runden mit "
              "Buchholz-Wertung.",
              "Bei ungerader Teamzahl gibt es Freilose, für jedes Team höchstens eines."},
             {"Gleich viele Spiele für alle.", "Teams unterschiedlicher Stärke können gemeinsam antreten.",
              "Etwa ab der dritten Runde spielen ähnlich starke Gegner gegeneinander.",
              "Eine vollständige, fein abgestufte Rangliste."},
             {"Es braucht genügend Runden, um aussagekräftig zu sein.",
              "Bei sehr kleinen Feldern (zum Beispiel 6 Teams und 4 bis 5 Runden) sind vollständige Auslosungen "
              "nicht immer möglich."},
             "Der Standard für offene Turniere mit mittleren bis großen Feldern. Die Rundenzahl sollte deutlich "
             "unter der Teamzahl bleiben – als Faustregel die des einfachen K.-o. plus 1 oder 2."),
       8, 64, 6, D::medium, G::high, true, false, true, 1, 3},
      {"round_robin", "Round Robin / Liga", byPlay, 0, glyphs::autorenew,
       "Jeder gegen jeden – maximale Fairness, viele Spiele.",
       rules("Beim Round Robin (Liga, „jeder gegen jeden“) spielt jedes Team einmal gegen jedes andere – mit Rückspielen auch zweimal.",
             {"Alle Paarungen stehen von Anfang an fest.",
              "Die Rangliste ergibt sich aus den Siegen und der Punktdifferenz.",
              "Größere Felder werden in Gruppen geteilt, deren Beste in eine Endrunde kommen."},
             {"Das Ergebnis hängt nicht von einer einzelnen Auslosung ab.",
              "Bei n Teams sind n·(n-1)/2 Spiele nötig.",
              "Bei Gleichstand entscheiden Feinwertungen (Differenz, direkter Vergleich, Quotient)."},
             {"Die höchste Fairness aller Systeme.", "Viele Spiele für jedes Team.",
              "Eine vollständige, aussagekräftige Abschlusstabelle."},
             {"Sehr viele Spiele – praktikabel nur für kleine Felder oder Gruppen.", "Hoher Zeitbedarf.",
              "Für große Felder ohne Gruppen kaum durchführbar."},
             "Für kleine Felder, den Ligabetrieb und Gruppenphasen mit 4 bis 6 Teams, wenn Fairness wichtiger ist "
             "als die Dauer."),
       4, 8, 3, D::long_, G::high, true, false, true, 1, 3},
      {"poule", "Poule-System", byPlay, 8, glyphs::gridAlt,
       "FIPJP-Vorrunde in Vierergruppen, danach K.-o.-Endrunde.",
       rules("Das Poule-System (système à poules) ist der FIPJP-Standard für die erste Phase vieler "
             "Meisterschaften: Vierergruppen im Doppel-K.-o.",
             {"Das Feld wird in Gruppen zu je vier Teams eingeteilt.",
              "In der ersten Runde spielen A gegen B und C gegen D.",
              "In der zweiten Runde spielen die Sieger gegeneinander und die Verlierer gegeneinander.",
              "Zwei Siege machen den Gruppensieger, zwei Niederlagen bedeuten das Ausscheiden.",
              "Die dritte Runde („Barrage“) zwischen den beiden Teams mit je einem Sieg entscheidet über den "
              "Gruppenzweiten.",
              "Die beiden Besten jeder Gruppe ziehen in die K.-o.-Endrunde ein."},
             {"Die Plätze innerhalb einer Gruppe sind immer eindeutig.",
              "Ein Spiel weniger als bei jeder gegen jeden (5 statt 6 je Gruppe).",
              "In der Barrage kann sich eine Paarung wiederholen."},
             {"Eine klare, schnelle Vorrunde.", "Mindestens zwei Spiele für jedes Team.",
              "Ein weltweit etablierter Standard."},
             {"Die Teamzahl sollte durch 4 teilbar sein.", "Eine Paarung kann sich wiederholen.",
              "Garantiert ist nur die Gruppenphase, die Endrunde wird im K.-o. gespielt."},
             "Für Meisterschaften und größere Turniere als saubere, schnelle Vorrunde vor dem K.-o.-Baum."),
       16, 128, 8, D::medium, G::medium, false, false, false, 2, 3},
      {"melee", "Mêlée / Supermêlée", 1, std::nullopt, glyphs::groups,
       "Schleifchenturnier mit wechselnden Partnern – gesellig.",
       rules("Mêlée und Supermêlée sind gesellige Turnierformen mit wechselnden Partnern und ohne feste Teams.",
             {"In jeder Runde werden die Spieler neu zu Doublettes oder Triplettes ausgelost.",
              "Gewertet wird jeder Spieler einzeln nach seinen eigenen Siegen und Punkten über alle Runden.",
              "In der Supermêlée werden die Teams in jeder Runde vollständig neu gemischt."},
             {"Man spielt mit vielen verschiedenen Partnern.",
              "Die Auslosung jeder Runde wechselt Partner und Gegner.",
              "In der App ist das die Variante „Supermêlée“."},
             {"Kommunikativ und gesellig.", "Ideal für gemischte Spielstärken.",
              "Keine Anmeldung als festes Team nötig."},
             {"Eine aufwendige Auslosung in jeder Runde.",
              "Der Erfolg hängt auch vom Losglück bei den Partnern ab.",
              "Die Spielerzahl sollte zur Formation passen (durch 4 oder 6 teilbar)."},
             "Für Vereins- und Spaßturniere, gesellige Sommerabende und gemischte Felder, bei denen der Spaß im "
             "Vordergrund steht."),
       8, 40, 6, D::medium, G::high, true, true, true, 1, 2},
      {"ostbayerisch", "Ostbayerisches System", byPlay, 5, glyphs::callSplit,
       "Schweizer Vorrunde, dann A- und B-Turnier im K.-o.",
       rules("Das Ostbayerische System ist ein bewährtes Vor- und Endrundensystem aus Süddeutschland.",
             {"Phase 1 ist eine Schweizer Vorrunde über 3 (oder 4 oder 5) Runden, wahlweise mit Buchholz-, "
              "Feinbuchholz- und Schoch-Wertung.",
              "Die Vorrunde ergibt eine Setzliste.",
              "In Phase 2 kommt die obere Hälfte ins A-Turnier und die untere ins B-Turnier (bei großen Feldern "
              "auch C und D), jeweils im K.-o. gespielt."},
             {"Schwächere Teams haben im B-Turnier eine echte Chance und eine eigene Siegerehrung.",
              "Die K.-o.-Phase ist durch die Setzliste ausgewogen.",
              "In der App einstellbar: Mindestteamzahl, Vorrunde mit Buchholz und eigene Siegerehrung für das "
              "B-Turnier."},
             {"Mehrere garantierte Spiele in der Vorrunde.", "Eine spannende, faire Endrunde.",
              "Eine vollständige Rangliste und zwei Sieger (A und B)."},
             {"Mehr Organisation (zwei Phasen, mehrere Turnierbäume).", "Es braucht ausreichend Zeit."},
             "Für mittlere bis große Felder, die viele Spiele und eine faire Endrunde wollen."),
       8, 64, 8, D::long_, G::high, true, false, true, 2, 3},
      {"maastricht", "Maastrichter System", byPlay, 6, glyphs::viewModule,
       "Schweizer Vorrunde, dann A/B/C/D – vier garantierte Spiele.",
       rules("Das Maastrichter System ist mit dem A/C/B/D-System verwandt, garantiert aber vier statt drei Spiele "
             "je Team.",
             {"Phase 1 ist eine einfache Schweizer Runde ohne Buchholz-Wertung.",
              "Phase 2 teilt das Feld nach der Sieg-Niederlagen-Bilanz in mehrere Teilturniere – in der Regel vier "
              "(A/B/C/D), bei kleineren Feldern nur zwei.",
              "Jedes Teilturnier wird im K.-o. zu Ende gespielt."},
             {"Vier garantierte Spiele für jedes Team.", "Eine saubere Abstufung über mehrere Teilturniere.",
              "Mehrere Sieger, einer je Teilturnier."},
             {"Jedes Team hat einen vollen Spieltag.",
              "Auch in der Endrunde treffen ähnlich starke Teams aufeinander.", "Viele Teams kommen weit."},
             {"Mehr Runden und mehr Verwaltung.",
              "Das Feld muss groß genug für eine sinnvolle Teilung in A/B/C/D sein."},
             "Für größere Turniere, die jedem Team einen vollen Tag mit mehreren garantierten Spielen bieten wollen."),
       16, 96, 12, D::long_, G::high, true, false, true, 2, 3},
      {"nunkirchner", "Nunkirchner System", byPlay, 7, glyphs::apps,
       "Drei freie Vorrunden, dann Achter-Teilturniere im K.-o.",
       rules("Beim Nunkirchner System wird ein großes Feld nach einer kurzen Vorrunde in gleich große "
             "Teilturniere zu je acht Teams aufgeteilt.",
             {"In Phase 1 ergeben drei frei ausgeloste Runden eine Rangliste.",
              "Phase 2 setzt die Teams nach dieser Rangliste in Teilturniere zu acht (A, B, C … je nach "
              "Feldgröße).",
              "Jede Achtergruppe wird anschließend im K.-o. ausgespielt."},
             {"Eine faire Aufteilung in gleich große Achtergruppen.", "Auch sehr große Felder bleiben überschaubar.",
              "Drei Vorrundenspiele für jedes Team."},
             {"Skaliert sehr gut auf sehr große Turniere.",
              "Mehrere ähnliche Achter-Turnierbäume statt eines riesigen Baums.",
              "Drei garantierte Vorrundenspiele."},
             {"Funktioniert am besten, wenn die Teamzahl etwa ein Vielfaches von acht ist.",
              "Zwei Phasen mit dem Organisationsaufwand, den sie mit sich bringen."},
             "Für sehr große Turniere, die in viele ähnlich starke Achter-Turnierbäume aufgeteilt werden sollen."),
       16, 128, 16, D::long_, G::high, true, false, false, 2, 3},
      {"formule_x", "Formule X / Formule 4", byPlay, 3, glyphs::timer,
       "Zeitbasiertes Punktesystem – exakt planbare Dauer.",
       rules("Formule X (in der App „Formule 4“) ist ein zeitbasiertes Punktesystem mit fester Rundenzahl und "
             "Zeitlimit – ideal für enge Zeitpläne.",
             {"Gespielt wird eine feste Zahl von Runden (zum Beispiel vier) mit einem Zeitlimit je Spiel.",
              "Die Punkte je Spiel ergeben sich aus einer Formel: 100 für einen Sieg plus die erzielten Punkte "
              "(wo vorgesehen zusätzlich die Differenz).",
              "Nach jeder Runde bestimmt die Punkterangliste die nächsten Gegner.",
              "Die höchste Gesamtpunktzahl gewinnt."},
             {"Die Gesamtdauer ist exakt planbar.", "Auch knappe Niederlagen zählen über die Formel.",
              "Jedes Spiel zählt für das Endergebnis."},
             {"Ein Turnier ist in wenigen Stunden vorbei.", "Gleich viele Spiele für alle.",
              "Eine vollständige Punkterangliste."},
             {"Eine etwas komplexere Wertung.", "Das Zeitlimit kann Spiele vorzeitig beenden.",
              "Weniger verbreitet als das Schweizer oder das Poule-System."},
             "Für Turniere mit engem, festem Zeitrahmen und vielen Teams."),
       12, 80, 8, D::short_, G::high, true, false, true, 1, 2},
  };
  // clang-format on
  for (auto& e : all)
    if (const SystemRow* row = e.system ? findSystemRow(*e.system) : nullptr; row && e.phases == byPlay)
      e.phases = row->engine().phases();
  // By now every entry whose code has a row carries the phase count of that row's engine. The
  // mêlée entry has no code, so no row is looked up for it and its literal 1 stays. A code without
  // a row would leave the phases at 0: the advisor then takes 2 points off whether one or two
  // phases are wanted, and the PDF labels the entry as one-phase. catalogueFaults() names such an
  // entry.
  return all;
}

}  // namespace

// The mêlée entry has no engine code, so playable() is false for it and it is recognised by its
// key. The same literal is the entry's id in buildSystems() and a result of
// tournamentSystemRulesKey(); all three must change together, or mêlée drops out of the creatable
// formats or its rules page is no longer found.
bool TournamentSystemInfo::creatable() const { return playable() || QLatin1String(id) == QLatin1String("melee"); }

// Every caller gets the same list by reference, so entry addresses can be kept; the advisor's
// results and the PDF's list of systems do exactly that. Binding the result to a plain auto would
// copy the list, and pointers into that copy would die with it.
const std::vector<TournamentSystemInfo>& tournamentSystems() {
  // A function-local static is initialised once, on the first call, and the language makes
  // concurrent first calls wait for it. The system table is therefore not read at program start
  // unless another initialiser calls in here. The engines asked for their phase count must not
  // call this function themselves, since re-entering a static's own initialisation is undefined
  // behaviour.
  static const std::vector<TournamentSystemInfo> all = buildSystems();
  return all;
}

// Compares the key with each entry in turn and stops at the first match, converting the entry's
// UTF-8 id for the comparison. The key "poule" gives the fifth entry, while "Poule" matches
// nothing. The pointer refers to the shared catalogue: callers must not delete it and must test it
// for null before use.
const TournamentSystemInfo* tournamentSystemById(const QString& id) {
  for (const auto& e : tournamentSystems())
    if (id == QString::fromUtf8(e.id)) return &e;
  return nullptr;
}

// The optional is compared as a whole, so an empty one equals the empty code of the mêlée entry
// and finds it. An int argument converts to a filled optional: 0 is a real code and finds
// round_robin, it does not mean "no system". The codes in the catalogue are distinct, so the first
// match is also the only one; a second entry with the same code would never be returned here.
const TournamentSystemInfo* tournamentSystemInfoForSystem(std::optional<int> system) {
  for (const auto& e : tournamentSystems())
    if (e.system == system) return &e;
  return nullptr;
}

QString tournamentSystemRulesKey(int system, int variant) {
  // The variant is tested before the system and overrides it: system 1 with the supermêlée variant
  // gives "melee", not "schweizer". With the order reversed, every code that has an entry would
  // return that entry's key and the mêlée rules would stay hidden.
  if (variant == db::TournamentVariant::supermelee) return QStringLiteral("melee");
  // The int always becomes a filled optional, so this lookup cannot reach the mêlée entry; the
  // variant above is its only way in.
  if (const auto* e = tournamentSystemInfoForSystem(system)) return e->idText();
  return {};
}

// Collects one line of text per mismatch instead of stopping at the first, so a single call shows
// the whole extent. Only the codes are compared; team limits, texts and phase counts are not
// looked at. When a system is added, its row and its entry must both exist before the result is
// empty again.
QStringList catalogueFaults() {
  QStringList faults;
  // From table to catalogue: a system without an entry has no rules page of its own, because
  // tournamentSystemRulesKey() finds no key for its code, and the advisor never lists it.
  for (const auto& row : systemRows())
    if (!tournamentSystemInfoForSystem(int(row.code)))
      faults << QStringLiteral("system %1 has no catalogue entry").arg(row.code);
  // From catalogue to table: the mêlée entry has no code and is skipped, and testing the optional
  // first also guards the dereference behind it. An entry reported here is one whose phases
  // buildSystems() left at the placeholder, as both use the same row lookup. It still counts as
  // playable(), which asks only whether a code is present.
  for (const auto& e : tournamentSystems())
    if (e.system && !findSystemRow(*e.system))
      faults << QStringLiteral("catalogue entry %1 names system %2, which has no row").arg(e.idText()).arg(*e.system);
  return faults;
}

}  // namespace kx
