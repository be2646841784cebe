/*
 * Reads and files high scores straight in the shared preference store, holding nothing in memory
 * between calls. A difficulty's table is rebuilt as fresh records from its score and date keys,
 * then sorted. Filing a record adds it to that rebuilt list as a tenth entry, sorts again and
 * writes the first nine back. The best score has a key of its own, and a change to it is flushed
 * either alone or together with the places.
 */
#include "data/MyDateabase.h"

#include <algorithm>

#include "data/AESUserDefault.h"
#include "data/WallClock.h"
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
    // A tie is no new best: with 500 stored, 500 writes nothing and 501 does.
    if (store.getIntegerForKey(maxKey(difficulty)) >= score) return false;
    store.setIntegerForKey(maxKey(difficulty), score);
    return true;
}

}  // namespace

int MyDateabase::getMaxScores(int difficulty) {
    return AESUserDefault::sharedUserDefault()->getIntegerForKey(maxKey(difficulty));
}

void MyDateabase::setMaxScores(int difficulty, int score) {
    AESUserDefault* store = AESUserDefault::sharedUserDefault();
    if (raiseMaxScore(*store, difficulty, score)) store->flush();
}

std::string MyDateabase::get_date_now() {
    std::tm t = WallClock::localNow();
    // tm_year counts from 1900 and tm_mon from 0, so 114 and 2 print as "2014-03".
    return format("%d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
}

MyDateabase::ScoresList MyDateabase::getScoresList(int difficulty) {
    AESUserDefault* store = AESUserDefault::sharedUserDefault();
    ScoresList list;
    // The spare slot is for the record inserScores appends.
    list.reserve(kPlaces + 1);
    for (int place = 0; place < kPlaces; ++place) {
        RefPtr<UserScores> record(UserScores::create());
        record->setorderid(place);
        record->setNanDu(difficulty);
        record->setiScores(store->getIntegerForKey(scoreKey(difficulty, place)));
        record->setSelected(false);
        record->setdate(store->getStringForKey(dateKey(difficulty, place)));
        list.push_back(record);
    }
    // orderid was set before this sort, so it names the place a record was read from, even if
    // sorting moves it.
    sortScores(list);
    return list;
}

void MyDateabase::sortScores(ScoresList& list) {
    // Stability decides ties: a new 700 appended behind a stored 700 stays behind it.
    std::stable_sort(list.begin(), list.end(),
                     [](const RefPtr<UserScores>& a, const RefPtr<UserScores>& b) { return less(*a, *b); });
}

void MyDateabase::inserScores(UserScores* record) {
    if (!record) return;
    RefPtr<UserScores> entry(record);
    const int difficulty = record->getNanDu();
    record->setdate(get_date_now());
    AESUserDefault* store = AESUserDefault::sharedUserDefault();
    raiseMaxScore(*store, difficulty, record->getiScores());
    ScoresList list = getScoresList(difficulty);
    list.push_back(entry);  // the tenth, after any equal score
    sortScores(list);
    // Stops at nine, so whichever record sorted last drops out, possibly the new one.
    for (int place = 0; place < kPlaces; ++place) {
        store->setIntegerForKey(scoreKey(difficulty, place), list[static_cast<size_t>(place)]->getiScores());
        store->setStringForKey(dateKey(difficulty, place), list[static_cast<size_t>(place)]->getdate());
    }
    // One flush for the best score and the places: a game killed at any moment keeps the
    // book as it was or with the whole record in it.
    store->flush();
}
