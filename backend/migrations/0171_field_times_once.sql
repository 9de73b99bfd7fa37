-- The fields a pushed change sets are found once per row, not twice: the
-- merge knows which fields took the device's times (and which kept the value
-- at a later time), and the note of the field times takes them from it
-- while nothing between the two changed the row. A rule that changes the row
-- in between sends the note back to finding the changed fields itself.

-- As in 0153; besides, the changed fields and the merged row go to the note.
CREATE OR REPLACE FUNCTION public.kx_merge_fields() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  read text := current_setting('kx.read_times', true);
  sent jsonb;
  n jsonb;
  o jsonb;
  k text;
  t text;
  kept boolean := false;
  took boolean := false;
  lost jsonb := '[]'::jsonb;
  changed jsonb := '{}'::jsonb;
  snap record;
  done text;
BEGIN
  IF read <> '' THEN
    done := set_config('kx.read_times', '', true);
  END IF;
  IF NEW.changed_fields IS NULL THEN
    sent := NULL;
  ELSIF TG_OP = 'UPDATE' AND read <> ''
        AND read = TG_RELID::text || ' ' || NEW.id || ' ' || NEW.changed_fields::text THEN
    sent := NEW.changed_fields;
  ELSE
    sent := public.kx_server_times(NEW.changed_fields);
  END IF;
  NEW.changed_fields := NULL;
  IF TG_OP = 'INSERT' THEN
    IF sent IS NOT NULL AND public.kx_row_exists(TG_RELID::regclass, NEW.id) THEN
      NEW.changed_fields := sent;
      done := set_config('kx.read_times', TG_RELID::text || ' ' || NEW.id || ' ' || sent::text, true);
      RETURN NEW;
    END IF;
    IF sent IS NOT NULL AND NOT sent ? '_new' AND EXISTS (
         SELECT 1 FROM public.sync_tombstones s
          WHERE s.table_name = TG_TABLE_NAME AND s.row_id = NEW.id
            AND s.organization_id IS NOT DISTINCT FROM
                (to_jsonb(NEW) ->> CASE WHEN TG_TABLE_NAME = 'organizations' THEN 'id' ELSE 'organization_id' END)) THEN
      RETURN NULL;  -- a change of a deleted row: the deletion holds
    END IF;
    done := set_config('kx.merge', CASE WHEN sent IS NULL THEN '{}' ELSE jsonb_build_object('sent', sent)::text END, true);
    RETURN NEW;
  END IF;
  IF sent IS NULL THEN
    done := set_config('kx.merge', '{}', true);
    RETURN NEW;
  END IF;
  n := to_jsonb(NEW);
  o := to_jsonb(OLD);
  FOR k IN SELECT e.key FROM jsonb_each(n) e
            WHERE e.key NOT IN ('id', 'field_times', 'changed_fields', 'overruled_fields', 'synced_at', 'updated_at', 'created_at')
              AND (e.value IS DISTINCT FROM o -> e.key OR sent ->> e.key > coalesce(OLD.field_times ->> e.key, '')) LOOP
    t := sent ->> k;
    IF (n -> k) IS NOT DISTINCT FROM (o -> k) THEN
      changed := changed || jsonb_build_object(k, t);  -- the value held, at a later time
    ELSIF t IS NOT NULL AND t >= coalesce(OLD.field_times ->> k, '') THEN
      took := true;
      changed := changed || jsonb_build_object(k, t);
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
  -- the row as merged, but for what the touch trigger sets: the note of the
  -- field times takes the changed fields from here while the row is so
  snap := NEW;
  snap.synced_at := NULL;
  snap.updated_at := NULL;
  done := set_config('kx.merge', jsonb_build_object('sent', sent, 'lost', lost, 'changed', changed, 'row', snap::text)::text, true);
  RETURN NEW;
END
$$;

-- As in 0165; the merge's changed fields while the row is as merged.
CREATE OR REPLACE FUNCTION public.kx_note_field_times() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  m jsonb := nullif(current_setting('kx.merge', true), '')::jsonb;
  sent jsonb := m -> 'sent';
  changed jsonb;
  o jsonb;
  stamp text;
  snap record;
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
  IF sent IS NOT NULL AND m ? 'row' THEN
    snap := NEW;
    snap.synced_at := NULL;
    snap.updated_at := NULL;
    IF snap::text = m ->> 'row' THEN
      -- nothing changed the row since the merge: its changed fields hold
      changed := m -> 'changed';
      NEW.field_times := CASE WHEN changed = '{}'::jsonb THEN OLD.field_times
                              ELSE coalesce(OLD.field_times, '{}'::jsonb) || changed END;
      NEW.overruled_fields := CASE WHEN jsonb_array_length(coalesce(m -> 'lost', '[]'::jsonb)) > 0 THEN m -> 'lost' END;
      RETURN NEW;
    END IF;
  END IF;
  stamp := public.kx_time_text(CASE WHEN NEW.updated_at IS NULL OR NEW.updated_at IS NOT DISTINCT FROM OLD.updated_at
                                         OR NEW.updated_at > now()
                                    THEN now() ELSE NEW.updated_at END);
  o := to_jsonb(OLD);
  SELECT jsonb_object_agg(e.key, coalesce(sent ->> e.key, stamp)) INTO changed
    FROM jsonb_each(to_jsonb(NEW)) e
   WHERE e.key NOT IN ('id', 'field_times', 'changed_fields', 'overruled_fields', 'synced_at', 'updated_at', 'created_at')
     AND (e.value IS DISTINCT FROM o -> e.key OR sent ->> e.key > coalesce(OLD.field_times ->> e.key, ''));
  NEW.field_times := CASE WHEN changed IS NULL THEN OLD.field_times ELSE coalesce(OLD.field_times, '{}'::jsonb) || changed END;
  IF sent IS NOT NULL THEN
    NEW.overruled_fields := CASE WHEN jsonb_array_length(coalesce(m -> 'lost', '[]'::jsonb)) > 0 THEN m -> 'lost' END;
  END IF;
  RETURN NEW;
END
$$;
