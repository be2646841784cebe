#include "data/MyDateabase.h"

#include <algorithm>

#include "data/GameState.h"
#include "data/WallClock.h"
#include "engine/core/Log.h"

using namespace engine;

int MyDateabase::getMaxScores(int difficulty) {
    return GameState::current().scores().getMaxScores(difficulty);
}

void MyDateabase::setMaxScores(int difficulty, int score) {
    GameState::current().scores().setMaxScores(difficulty, score);
}

std::string MyDateabase::get_date_now() {
    std::tm t = WallClock::localNow();
    return format("%d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
}

MyDateabase::ScoresList MyDateabase::getScoresList(int difficulty) {
    return GameState::current().scores().getScoresList(difficulty);
}

void MyDateabase::sortScores(ScoresList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const RefPtr<UserScores>& a, const RefPtr<UserScores>& b) { return less(*a, *b); });
}

void MyDateabase::inserScores(UserScores* record) {
    GameState::current().scores().inserScores(record);
}
