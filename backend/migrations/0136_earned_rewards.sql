-- Rewards and seat history are the server's to confirm. A member's app
-- awards trophies, artifacts, legends and team achievements while it
-- recomputes a challenge, and writes the seat history of the games it
-- records; the server keeps such a row only when its own scores, games and
-- seats earn it, and then with its own figures. A row they do not earn is
-- left out without a refusal, so that the member's outbox stays clean.
-- Managers of challenges (and of the tournament) write as before.

-- The player who leads a challenge, in the order the points recompute uses.
CREATE OR REPLACE FUNCTION public.kx_challenge_leader(p_challenge text) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.player_id FROM public.club_challenge_scores s JOIN public.club_challenges c ON c.id = s.challenge_id
   WHERE s.challenge_id = p_challenge
   ORDER BY CASE WHEN c.scoring_mode = 1 THEN s.value ELSE -s.value END, s.recorded_at, s.created_at, s.id COLLATE "C"
   LIMIT 1
$$;

-- The artifact keys a player's results earn, by the application's rules.
CREATE OR REPLACE FUNCTION public.kx_earned_artifacts(p_org text, p_player text) RETURNS text[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  wins bigint;
  challenges bigint;
  span_days double precision;
  precise boolean;
  placed boolean;
  team boolean;
  keys text[] := ARRAY[]::text[];
BEGIN
  WITH e AS (
    SELECT s.challenge_id, s.recorded_at, c.catalog_type, coalesce(c.scoring_mode, 0) AS smode,
           (c.id IS NOT NULL AND public.kx_challenge_leader(s.challenge_id) = s.player_id) AS is_first
      FROM public.club_challenge_scores s
      LEFT JOIN public.club_challenges c ON c.id = s.challenge_id AND c.organization_id = p_org
     WHERE s.organization_id = p_org AND s.player_id = p_player)
  SELECT count(DISTINCT challenge_id) FILTER (WHERE is_first), count(DISTINCT challenge_id),
         extract(epoch FROM max(recorded_at) - min(recorded_at)) / 86400.0,
         coalesce(bool_or(is_first AND (catalog_type IN ('Präzision', 'Technik', 'Konstanz') OR smode = 1)), false),
         coalesce(bool_or(catalog_type IN ('Distanz', 'Weite', 'Konstanz')), false),
         coalesce(bool_or(catalog_type = 'Team'), false)
    INTO wins, challenges, span_days, precise, placed, team FROM e;
  IF coalesce(challenges, 0) = 0 THEN
    RETURN keys;
  END IF;
  IF wins >= 1 THEN keys := keys || 'flamme_des_tireurs'::text; END IF;
  IF precise THEN keys := keys || 'auge_des_tireurs'::text; END IF;
  IF placed OR challenges >= 3 THEN keys := keys || 'kompass_des_legers'::text; END IF;
  IF span_days >= 7 THEN keys := keys || 'sanduhr_der_ausdauer'::text; END IF;
  IF team THEN keys := keys || 'schild_des_teamgeists'::text; END IF;
  IF span_days >= 30 THEN keys := keys || 'stern_der_provence'::text; END IF;
  IF wins >= 2 THEN keys := keys || 'krone_von_marseille'::text; END IF;
  IF wins >= 4 THEN keys := keys || 'kelch_der_champions'::text; END IF;
  IF wins >= 6 THEN keys := keys || 'die_goldene_sau'::text; END IF;
  RETURN keys;
END
$$;

-- The team achievement keys a player group's results earn.
CREATE OR REPLACE FUNCTION public.kx_earned_team_achievements(p_org text, p_group text) RETURNS text[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  members bigint;
  scorers bigint;
  total_points bigint;
  winners bigint;
  team_win boolean;
  keys text[] := ARRAY[]::text[];
BEGIN
  SELECT count(DISTINCT player_id) INTO members FROM public.player_group_members
   WHERE organization_id = p_org AND group_id = p_group;
  IF members < 2 THEN
    RETURN keys;
  END IF;
  WITH e AS (
    SELECT s.player_id, s.points, c.catalog_type,
           (c.id IS NOT NULL AND public.kx_challenge_leader(s.challenge_id) = s.player_id) AS is_first
      FROM public.club_challenge_scores s
      LEFT JOIN public.club_challenges c ON c.id = s.challenge_id AND c.organization_id = p_org
     WHERE s.organization_id = p_org
       AND s.player_id IN (SELECT m.player_id FROM public.player_group_members m
                            WHERE m.organization_id = p_org AND m.group_id = p_group))
  SELECT count(DISTINCT player_id), coalesce(sum(e.points), 0), count(DISTINCT player_id) FILTER (WHERE is_first),
         coalesce(bool_or(is_first AND catalog_type = 'Team'), false)
    INTO scorers, total_points, winners, team_win FROM e;
  IF scorers = 0 THEN
    RETURN keys;
  END IF;
  IF scorers = members THEN keys := keys || 'team_vollzaehlig'::text; END IF;
  IF total_points >= 200 THEN keys := keys || 'team_punktewall'::text; END IF;
  IF winners >= 2 THEN keys := keys || 'team_mehrfachsieg'::text; END IF;
  IF team_win THEN keys := keys || 'team_teamsieg'::text; END IF;
  RETURN keys;
END
$$;

-- BEFORE INSERT on the reward tables, after the role rules.
CREATE OR REPLACE FUNCTION public.kx_confirm_reward() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
  r jsonb := to_jsonb(NEW);
  org text := NEW.organization_id;
  total bigint;
  n bigint;
  first_at timestamptz;
  last_at timestamptz;
  span bigint;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  ctx := public.kx_caller_context();
  IF NOT public.kx_bound_member(ctx)
     OR public.kx_module_level((ctx ->> 'role')::integer, ctx ->> 'perms', 'challenges') >= 3
     OR public.kx_row_exists(TG_RELID::regclass, NEW.id) THEN
    RETURN NEW;
  END IF;
  IF TG_TABLE_NAME = 'club_challenge_trophies' THEN
    IF EXISTS (SELECT 1 FROM public.club_challenge_awards a JOIN public.club_challenge_scores s
                 ON s.challenge_id = a.challenge_id AND s.player_id = r ->> 'player_id'
                WHERE a.id = r ->> 'award_id' AND a.challenge_id = r ->> 'challenge_id'
                  AND a.organization_id = org AND s.points >= a.min_points) THEN
      RETURN NEW;
    END IF;
  ELSIF TG_TABLE_NAME = 'club_challenge_artifacts' THEN
    IF (r ->> 'artifact_key') = ANY (public.kx_earned_artifacts(org, r ->> 'player_id')) THEN
      RETURN NEW;
    END IF;
  ELSIF TG_TABLE_NAME = 'club_challenge_team_achievements' THEN
    IF (r ->> 'achievement_key') = ANY (public.kx_earned_team_achievements(org, r ->> 'group_id')) THEN
      RETURN NEW;
    END IF;
  ELSIF TG_TABLE_NAME = 'club_challenge_legends' THEN
    SELECT coalesce(sum(points), 0), count(*), min(recorded_at), max(recorded_at)
      INTO total, n, first_at, last_at
      FROM public.club_challenge_scores WHERE organization_id = org AND player_id = r ->> 'player_id';
    IF total >= 400 THEN
      span := floor(extract(epoch FROM last_at - first_at) / 86400.0)::bigint;
      NEW := jsonb_populate_record(NEW, jsonb_build_object(
        'points', total, 'challenge_count', n, 'span_days', span,
        'story_kind', CASE WHEN span >= 30 THEN 0 WHEN n >= 5 THEN 1 ELSE 2 END));
      RETURN NEW;
    END IF;
  END IF;
  RETURN NULL;
END
$$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['club_challenge_trophies', 'club_challenge_artifacts', 'club_challenge_legends',
                           'club_challenge_team_achievements'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS kx_rules_confirm_reward ON public.%I', t);
    EXECUTE format('CREATE TRIGGER kx_rules_confirm_reward BEFORE INSERT ON public.%I '
                   'FOR EACH ROW EXECUTE FUNCTION public.kx_confirm_reward()', t);
  END LOOP;
END
$$;

-- BEFORE INSERT on position_history, after the role rules: a member's row
-- stands for a move that a recorded game made on the server, with the
-- places the server gave; anything else is left out.
CREATE OR REPLACE FUNCTION public.kx_confirm_seat_history() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
  g public.games;
  seat public.tournament_players;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  ctx := public.kx_caller_context();
  IF NOT public.kx_bound_member(ctx) OR public.kx_manages_tournament(ctx, NEW.tournament_id)
     OR public.kx_row_exists('public.position_history'::regclass, NEW.id) THEN
    RETURN NEW;
  END IF;
  SELECT * INTO g FROM public.games
   WHERE id = NEW.game_id AND tournament_id = NEW.tournament_id AND organization_id = NEW.organization_id;
  SELECT * INTO seat FROM public.tournament_players
   WHERE tournament_id = NEW.tournament_id AND player_id = NEW.player_id;
  IF NEW.cause IS DISTINCT FROM 'game' OR g.id IS NULL OR seat.id IS NULL
     OR EXISTS (SELECT 1 FROM public.position_history h
                 WHERE h.game_id = g.id AND h.player_id = NEW.player_id) THEN
    RETURN NULL;
  END IF;
  IF NEW.player_id = g.challenger_id THEN
    NEW.position_before := g.pos_challenger_before;
    NEW.row_before := coalesce(g.row_challenger_before, NEW.row_before);
    NEW.slot_before := coalesce(g.slot_challenger_before, NEW.slot_before);
  ELSIF NEW.player_id = g.opponent_id THEN
    NEW.position_before := g.pos_opponent_before;
    NEW.row_before := coalesce(g.row_opponent_before, NEW.row_before);
    NEW.slot_before := coalesce(g.slot_opponent_before, NEW.slot_before);
  END IF;
  NEW.position_after := seat.current_position;
  NEW.row_after := seat.current_row;
  NEW.slot_after := seat.current_slot;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_rules_confirm_seat_history ON public.position_history;
CREATE TRIGGER kx_rules_confirm_seat_history BEFORE INSERT ON public.position_history
  FOR EACH ROW EXECUTE FUNCTION public.kx_confirm_seat_history();

REVOKE ALL ON FUNCTION public.kx_challenge_leader(text), public.kx_earned_artifacts(text, text),
  public.kx_earned_team_achievements(text, text), public.kx_confirm_reward(), public.kx_confirm_seat_history()
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_challenge_leader(text), public.kx_earned_artifacts(text, text),
  public.kx_earned_team_achievements(text, text) TO authenticated, service_role;
