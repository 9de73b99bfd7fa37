-- The club's admin sets when the club's demo data expires (generating and
-- removing demo data), and his device sends the club's row as it sends
-- every row: as an upsert. An upsert is judged as an insert first, so the
-- row rule for new clubs and the guard's check of a new club's join code
-- refused the admin's own club row (42501). The club's row that exists is
-- judged as its update: the update rule and the guard's list of settings
-- that change only through the procedures.
--
-- An account is never left shown as a player the club no longer holds: a
-- player an account of the club is shown as is not deleted (as on the
-- device), and an account is not linked to a player the club deleted. A
-- player the server does not hold yet may be named: a device sends the
-- club's accounts before its players.

DROP POLICY IF EXISTS kx_insert ON public.organizations;
CREATE POLICY kx_insert ON public.organizations FOR INSERT TO authenticated
  WITH CHECK ((SELECT public.kx_current_role()) = 3 OR NOT (SELECT public.kx_has_admin_user())
              OR (id = (SELECT public.kx_current_org()) AND (SELECT public.kx_current_is_admin())));

CREATE OR REPLACE FUNCTION public.kx_guard_organizations() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  -- Procedures run as their owner and the service role is trusted; only the
  -- API roles' own writes are limited here.
  IF current_user NOT IN ('authenticated', 'anon') OR public.kx_current_role() = 3 THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND (
       NEW.id IS DISTINCT FROM OLD.id OR NEW.name IS DISTINCT FROM OLD.name
    OR NEW.join_code IS DISTINCT FROM OLD.join_code
    OR NEW.join_code_active IS DISTINCT FROM OLD.join_code_active
    OR NEW.logo_data IS DISTINCT FROM OLD.logo_data
    OR NEW.venues_enabled IS DISTINCT FROM OLD.venues_enabled
    OR NEW.main_venue_id IS DISTINCT FROM OLD.main_venue_id
    OR NEW.email_notifications_enabled IS DISTINCT FROM OLD.email_notifications_enabled
    OR NEW.chat_enabled IS DISTINCT FROM OLD.chat_enabled
    OR NEW.internal_notifications_enabled IS DISTINCT FROM OLD.internal_notifications_enabled
    OR NEW.weather_enabled IS DISTINCT FROM OLD.weather_enabled
    OR NEW.helpers_enabled IS DISTINCT FROM OLD.helpers_enabled
    OR NEW.events_enabled IS DISTINCT FROM OLD.events_enabled
    OR NEW.challenges_enabled IS DISTINCT FROM OLD.challenges_enabled
    OR NEW.self_service_signup IS DISTINCT FROM OLD.self_service_signup
    OR NEW.default_member_role IS DISTINCT FROM OLD.default_member_role
    OR NEW.suspended IS DISTINCT FROM OLD.suspended
    OR NEW.scoreboard_config IS DISTINCT FROM OLD.scoreboard_config) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
      DETAIL = 'organisation settings change only through the procedures';
  END IF;
  -- (A held club's row sent again is judged by its update.)
  IF TG_OP = 'INSERT' AND (NEW.join_code IS NOT NULL OR coalesce(NEW.suspended, false))
     AND NOT public.kx_row_exists('public.organizations'::regclass, NEW.id) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
      DETAIL = 'a new organisation gets its join code through regenerate_join_code';
  END IF;
  RETURN NEW;
END
$$;

-- BEFORE INSERT OR UPDATE of a users row by a person: the player it names is
-- not one the club deleted.
CREATE OR REPLACE FUNCTION public.kx_user_player_held() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT public.kx_person_writes() OR NEW.player_id IS NULL OR NEW.organization_id IS NULL
     OR (TG_OP = 'UPDATE' AND NEW.player_id IS NOT DISTINCT FROM OLD.player_id
         AND NEW.organization_id IS NOT DISTINCT FROM OLD.organization_id) THEN
    RETURN NEW;
  END IF;
  -- A held row sent again (an upsert) is judged as its update would be.
  IF TG_OP = 'INSERT' AND ARRAY['player_id', 'organization_id'] <@ public.kx_unchanged_keys(
       'public.users', jsonb_build_object('id', NEW.id, 'player_id', NEW.player_id,
                                          'organization_id', NEW.organization_id)) THEN
    RETURN NEW;
  END IF;
  IF public.kx_club_row_gone('players', NEW.player_id, NEW.organization_id) THEN
    RAISE EXCEPTION 'player_gone' USING ERRCODE = '23K02',
      DETAIL = 'the player this account is shown as was deleted';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_user_player_held ON public.users;
CREATE TRIGGER kx_user_player_held BEFORE INSERT OR UPDATE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.kx_user_player_held();

-- A player an account of the club is shown as stays while the account does.
DROP TRIGGER IF EXISTS kx_1_account_dependants ON public.players;
CREATE TRIGGER kx_1_account_dependants AFTER DELETE ON public.players
  FOR EACH ROW EXECUTE FUNCTION public.kx_row_dependants('[["users","player_id","restrict"]]');

REVOKE ALL ON FUNCTION public.kx_user_player_held() FROM PUBLIC;

-- A person's own write of a row of another club is refused before any rule
-- looks into that club's names: what they would answer (a user name taken,
-- a name like a player's, a line opening with a player's name) would tell
-- the club's names to a stranger. (The refusal row security gives such a
-- row anyway; the very first account and a person's own account row, which
-- row security lets through, go on.)
CREATE OR REPLACE FUNCTION public.kx_own_club_row() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') OR NEW.organization_id IS NULL
     OR NEW.organization_id IS NOT DISTINCT FROM public.kx_current_org()
     OR public.kx_current_role() IS NOT DISTINCT FROM 3 OR NOT public.kx_has_admin_user() THEN
    RETURN NEW;
  END IF;
  IF TG_TABLE_NAME = 'users' AND to_jsonb(NEW) ->> 'supabase_user_id' = auth.uid()::text
     AND public.kx_is_own_user_row(NEW.id) THEN
    RETURN NEW;
  END IF;
  RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
    DETAIL = 'a club''s rows are written by its own members only';
END
$$;
DO $own$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['users', 'players', 'messages'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS kx_0_a_own_club ON public.%I', t);
    EXECUTE format('CREATE TRIGGER kx_0_a_own_club BEFORE INSERT OR UPDATE ON public.%I '
                   'FOR EACH ROW EXECUTE FUNCTION public.kx_own_club_row()', t);
  END LOOP;
END
$own$;
REVOKE ALL ON FUNCTION public.kx_own_club_row() FROM PUBLIC;
