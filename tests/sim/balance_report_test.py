#!/usr/bin/python3
"""The balance report of a small real run: a page whose table numbers are the summary's own, every
rate and length of every strength and combination on it, charts inside it, nothing from a network."""

import html.parser
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

SIM = os.environ.get("SPECTRA_SIM", "")
REPORT = os.environ.get("SPECTRA_BALANCE_REPORT", "")
NUMBER = re.compile(r"-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?")
DATA_URI = re.compile(r"data:image/png;base64,[A-Za-z0-9+/=]+")


class Cells(html.parser.HTMLParser):
    """The text of every table cell, row by row, and every image source."""

    def __init__(self):
        super().__init__()
        self.rows, self.sources, self._cell = [], [], None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        if tag == "td":
            self._cell = []
        if tag == "img":
            self.sources.append(dict(attrs).get("src", ""))

    def handle_data(self, data):
        if self._cell is not None:
            self._cell.append(data)

    def handle_endtag(self, tag):
        if tag == "td" and self._cell is not None:
            self.rows[-1].append("".join(self._cell))
            self._cell = None


def numbers_of(row):
    return [n for cell in row for n in NUMBER.findall(cell)]


def expected_row(tally, *leading):
    """The numbers a row of the page shows for a group or a combination, in their order."""
    numbers = [str(n) for n in leading] + [str(tally["matches"])]
    for seat in tally["seats"]:
        numbers += [seat["win_rate"], seat["win_rate_low"], seat["win_rate_high"]]
    return numbers + [tally["rounds_per_match"], tally["turns_per_round"], tally["cards_drawn_per_round"]]


def reported_run(*sim_args):
    """A simulator run (--json, no progress) and the report's page of it: the summary's text and the page."""
    run = subprocess.run([SIM, *sim_args, "--json", "--no-progress"], capture_output=True, text=True, check=True)
    with tempfile.TemporaryDirectory() as folder:
        summary_path = os.path.join(folder, "run.json")
        page_path = os.path.join(folder, "report.html")
        with open(summary_path, "w", encoding="utf-8") as f:
            f.write(run.stdout)
        subprocess.run([REPORT, summary_path, "-o", page_path], capture_output=True, text=True, check=True)
        with open(page_path, encoding="utf-8") as f:
            return run.stdout, f.read()


class BalanceReportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Four matches of every combination; the checks are the simulator's own tests' business.
        cls.text, cls.page = reported_run("--matches", "576", "--seed", "5", "--all-options", "--no-checks",
                                          "--jobs", "2")
        cls.summary = json.loads(cls.text, parse_float=str)  # each number as written
        cls.cells = Cells()
        cls.cells.feed(cls.page)

    def test_every_number_in_the_tables_is_one_of_the_summarys(self):
        written = set(NUMBER.findall(self.text))
        shown = [n for row in self.cells.rows for n in numbers_of(row)]
        self.assertGreater(len(shown), 100)
        self.assertEqual([n for n in shown if n not in written], [])

    def test_every_strength_and_combination_has_its_row_of_rates_and_lengths(self):
        rows = [numbers_of(row) for row in self.cells.rows]
        self.assertEqual(len(self.summary["groups"]), 6)
        for group in self.summary["groups"]:
            self.assertIn(expected_row(group, group["players"]), rows, group["complexity"])
        self.assertEqual(len(self.summary["combinations"]), 144)
        for combination in self.summary["combinations"]:
            self.assertIn(expected_row(combination, combination["players"], combination["target"]), rows)

    def test_the_charts_are_inside_the_page_and_nothing_comes_from_a_network(self):
        self.assertGreaterEqual(len(self.cells.sources), 4)
        for source in self.cells.sources:
            self.assertTrue(source.startswith("data:image/png;base64,"), source[:40])
        rest = DATA_URI.sub("", self.page).lower()
        for reference in ("http:", "https:", "//", "<link", "<script", "<iframe", "@import", "url(", "href=",
                          "src=\"h", "src=\"/"):
            self.assertNotIn(reference, rest)


class ExpertRowsTest(unittest.TestCase):
    def test_the_expert_has_its_rows_as_the_three_strengths_have(self):
        # Few playouts: the expert's strength is not what is looked at here.
        text, page = reported_run("--matches", "4", "--seed", "5", "--players", "2", "--complexity", "expert",
                                  "--expert-playouts", "50", "--no-checks", "--jobs", "2")
        summary = json.loads(text, parse_float=str)
        cells = Cells()
        cells.feed(page)
        self.assertEqual([g["complexity"] for g in summary["groups"]], ["expert"])
        rows = [row for row in cells.rows if row[:2] == ["2", "expert"]]
        self.assertEqual(len(rows), 2, "the strength's row and its combination's")
        group = summary["groups"][0]
        self.assertIn(expected_row(group, group["players"]), [numbers_of(row) for row in rows])


def house_rule_row(combination, plain):
    """The numbers of a combination's row in the house rules' table, beside its twin without."""
    human = next(s for s in combination["seats"] if s["seat"] == 0)
    plain_human = next(s for s in plain["seats"] if s["seat"] == 0)
    return [str(combination["players"]), str(combination["target"]), combination["turns_per_round"],
            plain["turns_per_round"], combination["cards_drawn_per_round"], plain["cards_drawn_per_round"],
            human["win_rate"], human["win_rate_low"], human["win_rate_high"], plain_human["win_rate"],
            plain_human["win_rate_low"], plain_human["win_rate_high"]]


class HouseRulesSectionTest(unittest.TestCase):
    def test_each_house_rule_combination_stands_beside_its_options_without(self):
        # Four matches of every two-player combination of the options and the house rules.
        text, page = reported_run("--matches", "9216", "--seed", "5", "--all-house-rules", "--players", "2",
                                  "--no-checks", "--jobs", "4")
        summary = json.loads(text, parse_float=str)
        section = Cells()
        section.feed(page[page.index("<h2>House rules</h2>"):])
        rows = [numbers_of(row) for row in section.rows]
        written = set(NUMBER.findall(text))
        self.assertEqual([n for row in rows for n in row if n not in written], [])
        key = ("players", "complexity", "draw_mode", "twister", "win", "target")
        plain = {tuple(c[k] for k in key): c for c in summary["combinations"] if "house_rules" not in c}
        with_rules = [c for c in summary["combinations"] if "house_rules" in c]
        self.assertEqual(len(plain), 72)
        self.assertGreaterEqual(len(with_rules), len(plain))
        for combination in with_rules:
            self.assertIn(house_rule_row(combination, plain[tuple(combination[k] for k in key)]), rows)
        # Each rule's matches with it and without it are the whole run, split in two halves.
        effects = summary["house_rule_effects"]
        self.assertEqual([e["rule"] for e in effects],
                         ["stacking", "jump-in", "seven-zero", "draw-to-play", "challenge"])
        for effect in effects:
            with_rule, without = effect["with"], effect["without"]
            self.assertEqual(with_rule["matches"] + without["matches"], summary["matches"])
            self.assertEqual(with_rule["matches"], sum(c["matches"] for c in with_rules
                                                       if effect["rule"] in c["house_rules"].split(",")))
            human, plain_human = with_rule["seats"][0], without["seats"][0]
            self.assertIn([str(with_rule["matches"]), str(without["matches"])] +
                          [n for k in ("rounds_per_match", "turns_per_round", "cards_drawn_per_round")
                           for n in (with_rule[k], without[k])] +
                          [human["win_rate"], human["win_rate_low"], human["win_rate_high"],
                           plain_human["win_rate"], plain_human["win_rate_low"], plain_human["win_rate_high"]],
                          rows)


if __name__ == "__main__":
    if not SIM or not REPORT:
        sys.exit("set SPECTRA_SIM and SPECTRA_BALANCE_REPORT")
    unittest.main()
