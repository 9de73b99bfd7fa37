-- A row whose parent is not on the server yet is answered as such (23K05),
-- whatever other rule it breaks: the rights a row's tournament, team or
-- challenge gives cannot be read while it is missing, and the device sends
-- the row again after its parent. kx_0_row_parents (attached by the generated
-- 0241_row_links.sql) runs before the guards and the role rules; a row naming
-- a row the server deleted, or a describing pointer, is still decided by
-- kx_row_refs after them.
--
-- A creator adds his tournament's directors and deadlines whenever the rows
-- reach the server: that he created it is what the server noted when it took
-- the tournament from him, not a time since then.
--
-- A member's write of what the club keeps about him is refused rather than
-- left out while the write answers success.

-- BEFORE INSERT OR UPDATE. TG_ARGV[0]: [[column, table], ...]. Only a row of
-- the caller's own club: another club's is the row rules' to refuse, and
-- must not tell which of that club's ids exist.
CREATE OR REPLACE FUNCTION public.kx_row_parents() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  n jsonb;
  o jsonb;
  r jsonb;
  c text;
  org text;
  scoped boolean;
BEGIN
  IF NOT public.kx_device_caller() THEN
    RETURN NEW;
  END IF;
  -- an upsert of a row that exists: the update that follows decides
  IF TG_OP = 'INSERT' AND public.kx_row_exists(TG_RELID::regclass, NEW.id) THEN
    RETURN NEW;
  END IF;
  n := to_jsonb(NEW);
  scoped := n ? 'organization_id';
  org := public.kx_caller_context() ->> 'org';
  IF org IS NULL OR (scoped AND n ->> 'organization_id' IS DISTINCT FROM org) THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    o := to_jsonb(OLD);
  END IF;
  FOR r IN SELECT jsonb_array_elements(TG_ARGV[0]::jsonb) LOOP
    c := r ->> 0;
    CONTINUE WHEN n ->> c IS NULL;
    CONTINUE WHEN TG_OP = 'UPDATE' AND (n -> c) IS NOT DISTINCT FROM (o -> c);
    CONTINUE WHEN public.kx_club_row_held(r ->> 1, n ->> c, org, scoped);
    CONTINUE WHEN public.kx_club_row_gone(r ->> 1, n ->> c, org);
    RAISE EXCEPTION 'the row this one names does not exist: %.% names % %', TG_TABLE_NAME, c, r ->> 1, n ->> c
      USING ERRCODE = '23K05', DETAIL = c;
  END LOOP;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_row_parents() FROM PUBLIC;

-- Whether the caller created the tournament: the server noted him when it
-- took the tournament from him (kx_tournament_births).
CREATE OR REPLACE FUNCTION public.kx_creates_tournament(ctx jsonb, p_tournament text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.kx_tournament_births b
                   JOIN public.tournaments t ON t.id = b.tournament_id
                  WHERE b.tournament_id = p_tournament AND b.user_id = ctx ->> 'user_id'
                    AND t.organization_id = ctx ->> 'org')
$$;

-- As in 0133, but a write that would change what the club keeps about the
-- member is refused instead of answered as done. (The merge of field times
-- ran before: a field the device did not change holds the server's value.)
CREATE OR REPLACE FUNCTION public.kx_guard_own_player_row() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
  c text;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  ctx := public.kx_caller_context();
  IF NOT public.kx_bound_member(ctx)
     OR public.kx_module_level((ctx ->> 'role')::integer, ctx ->> 'perms', 'masterdata') >= 2 THEN
    RETURN NEW;
  END IF;
  SELECT k INTO c
    FROM unnest(ARRAY['organization_id', 'notes', 'is_guest', 'is_trainer', 'player_number', 'deleted_at',
                      'auto_generated']) AS k
   WHERE (to_jsonb(NEW) -> k) IS DISTINCT FROM (to_jsonb(OLD) -> k)
   LIMIT 1;
  IF c IS NOT NULL THEN
    RAISE EXCEPTION 'permission denied: % of a player is the board''s to change', c
      USING ERRCODE = '42501', DETAIL = c;
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_guard_own_player_row() FROM PUBLIC;
