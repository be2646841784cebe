#pragma once
// The menu scene with the progression screens as the scene manager shows them, on the
// game's own pages, font, texts and tables, driven by touches on the real buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/Base64.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/PropertyList.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TableView.h"
#include "frame/BaseScene.h"
#include "frame/LangText.h"
#include "frame/MainScene.h"
#include "frame/SceneManager.h"
#include "game/GameScreens.h"
#include "tests/support/game/BuiltResources.h"
#include "tests/support/game/GameTest.h"

class ScreenStage : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        linkBuiltResources({"common.plist", "common.png", "character.plist", "character.png", "levels.plist",
                            "levels.png", "store.plist", "store.png", "menu.plist", "menu.png", "fonts",
                            "numbers_green_10.png", "numbers_black_10.png", "strings_en.xml", "strings.xml",
                            "config"});
        registerGameScreens();
    }

    static QoUserAppInfo& profile() { return *QoUserAppInfo::ShareUserAppInfo(); }

    // The screen in the menu scene's main layer, as the type asked for (null when another).
    template <typename T>
    T* screen() const {
        if (!MainScene::exists()) return nullptr;
        const auto& shown = MainScene::SharedMainScene()->getmainLayer()->getChildren();
        return shown.empty() ? nullptr : dynamic_cast<T*>(shown.front());
    }
    // The pop-up over the running scene, as the type asked for.
    template <typename T>
    T* popUp() const {
        BaseScene* scene = SceneManager::getBaseScene();
        if (!scene || !scene->getpopLayer()) return nullptr;
        const auto& shown = scene->getpopLayer()->getChildren();
        return shown.empty() ? nullptr : dynamic_cast<T*>(shown.front());
    }

    // A tap on the middle of a node, where a player would put a finger.
    void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Size s = node->getContentSize();
        h().tap(node->convertToWorldSpace({s.width / 2, s.height / 2}));
        h().step();
    }
    // A tap on row `index` of a table, dragged into sight first as a player would.
    void tapRow(engine::TableView* table, int index) {
        ASSERT_NE(table, nullptr);
        auto middle = [&]() -> std::optional<engine::Vec2> {
            engine::TableViewCell* cell = table->cellAtIndex(index);
            if (!cell) return std::nullopt;
            engine::Size s = cell->getContentSize();
            engine::Vec2 at = cell->convertToWorldSpace({s.width / 2, s.height / 2});
            if (!table->containsWorldPoint(at)) return std::nullopt;
            return at;
        };
        const engine::Size view = table->getViewSize();
        const engine::Vec2 centre = table->convertToWorldSpace({view.width / 2, view.height / 2});
        for (int drags = 0; !middle() && drags < 20; ++drags) {
            // Later rows lie below: the finger pushes the list up (or down for earlier ones).
            engine::TableViewCell* first =
                table->getVisibleCells().empty() ? nullptr : table->getVisibleCells().front();
            const float push = first && first->getIdx() > index ? -60.f : 60.f;
            h().drag(centre, {centre.x, centre.y + push}, 10);
            h().stepSeconds(0.5);
        }
        std::optional<engine::Vec2> at = middle();
        ASSERT_TRUE(at) << "row " << index << " cannot be brought into sight";
        h().tap(*at);
        h().step();
    }

    // The floating messages on show now, oldest first.
    std::vector<std::string> tips() const {
        std::vector<std::string> texts;
        BaseScene* scene = SceneManager::getBaseScene();
        if (!scene) return texts;
        for (engine::Node* box : scene->gettipsLayer()->getChildren())
            for (engine::Node* child : box->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        return texts;
    }
    // The one message of a text key, in the player's language: what tips() reads after it.
    static std::vector<std::string> said(const std::string& key) { return {LangText::LocalString(key)}; }
    // Lets every message float away.
    void clearTips() { h().stepSeconds(2.0); }

    static bool showsFrame(engine::Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::instance().getSpriteFrameByName(frame));
    }

    // A built table (under config/) with one Base64 cell of one row (a list position, or an
    // upgrade level's key) changed, as a damaged download would hold it.
    static engine::PlistValue builtTableWithCell(const std::string& name, const std::string& row,
                                                 size_t column, const std::string& text) {
        engine::PlistValue table =
            engine::PropertyList::load(std::string(ZEPHRAK_BUILT_ART) + "/config/" + name);
        engine::PlistValue& cells = table.isDict() ? table.dict()[row] : table.array()[std::stoul(row)];
        cells.array()[column] = engine::PlistValue(Base64::SaveDataTo64(
            reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size())));
        return table;
    }
    // Puts a table in the downloads folder in place of the built one there. The folder is a
    // link to the built tables until then: it becomes a folder of links to them first, so
    // the built files are never written.
    static void downloadTable(const std::string& name, const engine::PlistValue& table) {
        namespace fs = std::filesystem;
        const fs::path config = fs::path(engine::FileUtils::instance().downloadDir()) / "config";
        if (fs::is_symlink(config)) {
            fs::remove(config);
            fs::create_directories(config);
            for (const auto& built : fs::directory_iterator(fs::path(ZEPHRAK_BUILT_ART) / "config"))
                fs::create_symlink(built.path(), config / built.path().filename());
        }
        fs::remove(config / name);
        ASSERT_TRUE(engine::PropertyList::save(table, (config / name).string()));
    }

    // A picture of what is on show, among the build's screens.
    void picture(const std::string& name) {
        std::filesystem::create_directories(ZEPHRAK_SCREENS_DIR);
        EXPECT_TRUE(h().screenshot(std::string(ZEPHRAK_SCREENS_DIR) + "/" + name + ".png"));
    }
};
