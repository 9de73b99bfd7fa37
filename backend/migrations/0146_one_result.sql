-- A challenge has one result. Two games of the same two players of a ladder
-- that start from the very same seats on the same day are one challenge's
-- result entered twice (on two devices before either synced): the second is
-- refused, so that positions move only through the game the server took.
-- Named to fire after the role rules and before the ladder's own moves.

CREATE OR REPLACE FUNCTION public.kx_one_result() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.games g WHERE g.id = NEW.id) THEN
    RETURN NEW;  -- the same game again
  END IF;
  IF EXISTS (
       SELECT 1 FROM public.games g
        WHERE g.tournament_id = NEW.tournament_id AND g.organization_id = NEW.organization_id
          AND (g.played_at AT TIME ZONE 'UTC')::date = (NEW.played_at AT TIME ZONE 'UTC')::date
          AND ((g.challenger_id = NEW.challenger_id AND g.opponent_id = NEW.opponent_id
                AND g.pos_challenger_before = NEW.pos_challenger_before
                AND g.pos_opponent_before = NEW.pos_opponent_before
                AND g.row_challenger_before IS NOT DISTINCT FROM NEW.row_challenger_before
                AND g.slot_challenger_before IS NOT DISTINCT FROM NEW.slot_challenger_before
                AND g.row_opponent_before IS NOT DISTINCT FROM NEW.row_opponent_before
                AND g.slot_opponent_before IS NOT DISTINCT FROM NEW.slot_opponent_before)
            OR (g.challenger_id = NEW.opponent_id AND g.opponent_id = NEW.challenger_id
                AND g.pos_challenger_before = NEW.pos_opponent_before
                AND g.pos_opponent_before = NEW.pos_challenger_before
                AND g.row_challenger_before IS NOT DISTINCT FROM NEW.row_opponent_before
                AND g.slot_challenger_before IS NOT DISTINCT FROM NEW.slot_opponent_before
                AND g.row_opponent_before IS NOT DISTINCT FROM NEW.row_challenger_before
                AND g.slot_opponent_before IS NOT DISTINCT FROM NEW.slot_challenger_before))) THEN
    RAISE EXCEPTION 'this challenge has a result already' USING ERRCODE = '23505';
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_one_result() FROM PUBLIC;

DROP TRIGGER IF EXISTS kx_rules_a_one_result ON public.games;
CREATE TRIGGER kx_rules_a_one_result BEFORE INSERT ON public.games
  FOR EACH ROW EXECUTE FUNCTION public.kx_one_result();
