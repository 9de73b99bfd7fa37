-- The remote procedures. Each runs as its owner and checks the caller itself;
-- refusals are raised with a snake_case message that reaches the client as is.

-- The caller's user row; refuses without a session or without a row.
CREATE OR REPLACE FUNCTION public.kx_caller() RETURNS public.users
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users;
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'not_authenticated';
  END IF;
  SELECT * INTO u FROM public.users WHERE supabase_user_id = auth.uid()::text
   ORDER BY created_at, id LIMIT 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'user_row_missing';
  END IF;
  RETURN u;
END
$$;

-- The caller, who must be an admin (1) or superadmin (3) of a club.
CREATE OR REPLACE FUNCTION public.kx_caller_admin() RETURNS public.users
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller();
BEGIN
  IF u.organization_id IS NULL THEN
    RAISE EXCEPTION 'no_organization';
  END IF;
  IF u.role NOT IN (1, 3) THEN
    RAISE EXCEPTION 'not_authorized';
  END IF;
  RETURN u;
END
$$;

-- A user's level (0 none .. 3 manage) in an area, with the role defaults,
-- the stored overrides and the caps of the view-only and scoreboard roles.
CREATE OR REPLACE FUNCTION public.kx_module_level(p_role integer, p_overrides text, p_area text)
RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  lvl integer;
  o jsonb;
  v jsonb;
BEGIN
  IF p_role IN (1, 3) THEN
    RETURN 3;
  END IF;
  lvl := CASE WHEN p_role = 2 THEN 3
              WHEN p_area IN ('helpers', 'events', 'challenges') THEN 1 ELSE 0 END;
  BEGIN
    o := nullif(btrim(coalesce(p_overrides, '')), '')::jsonb;
  EXCEPTION WHEN others THEN
    o := NULL;
  END;
  IF jsonb_typeof(o) = 'object' THEN
    v := o -> p_area;
    IF jsonb_typeof(v) = 'number' AND trunc((v #>> '{}')::numeric) BETWEEN 0 AND 3 THEN
      lvl := trunc((v #>> '{}')::numeric)::integer;
    END IF;
  END IF;
  IF p_role IN (4, 5) AND lvl > 1 THEN
    lvl := 1;
  END IF;
  RETURN lvl;
END
$$;

CREATE OR REPLACE FUNCTION public.has_admin_user() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT public.kx_has_admin_user()
$$;

CREATE OR REPLACE FUNCTION public.set_organization_settings(
  p_venues_enabled boolean, p_email_notifications_enabled boolean, p_chat_enabled boolean,
  p_weather_enabled boolean, p_internal_notifications_enabled boolean, p_helpers_enabled boolean,
  p_events_enabled boolean, p_challenges_enabled boolean, p_main_venue_id text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller_admin();
BEGIN
  UPDATE public.organizations SET
    venues_enabled = p_venues_enabled,
    email_notifications_enabled = p_email_notifications_enabled,
    chat_enabled = p_chat_enabled,
    weather_enabled = p_weather_enabled,
    internal_notifications_enabled = p_internal_notifications_enabled,
    helpers_enabled = p_helpers_enabled,
    events_enabled = p_events_enabled,
    challenges_enabled = p_challenges_enabled,
    main_venue_id = nullif(p_main_venue_id, '')
  WHERE id = u.organization_id;
END
$$;

-- Directors and admins (scoreboard level 3) steer the scoreboards.
CREATE OR REPLACE FUNCTION public.set_organization_scoreboard_config(p_config text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller();
BEGIN
  IF u.organization_id IS NULL THEN
    RAISE EXCEPTION 'no_organization';
  END IF;
  IF public.kx_module_level(u.role, u.module_permissions, 'scoreboard') < 3 THEN
    RAISE EXCEPTION 'not_authorized';
  END IF;
  UPDATE public.organizations SET scoreboard_config = p_config WHERE id = u.organization_id;
END
$$;

CREATE OR REPLACE FUNCTION public.set_organization_logo(p_data text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller_admin();
BEGIN
  UPDATE public.organizations SET logo_data = nullif(p_data, '') WHERE id = u.organization_id;
END
$$;

CREATE OR REPLACE FUNCTION public.regenerate_join_code()
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller_admin();
  -- No 0/O, 1/I/L: codes are read aloud and typed in.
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
      UPDATE public.organizations SET join_code = code WHERE id = u.organization_id;
      RETURN code;
    END IF;
  END LOOP;
  RAISE EXCEPTION 'code_generation_exhausted';
END
$$;

CREATE OR REPLACE FUNCTION public.set_join_code_active(p_active boolean)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller_admin();
BEGIN
  UPDATE public.organizations SET join_code_active = coalesce(p_active, false)
   WHERE id = u.organization_id;
END
$$;

-- Attaches the caller to the club of an active join code, in the club's
-- default member role. Answers the organisation id.
CREATE OR REPLACE FUNCTION public.join_organization_by_code(p_code text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller();
  o public.organizations;
BEGIN
  SELECT * INTO o FROM public.organizations
   WHERE join_code = upper(btrim(coalesce(p_code, ''))) AND btrim(coalesce(p_code, '')) <> ''
     AND join_code_active AND coalesce(self_service_signup, true)
     AND NOT coalesce(suspended, false);
  IF NOT FOUND THEN
    RAISE EXCEPTION 'invalid_join_code';
  END IF;
  IF u.organization_id IS NOT NULL THEN
    IF u.organization_id = o.id THEN
      RETURN o.id;
    END IF;
    RAISE EXCEPTION 'already_in_other_organization';
  END IF;
  UPDATE public.users SET organization_id = o.id,
         role = CASE WHEN coalesce(o.default_member_role, 0) BETWEEN 0 AND 6
                          AND coalesce(o.default_member_role, 0) <> 3
                     THEN coalesce(o.default_member_role, 0) ELSE 0 END
   WHERE id = u.id;
  RETURN o.id;
END
$$;

-- Creates an invitation of the caller's club and answers its token.
CREATE OR REPLACE FUNCTION public.create_invitation(p_email text, p_role integer)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller_admin();
  t text := upper(encode(gen_random_bytes(16), 'hex'));
BEGIN
  IF p_email IS NULL OR btrim(p_email) = '' OR position('@' in p_email) = 0
     OR p_role IS NULL OR p_role NOT BETWEEN 0 AND 6 THEN
    RAISE EXCEPTION 'create_invitation_failed' USING DETAIL = 'an e-mail address and a role 0 to 6 are needed';
  END IF;
  IF p_role = 3 AND u.role <> 3 THEN
    RAISE EXCEPTION 'not_authorized';
  END IF;
  INSERT INTO public.organization_invitations
    (id, organization_id, invited_email, invited_role, invited_by_user_id, token,
     accepted_at, expires_at, created_at, updated_at)
  VALUES (gen_random_uuid()::text, u.organization_id, p_email, p_role, u.id, t,
          NULL, now() + interval '14 days', now(), now());
  RETURN t;
END
$$;

-- Accepts a pending invitation: the caller joins its club in its role.
-- Answers the organisation id.
CREATE OR REPLACE FUNCTION public.accept_invitation_by_token(p_token text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller();
  inv public.organization_invitations;
BEGIN
  SELECT * INTO inv FROM public.organization_invitations
   WHERE token = btrim(coalesce(p_token, '')) AND btrim(coalesce(p_token, '')) <> ''
     AND accepted_at IS NULL AND expires_at >= now()
   FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'invalid_token';
  END IF;
  IF u.organization_id IS NOT NULL AND u.organization_id <> inv.organization_id THEN
    RAISE EXCEPTION 'already_in_other_organization';
  END IF;
  UPDATE public.users SET organization_id = inv.organization_id, role = inv.invited_role
   WHERE id = u.id;
  UPDATE public.organization_invitations SET accepted_at = now() WHERE id = inv.id;
  RETURN inv.organization_id;
END
$$;

REVOKE ALL ON FUNCTION public.kx_caller(), public.kx_caller_admin() FROM PUBLIC;
REVOKE ALL ON FUNCTION public.has_admin_user(),
  public.set_organization_settings(boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, text),
  public.set_organization_scoreboard_config(text), public.set_organization_logo(text),
  public.regenerate_join_code(), public.set_join_code_active(boolean),
  public.join_organization_by_code(text), public.create_invitation(text, integer),
  public.accept_invitation_by_token(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.has_admin_user() TO anon, authenticated, service_role;
-- Callers without a session get the procedures' own refusal, not_authenticated.
GRANT EXECUTE ON FUNCTION public.join_organization_by_code(text), public.accept_invitation_by_token(text) TO anon;
GRANT EXECUTE ON FUNCTION
  public.set_organization_settings(boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, text),
  public.set_organization_scoreboard_config(text), public.set_organization_logo(text),
  public.regenerate_join_code(), public.set_join_code_active(boolean),
  public.join_organization_by_code(text), public.create_invitation(text, integer),
  public.accept_invitation_by_token(text) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION public.kx_module_level(integer, text, text) TO authenticated, service_role;
