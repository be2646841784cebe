/*
 * Takes each catalogue entry through one path: make the samples, master them by kind, encode them,
 * and write the result to disk. The in-memory build and the directory run share the same
 * rendering, quality and serial choices, so both ask the encoder for the same thing. The directory
 * run gives each entry its own thread and collects one outcome per entry, which it reports once
 * all threads have ended.
 */
#include "tools/sfxgen/Generator.h"

#include <cstdio>
#include <exception>
#include <ostream>
#include <string>
#include <thread>

#include "tools/sfxgen/Mastering.h"
#include "tools/sfxgen/OggWriter.h"
#include "tools/sfxgen/Synth.h"

namespace sfxgen {

namespace {

// A stream serial number fixed by the name (FNV-1a), so files never differ between runs.
int serialFor(std::string_view name) {
    // Unsigned so that the multiplication wraps modulo 2^32; an empty name returns this start
    // value with its top bit cleared.
    std::uint32_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Dropping the top bit keeps the serial non-negative: 0x811c9dc5 becomes 0x011c9dc5.
    return static_cast<int>(hash & 0x7fffffffu);
}

struct Outcome {
    bool ok = false;
    std::string line;
};

Outcome generateOne(const SoundEntry& entry, const std::filesystem::path& directory) {
    Outcome outcome;
    const Sound sound = renderEntry(entry);
    const auto bytes = encodeOgg(sound, encoderQuality(entry.kind), serialFor(entry.name));
    const std::filesystem::path path = directory / (std::string(entry.name) + ".ogg");
    if (!bytes) {
        outcome.line = "sfxgen: the encoder refused " + std::string(entry.name);
        return outcome;
    }
    if (!writeFileAtomically(path, *bytes)) {
        outcome.line = "sfxgen: cannot write " + path.string();
        return outcome;
    }
    // A longer line is cut to 159 characters plus the terminator.
    char line[160];
    std::snprintf(line, sizeof line, "%-18s %s %6.2f s  %7zu bytes  peak %5.1f dBFS  active rms %5.1f dBFS",
                  std::string(entry.name).c_str(), sound.channels.size() == 2 ? "stereo" : "mono  ",
                  sound.seconds(), bytes->size(), gainToDb(peak(sound)), gainToDb(activeRms(sound)));
    outcome.ok = true;
    outcome.line = line;
    return outcome;
}

}  // namespace

float encoderQuality(SoundKind kind) {
    return kind == SoundKind::Music ? 0.35f : 0.5f;
}

Sound renderEntry(const SoundEntry& entry) {
    Sound sound = entry.make();
    if (entry.kind == SoundKind::Music) {
        finishLoop(sound, entry.loudnessDb);
    } else {
        finishEffect(sound, entry.loudnessDb);
    }
    return sound;
}

std::optional<std::vector<std::uint8_t>> buildEntry(const SoundEntry& entry) {
    return encodeOgg(renderEntry(entry), encoderQuality(entry.kind), serialFor(entry.name));
}

bool generateAll(const std::filesystem::path& directory, std::ostream& report, bool printTable) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        report << "sfxgen: cannot create " << directory.string() << ": " << error.message() << "\n";
        return false;
    }
    // Every sound is independent and seeded on its own, so rendering them side by side
    // changes nothing in the output.
    const auto catalog = soundCatalog();
    // Sized before any thread starts, so each worker writes only its own slot and needs no lock.
    std::vector<Outcome> outcomes(catalog.size());
    {
        // Leaving this scope joins the threads, so the outcomes are complete before they are read
        // below.
        std::vector<std::jthread> workers;
        for (std::size_t i = 0; i < catalog.size(); ++i) {
            // The index is captured by value because the loop changes it while workers run.
            workers.emplace_back([&, i] {
                // An exception leaving a thread's function would end the whole program, so it
                // becomes a failed outcome here.
                try {
                    outcomes[i] = generateOne(catalog[i], directory);
                } catch (const std::exception& e) {
                    outcomes[i] = {false, "sfxgen: " + std::string(catalog[i].name) + ": " + e.what()};
                }
            });
        }
    }
    bool ok = true;
    // Lines come out in catalogue order, whichever thread finished first.
    for (const Outcome& outcome : outcomes) {
        if (!outcome.ok || printTable) report << outcome.line << "\n";
        ok = ok && outcome.ok;
    }
    return ok;
}

}  // namespace sfxgen
