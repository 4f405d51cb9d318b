// spectra-assetgen <output folder>: draws every sprite sheet of the four resolution families,
// the file pictures in both variants, the animation list, a contact sheet per family and (when
// built with the sound library) the sounds. The same build always writes the same bytes.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/AssetNames.h"
#include "tools/assetgen/Catalog.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/SheetWriter.h"
#include "tools/assetgen/Text.h"

#ifdef SPECTRA_ASSETGEN_SOUND
#include "tools/assetgen/sound/Sounds.h"
#endif

#ifndef SPECTRA_FONT_DIR
// Used only when the build does not define its own font folder.
#define SPECTRA_FONT_DIR "/usr/share/fonts/truetype/liberation2"
#endif

namespace {

using namespace assetgen;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Keeps empty pieces: "1,2," gives "1", "2" and "", and an empty text gives one empty piece.
// Spaces are not trimmed.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::string piece;
    for (char c : text) {
        if (c == ',') {
            out.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    out.push_back(piece);
    return out;
}

// The frames the game can ask for: the listed ones and every frame an animation names.
std::set<std::string> namedFrames() {
    // A set, so a frame that is both listed and used by an animation counts once. With prefix "a_"
    // and frames "1,2" the loop below adds "a_1.png" and "a_2.png".
    std::set<std::string> out(std::begin(names::kFrames), std::end(names::kFrames));
    for (const names::Animation& a : names::kAnimations)
        for (const std::string& piece : split(a.frames)) out.insert(std::string(a.prefix) + piece + ".png");
    return out;
}

// Every named frame is drawn, and nothing is drawn that no one names.
bool catalogMatchesNames(const std::vector<FrameArt>& catalog) {
    // Compares in both directions and prints each mismatch instead of stopping at the first, so
    // one run shows the full list.
    std::set<std::string> wanted = namedFrames();
    std::set<std::string> drawn;
    bool ok = true;
    for (const FrameArt& f : catalog) {
        if (!drawn.insert(f.name).second) {
            std::fprintf(stderr, "assetgen: frame drawn twice: %s\n", f.name.c_str());
            ok = false;
        }
        if (!wanted.count(f.name)) {
            std::fprintf(stderr, "assetgen: frame drawn but never named: %s\n", f.name.c_str());
            ok = false;
        }
    }
    for (const std::string& name : wanted) {
        if (!drawn.count(name)) {
            std::fprintf(stderr, "assetgen: frame named but not drawn: %s\n", name.c_str());
            ok = false;
        }
    }
    return ok;
}

// Picks the sheet by its position in the family's list, so the order of that list matters. With
// five sheets, Options and Signs share sheet 2, Table is 3 and Cards 4. Otherwise Options joins
// Menu on sheet 1, Signs and Table share 2, and Cards is 3.
const char* sheetFor(const names::Family& family, Group group) {
    const std::span<const char* const> sheets = names::sheetsOf(family);
    const bool threeCommon = sheets.size() == 5;
    std::size_t index = 0;
    switch (group) {
        case Group::Buttons: index = 0; break;
        case Group::Menu: index = 1; break;
        case Group::Options: index = threeCommon ? 2 : 1; break;
        case Group::Signs: index = 2; break;
        case Group::Table: index = threeCommon ? 3 : 2; break;
        case Group::Cards: index = threeCommon ? 4 : 3; break;
    }
    return sheets[index];
}

// Runs job(0) .. job(count - 1) on a few threads; every job writes only its own results, so
// the output does not depend on the order they finish in.
template <typename Job>
bool parallelFor(std::size_t count, Job job) {
    // The shared counter hands each index to exactly one thread, so a slow job does not hold up
    // the others.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    // hardware_concurrency may return 0, which the clamp raises to 1. An empty job list also uses
    // 1 as the upper bound, because clamp needs a range whose top is not below its bottom. Eight
    // cores and three jobs give three threads.
    std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, count == 0 ? 1 : count);
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            // A failed job only clears the flag; the remaining jobs still run.
            for (std::size_t i = next++; i < count; i = next++)
                if (!job(i)) ok = false;
        });
    }
    // The threads hold references to this function's locals, so they must end before it returns.
    for (std::thread& t : threads) t.join();
    return ok;
}

// One file still to be written; the work happens when a worker thread calls write, which returns
// false on failure.
struct Output {
    std::string file;
    std::function<bool()> write;
};

// A picture at one size, with the unit its draw function is given.
struct PictureJob {
    std::string file;
    PictureArt art;
    int width, height;
    float unit;
};

// Both variants of every file picture, the large ones first.
std::vector<PictureJob> pictureJobs() {
    std::vector<PictureJob> jobs;
    for (const PictureArt& p : pictureCatalog()) {
        // Each variant is drawn afresh at its own size and scale, not resized from the other.
        jobs.push_back({p.name, p, p.tabletWidth, p.tabletHeight, familyScale(3)});
        jobs.push_back({names::phoneVariant(p.name), p, p.phoneWidth, p.phoneHeight, familyScale(1)});
    }
    return jobs;
}

// Every file to write once the frames and pictures exist, the slowest first so that the
// threads finish together.
std::vector<Output> outputs(const std::string& out, const std::vector<FrameArt>& catalog,
                            const std::vector<std::vector<NamedImage>>& frames, const std::vector<PictureJob>& pictureList,
                            const std::vector<NamedImage>& pictures) {
    // The jobs capture the arguments by reference, so those must outlive the returned list and
    // must not be resized meanwhile. Loop locals such as sheet and i are captured by value because
    // they are gone by the time a job runs.
    std::vector<Output> jobs;
    for (const names::Family& family : names::kFamilies) {
        const std::vector<NamedImage>& all = frames[static_cast<std::size_t>(family.id)];
        std::string sheet = "review/contact_sheet_" + std::string(family.tag) + ".png";
        jobs.push_back({sheet, [&out, &all, &family, sheet] { return writeContactSheet(out + "/" + sheet, all, family.id); }});
    }
    jobs.push_back({names::kIconFile, [&out, &catalog] {
                        return writePng(toImage(drawIcon(catalog, names::kIconSize)), out + "/" + names::kIconFile);
                    }});
    for (std::size_t i = 0; i < pictureList.size(); ++i) {
        // Slot i of pictures holds the drawing of pictureList[i], so the two lists must keep the
        // same order.
        jobs.push_back({pictureList[i].file, [&out, &pictureList, &pictures, i] {
                            return writePng(pictures[i].image, out + "/" + pictureList[i].file, pictureList[i].art.opaque);
                        }});
    }
    for (const names::Family& family : names::kFamilies) {
        for (const char* sheet : names::sheetsOf(family)) {
            jobs.push_back({std::string(sheet) + ".png", [&out, &catalog, &frames, &family, sheet] {
                                std::vector<NamedImage> own;
                                const std::vector<NamedImage>& all = frames[static_cast<std::size_t>(family.id)];
                                // Frame i of a family is catalog entry i, so the catalog's group
                                // decides where the image goes. Walking the catalog in order also
                                // keeps the frame order the same from run to run.
                                for (std::size_t i = 0; i < catalog.size(); ++i)
                                    if (std::string(sheetFor(family, catalog[i].group)) == sheet) own.push_back(all[i]);
                                return writeSheet(out, sheet, own);
                            }});
        }
    }
    return jobs;
}

bool writeAnimations(const std::string& out) {
    std::string path = out + "/" + names::kAnimationFile;
    // Binary mode keeps line ends as written on every platform.
    std::ofstream file(path, std::ios::binary);
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // Names, frames and prefixes go in unescaped, so they must not contain characters special to
    // XML, such as & or <.
    for (const names::Animation& a : names::kAnimations) {
        file << "  <key>" << a.name << "</key>\n  <dict>\n"
             << "    <key>animationFrames</key><string>" << a.frames << "</string>\n"
             << "    <key>delay</key><string>" << a.delay << "</string>\n"
             << "    <key>filenamePrefix</key><string>" << a.prefix << "</string>\n"
             << "  </dict>\n";
    }
    file << "</dict>\n</plist>\n";
    // A stream that failed to open stays failed through the later writes, so a check at the end
    // catches that too.
    if (!file) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    // An option such as --help is never taken for the folder to write into.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: spectra-assetgen <output folder>\n");
        return 2;
    }
    const std::string out = argv[1];
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", out.c_str(), error.message().c_str());
        return 1;
    }
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "assetgen: IMG_Init: %s\n", IMG_GetError());
        return 1;
    }
    // The fonts are opened before any thread starts, since open() takes no lock.
    if (!text::open(SPECTRA_FONT_DIR)) return 1;

    Clock::time_point start = Clock::now();
#ifdef SPECTRA_ASSETGEN_SOUND
    // The sounds share nothing with the pictures: they are made alongside them.
    bool soundsOk = false;
    // Written by the sound thread, and read only after the join.
    double soundSeconds = 0.0;
    // From here on failures set ok instead of returning, because destroying a std::thread that has
    // not been joined ends the program.
    std::thread sounds([&] {
        soundsOk = assetgen::writeSounds(out);
        soundSeconds = secondsSince(start);
    });
#endif
    std::vector<FrameArt> catalog = frameCatalog();
    // If the catalog and the names disagree, the animation list is not written and both parallel
    // phases are skipped.
    bool ok = catalogMatchesNames(catalog) && writeAnimations(out);
    std::filesystem::create_directories(out + "/review");
    std::filesystem::create_directories(out + "/icon");

    const std::size_t families = names::kFamilies.size();
    // Every slot exists before the threads start, so each job can fill its own without a lock. The
    // outer index is the family number, and outputs() looks it up by family.id, so the ids must
    // run from 0 without gaps.
    std::vector<std::vector<NamedImage>> frames(families, std::vector<NamedImage>(catalog.size()));
    const std::vector<PictureJob> pictureList = pictureJobs();
    std::vector<NamedImage> pictures(pictureList.size());
    if (ok) {
        // Pictures take the first job numbers and the frames follow, family by family. With 10
        // pictures and 100 frames, job 215 becomes 205 after the subtraction: family 2, frame 5.
        ok = parallelFor(pictureList.size() + families * catalog.size(), [&](std::size_t job) {
            if (job < pictureList.size()) {
                const PictureJob& p = pictureList[job];
                Canvas canvas(p.width, p.height);
                p.art.draw(canvas, p.unit);
                pictures[job] = {p.file, toImage(canvas, true)};
                return true;
            }
            job -= pictureList.size();
            std::size_t family = job / catalog.size(), index = job % catalog.size();
            const FrameArt& art = catalog[index];
            frames[family][index] = {art.name, toImage(renderFrame(art, static_cast<int>(family)))};
            return true;
        });
        std::printf("assetgen: %zu frames for %zu families and %zu pictures drawn in %.2f s\n", catalog.size(), families,
                    pictureList.size(), secondsSince(start));
    }
    if (ok) {
        // Starts only after every drawing thread has joined, because contact sheets and sprite
        // sheets read whole rows of finished frames.
        std::vector<Output> jobs = outputs(out, catalog, frames, pictureList, pictures);
        ok = parallelFor(jobs.size(), [&](std::size_t job) { return jobs[job].write(); });
        std::printf("assetgen: %zu files written (sheets, pictures, contact sheets), %.2f s in all\n",
                    jobs.size(), secondsSince(start));
    }
#ifdef SPECTRA_ASSETGEN_SOUND
    // Joined even when drawing failed; only then may soundsOk and soundSeconds be read.
    sounds.join();
    std::printf("assetgen: sounds written in %.2f s\n", soundSeconds);
    ok = ok && soundsOk;
#endif
    std::printf("assetgen: %s in %.2f s\n", ok ? "done" : "FAILED", secondsSince(start));
    // All threads have ended by now, so none can still be using a font.
    text::close();
    IMG_Quit();
    return ok ? 0 : 1;
}
