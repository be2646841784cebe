#pragma once
#include "engine/scene/Layer.h"

class ButtonItem;

// The title screen: the background, the game's title in the chosen language, the play,
// settings and language buttons, and along the bottom the rate, records and more-games
// icons. Switching the language rebuilds the title and the three upper buttons at once; the
// icons stay as they are. It keeps nothing between visits.
class MenuLayer : public engine::Layer {
public:
    static constexpr int kTitleTag = 60;
    static constexpr int kUpperButtonsTag = 188;
    // The buttons, by the tag their click is told apart by.
    static constexpr int kPlayTag = 1;
    static constexpr int kSettingTag = 2;
    static constexpr int kLangTag = 3;
    static constexpr int kRateTag = 11;
    static constexpr int kRecordsTag = 12;
    static constexpr int kMoreAppsTag = 13;

    static MenuLayer* create();
    bool init() override;
    ~MenuLayer() override;

    void keyBackClicked() override;
    void keyMenuClicked() override;

    // The title frame of the profile's language, and the upper buttons made anew.
    void buildMenu();
    void menuItemCallback(engine::Ref* sender);

protected:
    friend struct engine::Construct;
    MenuLayer() = default;

private:
    void switchLanguage();
};
