/*
 * Builds the texts and quizzes of a three-module German course and hands the same constant list to
 * each caller. learningModuleContents runs build on its first call and keeps the result for the
 * life of the program. Ids, titles and quiz texts are pointers to string literals, and the
 * accessors in the header decode them as UTF-8 on each call, so the literals must reach the
 * program in that encoding. Each module leaves its figures list empty. To show figures, a caller
 * takes a module from the list and calls withFigures, which fills a separate copy, so the shared
 * list never changes.
 */
#include "core/guides/learning_modules.h"

#include "core/design/glyphs.h"

namespace kx {

namespace {

using P = RuleParagraph;
using H = RuleHeading;

// Each module is initialised by position: level, id, title, subtitle, icon, blocks, figures, quiz.
// The three texts after the level share one type, so swapping two of them still compiles and only
// shows on screen. A quiz entry holds the question, its options, the zero-based index of the right
// option and an explanation. Adjacent literals join into one string, so a comma lost between two
// options merges them and shifts the indexes of those that follow.
std::vector<LearningModule> build() {
  std::vector<LearningModule> all;
  // The blocks appear in reading order, and the last paragraph speaks of a diagram to tap, which
  // makes sense only after withFigures has attached one. In the first question index 1 picks the
  // second option, the quick one-day tournament; the Pyramide question uses 0 because its answer
  // comes first. Reordering options means changing the index too. Opening German quotes are UTF-8
  // characters, but the closing ones are plain ASCII quotes and need the backslash, or the literal
  // would end there.
  all.push_back(
      {0,
       "basics",
       "Erste Schritte",
       "Grundbegriffe und welcher Turniermodus wofür gedacht ist.",
       glyphs::flag,
       {
           P{"Willkommen in der Turnierverwaltung! Hier lernst du Schritt für Schritt, wie ein Turnier entsteht und "
             "abläuft – einfach erklärt, ohne Fachchinesisch."},
           H{"Die wichtigsten Begriffe", 1},
           RuleDefinitions{{
               {"Turnier", "Ein Wettbewerb aus mehreren Begegnungen, an dessen Ende eine Rangliste steht."},
               {"Begegnung", "Ein einzelnes Spiel zwischen zwei Teams oder Spielern – beim Pétanque bis 13 Punkte."},
               {"Runde", "Alle Begegnungen, die gleichzeitig gespielt werden."},
               {"Auslosung", "Das Zusammenstellen der Paarungen – zufällig oder nach dem Tabellenstand."},
           }},
           H{"Welcher Modus wofür?", 1},
           P{"Die App kennt mehrere Turnierarten. Welche passt, hängt vom Anlass und von der Zahl der Teilnehmer ab."},
           RuleBullets{{
               "Pyramide: eine dauerhafte Vereinsrangliste über viele Tage – jeder fordert jeden heraus.",
               "Miniturnier: ein schnelles Ein-Tages-Turnier, die Teams werden jede Runde neu gemischt (Supermêlée) "
               "– ideal für lockere Abende.",
               "Liga (Jeder gegen Jeden): für kleine Felder, niemand scheidet aus.",
               "K.-o.: Ausscheidungsturnier – schnell und spannend, gut für große Felder.",
           }},
           P{"Tipp: Im Zweifel ist für einen geselligen Abend das Miniturnier die einfachste Wahl. Für eine ernsthafte "
             "Vereinswertung eignet sich die Liga oder das Schweizer System."},
           H{"So spielt alles zusammen", 1},
           P{"Tippe auf die Kästchen im Schaubild, um zu sehen, welche Rolle PC, Smartphone, Anzeigetafel und Cloud "
             "übernehmen."},
       },
       {},
       {
           {"Wofür eignet sich das Miniturnier am besten?",
            {"Eine dauerhafte Vereinsrangliste über Monate", "Ein schnelles, lockeres Ein-Tages-Turnier",
             "Ein reines Ausscheidungsturnier mit 64 Teams"},
            1,
            "Das Miniturnier mischt die Teams jede Runde neu und ist für einen geselligen Spieltag gedacht."},
           {"Was passiert bei „Jeder gegen Jeden\" (Liga)?",
            {"Verlierer scheiden sofort aus", "Jedes Team spielt einmal gegen jedes andere, niemand scheidet aus",
             "Die Teams werden jede Runde neu gemischt"},
            1,
            "In der Liga spielt jeder gegen jeden; gewertet wird am Ende nach Siegen."},
           {"Bis wie viele Punkte geht eine Pétanque-Begegnung üblicherweise?",
            {"11", "13", "21"},
            1,
            "Standard ist 13 Punkte (lässt sich pro Turnier ändern)."},
           {"Welcher Modus passt für eine dauerhafte Vereinsrangliste?",
            {"Pyramide", "Miniturnier", "K.-o."},
            0,
            "Die Pyramide läuft über viele Tage – jeder fordert jeden heraus."},
           {"Was ist eine „Runde\"?",
            {"Ein einzelnes Spiel zwischen zwei Teams", "Alle gleichzeitig gespielten Begegnungen", "Die Endrangliste"},
            1,
            nullptr},
       }});
  // The boule counts in the text and the quiz have to agree: a Doublette is 2 players with 3 each,
  // a Triplette 3 players with 2 each, so both give 6, and a lone player standing in for a team
  // throws all 6. The last question has index 2, the highest valid one for three options;
  // optionText reads through at(), so an index of 3 would throw. A null explanation makes
  // explanationText return an empty optional.
  all.push_back(
      {1,
       "running",
       "Turniere leiten",
       "Teams bilden, Mannschaftsgrößen und die Auslosung verstehen.",
       glyphs::group,
       {
           H{"Feste Teams oder neu gemischt?", 1},
           RuleDefinitions{{
               {"Formée", "Feste Teams für das ganze Turnier; das Turniersystem bestimmt die Paarungen."},
               {"Supermêlée", "Die Teams werden in jeder Runde neu zufällig gezogen; gewertet wird pro Spieler."},
           }},
           H{"Mannschaftsgrößen", 1},
           RuleBullets{{"Tête-à-tête (Einzel): 1 Spieler, 3 Kugeln.", "Doublette: 2 Spieler, je 3 Kugeln (6 gesamt).",
                        "Triplette: 3 Spieler, je 2 Kugeln (6 gesamt)."}},
           P{"Bleiben vor dem Start Spieler übrig, lässt sich flexibel verteilen: Aus einer Doublette wird eine "
             "Triplette, oder ein einzelner Spieler bildet ein ganzes Team und wirft 6 Kugeln."},
           H{"Die Auslosung", 1},
           RuleOrdered{{
               {"Anmeldung", "Teilnehmer oder Teams erfassen."},
               {"Teams", "Die Teams zusammenstellen – aus Wunschteams oder zufällig."},
               {"Start", "„Auslosen und starten\" erzeugt die erste Runde."},
           }},
           H{"Offline arbeiten", 1},
           P{"Die App speichert jede Eingabe zuerst lokal und gleicht sie mit der Cloud ab, sobald wieder eine "
             "Verbindung besteht. So lassen sich Ergebnisse auch auf dem Platz ohne stabiles Netz erfassen."},
       },
       {},
       {
           {"Was unterscheidet Supermêlée von Formée?",
            {"Supermêlée hat feste Teams, Formée mischt neu",
             "Supermêlée mischt die Teams jede Runde neu, Formée hat feste Teams", "Es gibt keinen Unterschied"},
            1,
            nullptr},
           {"Wie viele Kugeln wirft ein Spieler in der Doublette?",
            {"2", "3", "6"},
            1,
            "In der Doublette wirft jeder 3 Kugeln (zusammen 6 pro Team)."},
           {"Ein einzelner Restspieler stellt ein ganzes Team. Wie viele Kugeln darf er werfen?",
            {"3", "6", "2"},
            1,
            "Ein Solo-Spieler übernimmt die volle Teamkugelzahl – 6 Kugeln."},
           {"Wann arbeitet die App offline?",
            {"Nie – sie braucht immer Internet", "Immer zuerst lokal, Sync erfolgt später", "Nur am PC"},
            1,
            nullptr},
           {"Was ist der letzte Schritt vor der ersten Runde?",
            {"Anmeldung", "Teams zusammenstellen", "„Auslosen und starten\""},
            2,
            nullptr},
       }});
  // The sentence announcing a tournament tree has no tree in this data, so it too relies on a
  // figure being attached. The quotient is points scored divided by points conceded: 39 scored and
  // 26 conceded give 1.5, whereas the difference would be 13. The text and the quiz both say that
  // the quotient can be chosen but is not the default, so a change to one needs the same change in
  // the other.
  all.push_back(
      {2,
       "systems",
       "Systeme im Detail",
       "Schweizer System, K.-o.-Baum und Gleichheitskriterien.",
       glyphs::premium,
       {
           H{"Schweizer System", 1},
           P{"Gespielt wird eine feste Zahl von Runden, niemand scheidet aus. In jeder Runde treffen Teams mit "
             "möglichst gleicher Bilanz aufeinander – ideal für viele Teilnehmer und wenige Runden."},
           RuleDefinitions{{
               {"Buchholz",
                "Die Summe der Siege aller Gegner. Wer gegen stärkere Gegner gespielt hat, steht weiter "
                "vorn."},
               {"Feinwertung",
                "Weitere Kriterien – Fein-Buchholz, Schoch und Verlaufssumme – entscheiden "
                "verbleibende Gleichstände."},
           }},
           H{"K.-o.-System", 1},
           P{"Reines Ausscheidungsturnier. Die erste Runde wird mit Freilosen auf eine Zweierpotenz aufgefüllt. So "
             "sieht ein Turnierbaum aus:"},
           H{"Gleichheitskriterien", 2},
           P{"Sind zwei Teams punktgleich, entscheidet ein wählbares Kriterium: die Differenz (voreingestellt), der "
             "direkte Vergleich, die erzielten Punkte oder der Quotient aus erzielten und kassierten Punkten. Der "
             "Quotient ist auswählbar, aber nicht voreingestellt."},
       },
       {},
       {
           {"Was misst die Buchholz-Zahl?",
            {"Die eigenen erzielten Punkte", "Die Summe der Siege der eigenen Gegner", "Die Anzahl gespielter Runden"},
            1,
            nullptr},
           {"Womit wird die erste K.-o.-Runde auf eine Zweierpotenz aufgefüllt?",
            {"Mit Freilosen", "Mit Zusatzspielen", "Mit Strafpunkten"},
            0,
            nullptr},
           {"Wie ist der Punktequotient definiert?",
            {"Erzielte minus kassierte Punkte", "Erzielte geteilt durch kassierte Punkte",
             "Siege geteilt durch Spiele"},
            1,
            "Quotient = erzielte ÷ kassierte Punkte; höher ist besser."},
           {"Ist der Quotient als Gleichheitskriterium voreingestellt?",
            {"Ja, immer", "Nein, er ist nur auswählbar", "Nur im K.-o."},
            1,
            nullptr},
           {"Wofür ist das Schweizer System besonders geeignet?",
            {"Sehr kleine Felder mit viel Zeit", "Viele Teilnehmer bei wenigen Runden", "Dauerhafte Vereinsranglisten"},
            1,
            nullptr},
       }});
  return all;
}

}  // namespace

// Being const, this can be called on a module of the shared list. The given figures replace those
// already present rather than being added to them, and an empty vector removes them all. The copy
// has its own block and quiz vectors, but its id, title and subtitle still point to the same
// literals, which live as long as the program.
LearningModule LearningModule::withFigures(std::vector<LearningFigureBuilder> f) const {
  LearningModule copy = *this;
  copy.figures = std::move(f);
  return copy;
}

const std::vector<LearningModule>& learningModuleContents() {
  // Initialisation of a local static runs once, on the first call, even when several threads
  // arrive together. Callers may keep the returned reference or pointers to its modules, because
  // the vector is const and never reallocates afterwards.
  static const std::vector<LearningModule> all = build();
  return all;
}

}  // namespace kx
