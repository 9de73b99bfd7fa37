-- Tables outside the sync: error reports, scoreboard heartbeats, and the
-- storage objects behind /storage/v1.

CREATE TABLE IF NOT EXISTS public.error_reports (
  id bigserial PRIMARY KEY,
  supabase_user_id text NOT NULL,
  organization_id text,
  source text,
  message text,
  app_version text,
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.error_reports ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.error_reports FROM PUBLIC, anon, authenticated;
GRANT INSERT ON public.error_reports TO authenticated;
GRANT SELECT ON public.error_reports TO authenticated;
GRANT USAGE ON SEQUENCE public.error_reports_id_seq TO authenticated;
GRANT ALL ON public.error_reports TO service_role;
-- Everyone reports only as themselves; only a superadmin reads reports.
DROP POLICY IF EXISTS kx_insert_own ON public.error_reports;
CREATE POLICY kx_insert_own ON public.error_reports FOR INSERT TO authenticated
  WITH CHECK (supabase_user_id = (SELECT auth.uid()::text));
DROP POLICY IF EXISTS kx_superadmin_read ON public.error_reports;
CREATE POLICY kx_superadmin_read ON public.error_reports FOR SELECT TO authenticated
  USING ((SELECT public.kx_current_role()) = 3);

CREATE OR REPLACE FUNCTION public.kx_error_report_org() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.organization_id := public.kx_current_org();
  NEW.created_at := now();
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS kx_fill_org ON public.error_reports;
CREATE TRIGGER kx_fill_org BEFORE INSERT ON public.error_reports
  FOR EACH ROW EXECUTE FUNCTION public.kx_error_report_org();

CREATE TABLE IF NOT EXISTS public.scoreboard_heartbeats (
  organization_id text NOT NULL REFERENCES public.organizations (id) ON DELETE CASCADE,
  device_id text NOT NULL,
  device_name text,
  tournament_name text,
  applied_action_seq bigint NOT NULL DEFAULT 0,
  last_seen timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (organization_id, device_id)
);
ALTER TABLE public.scoreboard_heartbeats ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.scoreboard_heartbeats FROM PUBLIC, anon, authenticated;
GRANT SELECT ON public.scoreboard_heartbeats TO authenticated;
GRANT ALL ON public.scoreboard_heartbeats TO service_role;
DROP POLICY IF EXISTS kx_member_read ON public.scoreboard_heartbeats;
CREATE POLICY kx_member_read ON public.scoreboard_heartbeats FOR SELECT TO authenticated
  USING (organization_id = (SELECT public.kx_current_org()));

CREATE OR REPLACE FUNCTION public.scoreboard_heartbeat(
  p_device_id text, p_device_name text, p_tournament_name text, p_applied_action_seq bigint)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u public.users := public.kx_caller();
BEGIN
  IF u.organization_id IS NULL THEN
    RAISE EXCEPTION 'no_organization';
  END IF;
  IF p_device_id IS NULL OR btrim(p_device_id) = '' THEN
    RAISE EXCEPTION 'invalid_device_id';
  END IF;
  INSERT INTO public.scoreboard_heartbeats AS h
    (organization_id, device_id, device_name, tournament_name, applied_action_seq, last_seen)
  VALUES (u.organization_id, p_device_id, p_device_name, p_tournament_name,
          coalesce(p_applied_action_seq, 0), now())
  ON CONFLICT (organization_id, device_id) DO UPDATE SET
    device_name = EXCLUDED.device_name, tournament_name = EXCLUDED.tournament_name,
    applied_action_seq = EXCLUDED.applied_action_seq, last_seen = EXCLUDED.last_seen;
END
$$;
REVOKE ALL ON FUNCTION public.scoreboard_heartbeat(text, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.scoreboard_heartbeat(text, text, text, bigint)
  TO authenticated, service_role;

-- Storage. Objects of "player-photos" live under their club's id
-- ("<organisation id>/players/..."), and only that club's members reach them.
CREATE SCHEMA IF NOT EXISTS storage;
GRANT USAGE ON SCHEMA storage TO anon, authenticated, service_role;

CREATE TABLE IF NOT EXISTS storage.buckets (
  id text PRIMARY KEY,
  name text NOT NULL,
  public boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE IF NOT EXISTS storage.objects (
  bucket_id text NOT NULL REFERENCES storage.buckets (id),
  name text NOT NULL,
  owner uuid,
  content bytea NOT NULL,
  content_type text,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (bucket_id, name)
);
ALTER TABLE storage.objects ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON storage.buckets, storage.objects FROM PUBLIC, anon, authenticated;
GRANT SELECT ON storage.buckets TO authenticated;
GRANT SELECT, INSERT, UPDATE, DELETE ON storage.objects TO authenticated;
GRANT ALL ON storage.buckets, storage.objects TO service_role;

INSERT INTO storage.buckets (id, name, public) VALUES ('player-photos', 'player-photos', false)
ON CONFLICT (id) DO NOTHING;

DROP POLICY IF EXISTS kx_player_photos ON storage.objects;
CREATE POLICY kx_player_photos ON storage.objects FOR ALL TO authenticated
  USING (bucket_id = 'player-photos'
         AND split_part(name, '/', 1) = (SELECT public.kx_current_org()))
  WITH CHECK (bucket_id = 'player-photos'
         AND split_part(name, '/', 1) = (SELECT public.kx_current_org()));
