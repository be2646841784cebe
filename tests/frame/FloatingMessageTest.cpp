// The floating messages as the player reads them: in the game's font, in both languages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/QoUserAppInfo.h"
#include "engine/widgets/Label.h"
#include "frame/BaseScene.h"
#include "frame/Global.h"
#include "frame/LangText.h"
#include "tests/support/game/UiStage.h"

using namespace engine;

namespace {

struct Message {
    const char* key;
    int lang;  // 0 English, 1 Chinese
};

std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << m.key << (m.lang == 1 ? " (zh)" : " (en)");
}

class FloatingMessage : public UiStage, public testing::WithParamInterface<Message> {
protected:
    void SetUp() override {
        UiStage::SetUp();
        linkBuiltResources({"strings.xml"});
        scene = BaseScene::create();
        h().run(scene);
    }

    // The message's text as shown, once it is on the tips layer.
    Label* show(const std::string& text) {
        scene->showTipsLayer(text);
        const auto& tips = scene->gettipsLayer()->getChildren();
        if (tips.empty() || tips.back()->getChildren().empty()) return nullptr;
        return dynamic_cast<Label*>(tips.back()->getChildren().front());
    }
    // How wide a line is in the message's font, in points.
    static float widthOf(const std::string& line) {
        Label* alone = Label::create(line, global::GetFontFamaliy(), 16);
        return alone ? alone->getContentSize().width : 0;
    }
    // The English words of a text: its runs of plain (ASCII) letters, digits and marks.
    static std::vector<std::string> englishWords(const std::string& text) {
        std::vector<std::string> words;
        std::istringstream in(text);
        for (std::string word; in >> word;) {
            bool plain = true;
            for (unsigned char c : word)
                plain = plain && c < 0x80;
            if (plain) words.push_back(word);
        }
        return words;
    }

    BaseScene* scene = nullptr;
};

// No line ends up alone: the last line of a message is at least a third as long as the one
// above it, and no English word is broken across lines.
TEST_P(FloatingMessage, WrapsIntoBalancedLines) {
    QoUserAppInfo::ShareUserAppInfo()->lang = GetParam().lang;
    const std::string text = LangText::LocalString(GetParam().key);
    ASSERT_FALSE(text.empty());
    Label* label = show(text);
    ASSERT_NE(label, nullptr);
    const std::vector<std::string>& lines = label->getLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(label->getContentSize().width, h().winSize().width / 2);
    if (lines.size() >= 2) {
        const float last = widthOf(lines.back()), above = widthOf(lines[lines.size() - 2]);
        EXPECT_GE(last, above / 3) << "\"" << lines[lines.size() - 2] << "\" over \"" << lines.back() << "\"";
    }
    for (const std::string& word : englishWords(text)) {
        bool whole = false;
        for (const std::string& line : lines)
            whole = whole || line.find(word) != std::string::npos;
        EXPECT_TRUE(whole) << "\"" << word << "\" is broken across lines";
    }
}

// Every message the game floats: the shops' answers, the battle's and the saved game's.
INSTANTIATE_TEST_SUITE_P(Game, FloatingMessage,
                         testing::Values(Message{"Need More Life!", 0}, Message{"Need More Life!", 1},
                                         Message{"Need More Coins!", 0}, Message{"Need More Coins!", 1},
                                         Message{"Need More Gems!", 0}, Message{"Need More Gems!", 1},
                                         Message{"Buy Success!", 0}, Message{"Buy Success!", 1},
                                         Message{"Upgrade Success!", 0}, Message{"Upgrade Success!", 1},
                                         Message{"Profile Reset", 0}, Message{"Profile Reset", 1},
                                         Message{"Profile Repaired", 0}, Message{"Profile Repaired", 1},
                                         Message{"Saving Later", 0}, Message{"Saving Later", 1},
                                         Message{"Not Saving", 0}, Message{"Not Saving", 1},
                                         Message{"Profile In Use", 0}, Message{"Profile In Use", 1}));

}  // namespace
