-- Every text a member writes has the bound its form takes: the chat's post,
-- a sign-up's comment, notes, descriptions, titles and names. The forms
-- count toward the same bounds; any other text keeps the general one.
-- (Names of people keep theirs: kx_name_max_chars.)

-- Table to column to its most characters.
CREATE OR REPLACE FUNCTION public.kx_text_bounds() RETURNS jsonb
LANGUAGE sql IMMUTABLE AS $$
  SELECT '{
    "tournament_chat_messages": {"body": 2000},
    "club_event_signups": {"comment": 500},
    "club_events": {"title": 200, "description": 5000},
    "club_event_occurrences": {"note": 2000},
    "club_event_templates": {"name": 200},
    "event_polls": {"title": 200, "description": 5000},
    "helper_slots": {"title": 200, "note": 2000},
    "club_challenges": {"title": 200, "description": 5000},
    "club_challenge_awards": {"title": 200, "description": 5000},
    "club_challenge_attempts": {"note": 2000},
    "club_challenge_scores": {"note": 2000},
    "club_challenge_seasons": {"name": 200},
    "club_challenge_templates": {"name": 200},
    "challenges": {"notes": 2000},
    "games": {"notes": 2000},
    "messages": {"title": 1000},
    "tournaments": {"name": 200, "description": 5000},
    "tournament_teams": {"name": 200},
    "player_groups": {"name": 200},
    "players": {"notes": 5000},
    "venues": {"name": 200, "comment": 2000},
    "venue_lanes": {"label": 100, "notes": 2000}
  }'::jsonb
$$;

CREATE OR REPLACE FUNCTION public.kx_bound_row() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  n jsonb;
  o jsonb;
  kept text[];
  k text;
  v jsonb;
  most integer;
  bounds jsonb := public.kx_text_bounds() -> TG_TABLE_NAME;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND NEW.id IS DISTINCT FROM OLD.id THEN
    RAISE EXCEPTION 'permission denied: a row keeps its id' USING ERRCODE = '42501';
  END IF;
  -- The texts with a bound of their own: what the screens take.
  IF bounds IS NOT NULL THEN
    n := to_jsonb(NEW);
    FOR k, most IN SELECT b.key, b.value::integer FROM jsonb_each_text(bounds) b LOOP
      CONTINUE WHEN jsonb_typeof(n -> k) IS DISTINCT FROM 'string' OR char_length(n ->> k) <= most;
      IF TG_OP = 'UPDATE' THEN
        CONTINUE WHEN to_jsonb(OLD) -> k = n -> k;
      ELSE
        CONTINUE WHEN k = ANY (public.kx_unchanged_keys(TG_RELID::regclass, jsonb_build_object('id', NEW.id, k, n -> k)));
      END IF;
      RAISE EXCEPTION 'payload_too_large' USING ERRCODE = '54000',
        DETAIL = format('%s.%s holds at most %s characters', TG_TABLE_NAME, k, most);
    END LOOP;
  END IF;
  -- No text of a row is longer than the row's own text form: a row within
  -- the smallest bound has each of its texts within its bound.
  IF char_length(NEW::text) <= least(public.kx_text_max_chars(), public.kx_image_max_chars()) THEN
    RETURN NEW;
  END IF;
  n := to_jsonb(NEW);
  IF TG_OP = 'UPDATE' THEN
    o := to_jsonb(OLD);
    kept := ARRAY(SELECT e.key FROM jsonb_each(n) e WHERE o -> e.key = e.value);
  ELSE
    kept := public.kx_unchanged_keys(TG_RELID::regclass, n);
  END IF;
  FOR k, v IN SELECT e.key, e.value FROM jsonb_each(n) e WHERE jsonb_typeof(e.value) = 'string' LOOP
    CONTINUE WHEN k = ANY (kept);
    most := CASE WHEN k IN ('photo_data', 'logo_data', 'image_data', 'proof_image')
                      OR (TG_TABLE_NAME = 'club_challenge_images' AND k = 'data')
                 THEN public.kx_image_max_chars() ELSE public.kx_text_max_chars() END;
    IF char_length(v #>> '{}') > most THEN
      RAISE EXCEPTION 'payload_too_large' USING ERRCODE = '54000',
        DETAIL = format('%s.%s holds at most %s characters', TG_TABLE_NAME, k, most);
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION public.kx_text_bounds() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_text_bounds() TO authenticated, service_role;
