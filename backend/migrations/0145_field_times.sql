-- Edits of one row on several devices are merged field by field. Every synced
-- row keeps, in field_times, when each of its fields last changed. A device
-- sends with a row, in changed_fields, the times of the fields it changed;
-- a field it did not change keeps the server's value, and of two changes of
-- one field the later by its time of change stays, whichever arrives last.
-- A write without changed_fields (a procedure, an older device) is taken as
-- it comes, its changed fields at the write's time. changed_fields is never
-- stored: it lives only for the write that carries it. overruled_fields
-- names, for the device that wrote last, its changes that did not count
-- because the field had changed later elsewhere.

CREATE OR REPLACE FUNCTION public.kx_time_text(p_at timestamptz) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(p_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"') $$;

-- BEFORE, first of all: the merge. A field the device did not change, or
-- changed before the server's value did, keeps the server's value. What was
-- sent and lost is handed on to kx_note_field_times, the last trigger.
CREATE OR REPLACE FUNCTION public.kx_merge_fields() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  sent jsonb := NEW.changed_fields;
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
    -- An upsert of a row the server has goes on as an update, which merges:
    -- the times travel on to it.
    IF sent IS NOT NULL AND public.kx_row_exists(TG_RELID::regclass, NEW.id) THEN
      NEW.changed_fields := sent;
      RETURN NEW;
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

-- BEFORE, last of all: each field that changes gets its time, the device's
-- or, for a write without times, the write's own. Guards that compare the
-- whole row see it before this, as it was written.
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
    NEW.field_times := coalesce(sent, NEW.field_times, '{}'::jsonb);
    NEW.overruled_fields := NULL;
    RETURN NEW;
  END IF;
  times := OLD.field_times;
  stamp := public.kx_time_text(CASE WHEN NEW.updated_at IS NULL OR NEW.updated_at IS NOT DISTINCT FROM OLD.updated_at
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

-- The columns and the two triggers on a synced table. Triggers fire in name
-- order: the merge before every other, so that guards and rules judge the
-- values that will be stored; the times after every other.
CREATE OR REPLACE FUNCTION public.kx_attach_field_times(p_table regclass) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('ALTER TABLE %s ADD COLUMN IF NOT EXISTS field_times jsonb', p_table);
  EXECUTE format('ALTER TABLE %s ADD COLUMN IF NOT EXISTS changed_fields jsonb', p_table);
  EXECUTE format('ALTER TABLE %s ADD COLUMN IF NOT EXISTS overruled_fields jsonb', p_table);
  EXECUTE format('DROP TRIGGER IF EXISTS kx_a_merge_fields ON %s', p_table);
  EXECUTE format('CREATE TRIGGER kx_a_merge_fields BEFORE INSERT OR UPDATE ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION public.kx_merge_fields()', p_table);
  EXECUTE format('DROP TRIGGER IF EXISTS kx_z_field_times ON %s', p_table);
  EXECUTE format('CREATE TRIGGER kx_z_field_times BEFORE INSERT OR UPDATE ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION public.kx_note_field_times()', p_table);
END
$$;
REVOKE ALL ON FUNCTION public.kx_attach_field_times(regclass) FROM PUBLIC;

DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT DISTINCT c.oid::regclass AS tbl
             FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
            WHERE g.tgname = 'kx_touch_updated_at' AND NOT g.tgisinternal LOOP
    PERFORM public.kx_attach_field_times(r.tbl);
  END LOOP;
END
$$;

-- Tables attached later get them too.
CREATE OR REPLACE FUNCTION public.kx_attach_sync_table(
  p_table regclass, p_rule text DEFAULT 'member', p_org_column text DEFAULT 'organization_id')
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('ALTER TABLE %s ADD COLUMN IF NOT EXISTS synced_at timestamptz NOT NULL DEFAULT now()', p_table);
  EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON %s (synced_at, id)',
                 (SELECT relname FROM pg_class WHERE oid = p_table) || '_synced_at', p_table);
  PERFORM public.kx_attach_sync_table_rules(p_table, p_rule, p_org_column);
  PERFORM public.kx_attach_field_times(p_table);
END
$$;
REVOKE ALL ON FUNCTION public.kx_attach_sync_table(regclass, text, text) FROM PUBLIC;
