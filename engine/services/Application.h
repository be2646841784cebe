#pragma once

namespace engine {

// The game's application object, as the host drives it: launched once the frame size is
// known, then told when it leaves for the background and comes back. The host owns the run
// loop (Director::mainLoopStep once per frame) and calls these on the engine's thread.
class Application {
public:
    virtual ~Application();
    // The one application of the process, or null before one exists.
    static Application* instance();

    // The director has its frame size; set up the geometry and show the first scene.
    // False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

protected:
    Application();
};

}  // namespace engine
