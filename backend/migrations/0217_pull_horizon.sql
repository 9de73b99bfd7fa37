-- Writers commit in any order: a transaction that started first may commit
-- after one that started later, and its rows would appear behind a device's
-- pull cursor, stamped earlier than rows the device already read. So a pull
-- reads only below a horizon under which no row can still appear: the start
-- of the oldest transaction still open in this database.
--
-- The stamp must come after the writer can be seen as open: now() is taken
-- when the first statement arrives, a moment before the backend shows its
-- transaction, so a row is stamped with the clock at its transaction's first
-- stamp instead (kept for the transaction, so that its rows share one stamp
-- as before). A horizon read before a writer showed is then below its stamp.

-- The transaction's stamp: the clock at its first call, the same for every
-- later call of the transaction. A value that no call of this transaction
-- can have set (out of its time) is not taken.
CREATE OR REPLACE FUNCTION public.kx_sync_stamp() RETURNS timestamptz
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  kept text := current_setting('kx.sync_stamp', true);
  at timestamptz;
BEGIN
  IF kept IS NOT NULL AND kept <> '' THEN
    at := timestamptz 'epoch' + kept::bigint * interval '1 microsecond';
    IF at >= now() AND at <= clock_timestamp() THEN
      RETURN at;
    END IF;
  END IF;
  at := clock_timestamp();
  PERFORM set_config('kx.sync_stamp', (extract(epoch FROM at) * 1000000)::bigint::text, true);
  RETURN at;
END
$$;
REVOKE ALL ON FUNCTION public.kx_sync_stamp() FROM PUBLIC;
-- (called by the stamping trigger as whoever writes)
GRANT EXECUTE ON FUNCTION public.kx_sync_stamp() TO anon, authenticated, service_role;

-- The pull's horizon. It reads every session of the database, which only the
-- owner may; a session not in a transaction has no start. The cap is this
-- transaction's start: a transaction not seen here either ended before (and
-- its rows are seen by any later statement) or stamps after the read.
CREATE OR REPLACE FUNCTION public.sync_horizon() RETURNS timestamptz
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT least(now(), min(a.xact_start))
    FROM pg_catalog.pg_stat_activity a
   WHERE a.datname = current_database() AND a.backend_type = 'client backend' AND a.xact_start IS NOT NULL
$$;
REVOKE ALL ON FUNCTION public.sync_horizon() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.sync_horizon() TO authenticated, service_role;

-- The server's stamps: synced_at orders the pulls; updated_at stays the
-- server's now on every write; created_at is given once, by the insert.
CREATE OR REPLACE FUNCTION public.kx_touch_updated_at() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.synced_at := public.kx_sync_stamp();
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

-- A deletion is pulled by its deleted_at: stamped as the rows are.
CREATE OR REPLACE FUNCTION public.kx_record_tombstone() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  INSERT INTO public.sync_tombstones (table_name, row_id, organization_id, deleted_at)
  VALUES (TG_TABLE_NAME, OLD.id, to_jsonb(OLD) ->> TG_ARGV[0], public.kx_sync_stamp());
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION public.kx_touch_updated_at(), public.kx_record_tombstone() FROM PUBLIC;
