-- A push has its bound of rows (a device sends pages of 200), and a row
-- whose id another club's row holds is answered as a row of an unknown id:
-- refused as that row would be, else as written, so that no answer tells
-- that a row exists where the caller may not see it. The push procedure as
-- it stood is kept under its own name and does the writing.
--
-- Feature requests: bounded like any other text, and not from the view-only
-- accounts.

CREATE OR REPLACE FUNCTION public.kx_push_max_rows() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 1000 $$;

DO $$
BEGIN
  IF to_regprocedure('public.kx_push_rows_written(text, jsonb)') IS NULL THEN
    ALTER FUNCTION public.push_rows(text, jsonb) RENAME TO kx_push_rows_written;
  END IF;
END
$$;

-- The ids of `p_ids` that some row of the table holds, read past the row rules.
CREATE OR REPLACE FUNCTION public.kx_held_ids(p_table regclass, p_ids text[]) RETURNS text[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  held text[];
BEGIN
  EXECUTE format('SELECT coalesce(array_agg(t.id::text), ''{}'') FROM %s t WHERE t.id::text = ANY ($1)', p_table)
    INTO held USING p_ids;
  RETURN held;
END
$$;

CREATE OR REPLACE FUNCTION public.push_rows(p_table text, p_rows jsonb) RETURNS jsonb
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  rel regclass;
  ids text[];
  held text[];
  seen text[];
  hidden text[];
  answer jsonb;
BEGIN
  IF p_rows IS NOT NULL AND jsonb_typeof(p_rows) = 'array' AND jsonb_array_length(p_rows) > public.kx_push_max_rows() THEN
    RAISE EXCEPTION 'payload_too_large' USING ERRCODE = '54000',
      DETAIL = format('a push holds at most %s rows', public.kx_push_max_rows());
  END IF;
  SELECT c.oid INTO rel FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
   WHERE n.nspname = 'public' AND c.relname = p_table AND c.relkind = 'r'
     AND EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname = 'kx_a_merge_fields');
  IF rel IS NULL OR p_rows IS NULL OR jsonb_typeof(p_rows) <> 'array' OR jsonb_array_length(p_rows) = 0
     OR EXISTS (SELECT 1 FROM jsonb_array_elements(p_rows) r WHERE jsonb_typeof(r) <> 'object' OR jsonb_typeof(r -> 'id') <> 'string') THEN
    RETURN public.kx_push_rows_written(p_table, p_rows);
  END IF;
  SELECT array_agg(r ->> 'id') INTO ids FROM jsonb_array_elements(p_rows) r;
  held := public.kx_held_ids(rel, ids);
  IF cardinality(held) > 0 THEN
    EXECUTE format('SELECT coalesce(array_agg(t.id::text), ''{}'') FROM %s t WHERE t.id::text = ANY ($1)', rel)
      INTO seen USING held;
    hidden := ARRAY(SELECT unnest(held) EXCEPT SELECT unnest(seen));
  END IF;
  IF coalesce(cardinality(hidden), 0) = 0 THEN
    RETURN public.kx_push_rows_written(p_table, p_rows);
  END IF;
  -- The push as it would go with fresh ids for the hidden rows, taken back:
  -- what refuses it refuses this one.
  BEGIN
    PERFORM public.kx_push_rows_written(p_table, (
      SELECT jsonb_agg(CASE WHEN r ->> 'id' = ANY (hidden) THEN r || jsonb_build_object('id', gen_random_uuid()::text) ELSE r END
                       ORDER BY i)
        FROM jsonb_array_elements(p_rows) WITH ORDINALITY AS e(r, i)));
    RAISE EXCEPTION 'kx_trial' USING ERRCODE = 'KX000';
  EXCEPTION WHEN SQLSTATE 'KX000' THEN
    NULL;
  END;
  answer := public.kx_push_rows_written(p_table, coalesce((
    SELECT jsonb_agg(r ORDER BY i) FROM jsonb_array_elements(p_rows) WITH ORDINALITY AS e(r, i)
     WHERE NOT r ->> 'id' = ANY (hidden)), '[]'::jsonb));
  RETURN answer || (SELECT jsonb_agg(jsonb_build_object('id', h, 'overruled_fields', NULL)) FROM unnest(hidden) h);
END
$$;
REVOKE ALL ON FUNCTION public.push_rows(text, jsonb), public.kx_push_rows_written(text, jsonb),
  public.kx_held_ids(regclass, text[]), public.kx_push_max_rows() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.push_rows(text, jsonb), public.kx_push_rows_written(text, jsonb),
  public.kx_held_ids(regclass, text[]), public.kx_push_max_rows() TO authenticated, service_role;

-- ---- feature requests ---------------------------------------------------------------

CREATE OR REPLACE FUNCTION public.submit_feature_request(p_title text, p_description text DEFAULT NULL)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  title_ text := public.kx_trim(p_title);
  description_ text := nullif(public.kx_trim(p_description), '');
  id_ uuid;
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'not_authenticated' USING ERRCODE = '42501';
  END IF;
  -- The view-only accounts (and the scoreboards) only read.
  IF public.kx_current_role() IN (4, 5) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501', DETAIL = 'a view-only account submits no ideas';
  END IF;
  IF char_length(title_) < 1 OR char_length(title_) > 160 THEN
    RAISE EXCEPTION 'invalid_title' USING ERRCODE = '22023';
  END IF;
  IF char_length(description_) > public.kx_text_max_chars() THEN
    RAISE EXCEPTION 'payload_too_large' USING ERRCODE = '54000',
      DETAIL = format('a description holds at most %s characters', public.kx_text_max_chars());
  END IF;
  INSERT INTO public.feature_requests(title, description, author_id)
    VALUES (title_, description_, auth.uid()) RETURNING id INTO id_;
  RETURN id_::text;
END
$$;
REVOKE ALL ON FUNCTION public.submit_feature_request(text, text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.submit_feature_request(text, text) TO authenticated, service_role;
