-- Names are compared as they are written. A capital I looks like a small l,
-- but a capital L lowered is an l too: folding letter case after the
-- look-alike mapping took "Lan Wong" for "Ian Wong". So what reads as a
-- stroke (I, l, 1, | and their look-alikes, all "l" in a skeleton) is read
-- by its word, as a reader reads it: in a word of capitals an I, at the
-- start of a word in small letters an I, inside one an l, after a small
-- letter an l; else it stays a stroke, neither I nor l. Then letter case is
-- folded. "OTTO lMHOF" and "lan Wong" still read as "Otto Imhof" and
-- "Ian Wong"; "Lan Wong" stays itself.
--
-- A name is refused only where it imitates another account: a player counts
-- while an account is shown as him; a player nobody signs in as is in no
-- member's way. Names without a Latin letter are namesakes by their own
-- letters. The rule's functions answer only about the caller's own club.

-- What a stroke read as neither I nor l stands for: no name holds it
-- (private use, refused by kx_bad_name), no case mapping yields it.
CREATE OR REPLACE FUNCTION public.kx_stroke() RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT chr(57344) $$;

-- A skeleton with each stroke read by its word (words: runs of letters and
-- their marks).
CREATE OR REPLACE FUNCTION public.kx_read_strokes(p text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  chars text[] := string_to_array(coalesce(p, ''), NULL);
  n integer := coalesce(array_length(chars, 1), 0);
  i integer := 1;
  j integer;
  k integer;
  c text;
  caps integer;
  smalls integer;
  later_caps integer;
BEGIN
  IF strpos(coalesce(p, ''), 'l') = 0 THEN
    RETURN p;
  END IF;
  WHILE i <= n LOOP
    c := chars[i];
    IF NOT (c = 'l' OR c <> lower(c) OR c <> upper(c) OR c ~ public.kx_mark_chars()) THEN
      i := i + 1;
      CONTINUE;
    END IF;
    j := i;
    caps := 0;
    smalls := 0;
    later_caps := 0;
    WHILE j <= n LOOP
      c := chars[j];
      EXIT WHEN NOT (c = 'l' OR c <> lower(c) OR c <> upper(c) OR c ~ public.kx_mark_chars());
      IF c <> 'l' AND c <> lower(c) THEN
        caps := caps + 1;
        IF j > i THEN
          later_caps := later_caps + 1;
        END IF;
      ELSIF c <> 'l' AND c <> upper(c) THEN
        smalls := smalls + 1;
      END IF;
      j := j + 1;
    END LOOP;
    FOR k IN i .. j - 1 LOOP
      CONTINUE WHEN chars[k] <> 'l';
      chars[k] := CASE
        WHEN caps >= 2 AND smalls = 0 THEN 'I'
        WHEN smalls > 0 AND later_caps = 0 THEN CASE WHEN k = i THEN 'I' ELSE 'l' END
        WHEN k = i THEN 'I'
        WHEN chars[k - 1] = 'l' OR chars[k - 1] <> upper(chars[k - 1]) THEN 'l'
        ELSE public.kx_stroke() END;
    END LOOP;
    i := j;
  END LOOP;
  RETURN array_to_string(chars, '');
END
$$;


-- A name's skeleton as written: strokes read by their words, then in small
-- letters, mapped again after the fold ("M" to "m" to "rn"); a dot above a
-- dotted letter is none.
CREATE OR REPLACE FUNCTION public.kx_written_skeleton(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(public.kx_skeleton(lower(public.kx_read_strokes(public.kx_skeleton(p)))),
                        '([ijl\uE000])\u0307', '\1', 'g')
$$;

CREATE OR REPLACE FUNCTION public.kx_name_look(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(public.kx_written_skeleton(public.kx_name_plain(p)), '')
$$;
REINDEX INDEX public.players_kx_name_look;
REINDEX INDEX public.users_kx_name_look;

-- Namesakes as the application groups them where a name is written in
-- Latin letters; a name with other letters (Cyrillic, Greek, CJK, emoji) by
-- all its letters, composed, in small letters, signs and blanks as one
-- blank: so that copies of it are namesakes, and a name that differs only
-- in letters the Latin reading drops is none.
CREATE OR REPLACE FUNCTION public.kx_namesake_key(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN normalize(coalesce(p, ''), NFC)
                   ~ '^[\u0001-\u024F\u0300-\u036F\u1E00-\u1EFF\u00A0\u1680\u2000-\u200A\u202F\u205F\u3000]*$' THEN latin
              ELSE nullif(btrim(regexp_replace(lower(normalize(coalesce(p, ''), NFC)),
                                               '([\s\u00A0\u1680\u2000-\u200A\u202F\u205F\u3000]|[!-/:-@[-`{-~])+',
                                               ' ', 'g')), '')
         END
    FROM (SELECT btrim(regexp_replace(
                   replace(replace(translate(lower(normalize(coalesce(p, ''), NFC)),
                                             'äáàâãåéèêëíìîïöóòôõüúùûçñÄÁÀÂÃÅÉÈÊËÍÌÎÏÖÓÒÔÕÜÚÙÛÇÑ',
                                             'aaaaaaeeeeiiiiooooouuuucnaaaaaaeeeeiiiiooooouuuucn'),
                                   'ß', 'ss'), 'ẞ', 'ss'),
                   '[^a-z0-9]+', ' ', 'g')) AS latin) x
$$;
REINDEX INDEX public.players_kx_namesake_key;

-- A caller asks about names of his own club only (a superadmin of any); the
-- server's own writes, its procedures' checks and the rules a write fires
-- are not callers.
CREATE OR REPLACE FUNCTION public.kx_names_asked(p_org text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF pg_trigger_depth() = 0 AND auth.uid() IS NOT NULL AND p_org IS NOT NULL
     AND p_org IS DISTINCT FROM public.kx_current_org()
     AND public.kx_current_role() IS DISTINCT FROM 3 THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
      DETAIL = 'a club''s names are told to its own members only';
  END IF;
END
$$;

-- Whether `p_name` looks, in the club, like the name another account is
-- shown by: a player's an account is linked to (other than `p_player`), or
-- the user name of an account without a player (other than `p_user`). A
-- player's name (`p_player` given) is free next to another player's of the
-- same name: they are namesakes, told apart where shown.
CREATE OR REPLACE FUNCTION public.kx_name_clash(p_org text, p_name text, p_player text, p_user text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  k text := public.kx_name_key(p_name);
  l text := public.kx_name_look(p_name);
  s text := public.kx_namesake_key(p_name);
BEGIN
  PERFORM public.kx_names_asked(p_org);
  IF k IS NULL OR p_org IS NULL THEN
    RETURN false;
  END IF;
  RETURN EXISTS (SELECT 1 FROM public.players p
                  WHERE p.organization_id = p_org
                    AND (public.kx_name_key(public.kx_shown_name(p.nickname, p.first_name, p.last_name)) = k
                         OR public.kx_name_look(public.kx_shown_name(p.nickname, p.first_name, p.last_name)) = l)
                    AND p.id IS DISTINCT FROM p_player AND p.deleted_at IS NULL
                    AND (p_player IS NULL
                         OR public.kx_namesake_key(public.kx_shown_name(p.nickname, p.first_name, p.last_name))
                            IS DISTINCT FROM s)
                    AND EXISTS (SELECT 1 FROM public.users a
                                 WHERE a.player_id = p.id AND a.organization_id = p_org
                                   AND a.id IS DISTINCT FROM p_user))
      OR EXISTS (SELECT 1 FROM public.users u
                  WHERE u.organization_id = p_org
                    AND (public.kx_name_key(u.username) = k OR public.kx_name_look(u.username) = l)
                    AND u.id IS DISTINCT FROM p_user
                    AND (u.player_id IS NULL OR NOT EXISTS (SELECT 1 FROM public.players q
                                                             WHERE q.id = u.player_id AND q.organization_id = p_org)));
END
$$;

CREATE OR REPLACE FUNCTION public.kx_refuse_user_name(p_org text, p_username text, p_user text) RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM public.kx_names_asked(p_org);
  IF EXISTS (SELECT 1 FROM public.users u
              WHERE u.organization_id = p_org AND lower(u.username) = lower(btrim(p_username))
                AND u.id IS DISTINCT FROM p_user) THEN
    RAISE EXCEPTION 'username_taken' USING ERRCODE = '23505',
      DETAIL = 'another account of the club has this user name';
  END IF;
END
$$;

-- (As 0230, asked only of the caller's own club.)
CREATE OR REPLACE FUNCTION public.kx_player_told_apart(p public.players) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  shown text := public.kx_player_display_name(p);
  home text := nullif(btrim(coalesce(p.home_town, '')), '');
  key text := public.kx_namesake_key(public.kx_player_display_name(p));
BEGIN
  PERFORM public.kx_names_asked(p.organization_id);
  RETURN (
    WITH others AS (
      SELECT q.* FROM public.players q
       WHERE q.organization_id = p.organization_id AND q.id IS DISTINCT FROM p.id AND q.deleted_at IS NULL
         AND public.kx_namesake_key(public.kx_shown_name(q.nickname, q.first_name, q.last_name)) = key)
    SELECT CASE
      WHEN NOT EXISTS (SELECT 1 FROM others) THEN shown
      WHEN home IS NOT NULL AND NOT EXISTS (SELECT 1 FROM others o WHERE lower(btrim(o.home_town)) = lower(home))
        THEN shown || ' (' || home || ')'
      WHEN p.birth_year IS NOT NULL AND NOT EXISTS (SELECT 1 FROM others o WHERE o.birth_year = p.birth_year)
        THEN shown || ' (' || p.birth_year || ')'
      WHEN p.player_number IS NOT NULL AND NOT EXISTS (SELECT 1 FROM others o WHERE o.player_number = p.player_number)
        THEN shown || ' (#' || p.player_number || ')'
      -- Else his place among them, in the order of the player lists.
      ELSE shown || ' (' || (1 + (SELECT count(*) FROM others o
                                   WHERE (o.last_name, o.first_name, o.id) < (p.last_name, p.first_name, p.id))) || ')'
    END);
END
$$;

REVOKE ALL ON FUNCTION public.kx_stroke(), public.kx_read_strokes(text), public.kx_written_skeleton(text),
  public.kx_names_asked(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_stroke(), public.kx_read_strokes(text), public.kx_written_skeleton(text),
  public.kx_names_asked(text) TO authenticated, service_role;
