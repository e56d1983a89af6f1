#include "app/ui/features.h"

#include "app/ui/main_window.h"

namespace langhe::ui {

// Each feature adds one call here (e.g. installScoringPage(window)): explicit
// calls keep the linker from dropping features that nothing else references.
void installFeatures(MainWindow& window) {
    (void)window;
}

}  // namespace langhe::ui
