-- Join codes have six characters: the onboarding field keeps six letters or
-- digits, and the card's text and QR code show what is typed there. Codes made
-- before with eight could never be entered and are renewed.
CREATE OR REPLACE FUNCTION public.kx_new_join_code() RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, extensions, pg_temp AS $$
DECLARE
  -- No 0/O, 1/I/L: codes are read aloud and typed in.
  alphabet constant text := 'ABCDEFGHJKMNPQRSTUVWXYZ23456789';
  n constant integer := length(alphabet);
  code text;
  b bytea;
  v integer;
  i integer;
BEGIN
  FOR attempt IN 1..25 LOOP
    code := '';
    WHILE length(code) < 6 LOOP
      b := gen_random_bytes(16);
      i := 0;
      WHILE i < 16 AND length(code) < 6 LOOP
        v := get_byte(b, i);
        -- bytes past the last whole multiple of n would favour the first letters
        IF v < 256 - (256 % n) THEN
          code := code || substr(alphabet, (v % n) + 1, 1);
        END IF;
        i := i + 1;
      END LOOP;
    END LOOP;
    IF NOT EXISTS (SELECT 1 FROM public.organizations WHERE join_code = code) THEN
      RETURN code;
    END IF;
  END LOOP;
  RAISE EXCEPTION 'code_generation_exhausted';
END
$$;

DO $$
DECLARE
  o record;
BEGIN
  FOR o IN SELECT id FROM public.organizations
            WHERE join_code IS NOT NULL AND join_code <> '' AND join_code !~ '^[A-Z0-9]{6}$' LOOP
    UPDATE public.organizations SET join_code = public.kx_new_join_code(), updated_at = now() WHERE id = o.id;
  END LOOP;
END
$$;
