-- Namesakes are members like any other. Two players of one name (letter
-- case, accents and blanks aside, as the application tells namesakes) each
-- get an account; what tells them apart where the server names a sender
-- (message heads, chat authors) is what the application adds for namesakes:
-- the home town, else the birth year, else the player number, else the
-- place among them. A name is refused only where it imitates another:
-- look-alike characters, hidden characters, or a user name shown like
-- another sender's. Real writing passes, emoji sequences with their joiners,
-- variation selectors and tags included.
--
-- The look-alike keys fold letter case after the mapping too (a look-alike
-- may map to a capital, a capital to a small letter that maps on), and a dot
-- above a dotted letter counts as nothing. The check and the write of a
-- club's names are one step: a lock per club, taken before the check reads.
--
-- User names are one of a kind within the club whatever their letter case.

-- Characters that show as emoji, and what joins or varies them.
CREATE OR REPLACE FUNCTION public.kx_emoji_chars() RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT '[\u00A9\u00AE\u203C\u2049\u2122\u2139\u2194-\u2199\u21A9\u21AA\u231A-\u23FF\u24C2\u25AA-\u25FE\u2600-\u27BF\u2934\u2935\u2B05-\u2B55\u3030\u303D\u3297\u3299\U0001F000-\U0001FAFF]'::text
$$;

-- A text without what holds an emoji sequence together (a flag's tags, a
-- variation selector after an emoji or a keycap's digit, a joiner between two
-- emoji): each shows as part of its emoji, never on its own.
CREATE OR REPLACE FUNCTION public.kx_without_emoji_joins(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(
           regexp_replace(
             regexp_replace(
               regexp_replace(p, '(\U0001F3F4)[\U000E0020-\U000E007E]+\U000E007F', '\1', 'g'),
               '([#*0-9])\uFE0F(?=\u20E3)', '\1', 'g'),
             '(' || public.kx_emoji_chars() || ')[\uFE0E\uFE0F]', '\1', 'g'),
           '(?<=' || public.kx_emoji_chars() || ')\u200D(?=' || public.kx_emoji_chars() || ')', '', 'g')
$$;

CREATE OR REPLACE FUNCTION public.kx_bad_name(p text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT p IS NOT NULL AND (char_length(p) > public.kx_name_max_chars()
         OR public.kx_without_emoji_joins(p) ~ public.kx_unshown_chars()
         OR (btrim(regexp_replace(p, public.kx_blanks(), '', 'g')) <> ''
             AND regexp_replace(normalize(p, NFD), public.kx_blanks() || '|' || public.kx_mark_chars(), '', 'g') = ''))
$$;

-- A skeleton in small letters, mapped again where the small letter looks
-- like another ("M" to "m" to "rn"); a dot above a dotted letter is none.
CREATE OR REPLACE FUNCTION public.kx_folded_skeleton(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(public.kx_skeleton(lower(public.kx_skeleton(p))), '([ijl])\u0307', '\1', 'g')
$$;

CREATE OR REPLACE FUNCTION public.kx_name_key(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(public.kx_folded_skeleton(lower(public.kx_name_plain(p))), '')
$$;
CREATE OR REPLACE FUNCTION public.kx_name_look(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(public.kx_folded_skeleton(public.kx_name_plain(p)), '')
$$;
REINDEX INDEX public.players_kx_name_key;
REINDEX INDEX public.players_kx_name_look;
REINDEX INDEX public.users_kx_name_key;
REINDEX INDEX public.users_kx_name_look;

-- A name as the application groups namesakes: composed, in small letters,
-- the accents it knows folded, every other sign a blank, blanks as one.
CREATE OR REPLACE FUNCTION public.kx_namesake_key(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(btrim(regexp_replace(
           replace(replace(translate(lower(normalize(coalesce(p, ''), NFC)),
                                     'äáàâãåéèêëíìîïöóòôõüúùûçñÄÁÀÂÃÅÉÈÊËÍÌÎÏÖÓÒÔÕÜÚÙÛÇÑ',
                                     'aaaaaaeeeeiiiiooooouuuucnaaaaaaeeeeiiiiooooouuuucn'),
                           'ß', 'ss'), 'ẞ', 'ss'),
           '[^a-z0-9]+', ' ', 'g')), '')
$$;
CREATE INDEX IF NOT EXISTS players_kx_namesake_key
  ON public.players (organization_id, public.kx_namesake_key(public.kx_shown_name(nickname, first_name, last_name)));
CREATE INDEX IF NOT EXISTS users_kx_username_lower ON public.users (organization_id, lower(username));

-- Whether `p_name` looks, in the club, like the name another sender is shown
-- by: a player's (other than `p_player`) or an account's without a player
-- (other than `p_user`). A player's name (`p_player` given) is free next to
-- another player's of the same name: they are namesakes, told apart where
-- shown.
CREATE OR REPLACE FUNCTION public.kx_name_clash(p_org text, p_name text, p_player text, p_user text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  k text := public.kx_name_key(p_name);
  l text := public.kx_name_look(p_name);
  s text := public.kx_namesake_key(p_name);
BEGIN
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
                            IS DISTINCT FROM s))
      OR EXISTS (SELECT 1 FROM public.users u
                  WHERE u.organization_id = p_org
                    AND (public.kx_name_key(u.username) = k OR public.kx_name_look(u.username) = l)
                    AND u.id IS DISTINCT FROM p_user
                    AND (u.player_id IS NULL OR NOT EXISTS (SELECT 1 FROM public.players q
                                                             WHERE q.id = u.player_id AND q.organization_id = p_org)));
END
$$;

-- The club's names are checked and written one writer at a time.
CREATE OR REPLACE FUNCTION public.kx_lock_names(p_org text) RETURNS void
LANGUAGE sql VOLATILE AS $$
  SELECT pg_advisory_xact_lock(hashtextextended('kx_names:' || coalesce(p_org, ''), 0))
$$;

CREATE OR REPLACE FUNCTION public.kx_refuse_user_name(p_org text, p_username text, p_user text) RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.users u
              WHERE u.organization_id = p_org AND lower(u.username) = lower(btrim(p_username))
                AND u.id IS DISTINCT FROM p_user) THEN
    RAISE EXCEPTION 'username_taken' USING ERRCODE = '23505',
      DETAIL = 'another account of the club has this user name';
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public.kx_user_name_rule() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  player public.players;
BEGIN
  IF NOT public.kx_person_writes() THEN
    RETURN NEW;
  END IF;
  -- A held row sent again (an upsert) is judged as its update would be.
  IF TG_OP = 'INSERT' AND ARRAY['username', 'organization_id', 'player_id'] <@ public.kx_unchanged_keys(
       'public.users', jsonb_build_object('id', NEW.id, 'username', NEW.username, 'organization_id', NEW.organization_id,
                                          'player_id', NEW.player_id)) THEN
    RETURN NEW;
  END IF;
  IF (TG_OP = 'INSERT' OR NEW.username IS DISTINCT FROM OLD.username) AND public.kx_bad_name(NEW.username) THEN
    PERFORM public.kx_refuse_name(NEW.username, NULL, NULL, NULL);
  END IF;
  IF NEW.organization_id IS NULL
     OR (TG_OP = 'UPDATE' AND NEW.username IS NOT DISTINCT FROM OLD.username
         AND NEW.organization_id IS NOT DISTINCT FROM OLD.organization_id
         AND NEW.player_id IS NOT DISTINCT FROM OLD.player_id) THEN
    RETURN NEW;
  END IF;
  -- (The lock before the checks: each reads what the writers before it committed.)
  PERFORM public.kx_lock_names(NEW.organization_id);
  IF TG_OP = 'INSERT' OR NEW.username IS DISTINCT FROM OLD.username
     OR NEW.organization_id IS DISTINCT FROM OLD.organization_id THEN
    PERFORM public.kx_refuse_user_name(NEW.organization_id, NEW.username, NEW.id);
  END IF;
  IF NEW.player_id IS NOT NULL THEN
    SELECT * INTO player FROM public.players WHERE id = NEW.player_id AND organization_id = NEW.organization_id;
  END IF;
  IF player.id IS NOT NULL THEN
    PERFORM public.kx_refuse_name(public.kx_player_display_name(player), NEW.organization_id, player.id, NEW.id);
  ELSE
    PERFORM public.kx_refuse_name(NEW.username, NEW.organization_id, NULL, NEW.id);
  END IF;
  RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION public.kx_player_name_rule() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  account text;
BEGIN
  IF NOT public.kx_person_writes()
     OR (TG_OP = 'UPDATE' AND NEW.nickname IS NOT DISTINCT FROM OLD.nickname
         AND NEW.first_name IS NOT DISTINCT FROM OLD.first_name AND NEW.last_name IS NOT DISTINCT FROM OLD.last_name
         AND NEW.organization_id IS NOT DISTINCT FROM OLD.organization_id) THEN
    RETURN NEW;
  END IF;
  -- A held row sent again (an upsert) is judged as its update would be.
  IF TG_OP = 'INSERT' AND ARRAY['nickname', 'first_name', 'last_name', 'organization_id'] <@ public.kx_unchanged_keys(
       'public.players', jsonb_build_object('id', NEW.id, 'nickname', NEW.nickname, 'first_name', NEW.first_name,
                                            'last_name', NEW.last_name, 'organization_id', NEW.organization_id)) THEN
    RETURN NEW;
  END IF;
  PERFORM public.kx_refuse_name(n, NULL, NULL, NULL) FROM unnest(ARRAY[NEW.nickname, NEW.first_name, NEW.last_name]) n;
  SELECT u.id INTO account FROM public.users u
   WHERE u.player_id = NEW.id AND u.organization_id = NEW.organization_id LIMIT 1;
  IF account IS NOT NULL AND NEW.deleted_at IS NULL THEN
    PERFORM public.kx_lock_names(NEW.organization_id);
    PERFORM public.kx_refuse_name(public.kx_player_display_name(NEW), NEW.organization_id, NEW.id, account);
  END IF;
  RETURN NEW;
END
$$;

-- A player's name as the server shows it for a sender: among namesakes of
-- the club, with what tells him apart, as the application's lists do.
CREATE OR REPLACE FUNCTION public.kx_player_told_apart(p public.players) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH me AS (SELECT public.kx_player_display_name(p) AS shown, nullif(btrim(coalesce(p.home_town, '')), '') AS home),
  others AS (
    SELECT q.* FROM public.players q
     WHERE q.organization_id = p.organization_id AND q.id IS DISTINCT FROM p.id AND q.deleted_at IS NULL
       AND public.kx_namesake_key(public.kx_shown_name(q.nickname, q.first_name, q.last_name))
           = public.kx_namesake_key(public.kx_player_display_name(p)))
  SELECT CASE
    WHEN NOT EXISTS (SELECT 1 FROM others) THEN me.shown
    WHEN me.home IS NOT NULL AND NOT EXISTS (SELECT 1 FROM others o WHERE lower(btrim(o.home_town)) = lower(me.home))
      THEN me.shown || ' (' || me.home || ')'
    WHEN p.birth_year IS NOT NULL AND NOT EXISTS (SELECT 1 FROM others o WHERE o.birth_year = p.birth_year)
      THEN me.shown || ' (' || p.birth_year || ')'
    WHEN p.player_number IS NOT NULL AND NOT EXISTS (SELECT 1 FROM others o WHERE o.player_number = p.player_number)
      THEN me.shown || ' (#' || p.player_number || ')'
    -- Else his place among them, in the order of the player lists.
    ELSE me.shown || ' (' || (1 + (SELECT count(*) FROM others o
                                    WHERE (o.last_name, o.first_name, o.id) < (p.last_name, p.first_name, p.id))) || ')'
  END FROM me
$$;

CREATE OR REPLACE FUNCTION public.kx_caller_display_name() RETURNS text
LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(
    (SELECT public.kx_player_told_apart(p) FROM public.players p
      WHERE p.id = u.player_id AND p.organization_id IS NOT DISTINCT FROM u.organization_id),
    u.username)
    FROM public.users u WHERE u.id = public.kx_caller_context() ->> 'user_id'
$$;

CREATE OR REPLACE FUNCTION public.kx_stamp_chat_author() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  p public.players;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    NEW.author_player_id := OLD.author_player_id;
    NEW.author_name := OLD.author_name;
    RETURN NEW;
  END IF;
  IF NEW.author_player_id IS NOT NULL THEN
    SELECT * INTO p FROM public.players WHERE id = NEW.author_player_id AND organization_id = NEW.organization_id;
  END IF;
  NEW.author_name := coalesce(CASE WHEN p.id IS NOT NULL THEN public.kx_player_told_apart(p) END,
                              public.kx_caller_display_name(), NEW.author_name);
  RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION public.kx_emoji_chars(), public.kx_without_emoji_joins(text), public.kx_folded_skeleton(text),
  public.kx_namesake_key(text), public.kx_lock_names(text), public.kx_refuse_user_name(text, text, text),
  public.kx_player_told_apart(public.players) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_emoji_chars(), public.kx_without_emoji_joins(text), public.kx_folded_skeleton(text),
  public.kx_namesake_key(text), public.kx_lock_names(text), public.kx_refuse_user_name(text, text, text),
  public.kx_player_told_apart(public.players) TO authenticated, service_role;
