-- A device's push in one call: the rows the server holds are updated in
-- place, the others go the way of an upsert. An upsert of a row that exists
-- runs every insert trigger before it finds the conflict (the field times
-- read twice, whether the row exists asked by several rules); an update runs
-- only the update's, which decide alone for such a row anyway. The caller's
-- rights, the row policies and every rule apply as to any write: the
-- procedure runs as the caller.
--
-- Answers [{id, overruled_fields}] for each row written; a row the server
-- refused to bring back (deleted elsewhere) is missing from it.
-- Whether a push updates a table's held rows in place. Not where the insert
-- rules refuse rows that the update rules let through (the club's row,
-- accounts, a member's own score): an upsert is held to both, so their
-- pushes keep going the upsert's way.
CREATE OR REPLACE FUNCTION public.kx_push_in_place(p_table text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT p_table NOT IN ('organizations', 'users', 'club_challenge_scores')
$$;
REVOKE ALL ON FUNCTION public.kx_push_in_place(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_push_in_place(text) TO authenticated, service_role;

CREATE OR REPLACE FUNCTION public.push_rows(p_table text, p_rows jsonb) RETURNS jsonb
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  rel regclass;
  cols text[];
  bad text;
  col_list text;
  sets text;
  updated jsonb;
  rest jsonb;
  added jsonb := '[]';
BEGIN
  IF p_rows IS NULL OR jsonb_typeof(p_rows) <> 'array' THEN
    RAISE EXCEPTION 'the rows are no list' USING ERRCODE = '22023';
  END IF;
  IF jsonb_array_length(p_rows) = 0 THEN
    RETURN '[]'::jsonb;
  END IF;
  -- only the synced tables, named as they are
  SELECT c.oid INTO rel FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
   WHERE n.nspname = 'public' AND c.relname = p_table AND c.relkind = 'r'
     AND EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname = 'kx_a_merge_fields');
  IF rel IS NULL THEN
    RAISE EXCEPTION 'relation "public.%" is no synced table', p_table USING ERRCODE = '42P01';
  END IF;
  IF jsonb_typeof(p_rows -> 0) <> 'object' THEN
    RAISE EXCEPTION 'All object keys must match' USING ERRCODE = '22023';
  END IF;
  SELECT array_agg(k ORDER BY k) INTO cols FROM jsonb_object_keys(p_rows -> 0) k;
  -- a key missing from a row would empty its column
  IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_rows) r
              WHERE jsonb_typeof(r) <> 'object' OR NOT (r ?& cols) OR (r - cols) <> '{}'::jsonb) THEN
    RAISE EXCEPTION 'All object keys must match' USING ERRCODE = '22023';
  END IF;
  SELECT c INTO bad FROM unnest(cols) c
   WHERE NOT EXISTS (SELECT 1 FROM pg_attribute a
                      WHERE a.attrelid = rel AND a.attname = c AND a.attnum > 0 AND NOT a.attisdropped)
   LIMIT 1;
  IF bad IS NOT NULL THEN
    RAISE EXCEPTION 'column %.% does not exist', p_table, bad USING ERRCODE = '42703';
  END IF;
  IF cols IS NULL OR NOT 'id' = ANY (cols) THEN
    RAISE EXCEPTION 'each row names its id' USING ERRCODE = '22023';
  END IF;
  IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_rows) r WHERE jsonb_typeof(r -> 'id') = 'null') THEN
    RAISE EXCEPTION 'null value in column "id" of relation "%"', p_table USING ERRCODE = '23502';
  END IF;
  IF (SELECT count(DISTINCT r ->> 'id') FROM jsonb_array_elements(p_rows) r) <> jsonb_array_length(p_rows) THEN
    RAISE EXCEPTION 'ON CONFLICT DO UPDATE command cannot affect row a second time' USING ERRCODE = '21000';
  END IF;
  -- An upsert's insert trigger fills an empty creation time before the
  -- update takes it; in place the row keeps its own.
  SELECT string_agg(format('%I', c), ', '),
         string_agg(CASE WHEN c = 'created_at' THEN 'created_at = coalesce(r.created_at, t.created_at)'
                         ELSE format('%I = r.%I', c, c) END, ', ') FILTER (WHERE c <> 'id')
    INTO col_list, sets FROM unnest(cols) c;
  IF NOT public.kx_push_in_place(p_table) THEN
    updated := '[]';
  ELSIF sets IS NOT NULL THEN
    EXECUTE format('WITH u AS (UPDATE %s t SET %s FROM jsonb_populate_recordset(NULL::%s, $1) r WHERE t.id = r.id '
                   'RETURNING t.id, t.overruled_fields) SELECT coalesce(jsonb_agg(u), ''[]'') FROM u', rel, sets, rel)
      INTO updated USING p_rows;
  ELSE
    updated := '[]';
  END IF;
  SELECT jsonb_agg(x) INTO rest FROM jsonb_array_elements(p_rows) x
   WHERE NOT EXISTS (SELECT 1 FROM jsonb_array_elements(updated) d WHERE d ->> 'id' = x ->> 'id');
  IF rest IS NOT NULL THEN
    SELECT string_agg(format('%I = EXCLUDED.%I', c, c), ', ') INTO sets FROM unnest(cols) c WHERE c <> 'id';
    EXECUTE format('WITH w AS (INSERT INTO %s (%s) SELECT %s FROM jsonb_populate_recordset(NULL::%s, $1) '
                   'ON CONFLICT (id) %s RETURNING id, overruled_fields) SELECT coalesce(jsonb_agg(w), ''[]'') FROM w',
                   rel, col_list, col_list, rel, CASE WHEN sets IS NULL THEN 'DO NOTHING' ELSE 'DO UPDATE SET ' || sets END)
      INTO added USING rest;
  END IF;
  RETURN updated || added;
END
$$;
REVOKE ALL ON FUNCTION public.push_rows(text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.push_rows(text, jsonb) TO authenticated, service_role;
