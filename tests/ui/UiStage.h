#pragma once
// A plain scene on the stage with the game's own menu pages, font and texts, for tests of
// the widgets (and of the head-up display's widgets, which are built on them).
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/game/GameTest.h"

// Built resources (files or folders of the packaged set) as downloaded ones: they resolve
// before the fixtures. A name linked already is left as it is.
inline void linkBuiltResources(std::initializer_list<const char*> names) {
    namespace fs = std::filesystem;
    fs::path downloads = engine::FileUtils::instance().downloadDir();
    fs::create_directories(downloads);
    for (const char* name : names) {
        fs::path link = downloads / name, target = fs::path(ZEPHRAK_BUILT_ART) / name;
        if (fs::exists(fs::symlink_status(link))) continue;
        if (fs::is_directory(target))
            fs::create_directory_symlink(target, link);
        else
            fs::create_symlink(target, link);
    }
}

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
