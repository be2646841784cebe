// The sound files as the build leaves them in the resource tree, decoded the way the game's
// mixer reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/sfxgen/OggDecoder.h"
#include "tools/sfxgen/SoundCatalog.h"

namespace sfxgen::testing {
namespace {

struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

// Every effect the game plays, with the length its use allows: the shot fires five times a
// second and the countdown ticks once a second, so both must be over well before the next one.
const Expected kEffects[] = {
    {"ef_click", 0.02, 0.2},        {"ef_ready", 0.3, 2.5},     {"ef_shoot", 0.03, 0.15},
    {"pet_bullet_fire", 0.1, 1.0},  {"ef_bossdeath", 1.0, 4.0}, {"ef_warning", 0.8, 3.0},
    {"ef_bomb", 0.8, 3.0},          {"ef_eatpoint", 0.05, 0.5}, {"get_bs", 0.1, 1.0},
    {"pet_bullet_flash", 0.2, 1.2}, {"buy_gold", 0.2, 1.2},     {"ef_daojishi", 0.05, 0.5},
};

// The three music loops.
const Expected kMusic[] = {
    {"game_bg0", 30.0, 60.0},
    {"game_bg5", 30.0, 60.0},
    {"gameboss2", 30.0, 60.0},
};

constexpr float kClipMargin = 0.97f;  // decoded peaks stay a quarter dB under full scale

const DecodedAudio& decoded(const std::string& name) {
    static std::map<std::string, std::optional<DecodedAudio>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        it = cache.emplace(name, decodeOgg(std::filesystem::path(ZEPHRAK_AUDIO_DIR) / (name + ".ogg"))).first;
    }
    static const DecodedAudio kNothing;
    return it->second ? *it->second : kNothing;
}

float peakOf(const DecodedAudio& audio) {
    float top = 0.f;
    for (const auto& channel : audio.channels) {
        for (float s : channel)
            top = std::max(top, std::fabs(s));
    }
    return top;
}

// Loudness while sounding: RMS over the 10 ms windows within 30 dB of the loudest one.
double activeRmsDb(const DecodedAudio& audio) {
    const std::size_t window = 441;
    std::vector<double> energies;
    for (std::size_t start = 0; start + window <= audio.frames(); start += window) {
        double sum = 0.0;
        for (const auto& channel : audio.channels) {
            for (std::size_t i = start; i < start + window; ++i)
                sum += double(channel[i]) * channel[i];
        }
        energies.push_back(sum / double(window * audio.channels.size()));
    }
    if (energies.empty()) return -200.0;
    const double loudest = *std::max_element(energies.begin(), energies.end());
    double sum = 0.0;
    int count = 0;
    for (double e : energies) {
        if (e >= loudest * 1e-3) {
            sum += e;
            ++count;
        }
    }
    return 10.0 * std::log10(std::max(sum / count, 1e-20));
}

// RMS of the sample-to-sample steps over [from, to).
double stepRms(const std::vector<float>& x, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from + 1; i < to; ++i)
        sum += double(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    return std::sqrt(sum / double(to - from - 1));
}

// Present, decodable, of a plausible length, audible, unclipped and centred on zero.
void expectSoundFile(const Expected& e) {
    const DecodedAudio& audio = decoded(e.name);
    ASSERT_FALSE(audio.channels.empty()) << e.name << ".ogg is missing or does not decode";
    EXPECT_EQ(audio.sampleRate, 44100);
    EXPECT_TRUE(audio.channels.size() == 1 || audio.channels.size() == 2);
    EXPECT_GE(audio.seconds(), e.minSeconds);
    EXPECT_LE(audio.seconds(), e.maxSeconds);
    EXPECT_LT(peakOf(audio), kClipMargin);
    EXPECT_GT(activeRmsDb(audio), -30.0) << "too quiet to hear";
    for (const auto& channel : audio.channels) {
        double sum = 0.0;
        for (float s : channel)
            sum += s;
        EXPECT_LT(std::fabs(sum / double(channel.size())), 0.005) << "DC offset";
    }
}

class GeneratedEffect : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedEffect, DecodesCleanAtAPlausibleLength) {
    expectSoundFile(GetParam());
}

TEST_P(GeneratedEffect, StartsAndEndsWithoutAClick) {
    const DecodedAudio& audio = decoded(GetParam().name);
    ASSERT_FALSE(audio.channels.empty());
    for (const auto& channel : audio.channels) {
        EXPECT_LT(std::fabs(channel.front()), 0.05f);
        EXPECT_LT(std::fabs(channel.back()), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, GeneratedEffect, ::testing::ValuesIn(kEffects),
                         [](const auto& test) { return std::string(test.param.name); });

class GeneratedMusic : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedMusic, DecodesCleanAtAPlausibleLength) {
    expectSoundFile(GetParam());
    EXPECT_EQ(decoded(GetParam().name).channels.size(), 2u) << "music is mixed in stereo";
}

// Played in a loop, the last sample runs straight into the first: the step across the seam
// must look like any other step of the music around it, not like a click.
TEST_P(GeneratedMusic, LoopsWithoutAStepAtTheSeam) {
    const DecodedAudio& audio = decoded(GetParam().name);
    ASSERT_GT(audio.frames(), 44100u);
    const std::size_t around = 4410;  // 100 ms each side of the seam
    for (const auto& x : audio.channels) {
        const double typical = std::max(stepRms(x, 0, around), stepRms(x, x.size() - around, x.size()));
        const double seam = std::fabs(x.front() - x.back());
        EXPECT_LT(seam, 3.0 * typical) << "seam step " << seam << ", typical step " << typical;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, GeneratedMusic, ::testing::ValuesIn(kMusic),
                         [](const auto& test) { return std::string(test.param.name); });

// A player hears effects one after another: none may stand out from the median by more than
// 6 dB, and the shot, heard several times a second, sits under it.
TEST(GeneratedEffects, SitWithinALoudnessBandOfEachOther) {
    std::vector<std::pair<std::string, double>> levels;
    for (const Expected& e : kEffects) {
        const DecodedAudio& audio = decoded(e.name);
        ASSERT_FALSE(audio.channels.empty()) << e.name;
        levels.emplace_back(e.name, activeRmsDb(audio));
    }
    std::vector<double> sorted;
    for (const auto& [name, db] : levels)
        sorted.push_back(db);
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (const auto& [name, db] : levels) {
        EXPECT_NEAR(db, median, 6.0) << name;
        if (name == "ef_shoot") {
            EXPECT_LT(db, median) << "the shot repeats several times a second and must sit under the rest";
        }
    }
}

TEST(SoundCatalog, HoldsExactlyTheSoundsTheGamePlays) {
    std::set<std::string> expectedEffects;
    std::set<std::string> expectedMusic;
    for (const Expected& e : kEffects)
        expectedEffects.insert(e.name);
    for (const Expected& e : kMusic)
        expectedMusic.insert(e.name);
    std::set<std::string> effects;
    std::set<std::string> music;
    for (const SoundEntry& entry : soundCatalog()) {
        (entry.kind == SoundKind::Music ? music : effects).insert(std::string(entry.name));
    }
    EXPECT_EQ(effects, expectedEffects);
    EXPECT_EQ(music, expectedMusic);
    EXPECT_EQ(effects.size() + music.size(), soundCatalog().size()) << "a name is listed twice";
}

}  // namespace
}  // namespace sfxgen::testing
