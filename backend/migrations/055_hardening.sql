-- Hardening: what a member may do inside the club, invitations, deletions
-- and the functions the API reaches.
--
-- The role rules themselves are attached per table by 060_role_rules.sql,
-- generated from the application's table of write rules; the functions they
-- call are here.

-- ---- pgcrypto outside the exposed schema ---------------------------------------

CREATE SCHEMA IF NOT EXISTS extensions;
DO $$
BEGIN
  IF (SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
       WHERE e.extname = 'pgcrypto') IS DISTINCT FROM 'extensions' THEN
    ALTER EXTENSION pgcrypto SET SCHEMA extensions;
  END IF;
END
$$;
REVOKE ALL ON SCHEMA extensions FROM PUBLIC;

-- The functions that hash and draw random bytes find pgcrypto there.
ALTER FUNCTION auth.kx_sign_up(text, text, jsonb) SET search_path = auth, public, extensions, pg_temp;
ALTER FUNCTION auth.kx_password_grant(text, text) SET search_path = auth, public, extensions, pg_temp;
ALTER FUNCTION auth.kx_issue_refresh_token(uuid, uuid) SET search_path = auth, public, extensions, pg_temp;
ALTER FUNCTION auth.kx_refresh(text) SET search_path = auth, public, extensions, pg_temp;
ALTER FUNCTION auth.kx_update_user(uuid, text, text, jsonb) SET search_path = auth, public, extensions, pg_temp;
ALTER FUNCTION public.regenerate_join_code() SET search_path = public, extensions, pg_temp;
ALTER FUNCTION public.create_invitation(text, integer) SET search_path = public, extensions, pg_temp;

-- ---- sessions ----------------------------------------------------------------------

-- Whether an access token's session is still open: its account exists and
-- the session was not ended by signing out.
CREATE OR REPLACE FUNCTION auth.kx_session_active(p_user_id uuid, p_session_id uuid) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = auth, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM auth.refresh_tokens t JOIN auth.users u ON u.id = t.user_id
                  WHERE t.user_id = p_user_id AND t.session_id = p_session_id AND NOT t.revoked)
$$;
REVOKE ALL ON FUNCTION auth.kx_session_active(uuid, uuid) FROM PUBLIC;
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'authenticator') THEN
    -- The gateway asks before it takes the caller's role; the schema's
    -- tables stay closed to it.
    GRANT USAGE ON SCHEMA auth TO authenticator;
    GRANT EXECUTE ON FUNCTION auth.kx_session_active(uuid, uuid) TO authenticator;
  END IF;
END
$$;
GRANT EXECUTE ON FUNCTION auth.kx_session_active(uuid, uuid) TO service_role;

-- The realtime gateway forgets whom it let in when sessions end or accounts go.
CREATE OR REPLACE FUNCTION auth.kx_notify_auth_change() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_notify('kx_changes', '{"kind":"auth"}');
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS kx_notify_auth_change ON auth.users;
CREATE TRIGGER kx_notify_auth_change AFTER DELETE ON auth.users
  FOR EACH STATEMENT EXECUTE FUNCTION auth.kx_notify_auth_change();
DROP TRIGGER IF EXISTS kx_notify_auth_change ON auth.refresh_tokens;
CREATE TRIGGER kx_notify_auth_change AFTER UPDATE OF revoked ON auth.refresh_tokens
  FOR EACH STATEMENT EXECUTE FUNCTION auth.kx_notify_auth_change();

-- ---- deletions feed ----------------------------------------------------------------

-- AFTER INSERT: a row that comes back under a deleted id clears the
-- tombstone of its own organisation only; another club's deletion stays.
-- TG_ARGV[0] names the column holding the organisation.
CREATE OR REPLACE FUNCTION public.kx_clear_tombstone() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  DELETE FROM public.sync_tombstones
   WHERE table_name = TG_TABLE_NAME AND row_id = NEW.id
     AND organization_id IS NOT DISTINCT FROM (to_jsonb(NEW) ->> coalesce(TG_ARGV[0], 'organization_id'));
  RETURN NULL;
END
$$;

-- AFTER INSERT, UPDATE, DELETE: as before, but rows of 'private' tables
-- travel as their id only; the realtime gateway tells the club that
-- something changed and each device reads what it may.
CREATE OR REPLACE FUNCTION public.kx_notify_change() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  new_row jsonb := CASE WHEN TG_OP = 'DELETE' THEN NULL ELSE to_jsonb(NEW) END;
  old_row jsonb := CASE WHEN TG_OP = 'INSERT' THEN NULL ELSE to_jsonb(OLD) END;
  org text := coalesce(new_row ->> TG_ARGV[0], old_row ->> TG_ARGV[0]);
  notice jsonb;
BEGIN
  IF TG_ARGV[1] = 'private' AND new_row IS NOT NULL THEN
    new_row := jsonb_build_object('id', new_row -> 'id');
  END IF;
  notice := jsonb_build_object(
    'schema', TG_TABLE_SCHEMA, 'table', TG_TABLE_NAME, 'type', TG_OP,
    'organization_id', org, 'rule', TG_ARGV[1],
    'commit_timestamp', to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"'),
    'record', coalesce(new_row, '{}'::jsonb),
    'old_record', CASE WHEN old_row IS NULL THEN '{}'::jsonb ELSE jsonb_build_object('id', old_row -> 'id') END);
  IF octet_length(notice::text) > 7500 THEN
    notice := jsonb_set(notice, '{record}',
      CASE WHEN new_row IS NULL THEN '{}'::jsonb ELSE jsonb_build_object('id', new_row -> 'id') END);
    notice := notice || '{"truncated": true}'::jsonb;
  END IF;
  PERFORM pg_notify('kx_changes', notice::text);
  RETURN NULL;
END
$$;

-- As in 002, with the organisation column handed to kx_clear_tombstone and
-- the rule 'private' (row rules written by the table's own migration, the
-- realtime notice without the row).
CREATE OR REPLACE FUNCTION public.kx_attach_sync_table(
  p_table regclass, p_rule text DEFAULT 'member', p_org_column text DEFAULT 'organization_id')
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  t text;
  s text;
  pk text[];
  missing text;
  cond text;
BEGIN
  SELECT c.relname, n.nspname INTO t, s
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = p_table;
  IF p_rule NOT IN ('member', 'admin', 'none', 'private') THEN
    RAISE EXCEPTION 'kx_attach_sync_table: unknown rule %', p_rule;
  END IF;
  SELECT string_agg(need, ', ') INTO missing
    FROM unnest(ARRAY['id', p_org_column, 'created_at', 'updated_at']) AS need
   WHERE NOT EXISTS (SELECT 1 FROM pg_attribute a
                      WHERE a.attrelid = p_table AND a.attname = need AND a.attnum > 0 AND NOT a.attisdropped);
  IF missing IS NOT NULL THEN
    RAISE EXCEPTION 'kx_attach_sync_table: %.% lacks column(s) %', s, t, missing;
  END IF;
  SELECT array_agg(a.attname::text ORDER BY a.attname) INTO pk
    FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
   WHERE i.indrelid = p_table AND i.indisprimary;
  IF pk IS DISTINCT FROM ARRAY['id'] OR
     (SELECT atttypid FROM pg_attribute WHERE attrelid = p_table AND attname = 'id') <> 'text'::regtype THEN
    RAISE EXCEPTION 'kx_attach_sync_table: %.% needs id text PRIMARY KEY', s, t;
  END IF;

  EXECUTE format('DROP TRIGGER IF EXISTS kx_touch_updated_at ON %s', p_table);
  EXECUTE format('CREATE TRIGGER kx_touch_updated_at BEFORE INSERT OR UPDATE ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION public.kx_touch_updated_at()', p_table);
  EXECUTE format('DROP TRIGGER IF EXISTS kx_record_tombstone ON %s', p_table);
  EXECUTE format('CREATE TRIGGER kx_record_tombstone AFTER DELETE ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION public.kx_record_tombstone(%L)', p_table, p_org_column);
  EXECUTE format('DROP TRIGGER IF EXISTS kx_clear_tombstone ON %s', p_table);
  EXECUTE format('CREATE TRIGGER kx_clear_tombstone AFTER INSERT ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION public.kx_clear_tombstone(%L)', p_table, p_org_column);
  EXECUTE format('DROP TRIGGER IF EXISTS kx_notify_change ON %s', p_table);
  EXECUTE format('CREATE TRIGGER kx_notify_change AFTER INSERT OR UPDATE OR DELETE ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION public.kx_notify_change(%L, %L)',
                 p_table, p_org_column, p_rule);

  EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', p_table);
  EXECUTE format('REVOKE ALL ON %s FROM PUBLIC, anon', p_table);
  EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %s TO authenticated', p_table);
  EXECUTE format('GRANT ALL ON %s TO service_role', p_table);

  IF p_rule IN ('member', 'admin') THEN
    cond := format('%I = (SELECT public.kx_current_org())', p_org_column);
    IF p_rule = 'admin' THEN
      cond := cond || ' AND (SELECT public.kx_current_is_admin())';
    END IF;
    EXECUTE format('DROP POLICY IF EXISTS kx_org_rows ON %s', p_table);
    EXECUTE format('CREATE POLICY kx_org_rows ON %s FOR ALL TO authenticated USING (%s) WITH CHECK (%s)',
                   p_table, cond, cond);
  END IF;

  IF NOT EXISTS (SELECT 1 FROM pg_publication_tables
                  WHERE pubname = 'supabase_realtime' AND schemaname = s AND tablename = t) THEN
    EXECUTE format('ALTER PUBLICATION supabase_realtime ADD TABLE %s', p_table);
  END IF;
END
$$;
REVOKE ALL ON FUNCTION public.kx_attach_sync_table(regclass, text, text) FROM PUBLIC;

-- Tables attached before this file get the new triggers.
DO $$
DECLARE
  r record;
  args text[];
BEGIN
  FOR r IN SELECT t.tgrelid::regclass AS tbl, encode(t.tgargs, 'escape') AS a
             FROM pg_trigger t WHERE t.tgname = 'kx_notify_change' AND NOT t.tgisinternal LOOP
    args := string_to_array(r.a, '\000');
    PERFORM public.kx_attach_sync_table(r.tbl, coalesce(args[2], 'member'), coalesce(args[1], 'organization_id'));
  END LOOP;
END
$$;

-- ---- organisations: the first-run club may be sent as an upsert ------------------

-- An upsert must also pass the read rule; before any administrator exists
-- the first-run setup's new club is readable to it.
DROP POLICY IF EXISTS kx_read ON public.organizations;
CREATE POLICY kx_read ON public.organizations FOR SELECT TO authenticated
  USING (id = (SELECT public.kx_current_org()) OR (SELECT public.kx_current_role()) = 3
         OR NOT (SELECT public.kx_has_admin_user()));

-- ---- invitations ----------------------------------------------------------------

-- Invitations are made by create_invitation only: through the REST
-- interface admins read and revoke them, nothing more.
CREATE OR REPLACE FUNCTION public.kx_guard_invitations() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user IN ('authenticated', 'anon') THEN
    RAISE EXCEPTION 'invitations are created through create_invitation only' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_guard ON public.organization_invitations;
CREATE TRIGGER kx_guard BEFORE INSERT OR UPDATE ON public.organization_invitations
  FOR EACH ROW EXECUTE FUNCTION public.kx_guard_invitations();

-- Accepts a pending invitation addressed to the caller's e-mail address: the
-- caller joins its club in its role. The role is never above what the
-- inviting admin may grant today (the superadmin role only from a
-- superadmin). Answers the organisation id.
CREATE OR REPLACE FUNCTION public.accept_invitation_by_token(p_token text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller();
  inv public.organization_invitations;
  inviter public.users;
  account_email text;
BEGIN
  SELECT * INTO inv FROM public.organization_invitations
   WHERE token = btrim(coalesce(p_token, '')) AND btrim(coalesce(p_token, '')) <> ''
     AND accepted_at IS NULL AND expires_at >= now()
   FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'invalid_token';
  END IF;
  SELECT email INTO account_email FROM auth.users WHERE id = auth.uid();
  IF account_email IS NULL OR lower(btrim(account_email)) <> lower(btrim(inv.invited_email)) THEN
    RAISE EXCEPTION 'invitation_email_mismatch';
  END IF;
  IF u.organization_id IS NOT NULL AND u.organization_id <> inv.organization_id THEN
    RAISE EXCEPTION 'already_in_other_organization';
  END IF;
  SELECT * INTO inviter FROM public.users WHERE id = inv.invited_by_user_id;
  IF NOT FOUND OR inviter.role NOT IN (1, 3)
     OR (inviter.role = 1 AND inviter.organization_id IS DISTINCT FROM inv.organization_id)
     OR inv.invited_role IS NULL OR inv.invited_role NOT BETWEEN 0 AND 6
     OR (inv.invited_role = 3 AND inviter.role <> 3) THEN
    RAISE EXCEPTION 'not_authorized';
  END IF;
  UPDATE public.users SET organization_id = inv.organization_id, role = inv.invited_role
   WHERE id = u.id;
  UPDATE public.organization_invitations SET accepted_at = now() WHERE id = inv.id;
  RETURN inv.organization_id;
END
$$;

-- ---- the role rules --------------------------------------------------------------

-- The caller as the role rules see him, read once per transaction: user
-- row, organisation, role, module overrides, his own player and his wards'
-- players, and whether the club is suspended. Empty without a user row.
CREATE OR REPLACE FUNCTION public.kx_caller_context() RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  key text := coalesce(auth.uid()::text, '-') || '@' || now()::text;
  cached text := current_setting('kx.caller_context', true);
  u public.users;
  ctx jsonb := '{}'::jsonb;
BEGIN
  IF cached IS NOT NULL AND split_part(cached, '|', 1) = key THEN
    RETURN substr(cached, length(key) + 2)::jsonb;
  END IF;
  IF auth.uid() IS NOT NULL THEN
    SELECT * INTO u FROM public.users WHERE supabase_user_id = auth.uid()::text
     ORDER BY created_at, id LIMIT 1;
    IF FOUND THEN
      ctx := jsonb_build_object(
        'user_id', u.id, 'org', u.organization_id, 'role', u.role, 'perms', u.module_permissions,
        'players', (SELECT coalesce(jsonb_agg(DISTINCT p), '[]'::jsonb) FROM (
                      SELECT u.player_id AS p WHERE u.player_id IS NOT NULL
                      UNION ALL
                      SELECT g.child_player_id FROM public.player_guardians g
                       WHERE u.player_id IS NOT NULL AND g.guardian_player_id = u.player_id
                         AND g.organization_id = u.organization_id) x),
        'suspended', coalesce((SELECT o.suspended FROM public.organizations o WHERE o.id = u.organization_id), false));
    END IF;
  END IF;
  PERFORM set_config('kx.caller_context', key || '|' || ctx::text, true);
  RETURN ctx;
END
$$;

-- Whether the caller manages a tournament of his club: admins and
-- superadmins always, a director when he directs or created it.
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
    ELSE false END
$$;

-- A tournament of the caller's club, read past the row rules.
CREATE OR REPLACE FUNCTION public.kx_club_tournament(ctx jsonb, p_tournament text) RETURNS public.tournaments
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT t.* FROM public.tournaments t WHERE t.id = p_tournament AND t.organization_id = ctx ->> 'org'
$$;

-- The tournament a row belongs to, by the rule's column.
CREATE OR REPLACE FUNCTION public.kx_row_tournament(p_column text, p_row jsonb) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE WHEN p_column = 'challenge_id'
              THEN (SELECT c.tournament_id FROM public.challenges c WHERE c.id = p_row ->> 'challenge_id')
              ELSE p_row ->> p_column END
$$;

-- Whether one of the caller's players (his own, his wards') plays in a team.
CREATE OR REPLACE FUNCTION public.kx_plays_in_team(ctx jsonb, p_team text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.tournament_teams t,
                        unnest(string_to_array(replace(coalesce(t.member_ids, ''), ' ', ''), ',')) AS m(player)
                  WHERE t.id = p_team AND t.organization_id = ctx ->> 'org'
                    AND (ctx -> 'players') ? m.player)
$$;

-- Players enter the first result of their own match, while the tournament
-- runs and lets them; they never change or delete a result.
CREATE OR REPLACE FUNCTION public.kx_player_result_allowed(p_kind text, ctx jsonb, p_old jsonb, p_new jsonb)
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
  t public.tournaments;
  fixed text[];
  c text;
BEGIN
  IF p_old IS NULL OR p_new IS NULL THEN
    RETURN false;
  END IF;
  t := public.kx_club_tournament(ctx, p_old ->> 'tournament_id');
  IF t.id IS NULL OR NOT coalesce(t.result_entry_by_players, false) OR t.status <> 2 THEN
    RETURN false;
  END IF;
  IF p_kind = 'round' THEN
    IF p_old ->> 'winner_team_id' IS NOT NULL OR p_old ->> 'score_a' IS NOT NULL OR p_old ->> 'score_b' IS NOT NULL THEN
      RETURN false;
    END IF;
    fixed := ARRAY['organization_id', 'tournament_id', 'round_no', 'bracket', 'team_a_id', 'team_b_id'];
    IF NOT (public.kx_plays_in_team(ctx, p_old ->> 'team_a_id') OR public.kx_plays_in_team(ctx, p_old ->> 'team_b_id')) THEN
      RETURN false;
    END IF;
  ELSE
    IF p_old ->> 'winner_id' IS NOT NULL OR p_old ->> 'score_a' IS NOT NULL OR p_old ->> 'score_b' IS NOT NULL THEN
      RETURN false;
    END IF;
    fixed := ARRAY['organization_id', 'tournament_id', 'phase', 'group_no', 'bracket_slot', 'leg',
                   'player_a_id', 'player_b_id'];
    IF NOT ((ctx -> 'players') ? coalesce(p_old ->> 'player_a_id', '')
            OR (ctx -> 'players') ? coalesce(p_old ->> 'player_b_id', '')) THEN
      RETURN false;
    END IF;
  END IF;
  FOREACH c IN ARRAY fixed LOOP
    IF (p_old -> c) IS DISTINCT FROM (p_new -> c) THEN
      RETURN false;
    END IF;
  END LOOP;
  RETURN true;
END
$$;

-- The tournament chat's posting rules: leadership (the tournament's
-- managers) posts any type as leader and deletes any message; everybody
-- else posts plain messages (type 0, not as leader) as himself, and only
-- while the tournament allows player posts, and deletes only his own.
CREATE OR REPLACE FUNCTION public.kx_chat_allowed(ctx jsonb, p_op text, p_row jsonb) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
  t public.tournaments;
  author text := p_row ->> 'author_player_id';
  own boolean := author IS NOT NULL AND (ctx -> 'players') ? author;
BEGIN
  IF public.kx_manages_tournament(ctx, p_row ->> 'tournament_id') THEN
    RETURN p_op = 'd' OR author IS NULL OR own;
  END IF;
  IF p_op = 'd' THEN
    RETURN own;
  END IF;
  t := public.kx_club_tournament(ctx, p_row ->> 'tournament_id');
  RETURN t.id IS NOT NULL AND coalesce(t.chat_allow_player_posts, false)
     AND NOT coalesce((p_row ->> 'is_leader')::boolean, false)
     AND coalesce((p_row ->> 'message_type')::integer, 0) = 0
     AND (author IS NULL OR own);
END
$$;

-- Inbox messages: every member sends notices; a message is changed or
-- deleted by its recipient (or his guardian), its sender, or the managers of
-- its tournament.
CREATE OR REPLACE FUNCTION public.kx_message_allowed(ctx jsonb, p_op text, p_row jsonb) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT p_op = 'i'
      OR (ctx -> 'players') ? coalesce(p_row ->> 'player_id', '')
      OR p_row ->> 'kx_sender_uid' = auth.uid()::text
      OR (p_row ->> 'tournament_id' IS NOT NULL AND public.kx_manages_tournament(ctx, p_row ->> 'tournament_id'))
$$;

-- Whether the rule lets the caller write one row (its state before an
-- update or delete, after an insert or update) with the operation.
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
    IF lvl >= coalesce((rule ->> 'manager_level')::integer, 0) AND public.kx_manages_tournament(ctx, tid) THEN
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

-- Whether a row with this id exists, whoever may see it.
CREATE OR REPLACE FUNCTION public.kx_row_exists(p_table regclass, p_id text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  found boolean;
BEGIN
  EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE id = $1)', p_table) INTO found USING p_id;
  RETURN found;
END
$$;

-- BEFORE INSERT OR UPDATE OR DELETE of a synced table: the role rules.
-- TG_ARGV[0] is the table's rule (060_role_rules.sql). Procedures (running
-- as their owner) and the service role are not limited here; the row rules
-- by organisation apply before.
CREATE OR REPLACE FUNCTION public.kx_role_guard() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  rule jsonb;
  ctx jsonb;
  role integer;
  op text := lower(left(TG_OP, 1));
  ok boolean;
  verb text;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  ctx := public.kx_caller_context();
  role := (ctx ->> 'role')::integer;
  IF role = 3 THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  verb := CASE op WHEN 'i' THEN 'add' WHEN 'u' THEN 'change' ELSE 'delete' END;
  IF role IS NULL THEN
    RAISE EXCEPTION 'permission denied: no user row for this account' USING ERRCODE = '42501';
  END IF;
  IF coalesce((ctx ->> 'suspended')::boolean, false) THEN
    RAISE EXCEPTION 'permission denied: the club is suspended' USING ERRCODE = '42501';
  END IF;
  IF role = 1 THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF role IN (4, 5) THEN
    RAISE EXCEPTION 'permission denied: a read-only account writes no rows of %', TG_TABLE_NAME
      USING ERRCODE = '42501';
  END IF;
  rule := TG_ARGV[0]::jsonb;
  IF op = 'i' THEN
    ok := public.kx_rule_allows(rule, ctx, 'i', to_jsonb(NEW));
  ELSIF op = 'd' THEN
    ok := public.kx_rule_allows(rule, ctx, 'd', to_jsonb(OLD));
  ELSE
    ok := (public.kx_rule_allows(rule, ctx, 'u', to_jsonb(OLD)) AND public.kx_rule_allows(rule, ctx, 'u', to_jsonb(NEW)))
       OR (rule ->> 'special' IN ('results_round', 'results_match')
           AND public.kx_player_result_allowed(substr(rule ->> 'special', 9), ctx, to_jsonb(OLD), to_jsonb(NEW)));
  END IF;
  -- An upsert fires the insert trigger for a row that already exists too;
  -- then the update that follows is what is checked.
  IF NOT ok AND op = 'i' AND public.kx_row_exists(TG_RELID::regclass, NEW.id) THEN
    ok := true;
  END IF;
  IF NOT ok THEN
    RAISE EXCEPTION 'permission denied: this account''s role may not % this row of %', verb, TG_TABLE_NAME
      USING ERRCODE = '42501';
  END IF;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END
$$;

REVOKE ALL ON FUNCTION public.kx_caller_context(), public.kx_manages_tournament(jsonb, text),
  public.kx_row_exists(regclass, text),
  public.kx_club_tournament(jsonb, text), public.kx_row_tournament(text, jsonb),
  public.kx_plays_in_team(jsonb, text), public.kx_player_result_allowed(text, jsonb, jsonb, jsonb),
  public.kx_chat_allowed(jsonb, text, jsonb), public.kx_message_allowed(jsonb, text, jsonb),
  public.kx_rule_allows(jsonb, jsonb, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.kx_caller_context(), public.kx_manages_tournament(jsonb, text),
  public.kx_row_exists(regclass, text),
  public.kx_club_tournament(jsonb, text), public.kx_row_tournament(text, jsonb),
  public.kx_plays_in_team(jsonb, text), public.kx_player_result_allowed(text, jsonb, jsonb, jsonb),
  public.kx_chat_allowed(jsonb, text, jsonb), public.kx_message_allowed(jsonb, text, jsonb),
  public.kx_rule_allows(jsonb, jsonb, text, jsonb) TO authenticated, service_role;

-- ---- private rows ------------------------------------------------------------------

-- Rows addressed to one player (player_id): read by that player, his
-- guardians, the club's admins and their sender; the kinds addressed to the
-- whole club (kx_club_wide_message_kinds) by every member. The sender is
-- kept in kx_sender_uid, set by the server.
CREATE OR REPLACE FUNCTION public.kx_stamp_sender() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF current_user IN ('authenticated', 'anon') THEN
    NEW.kx_sender_uid := CASE WHEN TG_OP = 'INSERT' THEN auth.uid()::text ELSE OLD.kx_sender_uid END;
  END IF;
  RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION public.kx_make_rows_private(p_table regclass) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('ALTER TABLE %s ADD COLUMN IF NOT EXISTS kx_sender_uid text', p_table);
  EXECUTE format('DROP TRIGGER IF EXISTS kx_stamp_sender ON %s', p_table);
  EXECUTE format('CREATE TRIGGER kx_stamp_sender BEFORE INSERT OR UPDATE ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION public.kx_stamp_sender()', p_table);
  PERFORM public.kx_attach_sync_table(p_table, 'private');
  EXECUTE format('DROP POLICY IF EXISTS kx_org_rows ON %s', p_table);
  EXECUTE format('DROP POLICY IF EXISTS kx_read ON %s', p_table);
  EXECUTE format(
    'CREATE POLICY kx_read ON %s FOR SELECT TO authenticated USING ('
    'organization_id = (SELECT public.kx_current_org()) AND ('
    '(SELECT public.kx_current_is_admin()) OR kind = ANY (public.kx_club_wide_message_kinds()) '
    'OR kx_sender_uid = (SELECT auth.uid()::text) '
    'OR (SELECT public.kx_caller_context()) -> ''players'' ? player_id))', p_table);
  EXECUTE format('DROP POLICY IF EXISTS kx_write ON %s', p_table);
  EXECUTE format('CREATE POLICY kx_write ON %s FOR INSERT TO authenticated '
                 'WITH CHECK (organization_id = (SELECT public.kx_current_org()))', p_table);
  EXECUTE format('DROP POLICY IF EXISTS kx_change ON %s', p_table);
  EXECUTE format('CREATE POLICY kx_change ON %s FOR UPDATE TO authenticated '
                 'USING (organization_id = (SELECT public.kx_current_org())) '
                 'WITH CHECK (organization_id = (SELECT public.kx_current_org()))', p_table);
  EXECUTE format('DROP POLICY IF EXISTS kx_remove ON %s', p_table);
  EXECUTE format('CREATE POLICY kx_remove ON %s FOR DELETE TO authenticated '
                 'USING (organization_id = (SELECT public.kx_current_org()))', p_table);
END
$$;
REVOKE ALL ON FUNCTION public.kx_make_rows_private(regclass) FROM PUBLIC;

-- Helpers the API must not reach: only the procedures the application
-- calls are granted to the API roles.
REVOKE ALL ON FUNCTION public.kx_touch_updated_at(), public.kx_record_tombstone(), public.kx_clear_tombstone(),
  public.kx_notify_change(), public.kx_guard_organizations(), public.kx_guard_users(),
  public.kx_guard_invitations(), public.kx_role_guard(), public.kx_stamp_sender(),
  public.kx_error_report_org() FROM PUBLIC;
