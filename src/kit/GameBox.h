#pragma once
#include <string>

#include "engine/scene/Layer.h"

// A panel of the head-up display (pause, level pass, game pass, game over): a dim veil over
// the window and, in its middle, a framed box with a title and the battle's three figures
// (lives lost, enemies downed, score). The head-up display adds the panel's buttons to the
// content layer.
class GameBox : public engine::ColorLayer {
public:
    static constexpr int kTitleShadowTag = 1;
    static constexpr int kTitleTag = 2;
    static constexpr int kPointsTag = 13;
    static constexpr int kLivesLostTag = 14;
    static constexpr int kEnemiesTag = 15;
    static constexpr float kBoxWidth = 280;
    static constexpr float kBoxHeight = 200;

    static GameBox* create();
    bool init() override;

    virtual engine::Layer* getContentlayer() { return Contentlayer; }
    virtual void setContentlayer(engine::Layer* layer) { Contentlayer = layer; }

    void setTitle(const std::string& text);
    void setData(int livesLost, int enemiesDamaged, int points);

protected:
    friend struct engine::Construct;
    GameBox() = default;

private:
    engine::Layer* Contentlayer = nullptr;  // child
};
