#include "data/ScoreBook.h"

#include "data/AESUserDefault.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

std::string maxKey(int difficulty) {
    return format("MaxScores_%d", difficulty);
}
std::string scoreKey(int difficulty, int place) {
    return format("ScoresItem_%d_%d", difficulty, place);
}
std::string dateKey(int difficulty, int place) {
    return format("ScoresItemDate_%d_%d", difficulty, place);
}

// Sets a higher best score into the store without flushing it: a new record saves it
// together with its places.
bool raiseMaxScore(AESUserDefault& store, int difficulty, int score) {
    if (store.getIntegerForKey(maxKey(difficulty)) >= score) return false;
    store.setIntegerForKey(maxKey(difficulty), score);
    return true;
}

}  // namespace

int ScoreBook::getMaxScores(int difficulty) {
    return store_.getIntegerForKey(maxKey(difficulty));
}

void ScoreBook::setMaxScores(int difficulty, int score) {
    if (raiseMaxScore(store_, difficulty, score)) store_.flush();
}

MyDateabase::ScoresList ScoreBook::getScoresList(int difficulty) {
    MyDateabase::ScoresList list;
    list.reserve(MyDateabase::kPlaces + 1);
    for (int place = 0; place < MyDateabase::kPlaces; ++place) {
        RefPtr<UserScores> record(UserScores::create());
        record->setorderid(place);
        record->setNanDu(difficulty);
        record->setiScores(store_.getIntegerForKey(scoreKey(difficulty, place)));
        record->setSelected(false);
        record->setdate(store_.getStringForKey(dateKey(difficulty, place)));
        list.push_back(record);
    }
    MyDateabase::sortScores(list);
    return list;
}

void ScoreBook::inserScores(UserScores* record) {
    if (!record) return;
    RefPtr<UserScores> entry(record);
    const int difficulty = record->getNanDu();
    record->setdate(MyDateabase::get_date_now());
    raiseMaxScore(store_, difficulty, record->getiScores());
    MyDateabase::ScoresList list = getScoresList(difficulty);
    list.push_back(entry);  // the tenth, after any equal score
    MyDateabase::sortScores(list);
    for (int place = 0; place < MyDateabase::kPlaces; ++place) {
        const UserScores& kept = *list[static_cast<size_t>(place)];
        store_.setIntegerForKey(scoreKey(difficulty, place), kept.getiScores());
        store_.setStringForKey(dateKey(difficulty, place), kept.getdate());
    }
    // One flush for the best score and the places: a game killed at any moment keeps the
    // book as it was or with the whole record in it.
    store_.flush();
}
