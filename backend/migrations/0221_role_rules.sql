-- Generated from the application's table of write rules (src/core/auth/table_write_rules.cpp)
-- by kugelix-pg-schema --role-rules; do not edit by hand. The rule functions are in
-- 055_hardening.sql and 0130_member_rights.sql. A change of the rules goes into a new
-- numbered file; those applied before stay as they were.

CREATE OR REPLACE FUNCTION public.kx_club_wide_message_kinds() RETURNS integer[]
LANGUAGE sql IMMUTABLE AS $$ SELECT ARRAY[8, 9, 10, 11, 12, 13, 14, 17]::integer[] $$;

CREATE OR REPLACE FUNCTION public.kx_message_kind_rules() RETURNS jsonb
LANGUAGE sql IMMUTABLE AS $$ SELECT '{"1":{"managers":true,"results":true},"2":{"managers":true,"tournament_types":[0,1,3]},"4":{"managers":true,"results":true},"5":{"area":"masterdata","level":2},"6":{"managers":true,"tournament_types":[0,1,3]},"7":{"level":0},"8":{"managers":true},"9":{"managers":true},"10":{"managers":true},"11":{"managers":true},"12":{"managers":true},"13":{"managers":true},"14":{"managers":true},"15":{"area":"helpers","level":3,"managers":true,"manager_level":2},"16":{"area":"events","level":3},"17":{"area":"challenges","level":3},"18":{"area":"challenges","level":2},"19":{"area":"challenges","level":2},"20":{"area":"challenges","level":2}}'::jsonb $$;

DROP TRIGGER IF EXISTS kx_role_rules ON public.players;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.players
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"masterdata","level":{"i":2,"u":2,"d":2},"owner":["id"],"owner_ops":"u","owner_level":0}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.player_groups;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.player_groups
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"masterdata","level":{"i":2,"u":2,"d":2}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.player_group_members;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.player_group_members
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"masterdata","level":{"i":2,"u":2,"d":2}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.tournaments;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.tournaments
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":2,"u":4,"d":4},"tournament":"id"}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.tournament_round_log;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.tournament_round_log
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id"}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.tournament_directors;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.tournament_directors
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","manager_ops":"","special":"directors"}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.tournament_players;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.tournament_players
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","ladder_ops":"u","ladder_types":[0,3]}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.tournament_matches;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.tournament_matches
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","special":"results_match"}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.tournament_round_matches;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.tournament_round_matches
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","special":"results_round"}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.tournament_teams;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.tournament_teams
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id"}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.tournament_chat_messages;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.tournament_chat_messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","special":"chat"}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.tournament_phase_dates;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.tournament_phase_dates
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id"}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.games;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.games
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","ladder_ops":"i","ladder_types":[0,3]}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.challenges;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.challenges
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","ladder_ops":"iu","ladder_types":[0,1,3]}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.challenge_slots;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.challenge_slots
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"challenge_id","ladder_ops":"iu","ladder_types":[0,1,3]}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.tournament_deadlines;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.tournament_deadlines
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","manager_ops":"","special":"deadlines"}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.position_history;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.position_history
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"tournaments","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","ladder_ops":"i","ladder_types":[0,3]}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.messages;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","special":"messages"}');
SELECT public.kx_make_rows_private('public.messages');

DROP TRIGGER IF EXISTS kx_role_rules ON public.venues;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.venues
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"venues","level":{"i":2,"u":2,"d":2}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.venue_lanes;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.venue_lanes
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"venues","level":{"i":2,"u":2,"d":2}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.hometowns;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.hometowns
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"masterdata","level":{"i":2,"u":2,"d":2}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.helper_slots;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.helper_slots
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"helpers","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","manager_level":2}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.helper_slot_signups;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.helper_slot_signups
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"helpers","level":{"i":4,"u":4,"d":4},"tournament":"tournament_id","manager_level":2,"owner":["player_id"],"owner_ops":"iud","owner_level":2}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_events;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_events
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"events","level":{"i":3,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_event_occurrences;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_event_occurrences
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"events","level":{"i":3,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_event_signups;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_event_signups
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"events","level":{"i":3,"u":3,"d":3},"owner":["player_id"],"owner_ops":"iud","owner_level":2}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_event_templates;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_event_templates
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"events","level":{"i":3,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.event_polls;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.event_polls
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"events","level":{"i":3,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.event_poll_options;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.event_poll_options
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"events","level":{"i":3,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.event_poll_votes;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.event_poll_votes
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"events","level":{"i":3,"u":3,"d":3},"owner":["player_id"],"owner_ops":"iud","owner_level":2}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_seasons;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_seasons
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":3,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenges;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenges
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":3,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_images;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_images
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":3,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_awards;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_awards
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":3,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_scores;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_scores
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":3,"u":2,"d":3},"owner":["player_id"],"owner_ops":"iud","owner_level":2}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_trophies;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_trophies
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":2,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_attempts;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_attempts
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":3,"u":3,"d":3},"owner":["player_id"],"owner_ops":"iud","owner_level":2}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_templates;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_templates
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":3,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_artifacts;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_artifacts
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":2,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_legends;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_legends
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":2,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_team_achievements;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_team_achievements
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":2,"u":3,"d":3}}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_season_awards;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_season_awards
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":4,"u":4,"d":4},"director_level":2}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_duels;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_duels
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":3,"u":3,"d":3},"owner":["challenger_id","opponent_id"],"owner_ops":"iud","owner_level":2}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.club_challenge_reactions;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.club_challenge_reactions
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":3,"u":3,"d":3},"owner":["reactor_id"],"owner_ops":"iud","owner_level":2}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.player_friends;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.player_friends
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"challenges","level":{"i":3,"u":3,"d":3},"owner":["requester_id","addressee_id"],"owner_ops":"iud","owner_level":2}');

DROP TRIGGER IF EXISTS kx_role_rules ON public.player_guardians;
CREATE TRIGGER kx_role_rules BEFORE INSERT OR UPDATE OR DELETE ON public.player_guardians
  FOR EACH ROW EXECUTE FUNCTION public.kx_role_guard('{"area":"masterdata","level":{"i":2,"u":2,"d":2}}');

