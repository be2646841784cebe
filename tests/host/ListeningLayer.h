#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace host {

// What reached the game, and at which frame the game was when it did.
struct Heard {
    std::string what;
    uint64_t frame = 0;
    engine::Vec2 at;
    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << h.what << "@" << h.frame << "(" << h.at.x << "," << h.at.y << ")";
}

// A full-screen layer that notes every touch and key it hears, as a game screen would get
// them.
class ListeningLayer : public engine::Layer {
public:
    static ListeningLayer* create(std::vector<Heard>* heard) {
        auto* layer = new ListeningLayer(heard);
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        layer->setKeyEnabled(true);
        return layer;
    }
    bool onTouchBegan(engine::Touch& t) override {
        note("down", t.getLocation());
        return true;
    }
    void onTouchMoved(engine::Touch& t) override { note("move", t.getLocation()); }
    void onTouchEnded(engine::Touch& t) override { note("up", t.getLocation()); }
    void onTouchCancelled(engine::Touch& t) override { note("cancel", t.getLocation()); }
    void keyBackClicked() override { note("back", {}); }
    void keyMenuClicked() override { note("menu", {}); }

private:
    explicit ListeningLayer(std::vector<Heard>* heard) : heard_(heard) {}
    void note(const char* what, engine::Vec2 at) {
        heard_->push_back({what, engine::Director::instance().getTotalFrames(), at});
    }
    std::vector<Heard>* heard_;
};

}  // namespace host
