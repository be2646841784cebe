#include "autoplay/PilotModel.h"

const std::vector<PilotModel>& pilotModels() {
    static const std::vector<PilotModel> models = {
        // Sees every bullet at once and a second ahead, with a hand that never strays.
        {"perfect", 0, 60, 0.f, false},
        // A practised player: a fast reaction (133 ms), two thirds of a second ahead.
        {"skilled", 8, 40, 0.4f, true},
        // A regular player: 200 ms to react, looks 0.4 s ahead, a less steady hand.
        {"average", 12, 24, 0.8f, true},
        // New to the game: 300 ms to react, a quarter of a second ahead, a shaky hand.
        {"novice", 18, 15, 1.5f, true},
    };
    return models;
}

const PilotModel* pilotModelNamed(std::string_view name) {
    for (const PilotModel& model : pilotModels())
        if (model.name == name) return &model;
    return nullptr;
}

std::string pilotModelNames() {
    std::string names;
    for (const PilotModel& model : pilotModels())
        names += (names.empty() ? "" : ", ") + model.name;
    return names;
}
