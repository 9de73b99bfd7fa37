-- A creator whom someone else removed as director of his tournament is no
-- longer its creator for the rules: he cannot add himself back.
CREATE OR REPLACE FUNCTION public.kx_creator_removed() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  DELETE FROM public.kx_tournament_births b
   WHERE b.tournament_id = OLD.tournament_id AND b.user_id = OLD.user_id
     AND public.kx_current_user_id() IS DISTINCT FROM OLD.user_id;
  RETURN OLD;
END
$$;
REVOKE ALL ON FUNCTION public.kx_creator_removed() FROM PUBLIC;
DROP TRIGGER IF EXISTS kx_creator_removed ON public.tournament_directors;
CREATE TRIGGER kx_creator_removed AFTER DELETE ON public.tournament_directors
  FOR EACH ROW EXECUTE FUNCTION public.kx_creator_removed();
