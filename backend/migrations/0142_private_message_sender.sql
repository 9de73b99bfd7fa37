-- A private message names its sender at its head ("Von <name>:" and a blank
-- line, in the sender's language), and that head is what every device shows.
-- The sending client writes it, so the server writes it anew from the
-- account (the name also kept in sender_name): a forged name is replaced, and
-- a message sent before the client knew its name gets one.

CREATE OR REPLACE FUNCTION public.kx_private_message_body(p_body text, p_sender text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  head text := substring(coalesce(p_body, '') FROM E'^(?:Von|From|De) [^\n]*:\n\n');
  word text := 'Von';
  rest text := coalesce(p_body, '');
BEGIN
  IF head IS NOT NULL THEN
    word := split_part(head, ' ', 1);
    rest := substr(rest, length(head) + 1);
  END IF;
  -- Without a name on the server no sender is claimed at all.
  IF nullif(btrim(coalesce(p_sender, '')), '') IS NULL THEN
    RETURN rest;
  END IF;
  RETURN word || ' ' || btrim(p_sender) || CASE WHEN word = 'De' THEN ' :' ELSE ':' END || E'\n\n' || rest;
END
$$;

CREATE OR REPLACE FUNCTION public.kx_guard_message() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ctx jsonb;
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    NEW.sender_name := public.kx_caller_display_name();
    IF NEW.kind = 7 THEN
      NEW.body := public.kx_private_message_body(NEW.body, NEW.sender_name);
    END IF;
    RETURN NEW;
  END IF;
  NEW.sender_name := OLD.sender_name;
  ctx := public.kx_caller_context();
  IF public.kx_bound_member(ctx) AND NOT public.kx_manages_tournament(ctx, OLD.tournament_id) THEN
    NEW.player_id := OLD.player_id;
    NEW.tournament_id := OLD.tournament_id;
    NEW.kind := OLD.kind;
    NEW.title := OLD.title;
    NEW.body := OLD.body;
  END IF;
  -- Whoever may change a private message's words keeps its sender's head.
  IF NEW.kind = 7 AND NEW.sender_name IS NOT NULL AND NEW.body IS DISTINCT FROM OLD.body THEN
    NEW.body := public.kx_private_message_body(NEW.body, NEW.sender_name);
  END IF;
  RETURN NEW;
END
$$;
