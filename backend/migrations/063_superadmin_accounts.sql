-- A superadmin's account is a superadmin's alone: an admin of the club may
-- neither change its role, module permissions, player link or sign-in names
-- nor delete it. Granting the superadmin role was already refused.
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
  IF OLD.role = 3 AND NOT own
     AND (NEW.role IS DISTINCT FROM OLD.role
          OR NEW.module_permissions IS DISTINCT FROM OLD.module_permissions
          OR NEW.player_id IS DISTINCT FROM OLD.player_id
          OR NEW.username IS DISTINCT FROM OLD.username
          OR NEW.email IS DISTINCT FROM OLD.email) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
      DETAIL = 'a superadmin''s account changes only by a superadmin';
  END IF;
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

DROP POLICY IF EXISTS kx_delete ON public.users;
CREATE POLICY kx_delete ON public.users FOR DELETE TO authenticated
  USING ((organization_id = (SELECT public.kx_current_org()) AND (SELECT public.kx_current_is_admin())
          AND role IS DISTINCT FROM 3)
         OR (SELECT public.kx_current_role()) = 3);
