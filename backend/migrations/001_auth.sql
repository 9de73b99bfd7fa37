-- Roles and the authentication schema.
--
-- A hosted project already has the three API roles, the `auth` schema with its
-- users and `auth.uid()`; everything here is created only where it is missing,
-- so the file is harmless there. On the local cluster it is the stand-in that
-- the gateway's /auth/v1 endpoints work on.

CREATE EXTENSION IF NOT EXISTS pgcrypto;

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'anon') THEN
    CREATE ROLE anon NOLOGIN NOINHERIT;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'authenticated') THEN
    CREATE ROLE authenticated NOLOGIN NOINHERIT;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'service_role') THEN
    CREATE ROLE service_role NOLOGIN NOINHERIT BYPASSRLS;
  END IF;
  -- The login role of the gateway: it can become each API role and nothing else.
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'authenticator') THEN
    CREATE ROLE authenticator LOGIN NOINHERIT;
  END IF;
END
$$;

GRANT anon, authenticated, service_role TO authenticator;

CREATE SCHEMA IF NOT EXISTS auth;
GRANT USAGE ON SCHEMA auth TO anon, authenticated, service_role;
GRANT USAGE ON SCHEMA public TO anon, authenticated, service_role;

CREATE TABLE IF NOT EXISTS auth.users (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  email text NOT NULL,
  encrypted_password text NOT NULL,
  raw_user_meta_data jsonb NOT NULL DEFAULT '{}'::jsonb,
  raw_app_meta_data jsonb NOT NULL DEFAULT '{"provider":"email","providers":["email"]}'::jsonb,
  last_sign_in_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE UNIQUE INDEX IF NOT EXISTS users_email_lower_key ON auth.users (lower(email));

-- Refresh tokens are stored only as their SHA-256 digest.
CREATE TABLE IF NOT EXISTS auth.refresh_tokens (
  token_hash bytea PRIMARY KEY,
  user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  session_id uuid NOT NULL,
  revoked boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS refresh_tokens_session_idx ON auth.refresh_tokens (session_id);

-- Password-reset requests: recorded, never mailed from here.
CREATE TABLE IF NOT EXISTS auth.password_reset_requests (
  id bigserial PRIMARY KEY,
  email text NOT NULL,
  user_id uuid,
  source text NOT NULL,
  requested_at timestamptz NOT NULL DEFAULT now()
);

REVOKE ALL ON auth.users, auth.refresh_tokens, auth.password_reset_requests FROM PUBLIC, anon, authenticated;

-- The claims of the current request, as the gateway sets them per transaction.
CREATE OR REPLACE FUNCTION auth.jwt() RETURNS jsonb
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('request.jwt.claims', true), ''), '{}')::jsonb
$$;

CREATE OR REPLACE FUNCTION auth.uid() RETURNS uuid
LANGUAGE sql STABLE AS $$
  SELECT nullif(auth.jwt() ->> 'sub', '')::uuid
$$;

CREATE OR REPLACE FUNCTION auth.role() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT nullif(auth.jwt() ->> 'role', '')
$$;

CREATE OR REPLACE FUNCTION auth.email() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT nullif(auth.jwt() ->> 'email', '')
$$;

GRANT EXECUTE ON FUNCTION auth.jwt(), auth.uid(), auth.role(), auth.email()
  TO anon, authenticated, service_role;

-- What the gateway's /auth/v1 endpoints call. They run as service_role only.

CREATE OR REPLACE FUNCTION auth.kx_user_json(u auth.users) RETURNS jsonb
LANGUAGE sql STABLE AS $$
  SELECT jsonb_build_object(
    'id', u.id, 'aud', 'authenticated', 'role', 'authenticated', 'email', u.email,
    'email_confirmed_at', u.created_at, 'last_sign_in_at', u.last_sign_in_at,
    'app_metadata', u.raw_app_meta_data, 'user_metadata', u.raw_user_meta_data,
    'created_at', u.created_at, 'updated_at', u.updated_at)
$$;

-- Signs up an account. The role a caller puts into the metadata is dropped:
-- what a user may do is decided by public.users, never by the sign-up.
CREATE OR REPLACE FUNCTION auth.kx_sign_up(p_email text, p_password text, p_meta jsonb)
RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = auth, public, pg_temp AS $$
DECLARE
  u auth.users;
BEGIN
  IF p_email IS NULL OR btrim(p_email) = '' OR position('@' in p_email) = 0 THEN
    RAISE EXCEPTION 'validation_failed' USING DETAIL = 'Unable to validate email address: invalid format';
  END IF;
  IF p_password IS NULL OR length(p_password) < 6 THEN
    RAISE EXCEPTION 'weak_password' USING DETAIL = 'Password should be at least 6 characters.';
  END IF;
  IF EXISTS (SELECT 1 FROM auth.users WHERE lower(email) = lower(btrim(p_email))) THEN
    RAISE EXCEPTION 'user_already_exists' USING DETAIL = 'User already registered';
  END IF;
  INSERT INTO auth.users (email, encrypted_password, raw_user_meta_data, last_sign_in_at)
  VALUES (btrim(p_email), crypt(p_password, gen_salt('bf', 10)),
          coalesce(p_meta, '{}'::jsonb) - 'role', now())
  RETURNING * INTO u;
  RETURN auth.kx_user_json(u);
END
$$;

-- The user for an e-mail and password, or NULL. A missing account costs the
-- same hash as a wrong password, so the answer time tells nothing.
CREATE OR REPLACE FUNCTION auth.kx_password_grant(p_email text, p_password text)
RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = auth, public, pg_temp AS $$
DECLARE
  u auth.users;
BEGIN
  SELECT * INTO u FROM auth.users WHERE lower(email) = lower(btrim(coalesce(p_email, '')));
  IF NOT FOUND THEN
    PERFORM crypt(coalesce(p_password, ''), gen_salt('bf', 10));
    RETURN NULL;
  END IF;
  IF u.encrypted_password <> crypt(coalesce(p_password, ''), u.encrypted_password) THEN
    RETURN NULL;
  END IF;
  UPDATE auth.users SET last_sign_in_at = now() WHERE id = u.id RETURNING * INTO u;
  RETURN auth.kx_user_json(u);
END
$$;

-- Starts a session (p_session_id NULL) or continues one with a fresh refresh token.
CREATE OR REPLACE FUNCTION auth.kx_issue_refresh_token(p_user_id uuid, p_session_id uuid)
RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = auth, public, pg_temp AS $$
DECLARE
  t text := encode(gen_random_bytes(32), 'hex');
  s uuid := coalesce(p_session_id, gen_random_uuid());
BEGIN
  INSERT INTO auth.refresh_tokens (token_hash, user_id, session_id)
  VALUES (digest(t, 'sha256'), p_user_id, s);
  RETURN jsonb_build_object('refresh_token', t, 'session_id', s);
END
$$;

-- Rotates a refresh token: the old one is spent, the answer carries the user,
-- the session and the new token; NULL for an unknown or spent token.
CREATE OR REPLACE FUNCTION auth.kx_refresh(p_token text)
RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = auth, public, pg_temp AS $$
DECLARE
  r auth.refresh_tokens;
  u auth.users;
BEGIN
  UPDATE auth.refresh_tokens SET revoked = true
   WHERE token_hash = digest(coalesce(p_token, ''), 'sha256') AND NOT revoked
  RETURNING * INTO r;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  SELECT * INTO u FROM auth.users WHERE id = r.user_id;
  RETURN jsonb_build_object('user', auth.kx_user_json(u))
         || auth.kx_issue_refresh_token(r.user_id, r.session_id);
END
$$;

CREATE OR REPLACE FUNCTION auth.kx_logout(p_user_id uuid, p_session_id uuid, p_global boolean)
RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = auth, public, pg_temp AS $$
  UPDATE auth.refresh_tokens SET revoked = true
   WHERE user_id = p_user_id AND (p_global OR session_id = p_session_id) AND NOT revoked
$$;

CREATE OR REPLACE FUNCTION auth.kx_get_user(p_user_id uuid)
RETURNS jsonb
LANGUAGE sql SECURITY DEFINER SET search_path = auth, public, pg_temp AS $$
  SELECT auth.kx_user_json(u) FROM auth.users u WHERE u.id = p_user_id
$$;

CREATE OR REPLACE FUNCTION auth.kx_update_user(p_user_id uuid, p_email text, p_password text, p_meta jsonb)
RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = auth, public, pg_temp AS $$
DECLARE
  u auth.users;
BEGIN
  IF p_email IS NOT NULL AND (btrim(p_email) = '' OR position('@' in p_email) = 0) THEN
    RAISE EXCEPTION 'validation_failed' USING DETAIL = 'Unable to validate email address: invalid format';
  END IF;
  IF p_email IS NOT NULL AND EXISTS (SELECT 1 FROM auth.users
      WHERE lower(email) = lower(btrim(p_email)) AND id <> p_user_id) THEN
    RAISE EXCEPTION 'email_exists' USING DETAIL = 'A user with this email address has already been registered';
  END IF;
  IF p_password IS NOT NULL AND length(p_password) < 6 THEN
    RAISE EXCEPTION 'weak_password' USING DETAIL = 'Password should be at least 6 characters.';
  END IF;
  UPDATE auth.users SET
    email = coalesce(btrim(p_email), email),
    encrypted_password = CASE WHEN p_password IS NULL THEN encrypted_password
                              ELSE crypt(p_password, gen_salt('bf', 10)) END,
    raw_user_meta_data = CASE WHEN p_meta IS NULL THEN raw_user_meta_data
                              ELSE raw_user_meta_data || (p_meta - 'role') END,
    updated_at = now()
  WHERE id = p_user_id
  RETURNING * INTO u;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'user_not_found' USING DETAIL = 'User not found';
  END IF;
  RETURN auth.kx_user_json(u);
END
$$;

CREATE OR REPLACE FUNCTION auth.kx_record_password_reset(p_email text, p_source text)
RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = auth, public, pg_temp AS $$
  INSERT INTO auth.password_reset_requests (email, user_id, source)
  SELECT btrim(p_email), (SELECT id FROM auth.users WHERE lower(email) = lower(btrim(p_email))), p_source
$$;

REVOKE ALL ON FUNCTION auth.kx_user_json(auth.users), auth.kx_sign_up(text, text, jsonb),
  auth.kx_password_grant(text, text), auth.kx_issue_refresh_token(uuid, uuid),
  auth.kx_refresh(text), auth.kx_logout(uuid, uuid, boolean), auth.kx_get_user(uuid),
  auth.kx_update_user(uuid, text, text, jsonb), auth.kx_record_password_reset(text, text)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth.kx_user_json(auth.users), auth.kx_sign_up(text, text, jsonb),
  auth.kx_password_grant(text, text), auth.kx_issue_refresh_token(uuid, uuid),
  auth.kx_refresh(text), auth.kx_logout(uuid, uuid, boolean), auth.kx_get_user(uuid),
  auth.kx_update_user(uuid, text, text, jsonb), auth.kx_record_password_reset(text, text)
  TO service_role;
