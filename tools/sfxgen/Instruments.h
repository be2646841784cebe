#pragma once
#include <cstdint>
#include <vector>

// The band of the music loops. Each instrument renders one note, attack to the end of its
// release tail, as mono samples; the sequencer places, pans and wraps them.
namespace sfxgen::instruments {

struct Voice {
    float hz = 440.f;
    float gate = 0.1f;  // seconds the note is held
    float velocity = 1.f;
    std::uint64_t seed = 1;  // for the noise and the free-running phases of this one note
};

using Instrument = std::vector<float> (*)(const Voice&);

std::vector<float> lead(const Voice& v);     // a bright 25 % pulse with a detuned saw and late vibrato
std::vector<float> pluck(const Voice& v);    // a short filtered saw for arpeggios
std::vector<float> bass(const Voice& v);     // a round saw bass with a snappy filter
std::vector<float> pad(const Voice& v);      // three detuned saws, slow to swell, for held chords
std::vector<float> kick(const Voice& v);     // a sine drum dropping in pitch, with a click on top
std::vector<float> snare(const Voice& v);    // a tuned body under a burst of band-passed noise
std::vector<float> hat(const Voice& v);      // a closed hi-hat: a tick of high noise
std::vector<float> openHat(const Voice& v);  // the same, left to ring
std::vector<float> crash(const Voice& v);    // a long wash of high noise for section starts
std::vector<float> tom(const Voice& v);      // a pitched drum for fills; its pitch is the note's

}  // namespace sfxgen::instruments
