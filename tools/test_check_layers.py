"""The layer check on small source trees: what it reports, and its exit code."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        p = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return p.returncode, p.stdout.splitlines()


class CheckLayers(unittest.TestCase):
    def test_includes_down_and_within_a_layer_pass(self):
        code, out = run({
            "src/engine/core/A.h": '#include <vector>\n#include "engine/core/B.h"\n#include <box2d/box2d.h>\n',
            "src/engine/core/B.cpp": '#include <SDL.h>\n',
            "src/duel/Stickman.cpp": '#include "duel/Stickman.h"\n#include "profile/Equipment.h"\n'
                                     '#include "services/X.h"\n#include "engine/core/A.h"\n',
            "src/app/main.cpp": '#include "scenes/Scenes.h"\n#include <SDL.h>\n',
            "src/scenes/S.cpp": '// #include "app/GameApp.h" in a comment is no include\n',
        })
        self.assertEqual((code, out), (0, []))

    def test_each_crossing_is_named_by_file_and_header(self):
        cases = [
            ("src/duel/Stickman.cpp", '#include "menus/AnimatedBackgroundController.h"',
             "src/duel/Stickman.cpp: includes menus/AnimatedBackgroundController.h (duel may not include menus)"),
            ("src/engine/ui/UI.h", '#include "duel/Game.h"',
             "src/engine/ui/UI.h: includes duel/Game.h (engine may not include duel)"),
            ("src/profile/P.cpp", '  #  include "services/S.h"',
             "src/profile/P.cpp: includes services/S.h (profile may not include services)"),
            ("src/services/S.cpp", '#include "profile/P.h"',
             "src/services/S.cpp: includes profile/P.h (services may not include profile)"),
            ("src/scenes/S.cpp", '#include "app/GameApp.h"',
             "src/scenes/S.cpp: includes app/GameApp.h (scenes may not include app)"),
            ("src/menus/M.cpp", '#include "../modes/VictorySpinUI.h"',
             'src/menus/M.cpp: includes ../modes/VictorySpinUI.h (include game and engine headers as '
             '"folder/File.h", never by a relative path)'),
            ("src/duel/D.cpp", '#include <SDL.h>',
             "src/duel/D.cpp: includes SDL.h (duel may not include SDL; only engine and app do)"),
            ("src/modes/M.cpp", '#include "Sibling.h"',
             'src/modes/M.cpp: includes Sibling.h (include game and engine headers as "folder/File.h")'),
        ]
        for path, line, expected in cases:
            with self.subTest(line=line):
                code, out = run({path: line + "\n"})
                self.assertEqual(code, 1)
                self.assertEqual(out, [expected])

    def test_every_violation_is_reported_not_only_the_first(self):
        code, out = run({
            "src/duel/A.cpp": '#include "menus/X.h"\n#include "modes/Y.h"\n',
            "src/profile/B.h": '#include "duel/Z.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(sorted(out), [
            "src/duel/A.cpp: includes menus/X.h (duel may not include menus)",
            "src/duel/A.cpp: includes modes/Y.h (duel may not include modes)",
            "src/profile/B.h: includes duel/Z.h (profile may not include duel)",
        ])

    def test_a_folder_outside_the_layers_is_reported(self):
        code, out = run({"src/extras/E.cpp": "\n"})
        self.assertEqual(code, 1)
        self.assertEqual(len(out), 1)
        self.assertIn("src/extras is no layer", out[0])

    def test_a_root_without_sources_is_a_usage_error(self):
        with tempfile.TemporaryDirectory() as root:
            p = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        self.assertEqual(p.returncode, 2)
        self.assertIn("no such folder", p.stderr)


if __name__ == "__main__":
    unittest.main()
