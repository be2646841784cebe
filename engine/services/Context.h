#pragma once
#include <memory>

namespace engine {

class ActionManager;
class AnimationCache;
class AudioEngine;
class AutoreleasePool;
class Director;
class FileUtils;
class HttpClient;
class NotificationCenter;
class Scheduler;
class SpriteFrameCache;
class TextureCache;
class TouchDispatcher;

// Owns every service of the engine, so one object says how long they live. Each X::instance()
// answers with the current context's X.
//
// The services are made in the order they depend on each other and go in the reverse order,
// member by member, when the context is destroyed: first the director (its scenes leave the
// stage), then the autorelease pool (drained), the HTTP client (whatever is in flight is
// abandoned), and so on down to FileUtils. Whatever a service still holds when it goes (a
// timer's callback keeping a node, an observer's callback) is freed while every service made
// before it is still there, and the current context is still this one: a node freed with a
// timer still takes itself off the action manager and the touch dispatcher, and its texture
// is still in the cache.
//
// A purge (Director::purge) destroys the current context; the next instance() call makes a
// fresh one, as does the first call of all. What the host chose before the game began outlives
// a purge: where files come from (FileUtils' roots, search paths and writable directory) and
// how sound goes out (silent, headless). Everything the game made goes with the context.
class Context {
public:
    // The context of the engine's thread, made on first use. Engine thread only, like the
    // services themselves.
    static Context& current() { return current_ ? *current_ : makeCurrent(); }
    static bool exists() { return current_ != nullptr; }
    // Destroys the current context, if there is one; asked again while it goes, does nothing.
    static void endCurrent();

    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    FileUtils& files() { return *files_; }
    // Made on first use, and again after endAudio().
    AudioEngine& audio();
    // Closes the sound output and forgets the audio engine, its settings too (also those a
    // purged context left for the next one).
    static void endAudio();
    TextureCache& textures() { return *textures_; }
    SpriteFrameCache& spriteFrames() { return *spriteFrames_; }
    AnimationCache& animations() { return *animations_; }
    TouchDispatcher& touches() { return *touches_; }
    ActionManager& actions() { return *actions_; }
    Scheduler& scheduler() { return *scheduler_; }
    NotificationCenter& notifications() { return *notifications_; }
    // Made on first use: a game that never talks HTTP starts no worker.
    HttpClient& http();
    static void endHttp();
    AutoreleasePool& pool() { return *pool_; }
    Director& director() { return *director_; }

private:
    struct HostSetup;

    static Context* current_;
    static HostSetup* kept_;  // what the last purged context leaves to the next one
    static bool ending_;

    static Context& makeCurrent();
    explicit Context(const HostSetup& setup);
    HostSetup hostSetup() const;

    // Member order is the order of creation: each service may use those above it, and the
    // destructor takes them down from the bottom.
    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> spriteFrames_;  // frames hold their page textures
    std::unique_ptr<AnimationCache> animations_;      // animations hold their frames
    // What a node tells as it dies. The scheduler comes last of them, so a node freed with a
    // timer (the usual way a callback keeps one) still reaches the other two. The other way
    // round cannot hold as well: an action's or a touch listener's callback must not be what
    // keeps its node alive at the end, or the node would die after the scheduler is gone.
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<NotificationCenter> notifications_;
    std::unique_ptr<HttpClient> http_;  // delivers through the scheduler
    std::unique_ptr<AutoreleasePool> pool_;
    std::unique_ptr<Director> director_;  // steps all of the above
};

}  // namespace engine
