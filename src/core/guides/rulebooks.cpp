/*
 * Holds the rulebook's German texts and serves them as one constant list, built on the first call
 * of kRulebooks. buildRulebooks adds the entries in display order; the long Swiss text comes from
 * swissBlocks, while the others pass their texts through shortEntry, which gives them a common
 * outline. Titles, summaries and ids are pointers to literals that the header's accessors decode
 * as UTF-8. The texts explain the formats to readers and control no draw or ranking, so a change
 * in the program's rules has to be carried over here by hand.
 */
#include "core/guides/rulebooks.h"

#include "core/design/glyphs.h"

namespace kx {

namespace {

using P = RuleParagraph;
using H = RuleHeading;

// The short entries share one shape: an opening paragraph, one section, and
// "Wofür geeignet?" with a closing paragraph.
std::vector<RuleBlock> shortEntry(const char* opening, const char* section, RuleBlock body, const char* suited) {
  // The result has five blocks in fixed order: opening, section heading, body, the fixed heading
  // and the closing paragraph. The body arrives as a RuleBlock, so an entry can pass a bullet list
  // or a single paragraph there without a second helper. It is moved into the initialiser list,
  // from which the vector then copies its elements. An entry that needs more than one section does
  // not fit this shape and has to build its own vector, as swissBlocks does.
  return {P{opening}, H{section, 1}, std::move(body), H{"Wofür geeignet?", 1}, P{suited}};
}

// The text describes two things that must stay apart: the Swiss system in general, and under
// "Umsetzung in diesem Programm" how this program runs it. They differ on purpose in the wording.
// In general, pairings are drawn at random from a pot of equal scores; the program pairs by rank,
// 1st against 2nd and 3rd against 4th. In general, the first bye preferably goes to a weaker
// participant; the program draws it from the whole field. When the program's behaviour changes,
// only that section should follow.
std::vector<RuleBlock> swissBlocks() {
  // Several passages carry numbers that must stay consistent. The minimum number of rounds is how
  // often the field can be halved, rounded up: 16 teams need 4 and 20 teams need 5, so the program
  // would suggest 6 for 20. The running totals of 1 0 1 0 1 are 1, 1, 2, 2, 3, which add up to 9.
  // If the opponents have 4, 3, 2 and 1 points, the Buchholz number is 10 and the Schoch number 9,
  // as the lowest is dropped. A bye counts as 13:7 in both passages that mention Pétanque scoring.
  return {
      P{"Das Schweizer System stammt aus dem Schach und wurde dort für Turniere mit vielen Teilnehmern und wenig "
        "Zeit entwickelt. Inzwischen wird es in vielen Sportarten gespielt, auch beim Boule."},
      P{"Es verbindet die Vorzüge eines Gruppensystems, in dem jeder gegen jeden spielt, mit denen des "
        "K.-o.-Systems: Niemand scheidet aus, und trotzdem treffen die Stärksten früh genug aufeinander."},
      P{"Es stellt sicher, dass"},
      RuleBullets{{"alle Teilnehmer gleich viele Spiele bestreiten,",
                   "Teilnehmer unterschiedlicher Spielstärke gemeinsam an einem Turnier teilnehmen können,",
                   "die meisten Spiele, vor allem gegen Mitte und Ende des Turniers, zwischen etwa gleich starken "
                   "Teilnehmern stattfinden,",
                   "auch Spiele zwischen ungleichen Gegnern ihren Reiz behalten, weil das Ergebnis zählt und nicht "
                   "nur Sieg oder Niederlage,",
                   "man gegen viele verschiedene Gegner spielt, aber nie zweimal gegen denselben,",
                   "nicht jeder gegen jeden spielen muss."}},
      H{"Gruppeneinteilungen", 1},
      P{"Die Teilnehmer werden in der Regel nicht in Gruppen aufgeteilt; das ganze Feld spielt ein gemeinsames "
        "Turnier."},
      P{"Die ersten Runden bringen noch sehr unterschiedliche Paarungen. Etwa ab der dritten Runde treffen "
        "überwiegend Gegner ähnlicher Stärke aufeinander."},
      P{"Die Mindestzahl der Runden entspricht der Zahl der Runden eines einfachen K.-o.-Turniers mit demselben "
        "Feld: bei 16 Teilnehmern also vier, bei 32 Teilnehmern fünf Runden."},
      P{"In der Praxis spielt man ein oder zwei Runden mehr, damit sich die Rangliste sauber ordnet und auch "
        "die Plätze im Mittelfeld aussagekräftig werden."},
      P{"Die Zahl der Runden sollte deutlich unter der Zahl der Teilnehmer bleiben. Sonst können Konstellationen "
        "entstehen, in denen keine vollständige Auslosung ohne Wiederholung mehr möglich ist."},
      P{"Ein Beispiel sind sechs Teilnehmer mit vier oder fünf Runden. Für so kleine Felder ist das System "
        "„Jeder gegen Jeden\" die bessere Wahl."},
      H{"Ranglistenmodus", 1},
      P{"Die Turnierleitung legt vor dem Turnier fest, nach welchen Kriterien Teilnehmer mit gleicher Zahl an "
        "Spielpunkten geordnet werden. Zur Wahl stehen:"},
      RuleOrdered{{
          {"Standard (nur Spielpunkte)",
           "Es zählen allein die gewonnenen Spiele; Gleichstände bleiben stehen oder werden durch die "
           "Punktdifferenz entschieden."},
          {"Buchholzzahl (BHZ)",
           "Die Summe der Spielpunkte aller bisherigen Gegner. Wer gegen stärkere Gegner gespielt hat, steht "
           "weiter vorn."},
          {"Fein-Buchholzzahl (FBHZ)",
           "Die Summe der Buchholzzahlen aller bisherigen Gegner; sie entscheidet, wenn auch die Buchholzzahl "
           "gleich ist."},
          {"Schochzahl (Schoch)",
           "Wie die Buchholzzahl, jedoch ohne den Gegner mit den wenigsten Spielpunkten; ein einzelner schwacher "
           "Gegner fällt so weniger ins Gewicht."},
          {"Verlaufssumme (Progressive oder Cumulative)",
           "Die Summe der Zwischenstände nach jeder Runde; wer früh gewinnt, liegt vorn. Beispiel: Die "
           "Ergebnisse 1 0 1 0 1 ergeben die Zwischenstände 1, 1, 2, 2, 3 und damit eine Verlaufssumme von 9."},
      }},
      P{"Nach jeder komplett gespielten Runde wird eine neue Rangliste berechnet."},
      H{"Spielergebnisse", 1},
      P{"Nach jeder komplett gespielten Runde wird aus allen Ergebnissen eine neue Rangliste berechnet, und die "
        "Auslosung der nächsten Runde erfolgt auf Grundlage dieser Rangliste."},
      H{"Auslosungsmodus – Erste Runde", 1},
      P{"In der ersten Runde kann die Turnierleitung Teilnehmer setzen, damit die Favoriten nicht schon früh "
        "aufeinandertreffen. Dafür gibt es zwei Varianten:"},
      RuleDefinitions{{
          {"Setzen auf Planpositionen",
           "Der Spielplan wird von oben durchnummeriert; die Gesetzten kommen auf feste Positionen, gespielt wird "
           "1:2, 3:4 und so weiter."},
          {"Setzen auf Setzpositionen",
           "Bei 2n Teilnehmern lauten die Paarungen 1:2n, 2:2n-1 … n:n+1, bei acht Teilnehmern also 1:8, 2:7, 3:6 "
           "und 4:5. Bei ungerader Teilnehmerzahl sorgt das Setzen zugleich dafür, dass das Freilos an einen "
           "schwächeren Teilnehmer geht."},
      }},
      P{"Außerdem sollen in der ersten Runde möglichst keine zwei Teilnehmer desselben Vereins aufeinandertreffen."},
      P{"Diese Erweiterung soll die Spieler motivieren: Wer zu einem Turnier anreist, möchte zuerst gegen fremde "
        "Gegner spielen."},
      H{"Auslosungsmodus – Weitere Runden", 1},
      P{"Ab der zweiten Runde spielen Teilnehmer mit etwa gleich vielen Punkten gegeneinander, und niemand trifft "
        "zweimal auf denselben Gegner."},
      P{"Teilnehmer mit gleicher Punktzahl bilden einen Topf, aus dem die Paarungen zufällig gezogen werden. Bleibt "
        "in einem ungeraden Topf ein Teilnehmer übrig, rückt derjenige mit den wenigsten Sonderbehandlungen "
        "(Freilose oder Auslosungen in einen anderen Topf) in den nächsten Topf ab."},
      P{"Noch ungeschlagene gesetzte Teilnehmer werden wie im K.-o.-System gepaart (1:n+1, 2:n+2 … n:2n), damit "
        "das voraussichtliche Finale erst spät stattfindet."},
      H{"Freilos", 1},
      P{"Bei einer ungeraden Zahl von Teilnehmern erhält in jeder Runde ein Teilnehmer ein Freilos."},
      P{"In der ersten Runde geht es bevorzugt an einen schwächeren Teilnehmer, danach an einen zufällig "
        "gezogenen Teilnehmer aus der Gruppe mit den wenigsten Punkten."},
      P{"Niemand erhält mehr als ein Freilos."},
      P{"Ein Freilos wird so gewertet, als hätte der gedachte Gegner die Hälfte der erreichbaren Punkte erzielt, "
        "etwa 21:11 oder, in Sportarten mit freiem Ergebnis, 2:0. Bei Pétanque wird ein Freilos als 13:7 "
        "gewertet."},
      P{"Zur Buchholzzahl und zur Fein-Buchholzzahl trägt ein Freilos 0 bei."},
      H{"Umsetzung in diesem Programm", 1},
      P{"Rundenzahl: Das Programm verlangt mindestens so viele Runden, wie ein einfaches K.-o.-Turnier benötigt, "
        "also mindestens 4/5/6/7 Runden bis 16/32/64/128 Teams. Es schlägt anhand der Anmeldungen eine Runde mehr "
        "als dieses Minimum vor; die Turnierleitung kann die Zahl ändern."},
      P{"Auslosung: Die erste Runde wird frei aus dem ganzen Feld ausgelost. Danach entsteht eine Zwischenrangliste, "
        "verfeinert durch die gewählten Gleichheitskriterien, und es spielt der 1. gegen den 2., der 3. gegen den "
        "4. und so weiter."},
      P{"Keine Wiederholungen: Würde die Paarung nach Rang ein Spiel wiederholen, spielt das bestplatzierte Team "
        "gegen das bestplatzierte Team, auf das es noch nicht getroffen ist; ebenso wird mit dem restlichen Feld "
        "verfahren."},
      P{"Feinwertung: Es gelten die beim Anlegen des Turniers gewählten Buchholz-, Fein-Buchholz- oder "
        "Schochzahlen; als letztes Kriterium entscheidet die Kugeldifferenz."},
      P{"Freilos: Bei ungerader Teamzahl wird das Freilos der ersten Runde zufällig aus dem ganzen Feld gezogen. "
        "Später erhält es das schwächste Team oder, wenn dieses schon eines hatte, das nächstschwächere. Ein "
        "Freilos zählt als 13:7-Sieg und trägt 0 zur Buchholz- und Fein-Buchholzzahl bei."},
      H{"Vorzeitige Auslosung", 1},
      P{"Die nächste Runde kann ausgelost werden, bevor die laufende vollständig beendet ist, damit auf den freien "
        "Bahnen weitergespielt werden kann."},
      P{"Die Auslosung verwendet dann die Rangliste dieses Augenblicks. Sieger noch offener Spiele landen dadurch "
        "in einem zu niedrigen Topf."},
      P{"Die vorzeitige Auslosung sollte deshalb nur genutzt werden, wenn das Warten auf das letzte Spiel das "
        "Turnier stark aufhalten würde."},
      H{"Einsteiger und Ausfälle", 1},
      P{"Nachzügler können in jeder Runde mit 0 Punkten einsteigen; sie erhalten danach kein Freilos mehr."},
      P{"Ein Teilnehmer, der ausscheidet (etwa durch Verletzung), kann in dieser Disziplin nicht wieder einsteigen. "
        "Hat er schon gespielt, bleibt er ohne weitere Punkte in der Rangliste."},
  };
}

// Fields are given by position: id, title, subtitle, summary, icon, blocks. The first four are all
// plain string pointers, so the compiler does not notice two of them swapped. The order of the
// push_back calls is the order of the list, and a new entry belongs where it should appear.
// Compare ids through idText or by content, since comparing the pointers themselves compares
// addresses.
std::vector<Rulebook> buildRulebooks() {
  std::vector<Rulebook> all;
  // This entry goes first, as the header promises, and is the one that does not use shortEntry,
  // because its text has many sections.
  all.push_back({"swiss_system", "Schweizer System", "Turniersystem für Boule / Pétanque",
                 "Mischung aus „Jeder gegen Jeden\" und K.-o.-System: gleich viele Spiele für alle, nie zweimal "
                 "derselbe Gegner.",
                 glyphs::accountTree, swissBlocks()});
  // One match per pair explains the advice on small fields: 6 teams play 15 matches, but 20 teams
  // already need 190. The second bullet is a single string made of three adjacent literals; a
  // comma between them would split it into separate bullets.
  all.push_back({"liga", "Liga – Jeder gegen Jeden", "Turniersystem (Round Robin)",
                 "Jedes Team spielt einmal gegen jedes andere; niemand scheidet aus. Fair und übersichtlich für "
                 "kleine Felder.",
                 glyphs::grid,
                 shortEntry("Im Ligasystem trifft jedes Team genau einmal auf jedes andere. Niemand scheidet aus; am "
                            "Ende entscheidet die Gesamtbilanz über die Platzierung.",
                            "Wertung",
                            RuleBullets{{"Gewertet wird nach Siegen.",
                                         "Bei Gleichstand entscheidet das gewählte Gleichheitskriterium – "
                                         "voreingestellt die Punktdifferenz, wählbar unter anderem auch der "
                                         "Quotient."}},
                            "Für kleine Felder mit genug Zeit. Bei vielen Teams oder wenig Zeit ist das Schweizer "
                            "System oder ein K.-o.-Turnier die bessere Wahl.")});
  // The body is one paragraph instead of a bullet list. Its rule worked through: 12 participants
  // are filled up to 16 with 4 byes, the other 8 play 4 matches, and 8 remain for the next round.
  // From there the field halves to 4, 2 and 1 with no further byes.
  all.push_back({"ko", "K.-o.-System", "Ausscheidungsturnier",
                 "Wer verliert, scheidet aus. Schnell und spannend, gut für große Felder.", glyphs::trophy,
                 shortEntry("Im K.-o.-System scheidet aus, wer eine Begegnung verliert. Die Sieger spielen in der "
                            "nächsten Runde weiter, bis im Finale der Turniersieger feststeht.",
                            "Freilose",
                            P{"Ist die Zahl der Teilnehmer keine Zweierpotenz (8, 16, 32 …), wird die erste Runde mit "
                              "Freilosen aufgefüllt, damit sich das Feld danach in jeder Runde glatt halbiert."},
                            "Für große Felder, häufig auch als Endrunde nach einer Gruppen- oder Vorrundenphase.")});
  // The pairing by rank matches what the Swiss text says about the program: 1st against 2nd, 3rd
  // against 4th, from a ranking recalculated after each round. The scoring differs, because here a
  // win brings a bonus and the points scored and the size of the wins count as well.
  all.push_back({"formule4", "Formule 4", "Turniersystem ohne Ausscheiden",
                 "Erste Runde frei ausgelost, danach streng nach Rang gepaart – niemand scheidet aus.",
                 glyphs::swapVert,
                 shortEntry("Bei der Formule 4 wird die erste Runde frei ausgelost. Nach jeder Runde wird die "
                            "Rangliste neu berechnet und streng nach Rang gepaart: der 1. gegen den 2., der 3. "
                            "gegen den 4. und so weiter. Niemand scheidet aus.",
                            "Wertung",
                            P{"Jeder Sieg bringt einen Bonus; dazu zählen die erzielten Punkte und die Höhe der "
                              "Siege."},
                            "Ein guter Mittelweg: spannende, ausgeglichene Paarungen wie im Schweizer System, aber "
                            "jeder spielt bis zum Schluss durch.")});
  // Places change only when the challenger wins. If a player in the third row beats one in the
  // second, the two swap rows; if the challenger loses, the ranking stays as it was. Since a
  // challenge reaches one row up at most, climbing from the fourth row to the top takes at least
  // three wins.
  all.push_back({"pyramide", "Pyramide", "Dauerhaftes Vereinsranking",
                 "Eine Rangliste in Reihen: Spieler fordern sich gegenseitig heraus und tauschen bei Sieg die Plätze.",
                 glyphs::triangle,
                 shortEntry("Die Pyramide ist eine dauerhafte Rangliste in Reihen: ganz oben steht die Spitze, nach "
                            "unten werden die Reihen breiter.",
                            "Herausforderungen",
                            RuleBullets{{"Herausgefordert wird ein Spieler in der eigenen Reihe oder eine Reihe "
                                         "höher.",
                                         "Gewinnt der Herausforderer, tauschen beide die Plätze.",
                                         "So arbeitet man sich mit der Zeit nach oben."}},
                            "Für das laufende Vereinsleben ohne festen Turniertag: gespielt wird, wann es passt.")});
  // This format joins two others in the list: each group plays like the Liga, and the best of the
  // groups go on as in the K.-o.-System. The criteria named for ties are the same four that the
  // learning course explains, so the two texts should change together.
  all.push_back({"championship", "Vereinsmeisterschaft", "Gruppenphase + Endrunde",
                 "Gruppenspiele, aus denen sich die Besten für eine K.-o.-Endrunde qualifizieren.", glyphs::premium,
                 shortEntry("Die Vereinsmeisterschaft beginnt mit einer Gruppenphase, in der in jeder Gruppe jeder "
                            "gegen jeden spielt. Die Bestplatzierten ziehen in eine K.-o.-Endrunde ein.",
                            "Wertung der Gruppen",
                            P{"Die Gruppen werden nach Siegen gewertet; bei Gleichstand entscheidet das gewählte "
                              "Kriterium: Differenz, direkter Vergleich, erzielte Punkte oder Quotient."},
                            "Der Klassiker für die jährliche Vereinsmeisterschaft.")});
  // Mixing teams of two and three is what leaves nobody over: 11 players fit as 3, 3, 3 and 2,
  // though 11 divides by neither. Because teams last a single round, results can only be added up
  // per player, which is why the text ends with an individual ranking.
  all.push_back({"miniturnier", "Miniturnier (Supermêlée)", "Ein-Tages-Turnier mit Mischen",
                 "Schnelles Tagesturnier: die Teams werden in jeder Runde neu zufällig gezogen, gewertet wird pro "
                 "Spieler.",
                 glyphs::groups,
                 shortEntry("Beim Miniturnier werden die Teams in jeder Runde neu zufällig gezogen. Gewertet wird "
                            "jeder Spieler einzeln über alle Runden.",
                            "Ablauf",
                            RuleBullets{{"Spieler anmelden und die Zahl der Runden festlegen.",
                                         "In jeder Runde werden Doubletten und Tripletten neu ausgelost (2:3 "
                                         "gemischt, damit niemand übrig bleibt).",
                                         "Am Ende steht eine Einzelrangliste."}},
                            "Für einen geselligen Spieltag, an dem jeder mit jedem spielt.")});
  // The order runs against the usual sense of a score: the lower number is the better place, so
  // tag 3 ranks above tag 8. The closing quote after the word in the summary is plain ASCII and
  // therefore escaped.
  all.push_back({"bagtag", "Bagtag", "Fortlaufende Einzel-Rangliste",
                 "Dauerhafte Einzelwertung über Nummern-„Tags\": gewinnen bringt einen besseren Tag.", glyphs::tag,
                 shortEntry("Bagtag ist eine fortlaufende Einzelrangliste: Jeder Spieler trägt einen nummerierten "
                            "Tag, und eine niedrigere Nummer bedeutet einen besseren Platz.",
                            "Prinzip",
                            RuleBullets{{"Der Sieger eines Spiels verbessert seinen Tag.",
                                         "Die Rangliste bleibt bestehen und entwickelt sich über die Saison."}},
                            "Wie die Pyramide ein entspanntes, dauerhaftes Format für das Vereinsleben.")});
  return all;
}

}  // namespace

// Despite its constant-like name this is a function, so callers need the parentheses.
const std::vector<Rulebook>& kRulebooks() {
  // The list is built once, on first use, and is const from then on. References to its entries
  // therefore stay valid while the program runs, and callers need not copy the texts.
  static const std::vector<Rulebook> all = buildRulebooks();
  return all;
}

}  // namespace kx
