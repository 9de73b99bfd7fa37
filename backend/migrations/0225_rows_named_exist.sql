-- A row a device writes names only rows its club holds.
--
-- The check of references moves out of kx_row_links (which reads the stamps
-- first of all) into kx_row_refs, run after the role rules and the guards
-- (kx_y_row_refs sorts after them), so that a write refused for its rights
-- still reads as such. A row naming a row the server deleted is refused with
-- 23K02 as before; one naming an id the club never held (or one another club
-- holds, which must read the same) with 23K05. A pointer that only describes
-- the row (a venue, a lane, a witness) is emptied instead, in both cases.
--
-- The triggers are attached by the generated 0226_row_links.sql.

-- Whether the club holds the row with this id in the table; rows of no club
-- are everyone's. A writing table without a club column names any row.
CREATE OR REPLACE FUNCTION public.kx_club_row_held(p_table text, p_id text, p_org text, p_scoped boolean)
RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  found boolean;
BEGIN
  IF p_scoped AND EXISTS (SELECT 1 FROM pg_attribute a
                           WHERE a.attrelid = ('public.' || quote_ident(p_table))::regclass
                             AND a.attname = 'organization_id' AND NOT a.attisdropped) THEN
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM public.%I WHERE id = $1 AND (organization_id = $2 OR organization_id IS NULL))',
                   p_table)
      INTO found USING p_id, p_org;
  ELSE
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM public.%I WHERE id = $1)', p_table) INTO found USING p_id;
  END IF;
  RETURN found;
END
$$;
REVOKE ALL ON FUNCTION public.kx_club_row_held(text, text, text, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_club_row_held(text, text, text, boolean) TO authenticated, service_role;

-- As in 0180, the stamps only. TG_ARGV[0]: {"stamps": [column, ...]}.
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
  IF changed THEN
    NEW := jsonb_populate_record(NEW, n);
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_row_links() FROM PUBLIC;

-- BEFORE INSERT OR UPDATE, after the role rules, the guards and the merge:
-- every reference the device wrote names a row of its club. TG_ARGV[0]:
-- [[column, table, forget], ...]. An update checks only what it changes, so
-- that a row already stored is not refused for an old pointer.
CREATE OR REPLACE FUNCTION public.kx_row_refs() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  n jsonb;
  o jsonb;
  r jsonb;
  c text;
  scoped boolean;
  changed boolean := false;
BEGIN
  IF NOT public.kx_device_caller() THEN
    RETURN NEW;
  END IF;
  -- an upsert of a row that exists: the update that follows decides
  IF TG_OP = 'INSERT' AND public.kx_row_exists(TG_RELID::regclass, NEW.id) THEN
    RETURN NEW;
  END IF;
  n := to_jsonb(NEW);
  scoped := n ? 'organization_id';
  IF TG_OP = 'UPDATE' THEN
    o := to_jsonb(OLD);
  END IF;
  FOR r IN SELECT jsonb_array_elements(TG_ARGV[0]::jsonb) LOOP
    c := r ->> 0;
    CONTINUE WHEN n ->> c IS NULL;
    CONTINUE WHEN TG_OP = 'UPDATE' AND (n -> c) IS NOT DISTINCT FROM (o -> c);
    CONTINUE WHEN public.kx_club_row_held(r ->> 1, n ->> c, n ->> 'organization_id', scoped);
    IF (r ->> 2)::boolean THEN
      n := jsonb_set(n, ARRAY[c], 'null'::jsonb);
      changed := true;
    ELSIF public.kx_club_row_gone(r ->> 1, n ->> c, n ->> 'organization_id') THEN
      RAISE EXCEPTION 'the row this one names is gone: %.% names % %', TG_TABLE_NAME, c, r ->> 1, n ->> c
        USING ERRCODE = '23K02', DETAIL = c;
    ELSE
      RAISE EXCEPTION 'the row this one names does not exist: %.% names % %', TG_TABLE_NAME, c, r ->> 1, n ->> c
        USING ERRCODE = '23K05', DETAIL = c;
    END IF;
  END LOOP;
  IF changed THEN
    NEW := jsonb_populate_record(NEW, n);
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_row_refs() FROM PUBLIC;
