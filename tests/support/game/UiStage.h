#pragma once
// A plain scene on the stage with the game's own menu pages, font and texts, for tests of
// the widgets (and of the head-up display's widgets, which are built on them).
#include <gtest/gtest.h>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/game/BuiltResources.h"
#include "tests/support/game/GameTest.h"

class UiStage : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        linkBuiltResources({"common.plist", "common.png", "store.plist", "store.png", "fonts",
                            "numbers_green_10.png", "numbers_black_10.png", "strings_en.xml"});
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("common.plist");
        stage = engine::Scene::create();
        h().run(stage);
    }

    engine::Scene* stage = nullptr;
};
