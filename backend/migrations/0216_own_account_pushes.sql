-- A member's device sends his own account row (his name, his e-mail) as an
-- upsert, which meets the insert rules of accounts as well as the update
-- rules, and only admins insert accounts: so a member's new name never
-- reached the server. A row that is already the caller's own account passes
-- the insert rules, since it can only turn into the update that the update
-- rules and the account guards (roles, permissions, club, player link, own
-- fields, names) then decide.
CREATE OR REPLACE FUNCTION public.kx_is_own_user_row(p_id text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.users u WHERE u.id = p_id AND u.supabase_user_id = auth.uid()::text)
$$;
REVOKE ALL ON FUNCTION public.kx_is_own_user_row(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_is_own_user_row(text) TO authenticated, service_role;

DROP POLICY IF EXISTS kx_insert ON public.users;
CREATE POLICY kx_insert ON public.users FOR INSERT TO authenticated
  WITH CHECK ((organization_id = (SELECT public.kx_current_org()) AND (SELECT public.kx_current_is_admin()))
              OR (supabase_user_id = (SELECT auth.uid()::text) AND organization_id IS NULL AND role = 0)
              OR (supabase_user_id = (SELECT auth.uid()::text) AND role IN (0, 1)
                  AND NOT (SELECT public.kx_has_admin_user()))
              OR (supabase_user_id = (SELECT auth.uid()::text) AND public.kx_is_own_user_row(id))
              OR (SELECT public.kx_current_role()) = 3);
