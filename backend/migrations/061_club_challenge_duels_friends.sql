-- Duels and friend links as the club challenge store keeps them, enforced for
-- every member: any member can push any row of his club, so the server lets
-- a member change only his own side of a duel and answer only what was asked
-- of him. Members who manage challenges (module level 3) are exempt: the
-- test-data seeder writes duels and friendships for other players.

-- Whether the caller acts for a player: his own player or one of his wards.
CREATE OR REPLACE FUNCTION public.kx_acts_for(p_user public.users, p_player text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p_player IS NOT NULL AND p_user.player_id IS NOT NULL AND (
    p_player = p_user.player_id OR EXISTS (
      SELECT 1 FROM public.player_guardians g
       WHERE g.guardian_player_id = p_user.player_id AND g.child_player_id = p_player))
$$;

-- The caller when he is a member bound by these rules; NULL for the service
-- itself (no session) and for members who manage challenges.
CREATE OR REPLACE FUNCTION public.kx_challenge_member() RETURNS public.users
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users;
BEGIN
  IF auth.uid() IS NULL THEN
    RETURN NULL;
  END IF;
  u := public.kx_caller();
  IF public.kx_module_level(u.role, u.module_permissions, 'challenges') >= 3 THEN
    RETURN NULL;
  END IF;
  RETURN u;
END
$$;

-- A duel's challenges: challenge_ids without its blank parts, or the first
-- challenge alone when the list is blank.
CREATE OR REPLACE FUNCTION public.kx_duel_challenge_ids(p_ids text, p_first text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN btrim(coalesce(p_ids, ''), E' \t\r\n') = '' THEN ARRAY[p_first]
    ELSE ARRAY(SELECT part FROM unnest(string_to_array(btrim(p_ids, E' \t\r\n'), ',')) WITH ORDINALITY AS t(part, n)
                WHERE btrim(part, E' \t\r\n') <> '' ORDER BY n)
  END
$$;

-- One side's values, exactly p_count of them: the comma-separated list, or
-- the older single value at the first place when there is no list.
CREATE OR REPLACE FUNCTION public.kx_duel_values(p_text text, p_single double precision, p_count integer)
RETURNS double precision[]
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  vals double precision[];
  parts text[];
  part text;
BEGIN
  IF p_count <= 0 THEN
    RETURN '{}'::double precision[];
  END IF;
  vals := array_fill(NULL::double precision, ARRAY[p_count]);
  IF p_text IS NULL THEN
    vals[1] := p_single;
    RETURN vals;
  END IF;
  parts := string_to_array(p_text, ',');
  FOR i IN 1 .. least(p_count, coalesce(array_length(parts, 1), 0)) LOOP
    part := btrim(parts[i], E' \t\r\n');
    IF part ~ '^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)([eE][+-]?[0-9]+)?$' THEN
      vals[i] := part::double precision;
    END IF;
  END LOOP;
  RETURN vals;
END
$$;

-- The duel's outcome by the application's rule: each challenge taken earns
-- its display points (100 without), the lower value takes a lower-is-better
-- challenge, complete once every value is in, no winner on a draw.
CREATE OR REPLACE FUNCTION public.kx_duel_outcome(
  p_org text, p_ids text[], p_challenger double precision[], p_opponent double precision[],
  p_challenger_id text, p_opponent_id text, OUT complete boolean, OUT winner_id text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  n integer := coalesce(array_length(p_ids, 1), 0);
  challenger_points bigint := 0;
  opponent_points bigint := 0;
  weight bigint;
  lower_better boolean;
  c record;
  cv double precision;
  ov double precision;
BEGIN
  complete := n > 0;
  FOR i IN 1 .. n LOOP
    SELECT display_points, scoring_mode INTO c
      FROM public.club_challenges WHERE id = p_ids[i] AND organization_id = p_org;
    IF FOUND THEN
      weight := coalesce(c.display_points, 100);
      lower_better := c.scoring_mode = 1;
    ELSE
      weight := 100;
      lower_better := false;
    END IF;
    cv := p_challenger[i];
    ov := p_opponent[i];
    IF cv IS NULL OR ov IS NULL THEN
      complete := false;
    ELSIF cv <> ov THEN
      IF (lower_better AND cv < ov) OR (NOT lower_better AND cv > ov) THEN
        challenger_points := challenger_points + weight;
      ELSE
        opponent_points := opponent_points + weight;
      END IF;
    END IF;
  END LOOP;
  winner_id := CASE WHEN complete AND challenger_points > opponent_points THEN p_challenger_id
                    WHEN complete AND opponent_points > challenger_points THEN p_opponent_id END;
END
$$;

-- BEFORE INSERT OR UPDATE on club_challenge_duels. A duel is created by its
-- challenger. A participant changes only his own side's values (the other
-- side's stored values stay, so two devices that entered their values before
-- syncing both keep theirs), status and winner follow from both sides, a
-- declined duel takes no values, and only the opponent answers a pending duel.
CREATE OR REPLACE FUNCTION public.kx_guard_club_challenge_duel() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_challenge_member();
  ids text[];
  n integer;
  for_challenger boolean;
  for_opponent boolean;
  new_c double precision[];
  new_o double precision[];
  old_c double precision[];
  old_o double precision[];
  outcome record;
BEGIN
  -- The service, managers, and rows of another club (the row rules refuse those).
  IF u.id IS NULL OR (TG_OP = 'INSERT' AND NEW.organization_id IS DISTINCT FROM u.organization_id) THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    -- Who and what the duel is about stays as created.
    NEW.organization_id := OLD.organization_id;
    NEW.challenger_id := OLD.challenger_id;
    NEW.opponent_id := OLD.opponent_id;
    NEW.challenge_id := OLD.challenge_id;
    NEW.challenge_ids := OLD.challenge_ids;
  END IF;
  for_challenger := public.kx_acts_for(u, NEW.challenger_id);
  for_opponent := public.kx_acts_for(u, NEW.opponent_id);
  ids := public.kx_duel_challenge_ids(NEW.challenge_ids, NEW.challenge_id);
  n := coalesce(array_length(ids, 1), 0);

  IF TG_OP = 'INSERT' THEN
    -- An upsert of a stored duel is checked as the update it turns into.
    IF EXISTS (SELECT 1 FROM public.club_challenge_duels d WHERE d.id = NEW.id) THEN
      RETURN NEW;
    END IF;
    IF NOT for_challenger THEN
      RAISE EXCEPTION 'not_duel_participant';
    END IF;
    IF NOT for_opponent THEN
      NEW.opponent_values := array_to_string(array_fill(''::text, ARRAY[greatest(n, 1)]), ',');
      NEW.opponent_value := NULL;
    END IF;
    new_c := public.kx_duel_values(NEW.challenger_values, NEW.challenger_value, n);
    new_o := public.kx_duel_values(NEW.opponent_values, NEW.opponent_value, n);
    IF EXISTS (SELECT 1 FROM unnest(new_c || new_o) AS v WHERE v IS NOT NULL) THEN
      outcome := public.kx_duel_outcome(NEW.organization_id, ids, new_c, new_o, NEW.challenger_id, NEW.opponent_id);
      NEW.status := CASE WHEN outcome.complete THEN 3 ELSE 1 END;
      NEW.winner_id := CASE WHEN outcome.complete THEN outcome.winner_id END;
    ELSE
      NEW.status := 0;
      NEW.winner_id := NULL;
    END IF;
    RETURN NEW;
  END IF;

  IF NOT for_challenger AND NOT for_opponent THEN
    RAISE EXCEPTION 'not_duel_participant';
  END IF;
  IF NOT for_challenger THEN
    NEW.challenger_values := OLD.challenger_values;
    NEW.challenger_value := OLD.challenger_value;
  END IF;
  IF NOT for_opponent THEN
    NEW.opponent_values := OLD.opponent_values;
    NEW.opponent_value := OLD.opponent_value;
  END IF;
  new_c := public.kx_duel_values(NEW.challenger_values, NEW.challenger_value, n);
  new_o := public.kx_duel_values(NEW.opponent_values, NEW.opponent_value, n);
  old_c := public.kx_duel_values(OLD.challenger_values, OLD.challenger_value, n);
  old_o := public.kx_duel_values(OLD.opponent_values, OLD.opponent_value, n);

  IF new_c IS DISTINCT FROM old_c OR new_o IS DISTINCT FROM old_o THEN
    IF OLD.status = 2 THEN
      RAISE EXCEPTION 'duel_declined';
    END IF;
    outcome := public.kx_duel_outcome(NEW.organization_id, ids, new_c, new_o, NEW.challenger_id, NEW.opponent_id);
    NEW.status := CASE WHEN outcome.complete THEN 3 ELSE 1 END;
    NEW.winner_id := CASE WHEN outcome.complete THEN outcome.winner_id END;
  ELSIF NEW.status IS DISTINCT FROM OLD.status AND OLD.status = 0 AND NEW.status IN (1, 2) THEN
    IF NOT for_opponent THEN
      RAISE EXCEPTION 'not_duel_opponent';
    END IF;
    NEW.winner_id := OLD.winner_id;
  ELSE
    -- Status and winner follow the values; a row pushed from an older state
    -- does not turn them back.
    NEW.status := OLD.status;
    NEW.winner_id := OLD.winner_id;
  END IF;
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS kx_guard_club_challenge_duel ON public.club_challenge_duels;
CREATE TRIGGER kx_guard_club_challenge_duel BEFORE INSERT OR UPDATE ON public.club_challenge_duels
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_club_challenge_duel();

-- BEFORE INSERT OR UPDATE on player_friends: a member asks in his own name,
-- and only the addressee answers a pending request.
CREATE OR REPLACE FUNCTION public.kx_guard_player_friend() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_challenge_member();
BEGIN
  -- The service, managers, and rows of another club (the row rules refuse those).
  IF u.id IS NULL OR (TG_OP = 'INSERT' AND NEW.organization_id IS DISTINCT FROM u.organization_id) THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    IF EXISTS (SELECT 1 FROM public.player_friends f WHERE f.id = NEW.id) THEN
      RETURN NEW;
    END IF;
    IF NOT public.kx_acts_for(u, NEW.requester_id) THEN
      RAISE EXCEPTION 'not_friend_requester';
    END IF;
    IF NEW.status <> 0 THEN
      RAISE EXCEPTION 'not_friend_addressee';
    END IF;
    RETURN NEW;
  END IF;
  IF NOT public.kx_acts_for(u, OLD.requester_id) AND NOT public.kx_acts_for(u, OLD.addressee_id) THEN
    RAISE EXCEPTION 'not_friend_participant';
  END IF;
  NEW.organization_id := OLD.organization_id;
  -- The link stays between the same two players (it may turn round).
  IF NOT ((NEW.requester_id = OLD.requester_id AND NEW.addressee_id = OLD.addressee_id) OR
          (NEW.requester_id = OLD.addressee_id AND NEW.addressee_id = OLD.requester_id)) THEN
    NEW.requester_id := OLD.requester_id;
    NEW.addressee_id := OLD.addressee_id;
  END IF;
  IF NEW.status = 0 THEN
    IF (NEW.status IS DISTINCT FROM OLD.status OR NEW.requester_id <> OLD.requester_id)
       AND NOT public.kx_acts_for(u, NEW.requester_id) THEN
      RAISE EXCEPTION 'not_friend_requester';
    END IF;
  ELSIF NEW.status IS DISTINCT FROM OLD.status THEN
    IF OLD.status <> 0 OR NEW.requester_id <> OLD.requester_id THEN
      RAISE EXCEPTION 'friend_request_not_pending';
    END IF;
    IF NOT public.kx_acts_for(u, OLD.addressee_id) THEN
      RAISE EXCEPTION 'not_friend_addressee';
    END IF;
  END IF;
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS kx_guard_player_friend ON public.player_friends;
CREATE TRIGGER kx_guard_player_friend BEFORE INSERT OR UPDATE ON public.player_friends
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_player_friend();

REVOKE ALL ON FUNCTION public.kx_acts_for(public.users, text), public.kx_challenge_member(),
  public.kx_duel_outcome(text, text[], double precision[], double precision[], text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_acts_for(public.users, text), public.kx_challenge_member(),
  public.kx_duel_outcome(text, text[], double precision[], double precision[], text, text)
  TO authenticated, service_role;
