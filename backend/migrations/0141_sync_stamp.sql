-- Two stamps on every synced row. synced_at is the server's: set on each
-- write it takes, it orders the devices' pulls (a device whose clock runs
-- behind is never skipped). updated_at is the writer's time of the change
-- and is kept as the writer gave it, so every device shows the same time for
-- a change; a writer that gives none, or the old one (a procedure), gets the
-- server's time.

CREATE OR REPLACE FUNCTION public.kx_touch_updated_at() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.synced_at := now();
  IF TG_OP = 'INSERT' THEN
    IF NEW.updated_at IS NULL THEN
      NEW.updated_at := now();
    END IF;
    IF NEW.created_at IS NULL THEN
      NEW.created_at := now();
    END IF;
  ELSIF NEW.updated_at IS NULL OR NEW.updated_at IS NOT DISTINCT FROM OLD.updated_at THEN
    NEW.updated_at := now();
  END IF;
  RETURN NEW;
END
$$;

-- The pull's column on every table synced so far, with its index.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT DISTINCT c.oid::regclass AS tbl, c.relname
             FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
            WHERE g.tgname = 'kx_touch_updated_at' AND NOT g.tgisinternal LOOP
    EXECUTE format('ALTER TABLE %s ADD COLUMN IF NOT EXISTS synced_at timestamptz NOT NULL DEFAULT now()', r.tbl);
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON %s (synced_at, id)', r.relname || '_synced_at', r.tbl);
  END LOOP;
END
$$;

-- Tables attached later get the column too: the attaching procedure of 055
-- keeps its rules under a new name and is called by this one.
ALTER FUNCTION public.kx_attach_sync_table(regclass, text, text) RENAME TO kx_attach_sync_table_rules;
REVOKE ALL ON FUNCTION public.kx_attach_sync_table_rules(regclass, text, text) FROM PUBLIC;

CREATE FUNCTION public.kx_attach_sync_table(
  p_table regclass, p_rule text DEFAULT 'member', p_org_column text DEFAULT 'organization_id')
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('ALTER TABLE %s ADD COLUMN IF NOT EXISTS synced_at timestamptz NOT NULL DEFAULT now()', p_table);
  EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON %s (synced_at, id)',
                 (SELECT relname FROM pg_class WHERE oid = p_table) || '_synced_at', p_table);
  PERFORM public.kx_attach_sync_table_rules(p_table, p_rule, p_org_column);
END
$$;

REVOKE ALL ON FUNCTION public.kx_attach_sync_table(regclass, text, text) FROM PUBLIC;
