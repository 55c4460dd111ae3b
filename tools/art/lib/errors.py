"""The one error the generator reports to its user."""


class ResourceError(Exception):
    """A resource could not be produced; `name` says which one."""

    def __init__(self, name, reason):
        super().__init__(f"{name}: {reason}")
        self.name = name
        self.reason = reason
