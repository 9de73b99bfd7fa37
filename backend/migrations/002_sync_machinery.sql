-- What every synced table shares: the deletions feed, server-maintained
-- updated_at, change notices for the realtime gateway, and the row rules by
-- organisation. One call of public.kx_attach_sync_table per table attaches it.

-- The caller's own user row, read past the row rules (the rules themselves
-- call these). NULL without a session or without a user row.
CREATE OR REPLACE FUNCTION public.kx_current_user_id() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (SELECT u.id FROM public.users u
           WHERE u.supabase_user_id = auth.uid()::text
           ORDER BY u.created_at, u.id LIMIT 1);
END
$$;

CREATE OR REPLACE FUNCTION public.kx_current_org() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (SELECT u.organization_id FROM public.users u
           WHERE u.supabase_user_id = auth.uid()::text
           ORDER BY u.created_at, u.id LIMIT 1);
END
$$;

CREATE OR REPLACE FUNCTION public.kx_current_role() RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (SELECT u.role FROM public.users u
           WHERE u.supabase_user_id = auth.uid()::text
           ORDER BY u.created_at, u.id LIMIT 1);
END
$$;

-- Admin (1) or superadmin (3) of the caller's own organisation.
CREATE OR REPLACE FUNCTION public.kx_current_is_admin() RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT coalesce(public.kx_current_role() IN (1, 3), false)
$$;

REVOKE ALL ON FUNCTION public.kx_current_user_id(), public.kx_current_org(),
  public.kx_current_role(), public.kx_current_is_admin() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_current_user_id(), public.kx_current_org(),
  public.kx_current_role(), public.kx_current_is_admin() TO authenticated, service_role;

-- Deletions feed: the backend fills it, clients only read their club's part.
CREATE TABLE IF NOT EXISTS public.sync_tombstones (
  id bigserial PRIMARY KEY,
  table_name text NOT NULL,
  row_id text NOT NULL,
  organization_id text,
  deleted_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS sync_tombstones_deleted_at_idx ON public.sync_tombstones (deleted_at);
CREATE INDEX IF NOT EXISTS sync_tombstones_row_idx ON public.sync_tombstones (table_name, row_id);
ALTER TABLE public.sync_tombstones ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.sync_tombstones FROM PUBLIC, anon, authenticated;
GRANT SELECT ON public.sync_tombstones TO authenticated;
GRANT ALL ON public.sync_tombstones TO service_role;
GRANT USAGE ON SEQUENCE public.sync_tombstones_id_seq TO service_role;
DROP POLICY IF EXISTS kx_member_read ON public.sync_tombstones;
CREATE POLICY kx_member_read ON public.sync_tombstones FOR SELECT TO authenticated
  USING (organization_id = (SELECT public.kx_current_org()));

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_publication WHERE pubname = 'supabase_realtime') THEN
    CREATE PUBLICATION supabase_realtime;
  END IF;
END
$$;

-- BEFORE INSERT OR UPDATE: the server owns updated_at (and fills a missing created_at).
CREATE OR REPLACE FUNCTION public.kx_touch_updated_at() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.updated_at := now();
  IF TG_OP = 'INSERT' AND NEW.created_at IS NULL THEN
    NEW.created_at := now();
  END IF;
  RETURN NEW;
END
$$;

-- AFTER DELETE: one tombstone per deleted row. TG_ARGV[0] names the column
-- holding the organisation.
CREATE OR REPLACE FUNCTION public.kx_record_tombstone() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  INSERT INTO public.sync_tombstones (table_name, row_id, organization_id)
  VALUES (TG_TABLE_NAME, OLD.id, to_jsonb(OLD) ->> TG_ARGV[0]);
  RETURN NULL;
END
$$;

-- AFTER INSERT: a row that comes back under a deleted id must not be deleted
-- again by a client that reads the older tombstone after the new row.
CREATE OR REPLACE FUNCTION public.kx_clear_tombstone() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  DELETE FROM public.sync_tombstones WHERE table_name = TG_TABLE_NAME AND row_id = NEW.id;
  RETURN NULL;
END
$$;

-- AFTER INSERT, UPDATE, DELETE: a change notice for the realtime gateway on
-- channel kx_changes. TG_ARGV[0]: organisation column; TG_ARGV[1]: 'admin'
-- when only admins may see the table's rows. The row travels along when the
-- notice stays under the notification size limit.
CREATE OR REPLACE FUNCTION public.kx_notify_change() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  new_row jsonb := CASE WHEN TG_OP = 'DELETE' THEN NULL ELSE to_jsonb(NEW) END;
  old_row jsonb := CASE WHEN TG_OP = 'INSERT' THEN NULL ELSE to_jsonb(OLD) END;
  org text := coalesce(new_row ->> TG_ARGV[0], old_row ->> TG_ARGV[0]);
  notice jsonb;
BEGIN
  notice := jsonb_build_object(
    'schema', TG_TABLE_SCHEMA, 'table', TG_TABLE_NAME, 'type', TG_OP,
    'organization_id', org, 'rule', TG_ARGV[1],
    'commit_timestamp', to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"'),
    'record', coalesce(new_row, '{}'::jsonb),
    'old_record', CASE WHEN old_row IS NULL THEN '{}'::jsonb ELSE jsonb_build_object('id', old_row -> 'id') END);
  IF octet_length(notice::text) > 7500 THEN
    notice := jsonb_set(notice, '{record}',
      CASE WHEN new_row IS NULL THEN '{}'::jsonb ELSE jsonb_build_object('id', new_row -> 'id') END);
    notice := notice || '{"truncated": true}'::jsonb;
  END IF;
  PERFORM pg_notify('kx_changes', notice::text);
  RETURN NULL;
END
$$;

-- Attaches the standard machinery to a synced table.
--   p_rule 'member': members of the row's organisation read and write it;
--          'admin':  only admins (roles 1 and 3) of the row's organisation;
--          'none':   no policy here, the table's own migration writes them.
--   p_org_column: the column that holds the organisation (the organisations
--          table itself passes 'id').
-- The table must have id text PRIMARY KEY, created_at, updated_at and the
-- organisation column. Safe to run again.
CREATE OR REPLACE FUNCTION public.kx_attach_sync_table(
  p_table regclass, p_rule text DEFAULT 'member', p_org_column text DEFAULT 'organization_id')
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  t text;
  s text;
  pk text[];
  missing text;
  cond text;
BEGIN
  SELECT c.relname, n.nspname INTO t, s
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = p_table;
  IF p_rule NOT IN ('member', 'admin', 'none') THEN
    RAISE EXCEPTION 'kx_attach_sync_table: unknown rule %', p_rule;
  END IF;
  SELECT string_agg(need, ', ') INTO missing
    FROM unnest(ARRAY['id', p_org_column, 'created_at', 'updated_at']) AS need
   WHERE NOT EXISTS (SELECT 1 FROM pg_attribute a
                      WHERE a.attrelid = p_table AND a.attname = need AND a.attnum > 0 AND NOT a.attisdropped);
  IF missing IS NOT NULL THEN
    RAISE EXCEPTION 'kx_attach_sync_table: %.% lacks column(s) %', s, t, missing;
  END IF;
  SELECT array_agg(a.attname::text ORDER BY a.attname) INTO pk
    FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
   WHERE i.indrelid = p_table AND i.indisprimary;
  IF pk IS DISTINCT FROM ARRAY['id'] OR
     (SELECT atttypid FROM pg_attribute WHERE attrelid = p_table AND attname = 'id') <> 'text'::regtype THEN
    RAISE EXCEPTION 'kx_attach_sync_table: %.% needs id text PRIMARY KEY', s, t;
  END IF;

  EXECUTE format('DROP TRIGGER IF EXISTS kx_touch_updated_at ON %s', p_table);
  EXECUTE format('CREATE TRIGGER kx_touch_updated_at BEFORE INSERT OR UPDATE ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION public.kx_touch_updated_at()', p_table);
  EXECUTE format('DROP TRIGGER IF EXISTS kx_record_tombstone ON %s', p_table);
  EXECUTE format('CREATE TRIGGER kx_record_tombstone AFTER DELETE ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION public.kx_record_tombstone(%L)', p_table, p_org_column);
  EXECUTE format('DROP TRIGGER IF EXISTS kx_clear_tombstone ON %s', p_table);
  EXECUTE format('CREATE TRIGGER kx_clear_tombstone AFTER INSERT ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION public.kx_clear_tombstone()', p_table);
  EXECUTE format('DROP TRIGGER IF EXISTS kx_notify_change ON %s', p_table);
  EXECUTE format('CREATE TRIGGER kx_notify_change AFTER INSERT OR UPDATE OR DELETE ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION public.kx_notify_change(%L, %L)',
                 p_table, p_org_column, p_rule);

  EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', p_table);
  EXECUTE format('REVOKE ALL ON %s FROM PUBLIC, anon', p_table);
  EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %s TO authenticated', p_table);
  EXECUTE format('GRANT ALL ON %s TO service_role', p_table);

  IF p_rule <> 'none' THEN
    cond := format('%I = (SELECT public.kx_current_org())', p_org_column);
    IF p_rule = 'admin' THEN
      cond := cond || ' AND (SELECT public.kx_current_is_admin())';
    END IF;
    EXECUTE format('DROP POLICY IF EXISTS kx_org_rows ON %s', p_table);
    EXECUTE format('CREATE POLICY kx_org_rows ON %s FOR ALL TO authenticated USING (%s) WITH CHECK (%s)',
                   p_table, cond, cond);
  END IF;

  IF NOT EXISTS (SELECT 1 FROM pg_publication_tables
                  WHERE pubname = 'supabase_realtime' AND schemaname = s AND tablename = t) THEN
    EXECUTE format('ALTER PUBLICATION supabase_realtime ADD TABLE %s', p_table);
  END IF;
END
$$;

REVOKE ALL ON FUNCTION public.kx_attach_sync_table(regclass, text, text) FROM PUBLIC;
