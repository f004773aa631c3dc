/*
 * Opens the host, fills its world with the demo scene and the panel, and hands over to the host's
 * loop; a failed open prints the error and returns 1 before anything is built.
 */
#include "app/demo/DemoApp.h"

#include <cstdio>
#include <string>

#include "app/AppHost.h"
#include "app/demo/DemoScene.h"
#include "app/demo/DemoUi.h"

namespace qs::app {

int RunDemo(const AppOptions& options) {
    AppHost host;
    std::string error;
    if (!host.Open(options, error)) {
        std::fprintf(stderr, "quarry-siege: %s\n", error.c_str());
        return 1;
    }
    DemoSceneOptions scene;
    if (options.seed) scene.seed = *options.seed;
    DemoScene::Build(host.world(), scene);
    DemoUi::Build(host.world(), host.ui());
    return host.Run();
}

}  // namespace qs::app
