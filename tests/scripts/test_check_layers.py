"""The include check of scripts/check-layers, on the checkout and on small planted trees."""

import pathlib
import shutil
import subprocess
import tempfile
import textwrap
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "check-layers"

LAYERS = """\
```layers
engine: base
engine: scene
game: state texts
game: net
game: app
```
"""


def run(root):
    result = subprocess.run([str(SCRIPT), str(root)], capture_output=True, text=True)
    return result.returncode, result.stdout


def plant(root, files):
    """Writes docs/ARCHITECTURE.md with LAYERS and `files` (path under src/ -> text) into root."""
    (root / "docs").mkdir(parents=True)
    (root / "docs" / "ARCHITECTURE.md").write_text("# Architecture\n\n" + LAYERS)
    for name, text in files.items():
        path = root / "src" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(text))


class CheckLayersTest(unittest.TestCase):
    def test_the_checkout_passes(self):
        code, out = run(ROOT)
        self.assertEqual(code, 0, out)

    def test_an_upward_include_planted_in_the_checkout_fails_naming_file_and_line(self):
        with tempfile.TemporaryDirectory() as folder:
            copy = pathlib.Path(folder)
            shutil.copytree(ROOT / "src", copy / "src")
            shutil.copytree(ROOT / "docs", copy / "docs")
            connector = copy / "src" / "net" / "Connector.cpp"
            lines = connector.read_text().splitlines(keepends=True)
            lines.insert(2, '#include "ui/Toast.h"\n')
            connector.write_text("".join(lines))
            code, out = run(copy)
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), ['src/net/Connector.cpp:3: includes "ui/Toast.h": src/ui/ is above src/net/'])

    def test_planted_trees(self):
        cases = [
            # (files, the faults expected; none: the tree passes)
            ({"net/A.cpp": '#include "state/Config.h"\n#include "engine/scene/Node.h"\n#include "A.h"\n'}, []),
            ({"main.cpp": '#include "app/Shell.h"\n', "app/Shell.cpp": '#include "net/A.h"\n'}, []),
            ({"state/Config.cpp": '// the text table\n#include "texts/ConstString.h"\n'},
             ['src/state/Config.cpp:2: includes "texts/ConstString.h": src/texts/ shares its layer with src/state/']),
            ({"net/A.cpp": '#include "app/Shell.h"\n'},
             ['src/net/A.cpp:1: includes "app/Shell.h": src/app/ is above src/net/']),
            ({"engine/scene/Sprite.cpp": '#include "engine/Director.h"\n'},
             ['src/engine/scene/Sprite.cpp:1: includes "engine/Director.h": src/engine/ is above src/engine/scene/']),
            ({"engine/base/Ref.cpp": '  #  include "engine/scene/Node.h"\n'},
             ['src/engine/base/Ref.cpp:1: includes "engine/scene/Node.h": src/engine/scene/ is above src/engine/base/']),
            ({"engine/scene/Sprite.cpp": '#include "state/Config.h"\n'},
             ['src/engine/scene/Sprite.cpp:1: includes "state/Config.h": the engine never includes game code']),
            ({"net/A.cpp": "#include <SDL.h>\n#include <string>\n"},
             ["src/net/A.cpp:1: game code includes <SDL.h>; only the engine talks to that library"]),
            ({"net/B.cpp": "#include <jni.h>\n"},
             ["src/net/B.cpp:1: game code includes <jni.h>; only the engine talks to that library"]),
            ({"objects/Fish.cpp": "\n"},
             ["src/objects/Fish.cpp:1: src/objects/ is not in the layers of docs/ARCHITECTURE.md"]),
        ]
        for files, faults in cases:
            with self.subTest(files=files), tempfile.TemporaryDirectory() as folder:
                plant(pathlib.Path(folder), files)
                code, out = run(folder)
                self.assertEqual(out.splitlines(), faults)
                self.assertEqual(code, 1 if faults else 0)


if __name__ == "__main__":
    unittest.main()
