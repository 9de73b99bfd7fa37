-- An account's access ends with its membership, and an invitation is void
-- the moment an admin revokes it, not at his next sync.

-- AFTER DELETE on users: the sessions of an account that is no member of
-- any club any more are ended; its access tokens stop working at once.
CREATE OR REPLACE FUNCTION public.kx_end_access_of_deleted_user() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, auth, pg_temp AS $$
BEGIN
  IF OLD.supabase_user_id IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM public.users u WHERE u.supabase_user_id = OLD.supabase_user_id) THEN
    UPDATE auth.refresh_tokens SET revoked = true
     WHERE user_id::text = OLD.supabase_user_id AND NOT revoked;
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION public.kx_end_access_of_deleted_user() FROM PUBLIC;
DROP TRIGGER IF EXISTS kx_end_access ON public.users;
CREATE TRIGGER kx_end_access AFTER DELETE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.kx_end_access_of_deleted_user();

-- Revokes a pending invitation of the caller's club (admins; superadmins
-- any club's). Answers the id, or nothing when there was none to revoke.
CREATE OR REPLACE FUNCTION public.revoke_invitation(p_invitation_id text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller();
  inv public.organization_invitations;
BEGIN
  SELECT * INTO inv FROM public.organization_invitations WHERE id = p_invitation_id;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF NOT (u.role = 3 OR (u.role = 1 AND u.organization_id IS NOT DISTINCT FROM inv.organization_id)) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501';
  END IF;
  DELETE FROM public.organization_invitations WHERE id = inv.id;
  RETURN inv.id;
END
$$;
REVOKE ALL ON FUNCTION public.revoke_invitation(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.revoke_invitation(text) TO authenticated, service_role;
