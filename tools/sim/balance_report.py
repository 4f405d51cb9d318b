#!/usr/bin/python3
"""The balance report: one self-contained HTML page from a spectra-sim --json summary (or a merged
one), with tables and charts of win rates by seat and strength, and of how long matches and rounds
last, over the run's option combinations. Every number in the tables is the summary's own, as
written there; the charts are matplotlib pictures inside the page, so it needs no network."""

import argparse
import base64
import decimal
import html
import io
import json
import sys

import matplotlib

matplotlib.use("Agg")  # no display: pictures only
import matplotlib.pyplot as plt  # noqa: E402

# The expert, which searches, plays beside the option's three strengths.
STRENGTHS = ["easy", "medium", "hard", "expert"]
STRENGTH_COLOURS = {"easy": "#4c9f70", "medium": "#e0a030", "hard": "#c0504d", "expert": "#6a3d9a"}
SEAT_COLOURS = ["#3a6ea5", "#9a9a9a", "#6f6f6f", "#454545"]
LENGTHS = [
    ("rounds_per_match", "Rounds per match"),
    ("turns_per_round", "Turns per round"),
    ("cards_drawn_per_round", "Cards drawn per round"),
]


def read_summary(path):
    # Decimals keep each number's text exactly as the summary wrote it.
    with open(path, encoding="utf-8") as f:
        return json.load(f, parse_float=decimal.Decimal)


def seat_name(seat):
    return "human (seat 0)" if seat == 0 else f"computer seat {seat}"


def setting(combination):
    draw = "draw only" if combination["draw_mode"] == "only" else "draw and play"
    text = f'{draw}, twister {combination["twister"]}, {combination["win"]} {combination["target"]}'
    if "house_rules" in combination:
        text += f', house rules {combination["house_rules"]}'
    return text


def options_key(combination):
    """A combination's options apart from its house rules."""
    return tuple(combination[k] for k in ("players", "complexity", "draw_mode", "twister", "win", "target"))


def picture(figure):
    buffer = io.BytesIO()
    # No maker's address in the picture either: the page names no place on the network.
    figure.savefig(buffer, format="png", dpi=96, bbox_inches="tight", metadata={"Software": None})
    plt.close(figure)
    data = base64.b64encode(buffer.getvalue()).decode("ascii")
    return f'<img alt="chart" src="data:image/png;base64,{data}">'


def player_counts(summary):
    return [p for p in (4, 2) if any(g["players"] == p for g in summary["groups"])]


def win_rate_chart(summary):
    counts = player_counts(summary)
    figure, axes = plt.subplots(1, len(counts), figsize=(6.5 * len(counts), 4.2), squeeze=False)
    for axis, players in zip(axes[0], counts):
        groups = [g for g in summary["groups"] if g["players"] == players]
        width = 0.8 / players
        for seat in range(players):
            xs, rates, below, above = [], [], [], []
            for k, group in enumerate(groups):
                entry = next((s for s in group["seats"] if s["seat"] == seat), None)
                if entry is None:
                    continue
                rate = float(entry["win_rate"])
                xs.append(k + (seat - (players - 1) / 2) * width)
                rates.append(rate)
                below.append(rate - float(entry["win_rate_low"]))
                above.append(float(entry["win_rate_high"]) - rate)
            axis.bar(xs, rates, width * 0.92, yerr=[below, above], capsize=3, color=SEAT_COLOURS[seat],
                     label=seat_name(seat))
        axis.axhline(1 / players, color="black", linewidth=0.8, linestyle="--", label="an even share")
        axis.set_xticks(range(len(groups)), [g["complexity"] for g in groups])
        axis.set_xlabel("strength of the computers")
        axis.set_ylabel("matches won (95% interval)")
        axis.set_title(f"{players} players")
        axis.set_ylim(0, 1)
        axis.legend(fontsize=8)
    return picture(figure)


def length_chart(summary, key, title):
    counts = player_counts(summary)
    figure, axes = plt.subplots(1, len(counts), figsize=(8 * len(counts), 4.6), squeeze=False, sharey=True)
    for axis, players in zip(axes[0], counts):
        combinations = [c for c in summary["combinations"] if c["players"] == players]
        settings = []
        for c in combinations:
            if setting(c) not in settings:
                settings.append(setting(c))
        strengths = [s for s in STRENGTHS if any(c["complexity"] == s for c in combinations)]
        width = 0.8 / len(strengths)
        for k, strength in enumerate(strengths):
            chosen = [c for c in combinations if c["complexity"] == strength]
            xs = [settings.index(setting(c)) + (k - (len(strengths) - 1) / 2) * width for c in chosen]
            axis.bar(xs, [float(c[key]) for c in chosen], width * 0.92, color=STRENGTH_COLOURS[strength],
                     label=strength)
        axis.set_xticks(range(len(settings)), settings, rotation=70, ha="right", fontsize=7)
        axis.set_title(f"{title}, {players} players")
    # One legend above the panels, clear of the bars.
    handles, labels = axes[0][0].get_legend_handles_labels()
    figure.legend(handles, labels, title="strength of the computers", loc="lower center", ncol=4,
                  bbox_to_anchor=(0.5, 1.0), fontsize=8)
    return picture(figure)


def cell(value):
    return f"<td>{html.escape(str(value))}</td>"


def rate_cell(entry):
    if entry is None:
        return "<td></td>"
    return (f'<td>{entry["win_rate"]} <span class="interval">[{entry["win_rate_low"]}, '
            f'{entry["win_rate_high"]}]</span></td>')


def seat_cells(tally, seats=4):
    by_seat = {s["seat"]: s for s in tally["seats"]}
    return "".join(rate_cell(by_seat.get(seat)) for seat in range(seats))


def seat_headings(seats=4):
    return "".join(f"<th>{seat_name(seat)}</th>" for seat in range(seats))


def group_table(summary):
    rows = []
    for g in summary["groups"]:
        rows.append("<tr>" + cell(g["players"]) + cell(g["complexity"]) + cell(g["matches"]) + seat_cells(g) +
                    "".join(cell(g[key]) for key, _ in LENGTHS) + "</tr>")
    return ("<table><tr><th>players</th><th>strength</th><th>matches</th>" + seat_headings() +
            "".join(f"<th>{html.escape(title.lower())}</th>" for _, title in LENGTHS) + "</tr>" +
            "".join(rows) + "</table>")


def seat_table(summary):
    rows = []
    for s in summary["seats"]:
        rows.append("<tr>" + cell(seat_name(s["seat"])) + cell(s["matches"]) + cell(s["match_wins"]) +
                    rate_cell(s) + cell(s["rounds"]) + cell(s["round_wins"]) + "</tr>")
    return ("<table><tr><th>seat</th><th>matches</th><th>won</th><th>win rate [95% interval]</th>"
            "<th>rounds</th><th>rounds won</th></tr>" + "".join(rows) + "</table>")


def combination_table(summary):
    rows = []
    for c in summary["combinations"]:
        rows.append("<tr>" + cell(c["players"]) + cell(c["complexity"]) + cell(setting(c)) + cell(c["matches"]) +
                    seat_cells(c) + "".join(cell(c[key]) for key, _ in LENGTHS) + "</tr>")
    return ("<table><tr><th>players</th><th>strength</th><th>options</th><th>matches</th>" + seat_headings() +
            "".join(f"<th>{html.escape(title.lower())}</th>" for _, title in LENGTHS) + "</tr>" +
            "".join(rows) + "</table>")


def house_rule_table(summary):
    """Each combination played with house rules beside the same options played without, where the
    run has both: the length of a round and the human's win rate, as the summary gives them."""
    without = {options_key(c): c for c in summary["combinations"] if "house_rules" not in c}
    rows = []
    for c in summary["combinations"]:
        plain = without.get(options_key(c))
        if "house_rules" not in c or plain is None:
            continue
        human = {s["seat"]: s for s in c["seats"]}.get(0)
        plain_human = {s["seat"]: s for s in plain["seats"]}.get(0)
        rows.append("<tr>" + cell(c["house_rules"]) + cell(c["players"]) + cell(c["complexity"]) +
                    cell(setting(plain)) + cell(c["turns_per_round"]) + cell(plain["turns_per_round"]) +
                    cell(c["cards_drawn_per_round"]) + cell(plain["cards_drawn_per_round"]) + rate_cell(human) +
                    rate_cell(plain_human) + "</tr>")
    if not rows:
        return None
    return ("<table><tr><th>house rules</th><th>players</th><th>strength</th><th>options</th>"
            "<th>turns per round</th><th>without</th><th>cards drawn per round</th><th>without</th>"
            "<th>human's win rate</th><th>without</th></tr>" + "".join(rows) + "</table>")


def house_rule_effect_table(summary):
    """Each house rule: the run's matches played with it beside those played without, over the same
    mix of the other options: how many rounds a match lasts, how long a round lasts and how often
    the human wins."""
    effects = summary.get("house_rule_effects")
    if not effects:
        return None
    rows = []
    for effect in effects:
        with_rule, without = effect["with"], effect["without"]
        human = {s["seat"]: s for s in with_rule["seats"]}.get(0)
        plain_human = {s["seat"]: s for s in without["seats"]}.get(0)
        rows.append("<tr>" + cell(effect["rule"]) + cell(with_rule["matches"]) + cell(without["matches"]) +
                    "".join(cell(with_rule[key]) + cell(without[key]) for key, _ in LENGTHS) +
                    rate_cell(human) + rate_cell(plain_human) + "</tr>")
    return ("<table><tr><th>house rule</th><th>matches with</th><th>without</th>" +
            "".join(f"<th>{html.escape(title.lower())} with</th><th>without</th>" for _, title in LENGTHS) +
            "<th>human's win rate with</th><th>without</th></tr>" + "".join(rows) + "</table>")


STYLE = """
body { font-family: sans-serif; margin: 2em; color: #222; }
table { border-collapse: collapse; margin: 0.5em 0 1.5em; font-size: 0.85em; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.6em; text-align: right; }
th { background: #f0f0f0; }
td:nth-child(-n+3) { text-align: left; }
.interval { color: #777; }
.broken { background: #fde8e8; border: 1px solid #c0504d; padding: 0.6em; }
img { max-width: 100%; display: block; margin: 0.5em 0 1.5em; }
"""


def report(summary):
    run = summary["run"]
    shard = summary["shard"]
    facts = [
        ("matches played", summary["matches"]),
        ("matches in the run", run["matches"]),
        ("seed", run["seed"]),
        ("options", run["options"]),
        ("human plays", run["human"]),
        ("frame time (s)", run["frame_time"]),
        ("turn cap", run["turn_cap"]),
        ("checks", "on" if run["checks"] else "off"),
    ]
    if shard["count"] > 1:
        facts.append(("shard", f'{shard["index"]} of {shard["count"]}, matches {shard["first_match"]} '
                               f'to {shard["end_match"] - 1}'))
    parts = [
        "<!DOCTYPE html>",
        '<html lang="en"><head><meta charset="utf-8"><title>Spectra balance report</title>',
        f"<style>{STYLE}</style></head><body>",
        "<h1>Spectra balance report</h1>",
        "<table>" + "".join(f"<tr><th>{html.escape(k)}</th>{cell(v)}</tr>" for k, v in facts) + "</table>",
    ]
    if summary["failure"] is not None:
        parts.append(f'<p class="broken">The run broke at match {summary["failed_match"]}: '
                     f'{html.escape(summary["failure"])}. The numbers below stop there.</p>')
    parts += [
        "<h2>Win rate by seat and strength</h2>",
        "<p>Share of matches won, with Wilson's 95% interval, for each strength of the computers; "
        "the dashed line is an even share of the table.</p>",
        win_rate_chart(summary),
        group_table(summary),
        "<h2>Length of matches and rounds</h2>",
    ]
    parts += [length_chart(summary, key, title) for key, title in LENGTHS]
    parts += [
        "<h2>Every seat over the whole run</h2>",
        "<p>Over every match of the run: where it has both, two- and four-player matches together.</p>",
        seat_table(summary),
        "<h2>Every option combination</h2>",
        combination_table(summary),
    ]
    house_rules = house_rule_table(summary)
    if house_rules is not None:
        parts += ["<h2>House rules</h2>"]
        effects = house_rule_effect_table(summary)
        if effects is not None:
            parts += [
                "<p>Each rule: the matches played with it beside those played without, over the same "
                "mix of the other options and rules.</p>",
                effects,
            ]
        parts += [
            "<p>Each combination played with house rules beside the same options played without: how "
            "long a round lasts and how often the human wins.</p>",
            house_rules,
        ]
    parts.append("</body></html>")
    return "\n".join(parts) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("summary", help="a spectra-sim --json summary, or a merged one")
    parser.add_argument("-o", "--output", default="balance-report.html", help="the page to write")
    arguments = parser.parse_args()
    try:
        summary = read_summary(arguments.summary)
        page = report(summary)
    except (OSError, ValueError, KeyError, TypeError) as problem:
        print(f"balance_report: {arguments.summary}: {problem!r}", file=sys.stderr)
        return 1
    with open(arguments.output, "w", encoding="utf-8") as f:
        f.write(page)
    print(f"balance_report: wrote {arguments.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
