-- A stamp a device wrote as the row's creation moment stays that moment.
--
-- A walkover or a bye is stored with played_at = created_at, and that is how
-- it is told from a game played. The stamps of a push are shifted by that
-- push's clock offset while created_at keeps the insert's, so a walkover
-- written by a later update came back as a game played at another moment. A
-- stamp the device sent equal to the row's created_at as sent is now given
-- the stored created_at: on an update the old row's, on an insert its own,
-- shifted.
--
-- As in 0225_rows_named_exist.sql otherwise.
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
  c text;
  at timestamptz;
  changed boolean := false;
  done text;
  born_sent timestamptz;
  born jsonb;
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
  -- the creation moment as sent, and as it is stored
  IF jsonb_typeof(n -> 'created_at') = 'string' THEN
    born_sent := (n ->> 'created_at')::timestamptz;
    IF TG_OP = 'UPDATE' THEN
      born := o -> 'created_at';
    ELSIF born_sent = now() OR NOT (spec -> 'stamps') ? 'created_at' THEN
      born := n -> 'created_at';
    ELSE
      born := to_jsonb(least(now(), born_sent + shift));
    END IF;
    IF jsonb_typeof(born) IS DISTINCT FROM 'string' THEN
      born_sent := NULL;
    END IF;
  END IF;
  FOR c IN SELECT jsonb_array_elements_text(spec -> 'stamps') LOOP
    CONTINUE WHEN jsonb_typeof(n -> c) IS DISTINCT FROM 'string';
    CONTINUE WHEN TG_OP = 'UPDATE' AND (n -> c) IS NOT DISTINCT FROM (o -> c);
    IF c <> 'created_at' AND born_sent IS NOT NULL AND (n ->> c)::timestamptz = born_sent THEN
      n := jsonb_set(n, ARRAY[c], born);
      changed := true;
      CONTINUE;
    END IF;
    -- a column's default (the moment of this write) is no device's time
    CONTINUE WHEN (n ->> c)::timestamptz = now();
    at := least(now(), (n ->> c)::timestamptz + shift);
    n := jsonb_set(n, ARRAY[c], to_jsonb(at));
    changed := true;
  END LOOP;
  IF changed THEN
    NEW := jsonb_populate_record(NEW, n);
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_row_links() FROM PUBLIC;
