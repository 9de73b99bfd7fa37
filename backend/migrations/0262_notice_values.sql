-- The values inside a program notice's texts are a member's words: names,
-- dates, places, scores. They do not carry what the program or a sender's
-- head says: a value that opens with "Von …:" (or "From", "De"), a value
-- that holds the wording of one of the program's notice texts, and a line
-- of the notice that opens like a sender's head ("Von Vorstand gegen
-- Kasse:", made of two values) unless it opens with a real name of the club
-- (a player "De Smet" challenging).

-- The words a sender's head opens with, in the three languages.
CREATE OR REPLACE FUNCTION public.kx_head_words() RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT '(Von|From|De)\s'::text $$;

-- Whether a value of a notice says what only the program or a sender's head
-- says.
CREATE OR REPLACE FUNCTION public.kx_notice_value_speaks(p_value text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p_value ~ ('^\s*' || public.kx_head_words() || '[^:]*:')
      OR EXISTS (SELECT 1 FROM public.kx_notice_texts t,
                        LATERAL regexp_split_to_table(t.de, '%[0-9]|\n') AS part(words)
                  WHERE char_length(btrim(part.words)) >= 16
                    AND strpos(lower(p_value), lower(btrim(part.words))) > 0)
$$;

-- Whether a line of a notice opens with a name of the club's: a player's
-- as shown (or as written in full), a team's, an account's.
CREATE OR REPLACE FUNCTION public.kx_line_opens_with_club_name(p_org text, p_line text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  line text := btrim(p_line);
BEGIN
  PERFORM public.kx_names_asked(p_org);
  IF p_org IS NULL THEN
    RETURN false;
  END IF;
  RETURN EXISTS (
    SELECT 1 FROM (
      SELECT public.kx_player_display_name(p) AS n FROM public.players p
       WHERE p.organization_id = p_org AND p.deleted_at IS NULL
      UNION ALL
      SELECT p.first_name || ' ' || p.last_name FROM public.players p
       WHERE p.organization_id = p_org AND p.deleted_at IS NULL
      UNION ALL
      SELECT t.name FROM public.tournament_teams t WHERE t.organization_id = p_org
      UNION ALL
      SELECT u.username FROM public.users u WHERE u.organization_id = p_org) names
     WHERE nullif(btrim(n), '') IS NOT NULL
       AND left(line, char_length(btrim(n))) = btrim(n)
       AND substr(line, char_length(btrim(n)) + 1, 1) !~ '^[[:alnum:]]');
END
$$;

-- As 0231, each value also judged by what it says.
CREATE OR REPLACE FUNCTION public.kx_notice_piece(p_kind integer, p_name text, p_values jsonb) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  template text;
  vals text[];
BEGIN
  SELECT de INTO template FROM public.kx_notice_texts WHERE kind = p_kind AND name = p_name;
  IF template IS NULL OR jsonb_typeof(coalesce(p_values, '[]'::jsonb)) <> 'array'
     OR EXISTS (SELECT 1 FROM jsonb_array_elements(coalesce(p_values, '[]'::jsonb)) v WHERE jsonb_typeof(v) <> 'string') THEN
    RETURN NULL;
  END IF;
  vals := ARRAY(SELECT v FROM jsonb_array_elements_text(coalesce(p_values, '[]'::jsonb)) WITH ORDINALITY AS a(v, i) ORDER BY i);
  IF EXISTS (SELECT 1 FROM unnest(vals) v
              WHERE char_length(v) > public.kx_notice_value_max_chars()
                 OR public.kx_without_emoji_joins(v) ~ public.kx_unshown_chars()
                 OR public.kx_notice_value_speaks(v)) THEN
    RETURN NULL;
  END IF;
  RETURN public.kx_filled(template, vals);
END
$$;

-- Whether `p_text` is a program text of `p_kind` (0231) whose lines open
-- like a sender's head only with a name of the club `p_org`.
CREATE OR REPLACE FUNCTION public.kx_is_program_notice_text(p_kind integer, p_text text, p_org text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  said text := substring(coalesce(p_text, '') FROM E'^([^\u2063]*)\u2063');
BEGIN
  IF NOT public.kx_is_program_notice_text(p_kind, p_text) THEN
    RETURN false;
  END IF;
  RETURN NOT EXISTS (SELECT 1 FROM regexp_split_to_table(coalesce(said, ''), E'\n') AS l(line)
                      WHERE l.line ~ ('^\s*' || public.kx_head_words())
                        AND NOT public.kx_line_opens_with_club_name(p_org, l.line));
END
$$;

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
  -- The board writes these kinds in its own words from the send dialog: an
  -- admin's notice without a text mark is his own text, shown as he wrote it.
  IF public.kx_current_is_admin() AND strpos(coalesce(NEW.title, ''), E'\u2063') = 0
     AND strpos(coalesce(NEW.body, ''), E'\u2063') = 0 THEN
    RETURN NEW;
  END IF;
  IF NOT public.kx_is_program_notice_text(NEW.kind::integer, NEW.title, NEW.organization_id)
     OR NOT public.kx_is_program_notice_text(NEW.kind::integer, NEW.body, NEW.organization_id) THEN
    RAISE EXCEPTION 'not_program_text' USING ERRCODE = '22023',
      DETAIL = 'a notice of this kind holds only the program''s own texts';
  END IF;
  RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION public.kx_head_words(), public.kx_notice_value_speaks(text),
  public.kx_line_opens_with_club_name(text, text), public.kx_is_program_notice_text(integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_head_words(), public.kx_notice_value_speaks(text),
  public.kx_line_opens_with_club_name(text, text), public.kx_is_program_notice_text(integer, text, text)
  TO authenticated, service_role;
