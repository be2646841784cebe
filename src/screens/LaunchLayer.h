#pragma once
#include "engine/scene/Layer.h"

// The first screen: the logo on white while the music loads, then on to the update screen.
class LaunchLayer : public engine::ColorLayer {
public:
    static LaunchLayer* create();
    bool init() override;
    void onEnter() override;
    // Loads the menu's atlases and has the renderer copy their pages to the device now, while
    // the logo waits, rather than on the menu's first frame. Nothing on a renderer that draws
    // nothing (a headless run keeps its atlases as they were).
    static void prepareMenuTextures();

protected:
    friend struct engine::Construct;
    LaunchLayer() = default;
};
