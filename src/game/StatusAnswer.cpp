#include "game/StatusAnswer.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/core/Log.h"

namespace {

bool isLiteralTrue(const rapidjson::Value& root, const char* name) {
    return root.HasMember(name) && root[name].IsTrue();
}

}  // namespace

std::optional<StatusAnswer> readStatusAnswer(std::string_view body) {
    // The parser takes a zero byte for the end of the text, and JSON text never holds one.
    if (body.find('\0') != std::string_view::npos) {
        engine::Log::warn("status answer: not JSON (a zero byte)");
        return std::nullopt;
    }
    rapidjson::Document document;
    // Iterative: an answer nested thousands deep must not run the parser out of stack.
    document.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    if (document.HasParseError()) {
        engine::Log::warn(engine::format("status answer: not JSON (%s at byte %zu)",
                                         rapidjson::GetParseError_En(document.GetParseError()),
                                         document.GetErrorOffset()));
        return std::nullopt;
    }
    if (!document.IsObject()) {
        engine::Log::warn("status answer: the root is not an object");
        return std::nullopt;
    }
    StatusAnswer answer;
    answer.status = isLiteralTrue(document, "status");
    answer.update = isLiteralTrue(document, "update");
    answer.wallstatus = isLiteralTrue(document, "wallstatus");
    if (document.HasMember("updateurl") && document["updateurl"].IsString()) {
        const rapidjson::Value& url = document["updateurl"];
        answer.updateurl.assign(url.GetString(), url.GetStringLength());
    }
    return answer;
}
