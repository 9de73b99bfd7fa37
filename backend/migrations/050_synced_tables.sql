-- Generated from the application's table definitions (kugelix-pg-schema); do not edit by hand.
-- Foreign keys stay local: rows of one change arrive table by table.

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
CREATE INDEX IF NOT EXISTS players_organization_id_idx ON public.players (organization_id);
CREATE INDEX IF NOT EXISTS players_updated_at_idx ON public.players (updated_at, id);
SELECT public.kx_attach_sync_table('public.players');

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
CREATE INDEX IF NOT EXISTS player_groups_organization_id_idx ON public.player_groups (organization_id);
CREATE INDEX IF NOT EXISTS player_groups_updated_at_idx ON public.player_groups (updated_at, id);
SELECT public.kx_attach_sync_table('public.player_groups');

CREATE TABLE IF NOT EXISTS public.player_group_members (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  group_id text NOT NULL,
  player_id text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (group_id, player_id)
);
CREATE INDEX IF NOT EXISTS player_group_members_organization_id_idx ON public.player_group_members (organization_id);
CREATE INDEX IF NOT EXISTS player_group_members_updated_at_idx ON public.player_group_members (updated_at, id);
SELECT public.kx_attach_sync_table('public.player_group_members');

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
CREATE INDEX IF NOT EXISTS tournaments_organization_id_idx ON public.tournaments (organization_id);
CREATE INDEX IF NOT EXISTS tournaments_updated_at_idx ON public.tournaments (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournaments');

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
CREATE INDEX IF NOT EXISTS tournament_round_log_organization_id_idx ON public.tournament_round_log (organization_id);
CREATE INDEX IF NOT EXISTS tournament_round_log_updated_at_idx ON public.tournament_round_log (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_round_log');

CREATE TABLE IF NOT EXISTS public.tournament_directors (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  user_id text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (tournament_id, user_id)
);
CREATE INDEX IF NOT EXISTS tournament_directors_organization_id_idx ON public.tournament_directors (organization_id);
CREATE INDEX IF NOT EXISTS tournament_directors_updated_at_idx ON public.tournament_directors (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_directors');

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
CREATE INDEX IF NOT EXISTS tournament_players_organization_id_idx ON public.tournament_players (organization_id);
CREATE INDEX IF NOT EXISTS tournament_players_updated_at_idx ON public.tournament_players (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_players');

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
CREATE INDEX IF NOT EXISTS tournament_matches_organization_id_idx ON public.tournament_matches (organization_id);
CREATE INDEX IF NOT EXISTS tournament_matches_updated_at_idx ON public.tournament_matches (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_matches');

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
CREATE INDEX IF NOT EXISTS tournament_round_matches_organization_id_idx ON public.tournament_round_matches (organization_id);
CREATE INDEX IF NOT EXISTS tournament_round_matches_updated_at_idx ON public.tournament_round_matches (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_round_matches');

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
CREATE INDEX IF NOT EXISTS tournament_teams_organization_id_idx ON public.tournament_teams (organization_id);
CREATE INDEX IF NOT EXISTS tournament_teams_updated_at_idx ON public.tournament_teams (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_teams');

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
CREATE INDEX IF NOT EXISTS tournament_chat_messages_organization_id_idx ON public.tournament_chat_messages (organization_id);
CREATE INDEX IF NOT EXISTS tournament_chat_messages_updated_at_idx ON public.tournament_chat_messages (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_chat_messages');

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
CREATE INDEX IF NOT EXISTS tournament_phase_dates_organization_id_idx ON public.tournament_phase_dates (organization_id);
CREATE INDEX IF NOT EXISTS tournament_phase_dates_updated_at_idx ON public.tournament_phase_dates (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_phase_dates');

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
CREATE INDEX IF NOT EXISTS games_organization_id_idx ON public.games (organization_id);
CREATE INDEX IF NOT EXISTS games_updated_at_idx ON public.games (updated_at, id);
SELECT public.kx_attach_sync_table('public.games');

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
CREATE INDEX IF NOT EXISTS challenges_organization_id_idx ON public.challenges (organization_id);
CREATE INDEX IF NOT EXISTS challenges_updated_at_idx ON public.challenges (updated_at, id);
SELECT public.kx_attach_sync_table('public.challenges');

CREATE TABLE IF NOT EXISTS public.challenge_slots (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  challenge_id text NOT NULL,
  proposed_at timestamptz NOT NULL,
  accepted boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
CREATE INDEX IF NOT EXISTS challenge_slots_organization_id_idx ON public.challenge_slots (organization_id);
CREATE INDEX IF NOT EXISTS challenge_slots_updated_at_idx ON public.challenge_slots (updated_at, id);
SELECT public.kx_attach_sync_table('public.challenge_slots');

CREATE TABLE IF NOT EXISTS public.tournament_deadlines (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  tournament_id text NOT NULL,
  deadline_at timestamptz NOT NULL,
  processed_at timestamptz,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
CREATE INDEX IF NOT EXISTS tournament_deadlines_organization_id_idx ON public.tournament_deadlines (organization_id);
CREATE INDEX IF NOT EXISTS tournament_deadlines_updated_at_idx ON public.tournament_deadlines (updated_at, id);
SELECT public.kx_attach_sync_table('public.tournament_deadlines');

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
CREATE INDEX IF NOT EXISTS position_history_organization_id_idx ON public.position_history (organization_id);
CREATE INDEX IF NOT EXISTS position_history_updated_at_idx ON public.position_history (updated_at, id);
SELECT public.kx_attach_sync_table('public.position_history');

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
  updated_at timestamptz NOT NULL
);
CREATE INDEX IF NOT EXISTS messages_organization_id_idx ON public.messages (organization_id);
CREATE INDEX IF NOT EXISTS messages_updated_at_idx ON public.messages (updated_at, id);
SELECT public.kx_attach_sync_table('public.messages');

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
CREATE INDEX IF NOT EXISTS venues_organization_id_idx ON public.venues (organization_id);
CREATE INDEX IF NOT EXISTS venues_updated_at_idx ON public.venues (updated_at, id);
SELECT public.kx_attach_sync_table('public.venues');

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
CREATE INDEX IF NOT EXISTS venue_lanes_organization_id_idx ON public.venue_lanes (organization_id);
CREATE INDEX IF NOT EXISTS venue_lanes_updated_at_idx ON public.venue_lanes (updated_at, id);
SELECT public.kx_attach_sync_table('public.venue_lanes');

CREATE TABLE IF NOT EXISTS public.hometowns (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  name text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
CREATE INDEX IF NOT EXISTS hometowns_organization_id_idx ON public.hometowns (organization_id);
CREATE INDEX IF NOT EXISTS hometowns_updated_at_idx ON public.hometowns (updated_at, id);
SELECT public.kx_attach_sync_table('public.hometowns');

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
CREATE INDEX IF NOT EXISTS helper_slots_organization_id_idx ON public.helper_slots (organization_id);
CREATE INDEX IF NOT EXISTS helper_slots_updated_at_idx ON public.helper_slots (updated_at, id);
SELECT public.kx_attach_sync_table('public.helper_slots');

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
CREATE INDEX IF NOT EXISTS helper_slot_signups_organization_id_idx ON public.helper_slot_signups (organization_id);
CREATE INDEX IF NOT EXISTS helper_slot_signups_updated_at_idx ON public.helper_slot_signups (updated_at, id);
SELECT public.kx_attach_sync_table('public.helper_slot_signups');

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
CREATE INDEX IF NOT EXISTS club_events_organization_id_idx ON public.club_events (organization_id);
CREATE INDEX IF NOT EXISTS club_events_updated_at_idx ON public.club_events (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_events');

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
CREATE INDEX IF NOT EXISTS club_event_occurrences_organization_id_idx ON public.club_event_occurrences (organization_id);
CREATE INDEX IF NOT EXISTS club_event_occurrences_updated_at_idx ON public.club_event_occurrences (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_event_occurrences');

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
CREATE INDEX IF NOT EXISTS club_event_signups_organization_id_idx ON public.club_event_signups (organization_id);
CREATE INDEX IF NOT EXISTS club_event_signups_updated_at_idx ON public.club_event_signups (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_event_signups');

CREATE TABLE IF NOT EXISTS public.club_event_templates (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  name text NOT NULL,
  data text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
CREATE INDEX IF NOT EXISTS club_event_templates_organization_id_idx ON public.club_event_templates (organization_id);
CREATE INDEX IF NOT EXISTS club_event_templates_updated_at_idx ON public.club_event_templates (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_event_templates');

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
CREATE INDEX IF NOT EXISTS event_polls_organization_id_idx ON public.event_polls (organization_id);
CREATE INDEX IF NOT EXISTS event_polls_updated_at_idx ON public.event_polls (updated_at, id);
SELECT public.kx_attach_sync_table('public.event_polls');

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
CREATE INDEX IF NOT EXISTS event_poll_options_organization_id_idx ON public.event_poll_options (organization_id);
CREATE INDEX IF NOT EXISTS event_poll_options_updated_at_idx ON public.event_poll_options (updated_at, id);
SELECT public.kx_attach_sync_table('public.event_poll_options');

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
CREATE INDEX IF NOT EXISTS event_poll_votes_organization_id_idx ON public.event_poll_votes (organization_id);
CREATE INDEX IF NOT EXISTS event_poll_votes_updated_at_idx ON public.event_poll_votes (updated_at, id);
SELECT public.kx_attach_sync_table('public.event_poll_votes');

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
CREATE INDEX IF NOT EXISTS club_challenge_seasons_organization_id_idx ON public.club_challenge_seasons (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_seasons_updated_at_idx ON public.club_challenge_seasons (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_seasons');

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
CREATE INDEX IF NOT EXISTS club_challenges_organization_id_idx ON public.club_challenges (organization_id);
CREATE INDEX IF NOT EXISTS club_challenges_updated_at_idx ON public.club_challenges (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenges');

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
CREATE INDEX IF NOT EXISTS club_challenge_images_organization_id_idx ON public.club_challenge_images (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_images_updated_at_idx ON public.club_challenge_images (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_images');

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
CREATE INDEX IF NOT EXISTS club_challenge_awards_organization_id_idx ON public.club_challenge_awards (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_awards_updated_at_idx ON public.club_challenge_awards (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_awards');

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
CREATE INDEX IF NOT EXISTS club_challenge_scores_organization_id_idx ON public.club_challenge_scores (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_scores_updated_at_idx ON public.club_challenge_scores (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_scores');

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
CREATE INDEX IF NOT EXISTS club_challenge_trophies_organization_id_idx ON public.club_challenge_trophies (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_trophies_updated_at_idx ON public.club_challenge_trophies (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_trophies');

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
CREATE INDEX IF NOT EXISTS club_challenge_attempts_organization_id_idx ON public.club_challenge_attempts (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_attempts_updated_at_idx ON public.club_challenge_attempts (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_attempts');

CREATE TABLE IF NOT EXISTS public.club_challenge_templates (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  name text NOT NULL,
  data text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
CREATE INDEX IF NOT EXISTS club_challenge_templates_organization_id_idx ON public.club_challenge_templates (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_templates_updated_at_idx ON public.club_challenge_templates (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_templates');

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
CREATE INDEX IF NOT EXISTS club_challenge_artifacts_organization_id_idx ON public.club_challenge_artifacts (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_artifacts_updated_at_idx ON public.club_challenge_artifacts (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_artifacts');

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
CREATE INDEX IF NOT EXISTS club_challenge_legends_organization_id_idx ON public.club_challenge_legends (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_legends_updated_at_idx ON public.club_challenge_legends (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_legends');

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
CREATE INDEX IF NOT EXISTS club_challenge_team_achievements_organization_id_idx ON public.club_challenge_team_achievements (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_team_achievements_updated_at_idx ON public.club_challenge_team_achievements (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_team_achievements');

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
CREATE INDEX IF NOT EXISTS club_challenge_season_awards_organization_id_idx ON public.club_challenge_season_awards (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_season_awards_updated_at_idx ON public.club_challenge_season_awards (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_season_awards');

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
CREATE INDEX IF NOT EXISTS club_challenge_duels_organization_id_idx ON public.club_challenge_duels (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_duels_updated_at_idx ON public.club_challenge_duels (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_duels');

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
CREATE INDEX IF NOT EXISTS club_challenge_reactions_organization_id_idx ON public.club_challenge_reactions (organization_id);
CREATE INDEX IF NOT EXISTS club_challenge_reactions_updated_at_idx ON public.club_challenge_reactions (updated_at, id);
SELECT public.kx_attach_sync_table('public.club_challenge_reactions');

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
CREATE INDEX IF NOT EXISTS player_friends_organization_id_idx ON public.player_friends (organization_id);
CREATE INDEX IF NOT EXISTS player_friends_updated_at_idx ON public.player_friends (updated_at, id);
SELECT public.kx_attach_sync_table('public.player_friends');

CREATE TABLE IF NOT EXISTS public.player_guardians (
  id text PRIMARY KEY,
  organization_id text NOT NULL DEFAULT '00000000-0000-0000-0000-000000000001',
  guardian_player_id text NOT NULL,
  child_player_id text NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL,
  UNIQUE (guardian_player_id, child_player_id)
);
CREATE INDEX IF NOT EXISTS player_guardians_organization_id_idx ON public.player_guardians (organization_id);
CREATE INDEX IF NOT EXISTS player_guardians_updated_at_idx ON public.player_guardians (updated_at, id);
SELECT public.kx_attach_sync_table('public.player_guardians');

