/*
 * Binds each split rule to the function that cuts a ranked field into brackets, and to its title
 * and optional explanation. Callers get a row from findSplit and call its brackets pointer with
 * the teams in ranked order; the cutting itself is done by TurnierLogic. The rows and the
 * explanation are function-local statics, so pointers to them stay valid after the call.
 */
#include "core/turnier/split_rules.h"

#include "core/turnier/turnier_logic.h"

namespace kx {

namespace {

// Turns the pair of halves into the list form the row expects. The order matters: the A tournament
// becomes bracket 1 and the B tournament bracket 2.
std::vector<QStringList> ostbayerischBrackets(const QStringList& ranked) {
  const auto [a, b] = TurnierLogic::splitOstbayerisch(ranked);
  return {a, b};
}

// The number of brackets is worked out from the size of the field first, and the ranked list is
// then cut into that many.
std::vector<QStringList> maastrichtBrackets(const QStringList& ranked) {
  return TurnierLogic::splitIntoBrackets(ranked, TurnierLogic::maastrichtBracketCount(int(ranked.size())));
}

// Here the size of a group is fixed and the number of brackets follows from the field, the reverse
// of the Maastricht rule.
std::vector<QStringList> nunkirchenBrackets(const QStringList& ranked) {
  return TurnierLogic::splitIntoGroupsOf(ranked, 8);
}

using Part = ExplainerPart::Kind;

// German in every language.
const Explainer& ostbayerischExplainer() {
  // Built on the first call and kept from then on. It must stay static, because the row in
  // findSplit holds its address. In each part the order is kind, text, items; a part that uses
  // only one of the two leaves the other empty.
  static const Explainer parts{
      {Part::paragraph,
       QStringLiteral("Das **Ostbayerische System** ist ein im deutschen Pétanque/Boule verbreiteter "
                      "Turniermodus, insbesondere in Bayern. Es kombiniert eine kurze Vorrunde im Schweizer "
                      "System mit einer anschließenden K.-o.-Phase."),
       {}},
      {Part::heading, QStringLiteral("Ablauf"), {}},
      {Part::step,
       QStringLiteral("**3 Vorrunden im Schweizer System**"),
       {QStringLiteral("Erste Runde wird gelost."),
        QStringLiteral("Danach spielen Teams mit gleicher oder ähnlicher Siegzahl gegeneinander."),
        QStringLiteral("Man trifft möglichst nicht zweimal auf denselben Gegner.")}},
      {Part::step,
       QStringLiteral("**Wertung nach den 3 Runden**"),
       {QStringLiteral("Es zählt **nur die Anzahl der Siege**."),
        QStringLiteral("Anders als beim klassischen Schweizer System werden **keine Buchholz- oder "
                       "Feinbuchholzpunkte** zur Rangfolge verwendet (optional aktivierbar).")}},
      {Part::step,
       QStringLiteral("**Aufteilung in A- und B-Turnier**"),
       {QStringLiteral("Die obere Hälfte des Feldes kommt ins **A-Turnier**."),
        QStringLiteral("Die untere Hälfte kommt ins **B-Turnier**."),
        QStringLiteral("Beide Turniere werden anschließend im **K.-o.-System** ausgespielt.")}},
      {Part::heading, QStringLiteral("Beispiel mit 32 Teams"), {}},
      {Part::paragraph,
       QStringLiteral("Nach drei Runden ergibt sich typischerweise eine Bilanz von 3:0 / 2:1 / 1:2 / 0:3. "
                      "Die 16 bestplatzierten Teams spielen das **A-Turnier**, die übrigen 16 das "
                      "**B-Turnier**. Danach folgen Achtel-, Viertel-, Halbfinale und Finale."),
       {}},
      {Part::heading, QStringLiteral("Vorteile"), {}},
      {Part::bullets,
       {},
       {QStringLiteral("Jeder hat mindestens 3 Spiele."),
        QStringLiteral("Schneller als ein reines Schweizer System über viele Runden."),
        QStringLiteral("Auch schwächere Teams spielen nach der Vorrunde noch um einen Turniersieg im "
                       "B-Turnier."),
        QStringLiteral("Gut für Tagesturniere mit vielen Teilnehmern.")}},
      {Part::heading, QStringLiteral("Nachteil"), {}},
      {Part::paragraph,
       QStringLiteral("Da nur die Sieganzahl zählt und (standardmäßig) keine Buchholzpunkte berücksichtigt "
                      "werden, kann die Platzierung nach den drei Vorrunden etwas vom Losglück der Gegner "
                      "abhängen. Zwei Teams mit 2:1 können sehr unterschiedliche Gegnerstärken gehabt haben."),
       {}},
  };
  return parts;
}

}  // namespace

// The one place that names every split rule: the switch lists each value, so
// that a value added without its row fails to compile.
const SplitRow* findSplit(SplitRule rule) {
  // The rows are created on the first call of findSplit, not at program start, so they don't
  // depend on the initialisation order of other source files. A new row needs its rule repeated as
  // the first field, its own bracket function with the same signature, and a case in the switch
  // below.
  static const SplitRow ostbayerisch{SplitRule::ostbayerisch, QStringLiteral("Ostbayerisches System"),
                                     ostbayerischBrackets, &ostbayerischExplainer()};
  static const SplitRow maastricht{SplitRule::maastricht, QStringLiteral("Maastrichter System"), maastrichtBrackets,
                                   nullptr};
  static const SplitRow nunkirchen{SplitRule::nunkirchen, QStringLiteral("Nunkirchner System"), nunkirchenBrackets,
                                   nullptr};
  // Leave out a default label: it would silence the compiler's check for values that are not
  // listed.
  switch (rule) {
    case SplitRule::none: return nullptr;
    case SplitRule::ostbayerisch: return &ostbayerisch;
    case SplitRule::maastricht: return &maastricht;
    case SplitRule::nunkirchen: return &nunkirchen;
  }
  // Reached only by a number cast to SplitRule that matches no listed value. It gets the same null
  // as none, so callers have to test the result before using it.
  return nullptr;
}

}  // namespace kx
