-- A member given the write level for tournaments creates tournaments, and
-- the creation makes him their director: he manages the tournaments he
-- directs, as a tournament director does, so that the server takes the rest
-- of what his creation writes (teams, participants, rounds). Only a director
-- row counts for him, which he adds only to a tournament the server noted
-- him creating (0220, 0240); the creator named in a tournament row does not.
CREATE OR REPLACE FUNCTION public.kx_manages_tournament(ctx jsonb, p_tournament text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE
    WHEN (ctx ->> 'role')::integer IN (1, 3) THEN true
    WHEN (ctx ->> 'role')::integer = 2 AND p_tournament IS NOT NULL THEN
      EXISTS (SELECT 1 FROM public.tournament_directors d
               WHERE d.tournament_id = p_tournament AND d.user_id = ctx ->> 'user_id'
                 AND d.organization_id = ctx ->> 'org')
      OR EXISTS (SELECT 1 FROM public.tournaments t
                  WHERE t.id = p_tournament AND t.created_by_user_id = ctx ->> 'user_id'
                    AND t.organization_id = ctx ->> 'org')
    WHEN (ctx ->> 'role')::integer IN (0, 6) AND p_tournament IS NOT NULL
         AND public.kx_module_level((ctx ->> 'role')::integer, ctx ->> 'perms', 'tournaments') >= 2 THEN
      EXISTS (SELECT 1 FROM public.tournament_directors d
               WHERE d.tournament_id = p_tournament AND d.user_id = ctx ->> 'user_id'
                 AND d.organization_id = ctx ->> 'org')
    ELSE false END
$$;
