-- Field times at the cost of a plain write.
--
-- kx_time_text was declared IMMUTABLE over to_char, which is only STABLE:
-- such a function is never inlined, and every field of every row written
-- with times ran it as a function call of its own. STABLE lets the planner
-- put its body in place.
--
-- An upsert of a row the server has runs kx_merge_fields twice: as the
-- insert that meets the row, which reads the sent times on the server's
-- clock, and as the update that follows, which read them again. The insert
-- now leaves what it read for the update of the same row, which takes it
-- only while it is exactly what the insert made (so a time the device wrote
-- is never taken unread).

CREATE OR REPLACE FUNCTION public.kx_time_text(p_at timestamptz) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT to_char(p_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"') $$;

-- As in 0150, but the update that follows the insert takes the times it read,
-- and only the fields that changed are looked at one by one.
CREATE OR REPLACE FUNCTION public.kx_merge_fields() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  read text := nullif(current_setting('kx.read_times', true), '');
  sent jsonb;
  n jsonb;
  o jsonb;
  k text;
  t text;
  kept boolean := false;
  took boolean := false;
  lost jsonb := '[]'::jsonb;
BEGIN
  IF read IS NOT NULL THEN
    PERFORM set_config('kx.read_times', '', true);
  END IF;
  IF TG_OP = 'UPDATE' AND read IS NOT NULL AND NEW.changed_fields IS NOT NULL
     AND read = TG_RELID::text || ' ' || NEW.id || ' ' || NEW.changed_fields::text THEN
    sent := NEW.changed_fields;
  ELSE
    sent := public.kx_server_times(NEW.changed_fields);
  END IF;
  NEW.changed_fields := NULL;
  IF TG_OP = 'INSERT' THEN
    IF sent IS NOT NULL AND public.kx_row_exists(TG_RELID::regclass, NEW.id) THEN
      NEW.changed_fields := sent;
      PERFORM set_config('kx.read_times', TG_RELID::text || ' ' || NEW.id || ' ' || sent::text, true);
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
  FOR k IN SELECT e.key FROM jsonb_each(n) e
            WHERE e.key NOT IN ('id', 'field_times', 'changed_fields', 'overruled_fields', 'synced_at', 'updated_at', 'created_at')
              AND e.value IS DISTINCT FROM o -> e.key LOOP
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

-- Whether a row exists was asked through a statement built, planned and
-- dropped on every call, several times for each row written. The tables of
-- the moment are asked by statements of their own, planned once a session;
-- a table made later is asked as before.
DO $$
DECLARE
  body text := '';
  r record;
BEGIN
  FOR r IN SELECT c.relname
             FROM pg_class c
             JOIN pg_namespace s ON s.oid = c.relnamespace
             JOIN pg_attribute a ON a.attrelid = c.oid AND a.attname = 'id' AND NOT a.attisdropped
            WHERE s.nspname = 'public' AND c.relkind IN ('r', 'p') AND a.atttypid = 'text'::regtype
            ORDER BY c.relname LOOP
    body := body || format(E'  %s p_table = %L::regclass THEN\n    RETURN EXISTS (SELECT 1 FROM public.%I WHERE id = p_id);\n',
                           CASE WHEN body = '' THEN 'IF' ELSE 'ELSIF' END, 'public.' || quote_ident(r.relname), r.relname);
  END LOOP;
  IF body <> '' THEN
    body := body || E'  END IF;\n';
  END IF;
  EXECUTE format($f$
CREATE OR REPLACE FUNCTION public.kx_row_exists(p_table regclass, p_id text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $b$
DECLARE
  found boolean;
BEGIN
%s  EXECUTE format('SELECT EXISTS (SELECT 1 FROM %%s WHERE id = $1)', p_table) INTO found USING p_id;
  RETURN found;
END
$b$;$f$, body);
END
$$;

-- As in 0150; the fields that changed are found by one query.
CREATE OR REPLACE FUNCTION public.kx_note_field_times() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  m jsonb := nullif(current_setting('kx.merge', true), '')::jsonb;
  sent jsonb := m -> 'sent';
  changed jsonb;
  o jsonb;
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
  stamp := public.kx_time_text(CASE WHEN NEW.updated_at IS NULL OR NEW.updated_at IS NOT DISTINCT FROM OLD.updated_at
                                         OR NEW.updated_at > now()
                                    THEN now() ELSE NEW.updated_at END);
  o := to_jsonb(OLD);
  SELECT jsonb_object_agg(e.key, coalesce(sent ->> e.key, stamp)) INTO changed
    FROM jsonb_each(to_jsonb(NEW)) e
   WHERE e.key NOT IN ('id', 'field_times', 'changed_fields', 'overruled_fields', 'synced_at', 'updated_at', 'created_at')
     AND e.value IS DISTINCT FROM o -> e.key;
  NEW.field_times := CASE WHEN changed IS NULL THEN OLD.field_times ELSE coalesce(OLD.field_times, '{}'::jsonb) || changed END;
  IF sent IS NOT NULL THEN
    NEW.overruled_fields := CASE WHEN jsonb_array_length(coalesce(m -> 'lost', '[]'::jsonb)) > 0 THEN m -> 'lost' END;
  END IF;
  RETURN NEW;
END
$$;
