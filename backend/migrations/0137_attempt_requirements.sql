-- A challenge's witness and photo requirements hold on the server too: a
-- member's attempt without them is refused, as the store refuses it. The
-- challenge's managers enter scores directly and are not held here.

CREATE OR REPLACE FUNCTION public.kx_guard_attempt_requirements() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
  c public.club_challenges;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  ctx := public.kx_caller_context();
  IF NOT public.kx_bound_member(ctx)
     OR public.kx_module_level((ctx ->> 'role')::integer, ctx ->> 'perms', 'challenges') >= 3
     OR public.kx_row_exists('public.club_challenge_attempts'::regclass, NEW.id) THEN
    RETURN NEW;
  END IF;
  SELECT * INTO c FROM public.club_challenges WHERE id = NEW.challenge_id;
  IF coalesce(c.require_witness, false) AND btrim(coalesce(NEW.witness_player_id, '')) = '' THEN
    RAISE EXCEPTION 'witness_required' USING ERRCODE = '23514',
      DETAIL = 'this challenge counts an attempt only with a witness';
  END IF;
  IF coalesce(c.require_photo, false) AND btrim(coalesce(NEW.proof_image, '')) = '' THEN
    RAISE EXCEPTION 'photo_required' USING ERRCODE = '23514',
      DETAIL = 'this challenge counts an attempt only with a proof photo';
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION public.kx_guard_attempt_requirements() FROM PUBLIC;
-- Named to fire after kx_role_rules.
DROP TRIGGER IF EXISTS kx_rules_attempt_requirements ON public.club_challenge_attempts;
CREATE TRIGGER kx_rules_attempt_requirements BEFORE INSERT ON public.club_challenge_attempts
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_attempt_requirements();
