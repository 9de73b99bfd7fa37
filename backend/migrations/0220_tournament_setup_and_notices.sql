-- Who directs a tournament is the administrators' to say: its managers no
-- longer add or remove its directors. The creator's device still sends the
-- director rows its creation or duplication wrote, so the server notes each
-- tournament a member inserts, and the creator adds its directors (himself,
-- and those of a duplicate's source) and deadlines while the tournament is
-- new on the server (one hour after it arrived, by the server's clock). Deadlines: managers add them unprocessed
-- and delete those; processing one and taking the mark back are the
-- administrators'; directors and deadlines go with their tournament from
-- the trash.
--
-- Inbox notices follow the table of message kinds the application sends
-- (kx_message_kind_rules, generated with the role rules): a demotion is the
-- administrators', a match-date challenge and its acceptance come from the
-- challenge's players, a new player's welcome from whoever adds players.

CREATE TABLE IF NOT EXISTS public.kx_tournament_births (
  tournament_id text PRIMARY KEY REFERENCES public.tournaments (id) ON DELETE CASCADE,
  user_id text NOT NULL,
  born_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.kx_tournament_births ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.kx_tournament_births FROM PUBLIC, anon, authenticated;

-- Notes the tournament `p_id` as created by the caller, when the calling
-- transaction inserted it and names the caller as its creator; otherwise
-- nothing.
CREATE OR REPLACE FUNCTION public.kx_note_tournament_birth(p_id text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  me text := public.kx_caller_context() ->> 'user_id';
BEGIN
  IF me IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO public.kx_tournament_births (tournament_id, user_id)
  SELECT t.id, me FROM public.tournaments t
   WHERE t.id = p_id AND t.created_by_user_id = me AND t.xmin = pg_current_xact_id()::xid
  ON CONFLICT (tournament_id) DO NOTHING;
END
$$;

CREATE OR REPLACE FUNCTION public.kx_tournament_birth() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user IN ('authenticated', 'anon') THEN
    PERFORM public.kx_note_tournament_birth(NEW.id);
  END IF;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS kx_tournament_birth ON public.tournaments;
CREATE TRIGGER kx_tournament_birth AFTER INSERT ON public.tournaments
  FOR EACH ROW EXECUTE FUNCTION public.kx_tournament_birth();

-- Whether the caller creates the tournament now: he inserted it, less than
-- an hour ago.
CREATE OR REPLACE FUNCTION public.kx_creates_tournament(ctx jsonb, p_tournament text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.kx_tournament_births b
                   JOIN public.tournaments t ON t.id = b.tournament_id
                  WHERE b.tournament_id = p_tournament AND b.user_id = ctx ->> 'user_id'
                    AND t.organization_id = ctx ->> 'org' AND b.born_at > now() - interval '1 hour')
$$;

-- Whether `p_user` directs another tournament than `p_tournament` that the
-- caller manages: the directors a duplicate copies from its source.
CREATE OR REPLACE FUNCTION public.kx_directs_with(ctx jsonb, p_user text, p_tournament text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.tournament_directors d
                  WHERE d.user_id = p_user AND d.organization_id = ctx ->> 'org' AND d.tournament_id <> p_tournament
                    AND public.kx_manages_tournament(ctx, d.tournament_id))
$$;

-- The rules "directors" and "deadlines" for those who are not admins. The
-- directors a creation writes are the creator, and for a duplicate those
-- of its source.
CREATE OR REPLACE FUNCTION public.kx_setup_allowed(p_special text, ctx jsonb, p_op text, p_row jsonb) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
  tid text := p_row ->> 'tournament_id';
  t public.tournaments := public.kx_club_tournament(ctx, tid);
  open boolean := p_row ->> 'processed_at' IS NULL;
BEGIN
  IF t.id IS NULL OR p_op = 'u' THEN
    RETURN false;
  END IF;
  IF p_op = 'd' THEN
    RETURN public.kx_manages_tournament(ctx, tid)
       AND (t.deleted_at IS NOT NULL OR (p_special = 'deadlines' AND open));
  END IF;
  IF p_special = 'deadlines' THEN
    RETURN open AND (public.kx_manages_tournament(ctx, tid) OR public.kx_creates_tournament(ctx, tid));
  END IF;
  RETURN public.kx_creates_tournament(ctx, tid)
     AND (p_row ->> 'user_id' = ctx ->> 'user_id' OR public.kx_directs_with(ctx, p_row ->> 'user_id', tid));
END
$$;

-- As in 055_hardening.sql, with the operations a tournament's managers
-- write (manager_ops, all when not given) and the rules above.
CREATE OR REPLACE FUNCTION public.kx_rule_allows(rule jsonb, ctx jsonb, p_op text, p_row jsonb) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
  role integer := (ctx ->> 'role')::integer;
  lvl integer := CASE WHEN rule ? 'area' THEN public.kx_module_level(role, ctx ->> 'perms', rule ->> 'area') ELSE 0 END;
  need integer := coalesce((rule -> 'level' ->> p_op)::integer, 4);
  tid text;
  t public.tournaments;
BEGIN
  IF role = 2 AND rule ? 'director_level' THEN
    need := least(need, (rule ->> 'director_level')::integer);
  END IF;
  IF lvl >= need THEN
    RETURN true;
  END IF;
  IF rule ->> 'special' IN ('directors', 'deadlines') THEN
    RETURN public.kx_setup_allowed(rule ->> 'special', ctx, p_op, p_row);
  END IF;
  IF rule ->> 'special' = 'chat' THEN
    RETURN public.kx_chat_allowed(ctx, p_op, p_row);
  END IF;
  IF rule ->> 'special' = 'messages' AND public.kx_message_allowed(ctx, p_op, p_row) THEN
    RETURN true;
  END IF;
  IF rule ? 'owner' AND strpos(rule ->> 'owner_ops', p_op) > 0
     AND lvl >= coalesce((rule ->> 'owner_level')::integer, 0)
     AND EXISTS (SELECT 1 FROM jsonb_array_elements_text(rule -> 'owner') AS o(col)
                  WHERE (ctx -> 'players') ? coalesce(p_row ->> o.col, '')) THEN
    RETURN true;
  END IF;
  IF rule ? 'tournament' AND rule ->> 'special' IS DISTINCT FROM 'messages' THEN
    tid := public.kx_row_tournament(rule ->> 'tournament', p_row);
    IF strpos(coalesce(rule ->> 'manager_ops', 'iud'), p_op) > 0
       AND lvl >= coalesce((rule ->> 'manager_level')::integer, 0) AND public.kx_manages_tournament(ctx, tid) THEN
      RETURN true;
    END IF;
    IF rule ? 'ladder_ops' AND strpos(rule ->> 'ladder_ops', p_op) > 0 THEN
      t := public.kx_club_tournament(ctx, tid);
      IF t.id IS NOT NULL AND (rule -> 'ladder_types') @> to_jsonb(t.type) THEN
        RETURN true;
      END IF;
    END IF;
  END IF;
  RETURN false;
END
$$;

-- The kinds a member sends, by the generated table of kinds.
CREATE OR REPLACE FUNCTION public.kx_member_may_send(ctx jsonb, p_row jsonb) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
  k bigint;
  r jsonb;
  lvl integer := 0;
  tid text := p_row ->> 'tournament_id';
  t public.tournaments;
BEGIN
  BEGIN
    k := (p_row ->> 'kind')::bigint;
  EXCEPTION WHEN others THEN
    RETURN false;
  END;
  r := public.kx_message_kind_rules() -> k::text;
  IF r IS NULL THEN
    RETURN false;
  END IF;
  IF r ? 'area' THEN
    lvl := public.kx_module_level((ctx ->> 'role')::integer, ctx ->> 'perms', r ->> 'area');
  END IF;
  IF r ? 'level' AND lvl >= (r ->> 'level')::integer THEN
    RETURN true;
  END IF;
  IF tid IS NULL THEN
    RETURN false;
  END IF;
  IF coalesce((r ->> 'managers')::boolean, false) AND lvl >= coalesce((r ->> 'manager_level')::integer, 0)
     AND public.kx_manages_tournament(ctx, tid) THEN
    RETURN true;
  END IF;
  IF coalesce((r ->> 'results')::boolean, false) AND public.kx_enters_results(ctx, tid) THEN
    RETURN true;
  END IF;
  IF r ? 'tournament_types' THEN
    t := public.kx_club_tournament(ctx, tid);
    RETURN t.id IS NOT NULL AND (r -> 'tournament_types') @> to_jsonb(t.type);
  END IF;
  RETURN false;
END
$$;

REVOKE ALL ON FUNCTION public.kx_note_tournament_birth(text), public.kx_tournament_birth(),
  public.kx_creates_tournament(jsonb, text), public.kx_directs_with(jsonb, text, text),
  public.kx_setup_allowed(text, jsonb, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_note_tournament_birth(text), public.kx_creates_tournament(jsonb, text),
  public.kx_directs_with(jsonb, text, text), public.kx_setup_allowed(text, jsonb, text, jsonb)
  TO authenticated, service_role;
