// artgen: draws every picture the game names and packs them into the game's atlases.
//
//   artgen --out DIR --key WORDS [--stamp FILE] [--preview DIR] [--only NAME.plist]... [--jobs N]
//
// DIR receives the plists, their pages and the standalone images; WORDS is the texture key
// as four comma-separated 32-bit words. --preview also writes contact sheets and mock screens
// for looking at the art. The output depends only on the sources: same sources, same bytes.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/artgen/AtlasWriter.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Manifest.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Preview.h"
#include "tools/artgen/Text.h"
#include "tools/artgen/TextureContainer.h"

namespace {

using namespace artgen;

// An empty string means the option was not given, and jobs = 0 leaves the thread count to main.
struct Options {
    std::string out;
    std::string key;
    std::string stamp;
    std::string preview;
    std::vector<std::string> only;
    unsigned jobs = 0;
};

// Returns 2, so that main can pass it on and bad arguments differ from failed work, which ends
// with 1.
int usage(const char* message) {
    std::fprintf(stderr,
                 "artgen: %s\nusage: artgen --out DIR --key WORDS [--stamp FILE] [--preview DIR] "
                 "[--only NAME.plist]... [--jobs N]\n",
                 message);
    return 2;
}

// Unknown options and a missing value both fail. A repeated option keeps its last value, except
// --only, which adds to a list.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--out") {
            if (!value(o.out)) return false;
        } else if (arg == "--key") {
            if (!value(o.key)) return false;
        } else if (arg == "--stamp") {
            if (!value(o.stamp)) return false;
        } else if (arg == "--preview") {
            if (!value(o.preview)) return false;
        } else if (arg == "--only") {
            if (!value(v)) return false;
            o.only.push_back(v);
        } else if (arg == "--jobs") {
            if (!value(v)) return false;
            o.jobs = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        } else {
            return false;
        }
    }
    return !o.out.empty() && !o.key.empty();
}

// Runs task(i) for i in [0, count) on `threads` workers; the order of work does not matter
// because every task writes only its own slot.
void parallelFor(size_t count, unsigned threads, const std::function<void(size_t)>& task) {
    // Each worker takes the next index atomically, so each task runs once and a thread that
    // finishes early simply takes more.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++)
            task(i);
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 4 threads means 3 in the pool,
    // and 1 means no new thread at all.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    // The workers use this function's locals by reference, so they must be joined before it
    // returns. After that the caller can read the results without a lock.
    for (auto& t : pool)
        t.join();
}

// The caller owns the returned surface and must destroy it. A drawing error ends the whole
// process, even from a worker thread, so callers never have to handle a failed frame.
cairo_surface_t* render(const FrameSpec& f) {
    Canvas canvas(f.pixelWidth(), f.pixelHeight(), kContentScale);
    drawFrame(canvas.cr(), f);
    if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: drawing %s failed: %s\n", f.name.c_str(),
                     cairo_status_to_string(cairo_status(canvas.cr())));
        std::exit(1);
    }
    return canvas.release();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return usage("bad arguments");
    TextureKey key{};
    // The key is checked before fonts are loaded or anything is drawn, so a typing error fails at
    // once.
    if (!parseTextureKey(options.key, key)) return usage("the key must be four comma-separated 32-bit words");
    std::string error;
    if (!loadFonts(error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);

    std::vector<const AtlasSpec*> chosen;
    for (const auto& atlas : atlases())
        if (options.only.empty() || std::count(options.only.begin(), options.only.end(), atlas.plist))
            chosen.push_back(&atlas);
    if (chosen.empty()) return usage("no atlas matches --only");

    // hardware_concurrency may return 0 when it cannot tell, which the clamp raises to 1; 16 cores
    // are held to 8.
    const unsigned threads =
        options.jobs ? options.jobs : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);

    // Draw every frame, largest first so the long ones do not finish last.
    struct Job {
        size_t atlas, frame;
        long long pixels;
    };
    std::vector<Job> jobs;
    // One slot for each frame, sized before the threads start. Workers fill separate slots and the
    // vectors never grow meanwhile, so no lock is needed.
    std::vector<std::vector<cairo_surface_t*>> drawn(chosen.size());
    for (size_t a = 0; a < chosen.size(); ++a) {
        drawn[a].assign(chosen[a]->frames.size(), nullptr);
        for (size_t f = 0; f < chosen[a]->frames.size(); ++f) {
            const auto& spec = chosen[a]->frames[f];
            // Widening the first factor makes the product 64-bit.
            jobs.push_back({a, f, static_cast<long long>(spec.pixelWidth()) * spec.pixelHeight()});
        }
    }
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& x, const Job& y) { return x.pixels > y.pixels; });
    parallelFor(jobs.size(), threads, [&](size_t i) {
        drawn[jobs[i].atlas][jobs[i].frame] = render(chosen[jobs[i].atlas]->frames[jobs[i].frame]);
    });

    // Pack and write each atlas.
    std::vector<ComposedAtlas> composed(chosen.size());
    std::vector<std::vector<std::string>> written(chosen.size());
    std::mutex errorLock;
    // Each atlas writes its own entries in composed and written. Only the error text is shared,
    // hence the lock, and the first failure to arrive is the one reported.
    parallelFor(chosen.size(), threads, [&](size_t a) {
        std::string e;
        if (!composeAtlas(*chosen[a], drawn[a], composed[a], e) ||
            !writeAtlas(composed[a], options.out, key, written[a], e)) {
            std::lock_guard<std::mutex> guard(errorLock);
            if (error.empty()) error = e;
        }
    });
    // The frames are freed before the error check, so both outcomes release them. Nothing may read
    // drawn after this.
    for (auto& frames : drawn)
        for (auto* s : frames)
            cairo_surface_destroy(s);
    if (!error.empty()) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        unloadFonts();
        return 1;
    }

    std::vector<std::string> files;
    for (const auto& w : written)
        files.insert(files.end(), w.begin(), w.end());
    // Standalone images belong to full runs only; a run limited by --only leaves them alone.
    if (options.only.empty()) {
        for (const auto& image : standaloneImages()) {
            cairo_surface_t* s = render(image);
            const std::string path = options.out + "/" + image.name;
            const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
            cairo_surface_destroy(s);
            if (!ok) {
                std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
                unloadFonts();
                return 1;
            }
            files.push_back(image.name);
        }
    }

    // Previews see only the atlases chosen for this run, and must be written before composed is
    // cleared.
    if (!options.preview.empty()) {
        std::filesystem::create_directories(options.preview, ec);
        writePreviews(composed, options.preview);
    }
    composed.clear();

    // The stamp comes last, after every error return, so a failed run does not update it. Sorting
    // makes the list independent of the order in which files were gathered.
    if (!options.stamp.empty()) {
        std::sort(files.begin(), files.end());
        std::ofstream stamp(options.stamp, std::ios::trunc);
        for (const auto& f : files)
            stamp << f << "\n";
    }
    unloadFonts();
    return 0;
}
