-- A notice of a kind the program writes (a game's result, a challenge, a
-- friend's request, a duel) comes from a member's device, so the server
-- reads what it says: its title and its body are each one of the program's
-- texts of that kind, in the stored form (the German wording, the mark, the
-- text's name and its values; or the pieces of several lines), with values
-- that hold no line break or hidden character; an admin's unmarked notice is
-- his own words. Anything else is refused, so
-- that no member's words read as the program's or the board's, and no notice
-- but a private message carries a sender's head.

CREATE TABLE IF NOT EXISTS public.kx_notice_texts (
  kind integer NOT NULL,
  name text NOT NULL,
  de text NOT NULL,
  PRIMARY KEY (kind, name)
);
REVOKE ALL ON public.kx_notice_texts FROM PUBLIC, anon, authenticated;
DELETE FROM public.kx_notice_texts;
INSERT INTO public.kx_notice_texts (kind, name, de) VALUES
  (1, 'turnierRun.resultNoticeTitle', 'Spielergebnis eingetragen'),
  (1, 'turnierRun.resultNoticeBody', E'Runde %1\n%2 gegen %3\n\nErgebnis: %4:%5\nSieger: %6'),
  (1, 'notices.youWonAgainst', 'Du hast gegen %1 gewonnen.'),
  (1, 'notices.youLostAgainst', 'Du hast gegen %1 verloren.'),
  (1, 'notices.versus', '%1 gegen %2'),
  (1, 'notices.resultLine', 'Ergebnis: %1:%2'),
  (1, 'notices.winnerLine', 'Sieger: %1'),
  (1, 'notices.whenLine', 'Wann: %1 um %2 Uhr'),
  (1, 'notices.venueLine', 'Spielort: %1'),
  (1, 'notices.venueLaneLine', 'Spielort: %1, Bahn %2'),
  (1, 'notices.enteredByLine', 'Eingetragen von: %1'),
  (4, 'notices.fannyTitle', 'Küss die Fany'),
  (4, 'notices.fannyBody', 'Du hast gegen %1 mit 0:%2 verloren — Tradition verpflichtet: Küss die Fany!'),
  (2, 'notices.challengeTitle', 'Neue Herausforderung'),
  (2, 'notices.challengeBody', '%1 hat dich herausgefordert.'),
  (2, 'notices.challengeBodyNoName', 'Du hast eine neue Herausforderung erhalten.'),
  (6, 'notices.challengeAcceptedTitle', 'Herausforderung angenommen'),
  (6, 'notices.challengeAcceptedBody', '%1 hat deine Herausforderung angenommen. Termin: %2.'),
  (6, 'notices.challengeAcceptedBodyNoName', 'Deine Herausforderung wurde angenommen. Termin: %1.'),
  (18, 'challengeSocial.friendRequestTitle', 'Neue Freundschaftsanfrage'),
  (18, 'challengeSocial.friendRequestNotice', '%1 möchte mit dir befreundet sein.'),
  (19, 'duels.noticeTitle', 'Neue Herausforderung'),
  (19, 'duels.noticeBody', '%1 fordert dich heraus: %2'),
  (20, 'duels.resultTitle', '💥 Duell-Ergebnis 💥'),
  (20, 'duels.resultBody', '🥊 %1 schlägt %2 mit %3:%4 Punkten! 💥 POW! 💨 Der Staub legt sich – einer steht, einer liegt. 🏆');

-- The kinds whose notices are the program's texts alone.
CREATE OR REPLACE FUNCTION public.kx_program_notice_kinds() RETURNS integer[]
LANGUAGE sql IMMUTABLE AS $$ SELECT ARRAY[1, 2, 4, 6, 18, 19, 20] $$;

-- A value's longest: a name, a title, a date.
CREATE OR REPLACE FUNCTION public.kx_notice_value_max_chars() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 200 $$;

-- `p_template` with %1, %2, ... filled from `p_values` in one pass, as the
-- application fills them (a place without its value stays as it is).
CREATE OR REPLACE FUNCTION public.kx_filled(p_template text, p_values text[]) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(string_agg(CASE WHEN t.m[1] ~ '^%[1-9]$' AND substr(t.m[1], 2)::integer <= coalesce(cardinality(p_values), 0)
                                  THEN p_values[substr(t.m[1], 2)::integer] ELSE t.m[1] END, '' ORDER BY t.i), '')
    FROM regexp_matches(p_template, '(%[0-9]|[^%]+|%)', 'g') WITH ORDINALITY AS t(m, i)
$$;

-- The German wording of one text of kind `p_kind` with the values of
-- `p_values` (a JSON array of strings); none where the name is no text of
-- the kind or a value is not one a notice holds.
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
                 OR public.kx_without_emoji_joins(v) ~ public.kx_unshown_chars()) THEN
    RETURN NULL;
  END IF;
  RETURN public.kx_filled(template, vals);
END
$$;

-- Whether `p_text` is a text the program writes for notices of `p_kind`:
-- its German wording, the mark, and what it says, which says that wording.
CREATE OR REPLACE FUNCTION public.kx_is_program_notice_text(p_kind integer, p_text text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  parts text[] := regexp_match(coalesce(p_text, ''), E'^([^\u2063]*)\u2063kx-text:(.*)$');
  said text;
  pieces jsonb;
  piece jsonb;
BEGIN
  IF parts IS NULL THEN
    RETURN false;
  END IF;
  BEGIN
    IF left(parts[2], 1) = '+' THEN
      pieces := substr(parts[2], 2)::jsonb;
      IF jsonb_typeof(pieces) <> 'array' OR jsonb_array_length(pieces) = 0 THEN
        RETURN false;
      END IF;
      said := '';
      FOR piece IN SELECT p FROM jsonb_array_elements(pieces) WITH ORDINALITY AS a(p, i) ORDER BY i LOOP
        IF jsonb_typeof(piece) = 'string' THEN
          -- Between the lines, nothing but their breaks.
          IF piece #>> '{}' !~ E'^[ \n]*$' THEN
            RETURN false;
          END IF;
          said := said || (piece #>> '{}');
        ELSIF jsonb_typeof(piece) = 'array' AND jsonb_array_length(piece) > 0
              AND jsonb_typeof(piece -> 0) = 'string' THEN
          said := said || public.kx_notice_piece(p_kind, piece ->> 0, piece - 0);
        ELSE
          RETURN false;
        END IF;
      END LOOP;
    ELSE
      said := public.kx_notice_piece(p_kind, split_part(parts[2], ' ', 1),
                                     CASE WHEN strpos(parts[2], ' ') > 0
                                          THEN substr(parts[2], strpos(parts[2], ' ') + 1)::jsonb END);
    END IF;
  EXCEPTION WHEN invalid_text_representation THEN
    RETURN false;
  END;
  RETURN said IS NOT NULL AND said = parts[1];
END
$$;

-- BEFORE INSERT OR UPDATE of a message written by a person: a notice of the
-- program's kinds is the program's texts, or it is refused. (A held row
-- sent again is judged as its update would be: unchanged, it passes.)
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
  IF NOT public.kx_is_program_notice_text(NEW.kind::integer, NEW.title)
     OR NOT public.kx_is_program_notice_text(NEW.kind::integer, NEW.body) THEN
    RAISE EXCEPTION 'not_program_text' USING ERRCODE = '22023',
      DETAIL = 'a notice of this kind holds only the program''s own texts';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_program_notice_rule ON public.messages;
CREATE TRIGGER kx_program_notice_rule BEFORE INSERT OR UPDATE ON public.messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_program_notice_rule();

GRANT SELECT ON public.kx_notice_texts TO service_role;
REVOKE ALL ON FUNCTION public.kx_program_notice_kinds(), public.kx_notice_value_max_chars(), public.kx_filled(text, text[]),
  public.kx_notice_piece(integer, text, jsonb), public.kx_is_program_notice_text(integer, text),
  public.kx_program_notice_rule() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_program_notice_kinds(), public.kx_notice_value_max_chars(),
  public.kx_filled(text, text[]), public.kx_notice_piece(integer, text, jsonb),
  public.kx_is_program_notice_text(integer, text) TO authenticated, service_role;
