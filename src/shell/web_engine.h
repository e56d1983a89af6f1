// How the program sets up its embedded browser engine. Call before the
// application object exists: the engine reads these settings once.
#pragma once

namespace langhe::ui {

// Pages reach screen readers: the engine builds the accessibility tree of its
// pages once Qt's accessibility is active, that is when an assistive
// technology (Orca, or any AT-SPI client that sets the screen-reader or
// enabled status) is running; without one it costs nothing.
// Software drawing: the program's pages are text and pictures, and without
// OpenGL the process neither loads nor starts a GL driver (start-up time and
// memory). Without the sandbox (as root) no zygote processes; the scripts run
// in V8's lite mode. Settings the user made in the environment are kept.
void prepareWebEngine();

}  // namespace langhe::ui
