-- The administration console's procedures. Each one first requires the
-- superadmin role on the caller's own user row and refuses everyone else with
-- "not_authorized" before it reads or writes anything. Every change is written
-- to the organisation's audit trail.

ALTER TABLE public.organizations ADD COLUMN IF NOT EXISTS responsible_name text;
ALTER TABLE public.organizations ADD COLUMN IF NOT EXISTS responsible_email text;

-- No reference to the organisation: the trail of a deleted club stays.
CREATE TABLE IF NOT EXISTS public.org_audit (
  id bigserial PRIMARY KEY,
  organization_id text NOT NULL,
  action text NOT NULL,
  actor_user_id text,
  actor_name text,
  detail text,
  created_at timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE INDEX IF NOT EXISTS org_audit_org_idx ON public.org_audit (organization_id, created_at DESC, id DESC);
ALTER TABLE public.org_audit ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.org_audit FROM PUBLIC, anon, authenticated;
GRANT ALL ON public.org_audit TO service_role;

-- The caller, who must be a superadmin.
CREATE OR REPLACE FUNCTION public.kx_caller_superadmin() RETURNS public.users
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users;
BEGIN
  IF public.kx_current_role() IS DISTINCT FROM 3 THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO u FROM public.users WHERE supabase_user_id = auth.uid()::text
   ORDER BY created_at, id LIMIT 1;
  RETURN u;
END
$$;

CREATE OR REPLACE FUNCTION public.kx_org_audit_write(p_actor public.users, p_org text, p_action text, p_detail text)
RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  INSERT INTO public.org_audit (organization_id, action, actor_user_id, actor_name, detail)
  VALUES (p_org, p_action, p_actor.id, coalesce(nullif(p_actor.username, ''), p_actor.email), nullif(p_detail, ''))
$$;

-- A free join code (no 0/O, 1/I/L: codes are read aloud and typed in).
CREATE OR REPLACE FUNCTION public.kx_new_join_code() RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, extensions, pg_temp AS $$
DECLARE
  alphabet constant text := 'ABCDEFGHJKMNPQRSTUVWXYZ23456789';
  code text;
  b bytea;
BEGIN
  FOR attempt IN 1..25 LOOP
    b := gen_random_bytes(8);
    code := '';
    FOR i IN 0..7 LOOP
      code := code || substr(alphabet, (get_byte(b, i) % length(alphabet)) + 1, 1);
    END LOOP;
    IF NOT EXISTS (SELECT 1 FROM public.organizations WHERE join_code = code) THEN
      RETURN code;
    END IF;
  END LOOP;
  RAISE EXCEPTION 'code_generation_exhausted';
END
$$;

-- A club's own new code comes from the same generator (pgcrypto lives in the
-- extensions schema, which the earlier version did not search).
CREATE OR REPLACE FUNCTION public.regenerate_join_code()
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller_admin();
  code text := public.kx_new_join_code();
BEGIN
  UPDATE public.organizations SET join_code = code WHERE id = u.organization_id;
  RETURN code;
END
$$;

CREATE OR REPLACE FUNCTION public.kx_org_active_players(p_org text) RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT count(*)::integer FROM public.players
   WHERE organization_id = p_org AND active AND deleted_at IS NULL AND NOT coalesce(is_guest, false)
$$;

CREATE OR REPLACE FUNCTION public.admin_list_organizations()
RETURNS TABLE (id text, name text, venues_enabled boolean, email_notifications_enabled boolean,
               chat_enabled boolean, self_service_signup boolean, default_member_role integer, join_code text,
               join_code_active boolean, responsible_name text, responsible_email text, logo_data text,
               main_venue_name text, main_venue_lat double precision, main_venue_lng double precision,
               suspended boolean, active_players integer, member_count integer, tournaments_year integer,
               last_activity_at timestamptz)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM public.kx_caller_superadmin();
  RETURN QUERY
  SELECT o.id, o.name, o.venues_enabled, o.email_notifications_enabled, o.chat_enabled, o.self_service_signup,
         o.default_member_role, o.join_code, o.join_code_active, o.responsible_name, o.responsible_email,
         o.logo_data, v.name, v.latitude, v.longitude, o.suspended,
         public.kx_org_active_players(o.id),
         (SELECT count(*)::integer FROM public.users u WHERE u.organization_id = o.id),
         (SELECT count(*)::integer FROM public.tournaments t
           WHERE t.organization_id = o.id AND t.deleted_at IS NULL
             AND t.created_at >= date_trunc('year', now())),
         (SELECT max(x) FROM (
            SELECT max(t.updated_at) AS x FROM public.tournaments t WHERE t.organization_id = o.id
            UNION ALL SELECT max(g.updated_at) FROM public.games g WHERE g.organization_id = o.id
            UNION ALL SELECT max(p.updated_at) FROM public.players p WHERE p.organization_id = o.id) a)
    FROM public.organizations o
    LEFT JOIN public.venues v ON v.id = o.main_venue_id
   ORDER BY lower(o.name), o.id;
END
$$;

CREATE OR REPLACE FUNCTION public.admin_upsert_organization(
  p_id text, p_name text, p_venues_enabled boolean, p_email_notifications_enabled boolean,
  p_chat_enabled boolean, p_self_service_signup boolean, p_default_member_role integer,
  p_join_code_active boolean, p_responsible_name text, p_responsible_email text, p_logo_data text,
  p_set_logo boolean, p_suspended boolean)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  actor public.users := public.kx_caller_superadmin();
  oid_ text := nullif(btrim(coalesce(p_id, '')), '');
  name_ text := btrim(coalesce(p_name, ''));
BEGIN
  IF name_ = '' THEN
    RAISE EXCEPTION 'name_required';
  END IF;
  -- A default of 3 would make every code joiner superadmin of all clubs.
  IF p_default_member_role IS NOT NULL AND p_default_member_role NOT IN (0, 1, 2, 4, 5, 6) THEN
    RAISE EXCEPTION 'invalid_default_role';
  END IF;
  IF oid_ IS NULL THEN
    oid_ := gen_random_uuid()::text;
    INSERT INTO public.organizations (id, name, join_code, join_code_active, logo_data, venues_enabled,
                                      email_notifications_enabled, chat_enabled, self_service_signup,
                                      default_member_role, suspended, responsible_name, responsible_email,
                                      created_at, updated_at)
    VALUES (oid_, name_, public.kx_new_join_code(), coalesce(p_join_code_active, true),
            CASE WHEN coalesce(p_set_logo, false) THEN nullif(p_logo_data, '') END,
            coalesce(p_venues_enabled, false), coalesce(p_email_notifications_enabled, true),
            coalesce(p_chat_enabled, true), coalesce(p_self_service_signup, true),
            coalesce(p_default_member_role, 0), coalesce(p_suspended, false),
            nullif(btrim(coalesce(p_responsible_name, '')), ''), nullif(btrim(coalesce(p_responsible_email, '')), ''),
            now(), now());
    PERFORM public.kx_org_audit_write(actor, oid_, 'org_create', name_);
  ELSE
    UPDATE public.organizations SET
      name = name_,
      venues_enabled = coalesce(p_venues_enabled, venues_enabled),
      email_notifications_enabled = coalesce(p_email_notifications_enabled, email_notifications_enabled),
      chat_enabled = coalesce(p_chat_enabled, chat_enabled),
      self_service_signup = coalesce(p_self_service_signup, self_service_signup),
      default_member_role = coalesce(p_default_member_role, default_member_role),
      join_code_active = coalesce(p_join_code_active, join_code_active),
      suspended = coalesce(p_suspended, suspended),
      responsible_name = nullif(btrim(coalesce(p_responsible_name, '')), ''),
      responsible_email = nullif(btrim(coalesce(p_responsible_email, '')), ''),
      logo_data = CASE WHEN coalesce(p_set_logo, false) THEN nullif(p_logo_data, '') ELSE logo_data END
     WHERE id = oid_;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'organization_not_found';
    END IF;
    PERFORM public.kx_org_audit_write(actor, oid_, 'org_update', name_);
  END IF;
  RETURN oid_;
END
$$;

CREATE OR REPLACE FUNCTION public.admin_org_audit(p_org_id text, p_limit integer DEFAULT 50)
RETURNS TABLE (created_at timestamptz, action text, actor_name text, detail text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM public.kx_caller_superadmin();
  RETURN QUERY
  SELECT a.created_at, a.action, a.actor_name, a.detail FROM public.org_audit a
   WHERE a.organization_id = p_org_id
   ORDER BY a.created_at DESC, a.id DESC
   LIMIT least(greatest(coalesce(p_limit, 50), 0), 50);
END
$$;

CREATE OR REPLACE FUNCTION public.admin_org_counts(p_org_id text)
RETURNS TABLE (active_players integer, tournaments integer, tournaments_year integer, running integer,
               members integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM public.kx_caller_superadmin();
  IF NOT EXISTS (SELECT 1 FROM public.organizations o WHERE o.id = p_org_id) THEN
    RETURN;
  END IF;
  RETURN QUERY
  SELECT public.kx_org_active_players(p_org_id),
         (SELECT count(*)::integer FROM public.tournaments t WHERE t.organization_id = p_org_id AND t.deleted_at IS NULL),
         (SELECT count(*)::integer FROM public.tournaments t
           WHERE t.organization_id = p_org_id AND t.deleted_at IS NULL
             AND t.created_at >= date_trunc('year', now())),
         (SELECT count(*)::integer FROM public.tournaments t
           WHERE t.organization_id = p_org_id AND t.deleted_at IS NULL AND t.status = 2),
         (SELECT count(*)::integer FROM public.users u WHERE u.organization_id = p_org_id);
END
$$;

-- Only an empty club goes; the club every installation starts with never.
CREATE OR REPLACE FUNCTION public.admin_delete_organization(p_org_id text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  actor public.users := public.kx_caller_superadmin();
  o public.organizations;
BEGIN
  IF p_org_id = '00000000-0000-0000-0000-000000000001' THEN
    RAISE EXCEPTION 'default_organization_protected';
  END IF;
  SELECT * INTO o FROM public.organizations WHERE id = p_org_id;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'organization_not_found';
  END IF;
  IF EXISTS (SELECT 1 FROM public.users WHERE organization_id = p_org_id)
     OR EXISTS (SELECT 1 FROM public.players WHERE organization_id = p_org_id)
     OR EXISTS (SELECT 1 FROM public.tournaments WHERE organization_id = p_org_id) THEN
    RAISE EXCEPTION 'organization_not_empty';
  END IF;
  DELETE FROM public.organization_invitations WHERE organization_id = p_org_id;
  DELETE FROM public.organizations WHERE id = p_org_id;
  PERFORM public.kx_org_audit_write(actor, p_org_id, 'org_delete', o.name);
END
$$;

-- The user row of an account the console has just signed up.
CREATE OR REPLACE FUNCTION public.admin_create_org_user(p_supabase_user_id text, p_org_id text, p_username text,
                                                        p_email text, p_role integer DEFAULT 1)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  actor public.users := public.kx_caller_superadmin();
  id_ text := gen_random_uuid()::text;
  name_ text := btrim(coalesce(p_username, ''));
  mail_ text := btrim(coalesce(p_email, ''));
BEGIN
  IF name_ = '' OR mail_ = '' THEN
    RAISE EXCEPTION 'name_email_required';
  END IF;
  IF coalesce(p_role, -1) NOT IN (0, 1, 2, 4, 5, 6) THEN
    RAISE EXCEPTION 'invalid_role';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM public.organizations WHERE id = p_org_id) THEN
    RAISE EXCEPTION 'organization_not_found';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM auth.users a WHERE a.id::text = btrim(coalesce(p_supabase_user_id, ''))) THEN
    RAISE EXCEPTION 'account_not_found';
  END IF;
  INSERT INTO public.users (id, organization_id, supabase_user_id, username, email, role, created_at, updated_at)
  VALUES (id_, p_org_id, btrim(p_supabase_user_id), name_, mail_, p_role, now(), now());
  PERFORM public.kx_org_audit_write(actor, p_org_id, 'admin_create', name_ || ' · ' || mail_);
  RETURN id_;
END
$$;

CREATE OR REPLACE FUNCTION public.admin_list_org_users(p_org_id text)
RETURNS TABLE (id text, username text, email text, role integer, player_id text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM public.kx_caller_superadmin();
  RETURN QUERY
  SELECT u.id, u.username, u.email, u.role, u.player_id FROM public.users u
   WHERE u.organization_id = p_org_id
   ORDER BY lower(u.username), u.id;
END
$$;

-- Ends the membership; the sign-in account stays. Never one's own.
CREATE OR REPLACE FUNCTION public.admin_delete_user(p_user_id text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  actor public.users := public.kx_caller_superadmin();
  t public.users;
BEGIN
  SELECT * INTO t FROM public.users WHERE id = p_user_id;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'user_not_found';
  END IF;
  IF t.supabase_user_id IS NOT DISTINCT FROM auth.uid()::text OR t.id = actor.id THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501', DETAIL = 'never on one''s own account';
  END IF;
  DELETE FROM public.users WHERE id = p_user_id;
  IF t.organization_id IS NOT NULL THEN
    PERFORM public.kx_org_audit_write(actor, t.organization_id, 'user_delete', t.username);
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public.admin_set_user_role(p_user_id text, p_role integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  actor public.users := public.kx_caller_superadmin();
  t public.users;
BEGIN
  IF coalesce(p_role, -1) NOT BETWEEN 0 AND 6 THEN
    RAISE EXCEPTION 'invalid_role';
  END IF;
  SELECT * INTO t FROM public.users WHERE id = p_user_id;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'user_not_found';
  END IF;
  IF t.supabase_user_id IS NOT DISTINCT FROM auth.uid()::text OR t.id = actor.id THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501', DETAIL = 'never on one''s own account';
  END IF;
  IF t.role = p_role THEN
    RETURN;
  END IF;
  UPDATE public.users SET role = p_role WHERE id = p_user_id;
  IF t.organization_id IS NOT NULL THEN
    PERFORM public.kx_org_audit_write(actor, t.organization_id, 'user_role', t.username || ': ' || t.role || ' → ' || p_role);
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public.admin_org_running_tournaments(p_org_id text)
RETURNS TABLE (id text, name text, type integer, participants integer, start_date timestamptz,
               end_date timestamptz, venue_name text, is_test boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM public.kx_caller_superadmin();
  RETURN QUERY
  SELECT t.id, t.name, t.type::integer,
         (SELECT count(*)::integer FROM public.tournament_players tp WHERE tp.tournament_id = t.id),
         t.start_date, t.end_date, v.name, coalesce(t.is_test, false)
    FROM public.tournaments t
    LEFT JOIN public.venues v ON v.id = t.venue_id
   WHERE t.organization_id = p_org_id AND t.deleted_at IS NULL AND t.status = 2
   ORDER BY t.start_date, t.id;
END
$$;

REVOKE ALL ON FUNCTION public.kx_caller_superadmin(), public.kx_org_audit_write(public.users, text, text, text),
  public.kx_new_join_code(), public.kx_org_active_players(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION public.admin_list_organizations(),
  public.admin_upsert_organization(text, text, boolean, boolean, boolean, boolean, integer, boolean, text, text,
                                   text, boolean, boolean),
  public.admin_org_audit(text, integer), public.admin_org_counts(text), public.admin_delete_organization(text),
  public.admin_create_org_user(text, text, text, text, integer), public.admin_list_org_users(text),
  public.admin_delete_user(text), public.admin_set_user_role(text, integer),
  public.admin_org_running_tournaments(text) FROM PUBLIC;
-- Callers without a session get the procedures' own refusal.
GRANT EXECUTE ON FUNCTION public.admin_list_organizations(),
  public.admin_upsert_organization(text, text, boolean, boolean, boolean, boolean, integer, boolean, text, text,
                                   text, boolean, boolean),
  public.admin_org_audit(text, integer), public.admin_org_counts(text), public.admin_delete_organization(text),
  public.admin_create_org_user(text, text, text, text, integer), public.admin_list_org_users(text),
  public.admin_delete_user(text), public.admin_set_user_role(text, integer),
  public.admin_org_running_tournaments(text) TO anon, authenticated, service_role;
