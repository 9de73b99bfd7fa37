// The tournament paper pack, the registration and player lists, the helper
// roster and event participants.
#include <gtest/gtest.h>

#include "core/pdf/pdf_documents.h"
#include "l10n/date_format.h"
#include "pdf/pdf_support.h"

namespace kx::pdftest {
namespace {

using TournamentDocsTest = FixedDay;

// Builds the base arguments for the paper pack tests. Each test takes a fresh copy and overrides
// what it needs, mainly `selection` and `rounds`, so a change here reaches all tests that print a
// pack.
TournamentDocumentsArgs docsArgs(Language lang) {
  TournamentDocumentsArgs a;
  a.delivery = PdfDeliveryLabels::standard(lang);
  a.locale = QString::fromLatin1(langCode(lang));
  a.tournament = tournament();
  a.labels = TournamentDocsLabels::forLanguage(lang);
  a.venueName = QStringLiteral("Boulodrome Nord");
  a.organizerName = QStringLiteral("BC Kugelfreunde");
  a.rules = {{QStringLiteral("Format"), QStringLiteral("Doublette")}, {QStringLiteral("Runden"), QStringLiteral("5")}};
  a.explanations = {{QStringLiteral("Schweizer System"), QStringLiteral("Gleich starke Teams spielen gegeneinander.")}};
  // The first string of an entry is padded with blanks and the second is not. The pack test
  // expects the plain "Team 1" as heading, so padding must not reach the card.
  for (int i = 1; i <= 5; ++i)
    a.cardEntries.push_back({QStringLiteral(" Team %1 ").arg(i), QStringLiteral("Team %1").arg(i)});
  // Three more than the five entries above, so the pack has to fill up with blank cards.
  a.selection.cardCount = 8;
  return a;
}

TEST_F(TournamentDocsTest, PackHasCoverRulesListAndCards) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    auto a = docsArgs(lang);
    // The lowest round count. It keeps the cards short, and the tags below are counted on that
    // basis.
    a.rounds = 0;
    const PdfDocument doc = PdfDocuments::tournamentDocuments(a);
    // The words for `inLang` are given in the order German, English, French. English and French
    // share "Documents" here, so both languages give the same file name.
    EXPECT_EQ(doc.fileName, QStringLiteral("Sommer Cup-") + inLang(lang, "Unterlagen", "Documents", "Documents") +
                                QStringLiteral("-2025-05-03.pdf"));
    // The language goes into the artefact name because the file name alone would be the same for
    // English and French. Both values go into one `arg` call, which replaces the markers in a
    // single pass, so a percent sign in a file name is left as it is.
    const PdfFacts f =
        checkPdf(doc, QStringLiteral("exportTournamentDocuments-%1-%2").arg(langCode(lang), doc.fileName));
    // A lower bound and not an exact count, since the length of the texts differs from language to
    // language.
    EXPECT_GE(f.pages, 4);
    EXPECT_FALSE(f.landscape);
    // 5 teams and a card count of 8: three blank cards headed "—".
    const auto headings = doc.report.withTag(QStringLiteral("card-heading"));
    // Has to be an ASSERT: the checks below index up to `headings[7]`, which would read past the
    // end of a shorter list. A failure leaves the test at once, so the remaining languages are not
    // run.
    ASSERT_EQ(headings.size(), 8u);
    EXPECT_EQ(headings[0]->text, QStringLiteral("Team 1"));
    for (int i = 5; i < 8; ++i) EXPECT_EQ(headings[size_t(i)]->text, QStringLiteral("—"));
    // Rounds 0 give one row per card; every card but the first has a cut line of 59 dashes.
    EXPECT_EQ(doc.report.withTag(QStringLiteral("cut-mark:59")).size(), 7u);
    const auto cards = doc.report.withTag(QStringLiteral("team-card"));
    ASSERT_EQ(cards.size(), 8u);
    // `contains` on a string list compares whole entries, so the label must stand as a text of its
    // own. German is held against the literal words, while the other languages only prove that the
    // label from the arguments is printed.
    EXPECT_TRUE(doc.report.texts().contains(lang == Language::de ? QStringLiteral("Spieler A")
                                                                 : a.labels.player + QStringLiteral(" A")));
    // These literals are German, so the order of the cover texts is checked for that language
    // alone. `f.text` comes from `checkPdf`, unlike the texts of `doc.report` used above.
    if (lang == Language::de) {
      EXPECT_TRUE(inOrder(f.text, {QStringLiteral("BC Kugelfreunde"), QStringLiteral("Turnier-Unterlagen"),
                                   QStringLiteral("Sommer Cup"), QStringLiteral("3. Mai 2025 · Boulodrome Nord"),
                                   QStringLiteral("Inhalt"), QStringLiteral("Wertung & Regeln")}));
      EXPECT_TRUE(textHas(f, QStringLiteral("3. Mai 2025   ·   Ort: Boulodrome Nord")));
      keepFirstPage(doc, QStringLiteral("exportTournamentDocuments-de"));
    }
  }
}

TEST_F(TournamentDocsTest, RoundsClampAndLanesAddAColumn) {
  auto a = docsArgs(Language::de);
  // The values are set by position: cover, rules, list and cards as switches, then the number of
  // list rows and the number of cards. Here only the cards are printed, and just one of them. A
  // new field in between would shift the meaning of these lines without an error wherever the
  // types convert.
  a.selection = {false, false, false, true, 34, 1};
  // One entry for one card, so every row counted below belongs to the same card.
  a.cardEntries.resize(1);
  // Above the limit on purpose: 25 rounds must come out as 20 rows.
  a.rounds = 25;
  a.tournament.teamSize = 2;
  // With this set the card gets the extra column "Bahn", which is looked for below.
  a.tournament.assignLanesOnDraw = true;
  const PdfDocument doc = PdfDocuments::tournamentDocuments(a);
  const QStringList texts = doc.report.texts();
  EXPECT_TRUE(texts.contains(QStringLiteral("20")));
  // Together with the line before this pins the limit from both sides: the row numbered 20 exists
  // and 21 does not. Whole entries are compared, so a longer text containing "21" would not count.
  EXPECT_FALSE(texts.contains(QStringLiteral("21")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Team A")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Bahn")));
  // One empty score field per round: 25 rounds wanted, cut to 20, on one card gives exactly 20.
  EXPECT_EQ(texts.count(QStringLiteral("___ : ___")), 20);
}

TEST_F(TournamentDocsTest, RegistrationListRepeatsItsHeaderOnEveryPage) {
  auto a = docsArgs(Language::de);
  // Only the list, with 200 rows, which is enough to run over several pages. The card count of 8
  // has no effect while the cards are switched off.
  a.selection = {false, false, true, false, 200, 8};
  const PdfDocument doc = PdfDocuments::tournamentDocuments(a);
  const PdfFacts f = checkPdf(doc, QStringLiteral("exportTournamentDocuments-200rows-de-") + doc.fileName);
  // With three pages or more the loop below sees a first page, a last page and at least one
  // between them, where a header is lost most easily. Pages in the report are counted from 0.
  ASSERT_GE(f.pages, 3);
  for (int p = 0; p < f.pages; ++p) EXPECT_TRUE(doc.report.texts(p).contains(QStringLiteral("Anwesend"))) << p;
  // The number of the last row, which shows that the list runs to its full length and does not
  // stop at a page end.
  EXPECT_TRUE(doc.report.texts().contains(QStringLiteral("200")));
  // A section without any choice has no page and is refused.
  a.selection = {false, false, false, false, 34, 8};
  // The counts 34 and 8 are still set here: they do not make a section printable, only the four
  // switches do.
  EXPECT_THROW(PdfDocuments::tournamentDocuments(a), ArgumentError);
  // The cover alone is one page.
  a.selection = {true, false, false, false, 34, 8};
  EXPECT_EQ(PdfDocuments::tournamentDocuments(a).pageCount, 1);
}

TEST_F(TournamentDocsTest, CardsMoveWholeToTheNextPage) {
  auto a = docsArgs(Language::de);
  // Fifty cards for five entries, so 45 of them are blank. Blank cards have to obey the page break
  // as the named ones do.
  a.selection = {false, false, false, true, 34, 50};
  // The highest number of rounds makes the tallest card, which leaves the most room for a card to
  // be cut by a page end.
  a.rounds = 20;
  const PdfDocument doc = PdfDocuments::tournamentDocuments(a);
  // Makes sure that the cards really meet many page ends. If they all fitted on a few pages, the
  // position checks below would prove little.
  ASSERT_GT(doc.pageCount, 10);
  const auto cards = doc.report.withTag(QStringLiteral("team-card"));
  ASSERT_EQ(cards.size(), 50u);
  for (const auto* c : cards) {
    // Above the footer and below the top margin of one page.
    EXPECT_GE(c->rect.top(), 32 - 0.01);
    EXPECT_LE(c->rect.bottom(), pdfl::kA4Height - 32 + 0.01);
  }
  // Every card but the first has its cut line, also the first card of a page.
  EXPECT_EQ(doc.report.withTag(QStringLiteral("cut-mark:59")).size(), 49u);
  // Page numbers start at 0, so `pageCount - 1` is the last page. The count of exactly one also
  // catches a line that is drawn twice on the same page.
  EXPECT_EQ(doc.report.texts(doc.pageCount - 1).count(QStringLiteral("Turnier-Unterlagen · Sommer Cup")), 1);
}

// Makes one row of the registration list. `team` may be empty for a player without a team, and the
// note is derived from the id so that each row has its own.
TournamentWithPlayer registrant(const QString& id, const QString& first, const QString& last,
                                std::optional<QString> team) {
  auto tp = participant(player(id, first, last), 1);
  tp.participant.teamId = team;
  // The id "x" is a switch: this row keeps no registration date, so that the list has to use its
  // fallback. Every other id gets April 28.
  if (id != QStringLiteral("x")) tp.participant.registeredAt = localTime(2025, 4, 28);
  tp.participant.registrationNote = QStringLiteral("Notiz ") + id;
  return tp;
}

// Base arguments for all layouts of the registration list: four players, of whom one is in team
// t2, two are in t1 and one has no team. The tests set `grouped` and `teamRows` on a copy to
// choose the layout.
AttendanceListArgs attendance(Language lang) {
  AttendanceListArgs a;
  a.delivery = PdfDeliveryLabels::standard(lang);
  a.locale = QString::fromLatin1(langCode(lang));
  a.tournament = tournament();
  a.labels = AttendanceListLabels::forLanguage(lang);
  a.directors = {QStringLiteral("Eva Leitner")};
  a.participants = {
      registrant(QStringLiteral("a"), QStringLiteral("Zoe"), QStringLiteral("Adler"), QStringLiteral("t2")),
      registrant(QStringLiteral("b"), QStringLiteral("Max"), QStringLiteral("Brand"), QStringLiteral("t1")),
      registrant(QStringLiteral("c"), QStringLiteral("Ida"), QStringLiteral("Christ"), std::nullopt),
      registrant(QStringLiteral("x"), QStringLiteral("Ole"), QStringLiteral("Xaver"), QStringLiteral("t1"))};
  // Index 2 is Ida Christ, the one player without a team. Her nickname therefore also marks the
  // section "without team" in the grouped list. Reordering the rows above would move the nickname
  // to someone else.
  a.participants[2].player.nickname = QStringLiteral("Idi");
  // The ids run against the names: sorted by id Kugelblitz (t1) would come first, sorted by name
  // Adler (t2) does. The order checks below can so tell the two apart.
  a.teamNames = {{QStringLiteral("t1"), QStringLiteral("Kugelblitz")}, {QStringLiteral("t2"), QStringLiteral("Adler")}};
  a.teamNumbers = {{QStringLiteral("t1"), 2}, {QStringLiteral("t2"), 1}};
  return a;
}

TEST_F(TournamentDocsTest, AttendanceListInItsThreeLayouts) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    auto flat = attendance(lang);
    const PdfDocument doc = PdfDocuments::attendanceList(flat);
    EXPECT_EQ(doc.fileName, QStringLiteral("Sommer Cup-") +
                                inLang(lang, "Anmeldeliste", "Registration list", "Liste des inscriptions") +
                                QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts f = checkPdf(doc, QStringLiteral("exportAttendanceList-%1-%2").arg(langCode(lang), doc.fileName));
    EXPECT_FALSE(f.landscape);
    // Sorted by last name, nickname printed; no registration date falls back to the row's creation.
    EXPECT_TRUE(inOrder(f.text, {QStringLiteral("Adler, Zoe"), QStringLiteral("Brand, Max"), QStringLiteral("Idi"),
                                 QStringLiteral("Xaver, Ole")}));
    // The other three rows were given April 28, so April 20 in the table has to come from the row
    // "x".
    EXPECT_TRUE(doc.report.texts().contains(formatDate(u"yMd", lang, localTime(2025, 4, 20))));
    EXPECT_TRUE(textHas(f, flat.labels.directors + QStringLiteral(": Eva Leitner")));

    // A fresh set of arguments, so that the flat list above and the grouped one differ in this one
    // switch only.
    auto grouped = attendance(lang);
    grouped.grouped = true;
    const PdfDocument g = PdfDocuments::attendanceList(grouped);
    // Grouping does not change the document's file name, so the word "grouped" has to be in the
    // artefact name to keep the two lists apart.
    const PdfFacts gf =
        checkPdf(g, QStringLiteral("exportAttendanceList-grouped-%1-%2").arg(langCode(lang), g.fileName));
    // Teams by name, "Ohne Team" last, numbering running on.
    EXPECT_TRUE(inOrder(gf.text, {QStringLiteral("Adler"), QStringLiteral("Kugelblitz"), QStringLiteral("Brand, Max"),
                                  QStringLiteral("Xaver, Ole"), grouped.labels.noTeam, QStringLiteral("Idi")}));
    // The groups hold one, two and one players. Numbers that began anew in each group would end at
    // 2, so a "4" proves that they run on.
    EXPECT_TRUE(g.report.texts().contains(QStringLiteral("4")));
    // A date and a fee heading keep to one line, as high as the number beside them.
    auto oneLine = [](const PdfDocument& d, const QString& text, const QString& beside) {
      // Collects every box with the text and compares each with the first box of the neighbour. A
      // text that is not found at all is reported as a failure, otherwise an absent column would
      // pass as one that does not wrap. The slack of 0.5 points is far less than a second line
      // would add.
      const auto boxes = d.report.withText(text);
      const auto ref = d.report.withText(beside);
      if (boxes.empty() || ref.empty()) return ::testing::AssertionFailure() << "no " << text.toStdString();
      for (const auto* b : boxes)
        if (b->rect.height() > ref.front()->rect.height() + 0.5)
          return ::testing::AssertionFailure() << text.toStdString() << " wraps: " << b->rect.height();
      return ::testing::AssertionSuccess();
    };
    // The widest date of the year: "16.12.2025".
    const QString registered = formatDate(u"yMd", lang, localTime(2025, 12, 16));
    // Both the flat and the grouped layout are tried, since each has to leave enough room for the
    // date column.
    for (bool byTeam : {false, true}) {
      auto wide = attendance(lang);
      wide.grouped = byTeam;
      // Overwrites the date in all rows, also the one that was left empty for "x". The "1" it is
      // measured against is the number of the first row.
      for (auto& tp : wide.participants) tp.participant.registeredAt = localTime(2025, 12, 16);
      EXPECT_TRUE(oneLine(PdfDocuments::attendanceList(wide), registered, QStringLiteral("1"))) << byTeam;
    }

    auto teams = attendance(lang);
    teams.grouped = true;
    // Used together with `grouped`, this gives the third layout with one row per team, which is
    // printed in landscape.
    teams.teamRows = true;
    // The fee is held in cents: 1250 is printed as "12.50 €", with a point in every language.
    teams.tournament.entryFee = 1250;
    const PdfDocument t = PdfDocuments::attendanceList(teams);
    const PdfFacts tf = checkPdf(t, QStringLiteral("exportAttendanceList-teams-%1-%2").arg(langCode(lang), t.fileName));
    EXPECT_TRUE(tf.landscape);
    EXPECT_TRUE(t.report.texts().contains(teams.labels.fee + QStringLiteral(" (12.50 €)")));
    EXPECT_TRUE(oneLine(t, teams.labels.fee + QStringLiteral(" (12.50 €)"), QStringLiteral("#")));
    // The two layouts of one list are two files.
    EXPECT_EQ(g.fileName, QStringLiteral("Sommer Cup-") +
                              inLang(lang, "Anmeldeliste", "Registration list", "Liste des inscriptions") +
                              QStringLiteral("-2025-05-03.pdf"));
    EXPECT_EQ(t.fileName,
              QStringLiteral("Sommer Cup-") +
                  inLang(lang, "Anmeldeliste Teams", "Registration list teams", "Liste des inscriptions équipes") +
                  QStringLiteral("-2025-05-03.pdf"));
    // A team row names its members with the first name in front and joins them with a slash, while
    // the player lists print "Brand, Max".
    EXPECT_TRUE(inOrder(tf.text, {QStringLiteral("Adler"), QStringLiteral("Kugelblitz"),
                                  QStringLiteral("Max Brand   /   Ole Xaver"), teams.labels.noTeam}));
    // A whole amount loses its decimals: 1000 cents become "10 €" and not "10.00 €".
    teams.tournament.entryFee = 1000;
    EXPECT_TRUE(
        PdfDocuments::attendanceList(teams).report.texts().contains(teams.labels.fee + QStringLiteral(" (10 €)")));
    // Without a fee the heading is the bare label. Since whole entries are compared, a label
    // followed by " (0 €)" would not match.
    teams.tournament.entryFee = 0;
    EXPECT_TRUE(PdfDocuments::attendanceList(teams).report.texts().contains(teams.labels.fee));
    if (lang == Language::de) {
      keepFirstPage(doc, QStringLiteral("exportAttendanceList-de"));
      keepFirstPage(g, QStringLiteral("exportAttendanceList-grouped-de"));
      keepFirstPage(t, QStringLiteral("exportAttendanceList-teams-de"));
    }
  }
}

TEST_F(TournamentDocsTest, TheShippedLogoPrintsAtPrintResolution) {
  PdfChallengeCertificateArgs cert;
  cert.delivery = PdfDeliveryLabels::standard(Language::de);
  cert.locale = QStringLiteral("de");
  cert.title = QStringLiteral("Schießen");
  cert.heading = QStringLiteral("Urkunde");
  // One winner is needed, as a certificate without winners is refused with an `ArgumentError`.
  cert.winners = {{QStringLiteral("Anna"), QStringLiteral("30 Punkte"), 1}};
  PdfFirstTournamentTipsArgs tips;
  tips.delivery = cert.delivery;
  tips.title = QStringLiteral("Tipps & Tricks fürs erste Turnier");
  auto pack = docsArgs(Language::de);
  pack.rounds = 0;
  // All documents are made before the loop, each with a name for the trace, so that a failure
  // tells which paper it belongs to.
  const std::vector<std::pair<const char*, PdfDocument>> docs{
      {"registration list", PdfDocuments::attendanceList(attendance(Language::de))},
      {"certificate", PdfDocuments::challengeCertificate(cert)},
      {"tip sheet", PdfDocuments::firstTournamentTips(tips)},
      {"tournament pack", PdfDocuments::tournamentDocuments(pack)}};
  for (const auto& [name, doc] : docs) {
    SCOPED_TRACE(name);
    const auto images = pdfImages(doc.bytes);
    // `front()` on an empty list is undefined, so the test has to stop here when a document has no
    // image.
    ASSERT_FALSE(images.empty());
    // Pages are counted from 1 in this list, unlike the report, where the first page is 0.
    EXPECT_EQ(images.front().page, 1);
    // The resolution depends on the printed size and not on the pixels alone. A logo 34 points
    // wide needs 34 / 72 × 300, so at least 142 pixels, to reach 300 per inch.
    for (const auto& img : images) EXPECT_GE(img.xPpi, 300) << img.width;
  }
}

TEST_F(TournamentDocsTest, PlayerListRepeatsItsHeader) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfPlayersArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    // The count is handed over as finished text. It is not derived from the rows, so it has to be
    // kept in step with the loop below.
    a.labels = PdfPlayersLabels::forLanguage(lang, QStringLiteral("120 Spieler"));
    for (int i = 1; i <= 120; ++i)
      a.rows.push_back({QStringLiteral("Spieler %1").arg(i), QStringLiteral("Herr · Gast"),
                        QStringLiteral("s%1@example.org").arg(i), QStringLiteral("0170 %1").arg(i)});
    const PdfDocument doc = PdfDocuments::players(a);
    // These arguments hold no tournament, so the date in the name cannot come from one. The title
    // alone names the file, joined to the date by an underscore and without a further word for the
    // kind of document.
    EXPECT_EQ(doc.fileName, a.labels.title + QStringLiteral("_2025-05-03.pdf"));
    const PdfFacts f = checkPdf(doc, QStringLiteral("exportPlayers-%1-%2").arg(langCode(lang), doc.fileName));
    ASSERT_GE(f.pages, 2);
    // "Info" is the same heading in every language, which is why one literal is enough here.
    for (int p = 0; p < f.pages; ++p) EXPECT_TRUE(doc.report.texts(p).contains(QStringLiteral("Info")));
    EXPECT_TRUE(
        inOrder(f.text, {QStringLiteral("120 Spieler"), QStringLiteral("Spieler 1"), QStringLiteral("Spieler 120")}));
    if (lang == Language::de) keepFirstPage(doc, QStringLiteral("exportPlayers-de"));
  }
  // A list without rows is still a valid document of one page, whereas a pack without any section
  // is refused. Delivery labels and locale keep their defaults here.
  PdfPlayersArgs empty;
  empty.labels = PdfPlayersLabels::forLanguage(Language::de, QStringLiteral("0 Spieler"));
  EXPECT_EQ(PdfDocuments::players(empty).pageCount, 1);
}

TEST_F(TournamentDocsTest, HelperGridBlocksOfSixColumns) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    PdfHelperGridArgs a;
    a.delivery = PdfDeliveryLabels::standard(lang);
    a.locale = QString::fromLatin1(langCode(lang));
    a.tournament = tournament();
    a.labels = PdfHelperTimetableLabels::forLanguage(lang);
    PdfHelperGridDay day{formatDate(u"yMMMMEEEEd", lang, QDate(2025, 5, 3)), {}};
    // Seven columns are one more than a block holds, so a second block is needed. Task 1 alone has
    // a text in its cell and task 2 alone has no helpers, which covers the empty cases of both.
    for (int i = 1; i <= 7; ++i)
      day.columns.push_back({QStringLiteral("Aufgabe %1").arg(i),
                             {{QStringLiteral("09:00–11:00"), i == 1 ? QStringLiteral("Kasse") : QString(),
                               i == 2 ? QStringList{} : QStringList{QStringLiteral("Hans"), QStringLiteral("—")}}}});
    a.days.push_back(day);
    const PdfDocument doc = PdfDocuments::helperGrid(a);
    EXPECT_EQ(doc.fileName, QStringLiteral("Sommer Cup-") +
                                inLang(lang, "Helferplan", "Helper plan", "Plan des bénévoles") +
                                QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts f = checkPdf(doc, QStringLiteral("exportHelperGrid-%1-%2").arg(langCode(lang), doc.fileName));
    EXPECT_TRUE(f.landscape);
    // The number in the tag is the count of columns in the block: seven columns give one block of
    // 6 and one of 1.
    EXPECT_EQ(doc.report.withTag(QStringLiteral("grid-block:6")).size(), 1u);
    const auto seventh = doc.report.withTag(QStringLiteral("grid-block:1"));
    ASSERT_EQ(seventh.size(), 1u);
    // The page is in landscape, so the long side of A4 is its width: about 842 − 56 = 786 points.
    // The single column takes the whole of it and not a sixth.
    EXPECT_NEAR(seventh[0]->rect.width(), pdfl::kA4Height - 56, 0.5);
    if (lang == Language::de) keepFirstPage(doc, QStringLiteral("exportHelperGrid-de"));

    PdfHelperListArgs l;
    l.delivery = a.delivery;
    l.locale = a.locale;
    l.tournament = a.tournament;
    l.labels = PdfHelperListLabels::forLanguage(lang);
    // The first shift has neither a place nor helpers, the second has both. The day label is the
    // one made for the grid, so both papers head the day alike.
    l.groups.push_back({day.dayLabel,
                        {{QStringLiteral("09:00–11:00"), QStringLiteral("Kasse"), QString(), {}},
                         {QStringLiteral("11:00–13:00"),
                          QStringLiteral("Grill"),
                          QStringLiteral("Zelt"),
                          {QStringLiteral("Hans"), QStringLiteral("—")}}}});
    const PdfDocument list = PdfDocuments::helperList(l);
    EXPECT_EQ(list.fileName, QStringLiteral("Sommer Cup-") +
                                 inLang(lang, "Helferliste", "Helper list", "Liste des bénévoles") +
                                 QStringLiteral("-2025-05-03.pdf"));
    const PdfFacts lf = checkPdf(list, QStringLiteral("exportHelperList-%1-%2").arg(langCode(lang), list.fileName));
    EXPECT_FALSE(lf.landscape);
    // The first "—" stands for the shift without helpers. In the second shift the names are joined
    // by a comma, and the "—" given as a name is kept as it is.
    EXPECT_TRUE(inOrder(lf.text, {QStringLiteral("Kasse"), QStringLiteral("—"), QStringLiteral("Hans, —")}));
    if (lang == Language::de) keepFirstPage(list, QStringLiteral("exportHelperList-de"));
  }
}

TEST_F(TournamentDocsTest, EventParticipantsBoxesOnlyWithCheckBoxes) {
  for (Language lang : languages()) {
    SCOPED_TRACE(langCode(lang));
    for (bool boxes : {true, false}) {
      PdfEventParticipantsArgs a;
      a.delivery = PdfDeliveryLabels::standard(lang);
      a.locale = QString::fromLatin1(langCode(lang));
      a.title = QStringLiteral("Sommerfest");
      a.subtitle = QStringLiteral("Samstag, 3. Mai 2025  ·  14:00–18:00");
      a.nameLabel = QStringLiteral("Name");
      a.checkLabel = QStringLiteral("Da?");
      a.withCheckBoxes = boxes;
      // The second group is empty on purpose: it must still print its heading with a count of 0
      // and a dash in place of names.
      a.groups = {{QStringLiteral("Zusagen"), {QStringLiteral("Anna"), QStringLiteral("Ben")}},
                  {QStringLiteral("Vielleicht"), {}}};
      const PdfDocument doc = PdfDocuments::eventParticipants(a);
      // The list to tick off and the list of who comes are two files, neither overwriting the other.
      EXPECT_EQ(doc.fileName,
                QStringLiteral("Sommerfest-") +
                    (boxes ? inLang(lang, "Anwesenheitsliste", "Attendance list", "Liste de présence")
                           : inLang(lang, "Teilnehmerliste", "Participant list", "Liste des participants")) +
                    QStringLiteral("-2025-05-03.pdf"));
      const PdfFacts f = checkPdf(doc, QStringLiteral("exportEventParticipants-%1-%2-%3")
                                           .arg(langCode(lang), boxes ? "boxes" : "plain", doc.fileName));
      // One box per person, so Anna and Ben give two. The empty group adds none, and without check
      // boxes there is no box at all.
      EXPECT_EQ(doc.report.withText(QStringLiteral("☐")).size(), boxes ? 2u : 0u);
      EXPECT_TRUE(
          inOrder(f.text, {QStringLiteral("Zusagen (2)"), QStringLiteral("Vielleicht (0)"), QStringLiteral("—")}));
      // The name of the kept page does not tell the two variants apart, so only the one with boxes
      // is kept.
      if (lang == Language::de && boxes) keepFirstPage(doc, QStringLiteral("exportEventParticipants-de"));
    }
  }
}

}  // namespace
}  // namespace kx::pdftest
