#include "core/auth/table_write_rules.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/auth/permissions.h"
#include "core/db/app_database.h"

namespace kx::auth {

namespace {

using Rule = TableWriteRule;

// Written at `level` (insert, update, delete alike) by any member of the area.
Rule areaRule(const char* table, const QString& areaKey, int level) {
  Rule r;
  r.table = QString::fromLatin1(table);
  r.area = areaKey;
  r.insertLevel = r.updateLevel = r.deleteLevel = level;
  return r;
}

// Written by the managers of the row's tournament.
Rule managedRule(const char* table, const QString& column = QStringLiteral("tournament_id")) {
  Rule r = areaRule(table, area::tournaments, kNoMemberLevel);
  r.tournamentColumn = column;
  return r;
}

Rule withOwner(Rule r, QStringList columns, const char* ops, int level) {
  r.ownerColumns = std::move(columns);
  r.ownerOps = QString::fromLatin1(ops);
  r.ownerLevel = level;
  return r;
}

Rule withLadder(Rule r, const char* ops, QList<int> types) {
  r.ladderOps = QString::fromLatin1(ops);
  r.ladderTypes = std::move(types);
  return r;
}

Rule withSpecial(Rule r, const char* special) {
  r.special = QString::fromLatin1(special);
  return r;
}

// Pyramid (0) and bag tag (3) are the ladders; club championships (1) also
// have match-date challenges.
const QList<int> kLadders = {0, 3};
const QList<int> kChallengeTypes = {0, 1, 3};

std::vector<Rule> buildRules() {
  std::vector<Rule> rules;
  auto add = [&](Rule r) { rules.push_back(std::move(r)); };
  const QString& md = area::masterdata;
  const QString& ch = area::challenges;
  const QString& ev = area::events;

  // Master data; every member edits his own player row (his profile and
  // notice settings) and those of his wards.
  add(withOwner(areaRule("players", md, 2), {QStringLiteral("id")}, "u", 0));
  add(areaRule("player_groups", md, 2));
  add(areaRule("player_group_members", md, 2));

  // Tournaments: creating one needs the write level; everything else is
  // for the tournament's managers.
  {
    Rule t = managedRule("tournaments", QStringLiteral("id"));
    t.insertLevel = 2;
    add(t);
  }
  add(managedRule("tournament_round_log"));
  // Who directs a tournament is the administrators' to say; the creator
  // comes in with his tournament (see "directors").
  {
    Rule d = withSpecial(managedRule("tournament_directors"), "directors");
    d.managerOps.clear();
    add(d);
  }
  add(withLadder(managedRule("tournament_players"), "u", kLadders));
  add(withSpecial(managedRule("tournament_matches"), "results_match"));
  add(withSpecial(managedRule("tournament_round_matches"), "results_round"));
  add(managedRule("tournament_teams"));
  add(withSpecial(managedRule("tournament_chat_messages"), "chat"));
  add(managedRule("tournament_phase_dates"));
  add(withLadder(managedRule("games"), "i", kLadders));
  add(withLadder(managedRule("challenges"), "iu", kChallengeTypes));
  add(withLadder(managedRule("challenge_slots", QStringLiteral("challenge_id")), "iu", kChallengeTypes));
  // Processing a deadline and taking the mark back are the administrators'.
  {
    Rule d = withSpecial(managedRule("tournament_deadlines"), "deadlines");
    d.managerOps.clear();
    add(d);
  }
  add(withLadder(managedRule("position_history"), "i", kLadders));

  // Inbox: notices are written by many flows of every member.
  {
    Rule m = withSpecial(areaRule("messages", QString(), kNoMemberLevel), "messages");
    m.tournamentColumn = QStringLiteral("tournament_id");
    m.privateRows = true;
    add(m);
  }

  add(areaRule("venues", area::venues, 2));
  add(areaRule("venue_lanes", area::venues, 2));
  add(areaRule("hometowns", md, 2));

  // Helper rosters: the tournament's managers who may write helpers edit the
  // roster; members with the write level sign themselves up.
  {
    Rule roster = managedRule("helper_slots");
    roster.area = area::helpers;
    roster.managerLevel = 2;
    add(roster);
    Rule signups = roster;
    signups.table = QStringLiteral("helper_slot_signups");
    add(withOwner(signups, {QStringLiteral("player_id")}, "iud", 2));
  }

  // Events and polls: the managers (manage level) create, edit and delete
  // events, dates, templates and polls; members with the write level answer
  // and vote for themselves, managers for everybody.
  add(areaRule("club_events", ev, 3));
  add(areaRule("club_event_occurrences", ev, 3));
  add(withOwner(areaRule("club_event_signups", ev, 3), {QStringLiteral("player_id")}, "iud", 2));
  add(areaRule("club_event_templates", ev, 3));
  add(areaRule("event_polls", ev, 3));
  add(areaRule("event_poll_options", ev, 3));
  add(withOwner(areaRule("event_poll_votes", ev, 3), {QStringLiteral("player_id")}, "iud", 2));

  // Club challenges: the board (manage level) runs them; members who may
  // write record for themselves. A recording recomputes the points of every
  // scorer and hands out the rewards that follow; on the server a member's
  // score row keeps his best attempt and the points are the server's.
  add(areaRule("club_challenge_seasons", ch, 3));
  add(areaRule("club_challenges", ch, 3));
  add(areaRule("club_challenge_images", ch, 3));
  add(areaRule("club_challenge_awards", ch, 3));
  {
    Rule scores = withOwner(areaRule("club_challenge_scores", ch, 3), {QStringLiteral("player_id")}, "iud", 2);
    scores.updateLevel = 2;
    add(scores);
  }
  auto reward = [&](const char* table) {
    Rule r = areaRule(table, ch, 3);
    r.insertLevel = 2;
    return r;
  };
  add(reward("club_challenge_trophies"));
  add(withOwner(areaRule("club_challenge_attempts", ch, 3), {QStringLiteral("player_id")}, "iud", 2));
  add(areaRule("club_challenge_templates", ch, 3));
  add(reward("club_challenge_artifacts"));
  add(reward("club_challenge_legends"));
  add(reward("club_challenge_team_achievements"));
  {
    // Season finals: admins, superadmins and directors with the write level;
    // a member crowns no season, whatever his level.
    Rule finals = areaRule("club_challenge_season_awards", ch, kNoMemberLevel);
    finals.directorLevel = 2;
    add(finals);
  }
  add(withOwner(areaRule("club_challenge_duels", ch, 3),
                {QStringLiteral("challenger_id"), QStringLiteral("opponent_id")}, "iud", 2));
  add(withOwner(areaRule("club_challenge_reactions", ch, 3), {QStringLiteral("reactor_id")}, "iud", 2));

  add(withOwner(areaRule("player_friends", ch, 3), {QStringLiteral("requester_id"), QStringLiteral("addressee_id")},
                "iud", 2));
  add(areaRule("player_guardians", md, 2));

  // Schema order, so that the generated file follows the local schema.
  std::vector<Rule> ordered;
  for (const db::TableInfo* t : db::schemaTables())
    for (const Rule& r : rules)
      if (r.table == t->sqlName) ordered.push_back(r);
  return ordered;
}

std::vector<MessageKindRule> buildKindRules() {
  std::vector<MessageKindRule> out;
  auto member = [](int kind, const QString& areaKey, int level) {
    MessageKindRule k;
    k.kind = kind;
    k.area = areaKey;
    k.level = level;
    return k;
  };
  auto managers = [](int kind) {
    MessageKindRule k;
    k.kind = kind;
    k.managers = true;
    return k;
  };
  // Private messages: the send dialog of every member.
  out.push_back(member(7, QString(), 0));
  // Results and 0:13: whoever enters the results.
  for (int kind : {1, 4}) {
    MessageKindRule k = managers(kind);
    k.results = true;
    out.push_back(k);
  }
  // A match-date challenge and its acceptance, from its players.
  for (int kind : {2, 6}) {
    MessageKindRule k = managers(kind);
    k.tournamentTypes = kChallengeTypes;
    out.push_back(k);
  }
  // The welcome of a new player, from whoever adds players.
  out.push_back(member(5, area::masterdata, 2));
  // The tournament's lifecycle, chat and draw notices.
  for (int kind = 8; kind <= 14; ++kind) out.push_back(managers(kind));
  {
    MessageKindRule k = member(15, area::helpers, 3);
    k.managers = true;
    k.managerLevel = 2;
    out.push_back(k);
  }
  out.push_back(member(16, area::events, 3));
  out.push_back(member(17, area::challenges, 3));
  for (int kind : {18, 19, 20}) out.push_back(member(kind, area::challenges, 2));
  // Demotions (0) and system notices (3) are the administrators' alone.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.kind < b.kind; });
  return out;
}

nlohmann::ordered_json kindJson(const MessageKindRule& k) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (!k.area.isEmpty()) j["area"] = k.area.toStdString();
  if (k.level < kNoMemberLevel) j["level"] = k.level;
  if (k.managers) {
    j["managers"] = true;
    if (k.managerLevel > 0) j["manager_level"] = k.managerLevel;
  }
  if (k.results) j["results"] = true;
  if (!k.tournamentTypes.isEmpty()) {
    auto types = nlohmann::ordered_json::array();
    for (int t : k.tournamentTypes) types.push_back(t);
    j["tournament_types"] = types;
  }
  return j;
}

nlohmann::ordered_json ruleJson(const Rule& r) {
  nlohmann::ordered_json j;
  if (!r.area.isEmpty()) j["area"] = r.area.toStdString();
  j["level"] = {{"i", r.insertLevel}, {"u", r.updateLevel}, {"d", r.deleteLevel}};
  if (r.directorLevel) j["director_level"] = *r.directorLevel;
  if (!r.tournamentColumn.isEmpty()) {
    j["tournament"] = r.tournamentColumn.toStdString();
    if (r.managerLevel > 0) j["manager_level"] = r.managerLevel;
    if (r.managerOps != QLatin1String("iud")) j["manager_ops"] = r.managerOps.toStdString();
  }
  if (!r.ownerColumns.isEmpty()) {
    auto cols = nlohmann::ordered_json::array();
    for (const auto& c : r.ownerColumns) cols.push_back(c.toStdString());
    j["owner"] = cols;
    j["owner_ops"] = r.ownerOps.toStdString();
    j["owner_level"] = r.ownerLevel;
  }
  if (!r.ladderOps.isEmpty()) {
    j["ladder_ops"] = r.ladderOps.toStdString();
    auto types = nlohmann::ordered_json::array();
    for (int t : r.ladderTypes) types.push_back(t);
    j["ladder_types"] = types;
  }
  if (!r.special.isEmpty()) j["special"] = r.special.toStdString();
  return j;
}

QString sqlLiteral(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + s + QLatin1Char('\'');
}

}  // namespace

const std::vector<TableWriteRule>& tableWriteRules() {
  static const std::vector<TableWriteRule> rules = buildRules();
  return rules;
}

const TableWriteRule* tableWriteRule(const QString& table) {
  for (const auto& r : tableWriteRules())
    if (r.table == table) return &r;
  return nullptr;
}

TableRight tableRight(const TableWriteRule& rule, const db::User& user, QChar op) {
  if (user.role == 1 || user.role == 3) return {true, true};
  // View-only and scoreboard sessions write nothing.
  if (user.role == 4 || user.role == 5) return {};
  const int level = rule.area.isEmpty() ? 0 : Permissions(user).moduleLevel(rule.area);
  int need = op == u'i' ? rule.insertLevel : op == u'u' ? rule.updateLevel : rule.deleteLevel;
  if (user.role == 2 && rule.directorLevel) need = std::min(need, *rule.directorLevel);
  if (level >= need) return {true, true};
  return {false, !rule.ownerColumns.isEmpty() && rule.ownerOps.contains(op) && level >= rule.ownerLevel};
}

const std::vector<MessageKindRule>& messageKindRules() {
  static const std::vector<MessageKindRule> rules = buildKindRules();
  return rules;
}

const MessageKindRule* messageKindRule(int kind) {
  for (const auto& k : messageKindRules())
    if (k.kind == kind) return &k;
  return nullptr;
}

QList<int> clubWideMessageKinds() { return {8, 9, 10, 11, 12, 13, 14, 17}; }

QString postgresRoleRulesSql() {
  QString out = QStringLiteral(
      "-- Generated from the application's table of write rules (src/core/auth/table_write_rules.cpp)\n"
      "-- by kugelix-pg-schema --role-rules; do not edit by hand. The rule functions are in\n"
      "-- 055_hardening.sql and 0130_member_rights.sql. A change of the rules goes into a new\n"
      "-- numbered file; those applied before stay as they were.\n\n");
  QStringList kinds;
  for (int k : clubWideMessageKinds()) kinds << QString::number(k);
  out += QStringLiteral(
             "CREATE OR REPLACE FUNCTION public.kx_club_wide_message_kinds() RETURNS integer[]\n"
             "LANGUAGE sql IMMUTABLE AS $$ SELECT ARRAY[%1]::integer[] $$;\n\n")
             .arg(kinds.join(QStringLiteral(", ")));
  nlohmann::ordered_json senders = nlohmann::ordered_json::object();
  for (const auto& k : messageKindRules()) senders[std::to_string(k.kind)] = kindJson(k);
  out += QStringLiteral(
             "CREATE OR REPLACE FUNCTION public.kx_message_kind_rules() RETURNS jsonb\n"
             "LANGUAGE sql IMMUTABLE AS $$ SELECT %1::jsonb $$;\n\n")
             .arg(sqlLiteral(QString::fromStdString(senders.dump())));
  for (const auto& r : tableWriteRules()) {
    const QString rule = QString::fromStdString(ruleJson(r).dump());
    out += QStringLiteral("DROP TRIGGER IF EXISTS kx_role_rules ON public.%1;\n").arg(r.table);
    out += QStringLiteral(
               "CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.%1\n"
               "  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard(%2);\n")
               .arg(r.table, sqlLiteral(rule));
    if (r.privateRows) out += QStringLiteral("SELECT public.kx_make_rows_private('public.%1');\n").arg(r.table);
    out += QLatin1Char('\n');
  }
  return out;
}

}  // namespace kx::auth
