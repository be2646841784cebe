/*
 * Builds three tagged labels once and refills them by tag, so the same layer can show full
 * figures, gains or a word such as "Max". A label that could not be made is left out, skipped when
 * the texts change and read back as an empty string.
 */
#include "screens/CharacterInfo.h"

#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/widgets/Label.h"
#include "frame/Global.h"
#include "frame/LangText.h"

using namespace engine;

namespace {

// Each line in a box that ends where the stat bars begin: a long name takes a smaller font
// rather than run into its bar.
constexpr Size kLineBox{100, 20};
constexpr float kLineX = 60;

}  // namespace

CharacterInfo* CharacterInfo::create() {
    return engine::create<CharacterInfo>();
}

bool CharacterInfo::init() {
    if (!Layer::init()) return false;
    setContentSize(kSize);
    // The heights count up from the layer's bottom edge, so life at 36 is the top line and speed
    // at 8 the bottom one.
    for (auto [tag, y] :
         {std::pair{kLifeTag, 36.f}, std::pair{kAttackTag, 23.f}, std::pair{kSpeedTag, 8.f}}) {
        Label* label = Label::create("", global::GetFontFamaliy(), 12, kLineBox);
        if (!label) continue;
        label->setPosition(kLineX, y);
        addChild(label, 0, tag);
    }
    return true;
}

// All three arguments are strings, so swapping two of them compiles and puts a figure after the
// wrong name.
void CharacterInfo::setData(const std::string& life, const std::string& speed, const std::string& attack) {
    auto show = [this](int tag, const char* key, const std::string& value) {
        if (auto* label = dynamic_cast<Label*>(getChildByTag(tag)))
            label->setString(format("%s %s", LangText::LocalString(key).c_str(), value.c_str()));
    };
    show(kLifeTag, "Life", life);
    show(kAttackTag, "Attack", attack);
    show(kSpeedTag, "Speed", speed);
}

std::string CharacterInfo::line(int tag) const {
    auto* label = dynamic_cast<Label*>(getChildByTag(tag));
    return label ? label->getString() : "";
}
