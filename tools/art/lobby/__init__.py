"""Drawing the login, loading, lobby and dialog pieces."""
