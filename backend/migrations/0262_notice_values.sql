-- The values inside a program notice's texts are a member's words: names,
-- dates, places, scores, a challenge's title. They do not carry what the
-- program or a sender's head says: a clause that reads "Von …:" (or "From",
-- "De"; in any case, look-alike letters and colons), a whole line or
-- sentence of one of the program's notice texts; and no clause of a line
-- opens like a sender's head ("Von Vorstand gegen Kasse:", made of two
-- values) unless it opens with a player's name as the board entered it (a
-- player "De Smet" challenging).

-- The words a sender's head opens with, in the three languages, as their
-- look-alike keys (kx_name_key): what is compared is the key of a text, so
-- that case, look-alike letters, blanks and colons of every kind read as
-- the plain ones.
CREATE OR REPLACE FUNCTION public.kx_head_words() RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT '(' || public.kx_name_key('Von') || '|' || public.kx_name_key('From') || '|' || public.kx_name_key('De') || ')'
$$;

-- Where in a key a clause begins: at its start or after a sentence's or a
-- clause's mark (as the key writes them).
CREATE OR REPLACE FUNCTION public.kx_clause_start() RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT '(^|[.!?,;:ー-])\s*'::text $$;

-- Whether a value of a notice says what only the program or a sender's head
-- says: a clause that is a head (a head's word, words, a colon), a whole
-- line of a program text, or a whole sentence of one. Titles and names that
-- only share words with the program's texts are a member's own.
CREATE OR REPLACE FUNCTION public.kx_notice_value_speaks(p_value text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH k AS (SELECT coalesce(public.kx_name_key(p_value), '') AS v)
  SELECT k.v ~ (public.kx_clause_start() || public.kx_head_words() || ' [^:.!?]*:')
      OR EXISTS (SELECT 1 FROM public.kx_notice_texts t,
                        LATERAL regexp_split_to_table(t.de, '\n') AS line(words)
                  WHERE line.words !~ '%[0-9]' AND k.v = public.kx_name_key(line.words))
      OR EXISTS (SELECT 1 FROM public.kx_notice_texts t,
                        LATERAL regexp_split_to_table(t.de, '%[0-9]|\n') AS part(words),
                        LATERAL regexp_matches(part.words, '[^.!?]*[.!?]', 'g') AS sentence(m)
                  WHERE char_length(btrim(sentence.m[1])) >= 12
                    AND strpos(k.v, public.kx_name_key(sentence.m[1])) > 0)
    FROM k
$$;

-- Players' names as the board entered them, by their key: a line may open
-- with one as with a head's word. (Nicknames, user names and team names are
-- a member's choice, so they open no such line.)
CREATE INDEX IF NOT EXISTS players_kx_full_name_key
  ON public.players (organization_id, public.kx_name_key(first_name || ' ' || last_name));

-- Whether a clause of a notice opens with a player's name of the club as
-- the board entered it.
CREATE OR REPLACE FUNCTION public.kx_line_opens_with_club_name(p_org text, p_line text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  words text[] := regexp_split_to_array(coalesce(public.kx_name_key(p_line), ''), ' ');
  openings text[];
BEGIN
  PERFORM public.kx_names_asked(p_org);
  IF p_org IS NULL THEN
    RETURN false;
  END IF;
  -- The line's first words, one to six of them, each as a name would end.
  openings := ARRAY(SELECT rtrim(array_to_string(words[1:n], ' '), ',;:.!?')
                      FROM generate_series(1, least(6, cardinality(words))) AS n);
  RETURN EXISTS (SELECT 1 FROM public.players p
                  WHERE p.organization_id = p_org AND p.deleted_at IS NULL
                    AND public.kx_name_key(p.first_name || ' ' || p.last_name) = ANY (openings));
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
  -- Every clause of a line that opens with a head's word opens with a name.
  RETURN NOT EXISTS (SELECT 1 FROM regexp_split_to_table(coalesce(said, ''), E'\n') AS l(line),
                            LATERAL (SELECT coalesce(public.kx_name_key(l.line), '') AS k) AS keyed,
                            LATERAL (SELECT public.kx_clause_start() || public.kx_head_words() || ' ' AS p) AS head,
                            LATERAL generate_series(1, (SELECT count(*) FROM regexp_matches(keyed.k, head.p, 'g'))::integer) AS n
                      WHERE NOT public.kx_line_opens_with_club_name(
                              p_org, substr(keyed.k, regexp_instr(keyed.k, head.p, 1, n, 0, '', 2))));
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

REVOKE ALL ON FUNCTION public.kx_head_words(), public.kx_clause_start(), public.kx_notice_value_speaks(text),
  public.kx_line_opens_with_club_name(text, text), public.kx_is_program_notice_text(integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_head_words(), public.kx_clause_start(), public.kx_notice_value_speaks(text),
  public.kx_line_opens_with_club_name(text, text), public.kx_is_program_notice_text(integer, text, text)
  TO authenticated, service_role;
