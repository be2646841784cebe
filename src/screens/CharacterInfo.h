#pragma once
#include <string>

#include "engine/scene/Layer.h"

// Three lines of craft figures, life over attack over speed, each after its localized name:
// the craft's stats, or the gains of its next upgrade.
class CharacterInfo : public engine::Layer {
public:
    static constexpr int kLifeTag = 1;
    static constexpr int kAttackTag = 2;
    static constexpr int kSpeedTag = 3;
    static constexpr engine::Size kSize{150, 53};

    static CharacterInfo* create();
    bool init() override;
    // Note the order: life, speed, attack (the lines read life, attack, speed).
    void setData(const std::string& life, const std::string& speed, const std::string& attack);
    std::string line(int tag) const;

protected:
    friend struct engine::Construct;
    CharacterInfo() = default;
};
