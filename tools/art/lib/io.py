"""Writing files so that a crash never leaves a half-made file behind."""

import os
import tempfile


def atomic_write(path, data: bytes):
    """Write `data` to `path` through a temporary file in the same folder.

    The rename is atomic on one file system, so readers see either the old
    file or the complete new one.
    """
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".tmp-", suffix=os.path.basename(path))
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise
