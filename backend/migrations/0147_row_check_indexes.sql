-- The other rows a row's checks and rules look up are found through an index,
-- so that a row costs the same in a club of years as in a new one. Each index
-- below serves the lookup named beside it; the organisation indexes alone
-- would read the whole club.

-- One result per challenge: the same tournament and day, and the pair either way round.
CREATE INDEX IF NOT EXISTS games_tournament_day_pair_idx
  ON public.games (tournament_id, ((played_at AT TIME ZONE 'UTC')::date), challenger_id, opponent_id);

-- The ladder's moves: who sits in a row, and which seat of it is free.
CREATE INDEX IF NOT EXISTS tournament_players_tournament_seat_idx
  ON public.tournament_players (tournament_id, current_row, current_slot);

-- A member's position history follows one game once per player.
CREATE INDEX IF NOT EXISTS position_history_game_player_idx ON public.position_history (game_id, player_id);

-- A challenge score follows the player's attempts at that challenge.
CREATE INDEX IF NOT EXISTS club_challenge_attempts_challenge_player_idx
  ON public.club_challenge_attempts (challenge_id, player_id);

-- Rewards and legends count a player's scores over all challenges.
CREATE INDEX IF NOT EXISTS club_challenge_scores_player_idx ON public.club_challenge_scores (player_id);

-- Guardians: who acts for a child (by guardian the unique pair serves).
CREATE INDEX IF NOT EXISTS player_guardians_child_idx ON public.player_guardians (child_player_id);

-- What goes with a deleted player, tournament, event or occurrence.
CREATE INDEX IF NOT EXISTS messages_player_idx ON public.messages (player_id);
CREATE INDEX IF NOT EXISTS messages_tournament_idx ON public.messages (tournament_id);
CREATE INDEX IF NOT EXISTS player_group_members_player_idx ON public.player_group_members (player_id);
CREATE INDEX IF NOT EXISTS player_friends_addressee_idx ON public.player_friends (addressee_id);
CREATE INDEX IF NOT EXISTS helper_slot_signups_player_idx ON public.helper_slot_signups (player_id);
CREATE INDEX IF NOT EXISTS club_event_signups_player_idx ON public.club_event_signups (player_id);
CREATE INDEX IF NOT EXISTS club_event_signups_event_idx ON public.club_event_signups (event_id);
CREATE INDEX IF NOT EXISTS club_event_occurrences_event_idx ON public.club_event_occurrences (event_id);

-- A deleted account's sessions: the cascade by user, and the end of access,
-- which compares the user as text.
CREATE INDEX IF NOT EXISTS refresh_tokens_user_idx ON auth.refresh_tokens (user_id);
CREATE INDEX IF NOT EXISTS refresh_tokens_user_text_idx ON auth.refresh_tokens ((user_id::text));

-- A row written again clears its tombstone. The trigger names its table as the
-- type name, whose comparison with the text column runs in collation C: an
-- index in that collation serves it (the one in the default collation does not).
CREATE INDEX IF NOT EXISTS sync_tombstones_table_row_c_idx
  ON public.sync_tombstones (table_name COLLATE "C", row_id);
