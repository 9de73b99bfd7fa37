-- A session between commands shows no transaction of its client, but the
-- server opens short ones of its own there: to hand a listener its
-- notifications, or to catch up on cache invalidations. Blocked on a slow
-- listener's socket, such a one held every pull's horizon back, and rows
-- came late to every device. It writes nothing, so it cannot hold a row back:
-- the horizon leaves it out. Every transaction that may still commit rows
-- shows as active or idle in transaction.
CREATE OR REPLACE FUNCTION public.sync_horizon() RETURNS timestamptz
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT least(now(), min(a.xact_start))
    FROM pg_catalog.pg_stat_activity a
   WHERE a.datname = current_database() AND a.backend_type = 'client backend' AND a.xact_start IS NOT NULL
     AND a.state IS DISTINCT FROM 'idle'
$$;
REVOKE ALL ON FUNCTION public.sync_horizon() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.sync_horizon() TO authenticated, service_role;
