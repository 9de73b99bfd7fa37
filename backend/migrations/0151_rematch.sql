-- One result per challenge, by what the game was entered against. A game
-- names the latest game of the same two players in its ladder that the
-- device held when it was entered (after_game_id; none for their first).
-- Two games of the pair from the very same seats on the same day that name
-- the same previous game were entered on two devices that did not know of
-- each other: one challenge's result twice, and the second is refused. A
-- game that names the first is a rematch and counts.

ALTER TABLE public.games ADD COLUMN IF NOT EXISTS after_game_id text;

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
          AND g.after_game_id IS NOT DISTINCT FROM NEW.after_game_id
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
    -- a code of its own, so that the device can name the case
    RAISE EXCEPTION 'this challenge has a result already' USING ERRCODE = '23K01';
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_one_result() FROM PUBLIC;
