-- A change that sets a field to the value the server holds already is still
-- a change of that field at its time: the field's time moves on to it when it
-- is the later, so that an older change arriving afterwards does not undo it.
-- Before, only a field whose value changed took a time, and the later of two
-- like corrections lost to an older change made elsewhere, unheard.

-- As in 0152; besides the fields that changed, those sent with a later time
-- than the one held.
CREATE OR REPLACE FUNCTION public.kx_note_field_times() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  m jsonb := nullif(current_setting('kx.merge', true), '')::jsonb;
  sent jsonb := m -> 'sent';
  changed jsonb;
  o jsonb;
  stamp text;
BEGIN
  PERFORM set_config('kx.merge', '', true);
  IF NEW.changed_fields IS NOT NULL THEN
    RETURN NEW;  -- an insert that goes on as an update
  END IF;
  IF jsonb_typeof(sent) <> 'object' THEN
    sent := NULL;
  END IF;
  IF TG_OP = 'INSERT' THEN
    NEW.field_times := coalesce(sent - '_new', '{}'::jsonb);
    NEW.overruled_fields := NULL;
    RETURN NEW;
  END IF;
  stamp := public.kx_time_text(CASE WHEN NEW.updated_at IS NULL OR NEW.updated_at IS NOT DISTINCT FROM OLD.updated_at
                                         OR NEW.updated_at > now()
                                    THEN now() ELSE NEW.updated_at END);
  o := to_jsonb(OLD);
  SELECT jsonb_object_agg(e.key, coalesce(sent ->> e.key, stamp)) INTO changed
    FROM jsonb_each(to_jsonb(NEW)) e
   WHERE e.key NOT IN ('id', 'field_times', 'changed_fields', 'overruled_fields', 'synced_at', 'updated_at', 'created_at')
     AND (e.value IS DISTINCT FROM o -> e.key OR sent ->> e.key > coalesce(OLD.field_times ->> e.key, ''));
  NEW.field_times := CASE WHEN changed IS NULL THEN OLD.field_times ELSE coalesce(OLD.field_times, '{}'::jsonb) || changed END;
  IF sent IS NOT NULL THEN
    NEW.overruled_fields := CASE WHEN jsonb_array_length(coalesce(m -> 'lost', '[]'::jsonb)) > 0 THEN m -> 'lost' END;
  END IF;
  RETURN NEW;
END
$$;
