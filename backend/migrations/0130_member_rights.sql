-- What a member may do inside his club, row by row: write level on an area
-- lets him record for himself, not change every row of it. Ladder seats and
-- challenge points follow from the games and attempts on the server; inbox
-- kinds, chat authors and player links are the server's to check; rows that
-- name a deleted row go with it. The new role rules per table are in
-- 0131_role_rules.sql.

-- The caller is bound by the rules below: a signed-in member, not an admin
-- or superadmin, not the service or a procedure.
CREATE OR REPLACE FUNCTION public.kx_bound_member(ctx jsonb) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT current_user IN ('authenticated', 'anon') AND coalesce((ctx ->> 'role')::integer, -1) NOT IN (1, 3)
$$;

-- ---- events: a deleted event takes its dates and answers with it -----------------

CREATE OR REPLACE FUNCTION public.kx_delete_event_dependants() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_TABLE_NAME = 'club_events' THEN
    DELETE FROM public.club_event_signups WHERE event_id = OLD.id AND organization_id = OLD.organization_id;
    DELETE FROM public.club_event_occurrences WHERE event_id = OLD.id AND organization_id = OLD.organization_id;
  ELSE
    DELETE FROM public.club_event_signups WHERE occurrence_id = OLD.id AND organization_id = OLD.organization_id;
  END IF;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS kx_delete_dependants ON public.club_events;
CREATE TRIGGER kx_delete_dependants AFTER DELETE ON public.club_events
  FOR EACH ROW EXECUTE FUNCTION public.kx_delete_event_dependants();
DROP TRIGGER IF EXISTS kx_delete_dependants ON public.club_event_occurrences;
CREATE TRIGGER kx_delete_dependants AFTER DELETE ON public.club_event_occurrences
  FOR EACH ROW EXECUTE FUNCTION public.kx_delete_event_dependants();

-- ---- players, helper slots, tournaments: their dependants go with them ------------

CREATE OR REPLACE FUNCTION public.kx_delete_player_dependants() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  org text := OLD.organization_id;
BEGIN
  DELETE FROM public.messages WHERE player_id = OLD.id AND organization_id = org;
  DELETE FROM public.player_group_members WHERE player_id = OLD.id AND organization_id = org;
  DELETE FROM public.player_friends WHERE (requester_id = OLD.id OR addressee_id = OLD.id) AND organization_id = org;
  DELETE FROM public.player_guardians
   WHERE (guardian_player_id = OLD.id OR child_player_id = OLD.id) AND organization_id = org;
  DELETE FROM public.helper_slot_signups WHERE player_id = OLD.id AND organization_id = org;
  DELETE FROM public.club_event_signups WHERE player_id = OLD.id AND organization_id = org;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS kx_delete_dependants ON public.players;
CREATE TRIGGER kx_delete_dependants AFTER DELETE ON public.players
  FOR EACH ROW EXECUTE FUNCTION public.kx_delete_player_dependants();

CREATE OR REPLACE FUNCTION public.kx_delete_helper_slot_dependants() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  DELETE FROM public.helper_slot_signups WHERE slot_id = OLD.id AND organization_id = OLD.organization_id;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS kx_delete_dependants ON public.helper_slots;
CREATE TRIGGER kx_delete_dependants AFTER DELETE ON public.helper_slots
  FOR EACH ROW EXECUTE FUNCTION public.kx_delete_helper_slot_dependants();

-- The notices of a tournament are private to their addressees, so its
-- manager cannot see, let alone delete, those of the other players.
CREATE OR REPLACE FUNCTION public.kx_delete_tournament_dependants() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  DELETE FROM public.messages WHERE tournament_id = OLD.id AND organization_id = OLD.organization_id;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS kx_delete_dependants ON public.tournaments;
CREATE TRIGGER kx_delete_dependants AFTER DELETE ON public.tournaments
  FOR EACH ROW EXECUTE FUNCTION public.kx_delete_tournament_dependants();

-- ---- ladders: seats move only by a recorded game ----------------------------------

-- A member's own write of a ladder seat changes nothing: the member's app
-- sends both players' new seats before the game, and the game moves them
-- here. Managers of the tournament write seats as before.
CREATE OR REPLACE FUNCTION public.kx_guard_ladder_seat() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  ctx := public.kx_caller_context();
  IF NOT public.kx_bound_member(ctx) OR public.kx_manages_tournament(ctx, OLD.tournament_id) THEN
    RETURN NEW;
  END IF;
  RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS kx_guard_ladder_seat ON public.tournament_players;
CREATE TRIGGER kx_guard_ladder_seat BEFORE UPDATE ON public.tournament_players
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_ladder_seat();

-- Row and slot of a place in the pyramid: row r holds r places.
CREATE OR REPLACE FUNCTION public.kx_pyramid_cell(p_position bigint, OUT row_no bigint, OUT slot_no bigint)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  row_no := 1;
  WHILE row_no * (row_no + 1) / 2 < p_position LOOP
    row_no := row_no + 1;
  END LOOP;
  slot_no := p_position - (row_no - 1) * row_no / 2;
END
$$;

-- The seat moves of a member's game, written past the seat guard; only
-- from inside the game's trigger, never called on their own.
CREATE OR REPLACE FUNCTION public.kx_ladder_move(p_id text, p_row bigint, p_slot bigint, p_position bigint)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF pg_trigger_depth() = 0 THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501';
  END IF;
  UPDATE public.tournament_players SET current_row = p_row, current_slot = p_slot,
         current_position = coalesce(p_position, current_position)
   WHERE id = p_id;
END
$$;

-- Places 1..n in the order of the seats, as the application renumbers them.
CREATE OR REPLACE FUNCTION public.kx_ladder_renumber(p_tournament text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF pg_trigger_depth() = 0 THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501';
  END IF;
  UPDATE public.tournament_players p SET current_position = r.k
    FROM (SELECT id, row_number() OVER (ORDER BY current_row, current_slot, id COLLATE "C") AS k
            FROM public.tournament_players WHERE tournament_id = p_tournament) r
   WHERE p.id = r.id AND p.current_position IS DISTINCT FROM r.k;
END
$$;

-- BEFORE INSERT on games: a member enters a ladder game only as one of its
-- two players and with a valid score; the server then moves both players as
-- the application does and stores the places it gave them. A pairing the
-- ladder no longer allows (another game moved a player meanwhile) is kept
-- as played and moves nobody, so that no entered game is lost. Managers'
-- games are taken as they come (their app writes the seats itself).
CREATE OR REPLACE FUNCTION public.kx_apply_ladder_game() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
  t public.tournaments;
  ch public.tournament_players;
  op public.tournament_players;
  target bigint;
  won boolean;
  above bigint;
  free_slot bigint;
  c_row bigint; c_slot bigint; o_row bigint; o_slot bigint;
  cell record;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  ctx := public.kx_caller_context();
  IF NOT public.kx_bound_member(ctx) OR public.kx_manages_tournament(ctx, NEW.tournament_id)
     OR public.kx_row_exists('public.games'::regclass, NEW.id) THEN
    RETURN NEW;
  END IF;
  t := public.kx_club_tournament(ctx, NEW.tournament_id);
  IF t.id IS NULL OR t.type NOT IN (0, 3) THEN
    RETURN NEW;  -- the role rules refuse it
  END IF;
  IF NOT ((ctx -> 'players') ? NEW.challenger_id OR (ctx -> 'players') ? NEW.opponent_id) THEN
    RAISE EXCEPTION 'permission denied: a member enters only his own games' USING ERRCODE = '42501';
  END IF;
  target := coalesce(t.points_to_win, 13);
  IF NEW.score_challenger < 0 OR NEW.score_opponent < 0 OR NEW.score_challenger = NEW.score_opponent
     OR greatest(NEW.score_challenger, NEW.score_opponent) <> target THEN
    RAISE EXCEPTION 'permission denied: not a valid score' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO ch FROM public.tournament_players WHERE tournament_id = t.id AND player_id = NEW.challenger_id;
  SELECT * INTO op FROM public.tournament_players WHERE tournament_id = t.id AND player_id = NEW.opponent_id;
  IF ch.id IS NULL OR op.id IS NULL OR ch.player_id = op.player_id THEN
    RAISE EXCEPTION 'permission denied: both players must play in the ladder' USING ERRCODE = '42501';
  END IF;
  won := NEW.score_challenger > NEW.score_opponent;
  NEW.winner_id := CASE WHEN won THEN NEW.challenger_id ELSE NEW.opponent_id END;
  NEW.pos_challenger_before := ch.current_position;
  NEW.pos_opponent_before := op.current_position;
  NEW.row_challenger_before := ch.current_row;
  NEW.slot_challenger_before := ch.current_slot;
  NEW.row_opponent_before := op.current_row;
  NEW.slot_opponent_before := op.current_slot;

  NEW.pos_challenger_after := ch.current_position;
  NEW.pos_opponent_after := op.current_position;
  IF t.type = 3 THEN
    IF NOT op.current_position < ch.current_position THEN
      RETURN NEW;
    END IF;
    IF won THEN
      SELECT * INTO cell FROM public.kx_pyramid_cell(op.current_position);
      PERFORM public.kx_ladder_move(ch.id, cell.row_no, cell.slot_no, op.current_position);
      SELECT * INTO cell FROM public.kx_pyramid_cell(ch.current_position);
      PERFORM public.kx_ladder_move(op.id, cell.row_no, cell.slot_no, ch.current_position);
    END IF;
  ELSE
    IF ch.current_row - op.current_row NOT IN (0, 1) THEN
      RETURN NEW;
    END IF;
    c_row := ch.current_row; c_slot := ch.current_slot; o_row := op.current_row; o_slot := op.current_slot;
    IF ch.current_row = op.current_row THEN
      above := ch.current_row - 1;
      IF above < 1 OR (SELECT count(*) FROM public.tournament_players
                        WHERE tournament_id = t.id AND current_row = above) >= above THEN
        RETURN NEW;
      END IF;
      SELECT min(s) INTO free_slot FROM generate_series(1, above + 1) AS s
       WHERE NOT EXISTS (SELECT 1 FROM public.tournament_players
                          WHERE tournament_id = t.id AND current_row = above AND current_slot = s);
      IF won THEN
        c_row := above; c_slot := free_slot;
      ELSE
        o_row := above; o_slot := free_slot;
      END IF;
    ELSIF won THEN
      c_row := op.current_row; c_slot := op.current_slot; o_row := ch.current_row; o_slot := ch.current_slot;
    END IF;
    PERFORM public.kx_ladder_move(ch.id, c_row, c_slot, NULL);
    PERFORM public.kx_ladder_move(op.id, o_row, o_slot, NULL);
    PERFORM public.kx_ladder_renumber(t.id);
  END IF;
  SELECT current_position INTO NEW.pos_challenger_after FROM public.tournament_players WHERE id = ch.id;
  SELECT current_position INTO NEW.pos_opponent_after FROM public.tournament_players WHERE id = op.id;
  RETURN NEW;
END
$$;
-- Named to fire after kx_role_rules (triggers fire in name order): what the
-- role rules refuse moves nobody.
DROP TRIGGER IF EXISTS kx_rules_ladder_game ON public.games;
CREATE TRIGGER kx_rules_ladder_game BEFORE INSERT ON public.games
  FOR EACH ROW EXECUTE FUNCTION public.kx_apply_ladder_game();

-- ---- club challenges: points follow from the attempts -----------------------------

-- The score tiers of a challenge; anything but an array of objects is none.
CREATE OR REPLACE FUNCTION public.kx_score_tiers(p_text text) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  j jsonb;
BEGIN
  BEGIN
    j := nullif(btrim(coalesce(p_text, '')), '')::jsonb;
  EXCEPTION WHEN others THEN
    RETURN '[]'::jsonb;
  END;
  IF jsonb_typeof(j) IS DISTINCT FROM 'array'
     OR EXISTS (SELECT 1 FROM jsonb_array_elements(j) e(v)
                 WHERE jsonb_typeof(e.v) <> 'object'
                    OR coalesce(jsonb_typeof(e.v -> 'value'), 'null') NOT IN ('number', 'null')
                    OR coalesce(jsonb_typeof(e.v -> 'points'), 'null') NOT IN ('number', 'null')) THEN
    RETURN '[]'::jsonb;
  END IF;
  RETURN j;
END
$$;

-- Recomputes the points of every scorer of a challenge as the application
-- does: its display points for everybody, else the best tier reached, else
-- rank points (10, 8, 6, 5, 4, 3, 2, 1, then 1) times the difficulty.
CREATE OR REPLACE FUNCTION public.kx_recompute_challenge_points(p_challenge text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  c public.club_challenges;
  tiers jsonb;
  lower_better boolean;
BEGIN
  SELECT * INTO c FROM public.club_challenges WHERE id = p_challenge;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  tiers := public.kx_score_tiers(c.score_tiers);
  lower_better := c.scoring_mode = 1;
  UPDATE public.club_challenge_scores s SET points = x.p
    FROM (SELECT sc.id,
                 CASE WHEN c.display_points IS NOT NULL THEN c.display_points
                      WHEN jsonb_array_length(tiers) > 0 THEN
                        greatest(0, coalesce((SELECT max(trunc(coalesce((e.v ->> 'points')::numeric, 0)))::bigint
                                    FROM jsonb_array_elements(tiers) e(v)
                                   WHERE CASE WHEN lower_better THEN sc.value <= coalesce((e.v ->> 'value')::double precision, 0)
                                              ELSE sc.value >= coalesce((e.v ->> 'value')::double precision, 0) END), 0))
                      ELSE (CASE row_number() OVER (ORDER BY CASE WHEN lower_better THEN sc.value ELSE -sc.value END,
                                                             sc.recorded_at, sc.created_at, sc.id COLLATE "C")
                              WHEN 1 THEN 10 WHEN 2 THEN 8 WHEN 3 THEN 6 WHEN 4 THEN 5
                              WHEN 5 THEN 4 WHEN 6 THEN 3 WHEN 7 THEN 2 ELSE 1 END) * greatest(c.difficulty, 1)
                 END AS p
            FROM public.club_challenge_scores sc WHERE sc.challenge_id = c.id) x
   WHERE s.id = x.id AND s.points IS DISTINCT FROM x.p;
END
$$;
REVOKE ALL ON FUNCTION public.kx_recompute_challenge_points(text) FROM PUBLIC;

-- BEFORE INSERT OR UPDATE on club_challenge_scores. Members who do not
-- manage challenges keep their own best attempt in their own row and change
-- nothing in another's; whether a score is confirmed is the board's.
CREATE OR REPLACE FUNCTION public.kx_guard_challenge_score() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
  c public.club_challenges;
  best public.club_challenge_attempts;
  n bigint;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  ctx := public.kx_caller_context();
  IF NOT public.kx_bound_member(ctx)
     OR public.kx_module_level((ctx ->> 'role')::integer, ctx ->> 'perms', 'challenges') >= 3 THEN
    RETURN NEW;
  END IF;
  IF NOT (ctx -> 'players') ? NEW.player_id THEN
    IF TG_OP = 'UPDATE' THEN
      RETURN OLD;
    END IF;
    RETURN NEW;  -- the role rules refuse it
  END IF;
  SELECT * INTO c FROM public.club_challenges WHERE id = NEW.challenge_id;
  SELECT count(*) INTO n FROM public.club_challenge_attempts
   WHERE challenge_id = NEW.challenge_id AND player_id = NEW.player_id;
  SELECT * INTO best FROM public.club_challenge_attempts
   WHERE challenge_id = NEW.challenge_id AND player_id = NEW.player_id
   ORDER BY CASE WHEN c.scoring_mode = 1 THEN value ELSE -value END, recorded_at, created_at, id COLLATE "C"
   LIMIT 1;
  IF n = 0 THEN
    -- A score the board entered without attempts stays as it is.
    IF TG_OP = 'UPDATE' THEN
      RETURN OLD;
    END IF;
    RAISE EXCEPTION 'permission denied: a score follows from recorded attempts' USING ERRCODE = '42501';
  END IF;
  NEW.value := best.value;
  NEW.attempts := n;
  NEW.recorded_at := best.recorded_at;
  NEW.proof_image := best.proof_image;
  NEW.witness_player_id := best.witness_player_id;
  NEW.note := best.note;
  IF TG_OP = 'INSERT' THEN
    NEW.points := 0;
    NEW.confirmed := false;
    NEW.confirmed_by := NULL;
  ELSE
    NEW.points := OLD.points;
    NEW.confirmed := OLD.confirmed;
    NEW.confirmed_by := OLD.confirmed_by;
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_guard_challenge_score ON public.club_challenge_scores;
CREATE TRIGGER kx_guard_challenge_score BEFORE INSERT OR UPDATE ON public.club_challenge_scores
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_challenge_score();

-- AFTER a caller's change of scores: the challenge's points again.
CREATE OR REPLACE FUNCTION public.kx_recompute_after_score() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user IN ('authenticated', 'anon') THEN
    PERFORM public.kx_recompute_challenge_points(
      CASE WHEN TG_OP = 'DELETE' THEN OLD.challenge_id ELSE NEW.challenge_id END);
  END IF;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS kx_recompute_points ON public.club_challenge_scores;
CREATE TRIGGER kx_recompute_points AFTER INSERT OR UPDATE OR DELETE ON public.club_challenge_scores
  FOR EACH ROW EXECUTE FUNCTION public.kx_recompute_after_score();
GRANT EXECUTE ON FUNCTION public.kx_recompute_challenge_points(text) TO authenticated, service_role;

-- ---- inbox: the kinds a member sends --------------------------------------------

-- Every member: game results, challenges and their answers, 0:13, private
-- messages, helper assignments, event reminders, friends and duels. The
-- managers of the notice's tournament: its lifecycle, chat and draw notices
-- and demotions. The challenge board: challenge broadcasts. The rest (system
-- notices, welcomes) only admins.
CREATE OR REPLACE FUNCTION public.kx_member_may_send(ctx jsonb, p_row jsonb) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
  k bigint;
BEGIN
  BEGIN
    k := (p_row ->> 'kind')::bigint;
  EXCEPTION WHEN others THEN
    RETURN false;
  END;
  IF k IN (1, 2, 4, 6, 7, 15, 16, 18, 19, 20) THEN
    RETURN true;
  END IF;
  IF k IN (0, 8, 9, 10, 11, 12, 13, 14) THEN
    RETURN p_row ->> 'tournament_id' IS NOT NULL AND public.kx_manages_tournament(ctx, p_row ->> 'tournament_id');
  END IF;
  IF k = 17 THEN
    RETURN public.kx_module_level((ctx ->> 'role')::integer, ctx ->> 'perms', 'challenges') >= 3;
  END IF;
  RETURN false;
END
$$;

CREATE OR REPLACE FUNCTION public.kx_message_allowed(ctx jsonb, p_op text, p_row jsonb) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_op = 'i' THEN public.kx_member_may_send(ctx, p_row)
         ELSE (ctx -> 'players') ? coalesce(p_row ->> 'player_id', '')
           OR p_row ->> 'kx_sender_uid' = auth.uid()::text
           OR (p_row ->> 'tournament_id' IS NOT NULL AND public.kx_manages_tournament(ctx, p_row ->> 'tournament_id'))
         END
$$;

-- The sender's name, set by the server from his account (his player's
-- name, else his user name) and kept with the row; members change only the
-- read mark of a message once it is sent.
ALTER TABLE public.messages ADD COLUMN IF NOT EXISTS sender_name text;

-- A player's name as the application shows it: the nickname, else first
-- and last name.
CREATE OR REPLACE FUNCTION public.kx_player_display_name(p public.players) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN nullif(btrim(coalesce(p.nickname, '')), '') IS NOT NULL THEN btrim(p.nickname)
              WHEN nullif(btrim(coalesce(p.last_name, '')), '') IS NULL THEN p.first_name
              ELSE p.first_name || ' ' || btrim(p.last_name) END
$$;

CREATE OR REPLACE FUNCTION public.kx_caller_display_name() RETURNS text
LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(
    (SELECT public.kx_player_display_name(p) FROM public.players p
      WHERE p.id = u.player_id AND p.organization_id IS NOT DISTINCT FROM u.organization_id),
    u.username)
    FROM public.users u WHERE u.id = public.kx_caller_context() ->> 'user_id'
$$;

CREATE OR REPLACE FUNCTION public.kx_guard_message() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    NEW.sender_name := public.kx_caller_display_name();
    RETURN NEW;
  END IF;
  NEW.sender_name := OLD.sender_name;
  ctx := public.kx_caller_context();
  IF public.kx_bound_member(ctx) AND NOT public.kx_manages_tournament(ctx, OLD.tournament_id) THEN
    NEW.player_id := OLD.player_id;
    NEW.tournament_id := OLD.tournament_id;
    NEW.kind := OLD.kind;
    NEW.title := OLD.title;
    NEW.body := OLD.body;
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_guard_message ON public.messages;
CREATE TRIGGER kx_guard_message BEFORE INSERT OR UPDATE ON public.messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_message();

-- ---- tournament chat: the author's name is the server's ---------------------------

CREATE OR REPLACE FUNCTION public.kx_stamp_chat_author() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  p public.players;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    NEW.author_player_id := OLD.author_player_id;
    NEW.author_name := OLD.author_name;
    RETURN NEW;
  END IF;
  IF NEW.author_player_id IS NOT NULL THEN
    SELECT * INTO p FROM public.players WHERE id = NEW.author_player_id AND organization_id = NEW.organization_id;
  END IF;
  NEW.author_name := coalesce(CASE WHEN p.id IS NOT NULL THEN public.kx_player_display_name(p) END,
                              public.kx_caller_display_name(), NEW.author_name);
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_stamp_chat_author ON public.tournament_chat_messages;
CREATE TRIGGER kx_stamp_chat_author BEFORE INSERT OR UPDATE ON public.tournament_chat_messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_stamp_chat_author();

-- ---- users: the player link is an admin's ------------------------------------------

CREATE OR REPLACE FUNCTION public.kx_guard_user_player_link() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  caller_role integer;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') OR NEW.player_id IS NOT DISTINCT FROM OLD.player_id THEN
    RETURN NEW;
  END IF;
  caller_role := public.kx_current_role();
  IF caller_role = 3 OR (caller_role = 1 AND public.kx_current_org() IS NOT DISTINCT FROM OLD.organization_id) THEN
    RETURN NEW;
  END IF;
  RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
    DETAIL = 'a user''s player link changes only by an admin of the club';
END
$$;
DROP TRIGGER IF EXISTS kx_guard_player_link ON public.users;
CREATE TRIGGER kx_guard_player_link BEFORE UPDATE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_user_player_link();

REVOKE ALL ON FUNCTION public.kx_delete_event_dependants(), public.kx_delete_player_dependants(),
  public.kx_delete_helper_slot_dependants(), public.kx_delete_tournament_dependants(),
  public.kx_guard_ladder_seat(), public.kx_apply_ladder_game(),
  public.kx_ladder_move(text, bigint, bigint, bigint), public.kx_ladder_renumber(text), public.kx_guard_challenge_score(),
  public.kx_recompute_after_score(), public.kx_guard_message(), public.kx_stamp_chat_author(),
  public.kx_guard_user_player_link(), public.kx_caller_display_name() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_caller_display_name() TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION public.kx_ladder_move(text, bigint, bigint, bigint), public.kx_ladder_renumber(text)
  TO authenticated, service_role;
