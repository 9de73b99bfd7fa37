-- The server decides every time and every link a device writes.
--
-- Times: a stamp of when a device wrote (created_at, played_at, recorded_at,
-- ...) is read on the server's clock, as the field times are (0150): moved by
-- how far the device's clock is off when it sends (changed_fields._now) and
-- never later than the server's now, on insert as on update. Dates a member
-- picked (an event's start, a deadline) are left as they are. updated_at,
-- synced_at, overruled_fields and field_times are the server's own; a row's
-- created_at is set once.
--
-- Links: a row a device writes that names a row of another synced table
-- which the server has deleted meanwhile is refused with 23K02; a pointer
-- that only describes the row (a venue, a lane) is emptied instead. A deleted row takes its dependants along as the local schema
-- does, and a deletion the local schema refuses while rows still name the
-- row (23K03) is refused here too. A write that a closed parent no longer
-- takes (an attempt at an ended challenge, a member's sign-up for a full
-- shift, a vote on a closed poll) is refused with 23K04.
--
-- Which columns are stamps and which name rows comes from the application's
-- table definitions: the triggers are attached by the generated
-- 0181_row_links.sql. Procedures, the service and the server's own writes are
-- trusted to link and stamp rightly; only the devices' writes are checked.

-- Whether the caller is a device (a signed-in member or the anonymous role).
CREATE OR REPLACE FUNCTION public.kx_device_caller() RETURNS boolean
LANGUAGE sql STABLE AS $$ SELECT current_user IN ('authenticated', 'anon') $$;

-- Whether the club's row with this id in the table is gone: the server
-- deleted it and has it no more. (An id the server never held may be a row
-- still on its way, or one another rule refuses; those rules decide.)
CREATE OR REPLACE FUNCTION public.kx_club_row_gone(p_table text, p_id text, p_org text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  found boolean;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM public.sync_tombstones s
                  WHERE s.table_name = p_table AND s.row_id = p_id
                    AND s.organization_id IS NOT DISTINCT FROM p_org) THEN
    RETURN false;
  END IF;
  EXECUTE format('SELECT EXISTS (SELECT 1 FROM public.%I WHERE id = $1)', p_table) INTO found USING p_id;
  RETURN NOT found;
END
$$;
REVOKE ALL ON FUNCTION public.kx_club_row_gone(text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_club_row_gone(text, text, text) TO authenticated, service_role;

-- The server's stamps: synced_at and updated_at are its now on every write;
-- created_at is given once, by the insert.
CREATE OR REPLACE FUNCTION public.kx_touch_updated_at() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.synced_at := now();
  NEW.updated_at := now();
  IF TG_OP = 'INSERT' THEN
    IF NEW.created_at IS NULL THEN
      NEW.created_at := now();
    END IF;
  ELSE
    NEW.created_at := OLD.created_at;
  END IF;
  RETURN NEW;
END
$$;

-- BEFORE INSERT OR UPDATE, first of all (it reads the device's clock before
-- the merge takes changed_fields): the stamps on the server's clock and the
-- references checked. TG_ARGV[0]: {"stamps": [column, ...], "refs": [[column,
-- table, forget], ...]} from 0181_row_links.sql.
--
-- An upsert of a row that exists runs the insert's triggers and then the
-- update's with what they made of the row: the insert leaves such a row as
-- sent and hands the device's offset to the update, which compares with the
-- row as it was.
CREATE OR REPLACE FUNCTION public.kx_row_links() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  spec jsonb;
  n jsonb;
  o jsonb;
  device text;
  shift interval := interval '0';
  key text;
  held text;
  held_row boolean := false;
  c text;
  r jsonb;
  at timestamptz;
  changed boolean := false;
  done text;
BEGIN
  IF NOT public.kx_device_caller() THEN
    RETURN NEW;
  END IF;
  spec := TG_ARGV[0]::jsonb;
  n := to_jsonb(NEW);
  key := TG_RELID::text || '/' || NEW.id || ' ';
  device := n -> 'changed_fields' ->> '_now';
  IF public.kx_is_time(device) THEN
    shift := now() - device::timestamptz;
  ELSIF TG_OP = 'UPDATE' THEN
    held := current_setting('kx.shift', true);
    IF held <> '' AND left(held, length(key)) = key THEN
      shift := substr(held, length(key) + 1)::interval;
    END IF;
  END IF;
  IF TG_OP = 'INSERT' AND public.kx_row_exists(TG_RELID::regclass, NEW.id) THEN
    -- the update that follows decides
    done := set_config('kx.shift', key || shift::text, true);
    RETURN NEW;
  END IF;
  IF held IS NOT NULL AND held <> '' THEN
    done := set_config('kx.shift', '', true);
  END IF;
  IF TG_OP = 'UPDATE' THEN
    o := to_jsonb(OLD);
    -- what the server noted of the last merge is its own
    IF n ? 'overruled_fields' AND (n -> 'overruled_fields') IS DISTINCT FROM (o -> 'overruled_fields') THEN
      n := jsonb_set(n, '{overruled_fields}', o -> 'overruled_fields');
      changed := true;
    END IF;
  END IF;
  FOR c IN SELECT jsonb_array_elements_text(spec -> 'stamps') LOOP
    CONTINUE WHEN jsonb_typeof(n -> c) IS DISTINCT FROM 'string';
    CONTINUE WHEN TG_OP = 'UPDATE' AND (n -> c) IS NOT DISTINCT FROM (o -> c);
    -- a column's default (the moment of this write) is no device's time
    CONTINUE WHEN (n ->> c)::timestamptz = now();
    at := least(now(), (n ->> c)::timestamptz + shift);
    n := jsonb_set(n, ARRAY[c], to_jsonb(at));
    changed := true;
  END LOOP;
  FOR r IN SELECT jsonb_array_elements(spec -> 'refs') LOOP
    c := r ->> 0;
    CONTINUE WHEN n ->> c IS NULL;
    CONTINUE WHEN TG_OP = 'UPDATE' AND (n -> c) IS NOT DISTINCT FROM (o -> c);
    CONTINUE WHEN NOT public.kx_club_row_gone(r ->> 1, n ->> c, n ->> 'organization_id');
    IF (r ->> 2)::boolean THEN
      n := jsonb_set(n, ARRAY[c], 'null'::jsonb);
      changed := true;
    ELSE
      RAISE EXCEPTION 'the row this one names is gone: %.% names % %', TG_TABLE_NAME, c, r ->> 1, n ->> c
        USING ERRCODE = '23K02', DETAIL = c;
    END IF;
  END LOOP;
  IF changed THEN
    NEW := jsonb_populate_record(NEW, n);
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_row_links() FROM PUBLIC;

-- The dependants of a deleted row, as the local schema treats them:
-- cascaded, emptied, or (for a device's deletion) the deletion refused.
-- TG_ARGV[0]: [[table, column, "cascade" | "set null" | "restrict"], ...].
CREATE OR REPLACE FUNCTION public.kx_follow_deletion(p_deps jsonb, p_id text, p_org text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  d jsonb;
BEGIN
  FOR d IN SELECT jsonb_array_elements(p_deps) LOOP
    IF d ->> 2 = 'cascade' THEN
      EXECUTE format('DELETE FROM public.%I WHERE %I = $1 AND organization_id IS NOT DISTINCT FROM $2', d ->> 0, d ->> 1)
        USING p_id, p_org;
    ELSIF d ->> 2 = 'set null' THEN
      EXECUTE format('UPDATE public.%I SET %I = NULL WHERE %I = $1 AND organization_id IS NOT DISTINCT FROM $2',
                     d ->> 0, d ->> 1, d ->> 1)
        USING p_id, p_org;
    END IF;
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION public.kx_follow_deletion(jsonb, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_follow_deletion(jsonb, text, text) TO authenticated, service_role;

-- The first dependant that holds a row from being deleted, or NULL.
CREATE OR REPLACE FUNCTION public.kx_holding_dependant(p_deps jsonb, p_id text, p_org text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  d jsonb;
  found boolean;
BEGIN
  FOR d IN SELECT jsonb_array_elements(p_deps) LOOP
    CONTINUE WHEN d ->> 2 <> 'restrict';
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM public.%I WHERE %I = $1 AND organization_id IS NOT DISTINCT FROM $2)',
                   d ->> 0, d ->> 1)
      INTO found USING p_id, p_org;
    IF found THEN
      RETURN (d ->> 0) || '.' || (d ->> 1);
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION public.kx_holding_dependant(jsonb, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_holding_dependant(jsonb, text, text) TO authenticated, service_role;

CREATE OR REPLACE FUNCTION public.kx_row_dependants() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  deps jsonb := TG_ARGV[0]::jsonb;
  org text := CASE WHEN TG_TABLE_NAME = 'organizations' THEN OLD.id ELSE to_jsonb(OLD) ->> 'organization_id' END;
  holder text;
BEGIN
  PERFORM public.kx_follow_deletion(deps, OLD.id, org);
  IF public.kx_device_caller() THEN
    holder := public.kx_holding_dependant(deps, OLD.id, org);
    IF holder IS NOT NULL THEN
      RAISE EXCEPTION 'this row of % is still named by %', TG_TABLE_NAME, holder
        USING ERRCODE = '23K03', DETAIL = holder;
    END IF;
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION public.kx_row_dependants() FROM PUBLIC;

-- ---- writes a closed parent no longer takes ---------------------------------------

-- An attempt counts only while its challenge runs: active, and its last day
-- not over anywhere (the club's zone is the device's; a day's grace covers it).
-- A challenge the server does not hold is the references' to judge.
CREATE OR REPLACE FUNCTION public.kx_challenge_open(p_challenge text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT NOT EXISTS (SELECT 1 FROM public.club_challenges c
                      WHERE c.id = p_challenge
                        AND (c.status <> 1 OR (c.ends_at IS NOT NULL AND now() >= c.ends_at + interval '1 day')))
$$;
REVOKE ALL ON FUNCTION public.kx_challenge_open(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_challenge_open(text) TO authenticated, service_role;

CREATE OR REPLACE FUNCTION public.kx_guard_attempt_open() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT public.kx_device_caller() OR coalesce(NEW.auto_generated, false)
     OR public.kx_row_exists('public.club_challenge_attempts'::regclass, NEW.id)
     OR public.kx_challenge_open(NEW.challenge_id) THEN
    RETURN NEW;
  END IF;
  RAISE EXCEPTION 'challenge_ended' USING ERRCODE = '23K04', DETAIL = 'the challenge has ended';
END
$$;
REVOKE ALL ON FUNCTION public.kx_guard_attempt_open() FROM PUBLIC;
DROP TRIGGER IF EXISTS kx_rules_attempt_open ON public.club_challenge_attempts;
CREATE TRIGGER kx_rules_attempt_open BEFORE INSERT ON public.club_challenge_attempts
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_attempt_open();

-- A member signs himself up only for a shift with room; those who manage the
-- roster assign beyond it.
CREATE OR REPLACE FUNCTION public.kx_slot_full(p_slot text, p_signup text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.helper_slots s
                  WHERE s.id = p_slot AND coalesce(s.capacity, 0) >= 1
                    AND (SELECT count(*) FROM public.helper_slot_signups u
                          WHERE u.slot_id = s.id AND u.id <> p_signup) >= s.capacity)
$$;
REVOKE ALL ON FUNCTION public.kx_slot_full(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_slot_full(text, text) TO authenticated, service_role;

CREATE OR REPLACE FUNCTION public.kx_guard_signup_room() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
BEGIN
  IF NOT public.kx_device_caller()
     OR public.kx_row_exists('public.helper_slot_signups'::regclass, NEW.id)
     OR NOT public.kx_slot_full(NEW.slot_id, NEW.id) THEN
    RETURN NEW;
  END IF;
  ctx := public.kx_caller_context();
  IF NOT public.kx_bound_member(ctx) OR public.kx_manages_tournament(ctx, NEW.tournament_id) THEN
    RETURN NEW;
  END IF;
  RAISE EXCEPTION 'slot_full' USING ERRCODE = '23K04', DETAIL = 'the shift is full';
END
$$;
REVOKE ALL ON FUNCTION public.kx_guard_signup_room() FROM PUBLIC;
DROP TRIGGER IF EXISTS kx_rules_signup_room ON public.helper_slot_signups;
CREATE TRIGGER kx_rules_signup_room BEFORE INSERT ON public.helper_slot_signups
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_signup_room();

-- As in 0143, with the code of a closed parent.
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
      RAISE EXCEPTION 'poll_closed' USING ERRCODE = '23K04', DETAIL = 'the poll is closed';
    END IF;
    RETURN OLD;
  END IF;
  IF public.kx_poll_closed(NEW.poll_id, NEW.option_id)
     OR (TG_OP = 'UPDATE' AND public.kx_poll_closed(OLD.poll_id, OLD.option_id)) THEN
    RAISE EXCEPTION 'poll_closed' USING ERRCODE = '23K04', DETAIL = 'the poll is closed';
  END IF;
  RETURN NEW;
END
$$;

-- ---- stamps planted before ---------------------------------------------------------

-- Stamps later than the server's now, written before the server read them on
-- its clock, are taken back to it; each table's stamps are those its
-- kx_0_row_links trigger names.
CREATE OR REPLACE FUNCTION public.kx_clamp_planted_stamps() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  r record;
  spec jsonb;
  c text;
BEGIN
  PERFORM set_config('session_replication_role', 'replica', true);
  FOR r IN SELECT g.tgrelid::regclass AS tbl, g.tgrelid,
                  convert_from(substring(g.tgargs FROM 1 FOR position('\000'::bytea IN g.tgargs) - 1), 'UTF8') AS arg
             FROM pg_trigger g
            WHERE g.tgname = 'kx_0_row_links' AND NOT g.tgisinternal LOOP
    spec := r.arg::jsonb;
    FOR c IN SELECT jsonb_array_elements_text(spec -> 'stamps') UNION SELECT 'updated_at' LOOP
      CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_attribute a
                                 WHERE a.attrelid = r.tgrelid AND a.attname = c AND NOT a.attisdropped);
      -- and pulled again by the devices
      EXECUTE format('UPDATE %s SET %I = now(), synced_at = now() WHERE %I > now()', r.tbl, c, c);
    END LOOP;
  END LOOP;
  PERFORM set_config('session_replication_role', 'origin', true);
END
$$;
REVOKE ALL ON FUNCTION public.kx_clamp_planted_stamps() FROM PUBLIC;
