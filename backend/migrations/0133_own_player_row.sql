-- A member edits his own player row (and his wards') as his profile: the
-- personal fields and notice settings. What the club keeps about him, his
-- notes, guest and trainer marks, number and deletion, stays the board's;
-- his write of those is left out. Members who write master data are not
-- bound by this.
CREATE OR REPLACE FUNCTION public.kx_guard_own_player_row() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  ctx := public.kx_caller_context();
  IF NOT public.kx_bound_member(ctx)
     OR public.kx_module_level((ctx ->> 'role')::integer, ctx ->> 'perms', 'masterdata') >= 2 THEN
    RETURN NEW;
  END IF;
  NEW.organization_id := OLD.organization_id;
  NEW.notes := OLD.notes;
  NEW.is_guest := OLD.is_guest;
  NEW.is_trainer := OLD.is_trainer;
  NEW.player_number := OLD.player_number;
  NEW.deleted_at := OLD.deleted_at;
  NEW.auto_generated := OLD.auto_generated;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_guard_own_player_row() FROM PUBLIC;
DROP TRIGGER IF EXISTS kx_guard_own_player_row ON public.players;
CREATE TRIGGER kx_guard_own_player_row BEFORE UPDATE ON public.players
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_own_player_row();
