"""tools/balance end to end on a tiny run, and its wall rule on small tables."""
import csv
import importlib.machinery
import importlib.util
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
TOOL = HERE / "balance"


def load_tool():
    loader = importlib.machinery.SourceFileLoader("balance_tool", str(TOOL))
    spec = importlib.util.spec_from_loader("balance_tool", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


COLUMNS = ["world", "level", "attempts", "wins", "win_rate", "first_try_win_rate", "mean_seconds", "mean_stars",
           "mean_gold", "mean_gear_level", "enemy_min", "enemy_max", "start_enemies", "kills", "boss",
           "seeds_reached"]


class TinyRun(unittest.TestCase):
    def test_two_seeds_of_five_matches_write_the_csv_and_the_report(self):
        binary = os.environ.get("QUORVEL_BINARY")
        if not binary:
            self.skipTest("QUORVEL_BINARY not set")
        with tempfile.TemporaryDirectory(prefix="quorvel-balance-") as out:
            r = subprocess.run([str(TOOL), "--seeds", "2", "--matches", "5", "--jobs", "2", "--out",
                                out, "--binary", binary, "--quiet"], capture_output=True, text=True, timeout=300)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            with open(pathlib.Path(out) / "levels.csv", newline="") as f:
                rows = list(csv.DictReader(f))
            self.assertEqual(list(rows[0].keys()), COLUMNS)
            # One row per level of the map, and the ten matches played are all counted in them.
            self.assertEqual(sum(int(r["attempts"]) for r in rows), 10)
            self.assertGreater(len(rows), 100)
            self.assertEqual((rows[0]["world"], rows[0]["level"]), ("1", "1"))
            first = rows[0]
            self.assertEqual(int(first["seeds_reached"]), 2)
            self.assertLessEqual(int(first["wins"]), int(first["attempts"]))
            report = (pathlib.Path(out) / "report.html").read_text()
            self.assertIn("<img", report)
            self.assertNotIn("http", report.split("</head>")[1])  # offline: nothing fetched
            self.assertIn("world | attempts", r.stdout)


class Walls(unittest.TestCase):
    def test_a_level_below_half_the_mean_of_the_two_before_is_a_wall(self):
        tool = load_tool()
        cases = [
            ([0.9, 0.9, 0.5], []),
            ([0.9, 0.9, 0.44], [3]),  # half of 0.9 is 0.45
            ([0.9, 0.5, 0.36], []),  # half of 0.7 is 0.35
            ([0.2, 0.2, 0.1, 0.04], [4]),  # half of 0.15 is 0.075
        ]
        for rates, expected in cases:
            rows = [{"world": 1, "level": i + 1, "attempts": 10, "win_rate": x} for i, x in enumerate(rates)]
            with self.subTest(rates=rates):
                self.assertEqual([w["level"] for w in tool.walls(rows)], expected)

    def test_levels_nobody_reached_are_left_out(self):
        tool = load_tool()
        rows = [{"world": 1, "level": 1, "attempts": 10, "win_rate": 0.8},
                {"world": 1, "level": 2, "attempts": 0, "win_rate": ""},
                {"world": 1, "level": 3, "attempts": 10, "win_rate": 0.8},
                {"world": 1, "level": 4, "attempts": 10, "win_rate": 0.3}]
        self.assertEqual([w["level"] for w in tool.walls(rows)], [4])


if __name__ == "__main__":
    unittest.main()
