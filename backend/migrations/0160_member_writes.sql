-- What a member writes speaks only for himself, and every field has its
-- bounds: a private message's words are never the program's markup and its
-- head names a sender no other member can pass for; the program's notices
-- come from the paths that write them; a member's own rows hold only what
-- his screens let him enter; texts and images have the sizes the
-- application makes; heartbeats are the scoreboards', and age. Procedures
-- (running as their owner) and the service role are not limited here.
-- Separate triggers and functions of their own, so that they compose with
-- the merge of fields and the tombstones whatever their version.

-- ---- bounds --------------------------------------------------------------------

-- An inline image: the base64 text the application never decodes beyond.
CREATE OR REPLACE FUNCTION public.kx_image_max_chars() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 2097152 $$;
-- Any other text of a row.
CREATE OR REPLACE FUNCTION public.kx_text_max_chars() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 100000 $$;
-- The words of a private message as the send dialog takes them (its head
-- aside).
CREATE OR REPLACE FUNCTION public.kx_private_message_max_chars() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 10000 $$;
-- A name (nickname, first and last name, user name).
CREATE OR REPLACE FUNCTION public.kx_name_max_chars() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 100 $$;

-- The mark between the German wording of a program's text and what it says
-- (an invisible separator and a tag); a person's words never carry it.
CREATE OR REPLACE FUNCTION public.kx_without_text_mark(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT replace(p, U&'\2063', '') $$;

-- The keys of `p_row` whose values the stored row of the same id (in the
-- caller's club) holds as well, read past the row rules: it tells what a
-- row sent again changes, and nothing of what it holds.
CREATE OR REPLACE FUNCTION public.kx_unchanged_keys(p_table regclass, p_row jsonb) RETURNS text[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  stored jsonb;
BEGIN
  EXECUTE format('SELECT to_jsonb(t) FROM %s t WHERE t.id = $1', p_table) INTO stored USING p_row ->> 'id';
  -- (The clubs table's rows are their own club.)
  IF stored IS NULL OR coalesce(stored ->> 'organization_id', stored ->> 'id') IS DISTINCT FROM public.kx_current_org() THEN
    RETURN ARRAY[]::text[];
  END IF;
  RETURN ARRAY(SELECT e.key FROM jsonb_each(p_row) e WHERE stored -> e.key = e.value);
END
$$;

-- kx_bound_row (0153) on every synced row written by a client.
DO $$
DECLARE
  t regclass;
BEGIN
  FOR t IN SELECT DISTINCT c.oid::regclass FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
             JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE g.tgname = 'kx_touch_updated_at' AND n.nspname = 'public' LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS kx_bound_row ON %s', t);
    EXECUTE format('CREATE TRIGGER kx_bound_row BEFORE INSERT OR UPDATE ON %s FOR EACH ROW EXECUTE FUNCTION public.kx_bound_row()', t);
  END LOOP;
END
$$;

-- ---- inbox: the kinds and words a member sends ------------------------------------

-- Whether the caller enters results in the tournament without managing it:
-- a ladder's games, or his own results where players enter them.
CREATE OR REPLACE FUNCTION public.kx_enters_results(ctx jsonb, p_tournament text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.tournaments t
                  WHERE t.id = p_tournament AND t.organization_id = ctx ->> 'org'
                    AND (t.type IN (0, 3) OR (coalesce(t.result_entry_by_players, false) AND t.status = 2)))
$$;

-- Every member: private messages. The program's notices from the paths that
-- write them: results and 0:13 from whoever enters the tournament's results,
-- helper assignments from the helpers' managers, event reminders from the
-- events' managers, friends and duels from those who take part in club
-- challenges; the tournament's lifecycle, chat and draw notices and
-- demotions from its managers, challenge broadcasts from the challenge
-- board. The rest (system notices, welcomes, challenge notices) only admins.
CREATE OR REPLACE FUNCTION public.kx_member_may_send(ctx jsonb, p_row jsonb) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
  k bigint;
  role integer := (ctx ->> 'role')::integer;
  perms text := ctx ->> 'perms';
  tid text := p_row ->> 'tournament_id';
BEGIN
  BEGIN
    k := (p_row ->> 'kind')::bigint;
  EXCEPTION WHEN others THEN
    RETURN false;
  END;
  IF k = 7 THEN
    RETURN true;
  END IF;
  IF k IN (1, 4) THEN
    RETURN tid IS NOT NULL AND (public.kx_manages_tournament(ctx, tid) OR public.kx_enters_results(ctx, tid));
  END IF;
  IF k = 15 THEN
    RETURN public.kx_module_level(role, perms, 'helpers') >= 3
        OR (tid IS NOT NULL AND public.kx_module_level(role, perms, 'helpers') >= 2
            AND public.kx_manages_tournament(ctx, tid));
  END IF;
  IF k = 16 THEN
    RETURN public.kx_module_level(role, perms, 'events') >= 3;
  END IF;
  IF k IN (18, 19, 20) THEN
    RETURN public.kx_module_level(role, perms, 'challenges') >= 2;
  END IF;
  IF k IN (0, 8, 9, 10, 11, 12, 13, 14) THEN
    RETURN tid IS NOT NULL AND public.kx_manages_tournament(ctx, tid);
  END IF;
  IF k = 17 THEN
    RETURN public.kx_module_level(role, perms, 'challenges') >= 3;
  END IF;
  RETURN false;
END
$$;

-- BEFORE INSERT OR UPDATE of a message, after the sender's head: the words
-- of a private message are a person's, so the program's mark in them is
-- taken out, and they have the length the send dialog takes.
CREATE OR REPLACE FUNCTION public.kx_message_words() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') OR NEW.kind IS DISTINCT FROM 7 THEN
    RETURN NEW;
  END IF;
  NEW.title := public.kx_without_text_mark(NEW.title);
  NEW.body := public.kx_without_text_mark(NEW.body);
  -- The head the server wrote counts not, up to the longest a name makes.
  IF char_length(NEW.body) - least(coalesce(char_length(substring(NEW.body FROM E'^(?:Von|From|De) [^\n]*:\n\n')), 0),
                                   public.kx_name_max_chars() + 10) > public.kx_private_message_max_chars()
     AND (CASE WHEN TG_OP = 'UPDATE' THEN NEW.body IS DISTINCT FROM OLD.body
               ELSE NOT 'body' = ANY (public.kx_unchanged_keys('public.messages', jsonb_build_object('id', NEW.id, 'body', NEW.body)))
          END) THEN
    RAISE EXCEPTION 'payload_too_large' USING ERRCODE = '54000',
      DETAIL = format('a private message holds at most %s characters', public.kx_private_message_max_chars());
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_message_words ON public.messages;
CREATE TRIGGER kx_message_words BEFORE INSERT OR UPDATE ON public.messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_message_words();

-- ---- names: no member goes by another's name ------------------------------------

-- A name as compared: trimmed, blanks as one, in small letters.
CREATE OR REPLACE FUNCTION public.kx_name_key(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(lower(regexp_replace(btrim(coalesce(p, '')), '\s+', ' ', 'g')), '')
$$;

-- Whether a name holds what no name shows: control and format characters
-- (line breaks, the program's mark, direction marks), or is too long.
CREATE OR REPLACE FUNCTION public.kx_bad_name(p text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT p IS NOT NULL AND (char_length(p) > public.kx_name_max_chars()
         OR p ~ '[[:cntrl:]\u00AD\u061C\u180E\u200B-\u200F\u2028-\u202E\u2060-\u206F\uFEFF]')
$$;

-- Whether `p_key` is, in the club, the name another sender is shown by: a
-- player's (other than `p_player`) or an account's without a player (other
-- than `p_user`).
CREATE OR REPLACE FUNCTION public.kx_name_taken(p_org text, p_key text, p_player text, p_user text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p_key IS NOT NULL AND (
    EXISTS (SELECT 1 FROM public.players p
             WHERE p.organization_id = p_org AND p.id IS DISTINCT FROM p_player AND p.deleted_at IS NULL
               AND public.kx_name_key(public.kx_player_display_name(p)) = p_key)
    OR EXISTS (SELECT 1 FROM public.users u
                WHERE u.organization_id = p_org AND u.id IS DISTINCT FROM p_user
                  AND (u.player_id IS NULL OR NOT EXISTS (SELECT 1 FROM public.players q
                                                           WHERE q.id = u.player_id AND q.organization_id = p_org))
                  AND public.kx_name_key(u.username) = p_key))
$$;

-- Whether the caller edits players only as his own profile (no master-data
-- writer): his names then must not be another's.
CREATE OR REPLACE FUNCTION public.kx_profile_only(ctx jsonb) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT public.kx_bound_member(ctx)
     AND public.kx_module_level((ctx ->> 'role')::integer, ctx ->> 'perms', 'masterdata') < 2
$$;

-- BEFORE UPDATE of a player written by a member as his profile:
-- what the club keeps (licence number, active mark) stays the board's, the
-- names show no hidden characters and are no other sender's name.
CREATE OR REPLACE FUNCTION public.kx_guard_own_player_fields() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  ctx := public.kx_caller_context();
  -- (One who edits players only as his profile adds none: his upsert is
  -- judged as the update of his stored row.)
  IF NOT public.kx_profile_only(ctx) THEN
    RETURN NEW;
  END IF;
  NEW.license_number := OLD.license_number;
  NEW.active := OLD.active;
  IF NEW.nickname IS NOT DISTINCT FROM OLD.nickname AND NEW.first_name IS NOT DISTINCT FROM OLD.first_name
     AND NEW.last_name IS NOT DISTINCT FROM OLD.last_name THEN
    RETURN NEW;
  END IF;
  IF public.kx_bad_name(NEW.nickname) OR public.kx_bad_name(NEW.first_name) OR public.kx_bad_name(NEW.last_name) THEN
    RAISE EXCEPTION 'invalid_name' USING ERRCODE = '22023',
      DETAIL = format('a name has at most %s characters and no control or hidden characters', public.kx_name_max_chars());
  END IF;
  IF public.kx_name_taken(NEW.organization_id, public.kx_name_key(public.kx_player_display_name(NEW)), NEW.id, NULL) THEN
    RAISE EXCEPTION 'name_taken' USING ERRCODE = '23505',
      DETAIL = 'another member of the club goes by this name';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_guard_own_player_fields ON public.players;
CREATE TRIGGER kx_guard_own_player_fields BEFORE UPDATE ON public.players
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_own_player_fields();

-- BEFORE UPDATE of a user row by its own account (admins aside): the e-mail
-- is the account's, changed through the account; the view-only account
-- keeps its name; a name shown as a sender is no other's.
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
  IF NEW.username IS DISTINCT FROM OLD.username THEN
    IF public.kx_bad_name(NEW.username) THEN
      RAISE EXCEPTION 'invalid_name' USING ERRCODE = '22023',
        DETAIL = format('a name has at most %s characters and no control or hidden characters', public.kx_name_max_chars());
    END IF;
    IF public.kx_name_taken(NEW.organization_id, public.kx_name_key(NEW.username), NEW.player_id, NEW.id) THEN
      RAISE EXCEPTION 'name_taken' USING ERRCODE = '23505',
        DETAIL = 'another member of the club goes by this name';
    END IF;
  END IF;
  RETURN NEW;
END
$$;

-- The signed-in account's e-mail.
CREATE OR REPLACE FUNCTION public.kx_account_email() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, auth, pg_temp AS $$
  SELECT email::text FROM auth.users WHERE id = auth.uid()
$$;
DROP TRIGGER IF EXISTS kx_guard_own_user_fields ON public.users;
CREATE TRIGGER kx_guard_own_user_fields BEFORE UPDATE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_own_user_fields();

-- AFTER UPDATE of an account's e-mail: its user rows follow.
CREATE OR REPLACE FUNCTION public.kx_follow_account_email() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, auth, pg_temp AS $$
BEGIN
  IF NEW.email IS DISTINCT FROM OLD.email AND NEW.email IS NOT NULL THEN
    UPDATE public.users SET email = NEW.email::text
     WHERE supabase_user_id = NEW.id::text AND email IS DISTINCT FROM NEW.email::text;
  END IF;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS kx_follow_account_email ON auth.users;
CREATE TRIGGER kx_follow_account_email AFTER UPDATE OF email ON auth.users
  FOR EACH ROW EXECUTE FUNCTION public.kx_follow_account_email();

-- ---- a member's own answers: what his screens let him enter ----------------------

-- The most guests one brings to a date.
CREATE OR REPLACE FUNCTION public.kx_max_guests() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 20 $$;
-- The largest value of a club challenge attempt.
CREATE OR REPLACE FUNCTION public.kx_max_attempt_value() RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$ SELECT 1000000::double precision $$;

-- The poll an option belongs to, read past the row rules.
CREATE OR REPLACE FUNCTION public.kx_option_poll(p_option text) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT poll_id FROM public.event_poll_options WHERE id = p_option
$$;

-- BEFORE INSERT OR UPDATE of a sign-up, a vote or an attempt (after the
-- closed poll's guard) by one who does not manage the area: the check-in is the managers', guests, answers and
-- values stay in the ranges the screens offer; a vote goes to an option of
-- its own poll, whoever writes it.
CREATE OR REPLACE FUNCTION public.kx_guard_own_answer() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
  area text := CASE WHEN TG_TABLE_NAME = 'club_challenge_attempts' THEN 'challenges' ELSE 'events' END;
  managed boolean;
  poll text;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  ctx := public.kx_caller_context();
  managed := NOT public.kx_bound_member(ctx)
          OR public.kx_module_level((ctx ->> 'role')::integer, ctx ->> 'perms', area) >= 3;
  IF TG_TABLE_NAME = 'event_poll_votes' THEN
    poll := public.kx_option_poll(NEW.option_id);
    IF poll IS NOT NULL AND poll IS DISTINCT FROM NEW.poll_id THEN
      RAISE EXCEPTION 'invalid_vote' USING ERRCODE = '22023', DETAIL = 'the option belongs to another poll';
    END IF;
    IF NOT managed AND NEW.vote NOT BETWEEN 0 AND 2 THEN
      RAISE EXCEPTION 'invalid_vote' USING ERRCODE = '22023', DETAIL = 'a vote is 0 (no), 1 (maybe) or 2 (yes)';
    END IF;
  ELSIF managed THEN
    RETURN NEW;
  ELSIF TG_TABLE_NAME = 'club_event_signups' THEN
    NEW.attended := CASE WHEN TG_OP = 'UPDATE' THEN OLD.attended END;
    IF NEW.guests NOT BETWEEN 0 AND public.kx_max_guests() OR NEW.response NOT BETWEEN 0 AND 2 THEN
      RAISE EXCEPTION 'invalid_signup' USING ERRCODE = '22023',
        DETAIL = format('an answer is 0, 1 or 2 and brings 0 to %s guests', public.kx_max_guests());
    END IF;
  ELSIF NOT (NEW.value >= 0 AND NEW.value <= public.kx_max_attempt_value()) THEN
    RAISE EXCEPTION 'invalid_value' USING ERRCODE = '22023',
      DETAIL = format('an attempt''s value lies between 0 and %s', public.kx_max_attempt_value());
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_own_answer ON public.club_event_signups;
CREATE TRIGGER kx_own_answer BEFORE INSERT OR UPDATE ON public.club_event_signups
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_own_answer();
DROP TRIGGER IF EXISTS kx_own_answer ON public.event_poll_votes;
CREATE TRIGGER kx_own_answer BEFORE INSERT OR UPDATE ON public.event_poll_votes
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_own_answer();
DROP TRIGGER IF EXISTS kx_own_answer ON public.club_challenge_attempts;
CREATE TRIGGER kx_own_answer BEFORE INSERT OR UPDATE ON public.club_challenge_attempts
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_own_answer();

-- ---- scoreboard heartbeats: the scoreboards', bounded, aging --------------------

-- The name under which a presentation on a director's own device reports;
-- it never counts as a scoreboard.
CREATE OR REPLACE FUNCTION public.kx_presentation_device_name() RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT 'Präsentation · windows'::text $$;

-- A board reports under its own name only from the scoreboard account; any
-- other account's device is a presentation and keeps one row. Names have
-- their bounds, the action number is not negative, and a club's rows not
-- heard from for a day go.
CREATE OR REPLACE FUNCTION public.scoreboard_heartbeat(
  p_device_id text, p_device_name text, p_tournament_name text, p_applied_action_seq bigint)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller();
BEGIN
  IF u.organization_id IS NULL THEN
    RAISE EXCEPTION 'no_organization';
  END IF;
  IF p_device_id IS NULL OR btrim(p_device_id) = '' OR char_length(p_device_id) > 100 THEN
    RAISE EXCEPTION 'invalid_device_id';
  END IF;
  IF public.kx_bad_name(p_device_name) OR char_length(coalesce(p_tournament_name, '')) > 200
     OR coalesce(p_applied_action_seq, 0) < 0 THEN
    RAISE EXCEPTION 'invalid_heartbeat' USING ERRCODE = '22023',
      DETAIL = 'a device name has at most 100 characters, a tournament name 200, the action number is 0 or more';
  END IF;
  DELETE FROM public.scoreboard_heartbeats
   WHERE organization_id = u.organization_id
     AND (last_seen < now() - interval '1 day'
          OR (u.role IS DISTINCT FROM 5 AND user_id = u.id AND device_id <> p_device_id));
  INSERT INTO public.scoreboard_heartbeats AS h
    (organization_id, device_id, user_id, device_name, tournament_name, applied_action_seq, last_seen)
  VALUES (u.organization_id, p_device_id, u.id,
          CASE WHEN u.role = 5 THEN p_device_name ELSE public.kx_presentation_device_name() END,
          p_tournament_name, coalesce(p_applied_action_seq, 0), now())
  ON CONFLICT (organization_id, device_id, user_id) DO UPDATE SET
    device_name = EXCLUDED.device_name, tournament_name = EXCLUDED.tournament_name,
    applied_action_seq = EXCLUDED.applied_action_seq, last_seen = EXCLUDED.last_seen;
END
$$;
REVOKE ALL ON FUNCTION public.scoreboard_heartbeat(text, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.scoreboard_heartbeat(text, text, text, bigint) TO authenticated, service_role;

-- A heartbeat older than a board's reporting window (40 s) is not read: a
-- board not heard from is not online, whatever the reader's clock says.
DROP POLICY IF EXISTS kx_member_read ON public.scoreboard_heartbeats;
CREATE POLICY kx_member_read ON public.scoreboard_heartbeats FOR SELECT TO authenticated
  USING (organization_id = (SELECT public.kx_current_org()) AND last_seen > now() - interval '40 seconds');

-- ---- player photos: a replaced photo's objects go ----------------------------------

-- The photos of the player of `p_name`, in its club, but the one named and
-- the one the player row points to.
CREATE OR REPLACE FUNCTION public.kx_drop_other_photos(p_name text, p_keep text) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = public, storage, pg_temp AS $$
  DELETE FROM storage.objects o
   WHERE o.bucket_id = 'player-photos' AND o.name <> p_name AND o.name IS DISTINCT FROM p_keep
     AND split_part(o.name, '/', 1) = split_part(p_name, '/', 1)
     AND public.kx_photo_player(o.name) = public.kx_photo_player(p_name)
$$;

-- AFTER INSERT OR UPDATE of a photo: the player's older ones go, but the
-- one his row still shows until it points to the new one.
CREATE OR REPLACE FUNCTION storage.kx_drop_replaced_photos() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, storage, pg_temp AS $$
DECLARE
  player text := public.kx_photo_player(NEW.name);
BEGIN
  IF NEW.bucket_id = 'player-photos' AND player IS NOT NULL THEN
    PERFORM public.kx_drop_other_photos(NEW.name,
      (SELECT p.photo_storage_path FROM public.players p
        WHERE p.id = player AND p.organization_id = split_part(NEW.name, '/', 1)));
  END IF;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS kx_drop_replaced_photos ON storage.objects;
CREATE TRIGGER kx_drop_replaced_photos AFTER INSERT OR UPDATE ON storage.objects
  FOR EACH ROW EXECUTE FUNCTION storage.kx_drop_replaced_photos();

-- AFTER UPDATE of a player's photo path: the photos it no longer shows go.
CREATE OR REPLACE FUNCTION public.kx_drop_unshown_photos() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, storage, pg_temp AS $$
BEGIN
  IF NEW.photo_storage_path IS DISTINCT FROM OLD.photo_storage_path AND OLD.photo_storage_path IS NOT NULL
     AND public.kx_photo_player(OLD.photo_storage_path) = NEW.id THEN
    PERFORM public.kx_drop_other_photos(coalesce(NEW.photo_storage_path, OLD.photo_storage_path), NULL);
    IF NEW.photo_storage_path IS NULL THEN
      DELETE FROM storage.objects WHERE bucket_id = 'player-photos' AND name = OLD.photo_storage_path;
    END IF;
  END IF;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS kx_drop_unshown_photos ON public.players;
CREATE TRIGGER kx_drop_unshown_photos AFTER UPDATE OF photo_storage_path ON public.players
  FOR EACH ROW EXECUTE FUNCTION public.kx_drop_unshown_photos();

-- ---- invitations: another club's is as unknown as none ---------------------------

-- Revokes a pending invitation of the caller's club (admins; superadmins
-- any club's). Answers the id, or nothing when there was none of his to
-- revoke: another club's invitation is not told apart from an unknown id.
CREATE OR REPLACE FUNCTION public.revoke_invitation(p_invitation_id text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller();
  inv public.organization_invitations;
BEGIN
  IF u.role IS NULL OR u.role NOT IN (1, 3) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501';
  END IF;
  SELECT * INTO inv FROM public.organization_invitations
   WHERE id = p_invitation_id AND (u.role = 3 OR organization_id IS NOT DISTINCT FROM u.organization_id);
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  DELETE FROM public.organization_invitations WHERE id = inv.id;
  RETURN inv.id;
END
$$;
REVOKE ALL ON FUNCTION public.revoke_invitation(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.revoke_invitation(text) TO authenticated, service_role;

REVOKE ALL ON FUNCTION public.kx_unchanged_keys(regclass, jsonb), public.kx_image_max_chars(), public.kx_text_max_chars(), public.kx_private_message_max_chars(),
  public.kx_name_max_chars(), public.kx_without_text_mark(text), public.kx_bound_row(),
  public.kx_enters_results(jsonb, text), public.kx_message_words(), public.kx_name_key(text), public.kx_bad_name(text),
  public.kx_name_taken(text, text, text, text), public.kx_profile_only(jsonb), public.kx_guard_own_player_fields(),
  public.kx_guard_own_user_fields(), public.kx_account_email(), public.kx_follow_account_email(),
  public.kx_max_guests(), public.kx_max_attempt_value(), public.kx_option_poll(text), public.kx_guard_own_answer(),
  public.kx_presentation_device_name(), public.kx_drop_other_photos(text, text), storage.kx_drop_replaced_photos(),
  public.kx_drop_unshown_photos() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_unchanged_keys(regclass, jsonb), public.kx_image_max_chars(), public.kx_text_max_chars(), public.kx_private_message_max_chars(),
  public.kx_name_max_chars(), public.kx_without_text_mark(text), public.kx_enters_results(jsonb, text),
  public.kx_name_key(text), public.kx_bad_name(text), public.kx_name_taken(text, text, text, text),
  public.kx_profile_only(jsonb), public.kx_account_email(), public.kx_max_guests(), public.kx_max_attempt_value(),
  public.kx_option_poll(text), public.kx_presentation_device_name() TO authenticated, service_role;
