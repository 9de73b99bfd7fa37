-- The health report of the server monitoring screen: database size and
-- activity, the largest tables, accounts, and storage per bucket, as one JSON
-- object in bytes and counts. Superadmins only.
CREATE OR REPLACE FUNCTION public.server_metrics()
RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  tables_ jsonb;
  buckets_ jsonb;
  conns_ jsonb;
  db_ record;
BEGIN
  IF public.kx_current_role() IS DISTINCT FROM 3 THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501';
  END IF;
  SELECT coalesce(jsonb_agg(to_jsonb(t) ORDER BY t.total_bytes DESC, t.name), '[]'::jsonb) INTO tables_
    FROM (SELECT CASE WHEN s.schemaname = 'public' THEN s.relname::text ELSE s.schemaname || '.' || s.relname END AS name, pg_total_relation_size(s.relid) AS total_bytes,
                 greatest(c.reltuples, 0)::bigint AS row_estimate, s.n_dead_tup AS dead_tuples,
                 s.seq_scan, s.idx_scan
            FROM pg_stat_user_tables s JOIN pg_class c ON c.oid = s.relid
           WHERE s.schemaname IN ('public', 'auth', 'storage')
           ORDER BY pg_total_relation_size(s.relid) DESC, s.relname
           LIMIT 15) t;
  SELECT coalesce(jsonb_agg(jsonb_build_object('name', b.name, 'objects', b.objects, 'bytes', b.bytes)
                            ORDER BY b.bytes DESC, b.name), '[]'::jsonb) INTO buckets_
    FROM (SELECT k.id AS name, count(o.name) AS objects, coalesce(sum(octet_length(o.content)), 0) AS bytes
            FROM storage.buckets k LEFT JOIN storage.objects o ON o.bucket_id = k.id
           GROUP BY k.id) b;
  SELECT jsonb_build_object(
           'active', count(*) FILTER (WHERE a.state = 'active'),
           'idle', count(*) FILTER (WHERE a.state LIKE 'idle%'),
           'total', count(*),
           'max', current_setting('max_connections')::integer) INTO conns_
    FROM pg_stat_activity a WHERE a.datname = current_database();
  SELECT d.xact_commit, d.xact_rollback, d.deadlocks, d.blks_hit, d.blks_read INTO db_
    FROM pg_stat_database d WHERE d.datname = current_database();
  RETURN jsonb_build_object(
    'generated_at', to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"'),
    'db_size_bytes', pg_database_size(current_database()),
    'tables', tables_,
    'auth_users_total', (SELECT count(*) FROM auth.users),
    'auth_users_active_30d', (SELECT count(*) FROM auth.users WHERE last_sign_in_at >= now() - interval '30 days'),
    'auth_users_new_7d', (SELECT count(*) FROM auth.users WHERE created_at >= now() - interval '7 days'),
    'auth_users_new_30d', (SELECT count(*) FROM auth.users WHERE created_at >= now() - interval '30 days'),
    'storage_objects', (SELECT count(*) FROM storage.objects),
    'storage_bytes', (SELECT coalesce(sum(octet_length(content)), 0) FROM storage.objects),
    'storage_buckets', buckets_,
    'db_connections', conns_,
    'cache_hit_ratio', CASE WHEN coalesce(db_.blks_hit, 0) + coalesce(db_.blks_read, 0) > 0
                            THEN round(db_.blks_hit * 100.0 / (db_.blks_hit + db_.blks_read), 2) END,
    'db_commits', coalesce(db_.xact_commit, 0),
    'db_rollbacks', coalesce(db_.xact_rollback, 0),
    'db_deadlocks', coalesce(db_.deadlocks, 0));
END
$$;

REVOKE ALL ON FUNCTION public.server_metrics() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.server_metrics() TO anon, authenticated, service_role;
