-- Generated from the application's table definitions (kugelix-pg-schema); do not edit by hand.
-- Foreign keys stay local: rows of one change arrive table by table.
-- Re-applied whenever it changes: on a backend that has the tables already it adds
-- the columns they lack and attaches only the tables new to it.

-- A required column added to a table that has rows: required once none lacks it.
CREATE OR REPLACE FUNCTION public.kx_require_column(p_table regclass, p_column text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  missing boolean;
BEGIN
  IF (SELECT attnotnull FROM pg_attribute WHERE attrelid = p_table AND attname = p_column) THEN
    RETURN;
  END IF;
  EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE %I IS NULL)', p_table, p_column) INTO missing;
  IF NOT missing THEN
    EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET NOT NULL', p_table, p_column);
  END IF;
END
$$;
REVOKE ALL ON FUNCTION public.kx_require_column(regclass, text) FROM PUBLIC;

CREATE TABLE IF NOT EXISTS public.players (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  first_name text NOT NULL,
  last_name text NOT NULL,
  nickname text,
  email text,
  phone text,
  availability text,
  notes text,
  active boolean NOT NULL DEFAULT true,
  gender text,
  birth_year bigint,
  home_town text,
  license_number text,
  player_number bigint,
  voice_assistant boolean DEFAULT false,
  is_guest boolean DEFAULT false,
  is_trainer boolean DEFAULT false,
  return_date timestamptz,
  photo_path text,
  photo_data text,
  photo_storage_path text,
  notif_internal_enabled boolean DEFAULT true,
  notif_email_enabled boolean DEFAULT true,
  notif_internal_muted_kinds bigint DEFAULT 0,
  notif_email_muted_kinds bigint DEFAULT 0,
  events_opt_out boolean DEFAULT false,
  challenge_opt_out boolean DEFAULT false,
  age_class bigint,
  auto_generated boolean DEFAULT false,
  deleted_at timestamptz,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.players
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS first_name text,
  ADD COLUMN IF NOT EXISTS last_name text,
  ADD COLUMN IF NOT EXISTS nickname text,
  ADD COLUMN IF NOT EXISTS email text,
  ADD COLUMN IF NOT EXISTS phone text,
  ADD COLUMN IF NOT EXISTS availability text,
  ADD COLUMN IF NOT EXISTS notes text,
  ADD COLUMN IF NOT EXISTS active boolean NOT NULL DEFAULT true,
  ADD COLUMN IF NOT EXISTS gender text,
  ADD COLUMN IF NOT EXISTS birth_year bigint,
  ADD COLUMN IF NOT EXISTS home_town text,
  ADD COLUMN IF NOT EXISTS license_number text,
  ADD COLUMN IF NOT EXISTS player_number bigint,
  ADD COLUMN IF NOT EXISTS voice_assistant boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS is_guest boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS is_trainer boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS return_date timestamptz,
  ADD COLUMN IF NOT EXISTS photo_path text,
  ADD COLUMN IF NOT EXISTS photo_data text,
  ADD COLUMN IF NOT EXISTS photo_storage_path text,
  ADD COLUMN IF NOT EXISTS notif_internal_enabled boolean DEFAULT true,
  ADD COLUMN IF NOT EXISTS notif_email_enabled boolean DEFAULT true,
  ADD COLUMN IF NOT EXISTS notif_internal_muted_kinds bigint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS notif_email_muted_kinds bigint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS events_opt_out boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS challenge_opt_out boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS age_class bigint,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS deleted_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.players', 'first_name');
SELECT public.kx_require_column('public.players', 'last_name');
SELECT public.kx_require_column('public.players', 'created_at');
SELECT public.kx_require_column('public.players', 'updated_at');
CREATE INDEX IF NOT EXISTS players_organization_id_idx ON public.players (organization_id);
CREATE INDEX IF NOT EXISTS players_updated_at_idx ON public.players (updated_at, id);
SELECT public.kx_attach_sync_table('public.players') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.players'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.player_groups (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  name text NOT NULL,
  min_size bigint,
  max_size bigint,
  color bigint,
  logo_data text,
  leader_player_id text,
  group_type bigint DEFAULT 0,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.player_groups
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS name text,
  ADD COLUMN IF NOT EXISTS min_size bigint,
  ADD COLUMN IF NOT EXISTS max_size bigint,
  ADD COLUMN IF NOT EXISTS color bigint,
  ADD COLUMN IF NOT EXISTS logo_data text,
  ADD COLUMN IF NOT EXISTS leader_player_id text,
  ADD COLUMN IF NOT EXISTS group_type bigint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.player_groups', 'name');
SELECT public.kx_require_column('public.player_groups', 'created_at');
SELECT public.kx_require_column('public.player_groups', 'updated_at');
CREATE INDEX IF NOT EXISTS player_groups_organization_id_idx ON public.player_groups (organization_id);
CREATE INDEX IF NOT EXISTS player_groups_updated_at_idx ON public.player_groups (updated_at, id);
SELECT public.kx_attach_sync_table('public.player_groups') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.player_groups'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.player_group_members (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  group_id text NOT NULL,
  player_id text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (group_id, player_id)
);
ALTER TABLE public.player_group_members
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS group_id text,
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz NOT NULL DEFAULT now();
SELECT public.kx_require_column('public.player_group_members', 'group_id');
SELECT public.kx_require_column('public.player_group_members', 'player_id');
SELECT public.kx_require_column('public.player_group_members', 'created_at');
CREATE INDEX IF NOT EXISTS player_group_members_organization_id_idx ON public.player_group_members (organization_id);
CREATE INDEX IF NOT EXISTS player_group_members_updated_at_idx ON public.player_group_members (updated_at, id);
SELECT public.kx_attach_sync_table('public.player_group_members') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.player_group_members'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.tournaments (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  name text NOT NULL,
  description text,
  start_date timestamptz NOT NULL,
  end_date timestamptz,
  status bigint NOT NULL,
  type bigint NOT NULL DEFAULT 0,
  created_by_user_id text,
  venue_id text,
  team_size bigint DEFAULT 1,
  tournament_system bigint DEFAULT 0,
  variant bigint DEFAULT 0,
  rounds bigint,
  round_time_limit bigint,
  ends_after_time_limit bigint,
  bump_to_target_on_time_limit boolean DEFAULT true,
  round_params text,
  result_entry_by_players boolean DEFAULT false,
  is_test boolean DEFAULT false,
  points_win bigint DEFAULT 1,
  tie_break bigint DEFAULT 0,
  chat_allow_player_posts boolean DEFAULT false,
  auto_delete boolean DEFAULT false,
  entry_fee bigint,
  max_teams bigint,
  max_participants bigint,
  points_to_win bigint DEFAULT 13,
  assign_lanes_on_draw boolean DEFAULT false,
  lane_ids text,
  keep_groups_together boolean DEFAULT false,
  show_on_scoreboard boolean DEFAULT false,
  swiss_buchholz boolean DEFAULT true,
  swiss_pairing_pattern bigint DEFAULT 0,
  final_round_draw_pattern bigint DEFAULT 0,
  swiss_avoid_repeats boolean DEFAULT true,
  swiss_avoid_double_byes boolean DEFAULT true,
  ostbayerisch_min_teams bigint,
  ostbayerisch_b_awards boolean,
  round_phase bigint DEFAULT 0,
  manual_pairing boolean DEFAULT false,
  helpers_enabled boolean,
  catering_available boolean,
  catering_type bigint,
  catering_note text,
  deleted_at timestamptz,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.tournaments
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS name text,
  ADD COLUMN IF NOT EXISTS description text,
  ADD COLUMN IF NOT EXISTS start_date timestamptz,
  ADD COLUMN IF NOT EXISTS end_date timestamptz,
  ADD COLUMN IF NOT EXISTS status bigint,
  ADD COLUMN IF NOT EXISTS type bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS created_by_user_id text,
  ADD COLUMN IF NOT EXISTS venue_id text,
  ADD COLUMN IF NOT EXISTS team_size bigint DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tournament_system bigint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS variant bigint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rounds bigint,
  ADD COLUMN IF NOT EXISTS round_time_limit bigint,
  ADD COLUMN IF NOT EXISTS ends_after_time_limit bigint,
  ADD COLUMN IF NOT EXISTS bump_to_target_on_time_limit boolean DEFAULT true,
  ADD COLUMN IF NOT EXISTS round_params text,
  ADD COLUMN IF NOT EXISTS result_entry_by_players boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS is_test boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS points_win bigint DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tie_break bigint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS chat_allow_player_posts boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS auto_delete boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS entry_fee bigint,
  ADD COLUMN IF NOT EXISTS max_teams bigint,
  ADD COLUMN IF NOT EXISTS max_participants bigint,
  ADD COLUMN IF NOT EXISTS points_to_win bigint DEFAULT 13,
  ADD COLUMN IF NOT EXISTS assign_lanes_on_draw boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS lane_ids text,
  ADD COLUMN IF NOT EXISTS keep_groups_together boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS show_on_scoreboard boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS swiss_buchholz boolean DEFAULT true,
  ADD COLUMN IF NOT EXISTS swiss_pairing_pattern bigint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS final_round_draw_pattern bigint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS swiss_avoid_repeats boolean DEFAULT true,
  ADD COLUMN IF NOT EXISTS swiss_avoid_double_byes boolean DEFAULT true,
  ADD COLUMN IF NOT EXISTS ostbayerisch_min_teams bigint,
  ADD COLUMN IF NOT EXISTS ostbayerisch_b_awards boolean,
  ADD COLUMN IF NOT EXISTS round_phase bigint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS manual_pairing boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS helpers_enabled boolean,
  ADD COLUMN IF NOT EXISTS catering_available boolean,
  ADD COLUMN IF NOT EXISTS catering_type bigint,
  ADD COLUMN IF NOT EXISTS catering_note text,
  ADD COLUMN IF NOT EXISTS deleted_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.tournaments', 'name');
SELECT public.kx_require_column('public.tournaments', 'start_date');
SELECT public.kx_require_column('public.tournaments', 'status');
SELECT public.kx_require_column('public.tournaments', 'created_at');
SELECT public.kx_require_column('public.tournaments', 'updated_at');
CREATE INDEX IF NOT EXISTS tournaments_organization_id_idx ON public.tournaments (organization_id);
CREATE INDEX IF NOT EXISTS tournaments_updated_at_idx ON public.tournaments (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournaments') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.tournaments'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.tournament_round_log (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  round_no bigint NOT NULL,
  seq bigint NOT NULL,
  kind bigint NOT NULL DEFAULT 0,
  message text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.tournament_round_log
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS round_no bigint,
  ADD COLUMN IF NOT EXISTS seq bigint,
  ADD COLUMN IF NOT EXISTS kind bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS message text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz NOT NULL DEFAULT now();
SELECT public.kx_require_column('public.tournament_round_log', 'tournament_id');
SELECT public.kx_require_column('public.tournament_round_log', 'round_no');
SELECT public.kx_require_column('public.tournament_round_log', 'seq');
SELECT public.kx_require_column('public.tournament_round_log', 'message');
SELECT public.kx_require_column('public.tournament_round_log', 'created_at');
CREATE INDEX IF NOT EXISTS tournament_round_log_organization_id_idx ON public.tournament_round_log (organization_id);
CREATE INDEX IF NOT EXISTS tournament_round_log_updated_at_idx ON public.tournament_round_log (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_round_log') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.tournament_round_log'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.tournament_directors (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  user_id text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (tournament_id, user_id)
);
ALTER TABLE public.tournament_directors
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS user_id text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz NOT NULL DEFAULT now();
SELECT public.kx_require_column('public.tournament_directors', 'tournament_id');
SELECT public.kx_require_column('public.tournament_directors', 'user_id');
SELECT public.kx_require_column('public.tournament_directors', 'created_at');
CREATE INDEX IF NOT EXISTS tournament_directors_organization_id_idx ON public.tournament_directors (organization_id);
CREATE INDEX IF NOT EXISTS tournament_directors_updated_at_idx ON public.tournament_directors (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_directors') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.tournament_directors'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.tournament_players (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  player_id text NOT NULL,
  start_position bigint NOT NULL,
  current_position bigint NOT NULL,
  start_row bigint NOT NULL DEFAULT 1,
  start_slot bigint NOT NULL DEFAULT 1,
  current_row bigint NOT NULL DEFAULT 1,
  current_slot bigint NOT NULL DEFAULT 1,
  group_no bigint,
  team_id text,
  fee_paid boolean DEFAULT false,
  registered_at timestamptz,
  registered_team text,
  registered_by text,
  registration_note text,
  present boolean,
  waitlisted boolean,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  UNIQUE (tournament_id, player_id)
);
ALTER TABLE public.tournament_players
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS start_position bigint,
  ADD COLUMN IF NOT EXISTS current_position bigint,
  ADD COLUMN IF NOT EXISTS start_row bigint NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS start_slot bigint NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS current_row bigint NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS current_slot bigint NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS group_no bigint,
  ADD COLUMN IF NOT EXISTS team_id text,
  ADD COLUMN IF NOT EXISTS fee_paid boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS registered_at timestamptz,
  ADD COLUMN IF NOT EXISTS registered_team text,
  ADD COLUMN IF NOT EXISTS registered_by text,
  ADD COLUMN IF NOT EXISTS registration_note text,
  ADD COLUMN IF NOT EXISTS present boolean,
  ADD COLUMN IF NOT EXISTS waitlisted boolean,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.tournament_players', 'tournament_id');
SELECT public.kx_require_column('public.tournament_players', 'player_id');
SELECT public.kx_require_column('public.tournament_players', 'start_position');
SELECT public.kx_require_column('public.tournament_players', 'current_position');
SELECT public.kx_require_column('public.tournament_players', 'created_at');
SELECT public.kx_require_column('public.tournament_players', 'updated_at');
CREATE INDEX IF NOT EXISTS tournament_players_organization_id_idx ON public.tournament_players (organization_id);
CREATE INDEX IF NOT EXISTS tournament_players_updated_at_idx ON public.tournament_players (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_players') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.tournament_players'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.tournament_matches (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  phase bigint NOT NULL,
  group_no bigint,
  bracket_slot bigint,
  leg bigint,
  player_a_id text,
  player_b_id text,
  score_a bigint,
  score_b bigint,
  winner_id text,
  lane_id text,
  weather text,
  played_at timestamptz,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.tournament_matches
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS phase bigint,
  ADD COLUMN IF NOT EXISTS group_no bigint,
  ADD COLUMN IF NOT EXISTS bracket_slot bigint,
  ADD COLUMN IF NOT EXISTS leg bigint,
  ADD COLUMN IF NOT EXISTS player_a_id text,
  ADD COLUMN IF NOT EXISTS player_b_id text,
  ADD COLUMN IF NOT EXISTS score_a bigint,
  ADD COLUMN IF NOT EXISTS score_b bigint,
  ADD COLUMN IF NOT EXISTS winner_id text,
  ADD COLUMN IF NOT EXISTS lane_id text,
  ADD COLUMN IF NOT EXISTS weather text,
  ADD COLUMN IF NOT EXISTS played_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.tournament_matches', 'tournament_id');
SELECT public.kx_require_column('public.tournament_matches', 'phase');
SELECT public.kx_require_column('public.tournament_matches', 'created_at');
SELECT public.kx_require_column('public.tournament_matches', 'updated_at');
CREATE INDEX IF NOT EXISTS tournament_matches_organization_id_idx ON public.tournament_matches (organization_id);
CREATE INDEX IF NOT EXISTS tournament_matches_updated_at_idx ON public.tournament_matches (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_matches') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.tournament_matches'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.tournament_round_matches (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  round_no bigint NOT NULL,
  bracket bigint NOT NULL DEFAULT 0,
  team_a_id text,
  team_b_id text,
  score_a bigint,
  score_b bigint,
  winner_team_id text,
  lane_id text,
  weather text,
  played_at timestamptz,
  timer_started_at timestamptz,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.tournament_round_matches
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS round_no bigint,
  ADD COLUMN IF NOT EXISTS bracket bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS team_a_id text,
  ADD COLUMN IF NOT EXISTS team_b_id text,
  ADD COLUMN IF NOT EXISTS score_a bigint,
  ADD COLUMN IF NOT EXISTS score_b bigint,
  ADD COLUMN IF NOT EXISTS winner_team_id text,
  ADD COLUMN IF NOT EXISTS lane_id text,
  ADD COLUMN IF NOT EXISTS weather text,
  ADD COLUMN IF NOT EXISTS played_at timestamptz,
  ADD COLUMN IF NOT EXISTS timer_started_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.tournament_round_matches', 'tournament_id');
SELECT public.kx_require_column('public.tournament_round_matches', 'round_no');
SELECT public.kx_require_column('public.tournament_round_matches', 'created_at');
SELECT public.kx_require_column('public.tournament_round_matches', 'updated_at');
CREATE INDEX IF NOT EXISTS tournament_round_matches_organization_id_idx ON public.tournament_round_matches (organization_id);
CREATE INDEX IF NOT EXISTS tournament_round_matches_updated_at_idx ON public.tournament_round_matches (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_round_matches') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.tournament_round_matches'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.tournament_teams (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  name text,
  club_name text,
  home_town text,
  team_no bigint NOT NULL,
  waitlisted boolean DEFAULT false,
  round_no bigint,
  member_ids text,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.tournament_teams
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS name text,
  ADD COLUMN IF NOT EXISTS club_name text,
  ADD COLUMN IF NOT EXISTS home_town text,
  ADD COLUMN IF NOT EXISTS team_no bigint,
  ADD COLUMN IF NOT EXISTS waitlisted boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS round_no bigint,
  ADD COLUMN IF NOT EXISTS member_ids text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.tournament_teams', 'tournament_id');
SELECT public.kx_require_column('public.tournament_teams', 'team_no');
SELECT public.kx_require_column('public.tournament_teams', 'created_at');
SELECT public.kx_require_column('public.tournament_teams', 'updated_at');
CREATE INDEX IF NOT EXISTS tournament_teams_organization_id_idx ON public.tournament_teams (organization_id);
CREATE INDEX IF NOT EXISTS tournament_teams_updated_at_idx ON public.tournament_teams (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_teams') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.tournament_teams'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.tournament_chat_messages (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  author_player_id text,
  author_name text NOT NULL,
  is_leader boolean DEFAULT false,
  message_type bigint DEFAULT 0,
  body text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.tournament_chat_messages
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS author_player_id text,
  ADD COLUMN IF NOT EXISTS author_name text,
  ADD COLUMN IF NOT EXISTS is_leader boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS message_type bigint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS body text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.tournament_chat_messages', 'tournament_id');
SELECT public.kx_require_column('public.tournament_chat_messages', 'author_name');
SELECT public.kx_require_column('public.tournament_chat_messages', 'body');
SELECT public.kx_require_column('public.tournament_chat_messages', 'created_at');
SELECT public.kx_require_column('public.tournament_chat_messages', 'updated_at');
CREATE INDEX IF NOT EXISTS tournament_chat_messages_organization_id_idx ON public.tournament_chat_messages (organization_id);
CREATE INDEX IF NOT EXISTS tournament_chat_messages_updated_at_idx ON public.tournament_chat_messages (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_chat_messages') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.tournament_chat_messages'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.tournament_phase_dates (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  phase bigint NOT NULL,
  start_at timestamptz,
  end_at timestamptz,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  UNIQUE (tournament_id, phase)
);
ALTER TABLE public.tournament_phase_dates
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS phase bigint,
  ADD COLUMN IF NOT EXISTS start_at timestamptz,
  ADD COLUMN IF NOT EXISTS end_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.tournament_phase_dates', 'tournament_id');
SELECT public.kx_require_column('public.tournament_phase_dates', 'phase');
SELECT public.kx_require_column('public.tournament_phase_dates', 'created_at');
SELECT public.kx_require_column('public.tournament_phase_dates', 'updated_at');
CREATE INDEX IF NOT EXISTS tournament_phase_dates_organization_id_idx ON public.tournament_phase_dates (organization_id);
CREATE INDEX IF NOT EXISTS tournament_phase_dates_updated_at_idx ON public.tournament_phase_dates (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_phase_dates') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.tournament_phase_dates'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.games (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  played_at timestamptz NOT NULL,
  challenger_id text NOT NULL,
  opponent_id text NOT NULL,
  score_challenger bigint NOT NULL,
  score_opponent bigint NOT NULL,
  winner_id text NOT NULL,
  pos_challenger_before bigint NOT NULL,
  pos_opponent_before bigint NOT NULL,
  pos_challenger_after bigint NOT NULL,
  pos_opponent_after bigint NOT NULL,
  row_challenger_before bigint,
  slot_challenger_before bigint,
  row_opponent_before bigint,
  slot_opponent_before bigint,
  notes text,
  venue_id text,
  lane_id text,
  weather text,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.games
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS played_at timestamptz,
  ADD COLUMN IF NOT EXISTS challenger_id text,
  ADD COLUMN IF NOT EXISTS opponent_id text,
  ADD COLUMN IF NOT EXISTS score_challenger bigint,
  ADD COLUMN IF NOT EXISTS score_opponent bigint,
  ADD COLUMN IF NOT EXISTS winner_id text,
  ADD COLUMN IF NOT EXISTS pos_challenger_before bigint,
  ADD COLUMN IF NOT EXISTS pos_opponent_before bigint,
  ADD COLUMN IF NOT EXISTS pos_challenger_after bigint,
  ADD COLUMN IF NOT EXISTS pos_opponent_after bigint,
  ADD COLUMN IF NOT EXISTS row_challenger_before bigint,
  ADD COLUMN IF NOT EXISTS slot_challenger_before bigint,
  ADD COLUMN IF NOT EXISTS row_opponent_before bigint,
  ADD COLUMN IF NOT EXISTS slot_opponent_before bigint,
  ADD COLUMN IF NOT EXISTS notes text,
  ADD COLUMN IF NOT EXISTS venue_id text,
  ADD COLUMN IF NOT EXISTS lane_id text,
  ADD COLUMN IF NOT EXISTS weather text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.games', 'tournament_id');
SELECT public.kx_require_column('public.games', 'played_at');
SELECT public.kx_require_column('public.games', 'challenger_id');
SELECT public.kx_require_column('public.games', 'opponent_id');
SELECT public.kx_require_column('public.games', 'score_challenger');
SELECT public.kx_require_column('public.games', 'score_opponent');
SELECT public.kx_require_column('public.games', 'winner_id');
SELECT public.kx_require_column('public.games', 'pos_challenger_before');
SELECT public.kx_require_column('public.games', 'pos_opponent_before');
SELECT public.kx_require_column('public.games', 'pos_challenger_after');
SELECT public.kx_require_column('public.games', 'pos_opponent_after');
SELECT public.kx_require_column('public.games', 'created_at');
SELECT public.kx_require_column('public.games', 'updated_at');
CREATE INDEX IF NOT EXISTS games_organization_id_idx ON public.games (organization_id);
CREATE INDEX IF NOT EXISTS games_updated_at_idx ON public.games (updated_at, id);
SELECT public.kx_attach_sync_table('public.games') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.games'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.challenges (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  challenger_id text NOT NULL,
  opponent_id text NOT NULL,
  status bigint NOT NULL,
  notes text,
  venue_id text,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.challenges
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS challenger_id text,
  ADD COLUMN IF NOT EXISTS opponent_id text,
  ADD COLUMN IF NOT EXISTS status bigint,
  ADD COLUMN IF NOT EXISTS notes text,
  ADD COLUMN IF NOT EXISTS venue_id text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.challenges', 'tournament_id');
SELECT public.kx_require_column('public.challenges', 'challenger_id');
SELECT public.kx_require_column('public.challenges', 'opponent_id');
SELECT public.kx_require_column('public.challenges', 'status');
SELECT public.kx_require_column('public.challenges', 'created_at');
SELECT public.kx_require_column('public.challenges', 'updated_at');
CREATE INDEX IF NOT EXISTS challenges_organization_id_idx ON public.challenges (organization_id);
CREATE INDEX IF NOT EXISTS challenges_updated_at_idx ON public.challenges (updated_at, id);
SELECT public.kx_attach_sync_table('public.challenges') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.challenges'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.challenge_slots (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  challenge_id text NOT NULL,
  proposed_at timestamptz NOT NULL,
  accepted boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.challenge_slots
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS challenge_id text,
  ADD COLUMN IF NOT EXISTS proposed_at timestamptz,
  ADD COLUMN IF NOT EXISTS accepted boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.challenge_slots', 'challenge_id');
SELECT public.kx_require_column('public.challenge_slots', 'proposed_at');
SELECT public.kx_require_column('public.challenge_slots', 'created_at');
SELECT public.kx_require_column('public.challenge_slots', 'updated_at');
CREATE INDEX IF NOT EXISTS challenge_slots_organization_id_idx ON public.challenge_slots (organization_id);
CREATE INDEX IF NOT EXISTS challenge_slots_updated_at_idx ON public.challenge_slots (updated_at, id);
SELECT public.kx_attach_sync_table('public.challenge_slots') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.challenge_slots'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.tournament_deadlines (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  deadline_at timestamptz NOT NULL,
  processed_at timestamptz,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.tournament_deadlines
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS deadline_at timestamptz,
  ADD COLUMN IF NOT EXISTS processed_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.tournament_deadlines', 'tournament_id');
SELECT public.kx_require_column('public.tournament_deadlines', 'deadline_at');
SELECT public.kx_require_column('public.tournament_deadlines', 'created_at');
SELECT public.kx_require_column('public.tournament_deadlines', 'updated_at');
CREATE INDEX IF NOT EXISTS tournament_deadlines_organization_id_idx ON public.tournament_deadlines (organization_id);
CREATE INDEX IF NOT EXISTS tournament_deadlines_updated_at_idx ON public.tournament_deadlines (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_deadlines') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.tournament_deadlines'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.position_history (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  player_id text NOT NULL,
  cause text NOT NULL,
  comment text NOT NULL,
  position_before bigint NOT NULL,
  position_after bigint NOT NULL,
  row_before bigint NOT NULL,
  row_after bigint NOT NULL,
  slot_before bigint NOT NULL,
  slot_after bigint NOT NULL,
  game_id text,
  deadline_id text,
  changed_at timestamptz NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.position_history
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS cause text,
  ADD COLUMN IF NOT EXISTS comment text,
  ADD COLUMN IF NOT EXISTS position_before bigint,
  ADD COLUMN IF NOT EXISTS position_after bigint,
  ADD COLUMN IF NOT EXISTS row_before bigint,
  ADD COLUMN IF NOT EXISTS row_after bigint,
  ADD COLUMN IF NOT EXISTS slot_before bigint,
  ADD COLUMN IF NOT EXISTS slot_after bigint,
  ADD COLUMN IF NOT EXISTS game_id text,
  ADD COLUMN IF NOT EXISTS deadline_id text,
  ADD COLUMN IF NOT EXISTS changed_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.position_history', 'tournament_id');
SELECT public.kx_require_column('public.position_history', 'player_id');
SELECT public.kx_require_column('public.position_history', 'cause');
SELECT public.kx_require_column('public.position_history', 'comment');
SELECT public.kx_require_column('public.position_history', 'position_before');
SELECT public.kx_require_column('public.position_history', 'position_after');
SELECT public.kx_require_column('public.position_history', 'row_before');
SELECT public.kx_require_column('public.position_history', 'row_after');
SELECT public.kx_require_column('public.position_history', 'slot_before');
SELECT public.kx_require_column('public.position_history', 'slot_after');
SELECT public.kx_require_column('public.position_history', 'changed_at');
SELECT public.kx_require_column('public.position_history', 'created_at');
SELECT public.kx_require_column('public.position_history', 'updated_at');
CREATE INDEX IF NOT EXISTS position_history_organization_id_idx ON public.position_history (organization_id);
CREATE INDEX IF NOT EXISTS position_history_updated_at_idx ON public.position_history (updated_at, id);
SELECT public.kx_attach_sync_table('public.position_history') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.position_history'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.messages (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  player_id text NOT NULL,
  tournament_id text,
  kind bigint NOT NULL,
  title text NOT NULL,
  body text NOT NULL,
  read_at timestamptz,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  sender_name text
);
ALTER TABLE public.messages
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS kind bigint,
  ADD COLUMN IF NOT EXISTS title text,
  ADD COLUMN IF NOT EXISTS body text,
  ADD COLUMN IF NOT EXISTS read_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz,
  ADD COLUMN IF NOT EXISTS sender_name text;
SELECT public.kx_require_column('public.messages', 'player_id');
SELECT public.kx_require_column('public.messages', 'kind');
SELECT public.kx_require_column('public.messages', 'title');
SELECT public.kx_require_column('public.messages', 'body');
SELECT public.kx_require_column('public.messages', 'created_at');
SELECT public.kx_require_column('public.messages', 'updated_at');
CREATE INDEX IF NOT EXISTS messages_organization_id_idx ON public.messages (organization_id);
CREATE INDEX IF NOT EXISTS messages_updated_at_idx ON public.messages (updated_at, id);
SELECT public.kx_attach_sync_table('public.messages') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.messages'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.venues (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  name text NOT NULL,
  club_name text,
  address text,
  latitude double precision,
  longitude double precision,
  photo_data text,
  comment text,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.venues
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS name text,
  ADD COLUMN IF NOT EXISTS club_name text,
  ADD COLUMN IF NOT EXISTS address text,
  ADD COLUMN IF NOT EXISTS latitude double precision,
  ADD COLUMN IF NOT EXISTS longitude double precision,
  ADD COLUMN IF NOT EXISTS photo_data text,
  ADD COLUMN IF NOT EXISTS comment text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.venues', 'name');
SELECT public.kx_require_column('public.venues', 'created_at');
SELECT public.kx_require_column('public.venues', 'updated_at');
CREATE INDEX IF NOT EXISTS venues_organization_id_idx ON public.venues (organization_id);
CREATE INDEX IF NOT EXISTS venues_updated_at_idx ON public.venues (updated_at, id);
SELECT public.kx_attach_sync_table('public.venues') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.venues'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.venue_lanes (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  venue_id text NOT NULL,
  label text NOT NULL,
  notes text,
  sort_order bigint NOT NULL DEFAULT 0,
  active boolean DEFAULT true,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.venue_lanes
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS venue_id text,
  ADD COLUMN IF NOT EXISTS label text,
  ADD COLUMN IF NOT EXISTS notes text,
  ADD COLUMN IF NOT EXISTS sort_order bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS active boolean DEFAULT true,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.venue_lanes', 'venue_id');
SELECT public.kx_require_column('public.venue_lanes', 'label');
SELECT public.kx_require_column('public.venue_lanes', 'created_at');
SELECT public.kx_require_column('public.venue_lanes', 'updated_at');
CREATE INDEX IF NOT EXISTS venue_lanes_organization_id_idx ON public.venue_lanes (organization_id);
CREATE INDEX IF NOT EXISTS venue_lanes_updated_at_idx ON public.venue_lanes (updated_at, id);
SELECT public.kx_attach_sync_table('public.venue_lanes') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.venue_lanes'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.hometowns (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  name text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.hometowns
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS name text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.hometowns', 'name');
SELECT public.kx_require_column('public.hometowns', 'created_at');
SELECT public.kx_require_column('public.hometowns', 'updated_at');
CREATE INDEX IF NOT EXISTS hometowns_organization_id_idx ON public.hometowns (organization_id);
CREATE INDEX IF NOT EXISTS hometowns_updated_at_idx ON public.hometowns (updated_at, id);
SELECT public.kx_attach_sync_table('public.hometowns') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.hometowns'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.helper_slots (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  task_kind bigint NOT NULL,
  title text,
  start_at timestamptz NOT NULL,
  end_at timestamptz NOT NULL,
  location text,
  capacity bigint,
  note text,
  auto_generated boolean DEFAULT false,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.helper_slots
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS task_kind bigint,
  ADD COLUMN IF NOT EXISTS title text,
  ADD COLUMN IF NOT EXISTS start_at timestamptz,
  ADD COLUMN IF NOT EXISTS end_at timestamptz,
  ADD COLUMN IF NOT EXISTS location text,
  ADD COLUMN IF NOT EXISTS capacity bigint,
  ADD COLUMN IF NOT EXISTS note text,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.helper_slots', 'tournament_id');
SELECT public.kx_require_column('public.helper_slots', 'task_kind');
SELECT public.kx_require_column('public.helper_slots', 'start_at');
SELECT public.kx_require_column('public.helper_slots', 'end_at');
SELECT public.kx_require_column('public.helper_slots', 'created_at');
SELECT public.kx_require_column('public.helper_slots', 'updated_at');
CREATE INDEX IF NOT EXISTS helper_slots_organization_id_idx ON public.helper_slots (organization_id);
CREATE INDEX IF NOT EXISTS helper_slots_updated_at_idx ON public.helper_slots (updated_at, id);
SELECT public.kx_attach_sync_table('public.helper_slots') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.helper_slots'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.helper_slot_signups (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  slot_id text NOT NULL,
  player_id text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  UNIQUE (slot_id, player_id)
);
ALTER TABLE public.helper_slot_signups
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS tournament_id text,
  ADD COLUMN IF NOT EXISTS slot_id text,
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.helper_slot_signups', 'tournament_id');
SELECT public.kx_require_column('public.helper_slot_signups', 'slot_id');
SELECT public.kx_require_column('public.helper_slot_signups', 'player_id');
SELECT public.kx_require_column('public.helper_slot_signups', 'created_at');
SELECT public.kx_require_column('public.helper_slot_signups', 'updated_at');
CREATE INDEX IF NOT EXISTS helper_slot_signups_organization_id_idx ON public.helper_slot_signups (organization_id);
CREATE INDEX IF NOT EXISTS helper_slot_signups_updated_at_idx ON public.helper_slot_signups (updated_at, id);
SELECT public.kx_attach_sync_table('public.helper_slot_signups') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.helper_slot_signups'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_events (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  title text NOT NULL,
  description text,
  location text,
  kind bigint NOT NULL DEFAULT 0,
  signup_mode bigint NOT NULL DEFAULT 0,
  capacity bigint,
  reminder_days_before bigint,
  respond_reminder_days_before bigint,
  recurrence_kind bigint NOT NULL DEFAULT 0,
  recurrence_interval bigint,
  recurrence_weekdays text,
  recurrence_until timestamptz,
  target_group_ids text,
  image_data text,
  created_by text,
  auto_generated boolean DEFAULT false,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.club_events
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS title text,
  ADD COLUMN IF NOT EXISTS description text,
  ADD COLUMN IF NOT EXISTS location text,
  ADD COLUMN IF NOT EXISTS kind bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS signup_mode bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS capacity bigint,
  ADD COLUMN IF NOT EXISTS reminder_days_before bigint,
  ADD COLUMN IF NOT EXISTS respond_reminder_days_before bigint,
  ADD COLUMN IF NOT EXISTS recurrence_kind bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS recurrence_interval bigint,
  ADD COLUMN IF NOT EXISTS recurrence_weekdays text,
  ADD COLUMN IF NOT EXISTS recurrence_until timestamptz,
  ADD COLUMN IF NOT EXISTS target_group_ids text,
  ADD COLUMN IF NOT EXISTS image_data text,
  ADD COLUMN IF NOT EXISTS created_by text,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.club_events', 'title');
SELECT public.kx_require_column('public.club_events', 'created_at');
SELECT public.kx_require_column('public.club_events', 'updated_at');
CREATE INDEX IF NOT EXISTS club_events_organization_id_idx ON public.club_events (organization_id);
CREATE INDEX IF NOT EXISTS club_events_updated_at_idx ON public.club_events (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_events') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_events'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_event_occurrences (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  event_id text NOT NULL,
  start_at timestamptz NOT NULL,
  end_at timestamptz NOT NULL,
  location text,
  status bigint NOT NULL DEFAULT 0,
  note text,
  reminder_sent_at timestamptz,
  respond_reminder_sent_at timestamptz,
  auto_generated boolean DEFAULT false,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.club_event_occurrences
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS event_id text,
  ADD COLUMN IF NOT EXISTS start_at timestamptz,
  ADD COLUMN IF NOT EXISTS end_at timestamptz,
  ADD COLUMN IF NOT EXISTS location text,
  ADD COLUMN IF NOT EXISTS status bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS note text,
  ADD COLUMN IF NOT EXISTS reminder_sent_at timestamptz,
  ADD COLUMN IF NOT EXISTS respond_reminder_sent_at timestamptz,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.club_event_occurrences', 'event_id');
SELECT public.kx_require_column('public.club_event_occurrences', 'start_at');
SELECT public.kx_require_column('public.club_event_occurrences', 'end_at');
SELECT public.kx_require_column('public.club_event_occurrences', 'created_at');
SELECT public.kx_require_column('public.club_event_occurrences', 'updated_at');
CREATE INDEX IF NOT EXISTS club_event_occurrences_organization_id_idx ON public.club_event_occurrences (organization_id);
CREATE INDEX IF NOT EXISTS club_event_occurrences_updated_at_idx ON public.club_event_occurrences (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_event_occurrences') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_event_occurrences'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_event_signups (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  event_id text NOT NULL,
  occurrence_id text NOT NULL,
  player_id text NOT NULL,
  response bigint NOT NULL DEFAULT 0,
  comment text,
  guests bigint NOT NULL DEFAULT 0,
  attended boolean,
  auto_generated boolean DEFAULT false,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  UNIQUE (occurrence_id, player_id)
);
ALTER TABLE public.club_event_signups
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS event_id text,
  ADD COLUMN IF NOT EXISTS occurrence_id text,
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS response bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS comment text,
  ADD COLUMN IF NOT EXISTS guests bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS attended boolean,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.club_event_signups', 'event_id');
SELECT public.kx_require_column('public.club_event_signups', 'occurrence_id');
SELECT public.kx_require_column('public.club_event_signups', 'player_id');
SELECT public.kx_require_column('public.club_event_signups', 'created_at');
SELECT public.kx_require_column('public.club_event_signups', 'updated_at');
CREATE INDEX IF NOT EXISTS club_event_signups_organization_id_idx ON public.club_event_signups (organization_id);
CREATE INDEX IF NOT EXISTS club_event_signups_updated_at_idx ON public.club_event_signups (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_event_signups') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_event_signups'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_event_templates (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  name text NOT NULL,
  data text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.club_event_templates
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS name text,
  ADD COLUMN IF NOT EXISTS data text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.club_event_templates', 'name');
SELECT public.kx_require_column('public.club_event_templates', 'data');
SELECT public.kx_require_column('public.club_event_templates', 'created_at');
SELECT public.kx_require_column('public.club_event_templates', 'updated_at');
CREATE INDEX IF NOT EXISTS club_event_templates_organization_id_idx ON public.club_event_templates (organization_id);
CREATE INDEX IF NOT EXISTS club_event_templates_updated_at_idx ON public.club_event_templates (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_event_templates') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_event_templates'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.event_polls (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  title text NOT NULL,
  description text,
  created_by text,
  closes_at timestamptz,
  status bigint NOT NULL DEFAULT 0,
  auto_generated boolean DEFAULT false,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.event_polls
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS title text,
  ADD COLUMN IF NOT EXISTS description text,
  ADD COLUMN IF NOT EXISTS created_by text,
  ADD COLUMN IF NOT EXISTS closes_at timestamptz,
  ADD COLUMN IF NOT EXISTS status bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.event_polls', 'title');
SELECT public.kx_require_column('public.event_polls', 'created_at');
SELECT public.kx_require_column('public.event_polls', 'updated_at');
CREATE INDEX IF NOT EXISTS event_polls_organization_id_idx ON public.event_polls (organization_id);
CREATE INDEX IF NOT EXISTS event_polls_updated_at_idx ON public.event_polls (updated_at, id);
SELECT public.kx_attach_sync_table('public.event_polls') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.event_polls'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.event_poll_options (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  poll_id text NOT NULL,
  start_at timestamptz NOT NULL,
  end_at timestamptz,
  sort_order bigint NOT NULL DEFAULT 0,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.event_poll_options
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS poll_id text,
  ADD COLUMN IF NOT EXISTS start_at timestamptz,
  ADD COLUMN IF NOT EXISTS end_at timestamptz,
  ADD COLUMN IF NOT EXISTS sort_order bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.event_poll_options', 'poll_id');
SELECT public.kx_require_column('public.event_poll_options', 'start_at');
SELECT public.kx_require_column('public.event_poll_options', 'created_at');
SELECT public.kx_require_column('public.event_poll_options', 'updated_at');
CREATE INDEX IF NOT EXISTS event_poll_options_organization_id_idx ON public.event_poll_options (organization_id);
CREATE INDEX IF NOT EXISTS event_poll_options_updated_at_idx ON public.event_poll_options (updated_at, id);
SELECT public.kx_attach_sync_table('public.event_poll_options') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.event_poll_options'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.event_poll_votes (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  poll_id text NOT NULL,
  option_id text NOT NULL,
  player_id text NOT NULL,
  vote bigint NOT NULL DEFAULT 2,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  UNIQUE (option_id, player_id)
);
ALTER TABLE public.event_poll_votes
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS poll_id text,
  ADD COLUMN IF NOT EXISTS option_id text,
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS vote bigint NOT NULL DEFAULT 2,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.event_poll_votes', 'poll_id');
SELECT public.kx_require_column('public.event_poll_votes', 'option_id');
SELECT public.kx_require_column('public.event_poll_votes', 'player_id');
SELECT public.kx_require_column('public.event_poll_votes', 'created_at');
SELECT public.kx_require_column('public.event_poll_votes', 'updated_at');
CREATE INDEX IF NOT EXISTS event_poll_votes_organization_id_idx ON public.event_poll_votes (organization_id);
CREATE INDEX IF NOT EXISTS event_poll_votes_updated_at_idx ON public.event_poll_votes (updated_at, id);
SELECT public.kx_attach_sync_table('public.event_poll_votes') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.event_poll_votes'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_seasons (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  name text NOT NULL,
  starts_at timestamptz,
  ends_at timestamptz,
  auto_generated boolean DEFAULT false,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.club_challenge_seasons
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS name text,
  ADD COLUMN IF NOT EXISTS starts_at timestamptz,
  ADD COLUMN IF NOT EXISTS ends_at timestamptz,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.club_challenge_seasons', 'name');
SELECT public.kx_require_column('public.club_challenge_seasons', 'created_at');
SELECT public.kx_require_column('public.club_challenge_seasons', 'updated_at');
CREATE INDEX IF NOT EXISTS club_challenge_seasons_organization_id_idx ON public.club_challenge_seasons (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_seasons_updated_at_idx ON public.club_challenge_seasons (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_seasons') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_seasons'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenges (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  season_id text,
  title text NOT NULL,
  description text,
  measure_label text,
  difficulty bigint NOT NULL DEFAULT 1,
  cadence bigint,
  display_points bigint,
  how_to_steps text,
  tip text,
  scoring_mode bigint NOT NULL DEFAULT 0,
  status bigint NOT NULL DEFAULT 0,
  starts_at timestamptz,
  ends_at timestamptz,
  diagram_asset text,
  catalog_type text,
  require_witness boolean NOT NULL DEFAULT false,
  require_photo boolean NOT NULL DEFAULT false,
  score_tiers text,
  performance_classes text,
  target_group_ids text,
  auto_generated boolean DEFAULT false,
  created_by text,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.club_challenges
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS season_id text,
  ADD COLUMN IF NOT EXISTS title text,
  ADD COLUMN IF NOT EXISTS description text,
  ADD COLUMN IF NOT EXISTS measure_label text,
  ADD COLUMN IF NOT EXISTS difficulty bigint NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS cadence bigint,
  ADD COLUMN IF NOT EXISTS display_points bigint,
  ADD COLUMN IF NOT EXISTS how_to_steps text,
  ADD COLUMN IF NOT EXISTS tip text,
  ADD COLUMN IF NOT EXISTS scoring_mode bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS status bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS starts_at timestamptz,
  ADD COLUMN IF NOT EXISTS ends_at timestamptz,
  ADD COLUMN IF NOT EXISTS diagram_asset text,
  ADD COLUMN IF NOT EXISTS catalog_type text,
  ADD COLUMN IF NOT EXISTS require_witness boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS require_photo boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS score_tiers text,
  ADD COLUMN IF NOT EXISTS performance_classes text,
  ADD COLUMN IF NOT EXISTS target_group_ids text,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS created_by text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.club_challenges', 'title');
SELECT public.kx_require_column('public.club_challenges', 'created_at');
SELECT public.kx_require_column('public.club_challenges', 'updated_at');
CREATE INDEX IF NOT EXISTS club_challenges_organization_id_idx ON public.club_challenges (organization_id);
CREATE INDEX IF NOT EXISTS club_challenges_updated_at_idx ON public.club_challenges (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenges') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenges'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_images (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  challenge_id text NOT NULL,
  storage_path text NOT NULL DEFAULT '',
  data text,
  sort_order bigint NOT NULL DEFAULT 0,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.club_challenge_images
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS challenge_id text,
  ADD COLUMN IF NOT EXISTS storage_path text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS data text,
  ADD COLUMN IF NOT EXISTS sort_order bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz NOT NULL DEFAULT now();
SELECT public.kx_require_column('public.club_challenge_images', 'challenge_id');
SELECT public.kx_require_column('public.club_challenge_images', 'created_at');
CREATE INDEX IF NOT EXISTS club_challenge_images_organization_id_idx ON public.club_challenge_images (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_images_updated_at_idx ON public.club_challenge_images (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_images') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_images'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_awards (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  challenge_id text NOT NULL,
  title text NOT NULL,
  description text,
  tier bigint NOT NULL DEFAULT 0,
  min_points bigint NOT NULL DEFAULT 0,
  icon_key text,
  color_key text,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.club_challenge_awards
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS challenge_id text,
  ADD COLUMN IF NOT EXISTS title text,
  ADD COLUMN IF NOT EXISTS description text,
  ADD COLUMN IF NOT EXISTS tier bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS min_points bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS icon_key text,
  ADD COLUMN IF NOT EXISTS color_key text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.club_challenge_awards', 'challenge_id');
SELECT public.kx_require_column('public.club_challenge_awards', 'title');
SELECT public.kx_require_column('public.club_challenge_awards', 'created_at');
SELECT public.kx_require_column('public.club_challenge_awards', 'updated_at');
CREATE INDEX IF NOT EXISTS club_challenge_awards_organization_id_idx ON public.club_challenge_awards (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_awards_updated_at_idx ON public.club_challenge_awards (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_awards') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_awards'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_scores (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  challenge_id text NOT NULL,
  player_id text NOT NULL,
  value double precision NOT NULL DEFAULT 0.0,
  points bigint NOT NULL DEFAULT 0,
  attempts bigint NOT NULL DEFAULT 1,
  proof_image text,
  witness_player_id text,
  note text,
  recorded_by text,
  confirmed boolean NOT NULL DEFAULT false,
  confirmed_by text,
  auto_generated boolean DEFAULT false,
  recorded_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (challenge_id, player_id)
);
ALTER TABLE public.club_challenge_scores
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS challenge_id text,
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS value double precision NOT NULL DEFAULT 0.0,
  ADD COLUMN IF NOT EXISTS points bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS attempts bigint NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS proof_image text,
  ADD COLUMN IF NOT EXISTS witness_player_id text,
  ADD COLUMN IF NOT EXISTS note text,
  ADD COLUMN IF NOT EXISTS recorded_by text,
  ADD COLUMN IF NOT EXISTS confirmed boolean NOT NULL DEFAULT false,
  ADD COLUMN IF NOT EXISTS confirmed_by text,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS recorded_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz NOT NULL DEFAULT now();
SELECT public.kx_require_column('public.club_challenge_scores', 'challenge_id');
SELECT public.kx_require_column('public.club_challenge_scores', 'player_id');
SELECT public.kx_require_column('public.club_challenge_scores', 'recorded_at');
SELECT public.kx_require_column('public.club_challenge_scores', 'updated_at');
CREATE INDEX IF NOT EXISTS club_challenge_scores_organization_id_idx ON public.club_challenge_scores (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_scores_updated_at_idx ON public.club_challenge_scores (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_scores') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_scores'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_trophies (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  challenge_id text NOT NULL,
  player_id text NOT NULL,
  award_id text NOT NULL,
  earned_at timestamptz NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (challenge_id, player_id, award_id)
);
ALTER TABLE public.club_challenge_trophies
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS challenge_id text,
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS award_id text,
  ADD COLUMN IF NOT EXISTS earned_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz NOT NULL DEFAULT now();
SELECT public.kx_require_column('public.club_challenge_trophies', 'challenge_id');
SELECT public.kx_require_column('public.club_challenge_trophies', 'player_id');
SELECT public.kx_require_column('public.club_challenge_trophies', 'award_id');
SELECT public.kx_require_column('public.club_challenge_trophies', 'earned_at');
SELECT public.kx_require_column('public.club_challenge_trophies', 'created_at');
CREATE INDEX IF NOT EXISTS club_challenge_trophies_organization_id_idx ON public.club_challenge_trophies (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_trophies_updated_at_idx ON public.club_challenge_trophies (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_trophies') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_trophies'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_attempts (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  challenge_id text NOT NULL,
  player_id text NOT NULL,
  value double precision NOT NULL DEFAULT 0.0,
  note text,
  proof_image text,
  recorded_by text,
  witness_player_id text,
  auto_generated boolean DEFAULT false,
  recorded_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.club_challenge_attempts
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS challenge_id text,
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS value double precision NOT NULL DEFAULT 0.0,
  ADD COLUMN IF NOT EXISTS note text,
  ADD COLUMN IF NOT EXISTS proof_image text,
  ADD COLUMN IF NOT EXISTS recorded_by text,
  ADD COLUMN IF NOT EXISTS witness_player_id text,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS recorded_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz NOT NULL DEFAULT now();
SELECT public.kx_require_column('public.club_challenge_attempts', 'challenge_id');
SELECT public.kx_require_column('public.club_challenge_attempts', 'player_id');
SELECT public.kx_require_column('public.club_challenge_attempts', 'recorded_at');
SELECT public.kx_require_column('public.club_challenge_attempts', 'updated_at');
CREATE INDEX IF NOT EXISTS club_challenge_attempts_organization_id_idx ON public.club_challenge_attempts (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_attempts_updated_at_idx ON public.club_challenge_attempts (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_attempts') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_attempts'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_templates (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  name text NOT NULL,
  data text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.club_challenge_templates
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS name text,
  ADD COLUMN IF NOT EXISTS data text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.club_challenge_templates', 'name');
SELECT public.kx_require_column('public.club_challenge_templates', 'data');
SELECT public.kx_require_column('public.club_challenge_templates', 'created_at');
SELECT public.kx_require_column('public.club_challenge_templates', 'updated_at');
CREATE INDEX IF NOT EXISTS club_challenge_templates_organization_id_idx ON public.club_challenge_templates (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_templates_updated_at_idx ON public.club_challenge_templates (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_templates') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_templates'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_artifacts (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  player_id text NOT NULL,
  artifact_key text NOT NULL,
  challenge_id text,
  season_id text,
  reason text,
  earned_at timestamptz NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (player_id, artifact_key)
);
ALTER TABLE public.club_challenge_artifacts
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS artifact_key text,
  ADD COLUMN IF NOT EXISTS challenge_id text,
  ADD COLUMN IF NOT EXISTS season_id text,
  ADD COLUMN IF NOT EXISTS reason text,
  ADD COLUMN IF NOT EXISTS earned_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz NOT NULL DEFAULT now();
SELECT public.kx_require_column('public.club_challenge_artifacts', 'player_id');
SELECT public.kx_require_column('public.club_challenge_artifacts', 'artifact_key');
SELECT public.kx_require_column('public.club_challenge_artifacts', 'earned_at');
SELECT public.kx_require_column('public.club_challenge_artifacts', 'created_at');
CREATE INDEX IF NOT EXISTS club_challenge_artifacts_organization_id_idx ON public.club_challenge_artifacts (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_artifacts_updated_at_idx ON public.club_challenge_artifacts (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_artifacts') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_artifacts'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_legends (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  player_id text NOT NULL,
  story_kind bigint NOT NULL DEFAULT 2,
  challenge_count bigint NOT NULL DEFAULT 0,
  points bigint NOT NULL DEFAULT 0,
  span_days bigint NOT NULL DEFAULT 0,
  earned_at timestamptz NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (player_id)
);
ALTER TABLE public.club_challenge_legends
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS story_kind bigint NOT NULL DEFAULT 2,
  ADD COLUMN IF NOT EXISTS challenge_count bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS points bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS span_days bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS earned_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz NOT NULL DEFAULT now();
SELECT public.kx_require_column('public.club_challenge_legends', 'player_id');
SELECT public.kx_require_column('public.club_challenge_legends', 'earned_at');
SELECT public.kx_require_column('public.club_challenge_legends', 'created_at');
CREATE INDEX IF NOT EXISTS club_challenge_legends_organization_id_idx ON public.club_challenge_legends (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_legends_updated_at_idx ON public.club_challenge_legends (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_legends') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_legends'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_team_achievements (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  group_id text NOT NULL,
  achievement_key text NOT NULL,
  challenge_id text,
  season_id text,
  member_count bigint NOT NULL DEFAULT 0,
  points bigint NOT NULL DEFAULT 0,
  earned_at timestamptz NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (group_id, achievement_key)
);
ALTER TABLE public.club_challenge_team_achievements
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS group_id text,
  ADD COLUMN IF NOT EXISTS achievement_key text,
  ADD COLUMN IF NOT EXISTS challenge_id text,
  ADD COLUMN IF NOT EXISTS season_id text,
  ADD COLUMN IF NOT EXISTS member_count bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS points bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS earned_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz NOT NULL DEFAULT now();
SELECT public.kx_require_column('public.club_challenge_team_achievements', 'group_id');
SELECT public.kx_require_column('public.club_challenge_team_achievements', 'achievement_key');
SELECT public.kx_require_column('public.club_challenge_team_achievements', 'earned_at');
SELECT public.kx_require_column('public.club_challenge_team_achievements', 'created_at');
CREATE INDEX IF NOT EXISTS club_challenge_team_achievements_organization_id_idx ON public.club_challenge_team_achievements (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_team_achievements_updated_at_idx ON public.club_challenge_team_achievements (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_team_achievements') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_team_achievements'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_season_awards (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  season_id text NOT NULL,
  player_id text NOT NULL,
  rank bigint NOT NULL DEFAULT 0,
  points bigint NOT NULL DEFAULT 0,
  earned_at timestamptz NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (season_id, player_id)
);
ALTER TABLE public.club_challenge_season_awards
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS season_id text,
  ADD COLUMN IF NOT EXISTS player_id text,
  ADD COLUMN IF NOT EXISTS rank bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS points bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS earned_at timestamptz,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz NOT NULL DEFAULT now();
SELECT public.kx_require_column('public.club_challenge_season_awards', 'season_id');
SELECT public.kx_require_column('public.club_challenge_season_awards', 'player_id');
SELECT public.kx_require_column('public.club_challenge_season_awards', 'earned_at');
SELECT public.kx_require_column('public.club_challenge_season_awards', 'created_at');
CREATE INDEX IF NOT EXISTS club_challenge_season_awards_organization_id_idx ON public.club_challenge_season_awards (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_season_awards_updated_at_idx ON public.club_challenge_season_awards (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_season_awards') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_season_awards'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_duels (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  challenge_id text NOT NULL,
  challenge_ids text,
  challenger_values text,
  opponent_values text,
  challenger_id text NOT NULL,
  opponent_id text NOT NULL,
  status bigint NOT NULL DEFAULT 0,
  challenger_value double precision,
  opponent_value double precision,
  winner_id text,
  auto_generated boolean DEFAULT false,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
ALTER TABLE public.club_challenge_duels
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS challenge_id text,
  ADD COLUMN IF NOT EXISTS challenge_ids text,
  ADD COLUMN IF NOT EXISTS challenger_values text,
  ADD COLUMN IF NOT EXISTS opponent_values text,
  ADD COLUMN IF NOT EXISTS challenger_id text,
  ADD COLUMN IF NOT EXISTS opponent_id text,
  ADD COLUMN IF NOT EXISTS status bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS challenger_value double precision,
  ADD COLUMN IF NOT EXISTS opponent_value double precision,
  ADD COLUMN IF NOT EXISTS winner_id text,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.club_challenge_duels', 'challenge_id');
SELECT public.kx_require_column('public.club_challenge_duels', 'challenger_id');
SELECT public.kx_require_column('public.club_challenge_duels', 'opponent_id');
SELECT public.kx_require_column('public.club_challenge_duels', 'created_at');
SELECT public.kx_require_column('public.club_challenge_duels', 'updated_at');
CREATE INDEX IF NOT EXISTS club_challenge_duels_organization_id_idx ON public.club_challenge_duels (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_duels_updated_at_idx ON public.club_challenge_duels (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_duels') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_duels'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.club_challenge_reactions (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  challenge_id text NOT NULL,
  target_player_id text NOT NULL,
  reactor_id text NOT NULL,
  emoji text NOT NULL,
  auto_generated boolean DEFAULT false,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  UNIQUE (challenge_id, target_player_id, reactor_id, emoji)
);
ALTER TABLE public.club_challenge_reactions
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS challenge_id text,
  ADD COLUMN IF NOT EXISTS target_player_id text,
  ADD COLUMN IF NOT EXISTS reactor_id text,
  ADD COLUMN IF NOT EXISTS emoji text,
  ADD COLUMN IF NOT EXISTS auto_generated boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.club_challenge_reactions', 'challenge_id');
SELECT public.kx_require_column('public.club_challenge_reactions', 'target_player_id');
SELECT public.kx_require_column('public.club_challenge_reactions', 'reactor_id');
SELECT public.kx_require_column('public.club_challenge_reactions', 'emoji');
SELECT public.kx_require_column('public.club_challenge_reactions', 'created_at');
SELECT public.kx_require_column('public.club_challenge_reactions', 'updated_at');
CREATE INDEX IF NOT EXISTS club_challenge_reactions_organization_id_idx ON public.club_challenge_reactions (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_reactions_updated_at_idx ON public.club_challenge_reactions (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_reactions') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.club_challenge_reactions'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.player_friends (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  requester_id text NOT NULL,
  addressee_id text NOT NULL,
  status bigint NOT NULL DEFAULT 0,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  UNIQUE (requester_id, addressee_id)
);
ALTER TABLE public.player_friends
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS requester_id text,
  ADD COLUMN IF NOT EXISTS addressee_id text,
  ADD COLUMN IF NOT EXISTS status bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.player_friends', 'requester_id');
SELECT public.kx_require_column('public.player_friends', 'addressee_id');
SELECT public.kx_require_column('public.player_friends', 'created_at');
SELECT public.kx_require_column('public.player_friends', 'updated_at');
CREATE INDEX IF NOT EXISTS player_friends_organization_id_idx ON public.player_friends (organization_id);
CREATE INDEX IF NOT EXISTS player_friends_updated_at_idx ON public.player_friends (updated_at, id);
SELECT public.kx_attach_sync_table('public.player_friends') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.player_friends'::regclass AND tgname = 'kx_touch_updated_at');

CREATE TABLE IF NOT EXISTS public.player_guardians (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  guardian_player_id text NOT NULL,
  child_player_id text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  UNIQUE (guardian_player_id, child_player_id)
);
ALTER TABLE public.player_guardians
  ADD COLUMN IF NOT EXISTS organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  ADD COLUMN IF NOT EXISTS guardian_player_id text,
  ADD COLUMN IF NOT EXISTS child_player_id text,
  ADD COLUMN IF NOT EXISTS created_at timestamptz,
  ADD COLUMN IF NOT EXISTS updated_at timestamptz;
SELECT public.kx_require_column('public.player_guardians', 'guardian_player_id');
SELECT public.kx_require_column('public.player_guardians', 'child_player_id');
SELECT public.kx_require_column('public.player_guardians', 'created_at');
SELECT public.kx_require_column('public.player_guardians', 'updated_at');
CREATE INDEX IF NOT EXISTS player_guardians_organization_id_idx ON public.player_guardians (organization_id);
CREATE INDEX IF NOT EXISTS player_guardians_updated_at_idx ON public.player_guardians (updated_at, id);
SELECT public.kx_attach_sync_table('public.player_guardians') WHERE NOT EXISTS (
  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.player_guardians'::regclass AND tgname = 'kx_touch_updated_at');

