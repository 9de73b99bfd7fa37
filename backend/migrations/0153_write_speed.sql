-- A write costs what its checks need, not a walk of every row.
--
-- The bound of a row's texts read each row as JSON and, for the insert an
-- upsert starts with, the stored row by a statement planned anew each time:
-- most of the time of a write. A row whose whole text form is within the
-- smallest bound holds no text beyond its bound, so only a longer row is
-- looked at field by field. (Defined here rather than with the triggers that
-- call it in 0160, so that a backend migrated past 0160 and a new one end with
-- the same function.)
--
-- The field merge: a row without times asks no clock, and the session
-- settings are written as plain assignments, not as queries. (The note of
-- the field times is left to its own migrations.)

-- BEFORE INSERT OR UPDATE of every synced row written by a client: a row
-- keeps its id (a new id is a new row, with the old one's tombstone left to
-- a delete), and each text it changes has its bound. A row sent again (an
-- upsert of a stored row) is judged by what it changes, so that a text
-- stored before the bound does not hold up its read mark.
CREATE OR REPLACE FUNCTION public.kx_bound_row() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  n jsonb;
  o jsonb;
  kept text[];
  k text;
  v jsonb;
  most integer;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND NEW.id IS DISTINCT FROM OLD.id THEN
    RAISE EXCEPTION 'permission denied: a row keeps its id' USING ERRCODE = '42501';
  END IF;
  -- No text of a row is longer than the row's own text form: a row within
  -- the smallest bound has each of its texts within its bound.
  IF char_length(NEW::text) <= least(public.kx_text_max_chars(), public.kx_image_max_chars()) THEN
    RETURN NEW;
  END IF;
  n := to_jsonb(NEW);
  IF TG_OP = 'UPDATE' THEN
    o := to_jsonb(OLD);
    kept := ARRAY(SELECT e.key FROM jsonb_each(n) e WHERE o -> e.key = e.value);
  ELSE
    kept := public.kx_unchanged_keys(TG_RELID::regclass, n);
  END IF;
  FOR k, v IN SELECT e.key, e.value FROM jsonb_each(n) e WHERE jsonb_typeof(e.value) = 'string' LOOP
    CONTINUE WHEN k = ANY (kept);
    most := CASE WHEN k IN ('photo_data', 'logo_data', 'image_data', 'proof_image')
                      OR (TG_TABLE_NAME = 'club_challenge_images' AND k = 'data')
                 THEN public.kx_image_max_chars() ELSE public.kx_text_max_chars() END;
    IF char_length(v #>> '{}') > most THEN
      RAISE EXCEPTION 'payload_too_large' USING ERRCODE = '54000',
        DETAIL = format('%s.%s holds at most %s characters', TG_TABLE_NAME, k, most);
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;

-- As in 0152; the times are read only for a row that carries them.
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
  done := set_config('kx.merge', jsonb_build_object('sent', sent, 'lost', lost)::text, true);
  RETURN NEW;
END
$$;
