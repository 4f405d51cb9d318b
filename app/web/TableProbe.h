// What a finger can press on the page now, for the page's tests (window.spectraProbe() in
// shell.html): the screen shown, its buttons, the options' toggles and, on the table, the moves
// open to the human, each where it lies on the canvas in CSS pixels. The tests press them with
// real pointer events, so they are never blind and never wait on a move that cannot come.
#pragma once

#include <string>

namespace platform {
class WebRunner;
}

namespace app::web {

// The runner is not owned and must outlive the probe.
void installTableProbe(const platform::WebRunner& runner);

// The probe as JSON:
// {"screen": a name of the table of screens ("menu", "table", …) or "other", "transition": bool,
//  "buttons": [{"tag", "x", "y"}], "toggles": [{"tag", "x", "y", "value"}], "texts": [string],
//  "table": null | {"paused", "round", "hands": [cards shown at each seat], "humansTurn", "busy",
//                   "board", "colours", "pass", "pile", "indicator", "playable": [{"x", "y"}]}}
// where board, pass, pile and indicator are {"x", "y"} or null, and colours a list of them.
std::string probeJson();

}  // namespace app::web
