"""Drawing of the sixteen fish kinds, one swim-cycle frame at a time."""
