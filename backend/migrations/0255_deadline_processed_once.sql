-- A ladder deadline is processed once. A device that processed it without
-- knowing that another had (offline meanwhile) sends a second processing
-- time and a seat plan of its own; merged field by field into the first,
-- the two plans put two players on one place. The second processing is
-- refused with a code of its own (before the merge, on what the device
-- sent), and the device takes the server's rows again.
CREATE OR REPLACE FUNCTION public.kx_deadline_processed_once() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
  IF OLD.processed_at IS NOT NULL AND NEW.processed_at IS NOT NULL
     AND NEW.processed_at IS DISTINCT FROM OLD.processed_at THEN
    RAISE EXCEPTION 'this deadline was processed already' USING ERRCODE = '23K06';
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_deadline_processed_once() FROM PUBLIC;

DROP TRIGGER IF EXISTS kx_0_deadline_processed_once ON public.tournament_deadlines;
CREATE TRIGGER kx_0_deadline_processed_once BEFORE UPDATE ON public.tournament_deadlines
  FOR EACH ROW EXECUTE FUNCTION public.kx_deadline_processed_once();
