-- The idea board: requests and one vote per member and request, read as
-- "feature_request_list" with the caller's own votes marked. Author and
-- voter always come from the session; only a superadmin changes a status.
CREATE TABLE IF NOT EXISTS public.feature_requests (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  title text NOT NULL CHECK (char_length(title) BETWEEN 1 AND 160),
  description text,
  status integer NOT NULL DEFAULT 0,
  author_id uuid NOT NULL,
  created_at timestamptz NOT NULL DEFAULT clock_timestamp(),
  updated_at timestamptz NOT NULL DEFAULT clock_timestamp()
);

CREATE TABLE IF NOT EXISTS public.feature_votes (
  request_id uuid NOT NULL REFERENCES public.feature_requests(id) ON DELETE CASCADE,
  voter_id uuid NOT NULL,
  created_at timestamptz NOT NULL DEFAULT clock_timestamp(),
  PRIMARY KEY (request_id, voter_id)
);

-- No direct access: the list and the procedures below are the only ways in.
ALTER TABLE public.feature_requests ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.feature_votes ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.feature_requests, public.feature_votes FROM PUBLIC, anon, authenticated;

CREATE OR REPLACE VIEW public.feature_request_list AS
  SELECT r.id, r.title, r.description, r.status,
         count(v.voter_id)::integer AS score,
         count(v.voter_id)::integer AS votes,
         coalesce(bool_or(v.voter_id = auth.uid()), false) AS voted_by_me,
         r.created_at
    FROM public.feature_requests r
    LEFT JOIN public.feature_votes v ON v.request_id = r.id
   GROUP BY r.id;

REVOKE ALL ON public.feature_request_list FROM PUBLIC, anon;
GRANT SELECT ON public.feature_request_list TO authenticated, service_role;

-- Whitespace at both ends, as the application trims.
CREATE OR REPLACE FUNCTION public.kx_trim(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_replace(coalesce(p, ''), '^\s+|\s+$', '', 'g') $$;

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
  IF char_length(title_) < 1 OR char_length(title_) > 160 THEN
    RAISE EXCEPTION 'invalid_title' USING ERRCODE = '22023';
  END IF;
  INSERT INTO public.feature_requests(title, description, author_id)
    VALUES (title_, description_, auth.uid()) RETURNING id INTO id_;
  RETURN id_::text;
END
$$;

CREATE OR REPLACE FUNCTION public.cast_feature_vote(p_request uuid)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'not_authenticated' USING ERRCODE = '42501';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM public.feature_requests WHERE id = p_request) THEN
    RAISE EXCEPTION 'not_found' USING ERRCODE = 'P0002';
  END IF;
  -- A repeated vote counts once.
  INSERT INTO public.feature_votes(request_id, voter_id) VALUES (p_request, auth.uid())
    ON CONFLICT (request_id, voter_id) DO NOTHING;
END
$$;

CREATE OR REPLACE FUNCTION public.retract_feature_vote(p_request uuid)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'not_authenticated' USING ERRCODE = '42501';
  END IF;
  -- Only the caller's own vote.
  DELETE FROM public.feature_votes WHERE request_id = p_request AND voter_id = auth.uid();
END
$$;

CREATE OR REPLACE FUNCTION public.set_feature_request_status(p_request uuid, p_status integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF public.kx_current_role() IS DISTINCT FROM 3 THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501';
  END IF;
  UPDATE public.feature_requests SET status = p_status, updated_at = clock_timestamp() WHERE id = p_request;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'not_found' USING ERRCODE = 'P0002';
  END IF;
END
$$;

REVOKE ALL ON FUNCTION public.kx_trim(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION public.submit_feature_request(text, text), public.cast_feature_vote(uuid),
  public.retract_feature_vote(uuid), public.set_feature_request_status(uuid, integer) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.submit_feature_request(text, text), public.cast_feature_vote(uuid),
  public.retract_feature_vote(uuid), public.set_feature_request_status(uuid, integer) TO authenticated, service_role;
