-- The first synced tables: organisations, users and invitations, with their
-- own row rules. The other synced tables come from the table definitions.
-- Booleans are boolean, integers integer, timestamps timestamptz, as the row
-- codec puts them on the wire.

CREATE TABLE IF NOT EXISTS public.organizations (
  id text PRIMARY KEY,
  name text NOT NULL,
  join_code text UNIQUE,
  join_code_active boolean NOT NULL DEFAULT true,
  logo_data text,
  demo_data_expires_at timestamptz,
  venues_enabled boolean,
  main_venue_id text,
  email_notifications_enabled boolean,
  chat_enabled boolean,
  internal_notifications_enabled boolean,
  weather_enabled boolean,
  helpers_enabled boolean,
  events_enabled boolean,
  challenges_enabled boolean,
  self_service_signup boolean,
  default_member_role integer,
  suspended boolean,
  scoreboard_config text,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);

CREATE TABLE IF NOT EXISTS public.users (
  id text PRIMARY KEY,
  organization_id text REFERENCES public.organizations (id) ON DELETE SET NULL,
  supabase_user_id text,
  username text NOT NULL UNIQUE,
  email text NOT NULL UNIQUE,
  role integer NOT NULL,
  player_id text UNIQUE,
  module_permissions text,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
-- One user row per account, so that "the caller's organisation" is one value.
CREATE UNIQUE INDEX IF NOT EXISTS users_supabase_user_id_key
  ON public.users (supabase_user_id) WHERE supabase_user_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS users_organization_id_idx ON public.users (organization_id);

CREATE TABLE IF NOT EXISTS public.organization_invitations (
  id text PRIMARY KEY,
  organization_id text NOT NULL REFERENCES public.organizations (id),
  invited_email text NOT NULL,
  invited_role integer NOT NULL DEFAULT 0,
  invited_by_user_id text NOT NULL,
  token text NOT NULL UNIQUE,
  accepted_at timestamptz,
  expires_at timestamptz NOT NULL,
  created_at timestamptz NOT NULL,
  updated_at timestamptz NOT NULL
);
CREATE INDEX IF NOT EXISTS organization_invitations_org_idx
  ON public.organization_invitations (organization_id);

-- Every local database starts with this organisation, so its rows must have
-- a parent here too.
INSERT INTO public.organizations (id, name, join_code_active, created_at, updated_at)
VALUES ('00000000-0000-0000-0000-000000000001', 'Velmora', true, now(), now())
ON CONFLICT (id) DO NOTHING;

CREATE OR REPLACE FUNCTION public.kx_has_admin_user() RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM public.users WHERE role IN (1, 3));
END
$$;
REVOKE ALL ON FUNCTION public.kx_has_admin_user() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_has_admin_user() TO anon, authenticated, service_role;

SELECT public.kx_attach_sync_table('public.organizations', 'none', 'id');
SELECT public.kx_attach_sync_table('public.users', 'none', 'organization_id');
SELECT public.kx_attach_sync_table('public.organization_invitations', 'admin', 'organization_id');

-- organizations: members read their own club; a superadmin (role 3) reads and
-- administers all. Settings, join code, logo, scoreboard configuration and
-- suspension change through the procedures; an admin's own writes may touch
-- only the demo-data expiry. Before any admin exists, the first-run setup
-- may create its club.
DROP POLICY IF EXISTS kx_read ON public.organizations;
CREATE POLICY kx_read ON public.organizations FOR SELECT TO authenticated
  USING (id = (SELECT public.kx_current_org()) OR (SELECT public.kx_current_role()) = 3);
DROP POLICY IF EXISTS kx_insert ON public.organizations;
CREATE POLICY kx_insert ON public.organizations FOR INSERT TO authenticated
  WITH CHECK ((SELECT public.kx_current_role()) = 3 OR NOT (SELECT public.kx_has_admin_user()));
DROP POLICY IF EXISTS kx_update ON public.organizations;
CREATE POLICY kx_update ON public.organizations FOR UPDATE TO authenticated
  USING ((id = (SELECT public.kx_current_org()) AND (SELECT public.kx_current_is_admin()))
         OR (SELECT public.kx_current_role()) = 3)
  WITH CHECK ((id = (SELECT public.kx_current_org()) AND (SELECT public.kx_current_is_admin()))
         OR (SELECT public.kx_current_role()) = 3);
DROP POLICY IF EXISTS kx_delete ON public.organizations;
CREATE POLICY kx_delete ON public.organizations FOR DELETE TO authenticated
  USING ((SELECT public.kx_current_role()) = 3);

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
  IF TG_OP = 'INSERT' AND (NEW.join_code IS NOT NULL OR coalesce(NEW.suspended, false)) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
      DETAIL = 'a new organisation gets its join code through regenerate_join_code';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_guard ON public.organizations;
CREATE TRIGGER kx_guard BEFORE INSERT OR UPDATE ON public.organizations
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_organizations();

-- users: members read the users of their club and everyone reads their own
-- row. Admins add and edit the users of their club; a user edits the own
-- profile. Roles and module permissions change only by an admin of the
-- user's club, never on one's own row; the club of a user changes only
-- through the join procedures (or a superadmin).
DROP POLICY IF EXISTS kx_read ON public.users;
CREATE POLICY kx_read ON public.users FOR SELECT TO authenticated
  USING (organization_id = (SELECT public.kx_current_org())
         OR supabase_user_id = (SELECT auth.uid()::text)
         OR (SELECT public.kx_current_role()) = 3);
DROP POLICY IF EXISTS kx_insert ON public.users;
CREATE POLICY kx_insert ON public.users FOR INSERT TO authenticated
  WITH CHECK ((organization_id = (SELECT public.kx_current_org()) AND (SELECT public.kx_current_is_admin()))
              OR (supabase_user_id = (SELECT auth.uid()::text) AND organization_id IS NULL AND role = 0)
              OR (supabase_user_id = (SELECT auth.uid()::text) AND role IN (0, 1)
                  AND NOT (SELECT public.kx_has_admin_user()))
              OR (SELECT public.kx_current_role()) = 3);
DROP POLICY IF EXISTS kx_update ON public.users;
CREATE POLICY kx_update ON public.users FOR UPDATE TO authenticated
  USING ((organization_id = (SELECT public.kx_current_org()) AND (SELECT public.kx_current_is_admin()))
         OR supabase_user_id = (SELECT auth.uid()::text)
         OR (SELECT public.kx_current_role()) = 3)
  WITH CHECK ((organization_id = (SELECT public.kx_current_org()) AND (SELECT public.kx_current_is_admin()))
         OR supabase_user_id = (SELECT auth.uid()::text)
         OR (SELECT public.kx_current_role()) = 3);
DROP POLICY IF EXISTS kx_delete ON public.users;
CREATE POLICY kx_delete ON public.users FOR DELETE TO authenticated
  USING ((organization_id = (SELECT public.kx_current_org()) AND (SELECT public.kx_current_is_admin()))
         OR (SELECT public.kx_current_role()) = 3);

CREATE OR REPLACE FUNCTION public.kx_guard_users() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  caller_role integer;
  caller_org text;
  own boolean;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  caller_role := public.kx_current_role();
  caller_org := public.kx_current_org();
  IF NEW.role = 3 AND caller_role IS DISTINCT FROM 3
     AND (TG_OP = 'INSERT' OR OLD.role IS DISTINCT FROM 3) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
      DETAIL = 'only a superadmin grants the superadmin role';
  END IF;
  IF TG_OP = 'INSERT' OR caller_role = 3 THEN
    RETURN NEW;
  END IF;
  own := OLD.supabase_user_id IS NOT DISTINCT FROM auth.uid()::text;
  IF NEW.organization_id IS DISTINCT FROM OLD.organization_id
     OR NEW.supabase_user_id IS DISTINCT FROM OLD.supabase_user_id THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
      DETAIL = 'a user changes club only through the join procedures';
  END IF;
  IF NEW.role IS DISTINCT FROM OLD.role
     AND (own OR caller_role NOT IN (1, 3) OR caller_org IS DISTINCT FROM OLD.organization_id) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
      DETAIL = 'roles change only by an admin of the club, never on one''s own account';
  END IF;
  IF NEW.module_permissions IS DISTINCT FROM OLD.module_permissions
     AND (own OR caller_role NOT IN (1, 3) OR caller_org IS DISTINCT FROM OLD.organization_id) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
      DETAIL = 'module permissions change only by an admin of the club';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_guard ON public.users;
CREATE TRIGGER kx_guard BEFORE INSERT OR UPDATE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_users();
