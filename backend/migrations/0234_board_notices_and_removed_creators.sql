-- The board writes notices of the program's kinds in its own words from the
-- send dialog: an admin's notice whose title and body carry no text mark is
-- his own text and is shown as he wrote it. A marked text is still held to
-- the program's texts, from anyone, so that nothing reads as the program's.
CREATE OR REPLACE FUNCTION public.kx_program_notice_rule() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') OR NOT (NEW.kind = ANY (public.kx_program_notice_kinds())) THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND NEW.kind IS NOT DISTINCT FROM OLD.kind AND NEW.title IS NOT DISTINCT FROM OLD.title
     AND NEW.body IS NOT DISTINCT FROM OLD.body THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' AND ARRAY['kind', 'title', 'body'] <@ public.kx_unchanged_keys(
       'public.messages', jsonb_build_object('id', NEW.id, 'kind', NEW.kind, 'title', NEW.title, 'body', NEW.body)) THEN
    RETURN NEW;
  END IF;
  IF public.kx_current_is_admin() AND strpos(coalesce(NEW.title, ''), E'\u2063') = 0
     AND strpos(coalesce(NEW.body, ''), E'\u2063') = 0 THEN
    RETURN NEW;
  END IF;
  IF NOT public.kx_is_program_notice_text(NEW.kind::integer, NEW.title)
     OR NOT public.kx_is_program_notice_text(NEW.kind::integer, NEW.body) THEN
    RAISE EXCEPTION 'not_program_text' USING ERRCODE = '22023',
      DETAIL = 'a notice of this kind holds only the program''s own texts';
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_program_notice_rule() FROM PUBLIC;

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
