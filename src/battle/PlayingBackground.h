#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Create.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// The endless backdrop of a level: three tiles scrolling down slowly and six side strips
// scrolling faster over them, on a grid of 479 points. Nothing is made or destroyed while it
// scrolls: a piece that leaves at the bottom moves back to the top. Its exit hook freezes it.
class PlayingBackground : public engine::Layer {
public:
    using Sprites = std::vector<engine::RefPtr<engine::Sprite>>;

    // Each backdrop overrides the layer's init() and calls this with its number; the layer's
    // own init() stays visible beside it.
    using engine::Layer::init;
    bool init(int backdrop);
    ~PlayingBackground() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // The dimmed backdrop keeps bullets readable over bright art: every piece is tinted to what
    // a black veil at 70 of 255 laid over it would leave, without the cost of a full-screen fill.
    void setDimmed(bool dimmed);
    bool isDimmed() const { return dimmed_; }
    // The colour each piece is drawn with while dimmed: 255 - 70 on every channel.
    static constexpr uint8_t kDimmedShade = 185;

    virtual const Sprites& getcloudArray() { return cloudArray; }
    virtual void setcloudArray(Sprites strips) { cloudArray = std::move(strips); }
    virtual int getpicIndex() { return picIndex; }
    virtual void setpicIndex(int backdrop) { picIndex = backdrop; }
    virtual const Sprites& getbackgroundArray() { return backgroundArray; }
    virtual void setbackgroundArray(Sprites tiles) { backgroundArray = std::move(tiles); }

protected:
    PlayingBackground() = default;

    // The factories of the five backdrops.
    template <typename T>
    static T* make() {
        return engine::create<T>();
    }

private:
    Sprites cloudArray;  // left strips 1..3, then right strips 1..3
    int picIndex = 0;
    Sprites backgroundArray;
    bool dimmed_ = false;
};

// The five backdrops, one per level index 0..4.
class PlayingBackground1 : public PlayingBackground {
public:
    static PlayingBackground1* create() { return make<PlayingBackground1>(); }
    bool init() override { return PlayingBackground::init(1); }
};

class PlayingBackground2 : public PlayingBackground {
public:
    static PlayingBackground2* create() { return make<PlayingBackground2>(); }
    bool init() override { return PlayingBackground::init(2); }
};

class PlayingBackground3 : public PlayingBackground {
public:
    static PlayingBackground3* create() { return make<PlayingBackground3>(); }
    bool init() override { return PlayingBackground::init(3); }
};

class PlayingBackground4 : public PlayingBackground {
public:
    static PlayingBackground4* create() { return make<PlayingBackground4>(); }
    bool init() override { return PlayingBackground::init(4); }
};

class PlayingBackground5 : public PlayingBackground {
public:
    static PlayingBackground5* create() { return make<PlayingBackground5>(); }
    bool init() override { return PlayingBackground::init(5); }
};
