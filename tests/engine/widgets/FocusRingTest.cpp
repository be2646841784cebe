// The focus over a screen's widgets without a pointer: where each direction goes, what can
// hold the focus, and that a press does what a tap there does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/CountingRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/FocusRing.h"
#include "engine/widgets/Menu.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

// Six 40-point items: a row of three at y 300 (a, b, c at x 60, 160, 260), a lone d below
// b's right at (200, 200), and e and f at the bottom left and right (y 80).
struct FocusStage {
    Harness h;
    Scene* scene = Scene::create();
    Menu* menu = Menu::create();
    std::vector<std::string> fired;

    FocusStage() {
        menu->setPosition(0, 0);
        const std::pair<const char*, Vec2> items[] = {{"a", {60, 300}},  {"b", {160, 300}}, {"c", {260, 300}},
                                                      {"d", {200, 200}}, {"e", {60, 80}},   {"f", {260, 80}}};
        for (const auto& [name, at] : items) {
            std::string label = name;
            MenuItem* item = MenuItem::create([this, label](MenuItem*) { fired.push_back(label); });
            item->setContentSize({40, 40});
            item->setPosition(at);
            item->setName(label);
            menu->addChild(item);
        }
        scene->addChild(menu);
        h.run(scene);
    }
    MenuItem* item(const std::string& name) { return dynamic_cast<MenuItem*>(menu->getChildByName(name)); }
    FocusRing& ring() { return *FocusRing::of(*scene); }
    std::string focusedName() {
        Node* node = ring().focused();
        return node ? node->getName() : "";
    }
    std::string after(std::initializer_list<FocusDirection> moves) {
        for (FocusDirection move : moves)
            ring().move(move);
        return focusedName();
    }
};

using D = FocusDirection;

TEST(FocusRing, TheFirstMoveTakesTheFirstWidgetAndLaterOnesTheNearestThatWay) {
    FocusStage s;
    EXPECT_EQ(s.focusedName(), "");
    EXPECT_EQ(s.after({D::Down}), "a");  // whatever the way, the first widget first
    EXPECT_EQ(s.after({D::Right}), "b");
    EXPECT_EQ(s.after({D::Right}), "c");
    EXPECT_EQ(s.after({D::Right}), "c") << "nothing further right: the focus stays";
    EXPECT_EQ(s.after({D::Down}), "d");  // 60 left of c, 100 below: nearer than f
    EXPECT_EQ(s.after({D::Down}), "f");  // in line beats near
    EXPECT_EQ(s.after({D::Left}), "e");
    EXPECT_EQ(s.after({D::Up}), "a");
    EXPECT_EQ(FocusRing::of(*s.scene), &s.ring()) << "one ring a scene";
}

TEST(FocusRing, OnlyWhatATapCouldWorkTakesTheFocus) {
    FocusStage s;
    s.ring().move(D::Right);
    ASSERT_EQ(s.focusedName(), "a");
    s.item("b")->setEnabled(false);
    s.item("c")->setVisible(false);
    EXPECT_EQ(s.after({D::Right}), "d") << "b is disabled and c hidden: the nearest still that way";
    s.item("b")->setEnabled(true);
    EXPECT_EQ(s.after({D::Left}), "b");
    // The focused widget goes: the ring holds nothing until the next move, which starts afresh.
    s.item("b")->setEnabled(false);
    EXPECT_EQ(s.focusedName(), "");
    EXPECT_FALSE(s.ring().press());
    s.menu->setEnabled(false);
    EXPECT_EQ(s.after({D::Down}), "") << "a disabled menu offers nothing";
    s.menu->setEnabled(true);
    s.item("a")->setPosition(-30, 300);  // off the screen
    EXPECT_EQ(s.after({D::Down}), "d");
}

TEST(FocusRing, APressTapsTheFocusedWidgetOnce) {
    FocusStage s;
    s.ring().move(D::Right);
    s.ring().move(D::Right);
    EXPECT_TRUE(s.ring().press());
    EXPECT_EQ(s.fired, (std::vector<std::string>{"b"}));
    // A frozen screen (a pop-up over it) hears no taps: its widgets are off the stage.
    s.menu->onExit();
    EXPECT_FALSE(s.ring().press());
    EXPECT_EQ(s.fired.size(), 1u);
}

TEST(FocusRing, DrawsAFrameOnlyAroundAFocusedWidget) {
    FocusStage s;
    CountingRenderer counter(720, 1280);
    auto submissions = [&] {
        counter.drawFrame(s.ring(), s.h.director().designToFrameTransform());
        return counter.stats().submissions;
    };
    EXPECT_EQ(submissions(), 0);
    s.ring().move(D::Up);
    EXPECT_EQ(submissions(), 4) << "the four sides of the frame";
}

}  // namespace
}  // namespace engine
