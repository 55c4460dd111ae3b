"""Built-in fish paths: how they are drawn and what a good one must satisfy."""
