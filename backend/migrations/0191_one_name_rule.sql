-- One rule for every name a member is shown by, whichever way it comes in
-- (his own users row written or changed, joining a club by code or
-- invitation, his profile, an admin's edit of an account or of a player
-- someone is shown as): a name holds nothing that does not show, and a name
-- that only looks like another sender's of the club is taken. Two names look
-- alike when their skeletons agree (compatibility forms, blanks of every
-- kind as one, nothing unshown, each character as the one it looks like;
-- 0190), with letter case or without.
--
-- User names are unique within a club, not across clubs: another club's
-- names are neither in the way nor told apart.

-- Blanks of every kind.
CREATE OR REPLACE FUNCTION public.kx_blanks() RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT '[\s\u00A0\u1680\u2000-\u200A\u202F\u205F\u3000]+'::text $$;

-- A name as compared before its skeleton: compatibility forms as their plain
-- characters, nothing unshown, blanks as one, trimmed.
CREATE OR REPLACE FUNCTION public.kx_name_plain(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT btrim(regexp_replace(regexp_replace(normalize(p, NFKC), public.kx_unshown_chars(), '', 'g'),
                              public.kx_blanks(), ' ', 'g'))
$$;

-- A text's skeleton: decomposed, each character as the one it looks like
-- (the table read only where a character beyond ASCII looks like several).
-- (Immutable: the table is the generated data of 0190, changed only with a
-- reindex of the name indexes below.)
CREATE OR REPLACE FUNCTION public.kx_skeleton(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT normalize(CASE WHEN d ~ public.kx_looks_several() THEN
                     (SELECT coalesce(string_agg(coalesce(l.looks_like, c.ch), '' ORDER BY c.i), '')
                        FROM unnest(string_to_array(d, NULL)) WITH ORDINALITY AS c(ch, i)
                        LEFT JOIN public.kx_name_looks l ON l.ch = c.ch)
                   WHEN d ~ '[^\u0001-\u036F]' THEN translate(a, public.kx_looks_from(), public.kx_looks_to())
                   ELSE translate(a, public.kx_looks_latin_from(), public.kx_looks_latin_to())
                   END, NFD)
    FROM (SELECT normalize(p, NFD) AS d) x,
         LATERAL (SELECT replace(replace(replace(d, 'm', 'rn'), '"', ''''''), '%', 'º/₀') AS a) y
$$;

-- A name as compared without regard to case ...
CREATE OR REPLACE FUNCTION public.kx_name_key(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(public.kx_skeleton(lower(public.kx_name_plain(p))), '')
$$;
-- ... and in its own letters, where a capital looks like another small one
-- ("I" and "l").
CREATE OR REPLACE FUNCTION public.kx_name_look(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(public.kx_skeleton(public.kx_name_plain(p)), '')
$$;

-- Whether a name holds what does not show (controls, line breaks, format and
-- direction characters, the program's mark, fillers, joiners), is too long,
-- or shows nothing but marks.
CREATE OR REPLACE FUNCTION public.kx_bad_name(p text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT p IS NOT NULL AND (char_length(p) > public.kx_name_max_chars()
         OR p ~ public.kx_unshown_chars()
         OR (btrim(regexp_replace(p, public.kx_blanks(), '', 'g')) <> ''
             AND regexp_replace(normalize(p, NFD), public.kx_blanks() || '|' || public.kx_mark_chars(), '', 'g') = ''))
$$;

-- A player's name as the application shows it (kx_player_display_name), of
-- its columns, so that the name indexes follow only them.
CREATE OR REPLACE FUNCTION public.kx_shown_name(p_nickname text, p_first text, p_last text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN nullif(btrim(coalesce(p_nickname, '')), '') IS NOT NULL THEN btrim(p_nickname)
              WHEN nullif(btrim(coalesce(p_last, '')), '') IS NULL THEN p_first
              ELSE p_first || ' ' || btrim(p_last) END
$$;

-- The names of a club by their skeletons, so that a check reads the few
-- rows of one name, however large the club.
CREATE INDEX IF NOT EXISTS players_kx_name_key
  ON public.players (organization_id, public.kx_name_key(public.kx_shown_name(nickname, first_name, last_name)));
CREATE INDEX IF NOT EXISTS players_kx_name_look
  ON public.players (organization_id, public.kx_name_look(public.kx_shown_name(nickname, first_name, last_name)));
CREATE INDEX IF NOT EXISTS users_kx_name_key ON public.users (organization_id, public.kx_name_key(username));
CREATE INDEX IF NOT EXISTS users_kx_name_look ON public.users (organization_id, public.kx_name_look(username));

-- Whether `p_name` looks, in the club, like the name another sender is shown
-- by: a player's (other than `p_player`) or an account's without a player
-- (other than `p_user`).
CREATE OR REPLACE FUNCTION public.kx_name_clash(p_org text, p_name text, p_player text, p_user text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  k text := public.kx_name_key(p_name);
  l text := public.kx_name_look(p_name);
BEGIN
  IF k IS NULL OR p_org IS NULL THEN
    RETURN false;
  END IF;
  RETURN EXISTS (SELECT 1 FROM public.players p
                  WHERE p.organization_id = p_org
                    AND public.kx_name_key(public.kx_shown_name(p.nickname, p.first_name, p.last_name)) = k
                    AND p.id IS DISTINCT FROM p_player AND p.deleted_at IS NULL)
      OR EXISTS (SELECT 1 FROM public.players p
                  WHERE p.organization_id = p_org
                    AND public.kx_name_look(public.kx_shown_name(p.nickname, p.first_name, p.last_name)) = l
                    AND p.id IS DISTINCT FROM p_player AND p.deleted_at IS NULL)
      OR EXISTS (SELECT 1 FROM public.users u
                  WHERE u.organization_id = p_org AND public.kx_name_key(u.username) = k AND u.id IS DISTINCT FROM p_user
                    AND (u.player_id IS NULL OR NOT EXISTS (SELECT 1 FROM public.players q
                                                             WHERE q.id = u.player_id AND q.organization_id = p_org)))
      OR EXISTS (SELECT 1 FROM public.users u
                  WHERE u.organization_id = p_org AND public.kx_name_look(u.username) = l AND u.id IS DISTINCT FROM p_user
                    AND (u.player_id IS NULL OR NOT EXISTS (SELECT 1 FROM public.players q
                                                             WHERE q.id = u.player_id AND q.organization_id = p_org)));
END
$$;

-- The older check by a key alone, as the new rule compares.
CREATE OR REPLACE FUNCTION public.kx_name_taken(p_org text, p_key text, p_player text, p_user text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT public.kx_name_clash(p_org, p_key, p_player, p_user)
$$;

-- Whether the writer is a signed-in person, directly or through a procedure
-- he called (joining, the admin console): the server's own writes and the
-- service role are not held to the rule.
CREATE OR REPLACE FUNCTION public.kx_person_writes() RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT current_user IN ('authenticated', 'anon')
      OR (current_user <> 'service_role' AND auth.uid() IS NOT NULL)
$$;

CREATE OR REPLACE FUNCTION public.kx_refuse_name(p_name text, p_org text, p_player text, p_user text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF public.kx_bad_name(p_name) THEN
    RAISE EXCEPTION 'invalid_name' USING ERRCODE = '22023',
      DETAIL = format('a name has at most %s characters, shows something and holds no control or hidden characters',
                      public.kx_name_max_chars());
  END IF;
  IF p_org IS NOT NULL AND public.kx_name_clash(p_org, p_name, p_player, p_user) THEN
    RAISE EXCEPTION 'name_taken' USING ERRCODE = '23505',
      DETAIL = 'another member of the club goes by this name';
  END IF;
END
$$;

-- BEFORE INSERT OR UPDATE of a users row by a person: the user name shows
-- what it holds; the name the account is shown by (its player's, else the
-- user name) is no other sender's in its club, checked whenever it or the
-- club changes.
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
DROP TRIGGER IF EXISTS kx_name_rule ON public.users;
CREATE TRIGGER kx_name_rule BEFORE INSERT OR UPDATE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.kx_user_name_rule();

-- BEFORE INSERT OR UPDATE of a player by a person: the names show what they
-- hold; a player an account is shown as is named like no other sender.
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
    PERFORM public.kx_refuse_name(public.kx_player_display_name(NEW), NEW.organization_id, NEW.id, account);
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_name_rule ON public.players;
CREATE TRIGGER kx_name_rule BEFORE INSERT OR UPDATE ON public.players
  FOR EACH ROW EXECUTE FUNCTION public.kx_player_name_rule();

-- The profile's own guard keeps what the club keeps; its names go by the rule above.
CREATE OR REPLACE FUNCTION public.kx_guard_own_player_fields() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') OR NOT public.kx_profile_only(public.kx_caller_context()) THEN
    RETURN NEW;
  END IF;
  NEW.license_number := OLD.license_number;
  NEW.active := OLD.active;
  RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION public.kx_guard_own_user_fields() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  role integer;
  account_email text;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') OR OLD.supabase_user_id IS DISTINCT FROM auth.uid()::text THEN
    RETURN NEW;
  END IF;
  role := public.kx_current_role();
  IF role IN (1, 3) THEN
    RETURN NEW;
  END IF;
  IF NEW.email IS DISTINCT FROM OLD.email THEN
    account_email := public.kx_account_email();
    IF lower(btrim(coalesce(NEW.email, ''))) IS DISTINCT FROM lower(btrim(coalesce(account_email, ''))) THEN
      NEW.email := OLD.email;
    END IF;
  END IF;
  IF role = 4 THEN
    NEW.username := OLD.username;
  END IF;
  RETURN NEW;
END
$$;

-- The head of a private message names the sender as his name is compared:
-- what shows of it, blanks as one, so that a head reads like another's only
-- where the names are one.
CREATE OR REPLACE FUNCTION public.kx_private_message_body(p_body text, p_sender text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  head text := substring(coalesce(p_body, '') FROM E'^(?:Von|From|De) [^\n]*:\n\n');
  word text := 'Von';
  rest text := coalesce(p_body, '');
  sender text := nullif(public.kx_name_plain(p_sender), '');
BEGIN
  IF head IS NOT NULL THEN
    word := split_part(head, ' ', 1);
    rest := substr(rest, length(head) + 1);
  END IF;
  -- Without a name on the server no sender is claimed at all.
  IF sender IS NULL THEN
    RETURN rest;
  END IF;
  RETURN word || ' ' || sender || CASE WHEN word = 'De' THEN ' :' ELSE ':' END || E'\n\n' || rest;
END
$$;

-- User names: one of a kind within the club.
ALTER TABLE public.users DROP CONSTRAINT IF EXISTS users_username_key;
CREATE UNIQUE INDEX IF NOT EXISTS users_org_username_key ON public.users (organization_id, username);

GRANT SELECT ON public.kx_name_looks TO authenticated, service_role;
REVOKE ALL ON FUNCTION public.kx_unshown_chars(), public.kx_mark_chars(), public.kx_looks_from(), public.kx_looks_to(),
  public.kx_looks_latin_from(), public.kx_looks_latin_to(), public.kx_looks_several() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_unshown_chars(), public.kx_mark_chars(), public.kx_looks_from(), public.kx_looks_to(),
  public.kx_looks_latin_from(), public.kx_looks_latin_to(), public.kx_looks_several() TO authenticated, service_role;
REVOKE ALL ON FUNCTION public.kx_blanks(), public.kx_name_plain(text), public.kx_shown_name(text, text, text),
  public.kx_skeleton(text), public.kx_name_look(text), public.kx_name_clash(text, text, text, text),
  public.kx_person_writes(), public.kx_refuse_name(text, text, text, text), public.kx_user_name_rule(),
  public.kx_player_name_rule() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_blanks(), public.kx_name_plain(text), public.kx_shown_name(text, text, text),
  public.kx_skeleton(text), public.kx_name_look(text), public.kx_name_clash(text, text, text, text),
  public.kx_person_writes(), public.kx_refuse_name(text, text, text, text) TO authenticated, service_role;
