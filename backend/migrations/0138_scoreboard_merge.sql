-- Two controllers who send within one round trip keep each other's changes:
-- a controller sends the document it made and the stored one it made it
-- from, and the server applies the difference onto the document stored now,
-- under the club row's lock. Settings go key by key, scenes by name; a new
-- command is numbered above every number stored.

CREATE OR REPLACE FUNCTION public.kx_json_object_or_empty(p_text text) RETURNS json
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  j json;
BEGIN
  BEGIN
    j := nullif(btrim(coalesce(p_text, '')), '')::json;
  EXCEPTION WHEN others THEN
    RETURN '{}'::json;
  END;
  IF j IS NULL OR json_typeof(j) <> 'object' THEN
    RETURN '{}'::json;
  END IF;
  RETURN j;
END
$$;

CREATE OR REPLACE FUNCTION public.kx_json_array_or_empty(p json) RETURNS json
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN json_typeof(p) = 'array' THEN p ELSE '[]'::json END
$$;

CREATE OR REPLACE FUNCTION public.kx_json_bigint(p json) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF json_typeof(p) = 'number' THEN
    RETURN trunc((p #>> '{}')::numeric)::bigint;
  END IF;
  RETURN NULL;
EXCEPTION WHEN others THEN
  RETURN NULL;
END
$$;

-- The scenes of `stored`, with this controller's change from base to mine:
-- a scene he removed goes, one he added or changed is put in by name.
CREATE OR REPLACE FUNCTION public.kx_merge_scenes(p_stored json, p_base json, p_mine json) RETURNS json
LANGUAGE sql IMMUTABLE AS $$
  WITH s AS (SELECT e, e ->> 'name' AS name, i FROM json_array_elements(public.kx_json_array_or_empty(p_stored))
                                                    WITH ORDINALITY AS a(e, i)),
       b AS (SELECT e, e ->> 'name' AS name FROM json_array_elements(public.kx_json_array_or_empty(p_base)) AS a(e)),
       m AS (SELECT e, e ->> 'name' AS name, i FROM json_array_elements(public.kx_json_array_or_empty(p_mine))
                                                    WITH ORDINALITY AS a(e, i)),
       put AS (SELECT m.* FROM m WHERE NOT EXISTS (SELECT 1 FROM b WHERE b.name = m.name AND b.e::jsonb = m.e::jsonb)),
       gone AS (SELECT b.name FROM b WHERE NOT EXISTS (SELECT 1 FROM m WHERE m.name = b.name))
  SELECT coalesce(json_agg(x.e ORDER BY x.k), '[]'::json) FROM (
    SELECT coalesce(p.e, s.e) AS e, s.i AS k FROM s LEFT JOIN put p ON p.name = s.name
     WHERE s.name IS NULL OR s.name NOT IN (SELECT name FROM gone WHERE name IS NOT NULL)
    UNION ALL
    SELECT p.e, 1000000 + p.i FROM put p WHERE NOT EXISTS (SELECT 1 FROM s WHERE s.name = p.name)) x
$$;

-- The stored document with the change from base to mine applied.
CREATE OR REPLACE FUNCTION public.kx_merge_scoreboard_config(p_stored json, p_base json, p_mine json) RETURNS json
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  stored_seq bigint := coalesce(public.kx_json_bigint(p_stored -> 'actionSeq'), 0);
  base_seq bigint := coalesce(public.kx_json_bigint(p_base -> 'actionSeq'), 0);
  mine_seq bigint := coalesce(public.kx_json_bigint(p_mine -> 'actionSeq'), 0);
  commands boolean := mine_seq > base_seq;
  result json;
BEGIN
  WITH m AS (SELECT key, value, i FROM json_each(p_mine) WITH ORDINALITY AS a(key, value, i)),
       s AS (SELECT key, value, i FROM json_each(p_stored) WITH ORDINALITY AS a(key, value, i)),
       merged AS (
         SELECT m.key, m.i AS k,
                CASE
                  WHEN m.key = 'scenes' THEN public.kx_merge_scenes(p_stored -> 'scenes', p_base -> 'scenes', m.value)
                  WHEN m.key = 'action' THEN CASE WHEN commands OR NOT (p_stored::jsonb ? 'action') THEN m.value
                                                  ELSE p_stored -> 'action' END
                  WHEN m.key = 'actionSeq' THEN CASE WHEN commands THEN to_json(greatest(stored_seq + 1, mine_seq))
                                                     ELSE to_json(stored_seq) END
                  WHEN NOT (p_base::jsonb ? m.key) OR (p_base -> m.key)::jsonb IS DISTINCT FROM m.value::jsonb
                       OR NOT (p_stored::jsonb ? m.key) THEN m.value
                  ELSE p_stored -> m.key
                END AS value
           FROM m
         UNION ALL
         SELECT s.key, 1000000 + s.i, s.value FROM s WHERE NOT (p_mine::jsonb ? s.key))
  SELECT json_object_agg(key, value ORDER BY k) INTO result FROM merged;
  RETURN coalesce(result, '{}'::json);
END
$$;

-- Directors and admins (scoreboard level 3) steer the scoreboards. Answers
-- the document now stored.
CREATE OR REPLACE FUNCTION public.merge_organization_scoreboard_config(p_base text, p_config text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller();
  stored text;
  merged text;
BEGIN
  IF u.organization_id IS NULL THEN
    RAISE EXCEPTION 'no_organization';
  END IF;
  IF public.kx_module_level(u.role, u.module_permissions, 'scoreboard') < 3 THEN
    RAISE EXCEPTION 'not_authorized';
  END IF;
  SELECT scoreboard_config INTO stored FROM public.organizations WHERE id = u.organization_id FOR UPDATE;
  merged := public.kx_merge_scoreboard_config(public.kx_json_object_or_empty(stored),
                                               public.kx_json_object_or_empty(p_base),
                                               public.kx_json_object_or_empty(p_config))::text;
  UPDATE public.organizations SET scoreboard_config = merged WHERE id = u.organization_id;
  RETURN merged;
END
$$;

REVOKE ALL ON FUNCTION public.kx_json_object_or_empty(text), public.kx_json_array_or_empty(json),
  public.kx_merge_scenes(json, json, json), public.kx_merge_scoreboard_config(json, json, json),
  public.kx_json_bigint(json), public.merge_organization_scoreboard_config(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.merge_organization_scoreboard_config(text, text) TO authenticated, service_role;
