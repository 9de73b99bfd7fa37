-- The "notify-challenge" function: a player of a match-date challenge asks for
-- its e-mail again. Only the challenge id of the request is used; the stored
-- row decides who is mailed, and the request is recorded for the mailer.

CREATE TABLE IF NOT EXISTS public.challenge_mail_requests (
  id bigserial PRIMARY KEY,
  challenge_id text NOT NULL,
  organization_id text NOT NULL,
  requested_by_user_id text NOT NULL,
  recipient_player_id text NOT NULL,
  kind text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.challenge_mail_requests ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.challenge_mail_requests FROM PUBLIC, anon, authenticated;

CREATE OR REPLACE FUNCTION public.kx_notify_challenge(p_challenge_id text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller();
  c public.challenges;
  accepted boolean;
BEGIN
  SELECT * INTO c FROM public.challenges WHERE id = p_challenge_id;
  -- Another club's challenge looks the same as a missing one.
  IF NOT FOUND OR u.organization_id IS DISTINCT FROM c.organization_id THEN
    RAISE EXCEPTION 'challenge_not_found';
  END IF;
  IF u.player_id IS NULL OR (u.player_id <> c.challenger_id AND u.player_id <> c.opponent_id) THEN
    RAISE EXCEPTION 'not_authorized';
  END IF;
  accepted := c.status = 1;
  INSERT INTO public.challenge_mail_requests (challenge_id, organization_id, requested_by_user_id,
                                              recipient_player_id, kind)
  VALUES (c.id, c.organization_id, u.id, CASE WHEN accepted THEN c.challenger_id ELSE c.opponent_id END,
          CASE WHEN accepted THEN 'accepted' ELSE 'new' END);
  RETURN 'queued';
END
$$;

REVOKE ALL ON FUNCTION public.kx_notify_challenge(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_notify_challenge(text) TO authenticated;
