-- Before a club's admin makes a login for a new user, he asks whether the
-- users row would be taken: a login made for a row the server then refuses
-- stays without its users row, and its owner is left waiting at sign-in.
-- The answer is the refusal the row would meet ('invalid_name',
-- 'username_taken', 'player_already_linked', 'name_taken'), or none. Only
-- admins of the club (and superadmins) ask, and only of their club.
CREATE OR REPLACE FUNCTION public.check_new_user(p_org text, p_username text, p_player_id text DEFAULT NULL)
RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  role integer := public.kx_current_role();
  player public.players;
BEGIN
  IF p_org IS NULL OR NOT (role = 3 OR (role = 1 AND public.kx_current_org() IS NOT DISTINCT FROM p_org)) THEN
    RAISE EXCEPTION 'not_authorized' USING ERRCODE = '42501',
      DETAIL = 'only the club''s admins ask about its names';
  END IF;
  IF public.kx_bad_name(p_username) THEN
    RETURN 'invalid_name';
  END IF;
  IF EXISTS (SELECT 1 FROM public.users u
              WHERE u.organization_id = p_org AND lower(u.username) = lower(btrim(p_username))) THEN
    RETURN 'username_taken';
  END IF;
  IF nullif(p_player_id, '') IS NOT NULL THEN
    IF EXISTS (SELECT 1 FROM public.users u WHERE u.player_id = p_player_id AND u.organization_id = p_org) THEN
      RETURN 'player_already_linked';
    END IF;
    SELECT * INTO player FROM public.players WHERE id = p_player_id AND organization_id = p_org;
  END IF;
  IF player.id IS NOT NULL THEN
    IF public.kx_name_clash(p_org, public.kx_player_display_name(player), player.id, NULL) THEN
      RETURN 'name_taken';
    END IF;
  ELSIF public.kx_name_clash(p_org, p_username, NULL, NULL) THEN
    RETURN 'name_taken';
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION public.check_new_user(text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.check_new_user(text, text, text) TO authenticated, service_role;
