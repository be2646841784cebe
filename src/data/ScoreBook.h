#pragma once
#include "data/MyDateabase.h"

class AESUserDefault;
class UserScores;

// The score book of one preference store: what MyDateabase's calls read and write, kept by
// the game state beside the profile. The keys, places and rules are MyDateabase's.
class ScoreBook {
public:
    explicit ScoreBook(AESUserDefault& store) : store_(store) {}
    ScoreBook(const ScoreBook&) = delete;
    ScoreBook& operator=(const ScoreBook&) = delete;

    int getMaxScores(int difficulty);
    void setMaxScores(int difficulty, int score);
    MyDateabase::ScoresList getScoresList(int difficulty);
    void inserScores(UserScores* record);

private:
    AESUserDefault& store_;
};
