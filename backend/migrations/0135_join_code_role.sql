-- Joining by code grants at most what an admin may set as the club's default
-- role: never admin or superadmin, whatever an older version stored. With
-- admin as default, anyone holding the code would become an admin.

CREATE OR REPLACE FUNCTION public.kx_default_role_allowed(p_role integer) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT p_role IS NULL OR p_role IN (0, 2, 4, 5, 6) $$;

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
         role = CASE WHEN public.kx_default_role_allowed(o.default_member_role::integer)
                     THEN coalesce(o.default_member_role, 0) ELSE 0 END
   WHERE id = u.id;
  RETURN o.id;
END
$$;

-- A default of admin or superadmin is refused when it is set, by any path.
CREATE OR REPLACE FUNCTION public.kx_guard_default_role() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF (TG_OP = 'INSERT' OR NEW.default_member_role IS DISTINCT FROM OLD.default_member_role)
     AND NOT public.kx_default_role_allowed(NEW.default_member_role::integer) THEN
    RAISE EXCEPTION 'invalid_default_role';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_guard_default_role ON public.organizations;
CREATE TRIGGER kx_guard_default_role BEFORE INSERT OR UPDATE ON public.organizations
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_default_role();

REVOKE ALL ON FUNCTION public.kx_guard_default_role() FROM PUBLIC;
