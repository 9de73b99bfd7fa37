-- A device whose answer was lost sends its deadline processing again, with
-- the time it sent the first time; the server moved that time onto its own
-- clock when it stored it, so the two differ and the resend was refused as
-- a second processing. The server now keeps, per deadline, the time and the
-- account the processing was sent with: the same again is the same
-- processing (the stored time stays), anything else is still refused.
CREATE TABLE IF NOT EXISTS public.kx_deadline_processings (
  deadline_id text PRIMARY KEY,
  sent_at timestamptz NOT NULL,
  sent_by text NOT NULL
);
ALTER TABLE public.kx_deadline_processings ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.kx_deadline_processings FROM PUBLIC, anon, authenticated;

-- BEFORE INSERT OR UPDATE, before the stamps are moved: sees what the
-- device sent.
CREATE OR REPLACE FUNCTION public.kx_deadline_processed_once() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  caller text := coalesce(auth.uid()::text, '');
  first public.kx_deadline_processings%ROWTYPE;
BEGIN
  IF NEW.processed_at IS NULL THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND OLD.processed_at IS NOT NULL THEN
    IF NEW.processed_at IS NOT DISTINCT FROM OLD.processed_at THEN
      RETURN NEW;
    END IF;
    SELECT * INTO first FROM public.kx_deadline_processings WHERE deadline_id = OLD.id;
    IF FOUND AND first.sent_at = NEW.processed_at AND first.sent_by = caller THEN
      NEW.processed_at := OLD.processed_at;
      RETURN NEW;
    END IF;
    RAISE EXCEPTION 'this deadline was processed already' USING ERRCODE = '23K06';
  END IF;
  -- The first processing (an insert of a row already held goes on as its
  -- update, which notes it).
  IF TG_OP = 'UPDATE' OR NOT public.kx_row_exists(TG_RELID::regclass, NEW.id) THEN
    INSERT INTO public.kx_deadline_processings (deadline_id, sent_at, sent_by)
    VALUES (NEW.id, NEW.processed_at, caller)
    ON CONFLICT (deadline_id) DO UPDATE SET sent_at = EXCLUDED.sent_at, sent_by = EXCLUDED.sent_by;
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_deadline_processed_once() FROM PUBLIC;

DROP TRIGGER IF EXISTS kx_0_deadline_processed_once ON public.tournament_deadlines;
CREATE TRIGGER kx_0_deadline_processed_once BEFORE INSERT OR UPDATE ON public.tournament_deadlines
  FOR EACH ROW EXECUTE FUNCTION public.kx_deadline_processed_once();
