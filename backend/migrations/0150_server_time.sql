-- The server's clock orders the changes, and a deletion holds.
--
-- A device sends with each row, besides the times of the fields it changed,
-- its own clock's time at sending (changed_fields._now). The server reads
-- every time of that row on its own clock: shifted by how far the device's
-- clock is off at that moment, and never later than the server's now. A
-- device whose clock runs a day ahead is so ordered as if it ran right; a
-- time that cannot be read, or a device that sends no clock, counts as the
-- time of arrival at the latest.
--
-- A row the server has deleted is not made again by a change of it: the
-- upsert of it is left out, and the device, which sees it missing from the
-- rows kept, gives up its copy and tells the member. Only a row made anew on
-- a device (changed_fields._new: a restore) comes back under a deleted id.

-- Whether a text is a time as devices write them (UTC, ISO 8601).
CREATE OR REPLACE FUNCTION public.kx_is_time(p text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT p ~ '^[1-9][0-9]{3}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])T([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](\.[0-9]{1,6})?Z$'
$$;

-- The times of one write on the server's clock; NULL for a write without times.
CREATE OR REPLACE FUNCTION public.kx_server_times(p_sent jsonb) RETURNS jsonb
LANGUAGE plpgsql STABLE AS $$
DECLARE
  device text;
  shift interval := interval '0';
  out jsonb;
BEGIN
  IF p_sent IS NULL OR jsonb_typeof(p_sent) <> 'object' THEN
    RETURN NULL;
  END IF;
  device := p_sent ->> '_now';
  IF public.kx_is_time(device) THEN
    shift := now() - device::timestamptz;
  END IF;
  -- a time that is no time counts as made on arrival
  SELECT coalesce(jsonb_object_agg(e.key, public.kx_time_text(
           CASE WHEN public.kx_is_time(e.value) THEN least(now(), e.value::timestamptz + shift) ELSE now() END)),
         '{}'::jsonb)
    INTO out
    FROM jsonb_each_text(p_sent) e
   WHERE e.key <> '_now' AND e.value IS NOT NULL;
  RETURN out;
END
$$;

-- As in 0145, on the server's times, and a deleted row stays deleted.
CREATE OR REPLACE FUNCTION public.kx_merge_fields() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  sent jsonb := public.kx_server_times(NEW.changed_fields);
  n jsonb;
  o jsonb;
  k text;
  t text;
  kept boolean := false;
  took boolean := false;
  lost jsonb := '[]'::jsonb;
BEGIN
  NEW.changed_fields := NULL;
  IF TG_OP = 'INSERT' THEN
    IF sent IS NOT NULL AND public.kx_row_exists(TG_RELID::regclass, NEW.id) THEN
      NEW.changed_fields := sent;
      RETURN NEW;
    END IF;
    IF sent IS NOT NULL AND NOT sent ? '_new' AND EXISTS (
         SELECT 1 FROM public.sync_tombstones s
          WHERE s.table_name = TG_TABLE_NAME AND s.row_id = NEW.id
            AND s.organization_id IS NOT DISTINCT FROM
                (to_jsonb(NEW) ->> CASE WHEN TG_TABLE_NAME = 'organizations' THEN 'id' ELSE 'organization_id' END)) THEN
      RETURN NULL;  -- a change of a deleted row: the deletion holds
    END IF;
    PERFORM set_config('kx.merge', jsonb_build_object('sent', sent)::text, true);
    RETURN NEW;
  END IF;
  PERFORM set_config('kx.merge', jsonb_build_object('sent', sent)::text, true);
  IF sent IS NULL THEN
    RETURN NEW;
  END IF;
  n := to_jsonb(NEW);
  o := to_jsonb(OLD);
  FOR k IN SELECT jsonb_object_keys(n) LOOP
    CONTINUE WHEN k IN ('id', 'field_times', 'changed_fields', 'overruled_fields', 'synced_at', 'updated_at', 'created_at');
    CONTINUE WHEN n -> k IS NOT DISTINCT FROM o -> k;
    t := sent ->> k;
    IF t IS NOT NULL AND t >= coalesce(OLD.field_times ->> k, '') THEN
      took := true;
    ELSE
      n := jsonb_set(n, ARRAY[k], o -> k);
      kept := true;
      IF t IS NOT NULL THEN
        lost := lost || to_jsonb(k);
      END IF;
    END IF;
  END LOOP;
  IF kept THEN
    NEW := jsonb_populate_record(NEW, n);
  END IF;
  IF NOT took OR NEW.updated_at < OLD.updated_at THEN
    NEW.updated_at := OLD.updated_at;
  END IF;
  PERFORM set_config('kx.merge', jsonb_build_object('sent', sent, 'lost', lost)::text, true);
  RETURN NEW;
END
$$;

-- As in 0145; a new row's times are the server's reading of those sent,
-- never a field_times the writer put into the row itself.
CREATE OR REPLACE FUNCTION public.kx_note_field_times() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  m jsonb := nullif(current_setting('kx.merge', true), '')::jsonb;
  sent jsonb := m -> 'sent';
  times jsonb;
  n jsonb;
  o jsonb;
  k text;
  stamp text;
BEGIN
  PERFORM set_config('kx.merge', '', true);
  IF NEW.changed_fields IS NOT NULL THEN
    RETURN NEW;  -- an insert that goes on as an update
  END IF;
  IF jsonb_typeof(sent) <> 'object' THEN
    sent := NULL;
  END IF;
  IF TG_OP = 'INSERT' THEN
    NEW.field_times := coalesce(sent - '_new', '{}'::jsonb);
    NEW.overruled_fields := NULL;
    RETURN NEW;
  END IF;
  times := OLD.field_times;
  stamp := public.kx_time_text(CASE WHEN NEW.updated_at IS NULL OR NEW.updated_at IS NOT DISTINCT FROM OLD.updated_at
                                         OR NEW.updated_at > now()
                                    THEN now() ELSE NEW.updated_at END);
  n := to_jsonb(NEW);
  o := to_jsonb(OLD);
  FOR k IN SELECT jsonb_object_keys(n) LOOP
    CONTINUE WHEN k IN ('id', 'field_times', 'changed_fields', 'overruled_fields', 'synced_at', 'updated_at', 'created_at');
    CONTINUE WHEN n -> k IS NOT DISTINCT FROM o -> k;
    times := coalesce(times, '{}'::jsonb) || jsonb_build_object(k, coalesce(sent ->> k, stamp));
  END LOOP;
  NEW.field_times := times;
  IF sent IS NOT NULL THEN
    NEW.overruled_fields := CASE WHEN jsonb_array_length(coalesce(m -> 'lost', '[]'::jsonb)) > 0 THEN m -> 'lost' END;
  END IF;
  RETURN NEW;
END
$$;

-- Times planted before this migration later than its moment are taken back
-- to it: they would otherwise outrank every later change.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT DISTINCT c.oid::regclass AS tbl
             FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
            WHERE g.tgname = 'kx_z_field_times' AND NOT g.tgisinternal LOOP
    EXECUTE format(
      'UPDATE %s SET field_times = (SELECT jsonb_object_agg(e.key, CASE WHEN e.value > $1 THEN to_jsonb($1) ELSE to_jsonb(e.value) END) '
      'FROM jsonb_each_text(field_times) e) '
      'WHERE EXISTS (SELECT 1 FROM jsonb_each_text(field_times) e WHERE e.value > $1)', r.tbl)
      USING public.kx_time_text(now());
  END LOOP;
  PERFORM set_config('session_replication_role', 'origin', true);
END
$$;
