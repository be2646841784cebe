#pragma once
#include <string>
#include <vector>

#include "data/UserScores.h"
#include "engine/core/RefPtr.h"

// The score book: for each difficulty (the level series) the nine best scores with the
// local date and time each was made, and the best score ever, which only rises. It lives in
// the enciphered preference store under "MaxScores_%d", "ScoresItem_%d_%d" and
// "ScoresItemDate_%d_%d"; a key never written reads as an empty place. Every change is
// flushed at once, in one save. The book is never reset. The calls that read or write it go
// to the score book of the current game state (ScoreBook).
class MyDateabase {
public:
    using ScoresList = std::vector<engine::RefPtr<UserScores>>;
    static constexpr int kPlaces = 9;

    static int getMaxScores(int difficulty);
    // Raises the best score; a lower one changes nothing.
    static void setMaxScores(int difficulty, int score);
    // Now, local time: "2014-03-07 18:05:09".
    static std::string get_date_now();
    // The nine places of a difficulty, new records in score order (place i read from
    // place i, empty places holding 0).
    static ScoresList getScoresList(int difficulty);
    // Highest score first; equal scores keep their order.
    static void sortScores(ScoresList& list);
    static bool less(const UserScores& a, const UserScores& b) { return a.getiScores() > b.getiScores(); }
    // Dates the record now and files it: it takes its place if it beats the ninth score
    // (a tie goes after the score already there, so a score of 0 never enters).
    static void inserScores(UserScores* record);
};
