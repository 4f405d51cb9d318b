// Parsing the command line.
#include "app/LaunchOptions.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/SettingsStore.h"
#include "platform/sdl/WindowSizeSetting.h"

namespace app {

namespace {

// A whole decimal number from `low` to `high`, nothing else in the text.
template <typename Number>
std::optional<Number> number(std::string_view text, Number low, Number high) {
    // The type comes from the bounds unless the caller names it: plain literals parse as int,
    // while --seed asks for 64 unsigned bits.
    Number value = 0;
    // from_chars takes no leading blank or plus sign, reports empty text as a fault, and reports a
    // number too large for the type instead of wrapping it.
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached too: "12px" parses as 12 but stops at the p, so it is refused. Both
    // bounds are themselves allowed.
    if (fault != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// "X,Y@N": whole pixels within the largest window, a frame from 1.
std::optional<platform::ScriptedTap> parseTap(std::string_view text) {
    // For "10,20@5" the comma is at 2 and the @ at 5, which cuts the text into "10", "20" and "5".
    const std::size_t comma = text.find(',');
    const std::size_t at = text.find('@');
    // The order is checked before the lengths are worked out: with the @ first, at - comma - 1
    // would wrap round, as these are unsigned.
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma) return std::nullopt;
    // A second comma needs no check of its own: in "1,2,3@4" the middle part is "2,3", which
    // number() refuses.
    const auto x = number(text.substr(0, comma), 0, platform::kLongestWindowSide);
    const auto y = number(text.substr(comma + 1, at - comma - 1), 0, platform::kLongestWindowSide);
    const auto frame = number(text.substr(at + 1), 1, 1'000'000'000);
    if (!x || !y || !frame) return std::nullopt;
    return platform::ScriptedTap{static_cast<std::uint64_t>(*frame),
                                 engine::Vec2(static_cast<float>(*x), static_cast<float>(*y))};
}

// The names --screen takes, after the text before them, in lines of at most 90 columns that go
// on under the options' explanations.
std::string withScreenNames(std::string line) {
    // Finished lines gather in text, while line is the one being filled and starts as the caller's
    // own prefix.
    std::string text;
    // The added line break ends the last name, so the search below finds a separator for every
    // word, and the next option starts on a new line.
    const std::string names = namedScreenList() + "\n";
    for (std::size_t at = 0; at < names.size();) {
        // One past the separator, so each word carries its own blank or line break with it.
        const std::size_t end = names.find_first_of(" \n", at) + 1;
        const std::string word = names.substr(at, end - at);
        // 91, not 90, because the word's closing separator is counted but takes no visible column.
        if (line.size() + word.size() > 91) {
            // The full line ends in a blank, which is dropped for the line break. The next one
            // starts with 21 blanks, the column where the explanations stand.
            text += line.substr(0, line.size() - 1) + "\n";
            line = std::string(21, ' ');
        }
        line += word;
        at = end;
    }
    return text + line;
}

}  // namespace

const char* launchUsage() {
    // Built once, at the first call, and kept for the life of the program, so the pointer handed
    // out stays valid. The screen names come from namedScreenList(), so the help and the --screen
    // error list the same ones.
    static const std::string usage = "usage: spectra [--size WxH] [--offscreen] [--frames N] [--screenshot FILE.png]\n"
           "               [--gallery [--page N]] [--assets DIR]... [--tap X,Y@N]... [--speed X] [--verbose]\n"
           "               [--demo [--seed S] [--matches N] [--screenshots DIR]] [--screen NAME]\n"
           "       spectra --saved-match | --stats [--json | --csv] | --version | --help\n"
           "  with no options the game starts in a window of the size the player last gave it\n"
           "  (at first 1024x768)\n"
           "  --size WxH         window size in pixels at the start; it picks the art family, which\n"
           "                     stays when the window is resized (the picture scales to fit)\n"
           "  --offscreen        draw with the software renderer into memory, no window\n"
           "  --frames N         quit after N frames (offscreen: each frame is 1/60 s of game time)\n"
           "  --screenshot FILE  write the last frame as PNG (needs --frames or --screen)\n"
           "  --gallery          show every frame of the family's sprite sheets with its name;\n"
           "                     tap or click the right half for the next page, the left for the previous\n"
           "  --page N           the gallery's first page\n"
           "  --assets DIR       a folder to find asset files in (may be given more than once)\n"
           "  --tap X,Y@N        click at window pixel (X, Y), from the top left, at frame N\n"
           "  --speed X          play X times faster (1 to 64), for watching a match go by quickly\n"
           "  --demo             the game plays itself, the human's seat as the hard computer would,\n"
           "                     from the menu's quick play back to the menu, with the stored options\n"
           "  --seed S           the demo's random seed: the same seed plays the same match, frame for frame\n"
           "  --matches N        quit on the menu after N matches of the demo (by default it plays on)\n"
           "  --screenshots DIR  write a PNG into DIR at every change of the demo's screen\n"
           "  --screen NAME      open that screen as a player would and wait until it settles; with\n" +
        withScreenNames("                     --screenshot, write its picture and quit. NAME: ") +
        "  --verbose          log the game's debug lines too (by default only warnings and errors)\n"
           "  --saved-match      print the match saved to be continued as one JSON line, or none, and quit\n"
           "  --stats            print the player's record (matches, wins, streaks, the last matches) and quit;\n"
           "                     --json as one JSON object, --csv every recorded match, one line each\n"
           "  --version          print the version and quit\n"
           "  Escape is the back key: it presses a screen's back button, and quits on the menu\n"
           "  F11 switches full screen on and off\n";
    return usage.c_str();
}

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string* error) {
    LaunchOptions options;
    // options.stats cannot answer this by itself: --json fills it even when --stats is absent. The
    // two flags let the check after the loop tell the cases apart.
    bool formatGiven = false;  // --json or --csv, which belong to --stats
    bool statsGiven = false;
    // Every refusal goes through here. The caller may pass a null error when it does not want the
    // reason.
    auto fail = [error](std::string reason) -> std::optional<LaunchOptions> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i onto the following argument and returns it, so the loop does not read it again
        // as an option. It is null at the end of the list, and each caller turns that into its own
        // error.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        // Only a flag is set and parsing goes on, so a wrong argument elsewhere still refuses the
        // whole line, even with --help.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--saved-match") {
            options.savedMatch = true;
        } else if (arg == "--stats") {
            statsGiven = true;
            // Text is only the default: in "--json --stats" the format is already Json and must
            // stay. In the other order the branch below replaces Text.
            if (!options.stats) options.stats = StatsFormat::Text;
        } else if (arg == "--json" || arg == "--csv") {
            // The flag does not remember which format came first, so giving the same one twice is
            // refused as well.
            if (formatGiven) return fail("--json and --csv are one or the other");
            formatGiven = true;
            options.stats = arg == "--json" ? StatsFormat::Json : StatsFormat::Csv;
        } else if (arg == "--offscreen") {
            options.desktop.offscreen = true;
        } else if (arg == "--tap") {
            const std::string* text = value();
            // A missing value and a malformed one both end up as an empty optional and share one
            // message. Most value options below work the same way.
            const std::optional<platform::ScriptedTap> tap = text ? parseTap(*text) : std::nullopt;
            if (!tap) return fail("--tap wants X,Y@FRAME: whole pixels and a frame from 1");
            // Taps add up in the order given, as do the --assets folders; for the other options
            // with a value, the last one given wins.
            options.desktop.taps.push_back(*tap);
        } else if (arg == "--speed") {
            const std::string* text = value();
            const auto speed = text ? number(*text, 1, 64) : std::nullopt;
            if (!speed) return fail("--speed wants a whole factor from 1 to 64");
            options.desktop.speed = *speed;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--demo") {
            options.demo.on = true;
        } else if (arg == "--seed") {
            const std::string* text = value();
            // The type is named because the range goes beyond int. Being unsigned, it also makes
            // from_chars refuse "-1".
            const auto seed = text ? number<std::uint64_t>(*text, 0, UINT64_MAX) : std::nullopt;
            if (!seed) return fail("--seed wants a whole number from 0");
            options.demo.seed = *seed;
        } else if (arg == "--matches") {
            const std::string* text = value();
            // Starts from 1 because 0 in DemoOptions means playing on without end; the check after
            // the loop also reads a value above 0 as "--matches was given".
            const auto matches = text ? number(*text, 1, 1'000'000) : std::nullopt;
            if (!matches) return fail("--matches wants a number of matches from 1");
            options.demo.matches = *matches;
        } else if (arg == "--screenshots") {
            const std::string* text = value();
            if (!text || text->empty()) return fail("--screenshots needs a folder");
            options.demo.screenshots = *text;
        } else if (arg == "--screen") {
            const std::string* text = value();
            options.screen = text ? namedScreen(*text) : std::nullopt;
            if (!options.screen) return fail("--screen wants one of: " + namedScreenList());
        } else if (arg == "--gallery") {
            options.gallery = true;
        } else if (arg == "--size") {
            const std::string* text = value();
            if (!text) return fail("--size needs WxH");
            // For "1024x768" the x is at 4, giving "1024" and "768". Only a small x separates, and
            // in "1024x768x2" the height part "768x2" is refused.
            const std::size_t x = text->find('x');
            const auto width = x == std::string::npos ? std::nullopt : number(std::string_view(*text).substr(0, x), 1, platform::kLongestWindowSide);
            const auto height = x == std::string::npos ? std::nullopt : number(std::string_view(*text).substr(x + 1), 1, platform::kLongestWindowSide);
            if (!width || !height) return fail("--size wants WxH, whole pixels from 1 to 8192: " + *text);
            options.desktop.window = engine::Size(static_cast<float>(*width), static_cast<float>(*height));
            // The window always holds some size, so this flag is what tells desktopOptionsFor that
            // the player asked for it and the remembered one must not replace it.
            options.sizeGiven = true;
        } else if (arg == "--frames") {
            const std::string* text = value();
            // 0 is not accepted, as it stands for no limit: the --screenshot check below and the
            // demo's loop both read it so.
            const auto frames = text ? number(*text, 1, 1'000'000'000) : std::nullopt;
            if (!frames) return fail("--frames wants a number of frames from 1");
            options.desktop.frames = *frames;
        } else if (arg == "--page") {
            const std::string* text = value();
            const auto page = text ? number(*text, 1, 1'000'000) : std::nullopt;
            if (!page) return fail("--page wants a page number from 1");
            options.page = *page;
        } else if (arg == "--screenshot") {
            const std::string* text = value();
            if (!text || text->empty()) return fail("--screenshot needs a file");
            options.desktop.screenshot = *text;
        } else if (arg == "--assets") {
            const std::string* text = value();
            if (!text || text->empty()) return fail("--assets needs a folder");
            options.assetFolders.push_back(*text);
        } else {
            return fail("unknown argument: " + arg);
        }
    }
    // Checks between options wait until all arguments are read, so their order does not matter:
    // "--csv --stats" is as good as "--stats --csv".
    if (formatGiven && !statsGiven) return fail("--json and --csv belong to --stats");
    // The seed counts by being present, so "--seed 0" without --demo is refused too.
    const bool demoDetails = options.demo.seed || options.demo.matches > 0 || !options.demo.screenshots.empty();
    if (demoDetails && !options.demo.on) return fail("--seed, --matches and --screenshots belong to --demo");
    if (options.demo.on && options.gallery) return fail("--demo plays the game, not the gallery");
    if (options.demo.on && !options.desktop.screenshot.empty()) {
        return fail("--demo writes its pictures with --screenshots DIR, not --screenshot");
    }
    // Together with the demo and gallery check above, this leaves at most one of the three modes,
    // which launch() relies on when it picks a loop.
    if (options.screen && (options.demo.on || options.gallery)) return fail("--screen opens one screen of the game alone");
    // A plain run needs a frame limit to have a last frame to picture. --screen needs none: its
    // loop ends by itself once the picture is taken.
    if (!options.desktop.screenshot.empty() && options.desktop.frames == 0 && !options.screen) {
        return fail("--screenshot needs --frames N (the frame after which it is taken) or --screen");
    }
    return options;
}

platform::DesktopOptions desktopOptionsFor(const LaunchOptions& options, engine::SettingsStore& store) {
    platform::DesktopOptions desktop = options.desktop;
    // Both scripted loops advance their own clock by one animation interval times the speed per
    // frame, which matches the game only when the runner's step is fixed.
    desktop.fixedStep = options.demo.on || options.screen.has_value();
    // The store is asked only for a real window without --size. When it remembers nothing, the
    // default size in the options stays.
    if (!options.sizeGiven && !desktop.offscreen) {
        if (const std::optional<engine::Size> remembered = platform::rememberedWindowSize(store)) {
            desktop.window = *remembered;
        }
    }
    return desktop;
}

}  // namespace app
