-- Generated from the application's table definitions (src/core/db/row_links.cpp) by
-- kugelix-pg-schema --row-links; do not edit by hand. The functions are in
-- 0180_server_times_and_links.sql, 0225_rows_named_exist.sql and 0240_parents_first.sql.
-- A change goes into a new numbered file; those applied before stay as they were.

DROP TRIGGER IF EXISTS kx_0_row_links ON public.organizations;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.organizations
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.organizations;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.organizations;
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.organizations;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.players;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.players
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["deleted_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.players;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.players;
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.players;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.players
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["player_group_members","player_id","cascade"],["tournament_players","player_id","restrict"],["tournament_matches","player_a_id","restrict"],["tournament_matches","player_b_id","restrict"],["tournament_matches","winner_id","restrict"],["games","challenger_id","restrict"],["games","opponent_id","restrict"],["games","winner_id","restrict"],["challenges","challenger_id","restrict"],["challenges","opponent_id","restrict"],["position_history","player_id","restrict"],["messages","player_id","cascade"],["helper_slot_signups","player_id","cascade"],["club_event_signups","player_id","cascade"],["event_poll_votes","player_id","restrict"],["club_challenge_scores","player_id","cascade"],["club_challenge_trophies","player_id","cascade"],["club_challenge_attempts","player_id","cascade"],["club_challenge_artifacts","player_id","cascade"],["club_challenge_legends","player_id","cascade"],["club_challenge_season_awards","player_id","cascade"],["club_challenge_duels","challenger_id","cascade"],["club_challenge_duels","opponent_id","cascade"],["club_challenge_reactions","target_player_id","cascade"],["club_challenge_reactions","reactor_id","cascade"],["player_friends","requester_id","cascade"],["player_friends","addressee_id","cascade"],["player_guardians","guardian_player_id","cascade"],["player_guardians","child_player_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.player_groups;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.player_groups
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.player_groups;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.player_groups;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.player_groups
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["leader_player_id","players",true]]');
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.player_groups;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.player_groups
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["player_group_members","group_id","cascade"],["club_challenge_team_achievements","group_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.player_group_members;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.player_group_members
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.player_group_members;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.player_group_members
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["group_id","player_groups"],["player_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.player_group_members;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.player_group_members
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["group_id","player_groups",false],["player_id","players",false]]');
CREATE INDEX IF NOT EXISTS player_group_members_group_id_ref_idx ON public.player_group_members (group_id);
CREATE INDEX IF NOT EXISTS player_group_members_player_id_ref_idx ON public.player_group_members (player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.player_group_members;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.tournaments;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.tournaments
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["deleted_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.tournaments;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.tournaments;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.tournaments
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["venue_id","venues",true]]');
CREATE INDEX IF NOT EXISTS tournaments_venue_id_ref_idx ON public.tournaments (venue_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.tournaments;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.tournaments
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["tournament_round_log","tournament_id","cascade"],["tournament_directors","tournament_id","cascade"],["tournament_players","tournament_id","cascade"],["tournament_matches","tournament_id","cascade"],["tournament_round_matches","tournament_id","cascade"],["tournament_teams","tournament_id","cascade"],["tournament_chat_messages","tournament_id","cascade"],["tournament_phase_dates","tournament_id","cascade"],["games","tournament_id","cascade"],["challenges","tournament_id","cascade"],["tournament_deadlines","tournament_id","cascade"],["position_history","tournament_id","cascade"],["messages","tournament_id","cascade"],["helper_slots","tournament_id","cascade"],["helper_slot_signups","tournament_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.tournament_round_log;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.tournament_round_log
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.tournament_round_log;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.tournament_round_log
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.tournament_round_log;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.tournament_round_log
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false]]');
CREATE INDEX IF NOT EXISTS tournament_round_log_tournament_id_ref_idx ON public.tournament_round_log (tournament_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.tournament_round_log;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.users;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.users;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.users;
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.users;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["tournament_directors","user_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.tournament_directors;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.tournament_directors
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.tournament_directors;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.tournament_directors
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"],["user_id","users"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.tournament_directors;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.tournament_directors
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false],["user_id","users",false]]');
CREATE INDEX IF NOT EXISTS tournament_directors_tournament_id_ref_idx ON public.tournament_directors (tournament_id);
CREATE INDEX IF NOT EXISTS tournament_directors_user_id_ref_idx ON public.tournament_directors (user_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.tournament_directors;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.tournament_players;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.tournament_players
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["registered_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.tournament_players;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.tournament_players
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"],["player_id","players"],["team_id","tournament_teams"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.tournament_players;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.tournament_players
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false],["player_id","players",false],["team_id","tournament_teams",false]]');
CREATE INDEX IF NOT EXISTS tournament_players_tournament_id_ref_idx ON public.tournament_players (tournament_id);
CREATE INDEX IF NOT EXISTS tournament_players_player_id_ref_idx ON public.tournament_players (player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.tournament_players;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.tournament_matches;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.tournament_matches
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["played_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.tournament_matches;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.tournament_matches
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"],["player_a_id","players"],["player_b_id","players"],["winner_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.tournament_matches;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.tournament_matches
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false],["player_a_id","players",false],["player_b_id","players",false],["winner_id","players",false],["lane_id","venue_lanes",true]]');
CREATE INDEX IF NOT EXISTS tournament_matches_tournament_id_ref_idx ON public.tournament_matches (tournament_id);
CREATE INDEX IF NOT EXISTS tournament_matches_player_a_id_ref_idx ON public.tournament_matches (player_a_id);
CREATE INDEX IF NOT EXISTS tournament_matches_player_b_id_ref_idx ON public.tournament_matches (player_b_id);
CREATE INDEX IF NOT EXISTS tournament_matches_winner_id_ref_idx ON public.tournament_matches (winner_id);
CREATE INDEX IF NOT EXISTS tournament_matches_lane_id_ref_idx ON public.tournament_matches (lane_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.tournament_matches;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.tournament_round_matches;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.tournament_round_matches
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["played_at","timer_started_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.tournament_round_matches;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.tournament_round_matches
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"],["team_a_id","tournament_teams"],["team_b_id","tournament_teams"],["winner_team_id","tournament_teams"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.tournament_round_matches;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.tournament_round_matches
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false],["team_a_id","tournament_teams",false],["team_b_id","tournament_teams",false],["winner_team_id","tournament_teams",false]]');
CREATE INDEX IF NOT EXISTS tournament_round_matches_tournament_id_ref_idx ON public.tournament_round_matches (tournament_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.tournament_round_matches;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.tournament_teams;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.tournament_teams
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.tournament_teams;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.tournament_teams
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.tournament_teams;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.tournament_teams
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false]]');
CREATE INDEX IF NOT EXISTS tournament_teams_tournament_id_ref_idx ON public.tournament_teams (tournament_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.tournament_teams;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.tournament_chat_messages;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.tournament_chat_messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.tournament_chat_messages;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.tournament_chat_messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.tournament_chat_messages;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.tournament_chat_messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false],["author_player_id","players",true]]');
CREATE INDEX IF NOT EXISTS tournament_chat_messages_tournament_id_ref_idx ON public.tournament_chat_messages (tournament_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.tournament_chat_messages;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.tournament_phase_dates;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.tournament_phase_dates
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.tournament_phase_dates;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.tournament_phase_dates
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.tournament_phase_dates;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.tournament_phase_dates
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false]]');
CREATE INDEX IF NOT EXISTS tournament_phase_dates_tournament_id_ref_idx ON public.tournament_phase_dates (tournament_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.tournament_phase_dates;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.games;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.games
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["played_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.games;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.games
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"],["challenger_id","players"],["opponent_id","players"],["winner_id","players"],["after_game_id","games"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.games;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.games
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false],["challenger_id","players",false],["opponent_id","players",false],["winner_id","players",false],["venue_id","venues",true],["lane_id","venue_lanes",true]]');
CREATE INDEX IF NOT EXISTS games_tournament_id_ref_idx ON public.games (tournament_id);
CREATE INDEX IF NOT EXISTS games_challenger_id_ref_idx ON public.games (challenger_id);
CREATE INDEX IF NOT EXISTS games_opponent_id_ref_idx ON public.games (opponent_id);
CREATE INDEX IF NOT EXISTS games_winner_id_ref_idx ON public.games (winner_id);
CREATE INDEX IF NOT EXISTS games_venue_id_ref_idx ON public.games (venue_id);
CREATE INDEX IF NOT EXISTS games_lane_id_ref_idx ON public.games (lane_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.games;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.challenges;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.challenges
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.challenges;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.challenges
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"],["challenger_id","players"],["opponent_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.challenges;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.challenges
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false],["challenger_id","players",false],["opponent_id","players",false],["venue_id","venues",true]]');
CREATE INDEX IF NOT EXISTS challenges_tournament_id_ref_idx ON public.challenges (tournament_id);
CREATE INDEX IF NOT EXISTS challenges_challenger_id_ref_idx ON public.challenges (challenger_id);
CREATE INDEX IF NOT EXISTS challenges_opponent_id_ref_idx ON public.challenges (opponent_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.challenges;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.challenges
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["challenge_slots","challenge_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.challenge_slots;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.challenge_slots
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.challenge_slots;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.challenge_slots
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["challenge_id","challenges"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.challenge_slots;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.challenge_slots
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["challenge_id","challenges",false]]');
CREATE INDEX IF NOT EXISTS challenge_slots_challenge_id_ref_idx ON public.challenge_slots (challenge_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.challenge_slots;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.tournament_deadlines;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.tournament_deadlines
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["processed_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.tournament_deadlines;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.tournament_deadlines
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.tournament_deadlines;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.tournament_deadlines
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false]]');
CREATE INDEX IF NOT EXISTS tournament_deadlines_tournament_id_ref_idx ON public.tournament_deadlines (tournament_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.tournament_deadlines;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.position_history;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.position_history
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["changed_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.position_history;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.position_history
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"],["player_id","players"],["game_id","games"],["deadline_id","tournament_deadlines"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.position_history;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.position_history
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false],["player_id","players",false],["game_id","games",false],["deadline_id","tournament_deadlines",false]]');
CREATE INDEX IF NOT EXISTS position_history_tournament_id_ref_idx ON public.position_history (tournament_id);
CREATE INDEX IF NOT EXISTS position_history_player_id_ref_idx ON public.position_history (player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.position_history;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.messages;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["read_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.messages;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["player_id","players"],["tournament_id","tournaments"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.messages;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["player_id","players",false],["tournament_id","tournaments",false]]');
CREATE INDEX IF NOT EXISTS messages_player_id_ref_idx ON public.messages (player_id);
CREATE INDEX IF NOT EXISTS messages_tournament_id_ref_idx ON public.messages (tournament_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.messages;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.organization_invitations;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.organization_invitations
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["accepted_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.organization_invitations;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.organization_invitations;
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.organization_invitations;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.venues;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.venues
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.venues;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.venues;
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.venues;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.venues
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["tournaments","venue_id","set null"],["games","venue_id","set null"],["venue_lanes","venue_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.venue_lanes;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.venue_lanes
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.venue_lanes;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.venue_lanes
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["venue_id","venues"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.venue_lanes;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.venue_lanes
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["venue_id","venues",false]]');
CREATE INDEX IF NOT EXISTS venue_lanes_venue_id_ref_idx ON public.venue_lanes (venue_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.venue_lanes;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.venue_lanes
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["tournament_matches","lane_id","set null"],["games","lane_id","set null"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.hometowns;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.hometowns
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.hometowns;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.hometowns;
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.hometowns;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.helper_slots;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.helper_slots
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.helper_slots;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.helper_slots
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.helper_slots;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.helper_slots
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false]]');
CREATE INDEX IF NOT EXISTS helper_slots_tournament_id_ref_idx ON public.helper_slots (tournament_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.helper_slots;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.helper_slots
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["helper_slot_signups","slot_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.helper_slot_signups;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.helper_slot_signups
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.helper_slot_signups;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.helper_slot_signups
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["tournament_id","tournaments"],["slot_id","helper_slots"],["player_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.helper_slot_signups;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.helper_slot_signups
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["tournament_id","tournaments",false],["slot_id","helper_slots",false],["player_id","players",false]]');
CREATE INDEX IF NOT EXISTS helper_slot_signups_tournament_id_ref_idx ON public.helper_slot_signups (tournament_id);
CREATE INDEX IF NOT EXISTS helper_slot_signups_slot_id_ref_idx ON public.helper_slot_signups (slot_id);
CREATE INDEX IF NOT EXISTS helper_slot_signups_player_id_ref_idx ON public.helper_slot_signups (player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.helper_slot_signups;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_events;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_events
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_events;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_events;
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_events;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.club_events
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["club_event_occurrences","event_id","cascade"],["club_event_signups","event_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_event_occurrences;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_event_occurrences
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["reminder_sent_at","respond_reminder_sent_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_event_occurrences;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_event_occurrences
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["event_id","club_events"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_event_occurrences;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_event_occurrences
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["event_id","club_events",false]]');
CREATE INDEX IF NOT EXISTS club_event_occurrences_event_id_ref_idx ON public.club_event_occurrences (event_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_event_occurrences;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.club_event_occurrences
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["club_event_signups","occurrence_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_event_signups;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_event_signups
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_event_signups;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_event_signups
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["event_id","club_events"],["occurrence_id","club_event_occurrences"],["player_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_event_signups;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_event_signups
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["event_id","club_events",false],["occurrence_id","club_event_occurrences",false],["player_id","players",false]]');
CREATE INDEX IF NOT EXISTS club_event_signups_event_id_ref_idx ON public.club_event_signups (event_id);
CREATE INDEX IF NOT EXISTS club_event_signups_occurrence_id_ref_idx ON public.club_event_signups (occurrence_id);
CREATE INDEX IF NOT EXISTS club_event_signups_player_id_ref_idx ON public.club_event_signups (player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_event_signups;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_event_templates;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_event_templates
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_event_templates;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_event_templates;
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_event_templates;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.event_polls;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.event_polls
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.event_polls;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.event_polls;
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.event_polls;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.event_polls
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["event_poll_options","poll_id","cascade"],["event_poll_votes","poll_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.event_poll_options;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.event_poll_options
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.event_poll_options;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.event_poll_options
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["poll_id","event_polls"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.event_poll_options;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.event_poll_options
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["poll_id","event_polls",false]]');
CREATE INDEX IF NOT EXISTS event_poll_options_poll_id_ref_idx ON public.event_poll_options (poll_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.event_poll_options;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.event_poll_options
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["event_poll_votes","option_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.event_poll_votes;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.event_poll_votes
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.event_poll_votes;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.event_poll_votes
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["poll_id","event_polls"],["option_id","event_poll_options"],["player_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.event_poll_votes;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.event_poll_votes
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["poll_id","event_polls",false],["option_id","event_poll_options",false],["player_id","players",false]]');
CREATE INDEX IF NOT EXISTS event_poll_votes_poll_id_ref_idx ON public.event_poll_votes (poll_id);
CREATE INDEX IF NOT EXISTS event_poll_votes_option_id_ref_idx ON public.event_poll_votes (option_id);
CREATE INDEX IF NOT EXISTS event_poll_votes_player_id_ref_idx ON public.event_poll_votes (player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.event_poll_votes;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_seasons;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_seasons
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_seasons;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_seasons;
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_seasons;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.club_challenge_seasons
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["club_challenges","season_id","set null"],["club_challenge_season_awards","season_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenges;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenges
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenges;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenges
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["season_id","club_challenge_seasons"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenges;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenges
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["season_id","club_challenge_seasons",false]]');
CREATE INDEX IF NOT EXISTS club_challenges_season_id_ref_idx ON public.club_challenges (season_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenges;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.club_challenges
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["club_challenge_images","challenge_id","cascade"],["club_challenge_awards","challenge_id","cascade"],["club_challenge_scores","challenge_id","cascade"],["club_challenge_trophies","challenge_id","cascade"],["club_challenge_attempts","challenge_id","cascade"],["club_challenge_duels","challenge_id","cascade"],["club_challenge_reactions","challenge_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_images;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_images
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_images;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenge_images
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["challenge_id","club_challenges"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_images;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenge_images
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["challenge_id","club_challenges",false]]');
CREATE INDEX IF NOT EXISTS club_challenge_images_challenge_id_ref_idx ON public.club_challenge_images (challenge_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_images;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_awards;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_awards
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_awards;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenge_awards
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["challenge_id","club_challenges"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_awards;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenge_awards
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["challenge_id","club_challenges",false]]');
CREATE INDEX IF NOT EXISTS club_challenge_awards_challenge_id_ref_idx ON public.club_challenge_awards (challenge_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_awards;
CREATE TRIGGER kx_0_row_dependants AFTER DELETE ON public.club_challenge_awards
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["club_challenge_trophies","award_id","cascade"]]');

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_scores;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_scores
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["recorded_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_scores;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenge_scores
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["challenge_id","club_challenges"],["player_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_scores;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenge_scores
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["challenge_id","club_challenges",false],["player_id","players",false],["witness_player_id","players",true]]');
CREATE INDEX IF NOT EXISTS club_challenge_scores_challenge_id_ref_idx ON public.club_challenge_scores (challenge_id);
CREATE INDEX IF NOT EXISTS club_challenge_scores_player_id_ref_idx ON public.club_challenge_scores (player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_scores;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_trophies;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_trophies
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["earned_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_trophies;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenge_trophies
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["challenge_id","club_challenges"],["player_id","players"],["award_id","club_challenge_awards"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_trophies;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenge_trophies
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["challenge_id","club_challenges",false],["player_id","players",false],["award_id","club_challenge_awards",false]]');
CREATE INDEX IF NOT EXISTS club_challenge_trophies_challenge_id_ref_idx ON public.club_challenge_trophies (challenge_id);
CREATE INDEX IF NOT EXISTS club_challenge_trophies_player_id_ref_idx ON public.club_challenge_trophies (player_id);
CREATE INDEX IF NOT EXISTS club_challenge_trophies_award_id_ref_idx ON public.club_challenge_trophies (award_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_trophies;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_attempts;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_attempts
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["recorded_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_attempts;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenge_attempts
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["challenge_id","club_challenges"],["player_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_attempts;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenge_attempts
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["challenge_id","club_challenges",false],["player_id","players",false],["witness_player_id","players",true]]');
CREATE INDEX IF NOT EXISTS club_challenge_attempts_challenge_id_ref_idx ON public.club_challenge_attempts (challenge_id);
CREATE INDEX IF NOT EXISTS club_challenge_attempts_player_id_ref_idx ON public.club_challenge_attempts (player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_attempts;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_templates;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_templates
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_templates;
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_templates;
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_templates;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_artifacts;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_artifacts
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["earned_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_artifacts;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenge_artifacts
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["player_id","players"],["challenge_id","club_challenges"],["season_id","club_challenge_seasons"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_artifacts;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenge_artifacts
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["player_id","players",false],["challenge_id","club_challenges",false],["season_id","club_challenge_seasons",false]]');
CREATE INDEX IF NOT EXISTS club_challenge_artifacts_player_id_ref_idx ON public.club_challenge_artifacts (player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_artifacts;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_legends;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_legends
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["earned_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_legends;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenge_legends
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["player_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_legends;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenge_legends
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["player_id","players",false]]');
CREATE INDEX IF NOT EXISTS club_challenge_legends_player_id_ref_idx ON public.club_challenge_legends (player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_legends;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_team_achievements;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_team_achievements
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["earned_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_team_achievements;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenge_team_achievements
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["group_id","player_groups"],["challenge_id","club_challenges"],["season_id","club_challenge_seasons"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_team_achievements;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenge_team_achievements
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["group_id","player_groups",false],["challenge_id","club_challenges",false],["season_id","club_challenge_seasons",false]]');
CREATE INDEX IF NOT EXISTS club_challenge_team_achievements_group_id_ref_idx ON public.club_challenge_team_achievements (group_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_team_achievements;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_season_awards;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_season_awards
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["earned_at","created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_season_awards;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenge_season_awards
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["season_id","club_challenge_seasons"],["player_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_season_awards;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenge_season_awards
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["season_id","club_challenge_seasons",false],["player_id","players",false]]');
CREATE INDEX IF NOT EXISTS club_challenge_season_awards_season_id_ref_idx ON public.club_challenge_season_awards (season_id);
CREATE INDEX IF NOT EXISTS club_challenge_season_awards_player_id_ref_idx ON public.club_challenge_season_awards (player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_season_awards;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_duels;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_duels
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_duels;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenge_duels
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["challenge_id","club_challenges"],["challenger_id","players"],["opponent_id","players"],["winner_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_duels;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenge_duels
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["challenge_id","club_challenges",false],["challenger_id","players",false],["opponent_id","players",false],["winner_id","players",false]]');
CREATE INDEX IF NOT EXISTS club_challenge_duels_challenge_id_ref_idx ON public.club_challenge_duels (challenge_id);
CREATE INDEX IF NOT EXISTS club_challenge_duels_challenger_id_ref_idx ON public.club_challenge_duels (challenger_id);
CREATE INDEX IF NOT EXISTS club_challenge_duels_opponent_id_ref_idx ON public.club_challenge_duels (opponent_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_duels;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.club_challenge_reactions;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.club_challenge_reactions
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.club_challenge_reactions;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.club_challenge_reactions
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["challenge_id","club_challenges"],["target_player_id","players"],["reactor_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.club_challenge_reactions;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.club_challenge_reactions
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["challenge_id","club_challenges",false],["target_player_id","players",false],["reactor_id","players",false]]');
CREATE INDEX IF NOT EXISTS club_challenge_reactions_challenge_id_ref_idx ON public.club_challenge_reactions (challenge_id);
CREATE INDEX IF NOT EXISTS club_challenge_reactions_target_player_id_ref_idx ON public.club_challenge_reactions (target_player_id);
CREATE INDEX IF NOT EXISTS club_challenge_reactions_reactor_id_ref_idx ON public.club_challenge_reactions (reactor_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.club_challenge_reactions;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.player_friends;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.player_friends
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.player_friends;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.player_friends
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["requester_id","players"],["addressee_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.player_friends;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.player_friends
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["requester_id","players",false],["addressee_id","players",false]]');
CREATE INDEX IF NOT EXISTS player_friends_requester_id_ref_idx ON public.player_friends (requester_id);
CREATE INDEX IF NOT EXISTS player_friends_addressee_id_ref_idx ON public.player_friends (addressee_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.player_friends;

DROP TRIGGER IF EXISTS kx_0_row_links ON public.player_guardians;
CREATE TRIGGER kx_0_row_links BEFORE INSERT OR UPDATE ON public.player_guardians
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_links('{"stamps":["created_at"]}');
DROP TRIGGER IF EXISTS kx_0_row_parents ON public.player_guardians;
CREATE TRIGGER kx_0_row_parents BEFORE INSERT OR UPDATE ON public.player_guardians
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_parents('[["guardian_player_id","players"],["child_player_id","players"]]');
DROP TRIGGER IF EXISTS kx_y_row_refs ON public.player_guardians;
CREATE TRIGGER kx_y_row_refs BEFORE INSERT OR UPDATE ON public.player_guardians
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_refs('[["guardian_player_id","players",false],["child_player_id","players",false]]');
CREATE INDEX IF NOT EXISTS player_guardians_guardian_player_id_ref_idx ON public.player_guardians (guardian_player_id);
CREATE INDEX IF NOT EXISTS player_guardians_child_player_id_ref_idx ON public.player_guardians (child_player_id);
DROP TRIGGER IF EXISTS kx_0_row_dependants ON public.player_guardians;

SELECT public.kx_clamp_planted_stamps();
