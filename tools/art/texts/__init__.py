"""The game's text table: its keys and their Vietnamese texts."""
