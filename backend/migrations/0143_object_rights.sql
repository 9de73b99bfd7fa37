-- Rights the table of write rules (the role_rules files) cannot say, as they
-- hang on a storage path, a row's state or a device: who writes a player's
-- photo, that chat messages stay as sent, that votes go to open polls only,
-- whose heartbeat a call reports, and that the scoreboard account writes
-- nothing but its heartbeats and error reports. Procedures (running as their
-- owner) and the service role are not limited here, as with the role rules.

-- ---- player photos ----------------------------------------------------------------

-- The player of a photo path "<club>/players/<player>-<upload ms>.jpg", the
-- only form the application writes; none for any other name.
CREATE OR REPLACE FUNCTION public.kx_photo_player(p_name text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT (regexp_match(p_name, '^[A-Za-z0-9_-]+/players/([A-Za-z0-9_-]+)-[0-9]+\.jpg$'))[1]
$$;

-- Whether the caller may change the player row (none: every player of the
-- club), by the players table's own role rule, read from its trigger so
-- that both stay one rule.
CREATE OR REPLACE FUNCTION public.kx_may_change_player(p_player text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  ctx jsonb := public.kx_caller_context();
  role integer := (ctx ->> 'role')::integer;
  rule jsonb;
  player jsonb;
BEGIN
  IF role IS NULL OR role IN (4, 5) THEN
    RETURN false;
  END IF;
  IF role = 3 THEN
    RETURN true;
  END IF;
  IF coalesce((ctx ->> 'suspended')::boolean, false) THEN
    RETURN false;
  END IF;
  IF role = 1 THEN
    RETURN true;
  END IF;
  SELECT split_part(encode(t.tgargs, 'escape'), '\000', 1)::jsonb INTO rule
    FROM pg_trigger t WHERE t.tgrelid = 'public.players'::regclass AND t.tgname = 'kx_role_rules';
  IF rule IS NULL THEN
    RETURN false;
  END IF;
  IF p_player IS NOT NULL THEN
    SELECT to_jsonb(p) INTO player FROM public.players p WHERE p.id = p_player AND p.organization_id = ctx ->> 'org';
    player := coalesce(player, jsonb_build_object('id', p_player, 'organization_id', ctx ->> 'org'));
  END IF;
  RETURN public.kx_rule_allows(rule, ctx, 'u', coalesce(player, '{}'::jsonb));
END
$$;

-- The largest photo taken: inline photos of up to 2,097,152 base64
-- characters (about 1.5 MiB) move into the bucket, new ones are far smaller.
CREATE OR REPLACE FUNCTION public.kx_photo_max_bytes() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 2097152 $$;

-- BEFORE INSERT OR UPDATE OR DELETE of a stored object: a player's photo is
-- written by whoever may change the player, and it is a JPEG as the
-- application makes them; other names are removed by those who change every
-- player, and never written. The club of the path is the row rules' part.
CREATE OR REPLACE FUNCTION storage.kx_guard_object() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  player text;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP <> 'INSERT' THEN
    player := public.kx_photo_player(OLD.name);
    IF OLD.bucket_id <> 'player-photos' OR NOT public.kx_may_change_player(player) THEN
      RAISE EXCEPTION 'permission denied: this account may not change the photo %', OLD.name USING ERRCODE = '42501';
    END IF;
  END IF;
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  player := public.kx_photo_player(NEW.name);
  IF NEW.bucket_id <> 'player-photos' OR player IS NULL OR NOT public.kx_may_change_player(player) THEN
    RAISE EXCEPTION 'permission denied: this account may not write the photo %', NEW.name USING ERRCODE = '42501';
  END IF;
  IF lower(btrim(split_part(coalesce(NEW.content_type, ''), ';', 1))) <> 'image/jpeg'
     OR substring(NEW.content FROM 1 FOR 3) IS DISTINCT FROM '\xffd8ff'::bytea THEN
    RAISE EXCEPTION 'invalid_mime_type' USING ERRCODE = '22023',
      DETAIL = 'a player photo is a JPEG image sent as image/jpeg';
  END IF;
  IF octet_length(NEW.content) > public.kx_photo_max_bytes() THEN
    RAISE EXCEPTION 'payload_too_large' USING ERRCODE = '54000',
      DETAIL = format('a player photo has at most %s bytes', public.kx_photo_max_bytes());
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_guard_object ON storage.objects;
CREATE TRIGGER kx_guard_object BEFORE INSERT OR UPDATE OR DELETE ON storage.objects
  FOR EACH ROW EXECUTE FUNCTION storage.kx_guard_object();

-- ---- tournament chat: a message stays as it was sent --------------------------------

-- BEFORE UPDATE, after the author stamp: only the server's stamps may differ,
-- so a device sending its unchanged message again is taken.
CREATE OR REPLACE FUNCTION public.kx_keep_chat_message() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user IN ('authenticated', 'anon')
     AND to_jsonb(NEW) - ARRAY['updated_at', 'synced_at'] IS DISTINCT FROM to_jsonb(OLD) - ARRAY['updated_at', 'synced_at'] THEN
    RAISE EXCEPTION 'permission denied: a chat message is never changed once sent' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_unchanged_chat_message ON public.tournament_chat_messages;
CREATE TRIGGER kx_unchanged_chat_message BEFORE UPDATE ON public.tournament_chat_messages
  FOR EACH ROW EXECUTE FUNCTION public.kx_keep_chat_message();

-- ---- date polls: votes while the poll is open -------------------------------------

-- Whether the poll, or the poll of the option, is closed.
CREATE OR REPLACE FUNCTION public.kx_poll_closed(p_poll text, p_option text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.event_polls p
                  WHERE p.status = 1
                    AND (p.id = p_poll OR p.id = (SELECT o.poll_id FROM public.event_poll_options o WHERE o.id = p_option)))
$$;

-- BEFORE INSERT OR UPDATE OR DELETE of a vote: nobody votes or changes a vote
-- on a closed poll; its votes go only with the poll, deleted by those who
-- manage events.
CREATE OR REPLACE FUNCTION public.kx_guard_poll_vote() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'DELETE' THEN
    ctx := public.kx_caller_context();
    IF public.kx_poll_closed(OLD.poll_id, OLD.option_id)
       AND public.kx_module_level((ctx ->> 'role')::integer, ctx ->> 'perms', 'events') < 3 THEN
      RAISE EXCEPTION 'permission denied: the poll is closed' USING ERRCODE = '42501';
    END IF;
    RETURN OLD;
  END IF;
  IF public.kx_poll_closed(NEW.poll_id, NEW.option_id)
     OR (TG_OP = 'UPDATE' AND public.kx_poll_closed(OLD.poll_id, OLD.option_id)) THEN
    RAISE EXCEPTION 'permission denied: the poll is closed' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_guard_poll_vote ON public.event_poll_votes;
CREATE TRIGGER kx_guard_poll_vote BEFORE INSERT OR UPDATE OR DELETE ON public.event_poll_votes
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_poll_vote();

-- ---- scoreboard heartbeats: each account reports its own devices -----------------

-- A device's id is its installation's; the row is also the reporting
-- account's, so one account's call never changes another's heartbeat. An
-- installation signed in with another account reports in a row of its own.
ALTER TABLE public.scoreboard_heartbeats ADD COLUMN IF NOT EXISTS user_id text NOT NULL DEFAULT '';
ALTER TABLE public.scoreboard_heartbeats DROP CONSTRAINT IF EXISTS scoreboard_heartbeats_pkey;
ALTER TABLE public.scoreboard_heartbeats ADD PRIMARY KEY (organization_id, device_id, user_id);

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
  IF p_device_id IS NULL OR btrim(p_device_id) = '' THEN
    RAISE EXCEPTION 'invalid_device_id';
  END IF;
  INSERT INTO public.scoreboard_heartbeats AS h
    (organization_id, device_id, user_id, device_name, tournament_name, applied_action_seq, last_seen)
  VALUES (u.organization_id, p_device_id, u.id, p_device_name, p_tournament_name,
          coalesce(p_applied_action_seq, 0), now())
  ON CONFLICT (organization_id, device_id, user_id) DO UPDATE SET
    device_name = EXCLUDED.device_name, tournament_name = EXCLUDED.tournament_name,
    applied_action_seq = EXCLUDED.applied_action_seq, last_seen = EXCLUDED.last_seen;
END
$$;
REVOKE ALL ON FUNCTION public.scoreboard_heartbeat(text, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.scoreboard_heartbeat(text, text, text, bigint)
  TO authenticated, service_role;

-- ---- read-only accounts -------------------------------------------------------------

-- The scoreboard account changes no user row, its own neither (the club's
-- admins change it), and submits no ideas and casts or takes back no votes on
-- the idea board, also through their procedures.
CREATE OR REPLACE FUNCTION public.kx_guard_scoreboard_account() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF public.kx_current_role() = 5 AND (TG_TABLE_NAME <> 'users' OR current_user IN ('authenticated', 'anon')) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
      DETAIL = 'the scoreboard account writes nothing but its heartbeats';
  END IF;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END
$$;
DROP TRIGGER IF EXISTS kx_scoreboard_account ON public.users;
CREATE TRIGGER kx_scoreboard_account BEFORE UPDATE OR DELETE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_scoreboard_account();
DROP TRIGGER IF EXISTS kx_scoreboard_account ON public.feature_requests;
CREATE TRIGGER kx_scoreboard_account BEFORE INSERT OR UPDATE OR DELETE ON public.feature_requests
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_scoreboard_account();
DROP TRIGGER IF EXISTS kx_scoreboard_account ON public.feature_votes;
CREATE TRIGGER kx_scoreboard_account BEFORE INSERT OR UPDATE OR DELETE ON public.feature_votes
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_scoreboard_account();

REVOKE ALL ON FUNCTION public.kx_photo_player(text), public.kx_may_change_player(text), public.kx_photo_max_bytes(),
  storage.kx_guard_object(), public.kx_keep_chat_message(), public.kx_poll_closed(text, text),
  public.kx_guard_poll_vote(), public.kx_guard_scoreboard_account() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_photo_player(text), public.kx_may_change_player(text), public.kx_photo_max_bytes(),
  public.kx_poll_closed(text, text) TO authenticated, service_role;
